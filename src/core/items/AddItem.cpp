#include "core/items/AddItem.h"

#include "core/common/MessageText.h"
#include "core/integrity/SecHash.h"

namespace qd {

ItemToAdd prepareStoredItem(const ItemTable& table, const AnsiText& relativePath) {
    ItemToAdd item;
    item.relativePath = relativePath;
    item.fileName = relativePath.fileNamePart();
    // Its title could end up empty, and an empty Title would read as the empty table.
    if (item.fileName.empty()) throw ESecHashException();
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.cell(ColRelativePath, row) == item.relativePath) {
            item.duplicateWarning = "Item ' " + quotedInMessage(item.fileName.upper()) +
                                    "' already exists on menu listing ...";
            break;
        }
    }
    return item;
}

RowCells newItemCells(const ItemToAdd& item, const AnsiText& productName,
                      const AnsiText& fingerprint, int selectedGroup) {
    // Built whole, in column order: assigning literals cell by cell trips a
    // false -Wrestrict in optimised GCC 12 builds.
    RowCells cells{productName.empty() ? item.fileName : productName,
                   item.relativePath,
                   item.fileName,
                   "0",
                   "",
                   "0",
                   fingerprint,
                   AnsiText::number(selectedGroup)};
    static_assert(ColTitle == 0 && ColRelativePath == 1 && ColFileName == 2 && ColIconIndex == 3 &&
                  ColCommandLine == 4 && ColWindowStyle == 5 && ColFingerprint == 6 &&
                  ColGroup == 7 && ColumnCount == 8);
    for (auto& cell : cells)
        cell = withoutSeparator(std::move(cell));
    return cells;
}

} // namespace qd
