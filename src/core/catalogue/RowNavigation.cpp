/*
 * Keyboard moves over the item table that skip rows hidden by the group filter or by the search.
 * Each walks the rows through ItemTable::isShown and hands back the starting row when no shown row
 * qualifies, so a caller can make the result current without a check.
 */
#include "core/catalogue/RowNavigation.h"

namespace qd {

int nextShownRow(const ItemTable& table, int from, int step) {
    for (int r = from + step; r >= 0 && r < table.rowCount(); r += step)
        if (table.isShown(r)) return r;
    return from;
}

int firstShownRow(const ItemTable& table, int from) {
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.isShown(r)) return r;
    return from;
}

int lastShownRow(const ItemTable& table, int from) {
    for (int r = table.rowCount() - 1; r >= 0; --r)
        if (table.isShown(r)) return r;
    return from;
}

int pageShownRows(const ItemTable& table, int from, int step, int page) {
    int row = from;
    for (int i = 0; i < page; ++i) {
        const int next = nextShownRow(table, row, step);
        // nextShownRow returns its start at an edge, so paging stops there instead of running out
        // its count.
        if (next == row) break;
        row = next;
    }
    return row;
}

} // namespace qd
