#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qd {

// Command ids of the menu entries. The system-menu ids 1025-1028 are fixed;
// the others only need to be distinct.
enum MenuCommand : unsigned {
    CmdAbout = 1025,
    CmdStayOnTop = 1026,
    CmdDonations = 1027,
    CmdMinimize = 1028,

    Pop1_AddItem = 2001,
    Pop1_EditItem,
    Pop1_DeleteItem,
    Pop1_ResetSecurity,
    Pop1_Groups,
    Pop1_Minimize,
    Pop1_Restore,
    Pop1_StayOnTop,
    Pop1_Options,
    Pop1_Help,
    Pop1_About,
    Pop1_ShowMenu,
    Pop1_Exit,
    Pop2_restore,
    Pop2_Exit,
    Pop3_Exit,
    Pop3_Ok,
    Pop1_SortByTitle,
    Pop1_RunAsAdministrator,
    Pop1_StartWithLauncher,
    Pop1_AddFolder,
    MenuSeparator = 0,
};

// Key codes of the shortcuts (the Windows virtual-key values).
constexpr int KeyF1 = 0x70;

struct MenuEntry {
    unsigned command = MenuSeparator;
    std::string caption; // "-" for a separator
    bool alt = false;    // shortcut: Alt + key, or key alone
    int key = 0;         // 0: no shortcut
    bool visible = true;
    bool enabled = true;
    bool checked = false;

    bool isSeparator() const { return command == MenuSeparator; }
    // "Alt+A", "F1" or "".
    std::string shortcutText() const;
};

// What the main context menu depends on when it opens, besides the gate.
struct MainMenuState {
    int groupEntries = 1; // "Main" and the user groups
    bool stayOnTop = false;
    bool startsWithLauncher = false; // the current item starts with the launcher
};

// Whether the command gate would act on a command now (run it or refuse it
// with a beep) rather than ignore it.
using CommandOpen = std::function<bool(unsigned command)>;

// The main context menu's entries in order, with their captions, shortcuts,
// visibility and enabled state. An entry whose command the gate ignores is
// off (Reset Security, which only a disabled row has, is hidden). Hidden
// entries are listed too: their shortcuts still work while they are enabled.
std::vector<MenuEntry> mainMenuEntries(const MainMenuState& state, const CommandOpen& open);

// The entry whose shortcut is this key, or nullptr.
const MenuEntry* findShortcut(const std::vector<MenuEntry>& entries, bool alt, int key);

} // namespace qd
