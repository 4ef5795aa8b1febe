/*
 * Tests the INI document model against what the profile services expect. Lookup ignores case and
 * surrounding blanks in section and key names, and the first matching key wins. Values keep their
 * quotes for unquotedProfileValue to strip. Writes rebuild the text in a normal form, and
 * IniSectionStore reports whether any write changed it.
 */
#include "core/shell/IniDocument.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

// What the profile services read out of files a user or another program may
// have shaped by hand.
TEST(IniDocumentRead, FindsValuesAsTheProfileServicesDo) {
    const IniDocument document("; note\r\n\r\n[Other]\r\nx=1\r\n"
                               "  [preferences]  \n  WindowLeft  =  0x64  \r\n"
                               "Quoted=\"a b\"\r\nBare\r\nEmpty=\r\nwindowleft=2\r\n[Last]\ny=2");
    struct Case {
        const char* key;
        std::optional<std::string> value;
    };
    // The first WindowLeft wins over the later windowleft=2. A line without = has no value, and
    // keys of other sections are not found.
    for (const Case& c :
         {Case{"WindowLeft", "0x64"}, Case{"WINDOWLEFT", "0x64"}, Case{" WindowLeft ", "0x64"},
          Case{"Quoted", "\"a b\""}, Case{"Bare", std::nullopt}, Case{"Empty", ""},
          Case{"x", std::nullopt}, Case{"y", std::nullopt}, Case{"Missing", std::nullopt}})
        EXPECT_EQ(document.value("Preferences", c.key), c.value) << c.key;
    // A value loses its quotes only when a quote stands at both ends; a lone or unmatched quote
    // stays.
    EXPECT_EQ(unquotedProfileValue("\"a b\""), "a b");
    EXPECT_EQ(unquotedProfileValue("\""), "\"");
    EXPECT_EQ(unquotedProfileValue("\"open"), "\"open");
}

TEST(IniDocumentWrite, ChangesInPlaceAppendsNewKeysAndSections) {
    IniDocument document("; note\r\n\r\n[Other]\r\nx = 1 \r\n\r\n[preferences]\r\n"
                         "  windowheight = 7 \r\nfoo\r\n\r\n[Last]\r\ny=2");
    document.set("Preferences", "WindowHeight", "100");
    document.set("Preferences", "New", "v");
    document.erase("Preferences", "FOO");
    document.set("Fresh", "k", "");
    // Blank lines go, blanks around keys and = are trimmed, lines end in CRLF, stored section and
    // key case is kept, new keys end their section, and new sections go last.
    EXPECT_EQ(document.bytes(), "; note\r\n[Other]\r\nx=1\r\n[preferences]\r\nwindowheight=100\r\n"
                                "New=v\r\n[Last]\r\ny=2\r\n[Fresh]\r\nk=\r\n");
    IniDocument empty("");
    empty.set("Preferences", "Groups", "3");
    EXPECT_EQ(empty.bytes(), "[Preferences]\r\nGroups=3\r\n");
}

TEST(IniSectionStore, ReportsOnlyWritesThatChangeSomething) {
    IniDocument document("[Preferences]\r\nA=\"1\"\r\nB=2\r\n");
    IniSectionStore store(document, "Preferences");
    // The stored "\"1\"" counts as equal to 1 and keeps its quotes; rewriting B's 2 and deleting a
    // missing key change nothing, so changed() turns true only at the delete of B.
    store.writeString("A", "1");
    store.writeInteger("B", 2);
    store.deleteKey("Missing");
    EXPECT_FALSE(store.changed());
    EXPECT_EQ(store.readString("A", ""), "1");
    store.deleteKey("B");
    EXPECT_TRUE(store.changed());
    EXPECT_EQ(document.bytes(), "[Preferences]\r\nA=\"1\"\r\n");
}

} // namespace
} // namespace qd
