/*
 * Creates the program's zero-sized top-level window and sends the focus it receives on to the main
 * window.
 */
#include "win32/shell/ApplicationWindow.h"

#include "win32/common/AppInfo.h"

namespace qd {

namespace {
constexpr char ClassName[] = "TApplication";
}

TApplicationWindow::TApplicationWindow() {
    RegisterClassOnce(ClassName, 0, LoadCursorA(nullptr, IDC_ARROW), nullptr, ApplicationIcon());
    CreateHandle(WS_EX_APPWINDOW, ClassName, ApplicationTitle,
                 WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr, nullptr);
}

LRESULT TApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The focus goes to the main window only when that window is visible and enabled. Otherwise
    // the default handling applies.
    if (message == WM_SETFOCUS && main_ && IsWindowVisible(main_) && IsWindowEnabled(main_)) {
        SetFocus(main_);
        return 0;
    }
    return Default(message, wParam, lParam);
}

} // namespace qd
