/*
 * Builds the options panel, a child window over the item list holding the preference check boxes,
 * a group name field with a browse bar, a hot key field and three soft buttons. The constructor
 * makes every control through AddControl or AddButton, which enter it in layout_, give it the
 * panel font and attach its tooltip; Layout then pins the ok button to the bottom-right corner and
 * stretches the bevels, and runs again on WM_SIZE and SetDpi. The owner moves state in and out
 * through ShowFlags, FlagsFromBoxes, the group range and the two texts, and hears of user actions
 * through the On callbacks. Open and Close switch visibility and enabled state together.
 */
#include "win32/shell/OptionsPanel.h"

#include <algorithm>

#include "core/groups/Groups.h"
#include "core/ui/MainMenu.h"
#include "win32/ui/ScrollSpin.h"
#include "win32/common/Theme.h"

namespace qd {

namespace {

constexpr char ClassName[] = "TPanelOptions";
// Design values handed to layout_, which the constructor has set to the panel's DPI before any
// control is placed.
constexpr int CheckBoxLeft = 10;
constexpr int CheckBoxWidth = 140;
constexpr int CheckBoxHeight = 12;
constexpr int GroupNameLeft = 63;
// The "ok" button keeps this distance from the panel's right and bottom edges.
constexpr int OkFromRight = 72;
constexpr int OkFromBottom = 25;
// The dialog font the system maps for its own panels: a face named outright
// may come as a wider stand-in (Wine gives DejaVu Sans for "MS Sans Serif"),
// and the captions would not fit the narrow window.
constexpr FontSpec PanelFont{"MS Shell Dlg", 11};

} // namespace

// The caller owns the returned menu; ShowMenu maps the returned ids Pop3_Ok and Pop3_Exit back to
// OnOk and OnExit.
UniqueMenu BuildOptionsMenu() {
    UniqueMenu menu(CreatePopupMenu());
    AppendMenuA(menu.get(), MF_STRING, Pop3_Ok, "Ok");
    AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu.get(), MF_STRING, Pop3_Exit, "E&xit\tAlt+X");
    return menu;
}

TPanelOptions::TPanelOptions(HWND parent, int left, int top, int width, int height, UINT dpi) {
    // COLOR_BTNFACE + 1 is the Win32 way to name a system colour as a class brush.
    RegisterClassOnce(ClassName, 0, LoadCursorA(nullptr, IDC_ARROW),
                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Created without WS_VISIBLE and with WS_DISABLED, so the panel starts in the closed state;
    // WS_EX_CONTROLPARENT lets dialog navigation step into its controls.
    CreateHandle(WS_EX_CONTROLPARENT, ClassName, "", WS_CHILD | WS_CLIPSIBLINGS | WS_DISABLED, left,
                 top, width, height, parent, nullptr);
    // The DPI, font and tooltips must exist before the first AddControl, which uses all three.
    layout_.SetDpi(dpi);
    font_ = CreateScaledFont(PanelFont, dpi);
    hints_ = std::make_unique<THints>(Handle());

    const DWORD checkBox = BS_AUTOCHECKBOX | WS_TABSTOP;
    // The check boxes stand 15 design pixels apart, at tops 10, 25, 40 and 55.
    CheckBox_minimized = AddControl("BUTTON", "Start minimized", checkBox, CheckBoxLeft, 10,
                                    CheckBoxWidth, CheckBoxHeight, " Start software minimized  ");
    CheckBox_deletion =
        AddControl("BUTTON", "Confirm removing items", checkBox, CheckBoxLeft, 25, CheckBoxWidth,
                   CheckBoxHeight, " Ask confirmation on item remotion from list   ");
    CheckBox_hash =
        AddControl("BUTTON", "Check files are safe *", checkBox, CheckBoxLeft, 40, CheckBoxWidth,
                   CheckBoxHeight, " Integrity check if files have been changed !  ");
    CheckBox_close =
        AddControl("BUTTON", "Close = minimize", checkBox, CheckBoxLeft, 55, CheckBoxWidth,
                   CheckBoxHeight, " Closing from caption minimizes program ");
    Bevel6 = AddControl("STATIC", "", SS_ETCHEDHORZ, 0, 71, width - 1, 2, nullptr);
    // The label reaches to the name field it names.
    Label1 = AddControl("STATIC", "Ap groups", SS_LEFT, CheckBoxLeft, 85,
                        GroupNameLeft - CheckBoxLeft, 13, nullptr);
    Edit_groups = AddControl("EDIT", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, GroupNameLeft, 84,
                             56, 17, "Add or delete application groups ... ");
    // The name field accepts at most GroupNameLimit characters.
    SendMessageA(Edit_groups, EM_LIMITTEXT, GroupNameLimit, 0);
    ScrollBar_groups = AddControl("SCROLLBAR", "", SBS_VERT, 115, 85, 17, 16, nullptr);
    // A one-position bar until the owner sets the real range as it browses the groups.
    SetGroupRange(1, 1);
    Button_add_group = AddButton("add", 63, 102, 30, 14, "Add application group ");
    Button_del_group = AddButton("del", 94, 102, 30, 14, "Delete application group ");
    Bevel7 = AddControl("STATIC", "", SS_ETCHEDHORZ, 0, 116, width - 1, 2, nullptr);
    CheckBox_keepdeleted =
        AddControl("BUTTON", "Keep deleted items", checkBox, CheckBoxLeft, 128, CheckBoxWidth,
                   CheckBoxHeight, " Don't remove deleted items from software's list ");
    // The global hot key, below the other settings.
    Label_hotkey = AddControl("STATIC", "Hot key", SS_LEFT, CheckBoxLeft, 148,
                              GroupNameLeft - CheckBoxLeft, 13, nullptr);
    Edit_hotkey =
        AddControl("EDIT", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, GroupNameLeft, 146, 74, 17,
                   "Shows and hides the launcher from anywhere; empty: none ");
    // Placed by Layout, from the panel's bottom-right corner.
    Button_ok_option = AddButton("ok", 80, 169, 57, 16, nullptr);

    // Each callback runs only when the owner has set it, so an unset one leaves the click without
    // effect.
    Button_add_group->OnClick = [this] {
        if (OnAddGroup) OnAddGroup();
    };
    Button_del_group->OnClick = [this] {
        if (OnDeleteGroup) OnDeleteGroup();
    };
    Button_ok_option->OnClick = [this] {
        if (OnOk) OnOk();
    };
    // Runs here because WM_SIZE messages sent while the window was created found no ok button and
    // were skipped.
    Layout(width, height);
}

// The controls go with the panel window while the font they draw with still
// exists; the tooltips are an owned popup, released by their wrapper first.
TPanelOptions::~TPanelOptions() {
    hints_.reset();
    DestroyWindow(Handle());
}

HWND TPanelOptions::AddControl(const char* className, const char* caption, DWORD style, int left,
                               int top, int width, int height, const char* hint) {
    HWND control =
        CreateWindowExA(0, className, caption, WS_CHILD | WS_VISIBLE | style, left, top, width,
                        height, Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    // Records the design rectangle so the control can be placed again at another DPI.
    layout_.Place(control, left, top, width, height);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    if (hint) hints_->Add(Handle(), control, hint);
    return control;
}

std::unique_ptr<TSoftButt> TPanelOptions::AddButton(const char* caption, int left, int top,
                                                    int width, int height, const char* hint) {
    auto button = std::make_unique<TSoftButt>(Handle(), caption, left, top, width, height);
    layout_.Place(button->Handle(), left, top, width, height);
    SendMessageA(button->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    if (hint) button->SetHint(*hints_, hint);
    return button;
}

std::vector<HWND> TPanelOptions::Controls() const {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

// The fonts are sent with redraw on, since the controls are already showing; Layout then re-places
// the ok button and bevels at the current client size.
void TPanelOptions::SetDpi(UINT dpi) {
    layout_.SetDpi(dpi);
    font_ = CreateScaledFont(PanelFont, dpi);
    for (HWND control : Controls())
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    RECT client;
    GetClientRect(Handle(), &client);
    Layout(client.right, client.bottom);
}

void TPanelOptions::Layout(int width, int height) {
    // WM_SIZE can arrive during construction, before the ok button exists.
    if (!Button_ok_option) return;
    // The offsets are taken from the right and bottom edges: if layout_ leaves 72 and 25 as they
    // are, a 158 by 220 panel puts the button at (86, 195).
    SetWindowPos(Button_ok_option->Handle(), nullptr, width - layout_(OkFromRight),
                 height - layout_(OkFromBottom), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The bevels keep their top and follow only the width, one pixel short of the edge.
    for (HWND bevel : {Bevel6, Bevel7})
        SetWindowPos(bevel, nullptr, 0, 0, width - 1, 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TPanelOptions::Checked(HWND checkBox) const {
    return SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TPanelOptions::SetChecked(HWND checkBox, bool checked) {
    SendMessageA(checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TPanelOptions::ShowFlags(const PreferenceFlags& flags) {
    SetChecked(CheckBox_minimized, flags.StartMinimized);
    SetChecked(CheckBox_deletion, flags.ConfirmDelete);
    SetChecked(CheckBox_hash, flags.CheckSafe);
    SetChecked(CheckBox_close, !flags.CloseCloses);
    SetChecked(CheckBox_keepdeleted, flags.KeepDeleted);
}

PreferenceFlags TPanelOptions::FlagsFromBoxes() const {
    PreferenceFlags flags;
    flags.StartMinimized = Checked(CheckBox_minimized);
    flags.ConfirmDelete = Checked(CheckBox_deletion);
    flags.CheckSafe = Checked(CheckBox_hash);
    // Must stay the negation used in ShowFlags, so opening the panel and pressing ok without a
    // change gives back the same flag.
    flags.CloseCloses = !Checked(CheckBox_close);
    flags.KeepDeleted = Checked(CheckBox_keepdeleted);
    return flags;
}

std::string TPanelOptions::GroupName() const {
    return WindowText(Edit_groups);
}

void TPanelOptions::SetGroupName(const std::string& name) {
    SetWindowTextA(Edit_groups, name.c_str());
}

void TPanelOptions::SetGroupRange(int maximum, int position) {
    // With no groups the maximum is 0 and is raised to 1, so the bar still runs 1 to 1;
    // SetGroupRange(3, 5) puts the position at 3.
    maximum = std::max(maximum, 1);
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS};
    info.nMin = 1;
    info.nMax = maximum;
    info.nPos = std::clamp(position, 1, maximum);
    SetScrollInfo(ScrollBar_groups, SB_CTL, &info, TRUE);
}

int TPanelOptions::GroupMaximum() const {
    // Only the range is requested, so only nMax is filled in.
    SCROLLINFO info{sizeof(info), SIF_RANGE};
    GetScrollInfo(ScrollBar_groups, SB_CTL, &info);
    return info.nMax;
}

int TPanelOptions::GroupPosition() const {
    return GetScrollPos(ScrollBar_groups, SB_CTL);
}

std::string TPanelOptions::HotKeyText() const {
    return WindowText(Edit_hotkey);
}

void TPanelOptions::SetHotKeyText(const std::string& text) {
    SetWindowTextA(Edit_hotkey, text.c_str());
}

void TPanelOptions::SetGroupControlsEnabled(bool enabled) {
    EnableWindow(Edit_groups, enabled);
    Button_add_group->SetEnabled(enabled);
    Button_del_group->SetEnabled(enabled);
}

void TPanelOptions::Open() {
    // Enabled before it is shown, and raised to HWND_TOP so it covers the item list, its sibling.
    EnableWindow(Handle(), TRUE);
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void TPanelOptions::Close() {
    // Sent to the bottom and hidden without activating anything, then disabled, so IsOpen is false
    // from here.
    SetWindowPos(Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW | SWP_NOACTIVATE);
    EnableWindow(Handle(), FALSE);
}

bool TPanelOptions::IsOpen() const {
    // Both conditions: a panel that is visible but disabled does not count as open.
    return IsWindowVisible(Handle()) && IsWindowEnabled(Handle());
}

bool TPanelOptions::ContainsFocus() const {
    HWND focus = GetFocus();
    // IsChild also accepts controls nested deeper than the panel's direct children.
    return focus && (focus == Handle() || IsChild(Handle(), focus));
}

bool TPanelOptions::DialogKeys(MSG& msg) {
    // IsDialogMessageA is reached only while the panel is open and focused, so keys meant for the
    // list pass through untouched.
    return IsOpen() && ContainsFocus() && IsDialogMessageA(Handle(), &msg);
}

void TPanelOptions::Scroll(WPARAM request) {
    // Requests that leave the position where it was fire no OnGroupScroll.
    const int position = SpinPositionAfter(ScrollBar_groups, request);
    if (position == GroupPosition()) return;
    SetScrollPos(ScrollBar_groups, SB_CTL, position, TRUE);
    if (OnGroupScroll) OnGroupScroll(position);
}

void TPanelOptions::ShowMenu(LPARAM where) {
    // Cast through short so coordinates on displays left of or above the primary one keep their
    // negative sign.
    POINT at{static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
    if (where == -1) { // from the keyboard: at the panel's corner
        at = {0, 0};
        ClientToScreen(Handle(), &at);
    }
    UniqueMenu menu = BuildOptionsMenu();
    // TPM_RETURNCMD returns the choice instead of posting WM_COMMAND, so it is dispatched here; a
    // dismissed menu returns 0 and runs nothing.
    const UINT chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0,
                                       Handle(), nullptr);
    if (chosen == Pop3_Ok && OnOk) OnOk();
    if (chosen == Pop3_Exit && OnExit) OnExit();
}

LRESULT TPanelOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Colour requests for dark mode are answered before any other handling.
    if (LRESULT dark; AnswerDarkColours(Handle(), message, wParam, dark)) return dark;
    switch (message) {
    case WM_PAINT: {
        ScopedPaint paint(Handle());
        RECT r;
        GetClientRect(Handle(), &r);
        DrawEdge(paint.dc(), &r, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
        return 0;
    }
    case WM_SIZE:
        // The new width and height arrive in the low and high words; the whole panel is
        // invalidated so the edge is drawn again at the new size.
        Layout(LOWORD(lParam), HIWORD(lParam));
        InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_VSCROLL:
        // Only the group bar's scroll messages are acted on; any other WM_VSCROLL is still
        // answered with 0.
        if (reinterpret_cast<HWND>(lParam) == ScrollBar_groups) Scroll(wParam);
        return 0;
    case WM_CONTEXTMENU:
        ShowMenu(lParam);
        return 0;
    }
    return Default(message, wParam, lParam);
}

} // namespace qd
