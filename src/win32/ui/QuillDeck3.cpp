/*
 * Builds the About box at run time from the Labels table instead of a template. WM_INITDIALOG runs
 * FormCreate, which makes fonts scaled for the DPI and creates the picture and one static per
 * table row. It then sizes the window to the rightmost and lowest text and, when ShowBeside gave a
 * main window, moves the box beside it. Clicks are routed by ControlClick through each label's
 * Click kind: some close the box, three open links, some do nothing. WM_CTLCOLORSTATIC and
 * WM_SETCURSOR also look labels up by control id, to colour the text by Look and to show a hand
 * over links.
 */
#include "win32/ui/QuillDeck3.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "ResourceIds.h"
#include "win32/common/AppInfo.h"
#include "win32/common/Dpi.h"
#include "win32/common/Theme.h"
#include "win32/common/Links.h"
#include "core/ui/AboutPlacement.h"

namespace qd {

namespace {

// Look chooses a label's font and text colour; Click chooses what a click on it does.
enum class Look { Form, Credit, Symbol, Link };
enum class Click { Close, Nothing, Mail, Donation, Freeware };

// hint, when set, becomes the label's tooltip.
struct LabelSpec {
    int id;
    int left, top, width, height; // design size; labels fit their text
    const char* text;
    Look look;
    Click click;
    const char* hint;
};

// Rows are in reading order, left to right within a line. CreateLabels depends on this order to
// push later pieces of a line to the right.
constexpr LabelSpec Labels[] = {
    {TFormAbout::Label2, 132, 7, 73, 13, "Quill'Deck", Look::Credit, Click::Close, nullptr},
    {TFormAbout::Label1, 133, 23, 8, 16, "\xA9", Look::Symbol, Click::Nothing, nullptr},
    {TFormAbout::Label3, 148, 23, 55, 13, "developers", Look::Form, Click::Close, nullptr},
    {TFormAbout::Label4, 4, 46, 201, 13, "if you like this program, send me a e-mail to",
     Look::Form, Click::Close, nullptr},
    {TFormAbout::Label7, 45, 59, 122, 13, MailAddress, Look::Link, Click::Mail, "email us ..."},
    {TFormAbout::Label5, 3, 75, 113, 13, "or help development, by", Look::Form, Click::Close,
     nullptr},
    {TFormAbout::Label8, 120, 75, 41, 13, "donating", Look::Link, Click::Donation,
     "link on our webpage"},
    {TFormAbout::Label6, 165, 75, 41, 13, "a few $$", Look::Form, Click::Close, nullptr},
    {TFormAbout::Label9, 4, 91, 153, 13, "check my other freeware here: <", Look::Form,
     Click::Nothing, nullptr},
    {TFormAbout::Label10, 158, 90, 41, 13, "freeware", Look::Link, Click::Freeware, nullptr},
    {TFormAbout::Label11, 201, 91, 9, 13, "> ", Look::Form, Click::Nothing, nullptr},
};

// Left, top, right and bottom in design units, so the picture is 73 wide and 57 tall.
constexpr RECT Image1Rect{6, -4, 6 + 73, -4 + 57};
constexpr int EdgeGap = 4; // between the lowest and rightmost texts and the border
constexpr DWORD AboutStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Linear search. It gives nullptr for Image1 or any id not in the table; callers then use plain
// face text, the default cursor or no action.
const LabelSpec* specOf(int id) {
    for (const LabelSpec& spec : Labels)
        if (spec.id == id) return &spec;
    return nullptr;
}

// The system's dialog face: an outright "MS Sans Serif" may come as a wider
// stand-in that runs past the labels.
constexpr char AboutFace[] = "MS Shell Dlg";
constexpr FontSpec FormFont{AboutFace, 12};
constexpr FontSpec CreditFont{AboutFace, 11, true};
constexpr FontSpec SymbolFont{AboutFace, 13};
constexpr FontSpec LinkFont{AboutFace, 11, false, true};

// The child's window rectangle, moved from screen coordinates into the dialog's client coordinates
// as two points.
RECT childRect(HWND dialog, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

// The caption is built once. The logo is loaded at the system's default icon size and drawn
// stretched in WM_DRAWITEM.
TFormAbout::TFormAbout(const std::string& version)
    : TDialog(AboutStyle), caption_(std::string(ApplicationTitle) + " (v" + version + ")"),
      logo_(
          static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_QUILLDECK),
                                        IMAGE_ICON, 0, 0, LR_DEFAULTSIZE))) {}

// The placement inputs are stored before ShowModal, because FormCreate runs inside the modal call
// and reads them.
INT_PTR TFormAbout::ShowBeside(HWND mainWindow, int gridTop, int rowHeight) {
    mainWindow_ = mainWindow;
    gridTop_ = gridTop;
    rowHeight_ = rowHeight;
    return ShowModal(mainWindow);
}

void TFormAbout::FormCreate() {
    // Sized for the display it opens on, each time it opens.
    dpi_ = WindowDpi(Handle());
    formFont_ = CreateScaledFont(FormFont, dpi_);
    creditFont_ = CreateScaledFont(CreditFont, dpi_);
    symbolFont_ = CreateScaledFont(SymbolFont, dpi_);
    linkFont_ = CreateScaledFont(LinkFont, dpi_);
    SetWindowTextA(Handle(), caption_.c_str());
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(formFont_.get()), FALSE);
    CreateLabels();
    // As tall and wide as the lowest and rightmost texts need, whatever the
    // fonts made of the labels: a wider face than the design's widens the box.
    const RECT lowest = childRect(Handle(), Label9);
    LONG right = 0;
    for (const LabelSpec& spec : Labels)
        right = std::max(right, childRect(Handle(), spec.id).right);
    RECT outer{0, 0, right + Scaled(EdgeGap, dpi_), lowest.bottom + Scaled(EdgeGap, dpi_)};
    AdjustWindowRectForDpi(outer, GetWindowLongA(Handle(), GWL_STYLE), false,
                           GetWindowLongA(Handle(), GWL_EXSTYLE), dpi_);
    SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Without a main window the box stays where ShowModal put it.
    if (mainWindow_) PlaceBesideMainWindow();
}

void TFormAbout::CreateLabels() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Every control notifies its clicks, including those that ignore them:
    // a click on them must not fall through to the background, which closes.
    CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY,
                    Scaled(Image1Rect.left, dpi_), Scaled(Image1Rect.top, dpi_),
                    Scaled(Image1Rect.right - Image1Rect.left, dpi_),
                    Scaled(Image1Rect.bottom - Image1Rect.top, dpi_), Handle(),
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(Image1)), instance, nullptr);
    // The tooltips are created again on each open and released at WM_DESTROY.
    hints_ = std::make_unique<THints>(nullptr);
    // Texts of one line follow each other: a face wider than the design's
    // pushes the later ones right instead of over them, keeping the design's
    // gap (a word space, or none where pieces join like "<freeware>").
    int lineTop = -1, lineRight = 0, designRight = 0;
    for (const LabelSpec& spec : Labels) {
        HFONT font = spec.look == Look::Credit   ? creditFont_.get()
                     : spec.look == Look::Symbol ? symbolFont_.get()
                     : spec.look == Look::Link   ? linkFont_.get()
                                                 : formFont_.get();
        // Labels take the size of their text, as the design's did.
        RECT text{0, 0, 0, 0};
        {
            ScopedWindowDC dc(Handle());
            ScopedSelect select(dc.get(), font);
            DrawTextA(dc.get(), spec.text, -1, &text, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        }
        // Tops within one unit make one line: Label10 at 90 follows Label9 at 91.
        const bool sameLine = std::abs(spec.top - lineTop) <= 1;
        const int designLeft = Scaled(spec.left, dpi_);
        // The design gap runs from the previous label's design right to this label's left, at
        // least 1. Label3 gets 148 − (133 + 8) = 7, Label10 gets 158 − (4 + 153) = 1, and Label11
        // gets 201 − (158 + 41) = 2.
        const int gap = Scaled(std::max(spec.left - designRight, 1), dpi_);
        // The label keeps its design left unless the previous label's measured text plus the gap
        // ends past it. Only then is it pushed right.
        const int left = sameLine ? std::max(designLeft, lineRight + gap) : designLeft;
        lineTop = spec.top;
        lineRight = left + text.right;
        designRight = spec.left + spec.width;
        // The size comes from the measured text, not from the table's width and height.
        HWND label = CreateWindowExA(
            0, "STATIC", spec.text, WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_NOTIFY, left,
            Scaled(spec.top, dpi_), text.right, text.bottom, Handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (spec.hint) hints_->Add(Handle(), label, spec.hint);
    }
}

void TFormAbout::PlaceBesideMainWindow() {
    RECT main, about;
    GetWindowRect(mainWindow_, &main);
    GetWindowRect(Handle(), &about);
    // Only the position changes. It is derived from the main window's left, top and width, this
    // box's width, the small caption height at this DPI, and the grid values from ShowBeside.
    const ScreenPoint at =
        aboutBoxPosition(main.left, main.top, main.right - main.left, about.right - about.left,
                         SystemMetricForDpi(SM_CYSMCAPTION, dpi_), gridTop_, rowHeight_);
    SetWindowPos(Handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFormAbout::FormClick() {
    EndModal(ClosedByClick);
}

void TFormAbout::Label7Click() {
    OpenLink(Handle(), MailLink);
}

void TFormAbout::Label8Click() {
    OpenLink(Handle(), DonationLink);
}

void TFormAbout::Label10Click() {
    OpenLink(Handle(), FreewareLink);
}

// A click on the picture closes the box, like the background; ids not in the table are ignored.
void TFormAbout::ControlClick(int id) {
    if (id == Image1) return FormClick();
    const LabelSpec* spec = specOf(id);
    if (!spec) return;
    switch (spec->click) {
    case Click::Close:
        return FormClick();
    case Click::Mail:
        return Label7Click();
    case Click::Donation:
        return Label8Click();
    case Click::Freeware:
        return Label10Click();
    case Click::Nothing:
        return;
    }
}

INT_PTR TFormAbout::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        FormCreate();
        return TRUE;
    case WM_DESTROY:
        hints_.reset();
        return FALSE;
    case WM_COMMAND:
        // Escape, Enter and the caption's close button.
        if ((LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) && lParam == 0) {
            EndModal(LOWORD(wParam));
        } else if (HIWORD(wParam) == STN_CLICKED) {
            ControlClick(LOWORD(wParam));
        }
        return TRUE;
    // A click on the background itself closes the box.
    case WM_LBUTTONDOWN:
        FormClick();
        return TRUE;
    case WM_CTLCOLORSTATIC: {
        const LabelSpec* spec = specOf(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
        HDC dc = reinterpret_cast<HDC>(wParam);
        const DrawColours colours = CurrentColours();
        // Links use the link colour, Form labels and the picture the face text, and Credit and
        // Symbol labels the strong text. The transparent mode and the returned face brush give
        // every static the box's own background.
        SetTextColor(dc, !spec                      ? colours.faceText
                         : spec->look == Look::Link ? colours.link
                         : spec->look == Look::Form ? colours.faceText
                                                    : colours.strongText);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(FaceBrush());
    }
    case WM_SETCURSOR: {
        // wParam is the window under the cursor. Non-link controls return FALSE and keep the
        // default cursor. For a link, DWLP_MSGRESULT set to TRUE tells the system the cursor has
        // been set.
        const LabelSpec* spec = specOf(GetDlgCtrlID(reinterpret_cast<HWND>(wParam)));
        if (!spec || spec->look != Look::Link) return FALSE;
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        SetWindowLongPtrA(Handle(), DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Only the picture is owner-drawn, so any other item returns FALSE.
        if (item.CtlID != Image1) return FALSE;
        FillRect(item.hDC, &item.rcItem, FaceBrush());
        // The application icon, stretched to the picture's place.
        DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, logo_.get(),
                   item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, 0,
                   nullptr, DI_NORMAL);
        return TRUE;
    }
    }
    return FALSE;
}

} // namespace qd
