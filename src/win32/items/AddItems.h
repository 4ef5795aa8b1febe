#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "core/catalogue/ItemTable.h"

namespace qd {

// What adding needs from the main window.
struct AddContext {
    HWND owner;
    std::string launcherFolder;
    int selectedGroup;
};

// Turns an executable into a new last row: relative path, title from
// "ProductName" (else the file name), fingerprint, icon 0 and the selected
// group. A duplicate gets its warning and changes nothing; a file that cannot
// be read, or that carries a SHA-1 collision attack, throws, and nothing is
// added. Returns true when a row was added. `path` is UTF-8.
bool AddItemFromPath(ItemTable& table, const std::string& path, const AddContext& context);

// Whether a file name (UTF-8 path) ends in `extension` (".exe", lower-case)
// in any letter case, after its last "\" or ":".
bool HasExtension(const std::string& path, const char* extension);

// What a refusal to add the program at `path` begins with.
std::string CannotAddText(const std::string& path);

// OpenDialog1: executables or shortcuts chosen in the platform's open
// dialog, starting in the launcher folder, as UTF-8 paths; none when the user
// cancelled.
std::vector<std::string> ChooseExecutables(HWND owner, const std::string& launcherFolder);

// The names of a drop as UTF-8 paths, in drop order.
std::vector<std::string> DroppedNames(HDROP drop);

// The executables among dropped names (".exe" in any letter case), in drop
// order. A name of MAX_PATH characters or more is reported by `tooLong` and
// skipped. `add` runs for each, with waiting messages let run before it.
void ForEachDroppedExecutable(const std::vector<std::string>& names,
                              const std::function<void(const std::string&)>& add,
                              const std::function<void(const std::string&)>& tooLong);

} // namespace qd
