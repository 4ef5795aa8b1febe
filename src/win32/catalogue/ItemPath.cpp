#include "catalogue/ItemPath.h"

#include <windows.h>

#include <cwctype>
#include <iterator>
#include <string_view>

#include "common/WidePath.h"

namespace qd {

namespace {

bool isSlash(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// "c:" or "\\server\share": the part of a full folder path a path that starts
// with a backslash is taken on.
std::wstring_view driveOf(std::wstring_view folder) {
    if (folder.size() >= 2 && folder[1] == L':') return folder.substr(0, 2);
    std::size_t end = folder.find_first_of(L"\\/", 2);
    if (end != std::wstring_view::npos) end = folder.find_first_of(L"\\/", end + 1);
    return folder.substr(0, end);
}

// The path written out against the folder, as the current directory would
// have taken it; the expansion then only tidies "." and "..".
std::wstring againstFolder(const std::wstring& folder, std::wstring_view path) {
    if (path.size() >= 2 && isSlash(path[0]) && isSlash(path[1])) return std::wstring(path);
    if (path.size() >= 2 && path[1] == L':') {
        if (path.size() >= 3 && isSlash(path[2])) return std::wstring(path);
        // "d:x.exe": on the folder's own drive, the folder is that drive's
        // current directory; another drive keeps its own.
        const std::wstring_view drive = driveOf(folder);
        if (drive.size() == 2 && towlower(drive[0]) == towlower(path[0]))
            return folder + std::wstring(path.substr(2));
        return std::wstring(path);
    }
    if (!path.empty() && isSlash(path[0]))
        return std::wstring(driveOf(folder)) + std::wstring(path);
    return folder + std::wstring(path);
}

std::wstring fullPath(const std::wstring& path) {
    // Most full paths fit here; a longer one is asked for again at its length.
    wchar_t buffer[2 * MAX_PATH];
    DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(buffer)), buffer, nullptr);
    if (length && length < std::size(buffer)) return std::wstring(buffer, length);
    if (!length) return path;
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (!length || length >= full.size()) return path;
    full.resize(length);
    return full;
}

} // namespace

std::string ResolveItemPath(const std::string& launcherFolder, const AnsiText& relativePath) {
    if (relativePath.empty()) return {};
    // The start-up pass resolves thousands of paths against the same folder.
    thread_local std::string lastFolder;
    thread_local std::wstring folder;
    if (folder.empty() || launcherFolder != lastFolder) {
        lastFolder = launcherFolder;
        folder = WidePath(launcherFolder);
    }
    // The wide call: the ANSI one gives up on full paths of MAX_PATH or more.
    return PathFromWide(fullPath(againstFolder(folder, WideFromAnsi(relativePath))));
}

} // namespace qd
