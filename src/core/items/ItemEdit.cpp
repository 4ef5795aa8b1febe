/*
 * Applies the item editor's confirmed values to a copy of the old row, maps a stored number to a
 * spin position, and places the editor window over the main window.
 */
#include "core/items/ItemEdit.h"

#include <algorithm>

namespace qd {

ItemEditOutcome confirmItemEdit(const RowCells& old, const ItemEditValues& values) {
    ItemEditOutcome outcome;
    // An empty Title would make the row read as the empty table.
    if (values.title.empty()) {
        outcome.refusal = EmptyTitleRefusal;
        return outcome;
    }
    outcome.cells = old;
    outcome.cells[ColTitle] = withoutSeparator(values.title);
    if (values.iconIndex) {
        int oldIndex = 0;
        // The icon counts as changed when the old cell is not a number, so a damaged IconIndex
        // gets its image extracted again.
        outcome.iconChanged =
            !parseDecimal(old[ColIconIndex], oldIndex) || oldIndex != *values.iconIndex;
        outcome.cells[ColIconIndex] = AnsiText::number(*values.iconIndex);
    }
    outcome.cells[ColCommandLine] = withoutSeparator(values.commandLine);
    outcome.cells[ColWindowStyle] = AnsiText::number(values.windowStyle);
    if (values.groupMoved) outcome.cells[ColGroup] = AnsiText::number(values.group);
    return outcome;
}

int spinPositionOf(const AnsiText& cell, int maximum) {
    int value = 0;
    if (!parseDecimal(cell, value)) return 0;
    // A negative maximum acts as 0; e.g. cell "5" with maximum 2 gives 2, and "-3" gives 0.
    return std::clamp(value, 0, std::max(maximum, 0));
}

ScreenPoint itemEditorPosition(int mainLeft, int mainTop, int mainWidth, int editorWidth,
                               int captionHeight, int gridTop, int rowHeight) {
    return {mainLeft - (editorWidth - mainWidth) / 2 + 15,
            captionHeight + mainTop + gridTop + rowHeight};
}

} // namespace qd
