/*
 * Registers one system-wide hot key, parsed from text, on the owner window under a fixed Id, and
 * can release it again.
 */
#include "win32/shell/GlobalHotKey.h"

#include <optional>

#include "core/shell/HotKeyText.h"
#include "win32/ui/MessageDialog.h"

namespace qd {

// Empty text removes the key and returns true. Text that cannot be parsed returns false and leaves
// the current key in place. A key that another program holds still returns true, with registered_
// false.
bool TGlobalHotKey::Use(const std::string& text, bool sayWhenTaken) {
    const std::optional<HotKey> key = parseHotKey(text);
    if (!text.empty() && !key) return false;
    Release();
    text_ = text;
    if (!key) return true;
    // MOD_NOREPEAT means holding the keys down sends one hot-key message, not a stream of them.
    const UINT modifiers = (key->ctrl ? MOD_CONTROL : 0) | (key->alt ? MOD_ALT : 0) |
                           (key->shift ? MOD_SHIFT : 0) | (key->win ? MOD_WIN : 0) | MOD_NOREPEAT;
    registered_ = RegisterHotKey(owner_, Id, modifiers, key->key) != FALSE;
    if (!registered_ && sayWhenTaken)
        MessageDlg(owner_,
                   "The hot key " + formatHotKey(*key) +
                       " is in use by another program.\r\nQuill'Deck runs without it.",
                   TMsgDlgType::Warning, {TMsgDlgBtn::OK}, TMsgDlgBtn::OK);
    return true;
}

void TGlobalHotKey::Release() {
    if (registered_) UnregisterHotKey(owner_, Id);
    registered_ = false;
}

} // namespace qd
