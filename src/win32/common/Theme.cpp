/*
 * Keeps the light or dark choice in one file-level flag, set only by ReadThemeSetting from the
 * user's registry value. Everything else is derived from that flag: the draw colours, the face
 * brush, the answers to background and control-colour messages, and the caption attribute. Dark
 * colours come from DarkPalette, with two brushes made once. Light colours are the system's,
 * except for a fixed yellow selection, red disabled text, blue links and black strong text.
 */
#include "win32/common/Theme.h"

#include <cstring>

#include "win32/common/Handles.h"
#include "win32/common/SystemDlls.h"

namespace qd {

namespace {

bool dark = false;

COLORREF ref(Rgb c) {
    return RGB(c.r, c.g, c.b);
}

// The documented attribute of Windows 10 20H1 and later.
constexpr DWORD UseImmersiveDarkMode = 20;

} // namespace

bool ReadThemeSetting() {
    const bool was = dark;
    // light starts at 1, so a missing reader or a failed read counts as light. A value of 0 gives
    // dark; 1 or any other value gives light.
    DWORD light = 1, size = sizeof(light);
    const RegGetValueFn read = RegistryValueReader();
    if (!read ||
        read(HKEY_CURRENT_USER,
             L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
             L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
        light = 1;
    dark = light == 0;
    // For example, if the flag was false and the registry now holds 0, this returns true and the
    // caller knows to repaint.
    return dark != was;
}

bool DarkTheme() {
    return dark;
}

bool IsThemeSettingChange(LPARAM lParam) {
    const auto* area = reinterpret_cast<const char*>(lParam);
    // A null lParam counts as no theme change.
    return area && std::strcmp(area, "ImmersiveColorSet") == 0;
}

DrawColours CurrentColours() {
    if (dark) {
        const Palette& p = DarkPalette;
        return {
            ref(p.window),       ref(p.windowText),          ref(p.face),      ref(p.faceText),
            ref(p.faceLight),    ref(p.faceShadow),          ref(p.selection), ref(p.selectionText),
            ref(p.disabledText), ref(p.disabledOnSelection), ref(p.link),      ref(p.faceText)};
    }
    // In the light theme these rows ignore the system colours, so the yellow current row and the
    // red disabled text look the same under every system scheme.
    const COLORREF yellow = RGB(255, 255, 0), red = RGB(255, 0, 0);
    return {GetSysColor(COLOR_WINDOW),
            GetSysColor(COLOR_WINDOWTEXT),
            GetSysColor(COLOR_BTNFACE),
            GetSysColor(COLOR_BTNTEXT),
            GetSysColor(COLOR_BTNHIGHLIGHT),
            GetSysColor(COLOR_BTNSHADOW),
            yellow,
            GetSysColor(COLOR_WINDOWTEXT),
            red,
            red,
            RGB(0, 0, 255),
            RGB(0, 0, 0)};
}

namespace {

// The dark palette never changes: its two background brushes are made once.
HBRUSH DarkBrush(bool window) {
    // Both brushes are made on the first dark call and kept for the whole run. Callers get
    // borrowed handles and must not delete them.
    static const UniqueBrush face(CreateSolidBrush(ref(DarkPalette.face)));
    static const UniqueBrush list(CreateSolidBrush(ref(DarkPalette.window)));
    return window ? list.get() : face.get();
}

// A control's colours and the brush of its background.
LRESULT ColourControl(HDC dc, bool window) {
    const Palette& p = DarkPalette;
    SetTextColor(dc, ref(window ? p.windowText : p.faceText));
    SetBkColor(dc, ref(window ? p.window : p.face));
    return reinterpret_cast<LRESULT>(DarkBrush(window));
}

} // namespace

HBRUSH FaceBrush() {
    return dark ? DarkBrush(false) : GetSysColorBrush(COLOR_BTNFACE);
}

bool AnswerDarkColours(HWND window, UINT message, WPARAM wParam, LRESULT& result) {
    if (!dark) return false;
    const HDC dc = reinterpret_cast<HDC>(wParam);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, DarkBrush(false));
        // A nonzero result tells the system the background is already painted.
        result = 1;
        return true;
    }
    // Edits and list boxes take the window colours; statics, buttons and the dialog itself take
    // the face colours.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        result = ColourControl(dc, true);
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
        result = ColourControl(dc, false);
        return true;
    default:
        return false;
    }
}

void RepaintForTheme(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void ApplyThemeToCaption(HWND window) {
    // A light start never loads the library: its caption is light already.
    static bool everDark = false;
    // everDark is a latch. Once the theme has been dark, a later switch to light still calls the
    // setter with FALSE, so the caption turns light again.
    everDark = everDark || dark;
    if (!everDark) return;
    const BOOL on = dark;
    if (const DwmSetWindowAttributeFn set = WindowAttributeSetter())
        set(window, UseImmersiveDarkMode, &on, sizeof(on));
}

} // namespace qd
