/*
 * Tests StartWithLauncher, which reads numbered program paths from a profile store and decides
 * which item table rows to start. Paths are matched to a row's path cell without regard to case.
 * Rows come back in table order, and disabled rows are skipped. set and forgetRemoved report
 * whether the list changed, and write stores the whole list as keys 1, 2, 3 and so on.
 */
#include "core/shell/StartWithLauncher.h"

#include <gtest/gtest.h>

#include "FakeProfile.h"

namespace qd {
namespace {

// Only the path cell differs between rows; every other cell holds the same fixed text.
ItemTable tableOf(std::initializer_list<const char*> paths) {
    ItemTable table;
    for (const char* path : paths)
        table.addItem({"T", AnsiText::fromBytes(std::string(path)), "f.exe", "0", "", "0",
                       AnsiText::fromBytes(std::string(40, 'Q')), "0"},
                      IconImage{});
    return table;
}

// Row 3 stays marked but is disabled, so only rows 0 and 2 start; gone.exe matches no row and is
// ignored, and an empty table gives no rows.
TEST(StartWithLauncher, StartsMarkedRowsInListOrderButNotDisabledOnes) {
    qdtest::FakeProfile store;
    // Stored in another order and case; one entry names no item any more.
    store.values = {
        {"1", "TOOLS\\C.EXE"}, {"2", "gone.exe"}, {"3", "tools\\a.exe"}, {"4", "tools\\d.exe"}};
    const StartWithLauncher marked(store);
    ItemTable table = tableOf({"tools\\a.exe", "tools\\b.exe", "tools\\c.exe", "tools\\d.exe"});
    table.setCell(ColFingerprint, 3, DisabledMark);
    EXPECT_EQ(marked.rowsToStart(table), (std::vector<int>{0, 2}));
    EXPECT_TRUE(marked.rowsToStart(ItemTable{}).empty());
}

TEST(StartWithLauncher, WritesTheListWholeAndDropsKeysPastItsEnd) {
    qdtest::FakeProfile store;
    store.values = {{"1", "a.exe"}, {"2", "b.exe"}, {"3", "c.exe"}};
    StartWithLauncher marked(store);
    // set with false returns true only when it drops a mark: the second try on b.exe finds none,
    // and marking A.exe again changes nothing.
    EXPECT_TRUE(marked.set("B.EXE", false));
    EXPECT_FALSE(marked.set("b.exe", false));
    EXPECT_FALSE(marked.set("A.exe", true)) << "already marked";
    EXPECT_TRUE(marked.set("d.exe", true));
    // Another program added a key meanwhile: it goes too.
    store.values["4"] = "x.exe";
    store.values["5"] = "y.exe";
    // write ignores what the store holds now: keys 4 and 5 are deleted, and a, c and d are stored
    // as keys 1 to 3.
    marked.write(store);
    EXPECT_EQ(store.values,
              (std::map<std::string, std::string>{{"1", "a.exe"}, {"2", "c.exe"}, {"3", "d.exe"}}));
    // Read back, the marks name d.exe and a.exe, rows 0 and 2 of a table in another order.
    EXPECT_EQ(StartWithLauncher(store).rowsToStart(tableOf({"d.exe", "b.exe", "a.exe"})),
              (std::vector<int>{0, 2}));
}

// A removed item's mark goes, unless another row still names its program.
TEST(StartWithLauncher, ARemovedItemsMarkGoesUnlessAnotherRowNamesIt) {
    qdtest::FakeProfile store;
    store.values = {{"1", "a.exe"}, {"2", "b.exe"}};
    StartWithLauncher marked(store);
    // A row still names a.exe, so its mark stays and false comes back; no row names b.exe, and an
    // empty table names nothing.
    EXPECT_FALSE(marked.forgetRemoved("A.EXE", tableOf({"a.exe", "c.exe"})));
    EXPECT_TRUE(marked.forgetRemoved("b.exe", tableOf({"a.exe"})));
    EXPECT_TRUE(marked.forgetRemoved("a.exe", ItemTable{}));
    EXPECT_TRUE(marked.rowsToStart(tableOf({"a.exe", "b.exe"})).empty());
}

} // namespace
} // namespace qd
