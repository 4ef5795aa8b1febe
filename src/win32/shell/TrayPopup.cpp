/*
 * Turns the tray menu's model into a popup menu and shows it near the cursor. Each launch entry
 * gets a command number derived from its position in the entry list, and TrayPositionOfCommand
 * maps a chosen command back to that entry.
 */
#include "win32/shell/TrayPopup.h"

#include "win32/common/Dpi.h"
#include "win32/common/Window.h"
#include "core/ui/MainMenu.h"

namespace qd {

UINT TrayLaunchCommand(int position) {
    return TrayLaunchFirstCommand + static_cast<UINT>(position);
}

int TrayPositionOfCommand(UINT command) {
    // Any command below TrayLaunchFirstCommand gives -1. TrayLaunchFirstCommand + 3 gives 3, the
    // reverse of TrayLaunchCommand.
    return command >= TrayLaunchFirstCommand ? static_cast<int>(command - TrayLaunchFirstCommand)
                                             : -1;
}

UniqueMenu PopupMenu_tray(const std::vector<TrayMenuEntry>& entries) {
    using Kind = TrayMenuEntry::Kind;
    UniqueMenu menu(CreatePopupMenu());
    for (int position = 0; position < static_cast<int>(entries.size()); ++position) {
        const TrayMenuEntry& entry = entries[position];
        UINT command = 0;
        switch (entry.kind) {
        case Kind::Separator:
            AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        case Kind::Restore:
            command = Pop2_restore;
            break;
        case Kind::Exit:
            command = Pop2_Exit;
            break;
        case Kind::Launch:
            // The position counts separators and fixed entries too. A launch entry at index 2 gets
            // TrayLaunchCommand(2), which matches its index into entries.
            command = TrayLaunchCommand(position);
            break;
        }
        AppendMenuA(menu.get(), MF_STRING, command, entry.caption.c_str());
        if (entry.isDefault) SetMenuDefaultItem(menu.get(), command, FALSE);
    }
    return menu;
}

UINT ShowTrayMenu(HWND owner, HMENU menu) {
    POINT cursor{};
    GetCursorPos(&cursor);
    const UINT dpi = WindowDpi(owner);
    return TrackMenuCommand(owner, menu, {cursor.x + Scaled(5, dpi), cursor.y - Scaled(4, dpi)},
                            TPM_RIGHTBUTTON);
}

} // namespace qd
