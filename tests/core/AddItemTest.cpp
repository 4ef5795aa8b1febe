#include "core/items/AddItem.h"

#include <gtest/gtest.h>

#include "core/common/MessageText.h"
#include "core/integrity/SecHash.h"
#include "ShiftJis.h"

namespace qd {
namespace {

const AnsiText Print = AnsiText::fromBytes(std::string(40, 'K'));

ItemTable tableWith(std::initializer_list<AnsiText> relativePaths) {
    ItemTable table;
    for (const AnsiText& path : relativePaths)
        table.addItem({"T", path, "f.exe", "0", "", "0", Print, "0"}, IconImage{});
    return table;
}

TEST(AddItem, CellsComeFromTheStoredPath) {
    const ItemToAdd item = prepareStoredItem(tableWith({"other.exe"}), "sub\\my tool.exe");
    ASSERT_FALSE(item.isDuplicate());
    EXPECT_EQ(
        newItemCells(item, "Tool Suite", Print, 3),
        (RowCells{"Tool Suite", "sub\\my tool.exe", "my tool.exe", "0", "", "0", Print, "3"}));
    // Without a ProductName the file name is the title.
    EXPECT_EQ(newItemCells(item, "", Print, 0)[ColTitle], "my tool.exe");
    EXPECT_EQ(newItemCells(item, "", Print, 12)[ColGroup], "12");
}

TEST(AddItem, DuplicateIsRefusedWithUpperCaseName) {
    const ItemTable table = tableWith({"a.exe", "sub\\mytool.exe", "sub\\tool.exe"});
    const ItemToAdd dup = prepareStoredItem(table, "sub\\tool.exe");
    EXPECT_TRUE(dup.isDuplicate());
    EXPECT_EQ(dup.duplicateWarning, "Item ' TOOL.EXE' already exists on menu listing ...");

    // Same file name elsewhere, or a name that merely ends the same: no duplicate.
    for (const AnsiText& other : {AnsiText("tool.exe"), AnsiText("sub\\ol.exe")})
        EXPECT_FALSE(prepareStoredItem(table, other).isDuplicate()) << other;
    // A huge file name is quoted short.
    const AnsiText longName = AnsiText("sub\\") + AnsiText::fromBytes(std::string(300, 'x'));
    const ItemToAdd longDup = prepareStoredItem(tableWith({longName}), longName);
    EXPECT_EQ(longDup.duplicateWarning, "Item ' " + std::string(MaxQuotedLength - 3, 'X') +
                                            "...' already exists on menu listing ...");
    // The empty table's blank row matches nothing.
    EXPECT_FALSE(prepareStoredItem(ItemTable{}, "x.exe").isDuplicate());
}

// A stored path is ANSI text: in Shift-JIS, "\x95\x5C" ends in a byte
// that is '\' and "\x83\x71" in one that is 'q'. Neither cuts the file name,
// and the duplicate warning upper-cases only single-byte letters.
TEST(AddItem, DoubleByteNamesAreNeitherCutNorChanged) {
    qdtest::ShiftJisCodePage page;
    const AnsiText hyo = AnsiText("tools\\") + qdtest::Hyo + ".exe";
    const ItemToAdd item = prepareStoredItem(ItemTable{}, hyo);
    EXPECT_EQ(item.fileName, AnsiText(qdtest::Hyo) + ".exe");
    EXPECT_EQ(newItemCells(item, "", Print, 0)[ColTitle], AnsiText(qdtest::Hyo) + ".exe");
    const AnsiText game = "\x83\x51\x81\x5B\x83\x80\\\x83\x71.exe";
    const ItemToAdd dup = prepareStoredItem(tableWith({game}), game);
    EXPECT_EQ(dup.duplicateWarning, "Item ' \x83\x71.EXE' already exists on menu listing ...");
}

TEST(AddItem, SeparatorNeverReachesACell) {
    const ItemToAdd item = prepareStoredItem(ItemTable{}, "t.exe");
    const RowCells cells = newItemCells(item, "A|B|", Print, 0);
    EXPECT_EQ(cells[ColTitle], AnsiText("A") + SeparatorStandIn + "B" + SeparatorStandIn);
}

TEST(AddItem, PathWithoutFileNameIsRefused) {
    for (const AnsiText& path : {AnsiText("tools\\"), AnsiText("d:"), AnsiText()})
        EXPECT_THROW(prepareStoredItem(ItemTable{}, path), ESecHashException) << path;
}

} // namespace
} // namespace qd
