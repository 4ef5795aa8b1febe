/*
 * Tests what happens after programs are added to the list. `summaryNeeded` decides whether a
 * summary box appears at all, and `summaryText` builds its text. The text is a count of added
 * programs, then a "Not added:" list with one reason per file, then a line about an Escape stop.
 * The last test checks that the list and each quoted name are capped in length.
 */
#include "core/shell/AddSummary.h"

#include <gtest/gtest.h>

#include "core/common/MessageText.h"

namespace qd {
namespace {

using enum AddOutcome;

// Builds an outcome with no detail text and no appinfo problem; the route defaults to a plain
// file.
FileOutcome file(std::string path, AddOutcome outcome, AddedVia via = AddedVia::File) {
    return {std::move(path), outcome, via, {}, AppInfoProblem::None};
}

// No box appears only when every program was added as a plain file, and either the files were
// dropped or only one was chosen. An empty dropped batch also shows none. Any refused or unreached
// file, any shortcut or folder route, any stop, or several chosen files shows the box.
TEST(AddSummary, ABoxShowsUnlessProgramsNamedOneByOneWereAllAdded) {
    const FileOutcome a = file("C:\\a.exe", Added), b = file("C:\\b.exe", Added);
    struct Case {
        const char* what;
        bool dropped;
        std::vector<FileOutcome> outcomes;
        bool stopped;
        bool box;
    };
    for (const Case& c : {
             Case{"one dropped", true, {a}, false, false},
             Case{"several dropped", true, {a, b}, false, false},
             Case{"one chosen", false, {a}, false, false},
             Case{"nothing at all", true, {}, false, false},
             Case{"several chosen", false, {a, b}, false, true},
             Case{"one already listed", true, {a, file("C:\\b.exe", AlreadyListed)}, false, true},
             Case{
                 "one chosen, not added", false, {file("C:\\a.exe", CollisionAttack)}, false, true},
             Case{"by a shortcut",
                  true,
                  {file("C:\\a.lnk", Added, AddedVia::Shortcut)},
                  false,
                  true},
             Case{"from a folder",
                  true,
                  {file("C:\\T\\a.exe", Added, AddedVia::Folder)},
                  false,
                  true},
             Case{"stopped", true, {a}, true, true},
             Case{"stopped before anything", true, {}, true, true},
             Case{"files left over", true, {a, file("C:\\b.exe", NotReached)}, false, true},
         }) {
        // The fields are, in order: whether the files were dropped, the per-file outcomes, and
        // whether Escape stopped the run.
        const AddSummary summary{c.dropped, c.outcomes, c.stopped};
        EXPECT_EQ(summaryNeeded(summary), c.box) << c.what;
    }
}

TEST(AddSummary, SaysWhatWasAddedAndWhyEachOtherFileWasNot) {
    AddSummary summary{true, {}, false};
    auto add = [&](std::string path, AddOutcome outcome, std::string detail = {},
                   AppInfoProblem appInfo = AppInfoProblem::None) {
        summary.outcomes.push_back(
            {std::move(path), outcome, AddedVia::File, std::move(detail), appInfo});
    };
    // Added files are counted, not listed. This one and `c.exe`, added last, make "Added 2
    // programs" even though they are not next to each other.
    add("E:\\Tools\\a.exe", Added);
    add("E:\\Tools\\b.exe", AlreadyListed);
    add("E:\\Notes\\todo.txt", NotAProgram);
    add("C:\\Users\\me\\Desktop\\Report.lnk", ShortcutToDocument);
    add("E:\\Bad\\shattered.exe", CollisionAttack);
    // A detail is appended after a colon, and its trailing line break is dropped. `other.exe` has
    // no detail, so it gets no colon.
    add("E:\\Busy\\busy.exe", CannotRead, "The process cannot access the file.\r\n");
    add("E:\\Busy\\other.exe", CannotRead);
    add("E:\\Deep\\far.exe", PathTooLong);
    add("E:\\Tools\\unins000.exe", HelperProgram);
    // Each entry quotes only the last path component, even with a trailing backslash. `E:\` has no
    // component and is quoted whole. `AppInfoProblem` chooses between the two "not a portable app"
    // wordings.
    add("E:\\PortableApps\\Broken\\", NotAnApp, "", AppInfoProblem::StartNotAFileName);
    add("E:\\PortableApps\\Odd", NotAnApp, "", AppInfoProblem::NoStart);
    // For `StartMissing`, the detail is quoted as the missing program's name.
    add("E:\\PortableApps\\GIMPPortable", StartMissing, "GIMPPortable.exe");
    add("E:\\Locked", CannotList);
    add("E:\\Windows\\WinSxS", FolderTooLarge);
    add("E:\\", NoProgramFound);
    add("E:\\Tools\\c.exe", Added);
    EXPECT_EQ(summaryText(summary), "Added 2 programs.\r\n"
                                    "\r\n"
                                    "Not added:\r\n"
                                    "\"b.exe\": already in the list\r\n"
                                    "\"todo.txt\": not a program\r\n"
                                    "\"Report.lnk\": a shortcut to a document\r\n"
                                    "\"shattered.exe\": carries a SHA-1 collision attack\r\n"
                                    "\"busy.exe\": could not be read: The process cannot access "
                                    "the file.\r\n"
                                    "\"other.exe\": could not be read\r\n"
                                    "\"far.exe\": the path is too long\r\n"
                                    "\"unins000.exe\": an uninstaller, updater or other helper\r\n"
                                    "\"Broken\": not a portable app: its appinfo.ini names a "
                                    "program outside its folder\r\n"
                                    "\"Odd\": not a portable app: its appinfo.ini names no "
                                    "program\r\n"
                                    "\"GIMPPortable\": its program \"GIMPPortable.exe\" is "
                                    "missing\r\n"
                                    "\"Locked\": the folder could not be opened\r\n"
                                    "\"WinSxS\": the folder holds too many files to look "
                                    "through\r\n"
                                    "\"E:\\\": no program found in it\r\n");

    struct Case {
        std::vector<FileOutcome> outcomes;
        const char* text;
    };
    // One added file uses the singular "program". When nothing was added, the count line reads "No
    // program was added." instead of a count.
    for (const Case& c :
         {Case{{file("a.exe", Added)}, "Added 1 program.\r\n"},
          Case{{file("a", NoProgramFound, AddedVia::Folder)},
               "No program was added.\r\n\r\nNot added:\r\n\"a\": no program found in it\r\n"}}) {
        summary.outcomes = c.outcomes;
        EXPECT_EQ(summaryText(summary), c.text);
    }
}

TEST(AddSummary, AStopSaysHowManyFilesWereLeft) {
    struct Case {
        std::vector<FileOutcome> outcomes;
        bool stopped;
        const char* text;
    };
    for (const Case& c : {
             // Stopped with nothing processed, no count can be given, so the stop line says
             // "before the end".
             Case{{}, true, "No program was added.\r\n\r\nStopped with Escape before the end.\r\n"},
             Case{{file("a.exe", Added), file("b.exe", NotReached)},
                  false,
                  "Added 1 program.\r\n\r\nStopped with Escape: 1 more was not added.\r\n"},
             Case{{file("a.exe", NotReached), file("b.exe", HelperProgram),
                   file("c.exe", NotReached)},
                  true,
                  "No program was added.\r\n\r\nNot added:\r\n\"b.exe\": an uninstaller, updater "
                  "or other helper\r\n\r\nStopped with Escape: 2 more were not added.\r\n"},
         })
        EXPECT_EQ(summaryText(AddSummary{true, c.outcomes, c.stopped}), c.text);
}

// However many files were not added and however long their names, the box
// stays on the screen.
TEST(AddSummary, ListsAtMostSoManyNamesEachCutToALength) {
    AddSummary summary{true, {}, false};
    // Five more refused files than the cap, so after `MaxSummaryNames` entries the remaining five
    // are counted rather than named.
    for (std::size_t i = 0; i < MaxSummaryNames + 5; ++i)
        summary.outcomes.push_back(file("E:\\x" + std::to_string(i) + ".txt", NotAProgram));
    std::string expected = "No program was added.\r\n\r\nNot added:\r\n";
    for (std::size_t i = 0; i < MaxSummaryNames; ++i)
        expected += "\"x" + std::to_string(i) + ".txt\": not a program\r\n";
    expected += "... and 5 more.\r\n";
    EXPECT_EQ(summaryText(summary), expected);

    // Two-byte characters all along: the cut falls between two of them.
    const std::string longName(MaxQuotedLength + 50, 'a');
    std::string wideName;
    while (wideName.size() < MaxQuotedLength + 50)
        wideName += "\xC3\xA9";
    // Line breaks and tabs in a detail each become a single space, giving "Disk error ". That text
    // is then cut to `MaxQuotedLength - 3` bytes plus "...".
    const std::string reason = "Disk\r\nerror\t" + std::string(MaxQuotedLength, 'e');
    FileOutcome unreadable = file("E:\\" + wideName, CannotRead);
    unreadable.detail = reason;
    summary.outcomes = {file("E:\\" + longName, NotAProgram), unreadable};
    // The two-byte-pair name is cut one byte shorter than the single-byte name, so the cut falls
    // between two pairs rather than inside one.
    const std::string wideCut = wideName.substr(0, MaxQuotedLength - 4) + "...";
    EXPECT_EQ(
        summaryText(summary),
        "No program was added.\r\n\r\nNot added:\r\n\"" + longName.substr(0, MaxQuotedLength - 3) +
            "...\": not a program\r\n\"" + wideCut + "\": could not be read: " +
            ("Disk error " + std::string(MaxQuotedLength, 'e')).substr(0, MaxQuotedLength - 3) +
            "...\r\n");
}

} // namespace
} // namespace qd
