/*
 * Runs a dialog from an in-memory template, modal or modeless, and routes its messages to the
 * TDialog object's HandleMessage. DialogProc finds the object through the window's DWLP_USER slot,
 * which is set from the creation parameter at WM_INITDIALOG and cleared at WM_NCDESTROY, so the
 * object and the window may go in either order. Messages the object leaves unanswered can still be
 * given the theme's colours.
 */
#include "win32/common/Dialog.h"

#include "win32/common/Theme.h"

#include "core/common/Error.h"
#include "win32/common/Window.h"

namespace qd {

TDialog::TDialog(DWORD style, DWORD exStyle) {
    empty_.header.style = style;
    empty_.header.dwExtendedStyle = exStyle;
    // template_ is what ShowModal and CreateModeless create from; it starts as the object's own
    // empty template with these styles.
    template_ = &empty_.header;
}

TDialog::~TDialog() {
    if (hwnd_) {
        // The slot is cleared first, so messages sent while the window is destroyed find no
        // object.
        SetWindowLongPtrA(hwnd_, DWLP_USER, 0);
        DestroyWindow(hwnd_);
    }
}

INT_PTR TDialog::ShowModal(HWND owner) {
    const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), template_, owner,
                                                   DialogProc, reinterpret_cast<LPARAM>(this));
    // -1 means the dialog could not be created; any other value is what the dialog ended with.
    if (result == -1) throw EQuillDeck("Cannot create window");
    return result;
}

HWND TDialog::CreateModeless(HWND owner) {
    if (hwnd_) return hwnd_;
    if (!CreateDialogIndirectParamA(GetModuleHandleA(nullptr), template_, owner, DialogProc,
                                    reinterpret_cast<LPARAM>(this)))
        throw EQuillDeck("Cannot create window");
    // hwnd_ was set by DialogProc at WM_INITDIALOG, inside the create call; a second call returns
    // the same window at the top.
    return hwnd_;
}

INT_PTR TDialog::HandleMessage(UINT, WPARAM, LPARAM) {
    return FALSE;
}

INT_PTR CALLBACK TDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<TDialog*>(lParam);
        self->hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
    }
    // WM_SETFONT and the like arrive before WM_INITDIALOG: default handling.
    if (!self) return FALSE;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        self->hwnd_ = nullptr;
        return FALSE;
    }
    INT_PTR result = FALSE;
    // When Guarded returns false, the message is left to default handling.
    if (!Guarded(hwnd, [&] { result = self->HandleMessage(message, wParam, lParam); }))
        return FALSE;
    // Colours a dialog left to the system follow the theme.
    if (LRESULT dark;
        !result && message != WM_ERASEBKGND && AnswerDarkColours(hwnd, message, wParam, dark))
        return static_cast<INT_PTR>(dark);
    return result;
}

} // namespace qd
