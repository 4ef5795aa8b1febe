#include "common/AnsiText.h"
#include "common/Error.h"
#include "ShiftJis.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

TEST(AnsiText, CaseChangesTouchOnlyAsciiLetters) {
    EXPECT_EQ(asciiLower("My Tool \xC4\xD6.EXE"), "my tool \xC4\xD6.exe");
    EXPECT_EQ(asciiUpper("abc\xE4z09"), "ABC\xE4Z09");
    EXPECT_EQ(ansiLower("My Tool \xC4\xD6.EXE"), "my tool \xC4\xD6.exe");
    EXPECT_EQ(ansiUpper("abc\xE4z09"), "ABC\xE4Z09");
}

// Shift-JIS: "\x83\x51" (a katakana) ends in 'Q', "\x83\x71" in 'q', and
// "\x95\x5C" in '\'. Those second bytes are never letters nor separators.
TEST(AnsiText, DoubleByteCharactersKeepTheirSecondByte) {
    qdtest::ShiftJisCodePage page;
    EXPECT_EQ(ansiLower("\x83\x51\x81\x5B\x83\x80\\X.EXE"), "\x83\x51\x81\x5B\x83\x80\\x.exe");
    EXPECT_EQ(ansiUpper("\x83\x71.exe"), "\x83\x71.EXE");
    const struct {
        std::string path, name;
    } names[] = {
        {std::string("tools\\") + qdtest::Hyo + ".exe", std::string(qdtest::Hyo) + ".exe"},
        {std::string(qdtest::Hyo) + "\\x.exe", "x.exe"},
        {"d:" + std::string(qdtest::Hyo), qdtest::Hyo},
        {"plain.exe", "plain.exe"},
        {"tools\\", ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(ansiFileNamePart(c.path), c.name) << c.path;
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
        int value = 77;
        EXPECT_EQ(parseDecimal(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 77) << '"' << c.text << '"';
    }
}

TEST(ErrorBoxText, FullStopOnlyAfterCharactersSortingAfterDot) {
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
