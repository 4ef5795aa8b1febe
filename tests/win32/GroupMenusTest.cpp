/*
 * Checks the group menus built from a group list. The submenu and the popup each list every group
 * by position, and each entry carries a command that groupOfCommand maps back to that index. Only
 * the submenu checks the selected group, and commands outside the group block map to -1.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "win32/groups/GroupMenus.h"
#include "core/ui/MainMenu.h"

namespace qd {
namespace {

TEST(GroupMenus, EntriesAreTheGroupsWithTheSelectedOneCheckedInTheSubmenuOnly) {
    // An ampersand and an empty name show that each entry's text comes back exactly as given.
    const GroupList groups{"Main", "A&B", "", "Tools"};
    UniqueMenu submenu = BuildGroupsSubmenu(groups, 3);
    UniqueMenu popup = BuildGroupsPopup(groups);
    for (HMENU menu : {submenu.get(), popup.get()}) {
        ASSERT_EQ(GetMenuItemCount(menu), 4);
        for (int i = 0; i < 4; ++i) {
            char text[64] = {};
            GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
            EXPECT_EQ(text, groups[i]);
            const UINT command = GetMenuItemID(menu, i);
            EXPECT_EQ(groupOfCommand(command), i);
            const bool checked = GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED;
            EXPECT_EQ(checked, menu == submenu.get() && i == 3) << i;
        }
    }
}

TEST(GroupMenus, OtherCommandsAreNoGroup) {
    // Zero, two other menu commands, and the values just outside each end of the block from
    // GroupCommandFirst to GroupCommandFirst + MaxGroups - 1.
    for (unsigned command : {0u, unsigned(Pop1_Exit), unsigned(Pop3_Ok), GroupCommandFirst - 1,
                             GroupCommandFirst + MaxGroups})
        EXPECT_EQ(groupOfCommand(command), -1) << command;
}

} // namespace
} // namespace qd
