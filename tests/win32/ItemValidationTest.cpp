#include <windows.h>

#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "core/catalogue/CatalogueFile.h"
#include "core/common/MessageText.h"
#include "win32/common/Window.h"
#include "win32/integrity/FileCheck.h"
#include "core/integrity/Fingerprint.h"
#include "win32/integrity/ItemValidation.h"
#include "core/integrity/Validation.h"
#include "win32/items/QuillDeck2.h"
#include "win32/common/MessageLoop.h"
#include "win32/shell/WorkProgress.h"
#include "win32/shell/MainWindowSeam.h"
#include "support/DialogWatcher.h"
#include "support/LauncherFolder.h"

namespace qd {
namespace {

using Buttons = std::vector<std::string>;

using qdtest::closeForm;
using qdtest::fingerprintOf;
using Launcher = qdtest::LauncherFolder;

// "Reset Security *" chosen, as the menu sends it: through the window's gate,
// its errors reported by the window's own error box.
void resetSecurity(TForm1& form) {
    SendMessageA(form.Handle(), WM_COMMAND, Pop1_ResetSecurity, 0);
}

// A file at a full path of any length, made with its folders and removed
// with them (the temporary folder's own clean-up cannot reach that deep).
class DeepFile {
  public:
    DeepFile(const std::string& path, const std::string& bytes) : path_(path) {
        for (std::size_t slash = path.find('\\', 3); slash != std::string::npos;
             slash = path.find('\\', slash + 1)) {
            folders_.push_back(path.substr(0, slash));
            CreateDirectoryW(FileSystemPath(folders_.back()).c_str(), nullptr);
        }
        HANDLE file = CreateFileW(FileSystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    ~DeepFile() {
        DeleteFileW(FileSystemPath(path_).c_str());
        for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
            RemoveDirectoryW(FileSystemPath(*folder).c_str());
    }
    DeepFile(const DeepFile&) = delete;
    DeepFile& operator=(const DeepFile&) = delete;

  private:
    std::string path_;
    std::vector<std::string> folders_;
};

void addItemAt(Launcher& launcher, const AnsiText& title, const AnsiText& relativePath,
               const AnsiText& fingerprint) {
    launcher.table.addItem({title, relativePath, "x.exe", "0", "", "0", fingerprint, "0"},
                           IconImage{});
}

TEST(ItemValidation, ChangedExecutableIsDisabledWithSecurityError) {
    Launcher launcher;
    launcher.addItem("Same", "same.exe", "one", fingerprintOf("one"));
    launcher.addItem("My Tool", "tool.exe", "patched", fingerprintOf("original"));
    qdtest::DialogWatcher dialogs;
    auto form = launcher.start();
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].caption, "Security error !");
    EXPECT_EQ(dialogs.seen()[0].text, "' My Tool'  item :\r\nChanged or tampered file !");
    EXPECT_EQ(dialogs.seen()[0].buttons, Buttons{"OK"});
    const ItemTable& table = seam(*form).Table();
    EXPECT_EQ(table.cell(ColFingerprint, 0), fingerprintOf("one"));
    EXPECT_TRUE(table.isDisabled(1));
    EXPECT_EQ(table.trayEntryCount(), 2);
    EXPECT_FALSE(seam(*form).Validating());
    closeForm(*form);
}

// Messages run between rows, but the pass visits rows by index and has not yet
// checked the rows above the one it reports: a drag that arrives meanwhile
// must not reorder rows, and a launch must not start an unchecked program.
TEST(ItemValidation, RowsCannotBeReorderedOrLaunchedBeforeTheyAreChecked) {
    Launcher launcher;
    launcher.addItem("First", "a.exe", "changed", fingerprintOf("a"));
    launcher.addItem("Second", "b.exe", "changed", fingerprintOf("b"));
    ASSERT_TRUE(CopyFileA(qdtest::launchProbeProgram().c_str(),
                          launcher.folder.file("tools\\a.exe").c_str(), FALSE));
    qdtest::DialogWatcher dialogs;
    static bool launched;
    launched = false;
    dialogs.onShown = [] {
        HWND main = FindWindowA("TForm1", nullptr);
        if (!launched) {
            // The report is about the last row; row 0, current, is not checked yet.
            launched = true;
            HWND list = FindWindowExA(main, nullptr, "TStringGrid", nullptr);
            SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 10));
        }
        HWND list = FindWindowExA(main, nullptr, "TStringGrid", nullptr);
        SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
        SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, DefaultRowHeight + 10));
        SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(20, DefaultRowHeight + 10));
    };
    auto form = launcher.start();
    ASSERT_EQ(dialogs.seen().size(), 2u);
    EXPECT_EQ(seam(*form).Table().cell(ColTitle, 0), "First");
    EXPECT_EQ(seam(*form).Table().cell(ColTitle, 1), "Second");
    EXPECT_TRUE(seam(*form).Table().isDisabled(0));
    EXPECT_TRUE(seam(*form).Table().isDisabled(1));
    qdtest::pump(1500);
    EXPECT_FALSE(qdtest::fileExists(launcher.folder.file("tools\\probe-out.txt")));
    closeForm(*form);
}

// A big program takes seconds to digest at start-up: the window keeps
// answering meanwhile, as the system asks it while it checks for a hang.
// Judged by the answers that came while the list was disabled for the check
// and before its box named the changed file (a window that stopped answering
// would answer only in the box's own loop), not by how fast they came, which
// depends on the machine's load.
TEST(ItemValidation, WindowAnswersWhileABigFileIsChecked) {
    Launcher launcher;
    launcher.addItem("Big", "big.exe", "", AnsiText::fromBytes(std::string(40, 'Q')));
    {
        // Sparse: a gigabyte to read that costs no disk.
        UniqueKernelHandle file(CreateFileA(launcher.folder.file("tools\\big.exe").c_str(),
                                            GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        LARGE_INTEGER size{};
        size.QuadPart = LONGLONG{1} << 30;
        ASSERT_TRUE(SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(file.get()));
    }
    std::atomic<bool> started{false}, done{false}, boxShown{false};
    std::atomic<int> answeredDuringCheck{0};
    UniqueKernelHandle finished(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    std::thread asker([&] {
        HWND main = nullptr, list = nullptr;
        while (!done && !(main = FindWindowA("TForm1", nullptr)))
            Sleep(5);
        while (!done && !(list = FindWindowExA(main, nullptr, "TStringGrid", nullptr)))
            Sleep(5);
        started = true;
        while (!done) {
            DWORD_PTR result = 0;
            // The limit only keeps a broken window from holding the test.
            if (SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result) &&
                !IsWindowEnabled(list) && !boxShown)
                ++answeredDuringCheck;
        }
        SetEvent(finished.get());
    });
    qdtest::DialogWatcher dialogs;
    dialogs.onShown = [&] { boxShown = true; };
    auto form = launcher.start();
    done = true;
    // Sent messages still waiting are answered while the asker ends.
    const HANDLE asking = finished.get();
    while (MsgWaitForMultipleObjects(1, &asking, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        ProcessMessages();
    asker.join();
    ASSERT_TRUE(started);
    EXPECT_EQ(dialogs.seen().size(), 1u) << "the big file was not checked";
    // A window that stops answering while a file is read still gets a few in
    // between the rows (5 when tried); one that answers gets hundreds while
    // a gigabyte is read (514 on a quiet machine).
    EXPECT_GE(answeredDuringCheck, 50);
    closeForm(*form);
}

// The shell's taskbar list, as this thread's COM hands it out while the fake
// lives: records the progress the window asks its button to show.
class FakeTaskbarList : public ITaskbarList3, public IClassFactory {
  public:
    std::vector<std::string> progress;

    FakeTaskbarList() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoRegisterClassObject(TaskbarListClass, static_cast<IClassFactory*>(this),
                              CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
    }
    ~FakeTaskbarList() {
        CoRevokeClassObject(cookie_);
        CoUninitialize();
    }
    FakeTaskbarList(const FakeTaskbarList&) = delete;
    FakeTaskbarList& operator=(const FakeTaskbarList&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == __uuidof(IClassFactory))
            *object = static_cast<IClassFactory*>(this);
        else if (iid == __uuidof(IUnknown) || iid == __uuidof(ITaskbarList) ||
                 iid == __uuidof(ITaskbarList2) || iid == __uuidof(ITaskbarList3))
            *object = static_cast<ITaskbarList3*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** object) override {
        return QueryInterface(iid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG done, ULONGLONG total) override {
        progress.push_back(std::to_string(done) + " of " + std::to_string(total));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG state) override {
        progress.push_back(state == TBPF_NOPROGRESS ? "none" : "state " + std::to_string(state));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return E_NOTIMPL; }

  private:
    static constexpr CLSID TaskbarListClass = {
        0x56fdf344, 0xfd6d, 0x11d0, {0x95, 0x8a, 0x00, 0x60, 0x97, 0xc9, 0xa0, 0x90}};
    DWORD cookie_ = 0;
};

// The text of the main window's visible line under the list, empty when none shows.
std::string lineUnderTheList() {
    HWND main = FindWindowA("TForm1", nullptr);
    for (HWND child = FindWindowExA(main, nullptr, "Static", nullptr); child;
         child = FindWindowExA(main, child, "Static", nullptr))
        if (IsWindowVisible(child)) return qdtest::windowText(child);
    return "";
}

// A check that has run for a second shows how far it has come, under the list
// and on the taskbar button, and takes both away when it ends. Here the first
// of three changed programs holds the pass at its box for that second.
TEST(ItemValidation, ALongCheckShowsHowFarItHasCome) {
    Launcher launcher;
    for (const char* title : {"One", "Two", "Three"})
        launcher.addItem(AnsiText::fromBytes(std::string(title)), std::string(title) + ".exe",
                         "changed", fingerprintOf(title));
    FakeTaskbarList taskbar;
    qdtest::DialogWatcher dialogs;
    std::vector<std::string> lines;
    dialogs.onShown = [&] {
        lines.push_back(lineUnderTheList());
        if (lines.size() == 1) Sleep(TWorkProgress::ShowAfter + 100);
    };
    auto form = launcher.start();
    ASSERT_EQ(dialogs.seen().size(), 3u);
    EXPECT_EQ(lines, (std::vector<std::string>{"", " Checking 2 of 3", " Checking 3 of 3"}));
    EXPECT_EQ(taskbar.progress, (std::vector<std::string>{"1 of 3", "2 of 3", "none"}));
    EXPECT_EQ(lineUnderTheList(), "");
    closeForm(*form);
}

TEST(ItemValidation, MissingExecutablesAreRemovedLastRowFirst) {
    Launcher launcher;
    for (const char* title : {"Tool A", "Tool B", "Tool C"})
        launcher.addItem(AnsiText::fromBytes(std::string(title)), std::string(title) + ".exe",
                         nullptr, fingerprintOf(title));
    qdtest::DialogWatcher dialogs;
    auto form = launcher.start();
    ASSERT_EQ(dialogs.seen().size(), 3u);
    const char* const order[] = {"tool c", "tool b", "tool a"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs.seen()[i].caption, "Warning");
        EXPECT_EQ(dialogs.seen()[i].text, std::string("' ") + order[i] +
                                              "'  doesn't exist anymore.\r\n"
                                              "Removing item from launch menu listing ...");
        EXPECT_EQ(dialogs.seen()[i].buttons, Buttons{"OK"});
    }
    EXPECT_TRUE(seam(*form).Table().isEmpty());
    EXPECT_EQ(seam(*form).Table().trayEntryCount(), 0);
    EXPECT_FALSE(seam(*form).ToolButton_edit->Enabled());
    closeForm(*form);
}

TEST(ItemValidation, MissingExecutableIsKeptDisabledWhenPreferred) {
    Launcher launcher;
    launcher.setPreference("KeepDeleted", "1");
    launcher.addItem("My Tool", "tool.exe", nullptr, fingerprintOf("tool"));
    qdtest::DialogWatcher dialogs;
    auto form = launcher.start();
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].caption, "Warning");
    EXPECT_EQ(dialogs.seen()[0].text, "' my tool'  doesn't exist anymore.\r\n"
                                      "Disabling item from launch menu listing ...");
    ASSERT_EQ(seam(*form).Table().rowCount(), 1);
    EXPECT_TRUE(seam(*form).Table().isDisabled(0));
    EXPECT_EQ(seam(*form).Table().trayEntryCount(), 1);
    closeForm(*form);
}

// Only the file system's "not there" costs an item: a drive that is not
// attached proves nothing, and a path of 260 characters or more is checked
// and digested like any other.
TEST(ItemValidation, OnlyAFileTheFileSystemCannotFindIsMissing) {
    ASSERT_EQ(GetDriveTypeA("q:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    Launcher launcher;
    launcher.setPreference("CheckSafe", "1");
    launcher.setPreference("KeepDeleted", "0");
    const std::string deep = "tools\\" + std::string(90, 'd') + "\\" + std::string(90, 'e') + "\\" +
                             std::string(90, 'f') + "\\";
    const DeepFile deepFile(launcher.folder.file(deep + "deep.exe"), "deep");
    ASSERT_GE(launcher.folder.file(deep + "deep.exe").size(), 300u);
    addItemAt(launcher, "Far Tool", "q:\\tool.exe", fingerprintOf("far"));
    addItemAt(launcher, "Deep Tool", AnsiText::fromBytes(deep + "deep.exe"), fingerprintOf("deep"));
    addItemAt(launcher, "Deep Gone", AnsiText::fromBytes(deep + "gone.exe"), fingerprintOf("gone"));
    addItemAt(launcher, "No Folder", "nofolder\\x.exe", fingerprintOf("x"));
    qdtest::DialogWatcher dialogs;
    auto form = launcher.start();

    const char* const removed =
        "'  doesn't exist anymore.\r\nRemoving item from launch menu listing ...";
    std::vector<std::string> texts;
    for (const auto& dialog : dialogs.seen())
        texts.push_back(dialog.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         std::string("' no folder") + removed,
                         std::string("' deep gone") + removed,
                         "Could not check ' Far Tool'  for security.\r\n"
                         "File may already be in use or running ...",
                     }));
    const ItemTable& table = seam(*form).Table();
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(ColTitle, 0), "Far Tool");
    EXPECT_EQ(table.cell(ColFingerprint, 0), fingerprintOf("far"));
    EXPECT_EQ(table.cell(ColTitle, 1), "Deep Tool");
    EXPECT_FALSE(table.isDisabled(1));
    EXPECT_EQ(table.trayEntryCount(), 2);
    closeForm(*form);
    ItemTable saved;
    decodeCatalogue(qdtest::readFile(launcher.folder.file("QuillDeck.rcc")), saved);
    ASSERT_EQ(saved.rowCount(), 2);
    EXPECT_EQ(saved.cells(0), table.cells(0));
}

// A device or a pipe never answers a read: the start-up pass, the editor's
// icon and version reading, and the launch must not wait on one.
TEST(ItemValidation, DevicesAndPipesAreDisabledAndNeverRead) {
    const std::string pipeName = "\\\\.\\pipe\\qd-test-" + std::to_string(GetCurrentProcessId());
    const qd::UniqueKernelHandle pipe(CreateNamedPipeA(
        pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr));
    ASSERT_TRUE(pipe);
    Launcher launcher;
    launcher.setPreference("CheckSafe", "1");
    addItemAt(launcher, "Pipe", AnsiText::fromBytes(pipeName), fingerprintOf("x"));
    addItemAt(launcher, "Aux", "aux", fingerprintOf("x"));
    addItemAt(launcher, "Com", "tools\\COM1.exe", fingerprintOf("x"));
    qdtest::DialogWatcher dialogs;
    auto form = launcher.start();
    std::vector<std::string> texts;
    for (const auto& dialog : dialogs.seen())
        texts.push_back(dialog.text);
    const char* const refused = "'  is not a file on a disk but a device or a pipe, and is never "
                                "started.\r\nDisabling item from launch menu listing ...";
    EXPECT_EQ(texts, (std::vector<std::string>{std::string("' Com") + refused,
                                               std::string("' Aux") + refused,
                                               std::string("' Pipe") + refused}));
    const ItemTable& table = seam(*form).Table();
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(table.isDisabled(row)) << row;

    // The editor shows the pipe's row without reading it.
    ASSERT_EQ(table.currentRow(), 0);
    dialogs.setAnswer(IDCANCEL);
    SendMessageA(form->Handle(), WM_COMMAND, Pop1_EditItem, 0);
    // The editor's own loop runs inside the command; the watcher cancels it.
    EXPECT_TRUE(std::any_of(dialogs.seen().begin(), dialogs.seen().end(), [](const auto& seen) {
        return seen.caption == TForm2::Caption;
    })) << "the editor did not open";
    closeForm(*form);
}

// The catalogue keeps a title of megabytes; its box quotes only the start.
TEST(ItemValidation, HugeTitleIsQuotedShortAndKeptWhole) {
    Launcher launcher;
    launcher.setPreference("KeepDeleted", "1");
    const AnsiText huge = AnsiText::fromBytes(std::string(4 << 20, 'W'));
    launcher.addItem(huge, "tool.exe", nullptr, fingerprintOf("tool"));
    qdtest::DialogWatcher dialogs;
    auto form = launcher.start();
    ASSERT_EQ(dialogs.seen().size(), 1u);
    const std::string shown(MaxQuotedLength - 3, 'w');
    EXPECT_EQ(dialogs.seen()[0].text, "' " + shown +
                                          "...'  doesn't exist anymore.\r\n"
                                          "Disabling item from launch menu listing ...");
    EXPECT_EQ(seam(*form).Table().cell(ColTitle, 0), huge);
    closeForm(*form);
}

// Painting the whole list at every row made a long pass crawl: rows that
// stay as they were cost no drawing, a changed one redraws only what moved.
TEST(ItemValidation, PassRedrawsOnlyTheRowsThatChange) {
    Launcher launcher;
    for (int i = 0; i < 30; ++i)
        launcher.addItem("Tool " + AnsiText::number(i), std::to_string(i) + ".exe", "same", "");
    HWND host = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 400,
                              nullptr, nullptr, nullptr, nullptr);
    TItemList list(host, launcher.table, 0, 0, 250, 300, DesignDpi);
    list.SetColumnWidth(240);
    UpdateWindow(list.Handle());
    static HWND counted;
    static int paints;
    counted = list.Handle();
    paints = 0;
    HHOOK hook = SetWindowsHookExA(
        WH_GETMESSAGE,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            if (wParam == PM_REMOVE && msg->hwnd == counted && msg->message == WM_PAINT) ++paints;
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    ValidateAllItems(
        launcher.table, {false, false}, {host, launcher.folder.path()},
        {.rowChanged = [&](int row, bool removed) { list.DrawRowChange(row, removed); },
         .keepGoing = [] { return true; }});
    qdtest::pump(50);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(paints, 0);

    RECT update, client;
    GetClientRect(list.Handle(), &client);
    list.RowChanged(3, false);
    ASSERT_TRUE(GetUpdateRect(list.Handle(), &update, FALSE));
    const RECT row = list.RowRect(3);
    EXPECT_EQ(update.top, row.top);
    EXPECT_EQ(update.bottom, row.bottom);
    ValidateRect(list.Handle(), nullptr);
    list.RowChanged(3, true);
    ASSERT_TRUE(GetUpdateRect(list.Handle(), &update, FALSE));
    EXPECT_EQ(update.top, row.top);
    EXPECT_EQ(update.bottom, client.bottom);
    DestroyWindow(host);
}

TEST(ItemValidation, ResetSecurityStoresFreshFingerprintUnlessAborted) {
    Launcher launcher;
    launcher.setPreference("CheckSafe", "0");
    launcher.addItem("My Tool", "tool.exe", "version 2", DisabledMark);
    qdtest::DialogWatcher dialogs(IDABORT);
    auto form = launcher.start();
    ASSERT_TRUE(dialogs.seen().empty());

    resetSecurity(*form);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].caption, "Error");
    EXPECT_EQ(dialogs.seen()[0].text, ResetSecurityQuestion);
    EXPECT_EQ(dialogs.seen()[0].buttons, (Buttons{"OK", "&Abort"}));
    EXPECT_TRUE(seam(*form).Table().isDisabled(0));

    dialogs.setAnswer(IDOK);
    launcher.moveCurrentDirectoryAway();
    resetSecurity(*form);
    EXPECT_EQ(seam(*form).Table().cell(ColFingerprint, 0), fingerprintOf("version 2"));

    // A file that cannot be digested reaches the window procedure's error box:
    // the next start over the disabled item, its program gone after the start.
    closeForm(*form);
    form = launcher.start();
    ASSERT_TRUE(DeleteFileA(launcher.folder.file("tools\\tool.exe").c_str()));
    resetSecurity(*form);
    ASSERT_EQ(dialogs.seen().size(), 4u) << dialogs.seen().back().text;
    EXPECT_EQ(dialogs.seen()[3].caption, " Quill'Deck");
    EXPECT_EQ(dialogs.seen()[3].text, "File not found !");
    EXPECT_TRUE(seam(*form).Table().isDisabled(0));
    EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    closeForm(*form);
}

TEST(ItemValidation, ResetSecurityRefusesAProgramCarryingACollisionAttack) {
    Launcher launcher;
    launcher.setPreference("CheckSafe", "0");
    launcher.addItem("My Tool", "tool.exe", "version 2", DisabledMark);
    auto form = launcher.start();
    const std::string program = launcher.folder.file("tools\\tool.exe");
    ASSERT_TRUE(CopyFileA(qdtest::builtFile(QD_SHA1DC_TEST_DIR "/sha-mbles-2.bin").c_str(),
                          program.c_str(), FALSE));
    qdtest::DialogWatcher dialogs(IDOK);
    resetSecurity(*form);
    ASSERT_EQ(dialogs.seen().size(), 2u);
    EXPECT_EQ(dialogs.seen()[1].caption, " Quill'Deck");
    EXPECT_EQ(dialogs.seen()[1].text, "Cannot reset security of \"" + program +
                                          "\": the file carries a SHA-1 collision attack.");
    EXPECT_EQ(seam(*form).Table().cell(ColFingerprint, 0), DisabledMark);
    closeForm(*form);
}

} // namespace
} // namespace qd
