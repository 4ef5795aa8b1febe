#pragma once
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shobjidl.h>

#include "win32/common/Handles.h"

namespace qd {

// A DLL taken from the system folder only, never from the launcher's own:
// the launcher runs from shared sticks where anyone can place a DLL beside it.
class SystemLibrary {
  public:
    explicit SystemLibrary(const char* name)
        : dll_(LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}

    // Null when the DLL or the function is not there.
    template <typename F> void resolve(F& function, const char* name) const {
        // Through void(*)() so that -Wcast-function-type accepts the cast.
        function = dll_ ? reinterpret_cast<F>(
                              reinterpret_cast<void (*)()>(GetProcAddress(dll_.get(), name)))
                        : nullptr;
    }

  private:
    UniqueModule dll_;
};

// shell32 and comdlg32 are loaded at run time rather than imported: their
// static imports pull further DLLs (shlwapi, shcore, winspool) before WinMain
// can restrict where DLLs come from, and the window need not wait for them.
// Each is resolved once, on first use.
struct ShellApi {
    decltype(&::Shell_NotifyIconA) Shell_NotifyIconA = nullptr;
    decltype(&::ShellExecuteA) ShellExecuteA = nullptr;
    decltype(&::ShellExecuteExW) ShellExecuteExW = nullptr;
    decltype(&::DragQueryFileW) DragQueryFileW = nullptr;
    decltype(&::DragFinish) DragFinish = nullptr;
    decltype(&::ExtractIconW) ExtractIconW = nullptr;
    // Null on a system without it.
    decltype(&::SHCreateItemFromParsingName) SHCreateItemFromParsingName = nullptr;
};
struct DialogApi {
    decltype(&::GetOpenFileNameW) GetOpenFileNameW = nullptr;
};

// Every pointer but the optional one is set: a system without these DLLs cannot run the launcher,
// and the first use throws EQuillDeck naming the missing function.
const ShellApi& Shell();
const DialogApi& CommonDialogs();

// The common controls library, for the tooltip windows of the hints only:
// loaded at the first mouse move, the start need not wait for it. Null when
// it is missing: there are no hints, and the launcher runs on.
struct CommonControlsApi {
    decltype(&::InitCommonControlsEx) InitCommonControlsEx = nullptr;
};
const CommonControlsApi* CommonControls();

// What the windows need to answer screen readers. oleacc, oleaut32 and ole32
// are not among the DLLs the system always takes from its own folder, so they
// are loaded at run time too.
struct AccessibilityApi {
    decltype(&::CoInitializeEx) CoInitializeEx = nullptr;
    decltype(&::LresultFromObject) LresultFromObject = nullptr;
    decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
    decltype(&::SysAllocStringLen) SysAllocStringLen = nullptr;
};

// Null when a DLL or a function is missing: the windows then answer no
// accessibility requests of their own, and the launcher runs on.
const AccessibilityApi* Accessibility();

// What making the shell's COM objects needs (the taskbar button's progress),
// from ole32 loaded at run time for the same reason. Null when missing: there
// is no progress on the taskbar, and the launcher runs on.
struct ComObjectsApi {
    decltype(&::CoInitializeEx) CoInitializeEx = nullptr;
    decltype(&::CoCreateInstance) CoCreateInstance = nullptr;
    decltype(&::CoTaskMemFree) CoTaskMemFree = nullptr;
};
const ComObjectsApi* ComObjects();

// What following Windows' light or dark theme needs: the setting, read from
// the registry (advapi32), and the dark caption (dwmapi, loaded only once the
// theme is dark). Null where the system lacks it: the launcher then stays
// light, or its caption does.
using RegGetValueFn = LSTATUS(WINAPI*)(HKEY, LPCWSTR, LPCWSTR, DWORD, LPDWORD, PVOID, LPDWORD);
using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
RegGetValueFn RegistryValueReader();
DwmSetWindowAttributeFn WindowAttributeSetter();

} // namespace qd
