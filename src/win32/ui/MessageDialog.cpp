/*
 * Builds and runs a modal message box without a dialog resource. The constructor keeps the
 * requested buttons in table order and works out the default and Escape buttons. At WM_INITDIALOG
 * the caption is set and LayOut creates the icon, text and button controls, sized to the measured
 * text, and places the box. WM_COMMAND then ends the modal loop with the pressed button's id,
 * which MessageDlg returns.
 */
#include "win32/ui/MessageDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "win32/common/Dialog.h"
#include "win32/common/Dpi.h"
#include "win32/common/Handles.h"

namespace qd {

namespace {

constexpr int TextId = 0xFFFF; // where message boxes keep their text
constexpr int IconId = 0xFFFE;
// Design sizes, turned into pixels for the dialog's DPI by Scaled in LayOut.
constexpr int DesignMargin = 12;
constexpr int DesignButtonWidth = 75;
constexpr int DesignButtonHeight = 25;
constexpr int DesignButtonGap = 6;
constexpr int DesignIconEdge = 32;
// Longer lines of the message wrap.
constexpr int DesignTextWidth = 360;

struct Button {
    TMsgDlgBtn kind;
    int id;
    const char* caption;
};
// The table order is the left-to-right order on screen, whatever order the caller lists the kinds
// in; each id is what MessageDlg returns for that button.
constexpr Button AllButtons[] = {
    {TMsgDlgBtn::OK, IDOK, "OK"},
    {TMsgDlgBtn::Retry, IDRETRY, "&Retry"},
    {TMsgDlgBtn::Cancel, IDCANCEL, "Cancel"},
    {TMsgDlgBtn::Abort, IDABORT, "&Abort"},
};

// Made at WM_INITDIALOG from an empty template: icon, text and the buttons
// are laid out to fit the text.
struct Kind {
    const char* caption;
    LPCSTR icon;
};

// Warning also covers any value outside the four cases, because the switch falls through to the
// final return.
Kind KindOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Error:
        return {"Error", IDI_ERROR};
    case TMsgDlgType::Information:
        return {"Information", IDI_INFORMATION};
    case TMsgDlgType::Confirmation:
        return {"Confirm", IDI_QUESTION};
    case TMsgDlgType::Warning:
        break;
    }
    return {"Warning", IDI_WARNING};
}

class TMessageDialog : public TDialog {
  public:
    TMessageDialog(std::string text, TMsgDlgType type, std::initializer_list<TMsgDlgBtn> kinds,
                   TMsgDlgBtn defaultButton)
        : TDialog(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFOREGROUND),
          text_(std::move(text)), type_(type) {
        // The table is filtered, not the caller's list, so duplicates drop out and the table order
        // holds: {Cancel, OK, OK} gives OK, then Cancel.
        for (const Button& b : AllButtons)
            if (std::find(kinds.begin(), kinds.end(), b.kind) != kinds.end()) buttons_.push_back(b);
        // When defaultButton is not among the kept buttons, defaultId_ keeps its initial IDOK.
        for (const Button& b : buttons_)
            if (b.kind == defaultButton) defaultId_ = b.id;
        escapeId_ = hasButton(IDCANCEL) ? IDCANCEL : hasButton(IDOK) ? IDOK : 0;
    }

  protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_INITDIALOG:
            SetWindowTextA(Handle(), KindOf(type_).caption);
            LayOut();
            return FALSE; // focus already set on the default button
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // lParam is zero for Escape and for a posted command with no control. A click on a
            // real Cancel button carries its handle and takes the hasButton path below.
            if (id == IDCANCEL && lParam == 0) {
                // Escape (or a posted IDCANCEL with no control) maps to the cancel button.
                if (escapeId_) EndModal(escapeId_);
                return TRUE;
            }
            // Ids of buttons that are not shown are ignored and the dialog stays open.
            if (hasButton(id)) EndModal(id);
            return TRUE;
        }
        // The caption's close gives IDCANCEL even when no Cancel button is shown.
        case WM_CLOSE:
            EndModal(IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }

  private:
    bool hasButton(int id) const {
        return std::any_of(buttons_.begin(), buttons_.end(),
                           [id](const Button& b) { return b.id == id; });
    }

    void LayOut();

    std::string text_;
    TMsgDlgType type_;
    std::vector<Button> buttons_;
    int defaultId_ = IDOK;
    int escapeId_ = 0; // 0: Escape does nothing
    UniqueFont font_;
};

void TMessageDialog::LayOut() {
    HWND dialog = Handle();
    // font_ owns the system message font for the dialog's life, so the handle passed with
    // WM_SETFONT stays valid while the controls use it.
    NONCLIENTMETRICSA metrics{sizeof(metrics)};
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    font_.reset(CreateFontIndirectA(&metrics.lfMessageFont));
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Design sizes at the dialog's scale; the font is the system's own.
    const UINT dpi = WindowDpi(dialog);
    const int margin = Scaled(DesignMargin, dpi), iconEdge = Scaled(DesignIconEdge, dpi),
              buttonWidth = Scaled(DesignButtonWidth, dpi),
              buttonHeight = Scaled(DesignButtonHeight, dpi),
              buttonGap = Scaled(DesignButtonGap, dpi);

    // Only the width is fixed. DT_CALCRECT with DT_WORDBREAK sets bottom to the wrapped height and
    // may narrow right to the widest line.
    RECT textRect{0, 0, Scaled(DesignTextWidth, dpi), 0};
    {
        ScopedWindowDC dc(dialog);
        ScopedSelect select(dc.get(), font_.get());
        DrawTextA(dc.get(), text_.c_str(), static_cast<int>(text_.size()), &textRect,
                  DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS);
    }
    const int textLeft = margin + iconEdge + margin;
    // The text block is at least as tall as the icon. Shorter text is centred against the icon by
    // the text window's top below.
    const int textHeight = std::max<int>(textRect.bottom, iconEdge);
    // At design sizes three buttons take 3 × (75 + 6) − 6 = 237, with gaps only between buttons.
    // With no buttons the result is −6, and the max below then takes the width from the text.
    const int buttonsWidth =
        static_cast<int>(buttons_.size()) * (buttonWidth + buttonGap) - buttonGap;
    const int clientWidth =
        std::max<int>(textLeft + textRect.right + margin, buttonsWidth + 2 * margin);
    // The button row starts one margin below the taller of the text and the icon.
    const int buttonsTop = margin + textHeight + margin;
    const int clientHeight = buttonsTop + buttonHeight + margin;

    HWND icon = CreateWindowExA(
        0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin, iconEdge, iconEdge,
        dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IconId)), instance, nullptr);
    SendMessageA(icon, STM_SETICON,
                 reinterpret_cast<WPARAM>(LoadIconA(nullptr, KindOf(type_).icon)), 0);
    HWND text = CreateWindowExA(
        0, "STATIC", text_.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, textLeft,
        margin + (textHeight - textRect.bottom) / 2, textRect.right, textRect.bottom, dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(TextId)), instance, nullptr);
    SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);

    // Centres the button row in the client width.
    int left = (clientWidth - buttonsWidth) / 2;
    for (const Button& b : buttons_) {
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                            (b.id == defaultId_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = CreateWindowExA(
            0, "BUTTON", b.caption, style, left, buttonsTop, buttonWidth, buttonHeight, dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), instance, nullptr);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        left += buttonWidth + buttonGap;
    }

    // Turns the client size into the outer window size for this style and DPI, adding the caption
    // and borders.
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectForDpi(outer, GetWindowLongA(dialog, GWL_STYLE), false,
                           GetWindowLongA(dialog, GWL_EXSTYLE), dpi);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    RECT area;
    HWND owner = GetWindow(dialog, GW_OWNER);
    // Centres the box on a visible owner, otherwise on the work area. The max with 0 keeps the
    // top-left corner from going above or left of coordinate 0.
    if (owner && IsWindowVisible(owner))
        GetWindowRect(owner, &area);
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int x = std::max<int>(0, (area.left + area.right - width) / 2);
    const int y = std::max<int>(0, (area.top + area.bottom - height) / 2);
    SetWindowPos(dialog, HWND_TOP, x, y, width, height, 0);
    // DM_SETDEFID binds Enter to the default button and SetFocus gives it the keyboard focus,
    // which is why WM_INITDIALOG returns FALSE.
    SendMessageA(dialog, DM_SETDEFID, defaultId_, 0);
    SetFocus(GetDlgItem(dialog, defaultId_));
}

} // namespace

int MessageDlg(HWND owner, const std::string& text, TMsgDlgType type,
               std::initializer_list<TMsgDlgBtn> buttons, TMsgDlgBtn defaultButton) {
    TMessageDialog dialog(text, type, buttons, defaultButton);
    return static_cast<int>(dialog.ShowModal(owner));
}

} // namespace qd
