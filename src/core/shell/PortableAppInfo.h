#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qd {

// What an app of the PortableApps.com Format says of itself in
// App\AppInfo\appinfo.ini: the program that starts it, its name and its
// category. Every text here is UTF-8.
struct PortableAppInfo {
    // [Control] Start: a plain file name at the app folder's top, ending in ".exe".
    std::string start;
    // [Details] Name, or the app folder's name when the file gives none.
    std::string name;
    // [Details] Category, empty when the file gives none.
    std::string category;
};

// Why a folder with an appinfo.ini is not taken as an app.
enum class AppInfoProblem {
    None,
    CannotRead,        // the file could not be read at all (the caller's finding)
    NotText,           // binary, or UTF-16 that does not decode
    NoStart,           // [Control] Start missing or empty
    StartNotAFileName, // Start leaves the app folder's top, or is not a file name
    StartNotAProgram,  // Start does not end in ".exe"
};

struct AppInfoReading {
    PortableAppInfo app;
    AppInfoProblem problem = AppInfoProblem::None;
    bool isApp() const { return problem == AppInfoProblem::None; }
};

// Larger files are not an appinfo.ini: the reader refuses them unread.
constexpr std::size_t MaxAppInfoBytes = 64 * 1024;

// Reads the file's bytes: UTF-8 with or without its byte order mark, or
// UTF-16 (either byte order) with its mark, which is converted. A Name or
// Category that is not UTF-8 (an old file in a code page) counts as absent.
AppInfoReading readPortableAppInfo(std::string_view bytes, std::string_view appFolderName);

} // namespace qd
