/*
 * Speaks for a speed button to screen readers, overriding its name, role, state and default action
 * while the rest comes from the standard object. Every override refuses child ids other than
 * CHILDID_SELF. Pressing only posts WM_ACCESSIBLEACTION with wParam 0, so the reader's call
 * returns before the click runs.
 */
#include "win32/ui/ButtonAccessible.h"

#include "win32/ui/SpeedButton.h"

namespace qd {

namespace {
constexpr char PressAction[] = "Press";
} // namespace

// The hint wins unless it is empty, and outer spaces are trimmed. For "  Open  ", first is 2 and
// last is 5, so substr(2, 4) gives "Open". A name of only spaces gives "", and once the first
// search finds a character the last search cannot fail.
std::string AccessibleButtonName(const std::string& hint, const std::string& caption) {
    const std::string& name = hint.empty() ? caption : hint;
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

TButtonAccessible::TButtonAccessible(const TSpeedButton& button)
    : TAccessibleWindow(button.Handle()), button_(button) {}

HRESULT TButtonAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!Connected()) return Disconnected;
    if (ChildId(child) != CHILDID_SELF) return E_INVALIDARG;
    return Text(AnsiText::fromBytes(AccessibleButtonName(button_.Hint(), WindowText(Window()))),
                name);
}

HRESULT TButtonAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!Connected()) return Disconnected;
    if (ChildId(child) != CHILDID_SELF) return E_INVALIDARG;
    return Number(ROLE_SYSTEM_PUSHBUTTON, role);
}

HRESULT TButtonAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!Connected()) return Disconnected;
    if (ChildId(child) != CHILDID_SELF) return E_INVALIDARG;
    LONG flags = StandardState();
    if (!button_.Enabled()) flags |= STATE_SYSTEM_UNAVAILABLE;
    if (button_.Down()) flags |= STATE_SYSTEM_PRESSED;
    return Number(flags, state);
}

HRESULT TButtonAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!Connected()) return Disconnected;
    if (ChildId(child) != CHILDID_SELF) return E_INVALIDARG;
    return Text(PressAction, action);
}

HRESULT TButtonAccessible::accDoDefaultAction(VARIANT child) {
    if (!Connected()) return Disconnected;
    if (ChildId(child) != CHILDID_SELF) return E_INVALIDARG;
    PostMessageA(Window(), WM_ACCESSIBLEACTION, 0, 0);
    return S_OK;
}

} // namespace qd
