// The start-up sequence of the main window, step by step, in its order.
#include "win32/shell/QuillDeck1.h"

#include "win32/common/AppInfo.h"
#include "win32/common/ScopedState.h"
#include "win32/integrity/ItemValidation.h"
#include "core/shell/CommandLine.h"
#include "core/shell/HotKeyText.h"
#include "win32/shell/MainWindowLayout.h"
#include "win32/shell/SavedPlacement.h"
#include "core/shell/AppMessage.h"
#include "core/ui/MainMenu.h"

namespace qd {

using namespace MainWindowLayout;

// The start-up sequence. Each step is guarded on its own: an error is shown in
// the error box and the remaining steps still run, so the window always comes
// up and the busy cursor never stays.
void TForm1::FormCreate() {
    using Step = void (TForm1::*)();
    static constexpr Step Steps[] = {
        &TForm1::DecideRestrictedMode,
        &TForm1::SetUpListGeometry,
        &TForm1::EditSystemMenu,
        &TForm1::InstallAppMessageHook,
        &TForm1::AcceptDroppedFiles,
        &TForm1::ReadPreferences,
        &TForm1::RegisterGlobalHotKey,
        // The menu shortcuts need no step: they live in the main menu's model
        // and reach RunCommand through the message filter the constructor installs.
        &TForm1::LoadItemCatalogue,
        &TForm1::OfferUnsavedLists,
        &TForm1::AddMainGroup,
        &TForm1::ReadGroups,
        &TForm1::SelectSavedGroup,
        &TForm1::ShowMainWindow,
        &TForm1::MinimizeIfPreferred,
        &TForm1::MinimizeIfStartedMinimized,
        &TForm1::SelectSavedRowAndValidate,
        &TForm1::StartItemsWithLauncher,
        &TForm1::StringGrid1Click,
        // Last: the shell's tray call is made from the message loop, after
        // the list takes keys (earlier, the message pumping of the show and
        // of the pass would make it there).
        &TForm1::AddTrayIcon,
    };
    {
        ScopedBusyCursor busy;
        for (Step step : Steps)
            Guarded(Handle(), [&] { (this->*step)(); });
    }
    // The list takes keys: the images not drawn yet are read behind it.
    list_.ReadAhead().ReadImages();
    // Closing was asked for while the start-up pass ran: it happens now.
    CloseIfAskedFor();
}

void TForm1::DecideRestrictedMode() {
    model_.restricted = selectsRestrictedMode(startup_.arguments);
    if (!model_.restricted) return;
    model_.flags = restrictedModeFlags();
    Toolbar->ToolButton_options->SetEnabled(false);
    // The options menu entry is disabled where the menu is built.
}

void TForm1::SetUpListGeometry() {
    RECT client;
    GetClientRect(Handle(), &client);
    StringGrid1->SetColumnWidth(client.right - Scaled(ColumnMargin, dpi_));
}

// Filled in with the tray and window-state commands.
void TForm1::EditSystemMenu() {
    HMENU menu = GetSystemMenu(Handle(), FALSE);
    RemoveMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    RemoveMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
    InsertMenuA(menu, 3, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    UINT position = 4;
    for (const SystemMenuEntry& entry : SystemMenuEntries)
        InsertMenuA(menu, position++, MF_BYPOSITION | MF_STRING, entry.id, entry.caption);
}

void TForm1::InstallAppMessageHook() {
    appHook_ = std::make_unique<ScopedMessageFilter>(FilterStage::ApplicationHook,
                                                     [this](MSG& msg) { return AppMessage(msg); });
}

// In every mode: the icon is the way back from the tray.
void TForm1::AddTrayIcon() {
    tray_ = std::make_unique<TTrayIcon>(Handle(), ApplicationIcon());
}

// What DragAcceptFiles does, without loading the shell library before the
// window shows.
void TForm1::AcceptDroppedFiles() {
    SetWindowLongPtrA(Handle(), GWL_EXSTYLE,
                      GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
}

void TForm1::ReadPreferences() {
    if (model_.restricted) return;
    preferences_ = std::make_unique<TIniProfile>(startup_.launcherFolder + PreferencesFileName);
    ApplySavedPlacement(Handle(), *preferences_);
    readStartupFlags(*preferences_, model_.flags);
    TIniProfile startWith(preferences_->path(), StartWithLauncherSection);
    model_.startWith = StartWithLauncher(startWith);
}

void TForm1::LoadItemCatalogue() {
    try {
        list_.Load();
    } catch (...) {
        ItemsChanged();
        throw;
    }
    ItemsChanged();
}

void TForm1::AddMainGroup() {
    model_.groups = {MainGroupName};
}

void TForm1::ReadGroups() {
    if (!model_.restricted) model_.groups = readGroups(*preferences_);
}

void TForm1::SelectSavedGroup() {
    if (!model_.restricted) GroupItemClick(preferences_->readInteger("SelectGroup", 0));
}

void TForm1::ShowMainWindow() {
    // The application window only carries the taskbar button: shown without
    // activation, so the keyboard goes to the main window and its list.
    ShowWindow(application_.Handle(), SW_SHOWNA);
    ShowWindow(Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Handle());
    FocusList();
    FormShow();
}

void TForm1::FormShow() {
    ProcessMessages();
    InvalidateRect(StringGrid1->Handle(), nullptr, FALSE);
}

void TForm1::MinimizeIfPreferred() {
    if (model_.restricted) return;
    model_.flags.StartMinimized = readStartMinimized(*preferences_);
    if (model_.flags.StartMinimized) PostMessageA(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

// A shortcut set to "run minimised" passes SW_SHOWMINNOACTIVE, `start /min`
// SW_SHOWMINIMIZED; every minimised show command means the tray. The field is
// used whether or not the start-up flags mark it valid.
void TForm1::MinimizeIfStartedMinimized() {
    switch (startup_.startupShowWindow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        PostMessageA(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
}

bool TForm1::TrySelectRow(int row) {
    // A row the saved group hides is not made current: Enter, Edit and
    // Remove would act on an item the user cannot see.
    if (row < 0 || row >= model_.table.rowCount() || !model_.table.isShown(row)) return false;
    StringGrid1->SelectRow(row);
    return true;
}

void TForm1::SelectSavedRowAndValidate() {
    if (model_.restricted) {
        BuildTrayEntries();
        return;
    }
    const int savedRow = preferences_->readInteger("SelectItem", 0);
    TrySelectRow(savedRow);
    {
        const ScopedDisable disabled(StringGrid1->Handle());
        ValidateItems();
    }
    // Options opened during the pass: the list stays behind the panel.
    if (OptionsOpen()) EnableWindow(StringGrid1->Handle(), FALSE);
    TrySelectRow(savedRow);
    // Disabling the list took the keyboard focus away from it.
    FocusList();
}

// Once a start, after the pass: a program it found changed is disabled and
// has been told about, so it is not started. A close asked for during the
// pass starts nothing.
void TForm1::StartItemsWithLauncher() {
    if (model_.closeAfterPass) return;
    for (int row : model_.startWith.rowsToStart(model_.table))
        LaunchRow(row, LaunchAs::User);
}

void TForm1::ValidateItems() {
    bool changed = false;
    {
        const ScopedFlag validating(model_.validating);
        const ScopedProgressEnd endProgress(*progress_);
        ValidateAllItems(
            model_.table, {model_.flags.CheckSafe, model_.flags.KeepDeleted},
            {Handle(), LauncherFolder()},
            {.rowChanged =
                 [this, &changed](int row, bool removed) {
                     changed = true;
                     StringGrid1->DrawRowChange(row, removed);
                 },
             .keepGoing = [this] { return !model_.closeAfterPass; },
             .progress = [this](int visiting,
                                int total) { progress_->Visiting("Checking", visiting, total); }},
            list_.ReadAhead().TakeListing());
        ItemsChanged();
    }
    if (changed) CatalogueChanged();
}

// Restricted mode skips the start-up pass but still gives every row its
// tray entry.
void TForm1::BuildTrayEntries() {
    if (!model_.table.isEmpty()) model_.table.openTrayEntriesFrom(0);
}

void TForm1::RegisterGlobalHotKey() {
    // Restricted mode uses the default and writes nothing.
    hotKey_->Use(model_.restricted ? DefaultHotKeyText
                                   : preferences_->readString("HotKey", DefaultHotKeyText),
                 true);
}

} // namespace qd
