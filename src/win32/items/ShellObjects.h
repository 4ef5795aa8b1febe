#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace qd {

// What a shell shortcut (.lnk) points at. Both UTF-8.
struct ShortcutTarget {
    std::string path; // empty: the shortcut names no file (a printer, a web address)
    std::string arguments;
};

// Reads a shortcut through the shell's link object. Throws EQuillDeck with
// the reason when the file is no shortcut the shell can read.
ShortcutTarget ReadShortcut(const std::string& path);

// The system's folder picker, opened in `initialFolder`; the chosen folder
// as a UTF-8 path, nothing when the user cancelled. Throws EQuillDeck when
// the system has no folder picker.
std::optional<std::string> ChooseFolder(HWND owner, const std::string& initialFolder);

} // namespace qd
