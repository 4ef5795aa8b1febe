// The item editor's controls and their layout: made at their design bounds,
// laid out again on every size, with the caption up the side strip.
#include "win32/items/QuillDeck2.h"

#include <algorithm>

#include "win32/common/Dpi.h"
#include "core/common/Error.h"
#include "win32/items/ItemEditorLayout.h"
#include "win32/ui/ScrollSpin.h"

namespace qd {

using namespace ItemEditorLayout;

// The id goes in as the child's HMENU, which is how a child window carries its control id; the
// design bounds go through S before creation.
HWND TForm2::AddControl(int id, const char* className, const char* text, DWORD style, int left,
                        int top, int width, int height, const char* hint) {
    HWND control = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, S(left),
                                   S(top), S(width), S(height), Handle(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleA(nullptr), nullptr);
    // Thrown during FormCreate, this reaches the WM_INITDIALOG handler, which ends the editor as
    // cancelled and rethrows.
    if (!control) throw EQuillDeck("Cannot create window");
    // FALSE: the control is not redrawn now; it paints with this font when first shown.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    // hints_ must exist before the first control with a hint, which is why FormCreate makes it
    // before adding any.
    if (hint) hints_->Add(Handle(), control, hint);
    return control;
}

// Labels take the size of their text.
HWND TForm2::AddLabel(int id, const char* text, int left, int top) {
    // Measured in the dialog's own DC with the editor's font selected, so the size is already in
    // pixels.
    SIZE size;
    {
        ScopedWindowDC dc(Handle());
        ScopedSelect select(dc.get(), font_.get());
        size = textSize(dc.get(), text);
    }
    // Created with no size; the move below gives it the measured one.
    HWND label = AddControl(id, "STATIC", text, SS_LEFT | SS_NOPREFIX, left, top, 0, 0);
    // The position goes through S again, while the measured size is passed as it is.
    MoveControl(label, S(left), S(top), size.cx, size.cy);
    return label;
}

void TForm2::MoveControl(HWND control, int left, int top, int width, int height) {
    SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// GetWindowRect gives screen coordinates; mapping both corners from the desktop turns them into
// the dialog's client coordinates, the ones MoveControl expects.
RECT TForm2::Bounds(HWND control) const {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Controls at their design bounds, created in tab order (Edit_name,
// Edit_command, ListBox_icons, ScrollBar_style, ScrollBar_group) and each spin
// before its field, so it stays in front; then the layout for the side strip.
void TForm2::FormCreate() {
    SetWindowTextA(Handle(), Caption);
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    // Made before any control so AddControl can register hints.
    hints_ = std::make_unique<THints>(nullptr);

    const char* const styleHint = "Program window's style when run";
    const char* const groupHint = "Program group for this item";
    AddLabel(Label1, "Title", 22, 8);
    AddControl(Edit_name, "EDIT", "", EditStyle, 55, 5, FieldWidth, 17,
               "Title showing for this list item");
    AddLabel(Label6, "Exec", 22, 25);
    // SS_PATHELLIPSIS shortens a long relative path in the middle instead of cutting off its end.
    AddControl(Label_executable, "STATIC", "", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, 57, 25, 177,
               15);
    AddLabel(Label2, "Run..", 22, 44);
    AddControl(Edit_command, "EDIT", "", EditStyle, 55, 40, FieldWidth, 17,
               "Command line options when running this item");
    AddControl(ListBox_icons, "LISTBOX", "", IconListStyle, 153, 60, 84, 26,
               "Program's icons to choose from");
    AddControl(ScrollBar_style, "SCROLLBAR", "", SpinStyle, 98, 81, SpinWidth, SpinHeight,
               styleHint);
    AddControl(ScrollBar_group, "SCROLLBAR", "", SpinStyle, 98, 61, SpinWidth, SpinHeight,
               groupHint);
    AddLabel(Label5, "Group", 22, 63);
    AddControl(Edit_group, "EDIT", "", ReadOnlyStyle, 55, 60, ShortFieldWidth, 17, groupHint);
    AddLabel(Label3, "Icon", 126, 64);
    AddLabel(Label4, "State", 22, 83);
    AddControl(Edit_style, "EDIT", "", ReadOnlyStyle, 55, 80, ShortFieldWidth, 17, styleHint);
    AddLabel(Label7, "Ver", 22, 101);
    // FillFields later sets this label's text and width to the file's FileVersion.
    AddLabel(Label_ver, "0.0.0.0", 56, 101);
    // Both are placed by the layout below.
    Button_cancel = std::make_unique<TSoftButt>(Handle(), "cancel", 131, OkTop, CancelWidth,
                                                ButtonHeight, Button_cancel_id);
    Button_ok = std::make_unique<TSoftButt>(Handle(), "ok", 185, OkTop, OkWidth, ButtonHeight,
                                            Button_ok_id);
    // The soft buttons do not go through AddControl, so they get the font here.
    for (TSoftButt* button : {Button_cancel.get(), Button_ok.get()})
        SendMessageA(button->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    // Button_ok->Click() and Button_cancel->Click() from the WM_COMMAND handler end up in these
    // handlers as well.
    Button_ok->OnClick = [this] { Button_okClick(); };
    Button_cancel->OnClick = [this] { Button_cancelClick(); };
    // Owner-drawn without notifications: the mouse falls through to the strip.
    AddControl(Image1, "STATIC", "", SS_OWNERDRAW, 0, 30, 17, 81);
    // Range 0 to MaxWindowStyle at position 0; FillFields then moves it to the item's stored
    // style.
    SetSpin(ScrollBar_style, MaxWindowStyle, 0);

    // Lefts follow the side strip, whose width is the system's (in pixels).
    const int side = sideWidth_;
    // The buttons' bottom plus two design pixels; GetMinMaxInfo builds its fixed height from the
    // same sum.
    const int clientHeight = S(OkTop + ButtonHeight + 2);
    // Only the left changes; top, width and height stay as they were created, all in pixels.
    auto moveLeft = [this](int id, int left) {
        const RECT r = Bounds(Item(id));
        MoveControl(Item(id), left, r.top, r.right - r.left, r.bottom - r.top);
    };
    for (int label : {Label1, Label2, Label4, Label5})
        moveLeft(label, side + S(6));
    moveLeft(Label7, side + S(7));
    const int fieldLeft = side + S(39);
    for (int field : {Edit_name, Edit_command, Edit_style, Edit_group})
        moveLeft(field, fieldLeft);
    // The spin's right edge sits one design pixel inside the short field's right end, so it lies
    // over the field, which clips it.
    const int spinLeft = fieldLeft + S(ShortFieldWidth - SpinWidth - 1);
    moveLeft(ScrollBar_style, spinLeft);
    moveLeft(ScrollBar_group, spinLeft);
    // The icon label starts 16 design pixels past the short fields, and the list 27 past the
    // label.
    const int iconLabelLeft = fieldLeft + S(ShortFieldWidth + 16);
    moveLeft(Label3, iconLabelLeft);
    moveLeft(ListBox_icons, iconLabelLeft + S(27));
    // Puts OK's right edge level with the right edge of the long fields.
    const int okLeft = fieldLeft + S(FieldWidth - OkWidth);
    PlaceButtons(okLeft);

    // Client width ends RightMargin past OK; AdjustWindowRectForDpi grows this client rectangle to
    // the window size for the editor's style and DPI. The position is set later, in FillFields.
    RECT outer{0, 0, okLeft + S(OkWidth + RightMargin), clientHeight};
    AdjustWindowRectForDpi(outer, EditorStyle, false, EditorExStyle, dpi_);
    SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Must follow the resize: the caption is placed from the final client height.
    DrawSideCaption(Caption);
}

// With 100-pixel list width and 25-pixel cells this gives 4 columns of 96 / 4 = 24 pixels for a
// 96-pixel client area; a list narrower than one cell still gets 1 column, and the width never
// drops below 1.
void TForm2::SetIconColumns(int listWidth) {
    HWND list = Item(ListBox_icons);
    const int columns = std::max(1, listWidth / S(IconCellWidth));
    RECT client;
    GetClientRect(list, &client);
    SendMessageA(list, LB_SETCOLUMNWIDTH, std::max<LONG>(1, client.right / columns), 0);
}

void TForm2::FormResize() {
    if (!Button_ok) return; // sized before the controls exist
    RECT client;
    GetClientRect(Handle(), &client);
    const int width = client.right;
    // The long fields stretch from Edit_name's left to RightMargin short of the client's right
    // edge, and all three take that width.
    const int fieldWidth = width - Bounds(Item(Edit_name)).left - S(RightMargin);
    for (int id : {Edit_name, Edit_command, Label_executable}) {
        const RECT r = Bounds(Item(id));
        MoveControl(Item(id), r.left, r.top, fieldWidth, r.bottom - r.top);
    }
    const RECT list = Bounds(Item(ListBox_icons));
    const int listWidth = width - list.left - S(RightMargin);
    MoveControl(Item(ListBox_icons), list.left, list.top, listWidth, list.bottom - list.top);
    SetIconColumns(listWidth);
    // Keeps OK at the right margin; Cancel follows it.
    PlaceButtons(width - S(OkWidth + RightMargin));
}

// okLeft is in pixels; the offsets and sizes are design values passed through S.
void TForm2::PlaceButtons(int okLeft) {
    MoveControl(Button_ok->Handle(), okLeft, S(OkTop), S(OkWidth), S(ButtonHeight));
    MoveControl(Button_cancel->Handle(), okLeft - S(CancelFromOk), S(OkTop), S(CancelWidth),
                S(ButtonHeight));
}

// Only the side strip is filled here, in the active caption colour, full client height.
void TForm2::FormPaint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    const RECT strip{0, 0, sideWidth_, client.bottom};
    FillRect(dc, &strip, GetSysColorBrush(COLOR_ACTIVECAPTION));
}

// The caption written upward on a bitmap as tall as the text is wide, placed
// at the foot of the side strip and centred on it.
void TForm2::DrawSideCaption(const char* text) {
    LOGFONTA font{};
    font.lfHeight = S(11);
    font.lfWidth = S(6);
    // Escapement and orientation are in tenths of a degree: 900 turns the text 90 degrees so it
    // reads upward.
    font.lfEscapement = 900;
    font.lfOrientation = 900;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
    UniqueFont rotated(CreateFontIndirectA(&font));

    ScopedWindowDC screen(nullptr);
    UniqueDC dc(CreateCompatibleDC(screen.get()));
    ScopedSelect selectFont(dc.get(), rotated.get());
    // The extent is measured along the baseline whatever the escapement, so cx is the text's
    // length, which becomes the bitmap's height.
    const SIZE size = textSize(dc.get(), text);
    const int width = size.cy;
    const int height = size.cx;
    // Made from the screen DC: a bitmap compatible with the fresh memory DC would be monochrome.
    // Resetting drops any earlier caption bitmap.
    sideCaption_.reset(CreateCompatibleBitmap(screen.get(), width, height));
    {
        ScopedSelect selectBitmap(dc.get(), sideCaption_.get());
        const RECT all{0, 0, width, height};
        FillRect(dc.get(), &all, GetSysColorBrush(COLOR_ACTIVECAPTION));
        SetBkColor(dc.get(), GetSysColor(COLOR_ACTIVECAPTION));
        SetTextColor(dc.get(), GetSysColor(COLOR_CAPTIONTEXT));
        SetBkMode(dc.get(), OPAQUE);
        // Text turned 90 degrees runs upward from its reference point, so starting at the bitmap's
        // bottom-left corner keeps it inside.
        TextOutA(dc.get(), 0, height, text, lstrlenA(text));
    }
    RECT client;
    GetClientRect(Handle(), &client);
    // The existing height of the client area is used, so FormCreate's resize must come first.
    MoveControl(Item(Image1), (sideWidth_ - width) / 2, client.bottom - height - S(3), width,
                height);
}

// Only the width can change: from 252 design pixels up to the screen's width.
void TForm2::GetMinMaxInfo(MINMAXINFO& info) const {
    // Two sizing frames plus the same client height as FormCreate; equal minimum and maximum
    // heights pin the height.
    const int height = 2 * SystemMetricForDpi(SM_CYFRAME, dpi_) + S(OkTop + ButtonHeight + 2);
    info.ptMinTrackSize = {S(MinimumWidth), height};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXSCREEN), height};
}

} // namespace qd
