/*
 * Pins the verdict commandAllowed gives each command under a CommandState: Run, Refuse, AfterPass,
 * Ignore or BringBoxForward. Each state is a copy of a base with one or two flags changed, so a
 * verdict can be traced to the flag that differs. The second test builds the main menu through
 * mainMenuEntries, with commandOpen as its predicate, and checks which entries are enabled or
 * visible.
 */
#include "core/shell/CommandGate.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

TEST(CommandGate, DecidesEachCommandByState) {
    // idle has an item on the current row, and that row is disabled; most other states are copied
    // from it and keep both flags.
    CommandState idle;
    idle.currentRowHasItem = true;
    idle.currentRowDisabled = true;
    // validating and unchecked model a validation pass, the second with the current row not yet
    // checked.
    CommandState validating = idle;
    validating.validating = true;
    CommandState unchecked = validating;
    unchecked.currentRowChecked = false;
    // A default state, with no item on the current row.
    CommandState empty;
    CommandState options = idle;
    options.optionsOpen = true;
    CommandState restricted = idle;
    restricted.restricted = true;
    // A drop in progress delays the exits just as a pass does.
    CommandState dropping = idle;
    dropping.dropping = true;
    CommandState hiddenRow = idle;
    hiddenRow.currentRowShown = false;
    // With a box open, drops and tray input come back as BringBoxForward, while caption close and
    // the hot key still run.
    CommandState boxOpen = idle;
    boxOpen.boxOpen = true;
    // With menuOpen set, the tray menu is ignored but a tray press still runs.
    CommandState menuOpen = idle;
    menuOpen.menuOpen = true;
    // optionsInPass and restrictedOptions add a pass or restricted mode on top of the open options
    // panel.
    CommandState optionsInPass = options;
    optionsInPass.validating = true;
    CommandState restrictedOptions = options;
    restrictedOptions.restricted = true;
    // Only enabledRow clears currentRowDisabled, which is what makes reset security ignored.
    CommandState enabledRow = idle;
    enabledRow.currentRowDisabled = false;
    // hiddenUnchecked combines a hidden row with an unchecked row during the pass, the only
    // tray-entry case that is ignored.
    CommandState hiddenUnchecked = unchecked;
    hiddenUnchecked.currentRowShown = false;

    // Each case pairs a command with the state it is decided under and the expected verdict.
    struct Case {
        const char* name;
        unsigned command;
        CommandState state;
        Verdict verdict;
    };
    // During the pass, commands that change rows are refused while exits wait until after it; a
    // hidden row ignores row commands except add and a tray entry launch.
    const Case cases[] = {
        {"add when idle", Pop1_AddItem, idle, Verdict::Run},
        {"add during the pass", Pop1_AddItem, validating, Verdict::Refuse},
        {"remove during the pass", Pop1_DeleteItem, validating, Verdict::Refuse},
        {"edit during the pass", Pop1_EditItem, validating, Verdict::Refuse},
        {"reset security during the pass", Pop1_ResetSecurity, validating, Verdict::Refuse},
        {"reorder during the pass", CmdReorder, validating, Verdict::Refuse},
        {"drop during the pass", CmdDropFiles, validating, Verdict::Refuse},
        {"reorder when idle", CmdReorder, idle, Verdict::Run},
        {"exit during the pass", Pop1_Exit, validating, Verdict::AfterPass},
        {"tray exit during the pass", Pop2_Exit, validating, Verdict::AfterPass},
        {"caption close during the pass", CmdClose, validating, Verdict::AfterPass},
        {"exit when idle", Pop1_Exit, idle, Verdict::Run},
        {"caption close during a drop", CmdClose, dropping, Verdict::AfterPass},
        {"tray exit during a drop", Pop2_Exit, dropping, Verdict::AfterPass},
        // Its handler decides between closing and hiding; a close asks again.
        {"toolbar exit during the pass", Pop3_Exit, validating, Verdict::Run},
        {"edit a hidden row", Pop1_EditItem, hiddenRow, Verdict::Ignore},
        {"remove a hidden row", Pop1_DeleteItem, hiddenRow, Verdict::Ignore},
        {"reset security of a hidden row", Pop1_ResetSecurity, hiddenRow, Verdict::Ignore},
        {"reset security of an enabled row", Pop1_ResetSecurity, enabledRow, Verdict::Ignore},
        {"launch a hidden row", CmdLaunch, hiddenRow, Verdict::Ignore},
        {"tray entry of a hidden row", CmdLaunchEntry, hiddenRow, Verdict::Run},
        {"tray entry of an unchecked row during the pass", CmdLaunchEntry, hiddenUnchecked,
         Verdict::Ignore},
        {"add with a hidden row", Pop1_AddItem, hiddenRow, Verdict::Run},
        {"launch a checked row during the pass", CmdLaunch, validating, Verdict::Run},
        {"launch an unchecked row during the pass", CmdLaunch, unchecked, Verdict::Ignore},
        {"launch an unchecked row after the pass", CmdLaunch,
         [] {
             // Outside a pass an unchecked row still launches, so the checked flag only matters
             // while validating.
             CommandState s;
             s.currentRowHasItem = true;
             s.currentRowChecked = false;
             return s;
         }(),
         Verdict::Run},
        {"edit with no item", Pop1_EditItem, empty, Verdict::Ignore},
        {"remove with no item", Pop1_DeleteItem, empty, Verdict::Ignore},
        {"add with no item", Pop1_AddItem, empty, Verdict::Run},
        {"add with the options panel open", Pop1_AddItem, options, Verdict::Ignore},
        {"add a folder with the options panel open", Pop1_AddFolder, options, Verdict::Ignore},
        {"add a folder during the pass", Pop1_AddFolder, validating, Verdict::Refuse},
        {"add a folder with no item", Pop1_AddFolder, empty, Verdict::Run},
        {"remove with the options panel open", Pop1_DeleteItem, options, Verdict::Ignore},
        {"show menu with the options panel open", Pop1_ShowMenu, options, Verdict::Ignore},
        {"exit with the options panel open", Pop3_Exit, options, Verdict::Run},
        {"options in restricted mode", Pop1_Options, restricted, Verdict::Ignore},
        {"options during the pass", Pop1_Options, validating, Verdict::Run},
        {"add in restricted mode", Pop1_AddItem, restricted, Verdict::Run},
        {"stay on top during the pass", Pop1_StayOnTop, validating, Verdict::Run},
        // Past an open box only drops and the tray icon arrive: the box comes
        // forward, and the rows stay as its question found them.
        {"drop with a box open", CmdDropFiles, boxOpen, Verdict::BringBoxForward},
        {"tray press with a box open", CmdTrayPress, boxOpen, Verdict::BringBoxForward},
        {"tray menu with a box open", CmdTrayMenu, boxOpen, Verdict::BringBoxForward},
        {"tray double-click with a box open", Pop1_Restore, boxOpen, Verdict::BringBoxForward},
        {"caption close with a box open", CmdClose, boxOpen, Verdict::Run},
        {"hot key with a box open", CmdHotKey, boxOpen, Verdict::Run},
        {"tray menu with another menu open", CmdTrayMenu, menuOpen, Verdict::Ignore},
        {"tray press with another menu open", CmdTrayPress, menuOpen, Verdict::Run},
        {"tray menu", CmdTrayMenu, idle, Verdict::Run},
        {"add a group in the panel", CmdAddGroup, options, Verdict::Run},
        {"delete a group in the panel", CmdDeleteGroup, options, Verdict::Run},
        {"add a group with the panel closed", CmdAddGroup, idle, Verdict::Ignore},
        {"add a group in the panel during the pass", CmdAddGroup, optionsInPass, Verdict::Run},
        // Items of the deleted group move: the pass's rows would change under it.
        {"delete a group in the panel during the pass", CmdDeleteGroup, optionsInPass,
         Verdict::Refuse},
        {"add a group in restricted mode", CmdAddGroup, restrictedOptions, Verdict::Ignore},
        {"sort when idle", Pop1_SortByTitle, idle, Verdict::Run},
        {"sort in restricted mode", Pop1_SortByTitle, restricted, Verdict::Run},
        {"sort during the pass", Pop1_SortByTitle, validating, Verdict::Refuse},
        {"sort with no item", Pop1_SortByTitle, empty, Verdict::Ignore},
        {"sort with the options panel open", Pop1_SortByTitle, options, Verdict::Ignore},
        {"move up when idle", CmdMoveUp, idle, Verdict::Run},
        {"move down during the pass", CmdMoveDown, validating, Verdict::Refuse},
        {"move to the top with no item", CmdMoveToTop, empty, Verdict::Ignore},
        {"move a hidden row to the bottom", CmdMoveToBottom, hiddenRow, Verdict::Ignore},
        {"move with the options panel open", CmdMoveUp, options, Verdict::Ignore},
        // As administrator is a launch: a disabled row gets its refusal.
        {"run as administrator", Pop1_RunAsAdministrator, idle, Verdict::Run},
        {"run a hidden row as administrator", Pop1_RunAsAdministrator, hiddenRow, Verdict::Ignore},
        {"run an unchecked row as administrator during the pass", Pop1_RunAsAdministrator,
         unchecked, Verdict::Ignore},
        {"run as administrator with no item", Pop1_RunAsAdministrator, empty, Verdict::Ignore},
        {"mark to start with the launcher", Pop1_StartWithLauncher, idle, Verdict::Run},
        {"mark to start with the launcher during the pass", Pop1_StartWithLauncher, validating,
         Verdict::Run},
        // Restricted mode never writes the preferences.
        {"mark to start with the launcher in restricted mode", Pop1_StartWithLauncher, restricted,
         Verdict::Ignore},
        {"mark with no item", Pop1_StartWithLauncher, empty, Verdict::Ignore},
        {"delete a group in restricted mode", CmdDeleteGroup, restrictedOptions, Verdict::Ignore},
    };
    // Streams the case name so a failing verdict names its row.
    for (const Case& c : cases)
        EXPECT_EQ(commandAllowed(c.command, c.state), c.verdict) << c.name;
}

// The menu asks the gate: an entry is off only where its command would be
// ignored, so a refused command still beeps from its shortcut.
TEST(CommandGate, MenuEntriesAreOffWhereTheGateIgnores) {
    // Builds the main menu for a state, asking commandOpen whether each command is open; the first
    // argument is left default.
    auto entries = [](const CommandState& state) {
        return mainMenuEntries({}, [&](unsigned command) { return commandOpen(command, state); });
    };
    // Returns the first entry for the command, or a default MenuEntry if the menu has none.
    auto entry = [](const std::vector<MenuEntry>& all, unsigned command) {
        for (const MenuEntry& e : all)
            if (e.command == command) return e;
        return MenuEntry{};
    };
    // disabledRow is the base for the menu checks, with the same item and disabled flags as idle.
    CommandState disabledRow;
    disabledRow.currentRowHasItem = true;
    disabledRow.currentRowDisabled = true;
    CommandState passing = disabledRow;
    passing.validating = true;
    CommandState restricted = disabledRow;
    restricted.restricted = true;
    CommandState hidden = disabledRow;
    hidden.currentRowShown = false;

    // Edit is Refuse during the pass, not Ignore, so its entry stays enabled, and reset security
    // stays visible for the disabled row.
    const auto duringPass = entries(passing);
    EXPECT_TRUE(entry(duringPass, Pop1_EditItem).enabled);
    EXPECT_TRUE(entry(duringPass, Pop1_ResetSecurity).visible);
    // Options is Ignore in restricted mode, so it is disabled there and enabled otherwise.
    EXPECT_FALSE(entry(entries(restricted), Pop1_Options).enabled);
    EXPECT_TRUE(entry(entries(disabledRow), Pop1_Options).enabled);
    const auto hiddenRow = entries(hidden);
    // A hidden row disables edit and remove and hides reset security, matching their Ignore
    // verdicts.
    EXPECT_FALSE(entry(hiddenRow, Pop1_EditItem).enabled);
    EXPECT_FALSE(entry(hiddenRow, Pop1_DeleteItem).enabled);
    EXPECT_FALSE(entry(hiddenRow, Pop1_ResetSecurity).visible);
    // With no item, reset security is hidden as well.
    EXPECT_FALSE(entry(entries(CommandState{}), Pop1_ResetSecurity).visible);
}

} // namespace
} // namespace qd
