/*
 * Rewrites hook messages, and maps system-menu commands and tray-icon mouse messages to the
 * launcher's commands and actions.
 */
#include "core/shell/AppMessage.h"

#include "core/shell/CommandGate.h"

namespace qd {

bool rewriteWheelAsKey(QueuedMessage& message) {
    if (message.message != msg::MouseWheel) return false;
    // The wheel's signed delta is the high word of wParam: 0x00780000 gives 120 and Up, while
    // 0xFF880000 gives -120 and Down.
    const auto delta = static_cast<std::int16_t>((message.wParam >> 16) & 0xFFFF);
    message.message = msg::KeyDown;
    message.wParam = delta > 0 ? msg::VkUp : msg::VkDown;
    message.lParam = 0;
    return true;
}

const std::array<SystemMenuEntry, 4> SystemMenuEntries{{
    {CmdMinimize, "Minimi&ze", Pop1_Minimize},
    {CmdStayOnTop, "Stay on &Top", Pop1_StayOnTop},
    {CmdDonations, "Donations...", CmdDonations},
    {CmdAbout, "&About...", Pop1_About},
}};

unsigned systemMenuCommand(std::uintptr_t wParam) {
    // The added entries are matched exactly: 1025-1028 differ only in the low
    // four bits, which the platform reserves for itself in its own commands.
    for (const SystemMenuEntry& entry : SystemMenuEntries)
        if (wParam == entry.id) return entry.command;
    // Masking the low four bits lets every SC_MINIMIZE variant the platform sends hide the window.
    if ((wParam & 0xFFF0) == msg::ScMinimize) return CmdHideApplication;
    return 0;
}

TrayIconAction trayIconAction(std::uintptr_t wParam, std::intptr_t lParam) {
    // A nonzero wParam names another icon id, which gets no action.
    if (wParam != 0) return TrayIconAction::None;
    switch (lParam) {
    case msg::LButtonDown:
        return TrayIconAction::ShowMenuUnlessDoubleClick;
    case msg::RButtonDown:
        return TrayIconAction::ShowMenu;
    case msg::LButtonDblClk:
        return TrayIconAction::Restore;
    }
    return TrayIconAction::None;
}

} // namespace qd
