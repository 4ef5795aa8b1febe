#pragma once
#include "core/catalogue/ItemTable.h"
#include "core/groups/Groups.h"
#include "core/shell/CommandGate.h"
#include "core/shell/Preferences.h"
#include "core/shell/StartWithLauncher.h"
#include "core/ui/RowDrag.h"

namespace qd {

// The launcher's state apart from its windows: the items, the preferences
// read at start, the groups and the one shown, and where the start-up pass,
// a close, the drops and a row's drag stand. The window shows it and changes it in its
// handlers; the gate judges commands by it.
struct LauncherModel {
    ItemTable table;
    PreferenceFlags flags;
    // Restricted mode: the preferences are never read or written.
    bool restricted = false;
    GroupList groups;
    int selectedGroup = 0;
    // In restricted mode no group is checked until the user picks one.
    bool groupChosen = false;
    // Empty in restricted mode.
    StartWithLauncher startWith;
    bool stayOnTop = false;
    // The start-up pass is visiting rows.
    bool validating = false;
    // A close asked for during the pass or a drop: it comes once they end.
    bool closeAfterPass = false;
    // Drops or many chosen files being added (adding lets messages run, so
    // another drop may come).
    int dropping = 0;
    // Escape was pressed while they were added: the adding stops.
    bool stopAdding = false;
    // A row being dragged to another place.
    RowDrag drag;

    // What the gate sees of it; the window adds what only it knows (an open
    // box, a menu, the options panel).
    CommandState commandState() const;
};

} // namespace qd
