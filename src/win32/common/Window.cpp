/*
 * Gives the program's windows a C++ object each: CreateHandle passes the object to
 * CreateWindowExA, and WindowProc stores it in the window's user data at WM_NCCREATE. After that,
 * each message goes to the virtual HandleMessage, and any exception it throws is caught by
 * Guarded. The link is cut at WM_NCDESTROY or in the destructor, whichever comes first. The free
 * helpers read a window's text, run a popup menu and show the error box.
 */
#include "win32/common/Window.h"

#include "win32/common/AppInfo.h"
#include "core/common/Error.h"

namespace qd {

TWindow::~TWindow() {
    if (hwnd_) {
        // Unlinking first sends the messages that DestroyWindow produces to DefWindowProcA, not to
        // an object whose derived part is already gone.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void TWindow::RegisterClassOnce(const char* className, UINT style, HCURSOR cursor,
                                HBRUSH background, HICON icon) {
    WNDCLASSEXA existing{sizeof(existing)};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // A class already registered in this module returns at once, so later calls with the same name
    // keep the first call's style, cursor and icon.
    if (GetClassInfoExA(instance, className, &existing)) return;
    WNDCLASSEXA wc{sizeof(wc)};
    wc.style = style;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = className;
    if (!RegisterClassExA(&wc))
        throw EQuillDeck(std::string("Cannot register window class ") + className);
}

HWND TWindow::CreateHandle(DWORD exStyle, const char* className, const char* caption, DWORD style,
                           int x, int y, int width, int height, HWND parent, HMENU idOrMenu) {
    HWND hwnd = CreateWindowExA(exStyle, className, caption, style, x, y, width, height, parent,
                                idOrMenu, GetModuleHandleA(nullptr), this);
    if (!hwnd) throw EQuillDeck("Cannot create window");
    return hwnd;
}

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT CALLBACK TWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_NCCREATE find no pointer yet and fall through to
    // DefWindowProcA below.
    auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
    // WM_NCDESTROY is the last message, so clearing hwnd_ here stops the destructor from
    // destroying the window a second time.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    // When the handler throws, Guarded has already shown the error, and the message answers 0.
    if (!Guarded(hwnd, [&] { result = self->HandleMessage(message, wParam, lParam); })) return 0;
    return result;
}

std::string WindowText(HWND window) {
    // One extra character leaves room for the terminating null. For "Abc" the buffer holds 4
    // characters, GetWindowTextA returns 3, and the resize trims the null.
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
    return text;
}

UINT TrackMenuCommand(HWND owner, HMENU menu, POINT at, UINT flags) {
    SetForegroundWindow(owner);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, flags | TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
    // The posted WM_NULL is the message the owner gets after the menu closes.
    PostMessageA(owner, WM_NULL, 0, 0);
    return command;
}

void ShowApplicationError(HWND owner, const std::string& message) {
    MessageBoxA(owner, errorBoxText(message).c_str(), ApplicationTitle, MB_OK | MB_ICONERROR);
}

} // namespace qd
