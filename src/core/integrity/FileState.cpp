#include "core/integrity/FileState.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/common/AnsiText.h"

namespace qd {

namespace {
// Paths of this many bytes or more get the extended-length prefix.
constexpr std::size_t MaxPath = 260;

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDrivePath(const std::string& path) {
    return path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\';
}

bool isUncPath(const std::string& path) {
    return path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '?' &&
           path[2] != '.' && path[2] != '\\';
}
bool isSlash(char c) {
    return c == '\\' || c == '/';
}

bool isReservedDeviceName(std::string_view name) {
    // The name up to its first dot, without the spaces Windows drops.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    const std::string upper = asciiUpper(std::string(name));
    static constexpr std::array<std::string_view, 6> Fixed{"CON", "PRN",    "AUX",
                                                           "NUL", "CONIN$", "CONOUT$"};
    if (std::find(Fixed.begin(), Fixed.end(), upper) != Fixed.end()) return true;
    // Matches COM1 to COM9 and LPT1 to LPT9; COM0 and COM10 do not match.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}
} // namespace

FileState judgeLookup(LookupOutcome outcome, bool rootReachable) {
    switch (outcome) {
    case LookupOutcome::File:
        return FileState::Exists;
    case LookupOutcome::Folder: // a folder is not an executable
        return FileState::Missing;
    case LookupOutcome::FileNotFound: // some file systems say so for a drive that is not there
    case LookupOutcome::PathNotFound:
        // A missing path counts as Missing only when its drive or share answered; otherwise the
        // item may lie on a medium that is absent.
        return rootReachable ? FileState::Missing : FileState::Unknown;
    case LookupOutcome::OtherError:
        break;
    }
    // Any other error gives no verdict.
    return FileState::Unknown;
}

std::string pathRoot(const std::string& fullPath) {
    // "C:\dir\app.exe" gives "C:\".
    if (isDrivePath(fullPath)) return fullPath.substr(0, 3);
    if (!isUncPath(fullPath)) return "";
    const std::size_t server = fullPath.find('\\', 2);
    // A server name with no share after it gives no root.
    if (server == std::string::npos || server == 2) return "";
    const std::size_t share = fullPath.find('\\', server + 1);
    // An empty share name, as in "\\srv\\x", gives no root.
    if (share == server + 1) return "";
    // "\\srv\share\a.exe" gives "\\srv\share\", and "\\srv\share" alone gets the trailing
    // backslash added.
    return share == std::string::npos ? fullPath + "\\" : fullPath.substr(0, share + 1);
}

bool namesDevice(const std::string& fullPath) {
    if (fullPath.size() >= 4 && isSlash(fullPath[0]) && isSlash(fullPath[1]) &&
        (fullPath[2] == '.' || fullPath[2] == '?') && isSlash(fullPath[3])) {
        const std::string rest = fullPath.substr(4);
        const bool uncPath =
            rest.size() >= 4 && asciiUpper(rest.substr(0, 3)) == "UNC" && isSlash(rest[3]);
        return !(isDrivePath(rest) || uncPath);
    }
    // Otherwise only the last component is checked, so "C:\dir\nul.txt" names a device.
    const std::size_t slash = fullPath.find_last_of("\\/");
    return isReservedDeviceName(
        std::string_view(fullPath).substr(slash == std::string::npos ? 0 : slash + 1));
}

std::string extendedLengthPath(const std::string& fullPath) {
    if (fullPath.size() < MaxPath) return fullPath;
    if (isDrivePath(fullPath)) return "\\\\?\\" + fullPath;
    if (isUncPath(fullPath)) return "\\\\?\\UNC\\" + fullPath.substr(2);
    // Relative paths and other long forms are returned unchanged.
    return fullPath;
}

} // namespace qd
