/*
 * Filters the item table by a typed title fragment and edits that fragment one key at a time.
 */
#include "core/ui/TypeToFind.h"

namespace qd {

int applySearch(ItemTable& table, std::string_view text) {
    int shown = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        // Every row's search flag is set again, so an empty text shows once more what an earlier
        // search hid.
        table.setSearchHidden(row, !text.empty() &&
                                       !table.cell(ColTitle, row).containsIgnoringCase(text));
        shown += table.isShown(row) ? 1 : 0;
    }
    return shown;
}

bool editSearchText(std::string& text, char typed) {
    constexpr char Backspace = '\b';
    if (typed == Backspace) {
        if (!text.empty()) text.pop_back();
        return true;
    }
    const bool letter = (typed >= 'a' && typed <= 'z') || (typed >= 'A' && typed <= 'Z');
    const bool digit = typed >= '0' && typed <= '9';
    // Punctuation and bytes outside ASCII are refused and leave the text unchanged.
    if (!letter && !digit && typed != ' ') return false;
    text += typed;
    return true;
}

} // namespace qd
