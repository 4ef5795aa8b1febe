#pragma once
#include <string>

#include "core/catalogue/ItemTable.h"

namespace qd {

// Adding runs in two steps so that nothing is read from the file, and nothing
// changes, for an executable that is listed already: first prepareStoredItem;
// then, unless it is a duplicate, the title source and the fingerprint are
// read from the file and newItemCells gives the row. Every value is in hand
// before the table changes, so a failure on the way adds nothing.
struct ItemToAdd {
    AnsiText relativePath;
    AnsiText fileName;
    // Set when an item with this RelativePath exists: the text of the warning
    // to show instead of adding.
    std::string duplicateWarning;

    bool isDuplicate() const { return !duplicateWarning.empty(); }
};

// `relativePath` is spelled as it is stored. Throws ESecHashException
// ("File not found !") for a path that names no file.
ItemToAdd prepareStoredItem(const ItemTable& table, const AnsiText& relativePath);

// The eight cells of the new row. `productName` is the file's "ProductName"
// (may be empty), `fingerprint` its item fingerprint. A '|' becomes
// SeparatorStandIn.
RowCells newItemCells(const ItemToAdd& item, const AnsiText& productName,
                      const AnsiText& fingerprint, int selectedGroup);

} // namespace qd
