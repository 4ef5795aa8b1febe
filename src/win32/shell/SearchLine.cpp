#include "win32/shell/SearchLine.h"

#include <algorithm>

#include "core/ui/TypeToFind.h"
#include "win32/common/Dpi.h"
#include "win32/shell/MainWindowLayout.h"

namespace qd {

using namespace MainWindowLayout;

TSearchLine::TSearchLine(HWND parent, ItemTable& table, UINT dpi)
    : parent_(parent), table_(table), dpi_(dpi) {}

bool TSearchLine::Type(char typed) {
    const bool starting = text_.empty();
    std::string text = text_;
    if (!editSearchText(text, typed) || (starting && text.empty())) return false;
    if (starting) rowBefore_ = table_.currentRow();
    text_ = text;
    applySearch(table_, text_);
    Show();
    return true;
}

int TSearchLine::Cancel() {
    Clear();
    return rowBefore_ < table_.rowCount() && table_.isShown(rowBefore_) ? rowBefore_ : -1;
}

void TSearchLine::Clear() {
    text_.clear();
    applySearch(table_, text_);
    Show();
}

void TSearchLine::Reapply() {
    if (Active()) applySearch(table_, text_);
}

int TSearchLine::Height(int available) const {
    return Active() ? std::min(Scaled(SearchLineHeight, dpi_), available) : 0;
}

void TSearchLine::Place(const RECT& client, int available) {
    const int line = Height(available);
    if (line_) MoveWindow(line_, 0, client.bottom - line, client.right, line, TRUE);
}

void TSearchLine::SetDpi(UINT dpi) {
    dpi_ = dpi;
    if (!line_) return;
    font_ = CreateScaledFont(SearchLineFont, dpi_);
    SendMessageA(line_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

void TSearchLine::Show() {
    if (!line_) {
        if (text_.empty()) return;
        line_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_LEFT | SS_NOPREFIX | SS_SUNKEN, 0, 0,
                                0, 0, parent_, nullptr, GetModuleHandleA(nullptr), nullptr);
        font_ = CreateScaledFont(SearchLineFont, dpi_);
        SendMessageA(line_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }
    bool matches = false;
    for (int row = 0; row < table_.rowCount() && !matches; ++row)
        matches = table_.isShown(row) && !table_.isEmpty();
    const std::string line =
        matches || text_.empty() ? " " + text_ : " " + text_ + "  " + NoMatchText;
    SetWindowTextA(line_, line.c_str());
    ShowWindow(line_, text_.empty() ? SW_HIDE : SW_SHOWNA);
}

} // namespace qd
