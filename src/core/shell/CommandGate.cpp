#include "core/shell/CommandGate.h"

namespace qd {

namespace {

// Commands that change which rows exist, their order or their cells: the
// start-up pass visits rows by index and must find them as it left them.
bool changesRows(unsigned command) {
    switch (command) {
    case Pop1_AddItem:
    case Pop1_AddFolder:
    case Pop1_EditItem:
    case Pop1_DeleteItem:
    case Pop1_ResetSecurity:
    case CmdReorder:
    case Pop1_SortByTitle:
    case CmdMoveUp:
    case CmdMoveDown:
    case CmdMoveToTop:
    case CmdMoveToBottom:
    case CmdDropFiles:
    case CmdDeleteGroup: // items of the deleted group move to Main
        return true;
    default:
        return false;
    }
}

// The toolbar's Exit is not among them: the close-closes flag decides whether
// it closes (and then asks here again as CmdClose) or hides to the tray.
bool closes(unsigned command) {
    return command == CmdClose || command == Pop1_Exit || command == Pop2_Exit;
}

bool movesCurrentRow(unsigned command) {
    return command == CmdMoveUp || command == CmdMoveDown || command == CmdMoveToTop ||
           command == CmdMoveToBottom;
}

// Commands that act on the current row as the list shows it.
bool actsOnShownRow(unsigned command) {
    return command == Pop1_EditItem || command == Pop1_DeleteItem ||
           command == Pop1_ResetSecurity || command == CmdLaunch ||
           command == Pop1_RunAsAdministrator || command == Pop1_StartWithLauncher ||
           movesCurrentRow(command);
}

bool launches(unsigned command) {
    return command == CmdLaunch || command == CmdLaunchEntry || command == Pop1_RunAsAdministrator;
}

// Commands that need an item in the list.
bool needsAnItem(unsigned command) {
    return command == Pop1_EditItem || command == Pop1_DeleteItem || command == Pop1_SortByTitle ||
           command == Pop1_RunAsAdministrator || command == Pop1_StartWithLauncher ||
           movesCurrentRow(command);
}

// Commands that reach the window while a box is open over it: the window is
// disabled then, but drops, the tray icon and its double-click still arrive.
bool arrivesPastABox(unsigned command) {
    return command == CmdDropFiles || command == CmdTrayPress || command == CmdTrayMenu ||
           command == Pop1_Restore || command == Pop2_restore;
}

} // namespace

Verdict commandAllowed(unsigned command, const CommandState& state) {
    // A drop cut short would leave files unadded without a word.
    if (closes(command))
        return state.validating || state.dropping ? Verdict::AfterPass : Verdict::Run;
    if (state.boxOpen && arrivesPastABox(command)) return Verdict::BringBoxForward;
    // A menu opened since the icon was pressed (the system menu by its keys)
    // stays: opened inside its loop, the tray's could be left with nothing
    // able to close it.
    if (command == CmdTrayMenu && state.menuOpen) return Verdict::Ignore;
    // With the options panel in front the toolbar is disabled but for Exit.
    if (state.optionsOpen &&
        (command == Pop1_AddItem || command == Pop1_AddFolder || command == Pop1_EditItem ||
         command == Pop1_DeleteItem || command == Pop1_ShowMenu || command == Pop1_SortByTitle ||
         movesCurrentRow(command)))
        return Verdict::Ignore;
    if (needsAnItem(command) && !state.currentRowHasItem) return Verdict::Ignore;
    // A row the search or the group hides is not there for the user.
    if (actsOnShownRow(command) && !state.currentRowShown) return Verdict::Ignore;
    const bool groupCommand = command == CmdAddGroup || command == CmdDeleteGroup;
    if (groupCommand && !state.optionsOpen) return Verdict::Ignore;
    // Restricted mode never writes the preferences, where options, groups and
    // the items that start with the launcher live.
    if ((command == Pop1_Options || groupCommand || command == Pop1_StartWithLauncher) &&
        state.restricted)
        return Verdict::Ignore;
    // Only a disabled item has a security to reset.
    if (command == Pop1_ResetSecurity && !state.currentRowDisabled) return Verdict::Ignore;
    if (state.validating && changesRows(command)) return Verdict::Refuse;
    // A row the pass has not reached yet may hold a tampered program.
    if (launches(command) && state.validating && !state.currentRowChecked) return Verdict::Ignore;
    return Verdict::Run;
}

bool commandOpen(unsigned command, const CommandState& state) {
    return commandAllowed(command, state) != Verdict::Ignore;
}

} // namespace qd
