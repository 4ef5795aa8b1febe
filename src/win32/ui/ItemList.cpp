/*
 * Draws the item table as one scrolled column of icon-and-title rows and turns mouse, scroll and
 * key messages into selection changes and owner callbacks. topRow_ counts shown rows, not table
 * rows, so ShownRowsBefore and ShownRowAt convert between the two in every scroll, hit test and
 * row rectangle. Every message passes through the accessible slot before the list handles it.
 * Painting goes through an off-screen bitmap, and icon loading is left to TItemIcons.
 */
#include "win32/ui/ItemList.h"

#include <windowsx.h>

#include <algorithm>

#include "core/common/AnsiText.h"
#include "win32/common/Dpi.h"
#include "win32/common/Theme.h"

namespace qd {

namespace {
constexpr char ClassName[] = "TStringGrid";
constexpr int IconLeft = 7;
constexpr int IconTop = 3;
constexpr int TextTop = 6;
// Text starts 17 unscaled pixels past the icon's width; Scaled applies the DPI where it is used.
constexpr int TextLeft = 17 + IconSize;
constexpr FontSpec ListFont{"MS Sans Serif", 11};
} // namespace

TItemList::TItemList(HWND parent, ItemTable& table, int left, int top, int width, int height,
                     UINT dpi)
    : table_(table), dpi_(dpi), font_(CreateScaledFont(ListFont, dpi)) {
    // CS_DBLCLKS is what makes the window receive WM_LBUTTONDBLCLK, and so OnDblClick.
    RegisterClassOnce(ClassName, CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW), nullptr);
    CreateHandle(0, ClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, left, top,
                 width, height, parent, nullptr);
    UpdateScrollBar();
}

void TItemList::SetDpi(UINT dpi) {
    dpi_ = dpi;
    font_ = CreateScaledFont(ListFont, dpi);
    // Icons are cached by size, and the icon size changes with the scale. TableChanged then
    // recomputes the page, since the row height changed too.
    icons_.Forget();
    TableChanged();
}

// Linear in `row`; a row past the end, such as rowCount(), counts every shown row.
int ShownRowsBefore(const ItemTable& table, int row) {
    int shown = 0;
    for (int r = 0; r < row; ++r)
        shown += table.isShown(r) ? 1 : 0;
    return shown;
}

int ShownRowAt(const ItemTable& table, int index) {
    if (index < 0) return -1;
    // Counts `index` down at each shown row: with rows 1 and 3 shown, index 1 returns row 3.
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.isShown(r) && index-- == 0) return r;
    return -1;
}

int TItemList::VisibleRowCapacity() const {
    RECT r;
    GetClientRect(Handle(), &r);
    // At least 1, so paging always moves. For example, 100 pixels of rows 20 high give 5.
    return std::max<int>(1, (r.bottom - r.top) / RowHeight());
}

bool TItemList::ScrollBarShown() const {
    return (GetWindowLongA(Handle(), GWL_STYLE) & WS_VSCROLL) != 0;
}

void TItemList::UpdateScrollBar() {
    const bool wasShown = ScrollBarShown();
    const int shown = ShownRowCount();
    const int capacity = VisibleRowCapacity();
    // The top is kept so the last page is full: 12 shown rows with room for 5 allow tops 0 to 7.
    topRow_ = std::clamp(topRow_, 0, std::max(0, shown - capacity));
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS};
    si.nMin = 0;
    si.nMax = shown - 1;
    si.nPage = static_cast<UINT>(capacity);
    si.nPos = topRow_;
    SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
    // SetScrollInfo can show or hide the bar, which changes the client width. The style is
    // compared before and after so the owner hears only of a real change.
    if (ScrollBarShown() != wasShown && OnScrollBarShown) OnScrollBarShown();
}

// Loaded icons stay: they are known by path and icon index, so an edited item
// simply misses, and the search, which changes the table at every key, reads
// no file again.
void TItemList::TableChanged() {
    UpdateScrollBar();
    InvalidateRect(Handle(), nullptr, FALSE);
    AnnounceRowsChanged(Handle());
}

void TItemList::RowChanged(int row, bool removed) {
    RECT area;
    GetClientRect(Handle(), &area);
    const RECT rowArea = RowRect(row);
    // A row above the view has a negative top and is clipped to the client. A removed row repaints
    // everything below it, since those rows move up.
    area.top = std::max(area.top, rowArea.top);
    if (!removed) area.bottom = std::min(area.bottom, rowArea.bottom);
    if (area.top < area.bottom) InvalidateRect(Handle(), &area, FALSE);
}

void TItemList::DrawRowChange(int row, bool removed) {
    RowChanged(row, removed);
    // UpdateWindow paints the invalid part now instead of at the next WM_PAINT.
    UpdateWindow(Handle());
}

void TItemList::SetColumnWidth(int width) {
    columnWidth_ = std::max(0, width);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TItemList::ScrollTo(int shownIndex) {
    const int limit = std::max(0, ShownRowCount() - VisibleRowCapacity());
    const int top = std::clamp(shownIndex, 0, limit);
    // An unchanged top, such as after a scroll code left unhandled, repaints nothing.
    if (top == topRow_) return;
    topRow_ = top;
    UpdateScrollBar();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TItemList::ScrollIntoView(int row) {
    if (!table_.isShown(row)) return;
    const int index = ShownRowsBefore(table_, row);
    // Scrolls the least: a row below the view becomes the last visible one, so index 10 with room
    // for 5 gives top 6.
    if (index < topRow_)
        ScrollTo(index);
    else if (index >= topRow_ + VisibleRowCapacity())
        ScrollTo(index - VisibleRowCapacity() + 1);
}

void TItemList::MakeCurrent(int row) {
    // The table changes first, so the scroll and the accessibility events see the new current row.
    // The whole list repaints because the old current row's position is not kept.
    table_.setCurrentRow(row);
    ScrollIntoView(row);
    InvalidateRect(Handle(), nullptr, FALSE);
    AnnounceCurrentRow(Handle(), table_);
}

void TItemList::SelectRow(int row) {
    MakeCurrent(row);
    if (OnClick) OnClick();
}

int TItemList::RowAt(int y) const {
    // For example, topRow_ 3, y 45 and rows 20 high give shown index 5; ShownRowAt returns -1 past
    // the last shown row.
    return y < 0 ? -1 : ShownRowAt(table_, topRow_ + y / RowHeight());
}

RECT TItemList::RowRect(int row) const {
    const int top = (ShownRowsBefore(table_, row) - topRow_) * RowHeight();
    return RECT{0, top, columnWidth_, top + RowHeight()};
}

void TItemList::SelectAtPoint(int y) {
    const int row = RowAt(y);
    // Dragging within the same row neither repaints nor announces again.
    if (row >= 0 && row != table_.currentRow()) MakeCurrent(row);
}

LRESULT TItemList::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT object = 0;
    // First, so WM_GETOBJECT is answered and WM_DESTROY disconnects the accessible object before
    // the list reacts.
    if (accessible_.Handle(message, wParam, lParam, object)) return object;
    switch (message) {
    case WM_PAINT: {
        ScopedPaint paint(Handle());
        Paint(paint.dc(), paint.area());
        return 0;
    }
    case WM_ERASEBKGND:
        // Paint fills the whole client itself, so erasing would only add a flash.
        return 1;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_.get());
    case WM_SIZE:
        UpdateScrollBar();
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO si{sizeof(si), SIF_ALL};
        // nTrackPos is read from the bar because the message's 16-bit position cannot carry large
        // ranges.
        GetScrollInfo(Handle(), SB_VERT, &si);
        int top = topRow_;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            --top;
            break;
        case SB_LINEDOWN:
            ++top;
            break;
        case SB_PAGEUP:
            top -= VisibleRowCapacity();
            break;
        case SB_PAGEDOWN:
            top += VisibleRowCapacity();
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            top = si.nTrackPos;
            break;
        case SB_TOP:
            top = 0;
            break;
        case SB_BOTTOM:
            // This is past any valid top; ScrollTo clamps it to the last full page.
            top = ShownRowCount();
            break;
        }
        ScrollTo(top);
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetFocus(Handle());
        // Capture keeps moves outside the window selecting while the button is held.
        SetCapture(Handle());
        selecting_ = true;
        SelectAtPoint(GET_Y_LPARAM(lParam));
        if (OnMouseDown) OnMouseDown();
        return 0;
    case WM_RBUTTONDOWN:
        SetFocus(Handle());
        if (OnMouseDown) OnMouseDown();
        return 0;
    case WM_MOUSEMOVE:
        if (selecting_) SelectAtPoint(GET_Y_LPARAM(lParam));
        if (OnMouseMove) OnMouseMove(wParam);
        return 0;
    case WM_LBUTTONUP:
        if (selecting_) {
            selecting_ = false;
            ReleaseCapture();
            // OnClick runs only when this press began on the list and kept capture.
            if (OnClick) OnClick();
        }
        if (OnMouseUp) OnMouseUp();
        return 0;
    case WM_RBUTTONUP: {
        if (OnMouseUp) OnMouseUp();
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(Handle(), &p);
        if (OnContextMenu) OnContextMenu(p);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing capture ends the drag, so the following button-up runs no OnClick.
        selecting_ = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        if (OnDblClick) OnDblClick();
        return 0;
    case WM_GETDLGCODE:
        // Without this, a dialog would take the arrows and typed characters for its own
        // navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if (OnKeyDown && OnKeyDown(wParam)) return 0;
        break;
    case WM_CHAR:
        if (OnChar && OnChar(static_cast<char>(wParam))) return 0;
        break;
    case WM_SETFOCUS:
        AnnounceFocusedRow(Handle(), table_);
        InvalidateRect(Handle(), nullptr, FALSE);
        break;
    case WM_KILLFOCUS:
        InvalidateRect(Handle(), nullptr, FALSE);
        break;
    case WM_ACCESSIBLEACTION:
        // Posted by the accessible objects: a row's default action runs as a double-click.
        if (OnDblClick) OnDblClick();
        return 0;
    }
    return Default(message, wParam, lParam);
}

void TItemList::Paint(HDC dc, const RECT& area) {
    RECT client;
    GetClientRect(Handle(), &client);
    // Drawn off screen first, so rows never flicker while scrolling or moving.
    const int width = client.right, height = client.bottom;
    UniqueDC memory(CreateCompatibleDC(dc));
    // At least 1 by 1, so a zero-sized client still gets a bitmap to select.
    UniqueBitmap canvas(CreateCompatibleBitmap(dc, std::max(width, 1), std::max(height, 1)));
    ScopedSelect selectCanvas(memory.get(), canvas.get());
    // Read once a paint: every row draws with them.
    const DrawColours colours = CurrentColours();
    const UniqueBrush background(CreateSolidBrush(colours.window));
    FillRect(memory.get(), &client, background.get());
    ScopedSelect selectFont(memory.get(), font_.get());

    int index = 0, top = 0;
    // Stops once a row would start below the client; shown rows before topRow_ are skipped.
    for (int r = 0; r < table_.rowCount() && top < height; ++r) {
        if (!table_.isShown(r)) continue;
        if (index++ < topRow_) continue;
        DrawRow(memory.get(), r, top, r == table_.currentRow(), colours);
        top += RowHeight();
    }
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory.get(),
           area.left, area.top, SRCCOPY);
}

void TItemList::DrawRow(HDC dc, int row, int top, bool selected, const DrawColours& colours) {
    const COLORREF band = selected ? colours.selection : colours.window;
    const COLORREF text = table_.isDisabled(row)
                              ? (selected ? colours.disabledOnSelection : colours.disabledText)
                              : (selected ? colours.selectionText : colours.windowText);
    // Column 0 and the one-pixel last column; a pixel line of background
    // stays above and below every band.
    RECT bandRect{0, top + 1, columnWidth_ + 1, top + RowHeight() - 1};
    UniqueBrush brush(CreateSolidBrush(band));
    FillRect(dc, &bandRect, brush.get());
    // An empty table draws its band with no icon or title.
    if (table_.isEmpty()) return;

    const int iconSize = Scaled(IconSize, dpi_);
    int iconIndex = -1;
    // A cell that does not parse counts as no icon index.
    if (!parseDecimal(table_.cell(ColIconIndex, row), iconIndex)) iconIndex = -1;
    icons_.Draw(dc, Scaled(IconLeft, dpi_), top + Scaled(IconTop, dpi_), iconSize, table_.icon(row),
                table_.cell(ColRelativePath, row), iconIndex, band);

    const AnsiText& title = table_.cell(ColTitle, row);
    SetTextColor(dc, text);
    SetBkColor(dc, band);
    SetBkMode(dc, OPAQUE);
    // Every character is at least a pixel wide: what lies past the column is
    // never seen, and a title of megabytes must not stall each paint. The cut
    // ends on a character, or a half would show as another.
    const std::size_t drawn = title.cutTo(static_cast<std::size_t>(columnWidth_)).byteLength();
    TextOutA(dc, Scaled(TextLeft, dpi_), top + Scaled(TextTop, dpi_), title.c_str(),
             static_cast<int>(drawn));
}

} // namespace qd
