#include "win32/shell/WindowKeys.h"

#include <utility>

namespace qd {

namespace {
// Set in a key message's lParam while Alt is held.
constexpr LPARAM AltHeldBit = LPARAM{1} << 29;
} // namespace

TWindowKeys::TWindowKeys(HWND window, Handlers handlers)
    : window_(window), handlers_(std::move(handlers)),
      filter_(FilterStage::Shortcuts, [this](MSG& msg) { return Filter(msg); }) {}

bool TWindowKeys::Filter(MSG& msg) {
    if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        // A key with no focused window arrives as WM_SYSKEYDOWN too: only the
        // lParam bit says whether Alt is really held.
        const bool alt = msg.message == WM_SYSKEYDOWN && (msg.lParam & AltHeldBit) != 0;
        if (const std::optional<unsigned> command =
                handlers_.shortcut(static_cast<int>(msg.wParam), alt)) {
            altShortcutTaken_ = alt;
            if (*command) handlers_.run(*command);
            return true;
        }
        if (handlers_.keyDown(msg.wParam, alt)) return true;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
        handlers_.keyUp(msg.wParam);
        if (msg.wParam == VK_MENU && altShortcutTaken_) {
            altShortcutTaken_ = false;
            return true;
        }
    }
    return handlers_.rest(msg);
}

} // namespace qd
