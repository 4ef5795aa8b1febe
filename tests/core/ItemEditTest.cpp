/*
 * Tests the item editor's logic. confirmItemEdit builds a new row from the stored cells and the
 * dialog's values, reporting whether the icon changed or why the edit is refused. spinPositionOf
 * turns a cell into a spin position, and itemEditorPosition places the editor window.
 */
#include "core/items/ItemEdit.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

// A 40-byte cell in the seventh column that no edit changes.
const AnsiText Print = AnsiText::fromBytes(std::string(40, 'K'));
const RowCells Stored{"Tool", "sub\\tool.exe", "tool.exe", "1", "-x", "0", Print, "3"};

ItemEditValues unchanged() {
    ItemEditValues values;
    values.title = "Tool";
    values.iconIndex = 1;
    values.commandLine = "-x";
    values.windowStyle = 0;
    values.group = 2; // what the spin shows for group 3 when only Main + 2 exist
    return values;
}

TEST(ItemEdit, ConfirmedValuesReplaceTheirCellsOnly) {
    struct Case {
        const char* what;
        void (*change)(ItemEditValues&);
        RowCells expected;
        bool iconChanged;
    };
    // The group cell changes only when groupMoved is set, so a spin value of 2 leaves the stored
    // group 3. A missing icon index keeps the stored one. A | in the title or command line becomes
    // SeparatorStandIn.
    const Case cases[] = {
        {"nothing", [](ItemEditValues&) {}, Stored, false},
        {"title",
         [](ItemEditValues& v) { v.title = "Renamed"; },
         {"Renamed", "sub\\tool.exe", "tool.exe", "1", "-x", "0", Print, "3"},
         false},
        {"icon",
         [](ItemEditValues& v) { v.iconIndex = 2; },
         {"Tool", "sub\\tool.exe", "tool.exe", "2", "-x", "0", Print, "3"},
         true},
        {"no icon selected", [](ItemEditValues& v) { v.iconIndex.reset(); }, Stored, false},
        {"command line and style",
         [](ItemEditValues& v) {
             v.commandLine = "";
             v.windowStyle = 2;
         },
         {"Tool", "sub\\tool.exe", "tool.exe", "1", "", "2", Print, "3"},
         false},
        {"group chosen",
         [](ItemEditValues& v) {
             v.group = 0;
             v.groupMoved = true;
         },
         {"Tool", "sub\\tool.exe", "tool.exe", "1", "-x", "0", Print, "0"},
         false},
        {"separators",
         [](ItemEditValues& v) {
             v.title = "a|b";
             v.commandLine = "|x";
         },
         {AnsiText("a") + SeparatorStandIn + "b", "sub\\tool.exe", "tool.exe", "1",
          AnsiText(SeparatorStandIn) + "x", "0", Print, "3"},
         false},
    };
    for (const Case& c : cases) {
        ItemEditValues values = unchanged();
        c.change(values);
        const ItemEditOutcome outcome = confirmItemEdit(Stored, values);
        EXPECT_TRUE(outcome.accepted()) << c.what;
        EXPECT_EQ(outcome.cells, c.expected) << c.what;
        EXPECT_EQ(outcome.iconChanged, c.iconChanged) << c.what;
    }
}

TEST(ItemEdit, DamagedIconIndexCountsAsChanged) {
    RowCells damaged = Stored;
    // A stored index that is empty, not a number or negative counts as differing from the chosen
    // 1, which replaces it.
    for (const AnsiText& cell : {AnsiText(""), AnsiText("x"), AnsiText("-1")}) {
        damaged[ColIconIndex] = cell;
        const ItemEditOutcome outcome = confirmItemEdit(damaged, unchanged());
        EXPECT_TRUE(outcome.iconChanged) << cell;
        EXPECT_EQ(outcome.cells[ColIconIndex], "1") << cell;
    }
}

TEST(ItemEdit, EmptyTitleIsRefused) {
    ItemEditValues values = unchanged();
    values.title = "";
    const ItemEditOutcome outcome = confirmItemEdit(Stored, values);
    EXPECT_FALSE(outcome.accepted());
    EXPECT_EQ(outcome.refusal, "The title cannot be empty.");
    // A title of blanks is still a title. (Built as a string: assigning the
    // literal trips a false -Wrestrict in optimised GCC 12 builds.)
    values.title = AnsiText::fromBytes(std::string(1, ' '));
    EXPECT_TRUE(confirmItemEdit(Stored, values).accepted());
}

TEST(ItemEdit, SpinPositionIsClampedNumber) {
    struct Case {
        AnsiText cell;
        int maximum;
        int position;
    };
    // A cell is read as a whole non-negative number clamped to 0..maximum, and anything else gives
    // 0; "3" with maximum 2 gives 2, and "2x" gives 0.
    for (const Case& c : {Case{"1", 2, 1}, Case{"3", 2, 2}, Case{"3", 0, 0}, Case{"-1", 2, 0},
                          Case{"", 2, 0}, Case{"2x", 2, 0}})
        EXPECT_EQ(spinPositionOf(c.cell, c.maximum), c.position) << c.cell << " / " << c.maximum;
}

TEST(ItemEdit, OpensOneRowBelowTheListTopAndShiftedRight) {
    // The halving truncates toward zero, also for an editor narrower than the main window.
    EXPECT_EQ(itemEditorPosition(300, 100, 170, 265, 19, 24, 26),
              (ScreenPoint{300 - 47 + 15, 169}));
    EXPECT_EQ(itemEditorPosition(300, 100, 270, 265, 19, 24, 26), (ScreenPoint{300 + 2 + 15, 169}));
}

} // namespace
} // namespace qd
