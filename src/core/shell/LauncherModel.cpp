#include "core/shell/LauncherModel.h"

namespace qd {

CommandState LauncherModel::commandState() const {
    const int row = table.currentRow();
    CommandState state;
    state.validating = validating;
    state.restricted = restricted;
    state.currentRowHasItem = !table.cell(ColTitle, row).empty();
    // Rows that have their tray entry are the ones the pass has been through.
    state.currentRowChecked = row >= table.trayFirstRow();
    state.currentRowShown = table.isShown(row);
    state.currentRowDisabled = table.isDisabled(row);
    state.dropping = dropping > 0;
    return state;
}

} // namespace qd
