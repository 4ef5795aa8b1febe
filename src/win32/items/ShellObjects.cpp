#include "win32/items/ShellObjects.h"

#include <shobjidl.h>

#include <vector>

#include "core/common/Error.h"
#include "win32/common/Handles.h"
#include "win32/common/SystemDlls.h"
#include "win32/common/WidePath.h"

namespace qd {

namespace {

// The classes, spelt out rather than taken from the uuid library.
constexpr CLSID ShellLinkClass = {
    0x00021401, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr CLSID FileOpenDialogClass = {
    0xdc1c5a9c, 0xe88a, 0x4dde, {0xa5, 0xa1, 0x60, 0xf8, 0x2a, 0x20, 0xae, 0xf7}};

// A shell object of `type`; throws `failure` when the system cannot make one.
template <typename Interface>
UniqueCom<Interface> MakeShellObject(const CLSID& type, const char* failure) {
    const ComObjectsApi* com = ComObjects();
    if (!com) throw EQuillDeck(failure);
    // The shell's objects need COM on this thread; it stays for the rest of
    // the run, as the taskbar's and the screen readers' objects keep it too.
    com->CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    void* made = nullptr;
    if (FAILED(
            com->CoCreateInstance(type, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), &made)))
        throw EQuillDeck(failure);
    return UniqueCom<Interface>(static_cast<Interface*>(made));
}

} // namespace

ShortcutTarget ReadShortcut(const std::string& path) {
    const auto link =
        MakeShellObject<IShellLinkW>(ShellLinkClass, "Shortcuts cannot be read on this system.");
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file))))
        throw EQuillDeck("Shortcuts cannot be read on this system.");
    const UniqueCom<IPersistFile> owned(file);
    if (FAILED(file->Load(WidePath(path).c_str(), STGM_READ)))
        throw EQuillDeck("It is no shortcut that can be read.");
    // Long enough for any path the wide calls take; the arguments a shortcut
    // holds are shorter still.
    std::vector<wchar_t> buffer(32 * 1024, L'\0');
    ShortcutTarget target;
    if (link->GetPath(buffer.data(), static_cast<int>(buffer.size()), nullptr, 0) == S_OK)
        target.path = PathFromWide(buffer.data());
    buffer.assign(buffer.size(), L'\0');
    if (SUCCEEDED(link->GetArguments(buffer.data(), static_cast<int>(buffer.size()))))
        target.arguments = PathFromWide(buffer.data());
    return target;
}

std::optional<std::string> ChooseFolder(HWND owner, const std::string& initialFolder) {
    const auto dialog =
        MakeShellObject<IFileOpenDialog>(FileOpenDialogClass, "This system has no folder picker.");
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                       FOS_NOCHANGEDIR);
    dialog->SetTitle(L"Add Folder");
    IShellItem* start = nullptr;
    if (const auto parse = Shell().SHCreateItemFromParsingName;
        parse && SUCCEEDED(parse(WidePath(initialFolder).c_str(), nullptr, __uuidof(IShellItem),
                                 reinterpret_cast<void**>(&start)))) {
        dialog->SetFolder(start);
        start->Release();
    }
    if (FAILED(dialog->Show(owner))) return std::nullopt; // cancelled
    IShellItem* chosen = nullptr;
    if (FAILED(dialog->GetResult(&chosen))) return std::nullopt;
    const UniqueCom<IShellItem> item(chosen);
    PWSTR name = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &name)))
        throw EQuillDeck("The chosen place is no folder on a drive.");
    std::string folder = PathFromWide(name);
    ComObjects()->CoTaskMemFree(name);
    return folder;
}

} // namespace qd
