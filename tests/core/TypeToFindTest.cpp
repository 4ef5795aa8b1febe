/*
 * Tests type-to-find: applySearch shows only the rows whose title contains the text and returns
 * how many rows are shown, and editSearchText builds that text from keystrokes. Matching folds
 * ASCII case only. Rows that another group's filter hid stay hidden, and the search never changes
 * row heights.
 */
#include "core/ui/TypeToFind.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

// The text must appear as a run in the title, so "y e" is found in "My Editor" and "r e" is not.
// The last two titles differ from the text by a 0x20 bit above 0x7F, which is not folded.
TEST(TypeToFind, MatchesIgnoringAsciiCaseOnly) {
    const struct {
        AnsiText title;
        const char* text;
        bool matches;
    } cases[] = {
        {"Editor", "ed", true},       {"Editor", "ED", true},        {"My Editor", "r e", false},
        {"My Editor", "y e", true},   {"Editor", "", true},          {"Tool", "tools", false},
        {"Caf\xC9", "caf\xC9", true}, {"Caf\xC9", "caf\xE9", false},
    };
    for (const auto& c : cases) {
        ItemTable table;
        table.addItem({c.title, "", "", "", "", "", "", ""}, IconImage{});
        // Each case has a fresh one-row table, so the count of shown rows is 1 for a match and 0
        // for none.
        EXPECT_EQ(applySearch(table, c.text), c.matches ? 1 : 0) << c.title << " / " << c.text;
    }
}

TEST(TypeToFind, SearchNarrowsTheGroupsRowsAndLeavesTheHeights) {
    ItemTable table;
    for (const AnsiText& title :
         {AnsiText("Editor"), AnsiText("Mail"), AnsiText("Red"), AnsiText("Notes")})
        table.addItem({title, "", "", "", "", "", "", ""}, IconImage{});
    table.setRowHeight(2, HiddenRowHeight); // another group's row
    // E matches Editor, Red and Notes, but Red was hidden by another group and is not counted.
    EXPECT_EQ(applySearch(table, "E"), 2);  // Editor and Notes; Red stays hidden
    EXPECT_TRUE(table.isShown(0));
    EXPECT_FALSE(table.isShown(1));
    EXPECT_FALSE(table.isShown(2));
    EXPECT_TRUE(table.isShown(3));
    // Mail is not shown, yet it keeps DefaultRowHeight, so the search hides rows without touching
    // their height.
    EXPECT_EQ(table.rowHeight(1), DefaultRowHeight);
    EXPECT_EQ(applySearch(table, "zz"), 0);
    // An empty text shows every row not hidden by a group: 3 of the 4.
    EXPECT_EQ(applySearch(table, ""), 3);
    EXPECT_EQ(table.rowHeight(2), HiddenRowHeight);

    // A cleared search shows the empty table's blank row again, so the item
    // that the next add puts there is shown.
    ItemTable empty;
    EXPECT_EQ(applySearch(empty, "zz"), 0);
    EXPECT_EQ(applySearch(empty, ""), 1);
    empty.addItem({"Editor", "", "", "", "", "", "", ""}, IconImage{});
    EXPECT_TRUE(empty.isShown(0));
}

// A handled key returns true: a letter, digit or space is appended, and backspace removes the last
// character, even when the text is already empty. Carriage return, escape and '-' return false and
// leave the text alone.
TEST(TypeToFind, LettersDigitsAndSpacesBuildTheTextAndBackspaceShortensIt) {
    std::string text;
    for (char c : std::string("a1 Z"))
        EXPECT_TRUE(editSearchText(text, c));
    EXPECT_EQ(text, "a1 Z");
    EXPECT_FALSE(editSearchText(text, '\r'));
    EXPECT_FALSE(editSearchText(text, '\x1B'));
    EXPECT_FALSE(editSearchText(text, '-'));
    EXPECT_TRUE(editSearchText(text, '\b'));
    EXPECT_EQ(text, "a1 ");
    text.clear();
    EXPECT_TRUE(editSearchText(text, '\b'));
    EXPECT_EQ(text, "");
}

} // namespace
} // namespace qd
