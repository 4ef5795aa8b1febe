/*
 * Tests readPortableAppInfo, which reads the Start, Name and Category values from a portable app's
 * INI bytes. It reports an AppInfoProblem when those values cannot be used. The input may be
 * plain, UTF-8 with a byte order mark, or UTF-16 in either byte order with its mark; other bytes
 * are refused as NotText. Start must be a bare .exe file name. A missing or unusable Name falls
 * back to the folder name passed as the second argument, and a missing Category becomes empty.
 */
#include "core/shell/PortableAppInfo.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

using namespace std::string_view_literals;

// Lines end in CRLF, and the category is padded with spaces that reading must trim.
const char AppInfo[] = "[Format]\r\nType=PortableApps.comFormat\r\nVersion=3.0\r\n"
                       "[Details]\r\nName=GIMP Portable\r\nCategory=  Graphics & Pictures \r\n"
                       "[Control]\r\nIcons=1\r\nStart=GIMPPortable.exe\r\n";

// UTF-16 with its byte order mark, as Notepad saves "Unicode".
std::string utf16(std::u16string_view text, bool bigEndian = false) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        // Each code unit is split into its two bytes, written low first or high first after the
        // matching mark.
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::string utf16(std::string_view ascii, bool bigEndian = false) {
    // Each char widens to one code unit, so this overload suits ASCII text only.
    return utf16(std::u16string(ascii.begin(), ascii.end()), bigEndian);
}

TEST(PortableAppInfo, ReadsStartNameAndCategoryInEveryEncodingFoundInTheWild) {
    // The same content in four encodings must give the same three values.
    for (const std::string& bytes : {std::string(AppInfo), "\xEF\xBB\xBF" + std::string(AppInfo),
                                     utf16(AppInfo, false), utf16(AppInfo, true)}) {
        const AppInfoReading reading = readPortableAppInfo(bytes, "GIMPPortable");
        ASSERT_TRUE(reading.isApp()) << static_cast<int>(reading.problem);
        EXPECT_EQ(reading.app.start, "GIMPPortable.exe");
        EXPECT_EQ(reading.app.name, "GIMP Portable");
        EXPECT_EQ(reading.app.category, "Graphics & Pictures");
    }
    // The mark must go, or the first line, were it a section, would be lost.
    EXPECT_TRUE(readPortableAppInfo("\xEF\xBB\xBF[Control]\r\nStart=a.exe", "x").isApp());
    // Beyond the Basic Multilingual Plane: a surrogate pair becomes one character.
    EXPECT_EQ(
        readPortableAppInfo(utf16(u"[Details]\nName=\u00E9\U0001F600\n[Control]\nStart=a.exe"), "x")
            .app.name,
        "\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(PortableAppInfo, NameAndCategoryFallBackWhenAbsentOrNotUtf8) {
    struct Case {
        const char* details;
        const char* name;
        const char* category;
    };
    // Empty values fall back, including "" in quotes. Keys match in any case, and quotes and
    // surrounding spaces or tabs are stripped from a value.
    for (const Case& c :
         {Case{"", "App Folder", ""}, Case{"Name=\r\nCategory=\"\"\r\n", "App Folder", ""},
          Case{"name=\"  Quoted \"\r\ncategory=\tGames\t\r\n", "Quoted", "Games"},
          // Windows-1252 "Café", an overlong '/' and a surrogate: not UTF-8.
          Case{"Name=Caf\xE9\r\nCategory=\xE0\x80\xAF\r\n", "App Folder", ""},
          Case{"Name=\xED\xA0\x80\r\nCategory=\xF4\x90\x80\x80", "App Folder", ""},
          Case{"Name=Caf\xC3\xA9\r\n", "Caf\xC3\xA9", ""}}) {
        // Details follows Control here, so both sections must be read wherever they stand.
        const AppInfoReading reading = readPortableAppInfo(
            "[Control]\r\nStart=a.exe\r\n[Details]\r\n" + std::string(c.details), "App Folder");
        ASSERT_TRUE(reading.isApp()) << c.details;
        EXPECT_EQ(reading.app.name, c.name) << c.details;
        EXPECT_EQ(reading.app.category, c.category) << c.details;
    }
}

TEST(PortableAppInfo, RefusesAStartThatIsNotAProgramAtTheAppFoldersTop) {
    using enum AppInfoProblem;
    struct Case {
        std::string control;
        AppInfoProblem problem;
    };
    // Start must name a file at the app folder's top. It may have no separator, drive, stream
    // colon, wildcard, control character or non-UTF-8 byte, may not be a bare "..", and must end
    // in .exe in any case. A leading ".." within a longer name is allowed.
    for (const Case& c : {Case{"Icons=1", NoStart},
                          Case{"Start=", NoStart},
                          Case{"Start=\"  \"", NoStart},
                          Case{"Start", NoStart},
                          Case{"Start=..\\Other\\Other.exe", StartNotAFileName},
                          Case{"Start=App\\Gimp\\gimp.exe", StartNotAFileName},
                          Case{"Start=App/gimp.exe", StartNotAFileName},
                          Case{"Start=C:\\Windows\\notepad.exe", StartNotAFileName},
                          Case{"Start=\\\\server\\share\\x.exe", StartNotAFileName},
                          Case{"Start=C:x.exe", StartNotAFileName},
                          Case{"Start=a.exe:stream.exe", StartNotAFileName},
                          Case{"Start=a?.exe", StartNotAFileName},
                          Case{"Start=a\x01.exe", StartNotAFileName},
                          Case{"Start=..", StartNotAFileName},
                          Case{"Start=Caf\xE9.exe", StartNotAFileName},
                          Case{"Start=Readme.txt", StartNotAProgram},
                          Case{"Start=Tool.exe.lnk", StartNotAProgram},
                          Case{"Start=Tool.com", StartNotAProgram},
                          Case{"Start=\"Tool.EXE\"", None},
                          Case{"Start=..Tool.exe", None}}) {
        // Only a [Control] section is given, so any problem comes from Start alone.
        EXPECT_EQ(readPortableAppInfo("[Control]\r\n" + c.control, "App").problem, c.problem)
            << c.control;
    }
    // Lower-case section and key names are still read, and the quotes go while the name keeps its
    // case.
    const AppInfoReading quoted = readPortableAppInfo("[control]\nstart=\"Tool.EXE\"", "App");
    EXPECT_EQ(quoted.app.start, "Tool.EXE");
}

TEST(PortableAppInfo, BytesThatAreNotTextAreRefusedWithoutGuessing) {
    const std::string good = utf16("[Control]\nStart=a.exe");
    for (const std::string& bytes : {
             std::string("MZ\x90\0\x03\0\0\0", 8),           // a program, not an INI
             std::string("[\0C\0o\0n\0t\0r\0o\0l\0]\0", 18), // UTF-16 without its mark
             good.substr(0, good.size() - 1),                // cut in a code unit
             good + std::string("\0\xDC", 2),                // a lone low surrogate
             good + std::string("\0\xD8", 2),                // a high one at the end
             good + std::string("\0\xD8x\0", 4),             // a high one without its low
             utf16(u"[Control]\nStart=a\0.exe"sv),           // a NUL
         })
        EXPECT_EQ(readPortableAppInfo(bytes, "App").problem, AppInfoProblem::NotText);
    // The undamaged base is read, so each refusal above comes from its damage alone.
    EXPECT_TRUE(readPortableAppInfo(good, "App").isApp());
}

} // namespace
} // namespace qd
