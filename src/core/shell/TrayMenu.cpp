/*
 * Builds the tray menu's entries in display order, each launch entry carrying the table row it
 * starts.
 */
#include "core/shell/TrayMenu.h"

namespace qd {

namespace {
// Menus read "&" as a mnemonic mark; a title shows as it is written.
std::string menuText(const AnsiText& title) {
    return title.replaced('&', "&&").bytes();
}
} // namespace

std::vector<TrayMenuEntry> trayMenuEntries(const ItemTable& table, bool programHidden) {
    using Kind = TrayMenuEntry::Kind;
    std::vector<TrayMenuEntry> entries;
    entries.push_back({Kind::Restore, "&Restore", programHidden, -1});
    entries.push_back({Kind::Separator, "", false, -1});
    // Position 2 is the first launch entry, after Restore and the separator; the loop stops at the
    // first position with no row.
    for (int position = 2;; ++position) {
        const int row = table.rowOfTrayPosition(position);
        if (row < 0) break;
        entries.push_back({Kind::Launch, menuText(table.cell(ColTitle, row)), false, row});
    }
    if (!table.isEmpty()) entries.push_back({Kind::Separator, "", false, -1});
    entries.push_back({Kind::Exit, "E&xit", false, -1});
    return entries;
}

} // namespace qd
