/*
 * Tests the main window's visible states and its menus: hiding to the tray and coming back, the
 * tray menu's items and its default, which close actions end the program, the stay-on-top check,
 * mouse-wheel handling and the tray icon after a taskbar restart. Each test starts a launcher in
 * its own folder and drives it by posted or sent messages, or by real input. runMessages then
 * pumps the queue so that posted messages are handled before anything is checked. Every test that
 * leaves the window open closes it itself.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "win32/shell/TrayMessages.h"
#include "core/ui/MainMenu.h"
#include "win32/common/MessageLoop.h"
#include "win32/shell/MainWindowSeam.h"
#include "support/DialogWatcher.h"
#include "support/LauncherFolder.h"
#include "support/RealInput.h"
#include "win32/ui/MessageDialog.h"

namespace qd {
namespace {

using qdtest::closeForm;
using Launcher = qdtest::LauncherFolder;

// Pumps messages for 50 ms by default, long enough for a posted command to be handled.
void runMessages(DWORD milliseconds = 50) {
    qdtest::runMessages(milliseconds);
}

qdtest::OpenForm startWith(Launcher& launcher, std::initializer_list<const char*> titles) {
    launcher.addUncheckedItems(titles);
    return launcher.start();
}

using qdtest::menuTexts;

// The form and the application window are checked together. A mixed state counts as neither shown
// nor hidden.
bool shown(TForm1& form) {
    return IsWindowVisible(form.Handle()) && IsWindowVisible(seam(form).ApplicationHandle());
}
bool hidden(TForm1& form) {
    return !IsWindowVisible(form.Handle()) && !IsWindowVisible(seam(form).ApplicationHandle());
}

TEST(MainWindowStates, HideToTrayAndBackByTheIcon) {
    Launcher launcher;
    auto form = startWith(launcher, {"A"});
    ASSERT_TRUE(shown(*form));
    // Alt+M on the keyboard, with the list in front.
    SetForegroundWindow(form->Handle());
    SetFocus(seam(*form).StringGrid1->Handle());
    // Alt+M is typed as real keys while the list has focus, and it hides the window to the tray.
    qdtest::typeWith(VK_MENU, 'M');
    runMessages();
    EXPECT_TRUE(hidden(*form));
    EXPECT_TRUE(IsIconic(seam(*form).ApplicationHandle()));
    // Only the icon with id 0 is ours.
    SendMessageA(form->Handle(), WM_TRAYICON, 1, WM_LBUTTONDBLCLK);
    runMessages();
    EXPECT_TRUE(hidden(*form));
    SendMessageA(form->Handle(), WM_TRAYICON, 0, WM_LBUTTONDBLCLK);
    runMessages();
    EXPECT_TRUE(shown(*form));
    // The system menu's "Minimi&ze" hides as well.
    PostMessageA(form->Handle(), WM_SYSCOMMAND, CmdMinimize, 0);
    runMessages();
    EXPECT_TRUE(hidden(*form));
    closeForm(*form);
}

// A left press opens the tray menu once it cannot become a double-click; a
// double-click restores without a menu in its way.
TEST(MainWindowStates, LeftPressOpensTheTrayMenuUnlessADoubleClickFollows) {
    Launcher launcher;
    auto form = startWith(launcher, {"A"});
    {
        qdtest::MenuWatcher menu;
        // The menu opens only after the double-click time has passed, so the test waits for it
        // instead of checking at once.
        SendMessageA(form->Handle(), WM_TRAYICON, 0, WM_LBUTTONDOWN);
        ASSERT_TRUE(qdtest::waitUntil([&] { return menu.seen().has_value(); }));
        EXPECT_EQ(menu.seen()->captions.front(), "&Restore");
    }
    // The window is hidden first so that the double-click has something to restore.
    SendMessageA(form->Handle(), WM_COMMAND, Pop1_Minimize, 0);
    runMessages();
    qdtest::MenuWatcher menu;
    SendMessageA(form->Handle(), WM_TRAYICON, 0, WM_LBUTTONDOWN);
    SendMessageA(form->Handle(), WM_TRAYICON, 0, WM_LBUTTONDBLCLK);
    // Messages are pumped past the double-click time plus a margin, so a menu that was still
    // pending would have appeared by now.
    runMessages(GetDoubleClickTime() + 300);
    EXPECT_FALSE(menu.seen());
    EXPECT_TRUE(shown(*form));
    closeForm(*form);
}

TEST(MainWindowStates, CaptionCloseAndExitFollowTheCloseClosesFlag) {
    const struct {
        const char* name;
        const char* captionClose;
        void (*close)(TForm1&);
        bool ends;
    } cases[] = {
        {"caption, flag clear", "0",
         [](TForm1& f) { PostMessageA(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        {"caption, flag set", "1",
         [](TForm1& f) { PostMessageA(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, true},
        {"toolbar Exit, flag clear", "0",
         [](TForm1& f) { qdtest::clickControl(seam(f).ToolButton_exit->Handle()); }, false},
        {"toolbar Exit, flag set", "1",
         [](TForm1& f) { qdtest::clickControl(seam(f).ToolButton_exit->Handle()); }, true},
        {"menu Exit, flag clear", "0",
         [](TForm1& f) { PostMessageA(f.Handle(), WM_COMMAND, Pop1_Exit, 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launcher launcher;
        launcher.setPreference("CaptionClose", c.captionClose);
        auto form = launcher.start();
        c.close(*form);
        runMessages();
        // A destroyed list window shows that the form was torn down and not just hidden.
        EXPECT_EQ(!IsWindow(seam(*form).StringGrid1->Handle()), c.ends);
        if (!c.ends) {
            EXPECT_TRUE(hidden(*form));
            closeForm(*form);
        }
    }
}

TEST(MainWindowStates, TrayMenuFollowsTheRows) {
    Launcher launcher;
    launcher.setPreference("ConfirmDelete", "0");
    auto form = startWith(launcher, {"A", "B", "C"});
    EXPECT_EQ(menuTexts(seam(*form).PopupMenu_tray().get()),
              (std::vector<std::string>{"&Restore", "-", "A", "B", "C", "-", "E&xit"}));
    // Drag row 0 onto row 2, then remove the current row.
    HWND list = seam(*form).StringGrid1->Handle();
    // The drag presses at y=10 in row 0 and releases at 2*DefaultRowHeight+10 in row 2, which
    // moves A below C.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 2 * DefaultRowHeight + 10));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(20, 2 * DefaultRowHeight + 10));
    EXPECT_EQ(menuTexts(seam(*form).PopupMenu_tray().get()),
              (std::vector<std::string>{"&Restore", "-", "B", "C", "A", "-", "E&xit"}));
    // A click on row 1, then its removal.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, DefaultRowHeight + 10));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(20, DefaultRowHeight + 10));
    ASSERT_EQ(seam(*form).Table().currentRow(), 1);
    SendMessageA(form->Handle(), WM_COMMAND, Pop1_DeleteItem, 0);
    EXPECT_EQ(menuTexts(seam(*form).PopupMenu_tray().get()),
              (std::vector<std::string>{"&Restore", "-", "B", "A", "-", "E&xit"}));
    // "&Restore" is the bold default only while the program is hidden.
    EXPECT_EQ(GetMenuDefaultItem(seam(*form).PopupMenu_tray().get(), TRUE, 0), UINT(-1));
    SendMessageA(form->Handle(), WM_COMMAND, Pop1_Minimize, 0);
    runMessages();
    EXPECT_EQ(GetMenuDefaultItem(seam(*form).PopupMenu_tray().get(), TRUE, 0), 0u);
    closeForm(*form);

    Launcher empty;
    auto none = empty.start();
    // With no rows there is only one separator, between "&Restore" and "E&xit".
    EXPECT_EQ(menuTexts(seam(*none).PopupMenu_tray().get()),
              (std::vector<std::string>{"&Restore", "-", "E&xit"}));
    closeForm(*none);
}

TEST(MainWindowStates, StayOnTopChecksAgreeInBothMenus) {
    Launcher launcher;
    auto form = launcher.start();
    HMENU system = GetSystemMenu(form->Handle(), FALSE);
    auto mainMenuChecked = [&] {
        // The menu is fetched again on each call, so every check reads its current state.
        UniqueMenu menu = seam(*form).PopupMenu_main();
        return (GetMenuState(menu.get(), Pop1_StayOnTop, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    PostMessageA(form->Handle(), WM_SYSCOMMAND, CmdStayOnTop, 0);
    runMessages();
    EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetMenuState(system, CmdStayOnTop, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(mainMenuChecked());
    // This command is sent and not posted, so it is handled before the checks that follow.
    SendMessageA(form->Handle(), WM_COMMAND, Pop1_StayOnTop, 0);
    EXPECT_FALSE(GetMenuState(system, CmdStayOnTop, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(mainMenuChecked());
    closeForm(*form);
}

TEST(MainWindowStates, WheelNotchIsOneArrowKey) {
    Launcher launcher;
    auto form = startWith(launcher, {"A", "B", "C"});
    HWND list = seam(*form).StringGrid1->Handle();
    const struct {
        short delta;
        int row;
    } turns[] = {{-360, 1}, {0, 2}, {120, 1}, {1, 0}};
    for (const auto& turn : turns) {
        PostMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, turn.delta), MAKELPARAM(20, 20));
        runMessages(20);
        EXPECT_EQ(seam(*form).Table().currentRow(), turn.row) << turn.delta;
    }
    closeForm(*form);
}

// The wheel becomes an arrow key in the program's dialogs too: in a message
// box the Down key moves the focus from "OK" to "Cancel".
TEST(MainWindowStates, WheelIsAnArrowKeyInDialogsToo) {
    Launcher launcher;
    auto form = launcher.start();
    // These are static because the timer callback is a captureless lambda. They are reset in case
    // the test runs again.
    static std::string focused;
    static int step;
    focused.clear();
    step = 0;
    // MessageDlg is modal, so the timer ticks inside its loop. The first tick turns the wheel on
    // the focused button, and the second reads which button has focus and cancels the box.
    const qdtest::ThreadTimer timer(100, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND button = GetFocus();
        if (++step == 1) {
            PostMessageA(button, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
            return;
        }
        KillTimer(nullptr, id);
        char text[32] = {};
        GetWindowTextA(button, text, sizeof(text));
        focused = text;
        PostMessageA(GetParent(button), WM_COMMAND, IDCANCEL, 0);
    });
    MessageDlg(form->Handle(), "Turn the wheel", TMsgDlgType::Warning,
               {TMsgDlgBtn::OK, TMsgDlgBtn::Cancel}, TMsgDlgBtn::OK);
    EXPECT_EQ(focused, "Cancel");
    closeForm(*form);
}

TEST(MainWindowStates, IconComesBackWhenTheTaskbarRestarts) {
    Launcher launcher;
    auto form = launcher.start();
    // The icon is added once the message loop runs.
    NOTIFYICONDATAA data{};
    // NIM_MODIFY succeeds only for an icon that exists, so it serves as the check that the icon is
    // there.
    ASSERT_TRUE(qdtest::waitUntil([&] {
        if (!seam(*form).TrayIcon()) return false;
        data = seam(*form).TrayIcon()->TrayIconData();
        return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
    }));
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data)); // the taskbar forgot it
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &data));
    // This is the message the taskbar broadcasts when it restarts. Handling it adds the icon
    // again.
    SendMessageA(form->Handle(), RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &data));
    closeForm(*form);
    // Closing removes it.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &data));
}

TEST(MainWindowStates, AboutOpensFromTheSystemMenu) {
    Launcher launcher;
    auto form = launcher.start();
    static std::string caption;
    caption.clear();
    const qdtest::ThreadTimer timer(100, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND about = GetActiveWindow();
        char text[128] = {};
        GetWindowTextA(about, text, sizeof(text));
        caption = text;
        // The timer can fire before About is open, so it keeps polling until the caption matches.
        if (caption.rfind(" Quill'Deck (v", 0) != 0) return; // not open yet
        KillTimer(nullptr, id);
        // Both Escape and IDCANCEL are posted to close the About box.
        PostMessageA(about, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(about, WM_COMMAND, IDCANCEL, 0);
    });
    PostMessageA(form->Handle(), WM_SYSCOMMAND, CmdAbout, 0);
    EXPECT_TRUE(qdtest::waitUntil([] { return caption.rfind(" Quill'Deck (v", 0) == 0; }))
        << caption;
    // The main window is enabled again once About has closed.
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    closeForm(*form);
}

} // namespace
} // namespace qd
