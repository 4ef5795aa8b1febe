/*
 * Tests ValidateItems, which walks an item table, asks a ValidationEnvironment for each row's file
 * state and, when checking is on, its digest, then keeps, disables or removes the row and shows a
 * message. FakeEnvironment answers from a map of full paths and logs every pump, row redraw and
 * message into one ordered list, so a test checks both the decisions and the order the user sees
 * them in. The tests cover the decision table for one row, visiting rows last first, stopping when
 * pumping says so, long titles in messages, and an empty table.
 */
#include "core/common/MessageText.h"
#include "core/integrity/Fingerprint.h"
#include "core/integrity/Validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace qd {
namespace {

// These two digests differ only in their last byte. Each added item stores Original's fingerprint,
// so a file that answers Changed fails the comparison.
const TSecHashDigest Original{{1, 2, 3, 4, 5}};
const TSecHashDigest Changed{{1, 2, 3, 4, 6}};

// Unchecked: the lookup failed without saying the file is gone (drive not attached).
// Device: the path names a device or a pipe.
enum class OnDisk { Same, Changed, Unreadable, Missing, Unchecked, Device };

// Files by full path; records every call that the user or the platform would see.
class FakeEnvironment : public ValidationEnvironment {
  public:
    std::map<std::string, OnDisk> files;
    std::vector<std::string> events;
    int digests = 0;

    // The fixed directory prefix matches the keys addItem writes, so each lookup finds its item's
    // state.
    std::string resolve(const AnsiText& relativePath) override {
        return "C:\\Launcher\\" + relativePath.bytes();
    }
    // An unlisted path counts as Missing. Unchecked gives Unknown, a state that does not prove the
    // file is gone.
    FileState fileState(const std::string& fullPath) override {
        const auto it = files.find(fullPath);
        if (it == files.end() || it->second == OnDisk::Missing) return FileState::Missing;
        if (it->second == OnDisk::Device) return FileState::NotADiskFile;
        return it->second == OnDisk::Unchecked ? FileState::Unknown : FileState::Exists;
    }
    // The count lets tests see whether a file was read at all. Unreadable and the other states
    // throw ESecHashException the way a failed read does, and files.at throws for an unlisted
    // path.
    TSecHashDigest digest(const std::string& fullPath) override {
        ++digests;
        switch (files.at(fullPath)) {
        case OnDisk::Same:
            return Original;
        case OnDisk::Changed:
            return Changed;
        default:
            throw ESecHashException();
        }
    }
    // With n, n pumps return true and the next returns false: with 1, the first pump goes on and
    // the second stops.
    int stopAfterPumps = -1; // -1: never stop
    bool pumpMessages(int visiting, int total) override {
        events.push_back("pump " + std::to_string(visiting) + " of " + std::to_string(total));
        return stopAfterPumps < 0 || --stopAfterPumps >= 0;
    }
    void showRowChange(int row, bool removed) override {
        events.push_back((removed ? "removed " : "disabled ") + std::to_string(row));
    }
    // The prefix tells a security error (M1) from a warning, and messages() filters on both.
    void showSecurityError(const std::string& text) override { events.push_back("M1 " + text); }
    void showWarning(const std::string& text) override { events.push_back("warn " + text); }

    // The messages shown, without the pumping and drawing between them.
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const auto& e : events)
            if (e.starts_with("M1 ") || e.starts_with("warn ")) shown.push_back(e);
        return shown;
    }
};

// Adds an item whose stored fingerprint is that of Original.
void addItem(ItemTable& table, FakeEnvironment& env, const AnsiText& title, OnDisk state) {
    // For title My Tool, the row's path is tools\My Tool.exe and the map key is
    // C:\Launcher\tools\My Tool.exe.
    const AnsiText file = title + ".exe";
    table.addItem({title, "tools\\" + file, file, "0", "", "0", makeItemFingerprint(Original), "0"},
                  IconImage{});
    env.files["C:\\Launcher\\tools\\" + file.bytes()] = state;
}

// Expected messages, prefix included: M3 and M4 show the title in lower case, while M1, M2 and M5
// keep its case.
const char* const M1 = "M1 ' My Tool'  item :\r\nChanged or tampered file !";
const char* const M2 =
    "warn Could not check ' My Tool'  for security.\r\nFile may already be in use or running ...";
const char* const M3 =
    "warn ' my tool'  doesn't exist anymore.\r\nDisabling item from launch menu listing ...";
const char* const M4 =
    "warn ' my tool'  doesn't exist anymore.\r\nRemoving item from launch menu listing ...";
const char* const M5 = "warn ' My Tool'  is not a file on a disk but a device or a pipe, and is "
                       "never started.\r\nDisabling item from launch menu listing ...";

TEST(ValidateItems, DecisionTableForOneRow) {
    enum Outcome { Kept, Disabled, Removed };
    struct Case {
        OnDisk file;
        bool checkSafe;
        bool keepDeleted;
        Outcome outcome;
        const char* message; // nullptr: none
        bool digested;
    };
    // With checkSafe off an existing file is never read. A missing file is disabled when
    // keepDeleted is set and removed otherwise. An unreadable file only draws a warning.
    const Case cases[] = {
        {OnDisk::Changed, false, false, Kept, nullptr, false}, // no check: not even read
        {OnDisk::Same, true, false, Kept, nullptr, true},
        {OnDisk::Changed, true, true, Disabled, M1, true},
        {OnDisk::Unreadable, true, false, Kept, M2, true},
        {OnDisk::Missing, false, true, Disabled, M3, false},
        {OnDisk::Missing, true, true, Disabled, M3, false},
        {OnDisk::Missing, false, false, Removed, M4, false},
        {OnDisk::Missing, true, false, Removed, M4, false},
        // Not proven missing: reported, never disabled nor removed.
        {OnDisk::Unchecked, false, false, Kept, M2, false},
        {OnDisk::Unchecked, true, true, Kept, M2, false},
        // Never read, whatever the switches: reading a device can block for good.
        {OnDisk::Device, false, false, Disabled, M5, false},
        {OnDisk::Device, true, true, Disabled, M5, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        ItemTable table;
        FakeEnvironment env;
        addItem(table, env, "My Tool", c.file);
        ValidateItems(table, {.checkSafe = c.checkSafe, .keepDeleted = c.keepDeleted}, env);

        EXPECT_EQ(env.messages(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        // digested is only whether any digest was asked for, not how many.
        EXPECT_EQ(env.digests > 0, c.digested);
        // A disabled or removed row is drawn before its message names it.
        std::vector<std::string> expected{"pump 1 of 1"};
        if (c.outcome != Kept)
            expected.push_back(c.outcome == Removed ? "removed 0" : "disabled 0");
        if (c.message) expected.push_back(c.message);
        EXPECT_EQ(env.events, expected);
        // Removing the only row leaves an empty table with no tray entry; otherwise the row keeps
        // its title and its one tray entry, whether disabled or not.
        if (c.outcome == Removed) {
            EXPECT_TRUE(table.isEmpty());
            EXPECT_EQ(table.trayEntryCount(), 0);
        } else {
            EXPECT_EQ(table.cell(ColTitle, 0), "My Tool");
            EXPECT_EQ(table.isDisabled(0), c.outcome == Disabled);
            // Only a kept row is checked for an untouched fingerprint.
            if (c.outcome == Kept) {
                EXPECT_EQ(table.cell(ColFingerprint, 0), makeItemFingerprint(Original));
            }
            EXPECT_EQ(table.trayEntryCount(), 1);
        }
    }
}

// Rows are visited from the last, with a pump before each: "pump 1 of 4" comes before Delta, row
// 3, and "pump 4 of 4" before Alpha, row 0.
TEST(ValidateItems, VisitsRowsLastFirstAndBuildsTrayEntriesInRowOrder) {
    ItemTable table;
    FakeEnvironment env;
    addItem(table, env, "Alpha", OnDisk::Changed);
    addItem(table, env, "Beta", OnDisk::Missing);
    addItem(table, env, "Gamma", OnDisk::Unreadable);
    addItem(table, env, "Delta", OnDisk::Same);
    // Delta's file answers Same, yet the events show it redrawn as disabled and reported as
    // changed.
    table.setCell(ColFingerprint, 3, DisabledMark); // an already disabled item stays so
    ValidateItems(table, {.checkSafe = true, .keepDeleted = false}, env);

    // Removing Beta at row 1 shifts only the rows already visited, so Alpha, still to come, keeps
    // row 0.
    EXPECT_EQ(env.events, (std::vector<std::string>{
                              "pump 1 of 4",
                              "disabled 3",
                              "M1 ' Delta'  item :\r\nChanged or tampered file !",
                              "pump 2 of 4",
                              "warn Could not check ' Gamma'  for security.\r\n"
                              "File may already be in use or running ...",
                              "pump 3 of 4",
                              "removed 1",
                              "warn ' beta'  doesn't exist anymore.\r\n"
                              "Removing item from launch menu listing ...",
                              "pump 4 of 4",
                              "disabled 0",
                              "M1 ' Alpha'  item :\r\nChanged or tampered file !",
                          }));
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.cell(ColTitle, 0), "Alpha");
    EXPECT_EQ(table.cell(ColTitle, 1), "Gamma");
    EXPECT_EQ(table.cell(ColTitle, 2), "Delta");
    EXPECT_TRUE(table.isDisabled(0));
    EXPECT_FALSE(table.isDisabled(1));
    EXPECT_TRUE(table.isDisabled(2));
    // Every remaining row, disabled ones too, has its entry at position row + 2.
    ASSERT_EQ(table.trayEntryCount(), 3);
    // Positions 0 and 1 of the tray menu hold the Restore entry and a separator, so row r sits at
    // position r + 2.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table.rowOfTrayPosition(row + 2), row);
}

TEST(ValidateItems, ThreeMissingItemsAreRemovedLastFirstLeavingTheEmptyTable) {
    ItemTable table;
    FakeEnvironment env;
    for (const AnsiText& title : {AnsiText("One"), AnsiText("Two"), AnsiText("Three")})
        addItem(table, env, title, OnDisk::Missing);
    ValidateItems(table, {.checkSafe = true, .keepDeleted = false}, env);

    const char* const tail =
        "'  doesn't exist anymore.\r\nRemoving item from launch menu listing ...";
    EXPECT_EQ(env.messages(), (std::vector<std::string>{std::string("warn ' three") + tail,
                                                        std::string("warn ' two") + tail,
                                                        std::string("warn ' one") + tail}));
    EXPECT_TRUE(table.isEmpty());
    // isEmpty holds while rowCount is 1: an empty table keeps one blank row.
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.trayEntryCount(), 0);
    // The count of rows to visit is the table's at the start: removals do not shrink it.
    EXPECT_EQ(std::count(env.events.begin(), env.events.end(), "pump 3 of 3"), 1);
}

// The first pump lets row 2 (C) be checked and disabled with one digest; the second pump returns
// false, so B is not removed and A is never read.
TEST(ValidateItems, StopsBeforeTheNextRowAndLeavesUnvisitedRowsAsTheyWere) {
    ItemTable table;
    FakeEnvironment env;
    addItem(table, env, "A", OnDisk::Changed);
    addItem(table, env, "B", OnDisk::Missing);
    addItem(table, env, "C", OnDisk::Changed);
    const ItemTable before = table;
    env.stopAfterPumps = 1; // the program closes while the last row's box shows
    // Positional order is checkSafe, then keepDeleted.
    ValidateItems(table, {true, false}, env);
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_TRUE(table.isDisabled(2));
    EXPECT_EQ(table.cells(0), before.cells(0));
    EXPECT_EQ(table.cells(1), before.cells(1));
    EXPECT_EQ(env.digests, 1);
    // Tray entries open only from the last visited row, like openTrayEntriesFrom(2).
    EXPECT_EQ(table.trayFirstRow(), 2);
}

TEST(ValidateItems, MessagesQuoteAHugeTitleShortenedAndTheRowKeepsItWhole) {
    // A 4 MiB title (4 << 20 bytes); a message that quotes a Missing file shows it lower-cased, as
    // MaxQuotedLength - 3 letters and "...".
    const AnsiText huge = AnsiText::fromBytes(std::string(4 << 20, 'T'));
    const std::string shown = std::string(MaxQuotedLength - 3, 't') + "...";
    for (OnDisk file : {OnDisk::Changed, OnDisk::Unreadable, OnDisk::Missing}) {
        ItemTable table;
        FakeEnvironment env;
        addItem(table, env, "x", file);
        table.setCell(ColTitle, 0, huge);
        ValidateItems(table, {.checkSafe = true, .keepDeleted = true}, env);
        ASSERT_EQ(env.messages().size(), 1u);
        const std::string message = env.messages()[0];
        // The whole message stays within 100 bytes of MaxQuotedLength, however long the title.
        EXPECT_LT(message.size(), MaxQuotedLength + 100);
        EXPECT_NE(message.find(file == OnDisk::Missing
                                   ? shown
                                   : huge.bytes().substr(0, MaxQuotedLength - 3) + "..."),
                  std::string::npos);
        // The shortening applies only to the message; the cell keeps all 4 MiB.
        EXPECT_EQ(table.cell(ColTitle, 0), huge);
    }
}

TEST(ValidateItems, EmptyTableIsLeftAlone) {
    ItemTable table;
    FakeEnvironment env;
    ValidateItems(table, {.checkSafe = true, .keepDeleted = false}, env);
    // With no rows there is not even a pump, and no tray entry opens.
    EXPECT_TRUE(env.events.empty());
    EXPECT_EQ(table.trayEntryCount(), 0);
}

} // namespace
} // namespace qd
