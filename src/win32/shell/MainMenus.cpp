// The main window's popup menus: the main menu (right click, the menu
// button, the keyboard's menu key) and the tray icon's menu.
#include "win32/shell/QuillDeck1.h"

#include "win32/groups/GroupMenus.h"
#include "win32/shell/MainWindowLayout.h"
#include "core/shell/TrayMenu.h"
#include "win32/shell/TrayPopup.h"
#include "win32/shell/WindowStates.h"

namespace qd {

using namespace MainWindowLayout;

std::vector<MenuEntry> TForm1::MainMenuEntries() const {
    MainMenuState state;
    state.stayOnTop = model_.stayOnTop;
    state.groupEntries = static_cast<int>(model_.groups.size());
    state.startsWithLauncher =
        model_.startWith.contains(model_.table.cell(ColRelativePath, model_.table.currentRow()));
    const CommandState gate = CurrentCommandState();
    return mainMenuEntries(state, [&](unsigned command) { return commandOpen(command, gate); });
}

UniqueMenu TForm1::PopupMenu_main() {
    UniqueMenu menu(CreatePopupMenu());
    for (const MenuEntry& entry : MainMenuEntries()) {
        if (!entry.visible) continue;
        if (entry.isSeparator()) {
            AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::string shortcut = entry.shortcutText();
        const std::string text = shortcut.empty() ? entry.caption : entry.caption + "\t" + shortcut;
        UINT flags = MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED) |
                     (entry.checked ? MF_CHECKED : MF_UNCHECKED);
        if (entry.command == Pop1_Groups) {
            UniqueMenu groups =
                BuildGroupsSubmenu(model_.groups, model_.groupChosen ? model_.selectedGroup : -1);
            // The main menu owns the submenu from here on.
            AppendMenuA(menu.get(), flags | MF_POPUP, reinterpret_cast<UINT_PTR>(groups.release()),
                        text.c_str());
            continue;
        }
        AppendMenuA(menu.get(), flags, entry.command, text.c_str());
    }
    return menu;
}

void TForm1::PopupMenu_mainPopup(POINT screen) {
    // The right button and the menu key ask the gate as the menu button does
    // (it ignores the menu while the options panel is open).
    if (!commandOpen(Pop1_ShowMenu, CurrentCommandState())) return;
    UniqueMenu menu = PopupMenu_main();
    const UINT command = TrackMenuCommand(Handle(), menu.get(), screen, TPM_RIGHTBUTTON);
    if (command) RunCommand(command);
}

void TForm1::ToolButton_menuClick() {
    const ScopedPressed pressed(Toolbar->ToolButton_menu.get());
    RECT r;
    GetWindowRect(Toolbar->ToolButton_menu->Handle(), &r);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    PopupMenu_mainPopup(
        {centre.x + Scaled(ShowMenuOffset.x, dpi_), centre.y + Scaled(ShowMenuOffset.y, dpi_)});
}

UniqueMenu TForm1::PopupMenu_tray() {
    return qd::PopupMenu_tray(trayMenuEntries(model_.table, HiddenInTray(application_.Handle())));
}

void TForm1::ShowTrayMenu() {
    UniqueMenu menu = PopupMenu_tray();
    const UINT command = qd::ShowTrayMenu(Handle(), menu.get());
    if (const int position = TrayPositionOfCommand(command); position >= 0)
        LaunchEntryClick(position);
    else if (command)
        RunCommand(command);
}

LRESULT TForm1::OnContextMenu(WPARAM, LPARAM lParam) {
    // From the keyboard (lParam -1) the menu opens at the current row.
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (lParam == -1) {
        const RECT row = StringGrid1->RowRect(model_.table.currentRow());
        p = {row.left + Scaled(ContextMenuIndent, dpi_), row.bottom};
        ClientToScreen(StringGrid1->Handle(), &p);
    }
    PopupMenu_mainPopup(p);
    return 0;
}

} // namespace qd
