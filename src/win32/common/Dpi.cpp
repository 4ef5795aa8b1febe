/*
 * Turns the program's 96-DPI design sizes into pixels at a window's scale. It uses user32's
 * per-monitor functions where the system has them and the system-wide values otherwise. Each
 * function is looked up once, on first use, into a function-local static. TScaledLayout remembers
 * each control's design rectangle, so SetDpi can move them all again when the scale changes.
 */
#include "win32/common/Dpi.h"

#include "win32/common/Handles.h"

namespace qd {

namespace {

// Looked up at run time: the launcher also starts on systems older than the
// per-monitor functions.
template <typename Function> Function User32Function(const char* name) {
    // GetModuleHandleA neither loads the module nor adds a reference, so nothing has to be freed.
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

UINT SystemDpi() {
    const ScreenDC screen;
    // A failed screen DC or a non-positive answer falls back to the 96-DPI design scale.
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

} // namespace

UINT WindowDpi(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto forWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (window && forWindow) {
        const UINT dpi = forWindow(window);
        // A zero answer falls through to the system scale.
        if (dpi != 0) return dpi;
    }
    return SystemDpi();
}

int SystemMetricForDpi(int index, UINT dpi) {
    using MetricFn = int(WINAPI*)(int, UINT);
    static const auto forDpi = User32Function<MetricFn>("GetSystemMetricsForDpi");
    // Without the per-DPI function, the metric comes at the system's own scale, whatever dpi says.
    return forDpi ? forDpi(index, dpi) : GetSystemMetrics(index);
}

void AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi) {
    using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto forDpi = User32Function<AdjustFn>("AdjustWindowRectExForDpi");
    if (forDpi)
        forDpi(&rect, style, menu, exStyle, dpi);
    else
        AdjustWindowRectEx(&rect, style, menu, exStyle);
}

// The text drawn with these fonts is ANSI text of the system's code page:
// a fixed Western character set would show Cyrillic, Greek or Japanese titles
// as Latin letters.
UniqueFont CreateScaledFont(const FontSpec& spec, UINT dpi) {
    // A negative height asks for the character height, not the cell height: 9 design pixels at 120
    // DPI is (1080 + 48) / 96 = 11, so -11.
    return UniqueFont(CreateFontA(-Scaled(spec.height, dpi), 0, 0, 0,
                                  spec.bold ? FW_BOLD : FW_NORMAL, FALSE, spec.underline, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, spec.face));
}

void TScaledLayout::Place(HWND control, int left, int top, int width, int height) {
    const RECT design{left, top, left + width, top + height};
    // The control is moved at the current scale at once; placing a known control again only
    // replaces its stored rectangle, so SetDpi moves each control once.
    Move(control, design);
    for (Placed& placed : placed_)
        if (placed.control == control) {
            placed.design = design;
            return;
        }
    placed_.push_back({control, design});
}

void TScaledLayout::SetDpi(UINT dpi) {
    // dpi_ is set before the moves, because Move scales through operator() at the current dpi_.
    dpi_ = dpi;
    for (const Placed& placed : placed_)
        Move(placed.control, placed.design);
}

void TScaledLayout::Move(HWND control, const RECT& design) const {
    // Width and height are scaled on their own, not as scaled right minus scaled left, so a size
    // rounds the same wherever the control sits: width 21 at 144 DPI is always 32.
    SetWindowPos(control, nullptr, (*this)(design.left), (*this)(design.top),
                 (*this)(design.right - design.left), (*this)(design.bottom - design.top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace qd
