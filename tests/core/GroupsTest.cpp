/*
 * Tests the group list: reading the stored count and numbered names, filtering an item table by
 * group through row heights, adding and deleting groups, and renumbering items after a deletion.
 * Each test uses a qdtest::FakeProfile. Its values map stands for the stored keys, and its log
 * records each write in order, so expectations on the log fix both which keys are written and
 * their order. Tables come from tableOfGroups, one row per given group cell. heights reads back
 * each row's height, where the filter tests expect -1 for a hidden row and 26 for a shown one.
 */
#include "core/groups/Groups.h"

#include <gtest/gtest.h>

#include <map>

#include "FakeProfile.h"
#include "GroupedRows.h"

namespace qd {
namespace {

using Log = std::vector<std::string>;
using qdtest::columnCells;
using qdtest::tableOfGroups;

// Main, G1, G2, G3 as stored.
qdtest::FakeProfile fourGroups() {
    // The count under "Groups" includes Main, which is never stored under a number; names sit
    // under keys 2 to 4, so key n holds the list entry at index n - 1.
    qdtest::FakeProfile file;
    file.values = {{"Groups", "4"}, {"2", "G1"}, {"3", "G2"}, {"4", "G3"}};
    return file;
}

// Collects every row's height in row order, so a whole filter result can be checked in one
// expectation.
std::vector<int> heights(const ItemTable& table) {
    std::vector<int> out;
    for (int r = 0; r < table.rowCount(); ++r)
        out.push_back(table.rowHeight(r));
    return out;
}

TEST(GroupList, ReadsMainThenTheNumberedKeys) {
    struct Case {
        std::map<std::string, std::string> values;
        GroupList expected;
    };
    // A missing or non-positive count still gives Main alone, and a count of 1 ignores a stale key
    // 2. A count past the stored names stops at the highest numbered key present and fills gaps
    // with empty entries; for example, count 1000000 with keys 2 and 4 gives Main, Games, empty,
    // Tools.
    for (const Case& c : {
             Case{{}, {"Main"}},
             Case{{{"Groups", "1"}, {"2", "stale"}}, {"Main"}},
             Case{{{"Groups", "-3"}}, {"Main"}},
             Case{{{"Groups", "3"}, {"2", "Games"}, {"3", "Tools"}}, {"Main", "Games", "Tools"}},
             // A missing name is an empty entry; stored names are not shortened.
             Case{{{"Groups", "3"}, {"3", "Longer than ten"}}, {"Main", "", "Longer than ten"}},
             // A count beyond the stored names ends at the last one stored.
             Case{{{"Groups", "1000000"}, {"2", "Games"}, {"4", "Tools"}},
                  {"Main", "Games", "", "Tools"}},
             Case{{{"Groups", "5"}, {"2", "Games"}, {"3", ""}}, {"Main", "Games", ""}},
             Case{{{"Groups", "1000000"}}, {"Main"}},
         }) {
        qdtest::FakeProfile file;
        file.values = c.values;
        EXPECT_EQ(readGroups(file), c.expected);
    }
}

// With the largest int as count and names stored past MaxGroups, the list is cut at MaxGroups
// entries, Main included.
TEST(GroupList, DamagedCountStopsAtTheLimit) {
    qdtest::FakeProfile file;
    file.values = {{"Groups", "2147483647"}};
    for (int key = 2; key <= MaxGroups + 100; ++key)
        file.values[std::to_string(key)] = "G";
    EXPECT_EQ(readGroups(file).size(), static_cast<size_t>(MaxGroups));
}

// A saved selection of 999 against a two-entry list is treated as Main: selectGroup returns 0 and
// every row keeps the default height.
TEST(GroupList, SavedSelectionBeyondAHugeCountShowsEveryItem) {
    qdtest::FakeProfile file;
    file.values = {{"Groups", "1000000"}, {"2", "Games"}};
    ItemTable table = tableOfGroups({"0", "1", "0"});
    EXPECT_EQ(selectGroup(table, readGroups(file), 999), 0);
    EXPECT_EQ(heights(table), (std::vector<int>(3, DefaultRowHeight)));
}

// isMainCaption accepts "Main" with or without a leading ampersand and is case-sensitive.
// browsedGroupName counts positions from 1, gives the first entry for 0 and the last for a
// position past the list, and drops every ampersand, so "A&&B" reads "AB".
TEST(GroupList, MainCaptionAndBrowsedName) {
    EXPECT_TRUE(isMainCaption("Main"));
    EXPECT_TRUE(isMainCaption("&Main"));
    EXPECT_FALSE(isMainCaption("main"));
    EXPECT_FALSE(isMainCaption("M&ain"));
    const GroupList groups{"&Main", "A&&B", "Tools"};
    EXPECT_EQ(browsedGroupName(groups, 1), "Main");
    EXPECT_EQ(browsedGroupName(groups, 2), "AB");
    EXPECT_EQ(browsedGroupName(groups, 9), "Tools");
    EXPECT_EQ(browsedGroupName(groups, 0), "Main");
}

// Selecting group 2 hides every row whose group cell is not exactly "2", so "02" and Main's "0"
// are hidden, and it moves the current row from 2 to the first shown row, 1.
TEST(GroupFilter, UserGroupShowsOnlyItsRowsAndMovesToTheFirst) {
    const GroupList groups{"Main", "Games", "Tools"};
    ItemTable table = tableOfGroups({"0", "2", "1", "2", "02"});
    table.setCurrentRow(2);
    EXPECT_EQ(selectGroup(table, groups, 2), 2);
    // Group 0 rows are hidden too, and the match is on the exact text.
    EXPECT_EQ(heights(table), (std::vector<int>{-1, 26, -1, 26, -1}));
    EXPECT_EQ(table.currentRow(), 1);

    // Main shows everything and keeps the current row.
    table.setCurrentRow(3);
    EXPECT_EQ(selectGroup(table, groups, 0), 0);
    EXPECT_EQ(heights(table), (std::vector<int>{26, 26, 26, 26, 26}));
    EXPECT_EQ(table.currentRow(), 3);
}

// With no row in the chosen group, every row is hidden, selectGroup still returns that group, and
// the current row stays at 1.
TEST(GroupFilter, NoMatchingRowLeavesTheCurrentRow) {
    ItemTable table = tableOfGroups({"0", "1"});
    table.setCurrentRow(1);
    EXPECT_EQ(selectGroup(table, {"Main", "Games", "Empty"}, 2), 2);
    EXPECT_EQ(heights(table), (std::vector<int>{-1, -1}));
    EXPECT_EQ(table.currentRow(), 1);
}

TEST(GroupFilter, RecognisesMainByCaptionAndOutOfRangeAsMain) {
    ItemTable table = tableOfGroups({"0", "1"});
    // A user group whose caption is "&Main" shows every row, like Main.
    EXPECT_EQ(selectGroup(table, {"Main", "&Main"}, 1), 1);
    EXPECT_EQ(heights(table), (std::vector<int>{26, 26}));
    // Group 1 first hides the "0" row; then a saved index of 2, -1 or 1000 past the two-entry list
    // falls back to Main, returning 0 and showing both rows again.
    for (int saved : {2, -1, 1000}) {
        selectGroup(table, {"Main", "G1"}, 1);
        EXPECT_EQ(selectGroup(table, {"Main", "G1"}, saved), 0) << saved;
        EXPECT_EQ(heights(table), (std::vector<int>{26, 26})) << saved;
    }
}

// Each add writes the new count first, then the name under the key equal to that count. The held
// list keeps the typed name with its ampersand, while the stored name has it removed; for example,
// adding "A&B" to Main alone writes Groups=2 then 2=AB.
TEST(GroupAdding, WritesTheCountThenTheNameWithoutAmpersands) {
    qdtest::FakeProfile file;
    GroupList groups{"Main"};
    ASSERT_TRUE(addGroup(file, groups, "A&B"));
    ASSERT_TRUE(addGroup(file, groups, "Tools"));
    EXPECT_EQ(groups, (GroupList{"Main", "A&B", "Tools"}));
    EXPECT_EQ(file.log, (Log{"Groups=2", "2=AB", "Groups=3", "3=Tools"}));
    // After a restart the entry reads as stored.
    EXPECT_EQ(readGroups(file), (GroupList{"Main", "AB", "Tools"}));
}

// An empty name, "Main", a name already held, or any name once MaxGroups entries exist is refused:
// addGroup returns false, writes nothing and leaves the list's size as it was.
TEST(GroupAdding, RefusesEmptyDuplicateAndFullListSilently) {
    qdtest::FakeProfile file;
    file.values = {{"Groups", "2"}, {"2", "Tools"}};
    GroupList groups = readGroups(file);
    for (const char* name : {"", "Main", "Tools"})
        EXPECT_FALSE(addGroup(file, groups, name)) << name;
    qdtest::FakeProfile fullFile;
    fullFile.values["Groups"] = std::to_string(MaxGroups);
    for (int key = 2; key <= MaxGroups; ++key)
        fullFile.values[std::to_string(key)] = "g";
    GroupList full = readGroups(fullFile);
    ASSERT_EQ(full.size(), static_cast<std::size_t>(MaxGroups));
    EXPECT_FALSE(addGroup(fullFile, full, "one more"));
    EXPECT_TRUE(file.log.empty());
    EXPECT_TRUE(fullFile.log.empty());
    EXPECT_EQ(groups.size(), 2u);
    // The comparison is case-sensitive.
    EXPECT_TRUE(addGroup(file, groups, "tools"));
}

// A refused write of key 2 makes addGroup throw EQuillDeck, and the held list still holds Main
// alone.
TEST(GroupAdding, RefusedWriteAddsNothing) {
    qdtest::FakeProfile file;
    file.refusedKey = "2";
    GroupList groups{"Main"};
    EXPECT_THROW(addGroup(file, groups, "Games"), EQuillDeck);
    EXPECT_EQ(groups, GroupList{"Main"});
}

// Another program added G2 and G3 while the launcher held Main and G1.
TEST(GroupAdding, GroupsAnotherProgramStoredAreKept) {
    qdtest::FakeProfile file = fourGroups();
    GroupList groups{"Main", "G&1"};
    ASSERT_TRUE(addGroup(file, groups, "Tools"));
    // The stored count 4 is used, not the held size 2, so the new name goes to key 5. The held
    // list is replaced by the stored names, with G&1 becoming G1, before Tools is appended.
    EXPECT_EQ(file.log, (Log{"Groups=5", "5=Tools"}));
    EXPECT_EQ(groups, (GroupList{"Main", "G1", "G2", "G3", "Tools"}));
}

TEST(GroupDeleting, AListAnotherProgramChangedIsTakenAndNothingDeleted) {
    qdtest::FakeProfile file = fourGroups();
    // Held before G1 was stored in place of "Old": position 2 named Old then.
    GroupList groups{"Main", "Old", "G2", "G3"};
    ItemTable table = tableOfGroups({"1", "2"});
    // The held entry at position 2, Old, differs from the stored G1. deleteGroup therefore returns
    // false, writes nothing, takes the stored names into the held list and leaves the items' group
    // cells alone.
    EXPECT_FALSE(deleteGroup(file, groups, table, 2, "Old"));
    EXPECT_TRUE(file.log.empty());
    EXPECT_EQ(groups, (GroupList{"Main", "G1", "G2", "G3"}));
    EXPECT_EQ(columnCells(table, ColGroup), (std::vector<AnsiText>{"1", "2"}));
    // The held list with "&" added in this run is the stored one.
    GroupList same{"&Main", "G&1", "G2", "G3"};
    // A difference in ampersands alone does not count, so takeStoredGroups reports nothing taken.
    EXPECT_FALSE(takeStoredGroups(file, same));
}

TEST(GroupDeleting, ShiftsTheLaterNamesDownOneKey) {
    struct Case {
        int position;
        Log writes;
        GroupList left;
    };
    // Deleting shifts each later name one key down, then writes the reduced count, then removes
    // the old highest key, logged as "-4"; for example, position 2 of Main, G1, G2, G3 writes
    // 2=G2, 3=G3, Groups=3. The name argument stays G1 in every case while the position picks the
    // entry that goes.
    for (const Case& c : {
             Case{2, {"2=G2", "3=G3", "Groups=3", "-4"}, {"Main", "G2", "G3"}},
             Case{3, {"3=G3", "Groups=3", "-4"}, {"Main", "G1", "G3"}},
             // At the last position no name moves.
             Case{4, {"Groups=3", "-4"}, {"Main", "G1", "G2"}},
         }) {
        qdtest::FakeProfile file = fourGroups();
        GroupList groups = readGroups(file);
        ItemTable table;
        ASSERT_TRUE(deleteGroup(file, groups, table, c.position, "G1")) << c.position;
        EXPECT_EQ(file.log, c.writes) << c.position;
        EXPECT_EQ(groups, c.left) << c.position;
        EXPECT_EQ(readGroups(file), c.left) << c.position;
    }
}

TEST(GroupDeleting, ItemsFollowTheirGroup) {
    qdtest::FakeProfile file = fourGroups();
    GroupList groups = readGroups(file);
    // Group cells: 0 is Main, 1 to 3 are stored groups, 7 lies past the list and x is not a
    // number.
    ItemTable table = tableOfGroups({"0", "1", "2", "3", "7", "x"});
    // Position 3 is G2, group number 2. Its cells go to 0, every numeric cell above 2 drops by one
    // (7 included), and the non-numeric cell is kept.
    ASSERT_TRUE(deleteGroup(file, groups, table, 3, "G2"));
    // G2's item goes to Main, G3's becomes group 2 (still G3); others stay.
    EXPECT_EQ(columnCells(table, ColGroup), (std::vector<AnsiText>{"0", "1", "0", "2", "6", "x"}));
}

// Position 1 is Main itself, and 0 and 5 lie outside the four entries; a name of "Main" or an
// empty name is refused even at a valid position. Each refusal leaves the profile log, the list
// and the item's group cell untouched.
TEST(GroupDeleting, RefusesMainEmptyNameAndPositionsOutsideTheList) {
    struct Case {
        int position;
        const char* name;
    };
    for (const Case& c :
         {Case{2, "Main"}, Case{2, ""}, Case{1, "G1"}, Case{0, "G1"}, Case{5, "G1"}}) {
        qdtest::FakeProfile file = fourGroups();
        GroupList groups = readGroups(file);
        ItemTable table = tableOfGroups({"1"});
        EXPECT_FALSE(deleteGroup(file, groups, table, c.position, c.name)) << c.position;
        EXPECT_TRUE(file.log.empty());
        EXPECT_EQ(groups.size(), 4u);
        EXPECT_EQ(table.cell(ColGroup, 0), "1");
    }
}

TEST(GroupDeleting, RefusedWriteLeavesListAndItems) {
    qdtest::FakeProfile file = fourGroups();
    file.refusedKey = "2";
    GroupList groups = readGroups(file);
    ItemTable table = tableOfGroups({"1", "2"});
    // A refused write of key 2 makes deleteGroup throw EQuillDeck; neither the held list nor the
    // items' group cells change, so items are not renumbered ahead of a failed write.
    EXPECT_THROW(deleteGroup(file, groups, table, 2, "G1"), EQuillDeck);
    EXPECT_EQ(groups.size(), 4u);
    EXPECT_EQ(columnCells(table, ColGroup), (std::vector<AnsiText>{"1", "2"}));
}

} // namespace
} // namespace qd
