/*
 * Builds the tray's popup menu from an item table with trayMenuEntries and PopupMenu_tray, reads
 * it back by position through entriesOf, and checks the entries, the default entry and how launch
 * commands map to tray positions and table rows. The last test opens the menu with ShowTrayMenu
 * over a TMenuOwner window. At the menu's first idle message, that window records where the menu
 * opened and which window was in the foreground, then posts keys that choose an entry.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "win32/common/Window.h"
#include "win32/shell/TrayPopup.h"
#include "support/DialogWatcher.h"

namespace qd {
namespace {

struct Shown {
    std::string text;
    UINT id;
    bool separator;
    bool isDefault;
};

// Each entry is read by position: the text and id come straight from the menu, and the separator
// and default flags are bits of GetMenuState's result.
std::vector<Shown> entriesOf(HMENU menu) {
    std::vector<Shown> out;
    for (int p = 0; p < GetMenuItemCount(menu); ++p) {
        char text[256] = {};
        GetMenuStringA(menu, p, text, sizeof(text), MF_BYPOSITION);
        const UINT state = GetMenuState(menu, p, MF_BYPOSITION);
        out.push_back({text, GetMenuItemID(menu, p), (state & MF_SEPARATOR) != 0,
                       (state & MFS_DEFAULT) != 0});
    }
    return out;
}

// Each title makes one item whose two file cells are the title plus ".exe".
ItemTable tableOf(const std::vector<AnsiText>& titles) {
    ItemTable table;
    for (const AnsiText& t : titles)
        table.addItem({t, t + ".exe", t + ".exe", "0", "", "0", "", "0"}, IconImage{});
    return table;
}

TEST(TrayPopup, EmptyTableWhileShown) {
    UniqueMenu menu = PopupMenu_tray(trayMenuEntries(ItemTable{}, false));
    const auto shown = entriesOf(menu.get());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "&Restore");
    EXPECT_EQ(shown[0].id, static_cast<UINT>(Pop2_restore));
    EXPECT_TRUE(shown[1].separator);
    EXPECT_EQ(shown[2].text, "E&xit");
    EXPECT_EQ(shown[2].id, static_cast<UINT>(Pop2_Exit));
    for (const Shown& s : shown)
        EXPECT_FALSE(s.isDefault) << s.text;
}

// The tray positions of the two items are 2 and 3: Restore is 0 and the separator is 1. So p - 2
// gives their rows 0 and 1, while Restore and Exit map to -1.
TEST(TrayPopup, ItemsBetweenTheSeparatorsAndRestoreBoldWhileHidden) {
    const ItemTable table = tableOf({"Alpha", "Beta"});
    UniqueMenu menu = PopupMenu_tray(trayMenuEntries(table, true));
    const auto shown = entriesOf(menu.get());
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_TRUE(shown[0].isDefault);
    EXPECT_EQ(GetMenuDefaultItem(menu.get(), FALSE, 0), static_cast<UINT>(Pop2_restore));
    EXPECT_TRUE(shown[1].separator);
    EXPECT_EQ(shown[2].text, "Alpha");
    EXPECT_EQ(shown[3].text, "Beta");
    EXPECT_TRUE(shown[4].separator);
    EXPECT_EQ(shown[5].text, "E&xit");
    for (int p = 2; p <= 3; ++p) {
        EXPECT_EQ(TrayPositionOfCommand(shown[p].id), p);
        EXPECT_EQ(table.rowOfTrayPosition(TrayPositionOfCommand(shown[p].id)), p - 2);
        EXPECT_FALSE(shown[p].isDefault);
    }
    EXPECT_EQ(TrayPositionOfCommand(Pop2_Exit), -1);
    EXPECT_EQ(TrayPositionOfCommand(Pop2_restore), -1);
}

// Owns the tray menu while it is open and chooses its first launch entry
// with the keyboard once the menu waits for input.
class TMenuOwner : public TWindow {
  public:
    TMenuOwner() {
        RegisterClassOnce("QdTrayMenuOwner", 0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        CreateHandle(0, "QdTrayMenuOwner", "menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 400,
                     150, 100, nullptr, nullptr);
    }
    RECT menuRect{};
    HWND foreground = nullptr;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The check on foreground makes the keys go out only once, on the first idle message. Two
        // downs and Return are expected to choose position 2, the first launch entry.
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !foreground) {
            HWND menuWindow = reinterpret_cast<HWND>(lParam);
            GetWindowRect(menuWindow, &menuRect);
            foreground = GetForegroundWindow();
            for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
                PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
        }
        return Default(message, wParam, lParam);
    }
};

TEST(TrayPopup, OpensBesideTheCursorAndReturnsTheChoice) {
    // Without this, the check that the owner holds the foreground during the menu would pass
    // trivially.
    TMenuOwner other; // holds the foreground until the menu opens
    TMenuOwner owner;
    SetForegroundWindow(other.Handle());
    qdtest::pump(20);
    SetCursorPos(300, 200);
    UniqueMenu menu = PopupMenu_tray(trayMenuEntries(tableOf({"Alpha", "Beta"}), false));
    MSG stale;
    // Drains WM_NULL messages already queued for the owner, so the final peek sees only one posted
    // during ShowTrayMenu.
    while (PeekMessageA(&stale, owner.Handle(), WM_NULL, WM_NULL, PM_REMOVE)) {
    }

    EXPECT_EQ(ShowTrayMenu(owner.Handle(), menu.get()), TrayLaunchCommand(2));
    // With the cursor at (300, 200), the menu's window is expected at 305, 196.
    EXPECT_EQ(owner.menuRect.left, 305);
    EXPECT_EQ(owner.menuRect.top, 196);
    EXPECT_EQ(owner.foreground, owner.Handle());
    MSG null;
    EXPECT_TRUE(PeekMessageA(&null, owner.Handle(), WM_NULL, WM_NULL, PM_REMOVE));
}

} // namespace
} // namespace qd
