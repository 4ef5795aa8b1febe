#pragma once
#include "core/ui/MainMenu.h"

namespace qd {

// Actions that are not menu entries but pass the same gate.
enum GateCommand : unsigned {
    CmdLaunch = 2101,   // Enter or a double-click: the current row as the list shows it
    CmdReorder,         // dragging a row onto another
    CmdDropFiles,       // files dropped on the window
    CmdClose,           // closing the window, whichever way was asked for
    CmdLaunchEntry,     // a tray entry: names its item, shown in the list or not
    CmdHideApplication, // minimising: the application window hides with the main one
    CmdAddGroup,        // the options panel's add button
    CmdDeleteGroup,     // the options panel's del button
    CmdHotKey,          // the global hot key: the window to the front, or to the tray
    CmdTrayPress,       // a left press on the tray icon: its menu unless a double-click follows
    CmdTrayMenu,        // the tray icon's menu, now
    CmdMoveUp,          // Ctrl+Up: the current item one shown row up
    CmdMoveDown,        // Ctrl+Down: one shown row down
    CmdMoveToTop,       // Ctrl+Home: before the first shown row
    CmdMoveToBottom,    // Ctrl+End: after the last shown row
};

// What the gate looks at when a command arrives.
struct CommandState {
    bool validating = false;         // the start-up pass is visiting rows
    bool restricted = false;         // restricted mode
    bool currentRowHasItem = false;  // the current row's Title is not empty
    bool currentRowChecked = true;   // the start-up pass has been through the current row
    bool currentRowShown = true;     // neither the group nor the search hides the current row
    bool currentRowDisabled = false; // the current row's item is disabled (red)
    bool optionsOpen = false;        // the options panel is in front
    bool dropping = false;           // files dropped on the window are being added
    bool boxOpen = false;            // a box (a message, the editor, a dialog) is open over it
    bool menuOpen = false;           // a menu is open: its loop has the input
};

enum class Verdict {
    Run,
    Refuse,          // not now: the platform's default beep
    Ignore,          // the command's button is disabled: nothing happens
    AfterPass,       // closing: the pass stops after its row, or the drop adds its
                     // last file, then the window closes
    BringBoxForward, // a box is open: it comes to the front instead, and the
                     // rows stay as the question it asks found them
};

// Whether a command may run now. Menus, shortcuts, keys, toolbar buttons and
// dropped files all ask here, so a command cannot slip past by another road.
Verdict commandAllowed(unsigned command, const CommandState& state);

// Whether the command's menu entry and button are on: the gate runs it or
// refuses it with a beep, but does not ignore it.
bool commandOpen(unsigned command, const CommandState& state);

} // namespace qd
