// How the window shows and hides: hide to the tray and back, stay on top,
// the system commands, the tray icon's clicks and the global hot key.
#include "win32/shell/QuillDeck1.h"

#include "core/shell/AppMessage.h"
#include "win32/shell/TrayMessages.h"
#include "win32/shell/WindowStates.h"

namespace qd {

void TForm1::HotKeyPressed() {
    const bool inFront = IsWindowVisible(Handle()) && GetForegroundWindow() == Handle();
    if (inFront) {
        Pop1_MinimizeClick();
        return;
    }
    if (HiddenInTray(application_.Handle())) Pop1_RestoreClick();
    if (BringOpenBoxForward(Handle())) return;
    SetForegroundWindow(Handle());
    FocusList();
}

void TForm1::Pop1_MinimizeClick() {
    HideToTray(Handle());
}

void TForm1::Pop1_RestoreClick() {
    RestoreFromTray(Handle(), application_.Handle());
    FormShow();
}

void TForm1::Pop1_StayOnTopClick() {
    model_.stayOnTop = !model_.stayOnTop;
    SetStayOnTop(Handle(), model_.stayOnTop);
}

// SystemCommandHandler: the main window itself is never minimised, and the
// caption's close hides to the tray unless the close-closes flag is set.
LRESULT TForm1::OnSysCommand(WPARAM wParam, LPARAM lParam) {
    switch (wParam & 0xFFF0) {
    case SC_MINIMIZE:
        // Not every platform hides an owned window with its minimised owner
        // (Wine does not): the main window goes too, so only the tray icon is
        // left, also when the command was posted at start-up.
        ShowWindow(Handle(), SW_HIDE);
        ShowWindow(application_.Handle(), SW_HIDE);
        return 0;
    case SC_CLOSE:
        // Closing passes the gate like every other way out.
        RunCommand(model_.flags.CloseCloses ? unsigned{CmdClose} : unsigned{Pop1_Minimize});
        return 0;
    }
    return Default(WM_SYSCOMMAND, wParam, lParam);
}

LRESULT TForm1::OnHotKey(WPARAM id, LPARAM) {
    if (id == TGlobalHotKey::Id) RunCommand(CmdHotKey);
    return 0;
}

LRESULT TForm1::OnTrayIcon(WPARAM wParam, LPARAM lParam) {
    // While a box is open the gate brings it forward instead: the icon's
    // menu would put the main window over the box and run commands under it.
    switch (trayIconAction(wParam, lParam)) {
    case TrayIconAction::ShowMenu:
        RunCommand(CmdTrayMenu);
        break;
    case TrayIconAction::ShowMenuUnlessDoubleClick:
        RunCommand(CmdTrayPress);
        break;
    case TrayIconAction::Restore:
        KillTimer(Handle(), TrayPressTimer);
        RunCommand(Pop1_Restore);
        break;
    case TrayIconAction::None:
        break;
    }
    return 0;
}

LRESULT TForm1::OnTimer(WPARAM id, LPARAM) {
    if (id == TListFile::SaveTimer) list_.SaveChanged();
    if (id != TrayPressTimer) return 0;
    KillTimer(Handle(), TrayPressTimer);
    RunCommand(CmdTrayMenu);
    return 0;
}

void TForm1::TrayIconPressed() {
    SetTimer(Handle(), TrayPressTimer, GetDoubleClickTime(), nullptr);
}

} // namespace qd
