#pragma once
#include <windows.h>

#include <functional>

#include "win32/common/TaskbarProgress.h"
#include "win32/shell/StatusLine.h"

namespace qd {

// How far a start-up check that lasts has come: once it has run for
// ShowAfter, "Checking 37 of 120" under the list and the taskbar button's
// progress bar, both gone when it ends. Nothing of it is kept.
class TCheckProgress {
  public:
    // `relayout` runs when the line comes or goes.
    TCheckProgress(HWND window, UINT dpi, std::function<void()> relayout);

    // The pass is about to visit its `visiting`th row (from 1) of `total`;
    // the first call starts the clock.
    void Visiting(int visiting, int total);
    void End();
    TStatusLine& Line() { return line_; }

    static constexpr ULONGLONG ShowAfter = 1000;   // milliseconds
    static constexpr ULONGLONG RefreshEvery = 100; // milliseconds

  private:
    TStatusLine line_;
    TTaskbarProgress taskbar_;
    std::function<void()> relayout_;
    ULONGLONG started_ = 0;
    ULONGLONG shownAt_ = 0;
};

} // namespace qd
