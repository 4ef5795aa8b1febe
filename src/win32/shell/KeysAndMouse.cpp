// Where keys and the mouse go before a control sees them: menu shortcuts,
// window keys, the list's navigation keys and row dragging, and the
// application-wide hook (the wheel, the system menu's own commands).
#include "win32/shell/QuillDeck1.h"

#include "core/catalogue/RowNavigation.h"
#include "core/shell/AppMessage.h"
#include "win32/ui/KeyCues.h"

namespace qd {

namespace {
// Ctrl with Up, Down, Home or End moves the current item; without Ctrl, the selection.
unsigned MoveCommandOfKey(WPARAM key) {
    switch (key) {
    case VK_UP:
        return CmdMoveUp;
    case VK_DOWN:
        return CmdMoveDown;
    case VK_HOME:
        return CmdMoveToTop;
    case VK_END:
        return CmdMoveToBottom;
    default:
        return 0;
    }
}
} // namespace

void TForm1::StringGrid1MouseDown() {
    model_.drag.press(model_.table.currentRow());
}

void TForm1::StringGrid1MouseMove(WPARAM keys) {
    if (model_.drag.moveTo(model_.table.currentRow(), keys & (MK_LBUTTON | MK_RBUTTON)))
        RunCommand(CmdReorder);
}

void TForm1::StringGrid1MouseUp() {
    model_.drag.release();
}

bool TForm1::StringGrid1KeyDown(WPARAM key) {
    if (const unsigned move = MoveCommandOfKey(key); move && GetKeyState(VK_CONTROL) < 0) {
        RunCommand(move);
        return true;
    }
    const int current = model_.table.currentRow();
    int row;
    switch (key) {
    case VK_DOWN:
    case VK_RIGHT:
        row = nextShownRow(model_.table, current, +1);
        break;
    case VK_UP:
    case VK_LEFT:
        row = nextShownRow(model_.table, current, -1);
        break;
    // Home, End and the page keys skip hidden rows like the arrows do.
    case VK_HOME:
        row = firstShownRow(model_.table, current);
        break;
    case VK_END:
        row = lastShownRow(model_.table, current);
        break;
    case VK_NEXT:
        row = pageShownRows(model_.table, current, +1, StringGrid1->VisibleRowCapacity());
        break;
    case VK_PRIOR:
        row = pageShownRows(model_.table, current, -1, StringGrid1->VisibleRowCapacity());
        break;
    default:
        return false;
    }
    if (row != current) StringGrid1->SelectRow(row);
    return true;
}

bool TForm1::FormKeyDown(WPARAM key, bool alt) {
    if (key == VK_RETURN) {
        // While the options panel is open, Enter applies it. Ctrl+Shift+Enter
        // runs as administrator, as in the Start menu.
        const bool elevated = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) < 0;
        RunCommand(OptionsOpen() ? unsigned{Pop3_Ok}
                   : elevated    ? unsigned{Pop1_RunAsAdministrator}
                                 : unsigned{CmdLaunch});
        return true;
    }
    // Escape stops files being added, keeping those already in.
    if (key == VK_ESCAPE && model_.dropping) {
        model_.stopAdding = true;
        return true;
    }
    if (key == VK_ESCAPE && search_->Active()) {
        CancelSearch();
        return true;
    }
    // In the options panel's fields Delete edits the text.
    if (key == VK_DELETE && !OptionsHaveFocus()) {
        Toolbar->ToolButton_delete->Click();
        return true;
    }
    if (alt && key == 'G') {
        PopupMenu_groupsPopup();
        return true;
    }
    return false;
}

void TForm1::FormKeyUp(WPARAM key) {
    RepaintAfterAltOrTab(Handle(), key);
}

std::optional<unsigned> TForm1::ShortcutOfKey(int key, bool alt) const {
    // Inside the options panel Alt+X is its menu's "E&xit".
    if (alt && key == 'X' && OptionsHaveFocus()) return unsigned{Pop3_Exit};
    // The menu's shortcuts next; a disabled entry swallows its key.
    const std::vector<MenuEntry> entries = MainMenuEntries();
    if (const MenuEntry* entry = findShortcut(entries, alt, key))
        return entry->enabled ? entry->command : 0u;
    return std::nullopt;
}

void TForm1::InstallWindowKeys() {
    keys_ = std::make_unique<TWindowKeys>(
        Handle(),
        TWindowKeys::Handlers{
            .shortcut = [this](int key, bool alt) { return ShortcutOfKey(key, alt); },
            .run = [this](unsigned command) { RunCommand(command); },
            .keyDown = [this](WPARAM key, bool alt) { return FormKeyDown(key, alt); },
            .keyUp = [this](WPARAM key) { FormKeyUp(key); },
            .rest = [this](MSG& msg) { return Panel_options && Panel_options->DialogKeys(msg); }});
}

bool TForm1::AppMessage(MSG& msg) {
    QueuedMessage queued{msg.message, msg.wParam, msg.lParam};
    if (rewriteWheelAsKey(queued)) {
        msg.message = queued.message;
        msg.wParam = queued.wParam;
        msg.lParam = queued.lParam;
        return false;
    }
    if (msg.message != WM_SYSCOMMAND) return false;
    if (const unsigned command = systemMenuCommand(msg.wParam)) RunCommand(command);
    // Never handled here: the message is still dispatched.
    return false;
}

// Type-to-find: the first match becomes current; with none, the current row
// stays, hidden, and the commands on it are off until a row shows again.
bool TForm1::StringGrid1KeyPress(char typed) {
    if (!search_->Type(typed)) return false;
    FormResize();
    StringGrid1->TableChanged();
    const int first = firstShownRow(model_.table, model_.table.currentRow());
    if (model_.table.isShown(first)) StringGrid1->SelectRow(first);
    StringGrid1Click();
    return true;
}

void TForm1::CancelSearch() {
    const int before = search_->Cancel();
    FormResize();
    if (before >= 0) StringGrid1->SelectRow(before);
    ItemsChanged();
}

} // namespace qd
