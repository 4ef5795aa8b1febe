/*
 * Tests how the launcher starts an item's program and when it refuses to. LaunchFixture fills the
 * table with rows that all run tools\probe.exe with the safety check off; the probe writes a
 * report that probeReport reads. CheckedLaunch keeps the probe as an item but turns the check on,
 * then changes or locks the file. Each launch is driven by real keys or clicks, and DialogWatcher
 * records the boxes that appear. The THeldProgram tests check the lock that a launch holds on the
 * program file from its check until the start.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "core/catalogue/CatalogueFile.h"
#include "win32/common/Handles.h"
#include "core/integrity/Fingerprint.h"
#include "win32/integrity/HeldProgram.h"
#include "core/integrity/Launch.h"
#include "core/integrity/Validation.h"
#include "win32/common/MessageLoop.h"
#include "win32/shell/MainWindowSeam.h"
#include "support/DialogWatcher.h"
#include "support/LauncherFolder.h"
#include "support/RealInput.h"

namespace qd {
namespace {

using qdtest::TempFolder;

using qdtest::probeReport;

struct LaunchFixture : ::testing::Test {
    qdtest::LauncherFolder launcher;
    std::string tools = launcher.folder.file("tools\\");
    qdtest::OpenForm form;

    // Every row's program is the launch probe, tools\probe.exe.
    void start(const std::vector<RowCells>& rows) {
        launcher.addProbe("Probe", "probe.exe");
        // The rows passed in replace whatever the table held, so list row i is rows[i].
        launcher.table.clear();
        for (const RowCells& row : rows)
            launcher.table.addItem(row, IconImage{});
        // The fixture launches with the check off. CheckedLaunch sets it to "1" instead.
        launcher.setPreference("CheckSafe", "0");
        // The launcher is started last, once the rows and the preference are written.
        form = launcher.start();
    }
    void TearDown() override {
        if (form) qdtest::closeForm(*form);
    }
};

// A double-click of the mouse on a row of the list.
void doubleClickRow(TForm1& form, int row) {
    // The double-click lands at the centre of the row, e.g. a rect of 0..100 by 20..40 gives (50,
    // 30).
    const RECT r = seam(form).StringGrid1->RowRect(row);
    qdtest::doubleClickAt(seam(form).StringGrid1->Handle(),
                          {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

RowCells probeItem(const AnsiText& parameters, const AnsiText& style,
                   const AnsiText& fingerprint = AnsiText::fromBytes(std::string(40, 'Q'))) {
    // The parameters, the style and the fingerprint are the fifth, sixth and seventh cells.
    return {"Probe", "tools\\probe.exe", "probe.exe", "0", parameters, style, fingerprint, "0"};
}

TEST_F(LaunchFixture, StartsFromTheLauncherFolderWithParametersFolderAndShowCommand) {
    // The quotes keep "two three" as one argument, so the probe reports [one][two three].
    start({probeItem("one \"two three\"", "1")});
    // The directory is read before and after the launch to show that the launcher's own directory
    // does not move.
    char before[MAX_PATH] = {}, after[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof(before), before);
    doubleClickRow(*form, 0);
    const std::string report = probeReport(tools);
    // The folder is handed to the program: the launcher's own stays.
    GetCurrentDirectoryA(sizeof(after), after);
    EXPECT_STREQ(after, before);
    EXPECT_NE(report.find("args:[one][two three]\n"), std::string::npos) << report;
    // The current directory is the item's folder (the launcher's, made full).
    char full[MAX_PATH];
    GetFullPathNameA(tools.c_str(), sizeof(full), full, nullptr);
    // The trailing backslash of tools is cut, e.g. "...\tools\" becomes "...\tools", to match the
    // cwd the probe reports.
    EXPECT_NE(report.find("cwd:" + std::string(full).substr(0, std::string(full).size() - 1)),
              std::string::npos)
        << report;
    // Style "1" reaches the probe as show command 2. Style "0", in the next test, gives 1.
    EXPECT_NE(report.find("show:2\n"), std::string::npos) << report;
}

TEST_F(LaunchFixture, EnterLaunchesWithNoParametersAndNormalWindow) {
    start({probeItem("", "0")});
    qdtest::typeKeys({VK_RETURN});
    const std::string report = probeReport(tools);
    EXPECT_NE(report.find("args:\n"), std::string::npos) << report;
    EXPECT_NE(report.find("show:1\n"), std::string::npos) << report;
}

TEST_F(LaunchFixture, DisabledItemIsRefusedAndOddStyleStartsNothing) {
    // Row 0 has fingerprint "0" and draws the "not safe" error. Row 1 has style "3".
    start({probeItem("", "0", "0"), probeItem("", "3")});
    qdtest::DialogWatcher dialogs(IDABORT);
    // Tray entries 0 and 1 are "&Restore" and a separator, so entry 2 is row 0 and entry 3 is row
    // 1.
    qdtest::chooseTrayEntry(*form, 2);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].caption, "Error");
    EXPECT_EQ(dialogs.seen()[0].text, "This application is not safe !\r\nAborting run ...");
    EXPECT_EQ(dialogs.seen()[0].buttons, std::vector<std::string>{"&Abort"});

    qdtest::chooseTrayEntry(*form, 3); // WindowStyle "3"
    // The odd style still selects its row, but no dialog appears and no probe report is written.
    EXPECT_EQ(seam(*form).Table().currentRow(), 1);
    EXPECT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(probeReport(tools, 1500), "");
}

// Opens a file as another program would, to write it (sharing it in every way).
UniqueKernelHandle openToWrite(const std::string& path) {
    return UniqueKernelHandle(CreateFileA(path.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
}

// Appends a byte, once the program that just ran has let go of its file. The
// program still runs: the byte lands past the parts that are loaded.
void appendByte(const std::string& path) {
    UniqueKernelHandle file(INVALID_HANDLE_VALUE);
    // The open is retried up to 500 times, 10 ms apart, which is about five seconds for the
    // program that just ran to release its file.
    for (int tries = 0; tries < 500 && !file; ++tries) {
        file = openToWrite(path);
        if (!file) Sleep(10);
    }
    ASSERT_TRUE(file) << path;
    // The file pointer moves to the end so the byte is appended, not written over the start.
    SetFilePointer(file.get(), 0, nullptr, FILE_END);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), "!", 1, &written, nullptr));
}

struct CheckedLaunch : ::testing::Test {
    qdtest::LauncherFolder launcher;
    std::string tools = launcher.folder.file("tools\\");
    std::string program = tools + "probe.exe";
    std::string report = tools + "probe-out.txt";
    qdtest::OpenForm form;

    void SetUp() override {
        launcher.addProbe("Probe", "probe.exe");
        launcher.setPreference("CheckSafe", "1");
    }
    void TearDown() override {
        if (form) qdtest::closeForm(*form);
    }
};

TEST_F(CheckedLaunch, AProgramReplacedAfterStartUpIsRefusedAndDisabled) {
    qdtest::DialogWatcher dialogs;
    form = launcher.start();
    ASSERT_TRUE(dialogs.seen().empty());
    // Unchanged, it passes the check and starts.
    qdtest::typeKeys({VK_RETURN});
    ASSERT_NE(probeReport(tools), "");
    // The first report is deleted so that a later report can only come from a second run.
    ASSERT_TRUE(DeleteFileA(report.c_str()));

    // Appending a byte changes the file after the launcher fingerprinted it at start-up. The next
    // Enter is refused and row 0 is disabled.
    appendByte(program);
    qdtest::typeKeys({VK_RETURN});
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].caption, SecurityErrorCaption);
    EXPECT_EQ(dialogs.seen()[0].text, "' Probe'  item :\r\nChanged or tampered file !");
    EXPECT_TRUE(seam(*form).Table().isDisabled(0));
    EXPECT_EQ(probeReport(tools, 1500), "");
    // The wait cursor is not left showing after a refusal.
    EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
}

TEST_F(CheckedLaunch, AProgramThatCannotBeHeldIsRefusedAndNothingChanges) {
    qdtest::DialogWatcher dialogs;
    form = launcher.start();
    const RowCells before = seam(*form).Table().cells(0);
    // An open writer stops the launch from holding the program, as the last line of the held test
    // shows.
    const UniqueKernelHandle writer = openToWrite(program);
    ASSERT_TRUE(writer);
    qdtest::typeKeys({VK_RETURN});
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].caption, "Error");
    EXPECT_EQ(dialogs.seen()[0].text, launchNotCheckedText(seam(*form).Table(), 0));
    // Unlike a tampered file, a file that cannot be held leaves the row's cells, including its
    // disabled state, as they were.
    EXPECT_EQ(seam(*form).Table().cells(0), before);
    EXPECT_EQ(probeReport(tools, 1500), "");
}

// What the launch holds from its check until the program is started.
TEST(HeldProgram, NobodyCanWriteReplaceOrDeleteTheFileWhileItIsHeld) {
    TempFolder folder;
    const std::string program = folder.file("tool.exe");
    const std::string other = folder.file("other.exe");
    qdtest::writeFile(program, "abc");
    qdtest::writeFile(other, "evil");
    {
        const THeldProgram held(program);
        ASSERT_TRUE(held.IsHeld());
        EXPECT_FALSE(openToWrite(program));
        // GetLastError is read straight after the failed open, before any other call can overwrite
        // it.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_FALSE(DeleteFileA(program.c_str()));
        // Neither replacing the held file by a move nor moving it away succeeds.
        EXPECT_FALSE(MoveFileExA(other.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_FALSE(MoveFileA(program.c_str(), folder.file("moved.exe").c_str()));
        TSecHash hash;
        EXPECT_EQ(HexDigest(held.Digest(hash)), "A9993E364706816ABA3E25717850C26C9CD0D89D");
        // Readers are welcome: a copy, a virus scanner, the program's second start.
        UniqueKernelHandle reader(CreateFileA(program.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_TRUE(reader);
    }
    // The lock ends when held leaves its scope, so writing works again.
    EXPECT_TRUE(openToWrite(program));
    // A file open for writing elsewhere is never held.
    const UniqueKernelHandle writer = openToWrite(program);
    // THeldProgram is built while writer is still open, so it cannot take the lock.
    EXPECT_FALSE(THeldProgram(program).IsHeld());
}

// Launching an item whose program already runs starts a second instance, so
// the program of a running process must be held like any other.
TEST(HeldProgram, ARunningProgramIsHeldForItsNextStart) {
    TempFolder folder;
    const std::string program = folder.file("running.exe");
    // The test runs its own copy so that the program being held is one that is running.
    ASSERT_TRUE(CopyFileA(qdtest::builtFile(QD_RUNNING_PROGRAM).c_str(), program.c_str(), FALSE));
    STARTUPINFOA startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + program + "\"";
    ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process));
    // The handles are wrapped so they close when the test ends.
    const UniqueKernelHandle processHandle(process.hProcess), thread(process.hThread);
    // This waits up to 10 s for the process to finish starting before the hold is tried.
    WaitForInputIdle(process.hProcess, 10000);
    EXPECT_TRUE(THeldProgram(program).IsHeld());
    // The process is ended and awaited so that its exe is no longer in use when the test returns.
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
}

} // namespace
} // namespace qd
