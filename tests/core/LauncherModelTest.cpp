/*
 * Checks that LauncherModel::commandState joins the current row's flags with the model's
 * validating and dropping fields. It walks three items that differ in one flag each.
 */
#include "core/shell/LauncherModel.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

// The gate's view follows the current row: whether it holds an item, is
// shown, disabled, and reached by the pass (its tray entry exists).
TEST(LauncherModel, TheGateSeesTheCurrentRowAndTheRunningWork) {
    LauncherModel model;
    EXPECT_FALSE(model.commandState().currentRowHasItem);

    for (const char* title : {"A", "B", "C"})
        model.table.addItem({AnsiText::fromBytes(std::string(title)), "a.exe", "a.exe", "0", "",
                             "0", DisabledMark, "0"},
                            IconImage{});
    // Every row starts with the disabled mark, so a 40-byte fingerprint on row 0 makes it the only
    // enabled row.
    model.table.setCell(ColFingerprint, 0, AnsiText::fromBytes(std::string(40, 'Q')));
    model.table.setRowHeight(1, HiddenRowHeight);
    model.table.closeTrayEntries();
    // Reopening from row 2 after closing all entries leaves only row 2 checked.
    model.table.openTrayEntriesFrom(2);
    model.validating = true;
    // A dropping value of 2 still reports true in the command state.
    model.dropping = 2;

    struct Case {
        int row;
        bool shown, disabled, checked;
    };
    for (const Case& c :
         {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, true, true, true}}) {
        model.table.setCurrentRow(c.row);
        const CommandState state = model.commandState();
        EXPECT_TRUE(state.currentRowHasItem) << c.row;
        EXPECT_EQ(state.currentRowShown, c.shown) << c.row;
        EXPECT_EQ(state.currentRowDisabled, c.disabled) << c.row;
        EXPECT_EQ(state.currentRowChecked, c.checked) << c.row;
        EXPECT_TRUE(state.validating);
        EXPECT_TRUE(state.dropping);
        EXPECT_FALSE(state.restricted);
    }
}

} // namespace
} // namespace qd
