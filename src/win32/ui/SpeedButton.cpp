/*
 * Draws and drives a toolbar button that shows either a glyph bitmap or its window caption. The
 * glyph constructor loads a DPI-matched bitmap and derives an embossed grey copy for the disabled
 * state; the caption constructor loads nothing, so `glyph_` stays null and painting takes the
 * caption path. `HandleMessage` turns mouse, font, text and accessibility messages into the
 * `hot_`, `pressing_` and `font_` state and into invalidations. `Paint` reads that state through
 * `Pressed()` and `Enabled()` to fill the face, draw the frame, then draw the content.
 */
#include "win32/ui/SpeedButton.h"

#include <vector>

#include "ResourceIds.h"
#include "win32/common/Dpi.h"
#include "win32/common/Theme.h"

namespace qd {

namespace {

constexpr COLORREF GlyphTransparent = RGB(255, 0, 255);
constexpr char ClassName[] = "TSpeedButton";
// Between a glyph placed at the bottom and the button's lower edge.
constexpr int GlyphBottomMargin = 4;

// The classic disabled look: the glyph's shape embossed, white under grey.
UniqueBitmap makeGreyGlyph(HBITMAP glyph, SIZE size) {
    // Both buffers are 32-bit top-down pixels, so a DWORD reads as 0x00RRGGBB and 0xFF00FF is the
    // same fuchsia as `GlyphTransparent`; `out` starts fully transparent.
    BITMAPINFO info = TopDownBitmapInfo(size.cx, size.cy, 32);
    std::vector<DWORD> in(size.cx * size.cy), out(size.cx * size.cy, 0x00FF00FF);
    ScopedWindowDC screen(nullptr);
    GetDIBits(screen.get(), glyph, 0, size.cy, in.data(), &info, DIB_RGB_COLORS);
    // Treats anything outside the bitmap as not part of the shape, so the neighbour test below
    // needs no bounds checks.
    auto shape = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size.cx && y < size.cy &&
               (in[y * size.cx + x] & 0xFFFFFF) != 0xFF00FF;
    };
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            // A shape pixel turns grey. A background pixel whose upper-left neighbour is shape
            // turns white, so the white copy sits one pixel right and down. For example, a lone
            // shape pixel at (2,3) gives grey at (2,3) and white at (3,4).
            if (shape(x, y))
                out[y * size.cx + x] = 0x808080;
            else if (shape(x - 1, y - 1))
                out[y * size.cx + x] = 0xFFFFFF;
        }
    UniqueBitmap grey(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
    SetDIBits(screen.get(), grey.get(), 0, size.cy, out.data(), &info, DIB_RGB_COLORS);
    return grey;
}

} // namespace

// The thresholds 120 and 168 sit halfway between 96, 144 and 192. So 119 DPI keeps the design
// glyph, 120 to 167 take the 144-DPI set, and 168 and up take the 192-DPI set.
int GlyphResourceForDpi(int glyphResource, UINT dpi) {
    // Each set is made for 144 and 192 DPI; a scale between two sets takes
    // the nearer one.
    if (dpi >= 168) return glyphResource + 2 * IDB_GLYPH_SCALE_STEP;
    if (dpi >= 120) return glyphResource + IDB_GLYPH_SCALE_STEP;
    return glyphResource;
}

TSpeedButton::TSpeedButton(HWND parent, int left, int top, int width, int height, int glyphResource,
                           Look look, GlyphPlace place)
    : glyphResource_(glyphResource), look_(look), place_(place) {
    // The glyph is loaded before the window exists, using the parent's DPI. The design resource id
    // is passed on as the control id.
    LoadGlyph(WindowDpi(parent));
    Create(parent, left, top, width, height, "", glyphResource);
}

TSpeedButton::TSpeedButton(HWND parent, int left, int top, int width, int height,
                           const std::string& caption, int id)
    : look_(Look::Flat), place_(GlyphPlace::Centre) {
    // Leaves `glyphResource_` at 0 and loads no glyph, which is what makes this a caption button.
    Create(parent, left, top, width, height, caption.c_str(), id);
}

void TSpeedButton::Create(HWND parent, int left, int top, int width, int height,
                          const char* caption, int id) {
    // The class redraws the whole button on any resize, because the content is centred.
    RegisterClassOnce(ClassName, CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW), nullptr);
    CreateHandle(0, ClassName, caption, WS_CHILD | WS_VISIBLE, left, top, width, height, parent,
                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

void TSpeedButton::LoadGlyph(UINT dpi) {
    glyphBottomMargin_ = Scaled(GlyphBottomMargin, dpi);
    glyph_.reset(static_cast<HBITMAP>(LoadImageA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(GlyphResourceForDpi(glyphResource_, dpi)),
        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    // The size and grey copy are cleared first, so a failed load leaves no stale values. With
    // `glyph_` null, `PaintContent` falls back to the caption.
    glyphSize_ = {};
    greyGlyph_.reset();
    if (glyph_) {
        BITMAP bm{};
        GetObjectA(glyph_.get(), sizeof(bm), &bm);
        glyphSize_ = {bm.bmWidth, bm.bmHeight};
        greyGlyph_ = makeGreyGlyph(glyph_.get(), glyphSize_);
    }
}

void TSpeedButton::SetDpi(UINT dpi) {
    if (!glyphResource_) return; // a caption button: its font is the parent's
    LoadGlyph(dpi);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TSpeedButton::SetEnabled(bool enabled) {
    EnableWindow(Handle(), enabled);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TSpeedButton::SetDown(bool down) {
    down_ = down;
    InvalidateRect(Handle(), nullptr, TRUE);
    // `UpdateWindow` paints synchronously. The pressed look therefore shows even if the caller
    // then runs a long command without pumping messages, as `ScopedPressed` allows.
    UpdateWindow(Handle());
}

void TSpeedButton::SetFlat(bool flat) {
    look_ = flat ? Look::Flat : Look::Raised;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::MouseEnter() {
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::MouseLeave() {
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TSpeedButton::Click() {
    if (Enabled() && OnClick) OnClick();
}

void TSpeedButton::SetHint(THints& hints, const char* hint) {
    hint_ = hint;
    hints.Add(GetParent(Handle()), Handle(), hint);
}

LRESULT TSpeedButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT object = 0;
    // The accessibility slot sees every message first; whatever it answers is returned without
    // further handling.
    if (accessible_.Handle(message, wParam, lParam, object)) return object;
    switch (message) {
    case WM_ACCESSIBLEACTION:
        Click();
        return 0;
    case WM_PAINT: {
        ScopedPaint paint(Handle());
        Paint(paint.dc());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // The background is never erased here, because `Paint` fills the whole face itself and
        // erasing first would flicker.
        return 1;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
        const LRESULT result = Default(message, wParam, lParam);
        InvalidateRect(Handle(), nullptr, FALSE);
        return result;
    }
    case WM_MOUSEMOVE:
        // `hot_` arms `TrackMouseEvent` once per entry. The `WM_MOUSELEAVE` it posts clears
        // `hot_`, so the next move re-arms it.
        if (!hot_) {
            hot_ = true;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
            TrackMouseEvent(&track);
            MouseEnter();
        }
        return 0;
    case WM_MOUSELEAVE:
        hot_ = false;
        MouseLeave();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Capture keeps the button up messages coming to this button even if the pointer is
        // released outside it.
        pressing_ = true;
        SetCapture(Handle());
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        // An up without a press that started on this button is ignored.
        if (!pressing_) return 0;
        // `pressing_` is cleared before `ReleaseCapture`, which itself sends `WM_CAPTURECHANGED`.
        pressing_ = false;
        ReleaseCapture();
        InvalidateRect(Handle(), nullptr, FALSE);
        RECT r;
        GetClientRect(Handle(), &r);
        // The casts to short keep coordinates left of or above the button negative. Without them,
        // x = -5 would read as 65531; either way `PtInRect` fails and no click is made.
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&r, p)) Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing capture to another window cancels the press without a click.
        pressing_ = false;
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    }
    return Default(message, wParam, lParam);
}

void TSpeedButton::Paint(HDC dc) {
    RECT r;
    GetClientRect(Handle(), &r);
    const UniqueBrush face(CreateSolidBrush(CurrentColours().face));
    FillRect(dc, &r, face.get());
    // The flat hover frame appears only on an enabled button.
    PaintFrame(dc, r, hot_ && Enabled());
    PaintContent(dc, r);
}

void TSpeedButton::PaintFrame(HDC dc, const RECT& client, bool hover) const {
    RECT r = client;
    // The pressed edge wins over both looks. A flat button not under the mouse gets no frame at
    // all.
    if (Pressed())
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    else if (look_ == Look::Raised)
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    else if (hover)
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
}

void TSpeedButton::PaintContent(HDC dc, const RECT& client) const {
    if (!glyph_) {
        RECT area = client;
        if (Pressed()) OffsetRect(&area, 1, 1);
        PaintCaption(dc, area);
        return;
    }
    HBITMAP glyph = Enabled() ? glyph_.get() : greyGlyph_.get();
    // The client rect starts at 0, so `right` is the width. A 24-pixel-wide button with a 16-pixel
    // glyph gives x = 4.
    int x = (client.right - glyphSize_.cx) / 2;
    int y = place_ == GlyphPlace::Bottom ? client.bottom - glyphSize_.cy - glyphBottomMargin_
                                         : (client.bottom - glyphSize_.cy) / 2;
    if (Pressed()) ++x, ++y;
    UniqueDC memory(CreateCompatibleDC(dc));
    ScopedSelect select(memory.get(), glyph);
    // Fuchsia pixels are left undrawn, so the face fill shows through.
    GdiTransparentBlt(dc, x, y, glyphSize_.cx, glyphSize_.cy, memory.get(), 0, 0, glyphSize_.cx,
                      glyphSize_.cy, GlyphTransparent);
}

void TSpeedButton::PaintCaption(HDC dc, RECT area) const {
    char caption[256];
    // Captions longer than 255 characters are cut to fit the buffer.
    const int length = GetWindowTextA(Handle(), caption, sizeof(caption));
    ScopedSelect selectFont(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    const DrawColours colours = CurrentColours();
    if (!Enabled()) {
        // The classic disabled caption: etched, a light copy under a grey one.
        RECT etch = area;
        // The light copy is drawn first, one pixel right and down. The shadow copy is then drawn
        // over it at the normal place by the final `DrawTextA`.
        OffsetRect(&etch, 1, 1);
        SetTextColor(dc, colours.faceLight);
        DrawTextA(dc, caption, length, &etch, format);
        SetTextColor(dc, colours.faceShadow);
    } else {
        SetTextColor(dc, colours.faceText);
    }
    DrawTextA(dc, caption, length, &area, format);
}

} // namespace qd
