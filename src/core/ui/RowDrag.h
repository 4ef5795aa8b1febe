#pragma once

namespace qd {

// Reordering by mouse: a press on a row starts a drag, and the first move
// that finds another row current, a button still held, moves the pressed row
// there; one press moves a row at most once.
class RowDrag {
  public:
    void press(int row) {
        active_ = true;
        from_ = row;
    }
    // Whether the pressed row is to move to `current` now. A move with no
    // button held ends the drag: a release outside the list may never have
    // reached it.
    bool moveTo(int current, bool buttonHeld) {
        if (!buttonHeld) active_ = false;
        if (!active_ || current == from_) return false;
        active_ = false;
        return true;
    }
    void release() { active_ = false; }
    int from() const { return from_; }

  private:
    bool active_ = false;
    int from_ = 0;
};

} // namespace qd
