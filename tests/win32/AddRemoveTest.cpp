// Adding and removing items on the real main window: dropped files, the
// add routine the open dialog ends in, the remove command and its key.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include <gtest/gtest.h>

#include "core/catalogue/CatalogueFile.h"
#include "core/catalogue/ItemTable.h"
#include "core/common/AnsiText.h"
#include "core/common/Error.h"
#include "win32/common/Handles.h"
#include "win32/common/WidePath.h"
#include "win32/items/IconExtraction.h"
#include "win32/shell/MainWindowSeam.h"
#include "support/DialogWatcher.h"
#include "support/LauncherFolder.h"
#include "support/RealInput.h"
#include "support/ShellDrop.h"
#include "core/ui/MainMenu.h"

namespace qd {
namespace {

using qdtest::closeForm;
using qdtest::DialogWatcher;
using qdtest::fingerprintOf;
using qdtest::readFile;
using Launcher = qdtest::LauncherFolder;
using Texts = std::vector<std::string>;
using Titles = std::vector<AnsiText>;

// A click of the real mouse on the toolbar's Remove button.
void pressRemove(TForm1& form) {
    qdtest::clickWithMouse(seam(form).ToolButton_delete->Handle());
    qdtest::runMessages(100);
}

void copySample(const char* sample, const std::string& to) {
    ASSERT_TRUE(CopyFileA(qdtest::builtFile(sample).c_str(), to.c_str(), FALSE)) << to;
}

// Every caption of the tray menu as it would open now; "" for a separator.
Texts trayCaptions(TForm1& form) {
    const UniqueMenu menu = seam(form).PopupMenu_tray();
    Texts captions;
    for (int position = 0; position < GetMenuItemCount(menu.get()); ++position) {
        char text[256] = {};
        GetMenuStringA(menu.get(), position, text, sizeof(text), MF_BYPOSITION);
        captions.push_back(text);
    }
    return captions;
}

Titles titles(const ItemTable& table) {
    Titles out;
    for (int row = 0; row < table.rowCount(); ++row)
        out.push_back(table.cell(ColTitle, row));
    return out;
}

// How many items a launcher started now would find in the catalogue.
int itemsOnDisk(const std::string& catalogue) {
    ItemTable saved;
    try {
        decodeCatalogue(readFile(catalogue), saved);
    } catch (const EQuillDeck&) {
        return 0;
    }
    return saved.isEmpty() ? 0 : saved.rowCount();
}

// What a failed add must leave alone: the rows, their images and the tray entries.
struct Snapshot {
    std::vector<RowCells> rows;
    std::vector<IconImage> icons;
    Texts tray;
    bool operator==(const Snapshot&) const = default;
};

// Rows and tray entries as text, so that a failure shows what changed.
void PrintTo(const Snapshot& s, std::ostream* out) {
    for (const RowCells& row : s.rows) {
        *out << "\n  row:";
        for (const AnsiText& cell : row)
            *out << " [" << cell << "]";
    }
    *out << "\n  images: " << s.icons.size() << "\n  tray:";
    for (const std::string& caption : s.tray)
        *out << " [" << caption << "]";
}

Snapshot snapshot(TForm1& form) {
    Snapshot s;
    const ItemTable& table = seam(form).Table();
    for (int row = 0; row < table.rowCount(); ++row)
        s.rows.push_back(table.cells(row));
    for (int row = 0; row < table.imageCount(); ++row)
        s.icons.push_back(table.icon(row));
    s.tray = trayCaptions(form);
    return s;
}

TEST(AddItems, DropAddsTheExecutablesInDropOrderWithTheirCellsIconsAndTrayEntries) {
    Launcher launcher;
    // A user group is selected: the new rows belong to it and stay shown.
    launcher.setPreference("Groups", "2");
    launcher.setPreference("2", "Tools");
    launcher.setPreference("SelectGroup", "1");
    CreateDirectoryA(launcher.folder.file("Apps").c_str(), nullptr);
    const std::string a = launcher.folder.file("Apps\\a.exe");
    const std::string b = launcher.folder.file("Apps\\b.txt");
    const std::string c = launcher.folder.file("Apps\\c.EXE");
    copySample(QD_SAMPLE_VERSIONED, a);
    copySample(QD_SAMPLE_BARE, b);
    copySample(QD_SAMPLE_MANY_ICONS, c);
    auto form = launcher.start();
    ASSERT_EQ(seam(*form).SelectedGroup(), 1);

    DialogWatcher dialogs;
    qdtest::dropFiles(form->Handle(), {a, b, c});
    EXPECT_TRUE(dialogs.seen().empty());
    const ItemTable& table = seam(*form).Table();
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cells(0), (RowCells{"Sample Suite", "apps\\a.exe", "a.exe", "0", "", "0",
                                        fingerprintOf(readFile(a)), "1"}));
    EXPECT_EQ(table.cells(1), (RowCells{"c.exe", "apps\\c.exe", "c.exe", "0", "", "0",
                                        fingerprintOf(readFile(c)), "1"}));
    // Each image is its own file's first icon: c's differs from a's blank one.
    EXPECT_EQ(table.icon(0), ExtractItemIcon(a, 0));
    EXPECT_EQ(table.icon(1), ExtractItemIcon(c, 0));
    EXPECT_NE(table.icon(0), table.icon(1));
    EXPECT_TRUE(table.isShown(0));
    EXPECT_TRUE(table.isShown(1));
    EXPECT_EQ(trayCaptions(*form), (Texts{"&Restore", "", "Sample Suite", "c.exe", "", "E&xit"}));
    closeForm(*form);
}

// Alt+F4 pressed while dropped files go in closes the launcher only once the
// last of them is in: the catalogue on disk holds every one.
TEST(AddItems, CloseDuringADropWaitsForEveryFile) {
    Launcher launcher;
    launcher.setPreference("CaptionClose", "1");
    CreateDirectoryA(launcher.folder.file("Apps").c_str(), nullptr);
    Texts names;
    for (int i = 0; i < 6; ++i) {
        names.push_back(launcher.folder.file("Apps\\tool" + std::to_string(i) + ".exe"));
        copySample(QD_SAMPLE_BARE, names.back());
    }
    auto form = launcher.start();
    const std::string catalogue = launcher.folder.file("QuillDeck.rcc");
    DeleteFileA(catalogue.c_str());

    PostMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(qdtest::dropList(names)),
                 0);
    // The keys queue behind the drop; the drop lets messages run before each file.
    qdtest::typeWith(VK_MENU, VK_F4);
    ASSERT_TRUE(qdtest::waitUntil([&] { return !IsWindow(form->Handle()); }))
        << "Alt+F4 did not close the launcher";
    ItemTable saved;
    decodeCatalogue(readFile(catalogue), saved);
    EXPECT_EQ(saved.rowCount(), 6);
}

// A box in the middle of a drop lets messages run, the save's timer among
// them: the catalogue on disk gets the drop whole, never half of it.
TEST(AddItems, ADropReachesTheCatalogueWholeNeverHalf) {
    Launcher launcher;
    CreateDirectoryA(launcher.folder.file("Apps").c_str(), nullptr);
    Texts names;
    for (const char* name : {"a.exe", "b.exe", "c.exe"}) {
        names.push_back(launcher.folder.file(std::string("Apps\\") + name));
        copySample(QD_SAMPLE_BARE, names.back());
    }
    auto form = launcher.start();
    const std::string catalogue = seam(*form).CataloguePath();
    qdtest::dropFiles(form->Handle(), {names[0]});
    ASSERT_TRUE(qdtest::waitUntil([&] { return itemsOnDisk(catalogue) == 1; }));
    // The second drop's "a.exe" is already there: its warning comes between
    // b and c and stays open a while, as it would for a user reading it.
    static int onDiskDuringTheBox, ticks;
    static std::string path;
    onDiskDuringTheBox = -1;
    ticks = 0;
    path = catalogue;
    const qdtest::ThreadTimer answer(100, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND box = FindWindowA("#32770", "Warning");
        if (!box || ++ticks < 10) return;
        onDiskDuringTheBox = itemsOnDisk(path);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    qdtest::dropFiles(form->Handle(), {names[1], names[0], names[2]});
    ASSERT_NE(onDiskDuringTheBox, -1) << "no warning was answered";
    EXPECT_EQ(onDiskDuringTheBox, 1) << "half the drop was saved";
    EXPECT_TRUE(qdtest::waitUntil([&] { return itemsOnDisk(catalogue) == 3; }))
        << "the drop never reached the catalogue";
    closeForm(*form);
}

TEST(AddItems, ALongDroppedPathIsNeverCut) {
    Launcher launcher;
    // Folders the ANSI calls can still create; the names make up the length.
    const std::string folder = launcher.folder.file(std::string(150, 'd') + "\\");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const auto pathOfLength = [&](std::size_t length) {
        return folder + std::string(length - folder.size() - 4, 'n') + ".exe";
    };
    // The longest path the ANSI file calls take is added whole.
    const std::string longest = pathOfLength(MAX_PATH - 1);
    copySample(QD_SAMPLE_BARE, longest);
    // One beyond that is refused by name, not cut to a shorter one.
    const std::string tooLong = pathOfLength(300);
    auto form = launcher.start();

    DialogWatcher dialogs;
    qdtest::dropFiles(form->Handle(), {tooLong, longest});
    const ItemTable& table = seam(*form).Table();
    ASSERT_EQ(table.rowCount(), 1);
    const AnsiText fileName = AnsiText::fromBytes(longest.substr(folder.size()));
    EXPECT_EQ(table.cell(ColRelativePath, 0),
              AnsiText::fromBytes(std::string(150, 'd')) + "\\" + fileName);
    EXPECT_EQ(table.cell(ColFileName, 0), fileName);
    EXPECT_EQ(table.cell(ColFingerprint, 0), fingerprintOf(readFile(longest)));
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].caption, "Error");
    EXPECT_EQ(dialogs.seen()[0].text, "Cannot add \"" + tooLong + "\": the path is too long.");
    EXPECT_EQ(dialogs.seen()[0].buttons, Texts{"OK"});
    closeForm(*form);
}

TEST(AddItems, TheSameFileTwiceIsWarnedAboutByItsUpperCaseName) {
    Launcher launcher;
    CreateDirectoryA(launcher.folder.file("Apps").c_str(), nullptr);
    const std::string a = launcher.folder.file("Apps\\Tool.exe");
    copySample(QD_SAMPLE_VERSIONED, a);
    auto form = launcher.start();
    qdtest::dropFiles(form->Handle(), {a});
    const Snapshot once = snapshot(*form);
    ASSERT_EQ(once.rows.size(), 1u);

    DialogWatcher dialogs;
    // Again in another letter case, and as it was.
    qdtest::dropFiles(form->Handle(), {launcher.folder.file("APPS\\TOOL.EXE")});
    qdtest::dropFiles(form->Handle(), {a});
    EXPECT_EQ(snapshot(*form), once);
    ASSERT_EQ(dialogs.seen().size(), 2u);
    for (const DialogWatcher::Seen& seen : dialogs.seen()) {
        EXPECT_EQ(seen.caption, "Warning");
        EXPECT_EQ(seen.text, "Item ' TOOL.EXE' already exists on menu listing ...");
        EXPECT_EQ(seen.buttons, Texts{"OK"});
    }
    closeForm(*form);
}

TEST(AddItems, AFileThatCannotBeReadAddsNothing) {
    const struct {
        const char* name;
        bool folder; // a folder by the name, else nothing at all
    } cases[] = {{"a folder named like a program", true}, {"a file gone before its add", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launcher launcher;
        launcher.addProbe("Probe", "probe.exe");
        const std::string bad = launcher.folder.file("x.exe");
        if (c.folder) {
            ASSERT_TRUE(CreateDirectoryA(bad.c_str(), nullptr));
        }
        auto form = launcher.start();
        const Snapshot before = snapshot(*form);

        DialogWatcher dialogs;
        qdtest::dropFiles(form->Handle(), {bad});
        EXPECT_EQ(snapshot(*form), before);
        ASSERT_EQ(dialogs.seen().size(), 1u);
        EXPECT_EQ(dialogs.seen()[0].caption, " Quill'Deck");
        EXPECT_EQ(dialogs.seen()[0].text, "File not found !");
        EXPECT_EQ(dialogs.seen()[0].buttons, Texts{"OK"});
        closeForm(*form);
    }
}

// The catalogue holds ANSI text: a folder named in a script the code page
// lacks is stored by its short name, which still finds the program after a
// restart; a name the code page can spell is stored as it is.
TEST(AddItems, AFolderNamedInAnotherScriptIsStoredByItsShortName) {
    Launcher launcher;
    const std::wstring root = WidePath(launcher.folder.path());
    const std::wstring foreign = root + L"tools-\u65E5\u672C";
    const std::wstring accented = root + L"Tools-\u00E9";
    for (const std::wstring& folder : {foreign, accented}) {
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        ASSERT_TRUE(CopyFileW(WidePath(qdtest::builtFile(QD_SAMPLE_BARE)).c_str(),
                              (folder + L"\\x.exe").c_str(), FALSE));
    }
    wchar_t shortName[MAX_PATH] = {};
    ASSERT_TRUE(GetShortPathNameW(foreign.c_str(), shortName, MAX_PATH))
        << "error " << GetLastError();
    const std::wstring shortFolder = shortName;
    const AnsiText storedFolder =
        AnsiFromWide(shortFolder.substr(shortFolder.rfind(L'\\') + 1)).lower();
    {
        auto form = launcher.start();
        DialogWatcher dialogs;
        qdtest::dropNames(form->Handle(),
                          std::vector<std::wstring>{foreign + L"\\X.exe", accented + L"\\x.exe"});
        EXPECT_TRUE(dialogs.seen().empty());
        ASSERT_EQ(seam(*form).Table().rowCount(), 2);
        EXPECT_EQ(seam(*form).Table().cell(ColRelativePath, 0), storedFolder + "\\x.exe");
        EXPECT_EQ(seam(*form).Table().cell(ColRelativePath, 1),
                  AnsiFromWide(L"tools-\u00E9\\x.exe"));
        EXPECT_EQ(seam(*form).Table().cell(ColTitle, 0), "x.exe");
        closeForm(*form);
    }
    // Started again from what was saved, with the programs checked.
    DialogWatcher dialogs;
    auto again = launcher.startAgain();
    EXPECT_TRUE(dialogs.seen().empty());
    ASSERT_EQ(seam(*again).Table().rowCount(), 2);
    EXPECT_FALSE(seam(*again).Table().isDisabled(0));
    EXPECT_FALSE(seam(*again).Table().isDisabled(1));
}

// On Japanese, Chinese and Korean systems the catalogue holds double-byte
// text, where a character's second byte may be a capital letter, a backslash
// or a bar: "\u30B2" (a katakana) is 83 51 in code page 932, a 'Q'; "\u8868"
// is 95 5C; "\u30DD" is 83 7C. Per code page, a folder and a file whose
// characters have such second bytes (949 has no backslash or bar there).
struct DoubleByteNames {
    UINT codePage;
    const wchar_t* folder;
    const wchar_t* file;
};
constexpr DoubleByteNames DoubleByteNamesByCodePage[] = {
    {932, L"\u30B2\u30FC\u30E0\u30BD", L"\u8868\u30DD.exe"},
    {936, L"\u4E04\u4E57", L"\u4E85.exe"},
    {949, L"\uAC02", L"\uAC02\uAC02.exe"},
    {950, L"\u4E01\u4E48", L"\u541C.exe"},
};

// Dropped programs keep such names byte for byte (never lower-cased, never cut
// at such a byte, a record never split at such a bar), are found again after
// a restart with the check on, start, and are removed. Its own test entries
// run this under each code page.
TEST(AddItems, DoubleByteNamesAreKeptByteForByteUnderTheSystemsCodePage) {
    const char* codePage = std::getenv("QD_EXPECT_ACP");
    if (!codePage) GTEST_SKIP() << "runs in its own entry, under another code page";
    ASSERT_EQ(GetACP(), std::strtoul(codePage, nullptr, 10));
    const auto names =
        std::find_if(std::begin(DoubleByteNamesByCodePage), std::end(DoubleByteNamesByCodePage),
                     [](const DoubleByteNames& n) { return n.codePage == GetACP(); });
    ASSERT_NE(names, std::end(DoubleByteNamesByCodePage)) << "no names for this code page";
    Launcher launcher;
    launcher.setPreference("ConfirmDelete", "0");
    const std::wstring root = WidePath(launcher.folder.path());
    const std::wstring folder = root + names->folder, tools = root + L"tools";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(tools.c_str(), nullptr));
    const std::wstring programs[] = {folder + L"\\x.exe", tools + L"\\" + names->file};
    for (const std::wstring& program : programs)
        ASSERT_TRUE(
            CopyFileW(WidePath(qdtest::launchProbeProgram()).c_str(), program.c_str(), FALSE));
    const AnsiText file = AnsiFromWide(names->file);
    const RowCells expected[] = {
        {"x.exe", AnsiFromWide(names->folder) + "\\x.exe", "x.exe"},
        {file, "tools\\" + file, file},
    };
    {
        auto form = launcher.start();
        DialogWatcher dialogs;
        qdtest::dropNames(form->Handle(),
                          std::vector<std::wstring>(std::begin(programs), std::end(programs)));
        EXPECT_TRUE(dialogs.seen().empty());
        ASSERT_EQ(seam(*form).Table().rowCount(), 2);
        for (int row = 0; row < 2; ++row)
            for (const int column : {ColTitle, ColRelativePath, ColFileName})
                EXPECT_EQ(seam(*form).Table().cell(column, row), expected[row][column]) << row;
        closeForm(*form);
    }
    // Started again, with the programs checked: both are there, whole, and start.
    DialogWatcher dialogs;
    auto again = launcher.startAgain();
    EXPECT_TRUE(dialogs.seen().empty());
    ASSERT_EQ(seam(*again).Table().rowCount(), 2);
    // The test's file reads take ANSI names, which these are in this code page.
    const std::string reportFolders[] = {AnsiFromWide(folder + L"\\").bytes(),
                                         AnsiFromWide(tools + L"\\").bytes()};
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(seam(*again).Table().cell(ColRelativePath, row), expected[row][ColRelativePath]);
        EXPECT_FALSE(seam(*again).Table().isDisabled(row));
        qdtest::clickRow(*again, row);
        qdtest::typeKeys({VK_RETURN});
        EXPECT_NE(qdtest::probeReport(reportFolders[row]), "") << "row " << row << " did not start";
    }
    pressRemove(*again);
    pressRemove(*again);
    EXPECT_TRUE(seam(*again).Table().isEmpty());
    EXPECT_TRUE(dialogs.seen().empty());
}

// Both twins of the identical-prefix (SHAttered) and of the chosen-prefix
// ("Shambles") attack: a fingerprint of either would accept the other.
constexpr const char* CollisionAttackFiles[] = {"shattered-1.pdf", "shattered-2.pdf",
                                                "sha-mbles-1.bin", "sha-mbles-2.bin"};

TEST(AddItems, AFileCarryingACollisionAttackAddsNothing) {
    Launcher launcher;
    launcher.addProbe("Probe", "probe.exe");
    auto form = launcher.start();
    const Snapshot before = snapshot(*form);
    for (const char* attack : CollisionAttackFiles) {
        SCOPED_TRACE(attack);
        const std::string twin = launcher.folder.file(std::string(attack) + ".exe");
        copySample((std::string(QD_SHA1DC_TEST_DIR "/") + attack).c_str(), twin);
        DialogWatcher dialogs;
        qdtest::dropFiles(form->Handle(), {twin});
        EXPECT_EQ(snapshot(*form), before);
        ASSERT_EQ(dialogs.seen().size(), 1u);
        EXPECT_EQ(dialogs.seen()[0].caption, " Quill'Deck");
        EXPECT_EQ(dialogs.seen()[0].text,
                  "Cannot add \"" + twin + "\": the file carries a SHA-1 collision attack.");
    }
    closeForm(*form);
}

// A dropped folder is one add: its programs are fingerprinted as a single
// program is (here on a thread of their own), and what could not be added is
// told in one summary, with why.
TEST(AddItems, AFolderIsAddedWithItsFingerprintsAndOneSummary) {
    Launcher launcher;
    auto form = launcher.start();
    const std::string folder = launcher.folder.file("Programs");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    copySample(QD_SAMPLE_BARE, folder + "\\good.exe");
    copySample((std::string(QD_SHA1DC_TEST_DIR "/") + CollisionAttackFiles[0]).c_str(),
               folder + "\\twin.exe");
    copySample(QD_SAMPLE_BARE, folder + "\\locked.exe");
    // Held open by another program that shares it with nobody.
    const UniqueKernelHandle locked(CreateFileA((folder + "\\locked.exe").c_str(), GENERIC_READ, 0,
                                                nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked);
    DialogWatcher dialogs;
    qdtest::dropFiles(form->Handle(), {folder});
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].caption, "Information");
    EXPECT_EQ(dialogs.seen()[0].text, "Added 1 program.\r\n\r\nNot added:\r\n"
                                      "\"locked.exe\": could not be read: File not found !\r\n"
                                      "\"twin.exe\": carries a SHA-1 collision attack\r\n");
    const ItemTable& table = seam(*form).Table();
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.cell(ColRelativePath, 0), "programs\\good.exe");
    EXPECT_EQ(table.cell(ColFingerprint, 0), fingerprintOf(readFile(folder + "\\good.exe")));
    closeForm(*form);
}

// A launcher of three items with images of their own, the middle one current.
struct ThreeItems {
    Launcher launcher;
    qdtest::OpenForm form;

    explicit ThreeItems(const char* confirmDelete) {
        const Titles names = {"First", "Second", "Third"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            launcher.addProbe(names[i], "probe" + std::to_string(i) + ".exe");
            IconImage icon;
            icon.pixels.fill(0x000000FFu << (8 * i));
            launcher.table.setIcon(static_cast<int>(i), icon);
        }
        launcher.setPreference("ConfirmDelete", confirmDelete);
        form = launcher.start();
        qdtest::clickRow(*form, 1);
    }
    ~ThreeItems() { closeForm(*form); }
};

TEST(RemoveItems, TheQuestionDecidesAndTheCurrentRowEndsOnTheLastRow) {
    enum class Answer { Ok, Cancel, EscapeKey, NotAsked };
    const struct {
        const char* name;
        const char* confirmDelete;
        Answer answer;
        bool removed;
    } cases[] = {
        {"OK", "1", Answer::Ok, true},
        {"Cancel", "1", Answer::Cancel, false},
        {"Escape", "1", Answer::EscapeKey, false},
        {"no question", "0", Answer::NotAsked, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeItems items(c.confirmDelete);
        TForm1& form = *items.form;
        const Snapshot before = snapshot(form);
        {
            // Escape is a real key press, sent as the box opens; the watcher's own
            // answer (no button) leaves the box to it. A box that should not
            // come at all is answered OK, so that it would show.
            DialogWatcher dialogs(c.answer == Answer::Cancel      ? IDCANCEL
                                  : c.answer == Answer::EscapeKey ? 0
                                                                  : IDOK);
            if (c.answer == Answer::EscapeKey) dialogs.onShown = [] { qdtest::sendKey(VK_ESCAPE); };
            pressRemove(form);
            if (c.answer == Answer::NotAsked) {
                EXPECT_TRUE(dialogs.seen().empty());
            } else {
                ASSERT_EQ(dialogs.seen().size(), 1u);
                EXPECT_EQ(dialogs.seen()[0].caption, "Warning");
                EXPECT_EQ(dialogs.seen()[0].text, "Sure to delete this item?");
                EXPECT_EQ(dialogs.seen()[0].buttons, (Texts{"OK", "Cancel"}));
            }
        }
        const ItemTable& table = seam(form).Table();
        if (c.removed) {
            // The old third row moved up with its image and its tray entry.
            EXPECT_EQ(titles(table), (Titles{"First", "Third"}));
            ASSERT_EQ(table.imageCount(), 2);
            EXPECT_EQ(table.icon(0), before.icons[0]);
            EXPECT_EQ(table.icon(1), before.icons[2]);
            EXPECT_EQ(trayCaptions(form), (Texts{"&Restore", "", "First", "Third", "", "E&xit"}));
        } else {
            EXPECT_EQ(snapshot(form), before);
        }
        EXPECT_EQ(table.currentRow(), 1);
        EXPECT_FALSE(seam(form).ToolButton_delete->Down());
    }
}

TEST(RemoveItems, TheDeleteKeyInTheListRemovesTheCurrentItem) {
    ThreeItems items("0");
    TForm1& form = *items.form;
    qdtest::clickRow(form, 0);
    ASSERT_EQ(GetFocus(), seam(form).StringGrid1->Handle());
    qdtest::typeKeys({VK_DELETE});
    EXPECT_EQ(titles(seam(form).Table()), (Titles{"Second", "Third"}));
    EXPECT_EQ(seam(form).Table().currentRow(), 1);
}

// The row goes whether or not the file can: a catalogue another program
// holds is reported, and the list, the tray and the buttons still follow.
TEST(RemoveItems, RemovingTheOnlyItemDeletesTheCatalogueAtOnce) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "catalogue held by another program" : "catalogue free");
        Launcher launcher;
        launcher.addProbe("Only", "only.exe");
        launcher.setPreference("ConfirmDelete", "0");
        auto form = launcher.start();
        const std::string catalogue = seam(*form).CataloguePath();
        ASSERT_TRUE(qdtest::fileExists(catalogue));
        ASSERT_TRUE(seam(*form).ToolButton_delete->Enabled());
        UniqueKernelHandle holder;
        if (held)
            holder.reset(CreateFileA(catalogue.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, 0, nullptr));

        DialogWatcher dialogs;
        pressRemove(*form);
        EXPECT_EQ(qdtest::fileExists(catalogue), held);
        if (held) {
            ASSERT_EQ(dialogs.seen().size(), 1u);
            EXPECT_EQ(dialogs.seen()[0].text.rfind("Cannot delete file \"" + catalogue + "\".", 0),
                      0u)
                << dialogs.seen()[0].text;
        } else {
            EXPECT_TRUE(dialogs.seen().empty());
        }
        const ItemTable& table = seam(*form).Table();
        EXPECT_TRUE(table.isEmpty());
        ASSERT_EQ(table.rowCount(), 1);
        EXPECT_EQ(table.cells(0), RowCells{});
        EXPECT_EQ(table.imageCount(), 0);
        EXPECT_EQ(trayCaptions(*form), (Texts{"&Restore", "", "E&xit"}));
        EXPECT_FALSE(seam(*form).ToolButton_edit->Enabled());
        EXPECT_FALSE(seam(*form).ToolButton_delete->Enabled());
        holder.reset();
        closeForm(*form);
    }
}

TEST(RemoveItems, AfterRemovalsEveryTrayEntryLaunchesTheItemItShows) {
    Launcher launcher;
    launcher.addProbe("Alpha", "alpha.exe");
    launcher.addProbe("Beta", "beta.exe");
    launcher.addProbe("Gamma", "gamma.exe");
    launcher.setPreference("ConfirmDelete", "0");
    const std::string tools = launcher.folder.file("tools\\");
    auto form = launcher.start();
    // One more by drop; it has no product name, so its title is its file name.
    copySample(QD_LAUNCH_PROBE, tools + "delta.exe");
    qdtest::dropFiles(form->Handle(), {tools + "delta.exe"});
    qdtest::clickRow(*form, 1);
    pressRemove(*form);
    qdtest::clickRow(*form, 0);
    pressRemove(*form);

    const Texts tray = trayCaptions(*form);
    ASSERT_EQ(tray, (Texts{"&Restore", "", "Gamma", "delta.exe", "", "E&xit"}));
    const std::map<std::string, std::string> programOf = {{"Gamma", "gamma.exe"},
                                                          {"delta.exe", "delta.exe"}};
    for (int position = 2; position < 4; ++position) {
        SCOPED_TRACE(tray[position]);
        DeleteFileA((tools + "probe-out.txt").c_str());
        qdtest::chooseTrayEntry(*form, position);
        EXPECT_NE(qdtest::probeReport(tools).find("self:" + programOf.at(tray[position]) + "\n"),
                  std::string::npos);
    }
    closeForm(*form);
}

} // namespace
} // namespace qd
