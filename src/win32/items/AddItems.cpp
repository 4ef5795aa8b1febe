#include "win32/items/AddItems.h"

#include <vector>

#include "win32/common/Handles.h"
#include "win32/common/SystemDlls.h"
#include "win32/common/WidePath.h"
#include "win32/integrity/FileDigest.h"
#include "core/items/AddItem.h"
#include "win32/items/IconExtraction.h"
#include "win32/paths/ItemPaths.h"
#include "win32/items/VersionInfo.h"
#include "win32/common/MessageLoop.h"
#include "win32/ui/MessageDialog.h"

namespace qd {

bool AddItemFromPath(ItemTable& table, const std::string& path, const AddContext& context) {
    ScopedBusyCursor busy;
    const ItemToAdd item =
        prepareStoredItem(table, StoredRelativePath(context.launcherFolder, path));
    if (item.isDuplicate()) {
        MessageDlg(context.owner, item.duplicateWarning, TMsgDlgType::Warning, {TMsgDlgBtn::OK},
                   TMsgDlgBtn::OK);
        return false;
    }
    // Every value is read before the table changes: a failure adds nothing.
    const AnsiText fingerprint = StoredFingerprintOf(path, CannotAddText(path));
    const RowCells cells = newItemCells(item, ReadVersionString(path, "ProductName"), fingerprint,
                                        context.selectedGroup);
    const IconImage icon = ExtractItemIcon(path, 0);
    table.addItem(cells, icon);
    return true;
}

bool HasExtension(const std::string& path, const char* extension) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("\\:");
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
           asciiLower(path.substr(dot)) == extension;
}

std::string CannotAddText(const std::string& path) {
    return "Cannot add \"" + MessageFromPath(path) + "\"";
}

std::vector<std::string> ChooseExecutables(HWND owner, const std::string& launcherFolder) {
    // Wide, so that a folder named in any script comes back as it is.
    std::vector<wchar_t> file(32 * 1024, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"Executable files (*.exe)\0*.EXE\0Shortcuts (*.lnk)\0*.LNK\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    const std::wstring initialFolder = WidePath(launcherFolder);
    dialog.lpstrInitialDir = initialFolder.c_str();
    // A chosen shortcut comes back as itself: its arguments are read from it.
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_NODEREFERENCELINKS;
    if (!CommonDialogs().GetOpenFileNameW(&dialog)) return {};
    // One file comes as its path; several as their folder, then each name,
    // every one ended by a zero.
    std::vector<std::string> chosen;
    const wchar_t* folder = file.data();
    for (const wchar_t* name = folder + wcslen(folder) + 1; *name; name += wcslen(name) + 1) {
        std::wstring path = folder;
        if (!path.empty() && path.back() != L'\\') path += L'\\';
        chosen.push_back(PathFromWide(path + name));
    }
    if (chosen.empty()) chosen.push_back(PathFromWide(folder));
    return chosen;
}

std::vector<std::string> DroppedNames(HDROP drop) {
    std::vector<std::string> names;
    const UINT count = Shell().DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The name's length first: a fixed buffer would cut a long path and
        // add a wrong one. Wide, as the shell holds it, whatever its script.
        const UINT length = Shell().DragQueryFileW(drop, i, nullptr, 0);
        std::wstring wide(length + 1, L'\0');
        Shell().DragQueryFileW(drop, i, wide.data(), length + 1);
        wide.resize(length);
        names.push_back(PathFromWide(wide));
    }
    return names;
}

void ForEachDroppedExecutable(const std::vector<std::string>& names,
                              const std::function<void(const std::string&)>& add,
                              const std::function<void(const std::string&)>& tooLong) {
    for (const std::string& name : names) {
        if (!HasExtension(name, ".exe")) continue;
        if (WidePath(name).size() >= MAX_PATH) {
            tooLong(name);
            continue;
        }
        ProcessMessages();
        add(name);
    }
}

} // namespace qd
