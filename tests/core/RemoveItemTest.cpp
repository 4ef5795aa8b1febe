/*
 * Tests RemoveCurrentItem over a table with one row per group text. Group 0 removes any row. Any
 * other group removes only a row whose group text is exactly that number, and otherwise keeps the
 * row. When removal is allowed and confirmDelete is set, the ask callback decides, and a refusal
 * cancels with the table unchanged. Removing the only row also asks the caller to delete the
 * catalogue.
 */
#include "core/items/RemoveItem.h"

#include <gtest/gtest.h>

#include "GroupedRows.h"

namespace qd {
namespace {

using Outcome = RemoveItemResult::Outcome;

TEST(RemoveItem, GuardConfirmationAndCatalogueDeletion) {
    struct Case {
        const char* name;
        std::vector<AnsiText> groups;
        int current;
        int selectedGroup;
        bool confirmDelete;
        bool answer;
        // Expected:
        bool asked;
        Outcome outcome;
        std::vector<AnsiText> titlesLeft;
        int currentAfter;
        bool deleteCatalogue;
    };
    const Case cases[] = {
        {"Main removes any group, unasked",
         {"0", "2", "0"},
         1,
         0,
         false,
         true,
         false,
         Outcome::Removed,
         {"item0", "item2"},
         1,
         false},
        {"asked and confirmed",
         {"0", "0", "0"},
         1,
         0,
         true,
         true,
         true,
         Outcome::Removed,
         {"item0", "item2"},
         1,
         false},
        {"asked and declined",
         {"0", "0", "0"},
         1,
         0,
         true,
         false,
         true,
         Outcome::Cancelled,
         {"item0", "item1", "item2"},
         1,
         false},
        {"first of three: the selection ends on the last row",
         {"0", "0", "0"},
         0,
         0,
         false,
         true,
         false,
         Outcome::Removed,
         {"item1", "item2"},
         1,
         false},
        {"row of the shown group",
         {"1", "2", "2"},
         1,
         2,
         true,
         true,
         true,
         Outcome::Removed,
         {"item0", "item2"},
         1,
         false},
        {"row hidden by the group filter: kept, unasked",
         {"1", "2"},
         0,
         2,
         true,
         true,
         false,
         Outcome::Kept,
         {"item0", "item1"},
         0,
         false},
        {"Group compared as text",
         {"02"},
         0,
         2,
         false,
         true,
         false,
         Outcome::Kept,
         {"item0"},
         0,
         false},
        {"only item: empty table and no catalogue",
         {"3"},
         0,
         3,
         false,
         true,
         false,
         Outcome::Removed,
         {""},
         0,
         true},
        {"only item, declined: catalogue stays",
         {"0"},
         0,
         0,
         true,
         false,
         true,
         Outcome::Cancelled,
         {"item0"},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row i carries the i-th group text and, as the expected titles show, the title item
        // followed by i.
        ItemTable table = qdtest::tableOfGroups(c.groups);
        table.setCurrentRow(c.current);
        bool asked = false;
        const RemoveItemResult result =
            RemoveCurrentItem(table, c.selectedGroup, c.confirmDelete, [&] {
                asked = true;
                return c.answer;
            });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(result.outcome, c.outcome);
        // After the only row goes, the title column reads as a single empty cell.
        EXPECT_EQ(qdtest::columnCells(table, ColTitle), c.titlesLeft);
        // Removing row 0 of three leaves row 1 current, which is the last of the two rows left.
        EXPECT_EQ(table.currentRow(), c.currentAfter);
        EXPECT_EQ(result.deleteCatalogue, c.deleteCatalogue);
    }
}

} // namespace
} // namespace qd
