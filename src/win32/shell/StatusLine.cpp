/*
 * Creates the bottom status line on the first Show, gives it a font scaled to the current dpi, and
 * reports its height so the parent's layout can leave room for it. Place then moves the control to
 * the bottom edge it is given. Hide keeps the control for the next Show.
 */
#include "win32/shell/StatusLine.h"

#include <algorithm>

#include "win32/common/Dpi.h"
#include "win32/shell/MainWindowLayout.h"

namespace qd {

using namespace MainWindowLayout;

void TStatusLine::Show(const std::string& text) {
    if (!line_) {
        // The control starts at zero size and shows nothing until Place gives it its place, so a
        // caller that shows text must lay out afterwards.
        line_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_LEFT | SS_NOPREFIX | SS_SUNKEN, 0, 0,
                                0, 0, parent_, nullptr, GetModuleHandleA(nullptr), nullptr);
        font_ = CreateScaledFont(StatusLineFont, dpi_);
        SendMessageA(line_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }
    SetWindowTextA(line_, text.c_str());
    ShowWindow(line_, SW_SHOWNA);
    shown_ = true;
}

void TStatusLine::Hide() {
    if (line_) ShowWindow(line_, SW_HIDE);
    shown_ = false;
}

int TStatusLine::Height(int available) const {
    // The line never takes more than the client area offers. Hidden, it takes nothing, so Place
    // then gives it zero height.
    return shown_ ? std::min(Scaled(StatusLineHeight, dpi_), available) : 0;
}

void TStatusLine::Place(int width, int bottom, int available) {
    const int line = Height(available);
    if (line_) MoveWindow(line_, 0, bottom - line, width, line, TRUE);
}

void TStatusLine::SetDpi(UINT dpi) {
    dpi_ = dpi;
    if (!line_) return;
    font_ = CreateScaledFont(StatusLineFont, dpi_);
    SendMessageA(line_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

} // namespace qd
