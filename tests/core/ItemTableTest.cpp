/*
 * Tests ItemTable, a list of rows that each hold eight cells, an icon and a height, along with a
 * current row and a run of tray entries. The empty table still shows one blank row: addItem fills
 * it before it starts appending, and deleting the last item brings it back. Moves, sorts and
 * deletes carry cells, icon and height together, and the current row and tray entries follow their
 * items.
 */
#include "core/catalogue/ItemTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace qd {
namespace {

// Path and file cells derive from the title, so a misplaced cell shows.
RowCells item(const AnsiText& title) {
    return {title, "tools\\" + title + ".exe", title + ".exe", "0", "", "0", "", "0"};
}

IconImage solid(std::uint32_t colour) {
    IconImage icon;
    icon.pixels.fill(colour);
    return icon;
}

// Items A, B, C, ... each with its own icon colour.
ItemTable tableOf(const std::string& titles) {
    ItemTable table;
    for (char t : titles)
        table.addItem(item(AnsiText::fromBytes(std::string(1, t))), solid(t));
    return table;
}

std::string titles(const ItemTable& table) {
    std::string out;
    for (int r = 0; r < table.rowCount(); ++r)
        out += table.cell(ColTitle, r).bytes();
    return out;
}

// isEmpty holds even though rowCount is 1.
void expectEmptyTable(const ItemTable& table) {
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.cells(0), RowCells{});
    EXPECT_EQ(table.icon(0), IconImage{});
    EXPECT_EQ(table.rowHeight(0), DefaultRowHeight);
    EXPECT_EQ(table.imageCount(), 0);
    EXPECT_EQ(table.trayEntryCount(), 0);
    EXPECT_EQ(table.currentRow(), 0);
}

TEST(ItemTable, StartsAsTheEmptyTable) {
    expectEmptyTable(ItemTable{});
}

TEST(ItemTable, AddFillsRowZeroOfTheEmptyTableThenAppends) {
    ItemTable table;
    EXPECT_EQ(table.addItem(item("A"), solid('A')), 0);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.imageCount(), 1);
    // Tray positions start at 2: the first item's entry is position 2 and the second's 3.
    EXPECT_EQ(table.rowOfTrayPosition(2), 0);

    EXPECT_EQ(table.addItem(item("B"), solid('B')), 1);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cells(1), item("B"));
    EXPECT_EQ(table.icon(1), solid('B'));
    EXPECT_EQ(table.trayEntryCount(), 2);
    EXPECT_EQ(table.rowOfTrayPosition(3), 1);
}

TEST(ItemTable, DeleteShiftsRowsUpAndTheLastDeleteGivesTheEmptyTable) {
    ItemTable table = tableOf("ABC");
    table.setCurrentRow(2);
    // Deleting a row above the current one moves the current row up with its item.
    table.deleteRow(1);
    EXPECT_EQ(titles(table), "AC");
    EXPECT_EQ(table.icon(1), solid('C'));
    EXPECT_EQ(table.currentRow(), 1);

    // A hidden height on a deleted row does not carry into the empty table's row.
    table.setRowHeight(0, HiddenRowHeight);
    table.deleteRow(0);
    table.deleteRow(0);
    expectEmptyTable(table);

    // Nothing of a removed row comes back in the next one.
    table.addItem({"D", "", "", "", "", "", "", ""}, solid('D'));
    EXPECT_EQ(table.cells(0), (RowCells{"D", "", "", "", "", "", "", ""}));
    EXPECT_EQ(table.rowHeight(0), DefaultRowHeight);
}

TEST(ItemTable, MoveRowCarriesCellsIconAndHeight) {
    struct Case {
        int from, to;
        std::string order;
    };
    // The row is taken out and inserted at the target index, so moving 0 to 2 gives BCAD, and a
    // move onto itself changes nothing.
    for (const Case& c : {Case{0, 2, "BCAD"}, Case{3, 0, "DABC"}, Case{1, 1, "ABCD"}}) {
        SCOPED_TRACE(c.order);
        ItemTable table = tableOf("ABCD");
        table.setRowHeight(1, HiddenRowHeight); // B
        table.moveRow(c.from, c.to);
        ASSERT_EQ(titles(table), c.order);
        for (int r = 0; r < table.rowCount(); ++r) {
            const char title = c.order[r];
            EXPECT_EQ(table.cells(r), item(AnsiText::fromBytes(std::string(1, title))));
            EXPECT_EQ(table.icon(r), solid(title));
            EXPECT_EQ(table.isShown(r), title != 'B');
        }
    }
}

// Rows that sort equal keep their order; the current row follows its item.
TEST(ItemTable, SortCarriesEachRowWholeAndKeepsEqualRowsInOrder) {
    ItemTable table = tableOf("DbBaC");
    table.setRowHeight(2, HiddenRowHeight); // B
    table.setCell(ColGroup, 2, "1");
    table.setCurrentRow(0);
    // Letters compared without case: b and B are equal.
    table.sortRows([](const RowCells& a, const RowCells& b) {
        return std::tolower(a[ColTitle].bytes()[0]) < std::tolower(b[ColTitle].bytes()[0]);
    });
    // Equal b and B keep their order, and the current row, D at 0, ends at 4.
    ASSERT_EQ(titles(table), "abBCD");
    EXPECT_EQ(table.currentRow(), 4);
    for (int r = 0; r < table.rowCount(); ++r) {
        const char title = titles(table)[r];
        EXPECT_EQ(table.icon(r), solid(title)) << title;
        EXPECT_EQ(table.isShown(r), title != 'B') << title;
        EXPECT_EQ(table.cell(ColGroup, r), title == 'B' ? "1" : "0") << title;
    }
}

TEST(ItemTable, TrayEntriesAreTheRowsFromTrayFirstRowOn) {
    ItemTable table = tableOf("ABCD");
    // With entries closed, no position maps to a row.
    table.closeTrayEntries();
    EXPECT_EQ(table.trayEntryCount(), 0);
    EXPECT_EQ(table.rowOfTrayPosition(2), -1);

    // The start-up pass opens them from the last row up.
    table.openTrayEntriesFrom(3);
    table.openTrayEntriesFrom(1);
    // Opening from 3, then from 1, leaves rows 1 to 3 at positions 2 to 4; positions outside that
    // range give -1.
    EXPECT_EQ(table.trayEntryCount(), 3);
    EXPECT_EQ(table.rowOfTrayPosition(1), -1);
    EXPECT_EQ(table.rowOfTrayPosition(2), 1);
    EXPECT_EQ(table.rowOfTrayPosition(4), 3);
    EXPECT_EQ(table.rowOfTrayPosition(5), -1);

    // A row without an entry goes without taking one of the entries along.
    table.deleteRow(0);
    // Row 0 had no entry, so trayFirstRow shifts from 1 to 0 and all three entries stay.
    EXPECT_EQ(table.trayFirstRow(), 0);
    EXPECT_EQ(table.trayEntryCount(), 3);
    EXPECT_EQ(table.cell(ColTitle, table.rowOfTrayPosition(2)), "B");

    table.deleteRow(1); // C, with its entry
    EXPECT_EQ(table.trayEntryCount(), 2);
    EXPECT_EQ(table.cell(ColTitle, table.rowOfTrayPosition(3)), "D");

    // The appended item gets an entry at the next position, 4.
    table.addItem(item("E"), solid('E'));
    EXPECT_EQ(table.trayEntryCount(), 3);
    EXPECT_EQ(table.cell(ColTitle, table.rowOfTrayPosition(4)), "E");
}

TEST(ItemTable, SeparatorInACellIsStoredAsBrokenBar) {
    ItemTable table;
    table.addItem({"a|b", "", "", "", "", "", "", ""}, IconImage{});
    // The title and command line cells store | as byte 0xA6.
    table.setCell(ColCommandLine, 0, "|x|");
    EXPECT_EQ(table.cell(ColTitle, 0), "a\xA6"
                                       "b");
    EXPECT_EQ(table.cell(ColCommandLine, 0), "\xA6x\xA6");
    // A path is the file system's and is kept as it is.
    table.setCell(ColRelativePath, 0, "a\x83|b");
    EXPECT_EQ(table.cell(ColRelativePath, 0), "a\x83|b");
}

TEST(ItemTable, RowStateAccessors) {
    ItemTable table = tableOf("AB");
    // setCurrentRow throws std::out_of_range past either end and leaves the current row. Any
    // negative height is stored as HiddenRowHeight, and a fingerprint cell of exactly "0" marks a
    // row disabled while "00" does not.
    EXPECT_THROW(table.setCurrentRow(2), std::out_of_range);
    EXPECT_THROW(table.setCurrentRow(-1), std::out_of_range);
    EXPECT_EQ(table.currentRow(), 0);

    table.setRowHeight(1, -7);
    EXPECT_EQ(table.rowHeight(1), HiddenRowHeight);
    EXPECT_FALSE(table.isShown(1));

    table.setCell(ColFingerprint, 0, "0");
    table.setCell(ColFingerprint, 1, "00");
    EXPECT_TRUE(table.isDisabled(0));
    EXPECT_FALSE(table.isDisabled(1));
}

} // namespace
} // namespace qd
