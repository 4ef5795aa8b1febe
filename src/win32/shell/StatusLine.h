#pragma once
#include <windows.h>

#include <string>

#include "win32/common/Handles.h"

namespace qd {

// A slim line of text across the bottom of the main window's client area,
// under the list. The window is made at the first text shown, as the first
// control of the system's classes loads a library, and destroyed with its
// parent.
class TStatusLine {
  public:
    TStatusLine(HWND parent, UINT dpi) : parent_(parent), dpi_(dpi) {}

    void Show(const std::string& text);
    void Hide();
    bool Shown() const { return shown_; }
    // The line's height in a client area of `available` height, 0 when hidden.
    int Height(int available) const;
    // Puts the line's lower edge at `bottom`, across `width`.
    void Place(int width, int bottom, int available);
    void SetDpi(UINT dpi);

  private:
    HWND parent_;
    UINT dpi_;
    bool shown_ = false;
    HWND line_ = nullptr;
    UniqueFont font_;
};

} // namespace qd
