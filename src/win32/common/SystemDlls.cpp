/*
 * Resolves the system DLL functions each part of the program needs, once per group, through a
 * function-local static built on the first call. The shell and dialog groups throw EQuillDeck
 * through require when a function is missing; the static's construction then fails, so a later
 * call tries again. The optional groups return null unless every pointer they need resolved. The
 * two single functions are returned as they came, possibly null.
 */
#include "win32/common/SystemDlls.h"

#include "core/common/Error.h"

namespace qd {

namespace {

// resolve leaves the pointer null when either the DLL or the name is missing, so one check covers
// both cases.
template <typename F> void require(const SystemLibrary& library, F& function, const char* name) {
    library.resolve(function, name);
    if (!function) throw EQuillDeck(std::string("The system function ") + name + " is missing");
}

struct LoadedShellApi : ShellApi {
    // A member is built before the constructor body, so the DLL is loaded before any resolve. It
    // stays loaded as long as the static, which keeps the pointers valid for the run.
    SystemLibrary shell32{"shell32.dll"};

    LoadedShellApi() {
        require(shell32, ShellApi::Shell_NotifyIconA, "Shell_NotifyIconA");
        require(shell32, ShellApi::ShellExecuteA, "ShellExecuteA");
        require(shell32, ShellApi::ShellExecuteExW, "ShellExecuteExW");
        require(shell32, ShellApi::DragQueryFileW, "DragQueryFileW");
        require(shell32, ShellApi::DragFinish, "DragFinish");
        require(shell32, ShellApi::ExtractIconW, "ExtractIconW");
        // Only the folder picker's first folder: optional.
        shell32.resolve(ShellApi::SHCreateItemFromParsingName, "SHCreateItemFromParsingName");
    }
};

struct LoadedDialogApi : DialogApi {
    SystemLibrary comdlg32{"comdlg32.dll"};

    LoadedDialogApi() { require(comdlg32, DialogApi::GetOpenFileNameW, "GetOpenFileNameW"); }
};

struct LoadedCommonControlsApi : CommonControlsApi {
    SystemLibrary comctl32{"comctl32.dll"};

    LoadedCommonControlsApi() {
        comctl32.resolve(CommonControlsApi::InitCommonControlsEx, "InitCommonControlsEx");
        // The tooltip class is registered here.
        const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
        // A failed class registration clears the pointer, so CommonControls returns null and no
        // tooltip window is attempted.
        if (InitCommonControlsEx && !InitCommonControlsEx(&classes)) InitCommonControlsEx = nullptr;
    }
};

struct LoadedAccessibilityApi : AccessibilityApi {
    SystemLibrary oleacc{"oleacc.dll"};
    // ole32 is also loaded by LoadedComObjectsApi. The loader counts references, so each group
    // holds the one module independently.
    SystemLibrary oleaut32{"oleaut32.dll"};
    SystemLibrary ole32{"ole32.dll"};

    LoadedAccessibilityApi() {
        ole32.resolve(AccessibilityApi::CoInitializeEx, "CoInitializeEx");
        oleacc.resolve(AccessibilityApi::LresultFromObject, "LresultFromObject");
        oleacc.resolve(AccessibilityApi::CreateStdAccessibleObject, "CreateStdAccessibleObject");
        oleaut32.resolve(AccessibilityApi::SysAllocStringLen, "SysAllocStringLen");
    }
    // All four are needed together. If one is missing, Accessibility returns null rather than a
    // partial set.
    bool complete() const {
        return CoInitializeEx && LresultFromObject && CreateStdAccessibleObject &&
               SysAllocStringLen;
    }
};

struct LoadedComObjectsApi : ComObjectsApi {
    SystemLibrary ole32{"ole32.dll"};

    LoadedComObjectsApi() {
        ole32.resolve(ComObjectsApi::CoInitializeEx, "CoInitializeEx");
        ole32.resolve(ComObjectsApi::CoCreateInstance, "CoCreateInstance");
        ole32.resolve(ComObjectsApi::CoTaskMemFree, "CoTaskMemFree");
    }
};

// One function of a system DLL loaded on first use and kept for the run.
template <typename F> struct LoadedFunction {
    SystemLibrary library;
    F function = nullptr;
    LoadedFunction(const char* dll, const char* name) : library(dll) {
        library.resolve(function, name);
    }
};

} // namespace

RegGetValueFn RegistryValueReader() {
    // The static keeps advapi32 loaded, and it is resolved only on the first call.
    static const LoadedFunction<RegGetValueFn> loaded("advapi32.dll", "RegGetValueW");
    return loaded.function;
}

DwmSetWindowAttributeFn WindowAttributeSetter() {
    static const LoadedFunction<DwmSetWindowAttributeFn> loaded("dwmapi.dll",
                                                                "DwmSetWindowAttribute");
    return loaded.function;
}

const ComObjectsApi* ComObjects() {
    static const LoadedComObjectsApi api;
    return api.CoInitializeEx && api.CoCreateInstance && api.CoTaskMemFree ? &api : nullptr;
}

const AccessibilityApi* Accessibility() {
    static const LoadedAccessibilityApi api;
    return api.complete() ? &api : nullptr;
}

const CommonControlsApi* CommonControls() {
    static const LoadedCommonControlsApi api;
    return api.InitCommonControlsEx ? &api : nullptr;
}

const ShellApi& Shell() {
    static const LoadedShellApi api;
    return api;
}

const DialogApi& CommonDialogs() {
    static const LoadedDialogApi api;
    return api;
}

} // namespace qd
