/*
 * Checks three message translators against table-driven cases. rewriteWheelAsKey turns a queued
 * wheel message into one arrow key press in place. systemMenuCommand maps a system-menu wParam to
 * an application command, or to 0. trayIconAction picks what a tray notification does from the
 * icon id and the mouse code. Each loop streams its case's input after a failed expectation so the
 * failing row can be found.
 */
#include "core/shell/AppMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "core/shell/CommandGate.h"

namespace qd {
namespace {

// Packs delta into the high word as its 16-bit two's-complement form and keys into the low word;
// for example, -120 becomes 0xFF88, and with keys 0x0008 the result is 0xFF880008.
std::uintptr_t wheel(int delta, unsigned keys = 0) {
    return (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(delta)) << 16) | keys;
}

TEST(AppMessage, WheelBecomesOneArrowKeyWhateverTheDelta) {
    struct Case {
        int delta;
        unsigned key;
    };
    // A delta of 0 counts as Down; the key state in the low word is ignored.
    for (const Case& c :
         {Case{120, msg::VkUp}, Case{1, msg::VkUp}, Case{32767, msg::VkUp}, Case{-120, msg::VkDown},
          Case{-32768, msg::VkDown}, Case{0, msg::VkDown}}) {
        // lParam starts nonzero so the test shows the rewrite clears it, and only the sign of the
        // delta picks the key.
        QueuedMessage m{msg::MouseWheel, wheel(c.delta, 0x0008), 0x01230456};
        EXPECT_TRUE(rewriteWheelAsKey(m)) << c.delta;
        EXPECT_EQ(m.message, msg::KeyDown) << c.delta;
        EXPECT_EQ(m.wParam, c.key) << c.delta;
        EXPECT_EQ(m.lParam, 0) << c.delta;
    }
    // A message that is not a wheel message comes back untouched in every field, and the call
    // returns false.
    QueuedMessage other{msg::SysCommand, wheel(120), 7};
    EXPECT_FALSE(rewriteWheelAsKey(other));
    EXPECT_EQ(other.message, msg::SysCommand);
    EXPECT_EQ(other.wParam, wheel(120));
    EXPECT_EQ(other.lParam, 7);
}

TEST(AppMessage, SystemCommandsRunTheirCommands) {
    struct Case {
        std::uintptr_t wParam;
        unsigned command;
    };
    // Only 1025 to 1028 name the menu's own entries; 1024 and 1029 sit just outside that range and
    // give 0.
    for (const Case& c : {
             Case{1025, Pop1_About}, Case{1026, Pop1_StayOnTop}, Case{1027, CmdDonations},
             Case{1028, Pop1_Minimize}, Case{1024, 0}, Case{1029, 0},
             Case{0xF020, CmdHideApplication},
             Case{0xF022, CmdHideApplication}, // low bits are the platform's own
             Case{0xF030, 0},                  // SC_MAXIMIZE
             Case{0xF060, 0},                  // SC_CLOSE goes to the window's handler
             Case{0xF120, 0},                  // SC_RESTORE
         })
        EXPECT_EQ(systemMenuCommand(c.wParam), c.command) << c.wParam;
    std::string captions;
    for (const SystemMenuEntry& entry : SystemMenuEntries)
        captions += entry.caption + std::string(";");
    // Joining the captions with ';' checks both the captions and their order in SystemMenuEntries.
    EXPECT_EQ(captions, "Minimi&ze;Stay on &Top;Donations...;&About...;");
}

TEST(AppMessage, TrayIconEvents) {
    using A = TrayIconAction;
    struct Case {
        std::uintptr_t id;
        std::intptr_t mouse;
        A action;
    };
    // Only icon id 0 acts; the same mouse codes under id 1 give None.
    for (const Case& c : {
             Case{0, 0x201, A::ShowMenuUnlessDoubleClick},
             Case{0, 0x204, A::ShowMenu},
             Case{0, 0x203, A::Restore},
             Case{0, 0x200, A::None}, // move
             Case{0, 0x202, A::None}, // left up
             Case{0, 0x205, A::None}, // right up
             Case{0, 0x206, A::None}, // right double click
             Case{1, 0x201, A::None}, // not our icon
             Case{1, 0x203, A::None},
         })
        EXPECT_EQ(trayIconAction(c.id, c.mouse), c.action) << c.id << " " << c.mouse;
}

} // namespace
} // namespace qd
