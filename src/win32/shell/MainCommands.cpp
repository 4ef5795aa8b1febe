// What the item commands do once the gate let them through: launch, add
// (chosen or dropped), edit, remove, reorder, reset security, About, exit.
#include "win32/shell/QuillDeck1.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/catalogue/RowNavigation.h"
#include "core/common/AnsiText.h"
#include "win32/common/AppInfo.h"
#include "win32/common/Links.h"
#include "win32/common/SystemDlls.h"
#include "win32/common/WidePath.h"
#include "win32/integrity/ItemValidation.h"
#include "win32/integrity/Launching.h"
#include "win32/items/AddItems.h"
#include "win32/shell/AddMany.h"
#include "win32/items/ShellObjects.h"
#include "win32/items/QuillDeck2.h"
#include "core/integrity/SecHash.h"
#include "core/shell/AddSummary.h"
#include "core/items/RemoveItem.h"
#include "win32/shell/WindowStates.h"
#include "win32/ui/MessageDialog.h"

namespace qd {

namespace {

constexpr ULONGLONG ShowRowsEvery = 100;       // milliseconds
constexpr ULONGLONG SaveDuringAddEvery = 1000; // milliseconds

// Files are being added: the gate knows it, and Escape stops them.
struct ScopedAdding {
    explicit ScopedAdding(LauncherModel& model) : model_(model) {
        if (model_.dropping++ == 0) model_.stopAdding = false;
    }
    ~ScopedAdding() { --model_.dropping; }
    ScopedAdding(const ScopedAdding&) = delete;
    ScopedAdding& operator=(const ScopedAdding&) = delete;

  private:
    LauncherModel& model_;
};

} // namespace

void TForm1::LaunchRow(int row, LaunchAs as) {
    TSecHash SecHash1;
    const LaunchCheck check{SecHash1, [this] {
                                ItemsChanged();
                                CatalogueChanged();
                                UpdateWindow(StringGrid1->Handle());
                            }};
    // Restricted mode checks nothing, at start-up or here.
    LaunchItem(Handle(), model_.table, row, LauncherFolder(),
               model_.flags.CheckSafe && !model_.restricted ? &check : nullptr, as);
}

void TForm1::StringGrid1DblClick() {
    LaunchRow(model_.table.currentRow(), LaunchAs::User);
}

void TForm1::RunAsAdministrator() {
    LaunchRow(model_.table.currentRow(), LaunchAs::Administrator);
}

void TForm1::ToggleStartWithLauncher() {
    const AnsiText path = model_.table.cell(ColRelativePath, model_.table.currentRow());
    StartWithLauncher changed = model_.startWith;
    changed.set(path, !model_.startWith.contains(path));
    WriteStartWithLauncher(changed);
}

// The list in memory changes only once the file holds it.
void TForm1::WriteStartWithLauncher(const StartWithLauncher& changed) {
    TIniProfile(preferences_->path(), StartWithLauncherSection).update([&](ProfileStore& store) {
        changed.write(store);
    });
    model_.startWith = changed;
}

void TForm1::LaunchEntryClick(int position) {
    const int row = model_.table.rowOfTrayPosition(position);
    if (row < 0) return;
    StringGrid1->SelectRow(row);
    RunCommand(CmdLaunchEntry);
}

void TForm1::MoveDraggedRow() {
    model_.table.moveRow(model_.drag.from(), model_.table.currentRow());
    ItemsChanged();
    CatalogueChanged();
}

// Moves the current item to `row`, counted as the list is now, and keeps it current.
void TForm1::MoveCurrentItemTo(int row) {
    const int current = model_.table.currentRow();
    if (row == current) return;
    model_.table.moveRow(current, row);
    StringGrid1->SelectRow(row);
    ItemsChanged();
    CatalogueChanged();
}

void TForm1::MoveItemUp() {
    MoveCurrentItemTo(nextShownRow(model_.table, model_.table.currentRow(), -1));
}

void TForm1::MoveItemDown() {
    MoveCurrentItemTo(nextShownRow(model_.table, model_.table.currentRow(), +1));
}

void TForm1::MoveItemToTop() {
    MoveCurrentItemTo(firstShownRow(model_.table, model_.table.currentRow()));
}

void TForm1::MoveItemToBottom() {
    MoveCurrentItemTo(lastShownRow(model_.table, model_.table.currentRow()));
}

// Once, not a mode: items added later go to the end as always. Titles are
// compared as the user's language orders them.
void TForm1::SortByTitle() {
    model_.table.sortRows([](const RowCells& a, const RowCells& b) {
        return CompareStringA(LOCALE_USER_DEFAULT, 0, a[ColTitle].bytes().c_str(), -1,
                              b[ColTitle].bytes().c_str(), -1) == CSTR_LESS_THAN;
    });
    StringGrid1->SelectRow(model_.table.currentRow());
    ItemsChanged();
    CatalogueChanged();
}

bool TForm1::AddItemFromPath(const std::string& path) {
    if (!qd::AddItemFromPath(model_.table, path,
                             {Handle(), LauncherFolder(), model_.selectedGroup}))
        return false;
    CatalogueChanged();
    FormResize();
    // The filter of the selected group applies to the new row too.
    GroupItemClick(model_.selectedGroup);
    return true;
}

void TForm1::ToolButton_addClick() {
    const ScopedPressed pressed(Toolbar->ToolButton_add.get());
    std::vector<std::string> chosen = ChooseExecutables(Handle(), LauncherFolder());
    // The launcher itself is never added from the dialog, and nothing is said.
    std::erase_if(chosen, [](const std::string& path) {
        return asciiLower(path) == asciiLower(ExecutablePath());
    });
    // One program is added as it always was; shortcuts and several files
    // are one add that ends in a summary.
    if (chosen.size() == 1 && !DropNeedsSummary(chosen))
        AddItemFromPath(chosen.front());
    else if (!chosen.empty())
        AddManyAndTell(chosen, false);
    StringGrid1Click();
}

void TForm1::AddFolderClick() {
    if (const std::optional<std::string> folder = ChooseFolder(Handle(), LauncherFolder()))
        AddManyAndTell({*folder}, false);
}

void TForm1::AddManyAndTell(const std::vector<std::string>& paths, bool dropped) {
    // The list shows new rows a few times a second: laid out again for each
    // of many small programs it would cost more than adding them.
    ULONGLONG shownAt = 0, savedAt = GetTickCount64();
    bool addedAny = false;
    const auto showRows = [this, &shownAt] {
        shownAt = GetTickCount64();
        FormResize();
        // The filter of the selected group applies to the new rows too.
        GroupItemClick(model_.selectedGroup);
    };
    AddSummary summary;
    {
        const ScopedAdding adding(model_);
        const ScopedProgressEnd progressEnd(*progress_);
        summary = AddMany(
            model_.table, paths, {Handle(), LauncherFolder(), model_.selectedGroup},
            {.stopAsked = [this] { return model_.stopAdding; },
             .looking =
                 [this](int seen) {
                     progress_->Counting(" Looking through: " + std::to_string(seen) + " programs");
                 },
             .progress = [this](int done,
                                int total) { progress_->Visiting("Adding", done, total); },
             .addAll =
                 [this](const std::string& folder, std::size_t count) {
                     return MessageDlg(Handle(),
                                       "\"" + MessageFromPath(folder) + "\" holds " +
                                           std::to_string(count) + " programs. Add them all?",
                                       TMsgDlgType::Confirmation,
                                       {TMsgDlgBtn::OK, TMsgDlgBtn::Cancel},
                                       TMsgDlgBtn::OK) == IDOK;
                 },
             .added =
                 [&] {
                     addedAny = true;
                     const ULONGLONG now = GetTickCount64();
                     if (now - shownAt >= ShowRowsEvery) showRows();
                     // Every row is whole: a long add is saved as it goes, so a
                     // kill keeps what went in (the save timer waits for its end).
                     if (now - savedAt >= SaveDuringAddEvery) {
                         savedAt = now;
                         list_.Save(TListFile::Failure::RetryOrCancel);
                     }
                     CatalogueChanged();
                 }});
    }
    if (addedAny) showRows();
    summary.dropped = dropped;
    StringGrid1Click();
    if (summaryNeeded(summary))
        MessageDlg(Handle(), MessageFromPath(summaryText(summary)), TMsgDlgType::Information,
                   {TMsgDlgBtn::OK}, TMsgDlgBtn::OK);
    // A close asked for while the files went in happens once all are in.
    CloseIfAskedFor();
}

void TForm1::ToolButton_editClick() {
    const ScopedPressed pressed(Toolbar->ToolButton_edit.get());
    const int row = model_.table.currentRow();
    const ItemEditResult result =
        EditItem(Handle(), Toolbar->Height(), StringGrid1->RowHeight(),
                 {model_.table.cells(row), LauncherFolder(),
                  model_.restricted ? GroupList{MainGroupName} : readGroups(*preferences_),
                  model_.restricted});
    if (!result.confirmed) return;
    for (int column = 0; column < ColumnCount; ++column)
        model_.table.setCell(column, row, result.cells[column]);
    if (result.iconChanged) model_.table.setIcon(row, result.icon);
    // The group filter is not applied again: a new group shows at the next choice.
    ItemsChanged();
    CatalogueChanged();
}

void TForm1::ToolButton_deleteClick() {
    const ScopedPressed pressed(Toolbar->ToolButton_delete.get());
    const AnsiText removing = model_.table.cell(ColRelativePath, model_.table.currentRow());
    const RemoveItemResult result =
        RemoveCurrentItem(model_.table, model_.selectedGroup, model_.flags.ConfirmDelete, [this] {
            return MessageDlg(Handle(), RemoveItemQuestion, TMsgDlgType::Warning,
                              {TMsgDlgBtn::OK, TMsgDlgBtn::Cancel}, TMsgDlgBtn::OK) == IDOK;
        });
    if (result.outcome == RemoveItemResult::Outcome::Cancelled) return;
    // The last item gone: the catalogue file goes at once. The row is gone
    // even when the file cannot go, so the list follows before the error is told.
    std::exception_ptr deleteError;
    try {
        if (result.deleteCatalogue) list_.Delete();
    } catch (...) {
        deleteError = std::current_exception();
    }
    FormResize();
    ItemsChanged();
    if (!result.deleteCatalogue) CatalogueChanged();
    if (deleteError) std::rethrow_exception(deleteError);
    StartWithLauncher changed = model_.startWith;
    if (changed.forgetRemoved(removing, model_.table)) WriteStartWithLauncher(changed);
}

void TForm1::Pop1_AboutClick() {
    FormAbout->ShowBeside(Handle(), Toolbar->Height(), StringGrid1->RowHeight());
}

void TForm1::OpenDonationPage() {
    OpenLink(GetDesktopWindow(), DonationLink);
}

void TForm1::HideApplication() {
    HideApplicationWindow(application_.Handle());
}

void TForm1::Pop1_ResetSecurityClick() {
    // A file that cannot be digested is not caught here: its error reaches the
    // application's error box and the item stays disabled.
    if (ResetItemSecurity(model_.table, model_.table.currentRow(), {Handle(), LauncherFolder()})) {
        ItemsChanged();
        CatalogueChanged();
    }
}

void TForm1::ToolButton_exitClick() {
    Toolbar->ToolButton_exit->SetDown(false);
    if (model_.flags.CloseCloses)
        Close();
    else
        Pop1_MinimizeClick();
}

void TForm1::Pop2_ExitClick() {
    Close();
}

LRESULT TForm1::OnDropFiles(WPARAM wParam, LPARAM) {
    const HDROP drop = reinterpret_cast<HDROP>(wParam);
    struct Finish {
        HDROP drop;
        ~Finish() { Shell().DragFinish(drop); }
    } finish{drop};
    if (Admit(CmdDropFiles)) AddDroppedFiles(DroppedNames(drop));
    return 0;
}

void TForm1::AddDroppedFiles(const std::vector<std::string>& names) {
    if (DropNeedsSummary(names)) return AddManyAndTell(names, true);
    {
        const ScopedAdding adding(model_);
        // Each file on its own: one that cannot be read is reported and the
        // others are still added.
        ForEachDroppedExecutable(
            names,
            [this](const std::string& path) { Guarded(Handle(), [&] { AddItemFromPath(path); }); },
            [this](const std::string& path) {
                MessageDlg(Handle(),
                           "Cannot add \"" + MessageFromPath(path) + "\": the path is too long.",
                           TMsgDlgType::Error, {TMsgDlgBtn::OK}, TMsgDlgBtn::OK);
            });
    }
    StringGrid1Click();
    // A close asked for while the files went in happens once all are in.
    CloseIfAskedFor();
}

} // namespace qd
