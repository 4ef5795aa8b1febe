/*
 * Builds the main context menu's entries from the menu state and a gate callback, formats each
 * entry's shortcut and finds the entry for a pressed key. Reset Security and Groups take their
 * visibility from the gate and the group count, and the gate then sets which entries are enabled.
 */
#include "core/ui/MainMenu.h"

namespace qd {

std::string MenuEntry::shortcutText() const {
    if (key == 0) return "";
    if (key == KeyF1) return "F1";
    // A key other than F1 shows as its character, so 'A' with Alt gives "Alt+A".
    return std::string(alt ? "Alt+" : "") + static_cast<char>(key);
}

std::vector<MenuEntry> mainMenuEntries(const MainMenuState& s, const CommandOpen& open) {
    // Groups shows only when there is a group besides "Main".
    const bool groupsShown = s.groupEntries > 1;
    const bool resetShown = open(Pop1_ResetSecurity);
    auto separator = [](bool visible) { return MenuEntry{MenuSeparator, "-", false, 0, visible}; };
    std::vector<MenuEntry> entries{
        {Pop1_AddItem, "&Add Item", true, 'A'},
        {Pop1_EditItem, "&Edit Item", true, 'E'},
        {Pop1_DeleteItem, "&Remove Item", true, 'D'},
        separator(true),
        {Pop1_ResetSecurity, "Reset Security *", false, 0, resetShown},
        separator(resetShown),
        {Pop1_Groups, "&Groups [show]", false, 0, groupsShown},
        separator(groupsShown),
        {Pop1_RunAsAdministrator, "Run as a&dministrator"},
        {Pop1_StartWithLauncher, "Start &with Quill'Deck", false, 0, true, true,
         s.startsWithLauncher},
        {Pop1_SortByTitle, "&Sort by title"},
        {Pop1_AddFolder, "Add &Folder ...", true, 'F'},
        separator(true),
        {Pop1_Minimize, "Minimi&ze", true, 'M'},
        {Pop1_Restore, "&Restore", false, 0, false},
        {Pop1_StayOnTop, "Stay on &Top", true, 'T', true, true, s.stayOnTop},
        {Pop1_Options, "&Options ...", true, 'O'},
        {Pop1_Help, "&Help ...", false, KeyF1, true, false},
        {Pop1_About, "A&bout...", true, 'B'},
        separator(true),
        {Pop1_ShowMenu, "&Show Menu", true, 'S', false},
        {Pop1_Exit, "E&xit", true, 'X'},
    };
    // Only entries built enabled ask the gate, so Help, built disabled, stays off whatever the
    // gate says; separators are skipped.
    for (MenuEntry& e : entries)
        if (!e.isSeparator() && e.enabled) e.enabled = open(e.command);
    return entries;
}

const MenuEntry* findShortcut(const std::vector<MenuEntry>& entries, bool alt, int key) {
    for (const MenuEntry& e : entries)
        if (e.key != 0 && e.key == key && e.alt == alt) return &e;
    return nullptr;
}

} // namespace qd
