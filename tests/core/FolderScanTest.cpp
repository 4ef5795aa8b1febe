/*
 * Runs scanFolder against FakeDisk, an in-memory ScanFileSystem, and compares what it finds and
 * skips with expected lists. Found programs are reduced to path, title and category, and skipped
 * ones to path, outcome, detail and app-info problem, so each check compares a whole ordered
 * vector. The cases cover PortableApps.com Format apps reached through their appinfo.ini Start
 * entry, plain folders searched one level down, helper programs, folders that cannot be listed or
 * are too large, and cancellation after any number of disk calls.
 */
#include "core/shell/FolderScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace qd {
namespace {

// A disk made of file paths: a folder is any path that a file's path passes
// through. Listings come in reverse order, so the scan's own order shows, and
// hold "." and ".." as Windows' do.
class FakeDisk : public ScanFileSystem {
  public:
    // Records the file and every prefix that ends before a backslash as a folder. For "E:\a\b.exe"
    // those are "E:" and "E:\a", so the drive root is a folder key too.
    void add(const std::string& path, std::string bytes = {}) {
        files[path] = std::move(bytes);
        for (std::size_t slash = path.find('\\'); slash != std::string::npos;
             slash = path.find('\\', slash + 1))
            folders.insert(path.substr(0, slash));
    }

    std::optional<std::vector<FolderEntry>> list(const std::string& folder) override {
        // Every disk request adds to calls, which is what cancelled() compares against
        // cancelAfter.
        ++calls;
        // "E:" names the drive's current folder, not its root.
        if (folder.size() == 2 && folder[1] == ':') return std::nullopt;
        std::string key = folder;
        // Drops one trailing backslash so that "E:\" and "E:\PortableApps\" match the keys add
        // stored.
        if (key.ends_with('\\')) key.pop_back();
        // An unknown or blocked folder answers nullopt, which the scan reports as CannotList.
        if (!folders.contains(key) || unlistable.contains(key)) return std::nullopt;
        std::vector<FolderEntry> entries;
        // Keeps direct children only: the text before the last backslash must equal the folder key
        // exactly, so deeper paths are ignored.
        auto addChild = [&](const std::string& path, bool folder) {
            const std::size_t slash = path.rfind('\\');
            if (slash != std::string::npos && path.substr(0, slash) == key)
                entries.push_back({path.substr(slash + 1), folder});
        };
        for (const auto& [path, bytes] : files)
            addChild(path, false);
        for (const std::string& path : folders)
            addChild(path, true);
        entries.push_back({".", true});
        entries.push_back({"..", true});
        // Reversing after the dot entries are pushed puts "." and ".." first and the sorted names
        // in descending order, so any ascending order in the results is the scan's own.
        std::reverse(entries.begin(), entries.end());
        return entries;
    }
    std::optional<std::string> readSmallFile(const std::string& path) override {
        ++calls;
        // Unreadable files and missing paths, folders included, both answer nullopt.
        if (unreadable.contains(path) || !files.contains(path)) return std::nullopt;
        return files.at(path);
    }
    std::string programDescription(const std::string& path) override {
        ++calls;
        return descriptions.contains(path) ? descriptions.at(path) : "";
    }
    // cancelled() does not itself add to calls, so cancelAfter = n lets exactly n disk requests
    // run before the scan sees the stop, and 0 stops it before the first.
    bool cancelled() override { return calls >= cancelAfter; }

    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::set<std::string> unlistable;
    std::set<std::string> unreadable;
    std::map<std::string, std::string> descriptions;
    // The maximum means no stop is ever signalled.
    std::size_t cancelAfter = std::numeric_limits<std::size_t>::max();
    std::size_t calls = 0;
};

// An app in the PortableApps.com Format, with the programs and helpers that
// its App\ and Data\ folders hold and a launcher's help beside it.
void addApp(FakeDisk& disk, const std::string& folder, const std::string& appInfo,
            const std::string& launcher) {
    disk.add(folder + "\\App\\AppInfo\\appinfo.ini", appInfo);
    disk.add(folder + "\\App\\AppInfo\\appicon.ico");
    // An empty launcher name leaves the Start program absent, which the StartMissing cases need.
    if (!launcher.empty()) disk.add(folder + "\\" + launcher);
    disk.add(folder + "\\Help.exe");
    // These programs inside App, Data and Other must never be found, since an app is not looked
    // into.
    disk.add(folder + "\\App\\Program\\program.exe");
    disk.add(folder + "\\App\\Program\\uninstall.exe");
    disk.add(folder + "\\App\\Program\\updater.exe");
    disk.add(folder + "\\Data\\settings\\tool.exe");
    disk.add(folder + "\\Other\\Source\\PortableApps.comLauncher.exe");
}

std::string appInfo(const std::string& start, const std::string& details) {
    // Details must bring their own CRLF endings; Start names the launcher the app's folder should
    // hold.
    return "[Format]\r\nType=PortableApps.comFormat\r\n[Details]\r\n" + details +
           "[Control]\r\nIcons=1\r\nStart=" + start + "\r\n";
}

// A stick as the PortableApps.com Platform leaves it, with five apps.
FakeDisk stick() {
    FakeDisk disk;
    disk.add("E:\\Start.exe");
    disk.add("E:\\autorun.inf");
    disk.add("E:\\Documents\\Music\\player.exe");
    addApp(disk, "E:\\PortableApps\\GIMPPortable",
           appInfo("GIMPPortable.exe", "Name=GIMP Portable\r\nCategory=Graphics & Pictures\r\n"),
           "GIMPPortable.exe");
    addApp(disk, "E:\\PortableApps\\FirefoxPortable",
           "\xEF\xBB\xBF" + appInfo("FirefoxPortable.exe",
                                    "Name=Mozilla Firefox, Portable\r\nCategory=Internet\r\n"),
           "FirefoxPortable.exe");
    // Names in another case than the format's.
    disk.add(
        "E:\\PortableApps\\NotepadPPPortable\\app\\appinfo\\APPINFO.INI",
        appInfo("Notepad++Portable.exe", "Name=Notepad++ Portable\r\nCategory=Development\r\n"));
    disk.add("E:\\PortableApps\\NotepadPPPortable\\NOTEPAD++PORTABLE.EXE");
    disk.add("E:\\PortableApps\\NotepadPPPortable\\app\\Notepad++\\notepad++.exe");
    addApp(disk, "E:\\PortableApps\\VLCPortable",
           appInfo("VLCPortable.exe", "Name=VLC media player\r\nCategory=Music & Video\r\n"),
           "VLCPortable.exe");
    // This app has no Name or Category, so FiveApps expects the launcher's name without .exe as
    // title and an empty category.
    addApp(disk, "E:\\PortableApps\\7-ZipPortable", appInfo("7-ZipPortable.exe", ""),
           "7-ZipPortable.exe");
    // What the Platform keeps beside the apps: no app of its own.
    disk.add("E:\\PortableApps\\CommonFiles\\Java\\bin\\java.exe");
    disk.add("E:\\PortableApps\\CommonFiles\\tool.exe");
    disk.add("E:\\PortableApps\\PortableApps.com\\PortableAppsPlatform.exe");
    return disk;
}

struct Found {
    std::string path, title, category;
    bool operator==(const Found&) const = default;
};

std::vector<Found> foundIn(const FolderScanResult& result) {
    std::vector<Found> found;
    for (const FoundProgram& program : result.found)
        found.push_back({program.path, program.title, program.category});
    return found;
}

std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.path << " | " << found.title << " | " << found.category;
}

// appInfo defaults to None so that rows for other outcomes can leave it out.
struct Skipped {
    std::string path;
    AddOutcome outcome;
    std::string detail;
    AppInfoProblem appInfo = AppInfoProblem::None;
    bool operator==(const Skipped&) const = default;
};

std::vector<Skipped> skippedIn(const FolderScanResult& result) {
    std::vector<Skipped> skipped;
    for (const FileOutcome& file : result.skipped) {
        // Every skipped entry from a folder scan must be marked as added via Folder.
        EXPECT_EQ(file.via, AddedVia::Folder) << file.path;
        skipped.push_back({file.path, file.outcome, file.detail, file.appInfo});
    }
    return skipped;
}

std::ostream& operator<<(std::ostream& out, const Skipped& skipped) {
    return out << skipped.path << " | " << static_cast<int>(skipped.outcome) << " | "
               << skipped.detail << " | " << static_cast<int>(skipped.appInfo);
}

// In path order, with titles from each appinfo Name. NotepadPP's launcher keeps its upper-case
// name as stored on disk.
const std::vector<Found> FiveApps = {
    {"E:\\PortableApps\\7-ZipPortable\\7-ZipPortable.exe", "7-ZipPortable", ""},
    {"E:\\PortableApps\\FirefoxPortable\\FirefoxPortable.exe", "Mozilla Firefox, Portable",
     "Internet"},
    {"E:\\PortableApps\\GIMPPortable\\GIMPPortable.exe", "GIMP Portable", "Graphics & Pictures"},
    {"E:\\PortableApps\\NotepadPPPortable\\NOTEPAD++PORTABLE.EXE", "Notepad++ Portable",
     "Development"},
    {"E:\\PortableApps\\VLCPortable\\VLCPortable.exe", "VLC media player", "Music & Video"},
};

TEST(FolderScan, APortableAppsFolderAddsEachAppsLauncherAndNothingInsideTheApps) {
    FakeDisk disk = stick();
    for (const char* folder : {"E:\\PortableApps", "E:\\PortableApps\\"}) {
        // With or without a trailing backslash the same five launchers come back, and CommonFiles
        // and PortableApps.com add nothing even though their programs lie one level down.
        const FolderScanResult result = scanFolder(disk, folder);
        EXPECT_EQ(foundIn(result), FiveApps) << folder;
        EXPECT_TRUE(result.skipped.empty()) << folder;
        EXPECT_FALSE(result.cancelled);
    }
    // The stick's root: its own programs, its folders' and the apps.
    std::vector<Found> expected = {{"E:\\Start.exe", "", ""}};
    expected.insert(expected.end(), FiveApps.begin(), FiveApps.end());
    // From the root, Start.exe is found, autorun.inf is no program, and Documents\Music\player.exe
    // lies two levels down, so it is not expected.
    for (const char* root : {"E:", "E:\\"}) {
        const FolderScanResult result = scanFolder(disk, root);
        EXPECT_EQ(foundIn(result), expected) << root;
        EXPECT_TRUE(result.skipped.empty()) << root;
    }
    // One app chosen or dropped by itself.
    EXPECT_EQ(foundIn(scanFolder(disk, "E:\\PortableApps\\GIMPPortable\\")),
              std::vector<Found>{FiveApps[2]});
    // Scanning an app folder itself yields just its launcher, here with appinfo folder and file
    // names in another case than the format's.
    EXPECT_EQ(foundIn(scanFolder(disk, "E:\\PortableApps\\NotepadPPPortable")),
              std::vector<Found>{FiveApps[3]});
}

// Each broken app is skipped under its folder path, in name order. A bad appinfo gives NotAnApp
// with the problem, a missing or non-file Start gives StartMissing with the Start name as detail,
// and no program inside any of these apps is found.
TEST(FolderScan, AnAppWhoseAppInfoFailsIsReportedAndStillNotLookedInto) {
    FakeDisk disk;
    const std::string apps = "E:\\Apps\\PortableApps";
    addApp(disk, apps + "\\Good", appInfo("Good.exe", "Name=Good\r\n"), "Good.exe");
    addApp(disk, apps + "\\Gone", appInfo("Gone.exe", ""), "");
    // A Start that climbs out of its app folder is rejected as StartNotAFileName, even though it
    // points at a real launcher.
    addApp(disk, apps + "\\Escapes", appInfo("..\\Good\\Good.exe", ""), "Escapes.exe");
    addApp(disk, apps + "\\NoStart", "[Control]\r\nIcons=1\r\n", "NoStart.exe");
    addApp(disk, apps + "\\Binary", std::string("\0\1\2", 3), "Binary.exe");
    addApp(disk, apps + "\\Locked", appInfo("Locked.exe", ""), "Locked.exe");
    disk.unreadable.insert(apps + "\\Locked\\App\\AppInfo\\appinfo.ini");
    // A folder named Start.exe is no program.
    addApp(disk, apps + "\\Folder", appInfo("Folder.exe", ""), "");
    disk.add(apps + "\\Folder\\Folder.exe\\readme.txt");

    const FolderScanResult result = scanFolder(disk, "E:\\Apps");
    EXPECT_EQ(foundIn(result), (std::vector<Found>{{apps + "\\Good\\Good.exe", "Good", ""}}));
    using enum AddOutcome;
    EXPECT_EQ(skippedIn(result),
              (std::vector<Skipped>{
                  {apps + "\\Binary", NotAnApp, "", AppInfoProblem::NotText},
                  {apps + "\\Escapes", NotAnApp, "", AppInfoProblem::StartNotAFileName},
                  {apps + "\\Folder", StartMissing, "Folder.exe"},
                  {apps + "\\Gone", StartMissing, "Gone.exe"},
                  {apps + "\\Locked", NotAnApp, "", AppInfoProblem::CannotRead},
                  {apps + "\\NoStart", NotAnApp, "", AppInfoProblem::NoStart},
              }));
}

TEST(FolderScan, APlainFolderAddsProgramsOneLevelDownAtMostAndSkipsHelpers) {
    FakeDisk disk;
    for (const char* file :
         {"readme.txt", "Zed.EXE", "alpha.exe", "unins000.exe", "Setup_x64.exe", "npp.exe",
          "Beta\\beta.exe", "Beta\\updater.exe", "Beta\\CrashSender.exe", "Beta\\Deep\\deep.exe",
          "Inno\\Compil32.exe", "Inno\\UpdateChecker.exe", "Inno\\App\\Tool\\tool.exe"})
        disk.add(std::string("D:\\Tools\\") + file);
    addApp(disk, "D:\\Tools\\KeePassPortable", appInfo("KeePassPortable.exe", "Name=KeePass\r\n"),
           "KeePassPortable.exe");
    // npp.exe and CrashSender.exe become helpers only through their descriptions. "Inno Setup
    // Compiler" does not end on a helper word, so Compil32 is kept.
    disk.descriptions["D:\\Tools\\npp.exe"] = "Notepad++ Installer";
    disk.descriptions["D:\\Tools\\Beta\\CrashSender.exe"] = "Mozilla Crash Reporter";
    disk.descriptions["D:\\Tools\\Inno\\Compil32.exe"] = "Inno Setup Compiler";

    const FolderScanResult result = scanFolder(disk, "D:\\Tools\\");
    // Files of the scanned folder come first, ordered without regard to case (alpha before Zed),
    // then subfolders' programs by folder name. deep.exe and tool.exe lie two levels down and are
    // not expected.
    EXPECT_EQ(
        foundIn(result),
        (std::vector<Found>{{"D:\\Tools\\alpha.exe", "", ""},
                            {"D:\\Tools\\Zed.EXE", "", ""},
                            {"D:\\Tools\\Beta\\beta.exe", "", ""},
                            {"D:\\Tools\\Inno\\Compil32.exe", "", ""},
                            {"D:\\Tools\\Inno\\UpdateChecker.exe", "", ""},
                            {"D:\\Tools\\KeePassPortable\\KeePassPortable.exe", "KeePass", ""}}));
    using enum AddOutcome;
    // Helpers are reported in the same order as found programs: the folder's own first, then
    // Beta's.
    EXPECT_EQ(skippedIn(result), (std::vector<Skipped>{
                                     {"D:\\Tools\\npp.exe", HelperProgram, ""},
                                     {"D:\\Tools\\Setup_x64.exe", HelperProgram, ""},
                                     {"D:\\Tools\\unins000.exe", HelperProgram, ""},
                                     {"D:\\Tools\\Beta\\CrashSender.exe", HelperProgram, ""},
                                     {"D:\\Tools\\Beta\\updater.exe", HelperProgram, ""},
                                 }));
}

TEST(FolderScan, AFolderThatCannotBeListedIsReportedAndTheRestStillCounts) {
    FakeDisk disk;
    disk.add("D:\\Tools\\a.exe");
    disk.add("D:\\Tools\\Locked\\x.exe");
    disk.add("D:\\Tools\\More\\b.exe");
    disk.add("D:\\Empty\\readme.txt");
    disk.unlistable.insert("D:\\Tools\\Locked");
    const FolderScanResult result = scanFolder(disk, "D:\\Tools");
    EXPECT_EQ(foundIn(result), (std::vector<Found>{{"D:\\Tools\\a.exe", "", ""},
                                                   {"D:\\Tools\\More\\b.exe", "", ""}}));
    // An unlistable subfolder is reported as CannotList, while its siblings are still scanned.
    EXPECT_EQ(skippedIn(result),
              (std::vector<Skipped>{{"D:\\Tools\\Locked", AddOutcome::CannotList, ""}}));

    // Once the scanned folder itself cannot be listed, the whole scan fails with a single
    // CannotList entry whose path carries no trailing backslash.
    disk.unlistable.insert("D:\\Tools");
    struct Case {
        const char* folder;
        Skipped skipped;
    };
    for (const Case& c : {Case{"D:\\Tools\\", {"D:\\Tools", AddOutcome::CannotList, ""}},
                          Case{"D:\\Gone", {"D:\\Gone", AddOutcome::CannotList, ""}},
                          Case{"D:\\Empty", {"D:\\Empty", AddOutcome::NoProgramFound, ""}}}) {
        const FolderScanResult failed = scanFolder(disk, c.folder);
        EXPECT_TRUE(failed.found.empty()) << c.folder;
        EXPECT_EQ(skippedIn(failed), std::vector<Skipped>{c.skipped}) << c.folder;
    }
}

TEST(FolderScan, AFolderOfAbsurdSizeIsPassedOverWhole) {
    FakeDisk disk;
    // Huge holds MaxFolderEntries + 1 files, while Large holds one.exe plus MaxFolderEntries - 1
    // text files, exactly MaxFolderEntries. Only Huge is expected to be passed over.
    for (std::size_t i = 0; i <= MaxFolderEntries; ++i)
        disk.add("D:\\Big\\Huge\\f" + std::to_string(i) + ".exe");
    disk.add("D:\\Big\\Large\\one.exe");
    for (std::size_t i = 1; i < MaxFolderEntries; ++i)
        disk.add("D:\\Big\\Large\\f" + std::to_string(i) + ".txt");
    const FolderScanResult result = scanFolder(disk, "D:\\Big");
    EXPECT_EQ(foundIn(result), (std::vector<Found>{{"D:\\Big\\Large\\one.exe", "", ""}}));
    // The oversized folder is reported once as FolderTooLarge and none of its programs is found.
    EXPECT_EQ(skippedIn(result),
              (std::vector<Skipped>{{"D:\\Big\\Huge", AddOutcome::FolderTooLarge, ""}}));
}

// Escape at any point: the scan asks nothing more of the disk and keeps what
// it found until then, in order.
TEST(FolderScan, EscapeStopsTheScanAndKeepsWhatWasFound) {
    FakeDisk disk = stick();
    disk.add("E:\\Tools\\a.exe");
    disk.add("E:\\Tools\\b.exe");
    // The full scan gives eight programs (Start.exe, the five apps, a.exe and b.exe) and the
    // number of disk calls it needs.
    const std::vector<Found> all = foundIn(scanFolder(disk, "E:\\"));
    const std::size_t calls = disk.calls;
    ASSERT_EQ(all.size(), 8u);
    // For each stop point below that count, the scan must make exactly that many calls, be marked
    // cancelled, and return a prefix of the full list with nothing skipped.
    for (std::size_t escape = 0; escape < calls; ++escape) {
        disk.calls = 0;
        disk.cancelAfter = escape;
        const FolderScanResult result = scanFolder(disk, "E:\\");
        EXPECT_TRUE(result.cancelled) << escape;
        EXPECT_EQ(disk.calls, escape);
        const std::vector<Found> found = foundIn(result);
        ASSERT_LE(found.size(), all.size());
        EXPECT_TRUE(std::equal(found.begin(), found.end(), all.begin())) << escape;
        EXPECT_TRUE(result.skipped.empty()) << "a stop is no empty folder";
    }
    disk.calls = 0;
    // With the limit equal to the full count every call is allowed, so the scan must finish
    // without being marked cancelled.
    disk.cancelAfter = calls;
    EXPECT_FALSE(scanFolder(disk, "E:\\").cancelled);
}

// A name is a helper when one of its words, split at punctuation but not at case changes, is a
// helper word such as setup, update, updater, uninstall or installer; so UpdateChecker, Updates
// and Reinstall are kept. A description counts only when it ends on such a word, a trailing
// version number aside, so "Windows Update MiniTool" is kept.
TEST(HelperProgram, KnownByAWholeWordInItsNameOrTheLastWordsOfItsDescription) {
    struct Case {
        const char* name;
        const char* description;
        bool helper;
    };
    for (const Case& c : {
             Case{"unins000.exe", "", true},
             Case{"Uninstall.exe", "", true},
             Case{"uninst.exe", "", true},
             Case{"Update.exe", "", true},
             Case{"firefox_updater.EXE", "", true},
             Case{"setup-2.1.exe", "", true},
             Case{"npp.8.6.Installer.x64.exe", "", true},
             Case{"crashreporter.exe", "", true},
             Case{"crashpad_handler.exe", "", true},
             Case{"vcredist_x86.exe", "", true},
             Case{"maintenancetool.exe", "", true},
             Case{"helper.exe", "Notepad++ Installer", true},
             Case{"helper.exe", "Mozilla Crash Reporter", true},
             Case{"helper.exe", "Setup/Uninstall", true},
             Case{"helper.exe", "Google Update Setup 1.3", true},
             Case{"UpdateChecker.exe", "", false},
             Case{"Reinstall.exe", "", false},
             Case{"Updates.exe", "", false},
             Case{"firefox.exe", "Firefox", false},
             Case{"Compil32.exe", "Inno Setup Compiler", false},
             Case{"wumt.exe", "Windows Update MiniTool", false},
             Case{"setup", "", true},
             Case{"install.txt.exe", "", true},
         })
        EXPECT_EQ(isHelperProgram(c.name, c.description), c.helper)
            << c.name << " / " << c.description;
}

} // namespace
} // namespace qd
