#include "win32/paths/ItemPaths.h"

#include <windows.h>

#include <cwctype>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "core/common/Error.h"
#include "win32/common/WidePath.h"
#include "core/integrity/SecHash.h"
#include "core/paths/RelativePath.h"

namespace qd {

namespace {

template <typename Text> std::vector<Text> names(const Text& path) {
    std::vector<Text> parts(1);
    for (const auto c : path) {
        if (c == '\\')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The name in the ANSI code page, or nothing when the page lacks one of its
// characters (no best-fit stand-ins: "ō" as "o" would name another file).
std::optional<AnsiText> ansiSpelling(const std::wstring& name) {
    if (name.empty() || GetACP() == CP_UTF8) return AnsiFromWide(name);
    const int size = static_cast<int>(name.size());
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), size, nullptr,
                                           0, nullptr, &lossy);
    if (lossy || length <= 0) return std::nullopt;
    std::string spelled(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), size, spelled.data(), length,
                        nullptr, &lossy);
    if (lossy) return std::nullopt;
    return AnsiText::fromBytes(std::move(spelled));
}

std::wstring shortPath(const std::string& path) {
    const std::wstring wide = WidePath(path);
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (!size) throw ESecHashException();
    std::wstring result(size, L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), result.data(), size);
    if (!length || length >= size) throw ESecHashException();
    result.resize(length);
    return result;
}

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

AnsiText StoredRelativePath(const std::string& launcherFolder, const std::string& path) {
    // Made in UTF-8, where no byte of a character can pass for '\'.
    const std::vector<std::string> relative = names(makeRelativePath(launcherFolder, path));
    const std::size_t fullCount = names(path).size();
    std::vector<std::wstring> shortNames;
    AnsiText stored;
    for (std::size_t i = 0; i < relative.size(); ++i) {
        if (i > 0) stored += "\\";
        std::optional<AnsiText> spelled = ansiSpelling(WidePath(relative[i]));
        if (!spelled) {
            // The names of a relative path after its "..\" are the last ones
            // of the full path, and the short path has one for each.
            if (shortNames.empty()) shortNames = names(shortPath(path));
            const std::size_t fromEnd = relative.size() - i;
            if (shortNames.size() == fullCount && fromEnd <= fullCount)
                spelled = ansiSpelling(shortNames[fullCount - fromEnd]);
        }
        if (!spelled) {
            const bool isFile = i + 1 == relative.size();
            throw EQuillDeck("Cannot add \"" + MessageFromPath(relative.back()) +
                             "\": " + (isFile ? "its name" : "its folder's name") +
                             " cannot be stored in this system's code page.");
        }
        stored += spelled->lower();
    }
    return stored;
}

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
