/*
 * Keeps the catalogue's rows, each with its eight cells, height, search flag and an icon that is
 * either decoded already or read from a shared IconStrip when first drawn. The table always holds
 * at least one row: clear leaves a single blank row, appendRow fills that row before it adds any
 * other, and deleting the last row clears instead. trayFirst_ marks where the rows with tray
 * entries begin, current_ the current row. Both are kept in step when rows are removed or sorted.
 */
#include "core/catalogue/ItemTable.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "core/catalogue/IconStrip.h"
#include "core/common/Error.h"

namespace qd {

AnsiText withoutSeparator(AnsiText text) {
    // A cell without a separator is returned as it came, with no replacement pass.
    if (text.find(CellSeparator) == std::string::npos) return text;
    return text.replaced(CellSeparator, SeparatorStandIn);
}

namespace {

// Only the text columns take what users type (or a version resource holds);
// a file path cannot hold '|' and is kept byte for byte.
AnsiText cellText(int column, AnsiText text) {
    // Only Title and CommandLine are rewritten here; every other column keeps its bytes even if
    // they hold the separator.
    if (column == ColTitle || column == ColCommandLine) return withoutSeparator(std::move(text));
    return text;
}

} // namespace

ItemTable::ItemTable() {
    clear();
}

void ItemTable::clear() {
    rows_.assign(1, Row{});
    current_ = 0;
    // With one row, a tray start of 1 lies past it.
    trayFirst_ = 1;
}

void ItemTable::checkRow(int row) const {
    if (row < 0 || row >= rowCount()) throw std::out_of_range("row index out of range");
}

const AnsiText& ItemTable::cell(int column, int row) const {
    checkRow(row);
    return rows_[row].cells.at(column);
}

void ItemTable::setCell(int column, int row, const AnsiText& text) {
    checkRow(row);
    rows_[row].cells.at(column) = cellText(column, text);
}

const RowCells& ItemTable::cells(int row) const {
    checkRow(row);
    return rows_[row].cells;
}

const IconImage& ItemTable::icon(int row) const {
    checkRow(row);
    const Row& r = rows_[row];
    // A row with neither an icon nor a strip gets a default-built image.
    if (!r.icon) {
        static const IconImage none;
        if (!r.strip) return none;
        try {
            // The decoded image is cached in the row, so the strip is read once per row.
            r.icon = std::make_shared<const IconImage>(r.strip->Image(r.stripIndex));
        } catch (const EQuillDeck&) {
            // Drawn white for now, and read again when next asked for; a
            // save holds every image first (holdImages), so none is lost.
            static const IconImage unread = [] {
                IconImage white;
                white.pixels.fill(IconImage::White);
                return white;
            }();
            return unread;
        }
    }
    return *r.icon;
}

void ItemTable::holdImages() const {
    const IconStrip* held = nullptr;
    for (const Row& row : rows_) {
        // The rows of one load share its strip.
        if (!row.strip || row.strip.get() == held) continue;
        held = row.strip.get();
        held->Hold();
    }
}

void ItemTable::setIcon(int row, const IconImage& icon) {
    checkRow(row);
    rows_[row].icon = std::make_shared<const IconImage>(icon);
    // Dropping the strip keeps icon() from reading the strip's image over the one set here.
    rows_[row].strip.reset();
}

int ItemTable::rowHeight(int row) const {
    checkRow(row);
    return rows_[row].height;
}

void ItemTable::setRowHeight(int row, int height) {
    checkRow(row);
    rows_[row].height = height < 0 ? HiddenRowHeight : height;
}

int ItemTable::appendRow(RowCells cells) {
    const bool wasEmpty = isEmpty();
    // If every row already has a tray entry, the new row gets one too. With 3 rows and trayFirst_
    // 0, the fourth row keeps trayFirst_ at 0.
    const bool trayBuilt = trayEntryCount() == rowCount() && !wasEmpty;
    // An empty table reuses its single blank row instead of adding one.
    if (!wasEmpty) rows_.push_back(Row{});
    const int row = rowCount() - 1;
    for (int c = 0; c < ColumnCount; ++c)
        rows_[row].cells[c] = cellText(c, std::move(cells[c]));
    if (wasEmpty || trayBuilt) trayFirst_ = 0;
    return row;
}

int ItemTable::addItem(RowCells cells, const IconImage& icon) {
    const int row = appendRow(std::move(cells));
    setIcon(row, icon);
    return row;
}

int ItemTable::addItem(RowCells cells, std::shared_ptr<const IconStrip> strip, std::size_t index) {
    const int row = appendRow(std::move(cells));
    rows_[row].icon.reset();
    rows_[row].strip = std::move(strip);
    rows_[row].stripIndex = index;
    return row;
}

void ItemTable::setSearchHidden(int row, bool hidden) {
    checkRow(row);
    rows_[row].searchHidden = hidden;
}

void ItemTable::deleteRow(int row) {
    checkRow(row);
    // Emptied first, so nothing of a removed row can resurface in a later one.
    for (auto& c : rows_[row].cells)
        c = AnsiText();
    if (rowCount() == 1) {
        clear();
        return;
    }
    rows_.erase(rows_.begin() + row);
    // Removing a row before the tray start shifts the start down, so the same rows keep their
    // entries.
    if (row < trayFirst_) --trayFirst_;
    if (current_ >= rowCount()) current_ = rowCount() - 1;
}

void ItemTable::moveRow(int from, int to) {
    checkRow(from);
    checkRow(to);
    if (from < to)
        std::rotate(rows_.begin() + from, rows_.begin() + from + 1, rows_.begin() + to + 1);
    else if (from > to)
        std::rotate(rows_.begin() + to, rows_.begin() + from, rows_.begin() + from + 1);
}

void ItemTable::sortRows(const RowOrder& before) {
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before(rows_[a].cells, rows_[b].cells); });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (int row : order)
        sorted.push_back(std::move(rows_[row]));
    rows_ = std::move(sorted);
    // current_ follows its row. With order {2,0,1} and current_ 0, the old row 0 now sits at index
    // 1.
    current_ = static_cast<int>(std::find(order.begin(), order.end(), current_) - order.begin());
}

void ItemTable::setCurrentRow(int row) {
    checkRow(row);
    current_ = row;
}

void ItemTable::openTrayEntriesFrom(int row) {
    checkRow(row);
    // This only lowers the start, so rows never lose tray entries here.
    trayFirst_ = std::min(trayFirst_, row);
}

int ItemTable::rowOfTrayPosition(int position) const {
    // Positions 0 and 1 map to no row. Position 2 is row trayFirst_.
    const int index = position - 2;
    if (index < 0 || index >= trayEntryCount()) return -1;
    return trayFirst_ + index;
}

} // namespace qd
