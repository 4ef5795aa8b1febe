/*
 * Tests mainMenuEntries and findShortcut. mainMenuEntries builds the main menu from a small state
 * of the current row and a gate that tells which commands are open. findShortcut finds an entry by
 * key, with or without Alt. Entries hidden from the menu still carry shortcuts, and a command the
 * gate closes shows as disabled. The shown helper flattens the visible entries into one string, so
 * a whole menu is compared at once.
 */
#include "core/ui/MainMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace qd {
namespace {

// Hidden entries are left out, a disabled one gets "(off)" after its caption, and each entry ends
// with ";".
std::string shown(const std::vector<MenuEntry>& entries) {
    std::string out;
    for (const MenuEntry& e : entries)
        if (e.visible) out += e.caption + (e.enabled ? "" : "(off)") + ";";
    return out;
}

// The gate's answer: every command open but those listed.
CommandOpen openBut(std::vector<unsigned> closed) {
    // The list is captured by value, because the returned gate outlives the argument.
    return [closed](unsigned command) {
        return std::find(closed.begin(), closed.end(), command) == closed.end();
    };
}

TEST(MainMenu, EntriesFollowTheGateAndGroups) {
    // The empty table: the gate ignores Edit, Remove, Sort and Reset Security.
    EXPECT_EQ(shown(mainMenuEntries({}, openBut({Pop1_EditItem, Pop1_DeleteItem, Pop1_SortByTitle,
                                                 Pop1_RunAsAdministrator, Pop1_StartWithLauncher,
                                                 Pop1_ResetSecurity}))),
              "&Add Item;&Edit Item(off);&Remove Item(off);-;Run as a&dministrator(off);"
              "Start &with Quill'Deck(off);&Sort by title(off);Add &Folder ...;-;Minimi&ze;"
              "Stay on &Top;&Options ...;&Help ...(off);"
              "A&bout...;-;E&xit;");

    // A disabled row and a user group.
    EXPECT_EQ(shown(mainMenuEntries({2, false}, openBut({}))),
              "&Add Item;&Edit Item;&Remove Item;-;Reset Security *;-;&Groups [show];-;"
              "Run as a&dministrator;Start &with Quill'Deck;&Sort by title;Add &Folder ...;-;"
              "Minimi&ze;Stay on &Top;&Options ...;&Help ...(off);A&bout...;-;E&xit;");

    // The current item starts with the launcher: its entry is ticked.
    const auto marked = mainMenuEntries({1, false, true}, openBut({}));
    // The entry is found by command rather than by position, since it moves when group entries are
    // shown.
    EXPECT_TRUE(std::find_if(marked.begin(), marked.end(), [](const MenuEntry& e) {
                    return e.command == Pop1_StartWithLauncher;
                })->checked);
    // Closing Options in the gate makes its Alt+O shortcut report disabled, and for this state
    // Alt+T finds a ticked entry.
    const auto entries = mainMenuEntries({1, true}, openBut({Pop1_Options}));
    EXPECT_FALSE(findShortcut(entries, true, 'O')->enabled);
    EXPECT_TRUE(findShortcut(entries, true, 'T')->checked);
}

// A letter that two entries shown together share opens neither from the keyboard.
TEST(MainMenu, NoTwoShownEntriesShareTheirLetter) {
    std::string letters;
    for (const MenuEntry& e : mainMenuEntries({2, false}, openBut({})))
        if (const auto amp = e.caption.find('&'); e.visible && amp != std::string::npos) {
            const char letter = static_cast<char>(std::tolower(e.caption[amp + 1]));
            EXPECT_EQ(letters.find(letter), std::string::npos) << e.caption;
            letters += letter;
        }
}

TEST(MainMenu, ShortcutsReachHiddenEntriesAndReportDisabledOnes) {
    const auto entries = mainMenuEntries({}, openBut({Pop1_EditItem}));
    const MenuEntry* showMenu = findShortcut(entries, true, 'S');
    ASSERT_NE(showMenu, nullptr);
    EXPECT_EQ(showMenu->command, Pop1_ShowMenu);
    EXPECT_FALSE(showMenu->visible);
    EXPECT_TRUE(showMenu->enabled);
    EXPECT_FALSE(findShortcut(entries, false, KeyF1)->enabled);
    EXPECT_FALSE(findShortcut(entries, true, 'E')->enabled);
    EXPECT_EQ(findShortcut(entries, true, 'X')->command, Pop1_Exit);
    // Without Alt, X matches no entry, so Exit needs Alt+X.
    EXPECT_EQ(findShortcut(entries, false, 'X'), nullptr);
    EXPECT_EQ(findShortcut(entries, true, 'Q'), nullptr);
    EXPECT_EQ(findShortcut(entries, true, 'D')->shortcutText(), "Alt+D");
    EXPECT_EQ(findShortcut(entries, true, 'F')->command, Pop1_AddFolder);
    EXPECT_EQ(findShortcut(entries, false, KeyF1)->shortcutText(), "F1");
}

} // namespace
} // namespace qd
