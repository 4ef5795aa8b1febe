/*
 * Tests `AnsiText` and the free helpers beside it: ASCII-only case changes, path splitting, find,
 * replace, split and cut, case-blind search, strict decimal parsing, and the full stop added to
 * error box text. The double-byte cases run with a Shift-JIS code page set for the test, so their
 * trail bytes must never be taken as letters or separators.
 */
#include "core/common/AnsiText.h"
#include "core/common/Error.h"
#include "ShiftJis.h"

#include <array>

#include <gtest/gtest.h>

namespace qd {
namespace {

// Bytes of 0x80 and above are left as they are; only A to Z and a to z change case.
TEST(AnsiText, CaseChangesTouchOnlyAsciiLetters) {
    EXPECT_EQ(asciiLower("My Tool \xC4\xD6.EXE"), "my tool \xC4\xD6.exe");
    EXPECT_EQ(asciiUpper("abc\xE4z09"), "ABC\xE4Z09");
    EXPECT_EQ(AnsiText("My Tool \xC4\xD6.EXE").lower(), "my tool \xC4\xD6.exe");
    EXPECT_EQ(AnsiText("abc\xE4z09").upper(), "ABC\xE4Z09");
}

// Shift-JIS: "\x83\x51" (a katakana) ends in 'Q', "\x83\x71" in 'q',
// "\x95\x5C" in '\' and "\x83\x7C" in '|'. Those second bytes are never
// letters nor separators, and no operation splits a character.
TEST(AnsiText, DoubleByteCharactersAreNeverTakenApart) {
    // The page object keeps the Shift-JIS code page in force for this test's scope.
    qdtest::ShiftJisCodePage page;
    const AnsiText game = "\x83\x51\x81\x5B\x83\x80\\X.EXE";
    EXPECT_EQ(game.lower(), "\x83\x51\x81\x5B\x83\x80\\x.exe");
    EXPECT_EQ(AnsiText("\x83\x71.exe").upper(), "\x83\x71.EXE");
    const struct {
        AnsiText path, folder, name;
    } names[] = {
        {AnsiText("tools\\") + qdtest::Hyo + ".exe", "tools\\", AnsiText(qdtest::Hyo) + ".exe"},
        {AnsiText(qdtest::Hyo) + "\\x.exe", AnsiText(qdtest::Hyo) + "\\", "x.exe"},
        {AnsiText("d:") + qdtest::Hyo, "d:", qdtest::Hyo},
        {"plain.exe", "", "plain.exe"},
        {"tools\\", "tools\\", ""},
    };
    // The split falls after the last real backslash or the drive colon, and the separator stays
    // with the folder. "tools\" therefore gives an empty name, and "plain.exe" an empty folder.
    for (const auto& c : names) {
        EXPECT_EQ(c.path.fileNamePart(), c.name) << c.path;
        EXPECT_EQ(c.path.folderPart(), c.folder) << c.path;
    }

    const AnsiText po = AnsiText("a") + qdtest::Po + "|b";
    // `Po` occupies bytes 1 and 2, so the real '|' is found at byte 3.
    EXPECT_EQ(po.find('|'), 3u);
    EXPECT_EQ(po.replaced('|', "&&"), AnsiText("a") + qdtest::Po + "&&b");
    std::array<AnsiText, 3> pieces;
    EXPECT_EQ(AnsiText::split(po.bytes(), '|', pieces), 2u);
    EXPECT_EQ(pieces[0], AnsiText("a") + qdtest::Po);
    EXPECT_EQ(pieces[1], "b");
    // A cut that would end inside a character leaves the character out.
    EXPECT_EQ(po.cutTo(2), "a");
    EXPECT_EQ(po.cutTo(3), AnsiText("a") + qdtest::Po);
}

// Type-to-find matches from a character's start: typed "q" is not the second
// byte of "\x83\x71", and "|b" is not found inside "\x83\x7C" + "b".
TEST(AnsiText, ContainsMatchesWholeCharactersIgnoringCase) {
    qdtest::ShiftJisCodePage page;
    const struct {
        AnsiText text;
        const char* typed;
        bool found;
    } cases[] = {
        {"My Tool", "tool", true},   {"My Tool", "MY T", true},
        {"My Tool", "tools", false}, {"\x83\x71\x83\x51", "q", false},
        {"\x83\x71x", "x", true},    {AnsiText(qdtest::Po) + "b", "|b", false},
        {"\x83\x71 q", "q", true},   {"", "a", false},
    };
    // A match may start only at a character's first byte. The "\x83\x71 q" case shows that a real
    // single-byte q later in the text is still found.
    for (const auto& c : cases)
        EXPECT_EQ(c.text.containsIgnoringCase(c.typed), c.found) << c.text << " / " << c.typed;
}

TEST(AnsiText, ParseDecimalAcceptsOnlyWholeIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    for (const Case& c : {Case{"0", true, 0}, Case{"2", true, 2}, Case{"-1", true, -1},
                          Case{"123456", true, 123456}, Case{"", false, 0}, Case{" 1", false, 0},
                          Case{"1 ", false, 0}, Case{"+1", false, 0}, Case{"1x", false, 0},
                          Case{"99999999999", false, 0}, Case{"abc", false, 0}}) {
        // Every failing case must leave the 77 in place, so a failed parse never writes a partial
        // value.
        int value = 77;
        EXPECT_EQ(parseDecimal(AnsiText::fromBytes(std::string(c.text)), value), c.ok)
            << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 77) << '"' << c.text << '"';
    }
}

TEST(ErrorBoxText, FullStopOnlyAfterCharactersSortingAfterDot) {
    // A full stop is added only when the last byte, taken as unsigned, is greater than '.' (0x2E).
    // '5' and 0xE4 qualify, while '!', '-' and '.' do not. An empty text stays empty.
    EXPECT_EQ(errorBoxText("Bitmap image is not valid"), "Bitmap image is not valid.");
    EXPECT_EQ(errorBoxText("File not found !"), "File not found !");
    EXPECT_EQ(errorBoxText("Done."), "Done.");
    EXPECT_EQ(errorBoxText("Code 5"), "Code 5."); // '5' sorts after '.'
    EXPECT_EQ(errorBoxText("Odd -"), "Odd -");    // '-' sorts before '.'
    EXPECT_EQ(errorBoxText("Umlaut \xE4"), "Umlaut \xE4.");
    EXPECT_EQ(errorBoxText(""), "");
}

} // namespace
} // namespace qd
