#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/AddSummary.h"

namespace qd {

// Which programs a chosen or dropped folder adds. Paths are Windows paths in
// UTF-8 with backslashes; names are matched without regard to ASCII case.
//
// - A folder holding App\AppInfo\appinfo.ini is a PortableApps.com Format
//   app: its [Control] Start program at its top, titled and grouped by its
//   appinfo.ini; nothing else inside it.
// - Otherwise the programs at the folder's top, then, subfolder by subfolder,
//   each subfolder that is an app, or else the programs at its top.
// - A folder named PortableApps (the chosen one, or one just under it, as on
//   a stick) holds apps only: its subfolders that are no app are passed over,
//   as its CommonFiles are.
// Nothing deeper is looked at: the chosen folder, its subfolders, and the
// subfolders of a PortableApps folder under it, each with the App\AppInfo
// inside an app, so links that loop cannot make the scan go on.
// Names go in order, sorted without regard to ASCII case.

struct FolderEntry {
    std::string name;
    bool folder = false;
};

class ScanFileSystem {
  public:
    virtual ~ScanFileSystem() = default;
    // The folder's entries; nothing when it cannot be listed.
    virtual std::optional<std::vector<FolderEntry>> list(const std::string& folder) = 0;
    // The file's bytes; nothing when it cannot be read or holds more than
    // MaxAppInfoBytes.
    virtual std::optional<std::string> readSmallFile(const std::string& path) = 0;
    // The version resource's FileDescription (UTF-8), empty when there is none.
    virtual std::string programDescription(const std::string& path) = 0;
    // The user asked to stop: the scan ends and keeps what it found.
    virtual bool cancelled() = 0;
};

struct FoundProgram {
    std::string path;
    // Empty: the title is taken from the program's file, as for any added program.
    std::string title;
    // Empty: no group of its own.
    std::string category;
};

struct FolderScanResult {
    std::vector<FoundProgram> found;
    // Entries the scan passed over, with why: HelperProgram, NotAnApp,
    // StartMissing, CannotList, FolderTooLarge, NoProgramFound.
    std::vector<FileOutcome> skipped;
    bool cancelled = false;
};

// A scan that finds more programs than this asks the user before adding them.
constexpr std::size_t AddWithoutAskingUpTo = 50;
// A folder with more entries than this is no folder of programs: it is
// passed over whole rather than looked through.
constexpr std::size_t MaxFolderEntries = 10000;

FolderScanResult scanFolder(ScanFileSystem& files, const std::string& folder);

// Uninstallers, updaters, installers and crash reporters, known by a helper
// word in the file name, or at the end of the version description
// ("Notepad++ Installer", not "Inno Setup Compiler").
bool isHelperProgram(std::string_view fileName, std::string_view description);

} // namespace qd
