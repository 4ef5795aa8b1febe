/*
 * Table-driven checks of the file-state helpers. judgeLookup turns a lookup answer and whether the
 * path's root answers into Exists, Missing or Unknown. pathRoot takes the drive or share root of a
 * path, and extendedLengthPath adds the extended-length prefix once a full path is long enough.
 * namesDevice tells device and pipe names from ordinary files. Each loop streams its inputs, so
 * the failing row can be seen.
 */
#include "core/integrity/FileState.h"

#include <gtest/gtest.h>

#include <string>

namespace qd {
namespace {

// A File answer means Exists even with the root unreachable. A Folder, FileNotFound or
// PathNotFound answer means Missing only while the root answers, and any OtherError stays Unknown.
TEST(FileState, OnlyANotThereAnswerMeansMissing) {
    struct Case {
        LookupOutcome outcome;
        bool rootReachable;
        FileState expected;
    };
    const Case cases[] = {
        {LookupOutcome::File, false, FileState::Exists},
        {LookupOutcome::Folder, true, FileState::Missing},
        {LookupOutcome::FileNotFound, true, FileState::Missing},
        {LookupOutcome::FileNotFound, false, FileState::Unknown},
        {LookupOutcome::PathNotFound, true, FileState::Missing},
        // A drive or share that is not attached says nothing about the file.
        {LookupOutcome::PathNotFound, false, FileState::Unknown},
        {LookupOutcome::OtherError, true, FileState::Unknown},
        {LookupOutcome::OtherError, false, FileState::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(judgeLookup(c.outcome, c.rootReachable), c.expected)
            << static_cast<int>(c.outcome) << " " << c.rootReachable;
}

// Only "X:\" and "\\server\share" forms have a root, always ending in a backslash. A bare server,
// an empty share part, the "\\?\" form, drive-relative and relative paths all give an empty root.
TEST(FileState, RootOfAPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\kit\\tool.exe", "C:\\"},
        {"q:\\tool.exe", "q:\\"},
        {"\\\\server\\share\\dir\\tool.exe", "\\\\server\\share\\"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"\\\\server", ""},
        {"\\\\server\\\\x", ""},
        {"\\\\?\\C:\\tool.exe", ""},
        {"C:tool.exe", ""},
        {"tool.exe", ""},
        {"", ""},
    };
    for (const auto& [path, root] : cases)
        EXPECT_EQ(pathRoot(path), root) << path;
}

// justShort is 3 + 256 = 259 characters and is left as it is. atLimit is 260 characters, the
// shortest length that gets the "\\?\" prefix. A long UNC path swaps its leading two backslashes
// for "\\?\UNC\".
TEST(FileState, ExtendedLengthFormFromMaxPathOn) {
    const std::string tail(250, 'x');
    const std::string longDrive = "C:\\" + tail + "\\tool.exe";   // 263 characters
    const std::string justShort = "C:\\" + std::string(256, 'x'); // 259 characters
    const std::string atLimit = justShort + "y";
    const std::string longUnc = "\\\\server\\share\\" + tail;
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\tool.exe", "C:\\tool.exe"},
        {justShort, justShort},
        {atLimit, "\\\\?\\" + atLimit},
        {longDrive, "\\\\?\\" + longDrive},
        {longUnc, "\\\\?\\UNC\\server\\share\\" + tail},
        {"\\\\?\\" + longDrive, "\\\\?\\" + longDrive}, // already extended
        {tail + tail, tail + tail},                     // not a full path
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(extendedLengthPath(path), expected) << path.size();
}

// A reserved device name counts only as the last component, even with an extension or spaces
// before it. com10, com0 and names that merely begin with aux are ordinary, as are "\\?\" paths to
// a drive or UNC share, while "\\.\" and GLOBALROOT paths are not files.
TEST(FileState, DevicesAndPipesAreNotFiles) {
    const std::pair<const char*, bool> cases[] = {
        {"\\\\.\\aux", true},
        {"\\\\.\\pipe\\tools", true},
        {"\\\\?\\GLOBALROOT\\Device\\Null", true},
        {"C:\\stick\\aux", true},
        {"C:\\stick\\COM1.exe", true},
        {"C:\\stick\\nul  .txt", true},
        {"C:\\stick\\lpt9", true},
        {"C:\\stick\\conout$", true},
        {"\\\\?\\C:\\stick\\tool.exe", false},
        {"\\\\?\\unc\\server\\share\\tool.exe", false},
        {"C:\\stick\\auxiliary.exe", false},
        {"C:\\stick\\com10.exe", false},
        {"C:\\stick\\com0", false},
        {"C:\\aux\\tool.exe", false}, // a folder's name is only a name
        {"\\\\server\\share\\tool.exe", false},
    };
    for (const auto& [path, device] : cases)
        EXPECT_EQ(namesDevice(path), device) << path;
}

} // namespace
} // namespace qd
