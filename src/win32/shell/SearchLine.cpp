/*
 * Carries out type-to-find over the item table. Type edits the text and filters through
 * applySearch, Cancel and Clear empty the text so every row shows, and Reapply refilters after the
 * table changed; each updates the line.
 */
#include "win32/shell/SearchLine.h"

#include "core/ui/TypeToFind.h"

namespace qd {

TSearchLine::TSearchLine(HWND parent, ItemTable& table, UINT dpi)
    : table_(table), line_(parent, dpi) {}

bool TSearchLine::Type(char typed) {
    const bool starting = text_.empty();
    std::string text = text_;
    // A key the search refuses, or one that would start a search with empty text, leaves
    // everything as it was.
    if (!editSearchText(text, typed) || (starting && text.empty())) return false;
    if (starting) rowBefore_ = table_.currentRow();
    text_ = text;
    applySearch(table_, text_);
    Show();
    return true;
}

int TSearchLine::Cancel() {
    Clear();
    // After rows were removed the remembered row may be past the end or hidden: -1 then.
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

void TSearchLine::Show() {
    if (text_.empty()) {
        line_.Hide();
        return;
    }
    bool matches = false;
    for (int row = 0; row < table_.rowCount() && !matches; ++row)
        matches = table_.isShown(row) && !table_.isEmpty();
    // Without a shown row, NoMatchText follows the text.
    line_.Show(matches ? " " + text_ : " " + text_ + "  " + NoMatchText);
}

} // namespace qd
