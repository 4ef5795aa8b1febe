// The options panel (opened over the list, applied by OK) and the groups:
// adding and deleting them, browsing them and filtering the list by one.
#include "win32/shell/QuillDeck1.h"

#include "core/common/Error.h"
#include "win32/common/WidePath.h"
#include "win32/groups/GroupMenus.h"
#include "core/shell/HotKeyText.h"
#include "win32/shell/MainWindowLayout.h"
#include "win32/ui/MessageDialog.h"
#include "core/ui/TypeToFind.h"

namespace qd {

using namespace MainWindowLayout;

// Made when the options first open: most runs never open them, and making
// the panel's controls would delay every start.
TPanelOptions& TForm1::OptionsPanel() {
    if (Panel_options) return *Panel_options;
    RECT client;
    GetClientRect(Handle(), &client);
    const int listTop = Toolbar->Height();
    Panel_options = std::make_unique<TPanelOptions>(Handle(), 0, listTop, client.right,
                                                    client.bottom - listTop, dpi_);
    Panel_options->OnOk = [this] { RunCommand(Pop3_Ok); };
    Panel_options->OnExit = [this] { RunCommand(Pop3_Exit); };
    Panel_options->OnAddGroup = [this] { RunCommand(CmdAddGroup); };
    Panel_options->OnDeleteGroup = [this] { RunCommand(CmdDeleteGroup); };
    Panel_options->OnGroupScroll = [this](int position) {
        Panel_options->SetGroupName(browsedGroupName(model_.groups, position));
    };
    if (model_.restricted) Panel_options->SetGroupControlsEnabled(false);
    Panel_options->Close();
    FormResize();
    return *Panel_options;
}

bool TForm1::OptionsOpen() const {
    return Panel_options && Panel_options->IsOpen();
}

bool TForm1::OptionsHaveFocus() const {
    return Panel_options && Panel_options->ContainsFocus();
}

void TForm1::GroupItemClick(int index) {
    // A group change ends the search; the group decides what shows.
    search_->Clear();
    FormResize();
    model_.selectedGroup = selectGroup(model_.table, model_.groups, index);
    model_.groupChosen = true;
    ItemsChanged();
}

void TForm1::ToolButton_optionsClick() {
    Toolbar->ToolButton_options->SetDown(true);
    RECT r;
    GetWindowRect(Handle(), &r);
    const int lowest = SystemMetricForDpi(SM_CYCAPTION, dpi_) + Scaled(OptionsPanelHeight, dpi_);
    if (r.bottom - r.top < lowest)
        SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, lowest,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Toolbar->SetAllEnabled(false);
    Toolbar->ToolButton_exit->SetEnabled(true);
    if (!model_.restricted) model_.flags = readPanelFlags(*preferences_);
    OptionsPanel().ShowFlags(model_.flags);
    Panel_options->SetHotKeyText(hotKey_->Text());
    BrowseGroup(Panel_options->GroupPosition());
    // The list behind the panel must neither paint over it nor take the keys.
    ShowWindow(StringGrid1->Handle(), SW_HIDE);
    EnableWindow(StringGrid1->Handle(), FALSE);
    Panel_options->Open();
    SetFocus(Panel_options->CheckBox_minimized);
}

void TForm1::Button_ok_optionClick() {
    if (!OptionsOpen()) return;
    model_.flags = Panel_options->FlagsFromBoxes();
    // A refused write stops here: the flags hold the boxes, the panel stays open.
    if (!model_.restricted)
        preferences_->update([&](ProfileStore& store) { writeOptionFlags(store, model_.flags); });
    const std::string hotKey = Panel_options->HotKeyText();
    if (hotKey != hotKey_->Text()) {
        if (!hotKey_->Use(hotKey, true))
            throw EQuillDeck("\"" + hotKey + "\" is not a hot key; write it like " +
                             DefaultHotKeyText);
        if (!model_.restricted) preferences_->writeString("HotKey", hotKey);
    }
    Toolbar->SetAllEnabled(true);
    Panel_options->Close();
    EnableWindow(StringGrid1->Handle(), TRUE);
    ShowWindow(StringGrid1->Handle(), SW_SHOWNA);
    Toolbar->ToolButton_options->SetDown(false);
    StringGrid1Click();
    FocusList();
}

// The group list (and the table's group numbers) change only once the file
// holds the change: a refused write leaves both as they were.
void TForm1::Button_add_groupClick() {
    GroupList groups = model_.groups;
    bool added = false;
    preferences_->update(
        [&](ProfileStore& store) { added = addGroup(store, groups, Panel_options->GroupName()); });
    // The list may have grown by groups another program stored meanwhile.
    if (!added && groups == model_.groups) return;
    model_.groups = std::move(groups);
    BrowseGroup(static_cast<int>(model_.groups.size()));
}

void TForm1::Button_del_groupClick() {
    GroupList groups = model_.groups;
    ItemTable table = model_.table;
    bool deleted = false;
    preferences_->update([&](ProfileStore& store) {
        deleted = deleteGroup(store, groups, table, Panel_options->GroupPosition(),
                              Panel_options->GroupName());
    });
    if (!deleted) {
        if (groups == model_.groups) return;
        // The position may name another group in the list stored meanwhile.
        model_.groups = std::move(groups);
        BrowseGroup(Panel_options->GroupPosition());
        if (model_.selectedGroup >= static_cast<int>(model_.groups.size())) GroupItemClick(0);
        MessageDlg(Handle(),
                   "Another program changed the groups in \"" +
                       MessageFromPath(preferences_->path()) +
                       "\". They are shown here as that file holds them now; nothing was "
                       "deleted.",
                   TMsgDlgType::Warning, {TMsgDlgBtn::OK}, TMsgDlgBtn::OK);
        return;
    }
    model_.groups = std::move(groups);
    model_.table = std::move(table);
    BrowseGroup(static_cast<int>(model_.groups.size()));
    GroupItemClick(0);
}

void TForm1::BrowseGroup(int position) {
    Panel_options->SetGroupRange(static_cast<int>(model_.groups.size()), position);
    Panel_options->SetGroupName(browsedGroupName(model_.groups, Panel_options->GroupPosition()));
}

void TForm1::PopupMenu_groupsPopup() {
    // At the main window's top-left corner, moved down by the list's top
    // within the client area.
    RECT r;
    GetWindowRect(Handle(), &r);
    UniqueMenu menu = BuildGroupsPopup(model_.groups);
    const UINT command =
        TrackMenuCommand(Handle(), menu.get(), {r.left, r.top + Toolbar->Height()}, 0);
    if (command) RunCommand(command);
}

} // namespace qd
