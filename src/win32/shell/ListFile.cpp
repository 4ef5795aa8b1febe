// When the list is written to its file: shortly after each change, and at
// the close; what a failed save asks, where a list a session end could not
// save is kept and how the next start offers it, and what the user is told
// when another program wrote the file meanwhile.
#include "win32/shell/ListFile.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "core/catalogue/CatalogueFile.h"
#include "win32/catalogue/CatalogueStore.h"
#include "core/common/Error.h"
#include "win32/common/FileIo.h"
#include "win32/common/ScopedState.h"
#include "win32/common/WidePath.h"
#include "win32/common/Window.h"
#include "win32/ui/MessageDialog.h"

namespace qd {

namespace {

// Long enough that a burst (a drop of many files, a quick series of drags)
// writes once, short enough that a kill a second later loses nothing.
constexpr UINT SaveDelayMs = 300;

} // namespace

TListFile::TListFile(std::string path, const std::string& launcherFolder, LauncherModel& model)
    : path_(std::move(path)),
      readAhead_(std::make_unique<CatalogueReadAhead>(path_, launcherFolder)), model_(model) {}

void TListFile::Attach(HWND owner, std::function<void()> itemsChanged) {
    owner_ = owner;
    itemsChanged_ = std::move(itemsChanged);
}

void TListFile::Load() {
    readAhead_->Take(model_.table, onDisk_);
}

void TListFile::Changed() {
    if (!closed_) SetTimer(owner_, SaveTimer, SaveDelayMs, nullptr);
}

void TListFile::SaveChanged() {
    // Half a drop or half a pass is never saved: the timer runs on and the
    // save comes once they are over.
    if (saving_ || model_.dropping || model_.validating) return;
    KillTimer(owner_, SaveTimer);
    Save(Failure::RetryOrCancel);
}

void TListFile::Delete() {
    DeleteCatalogue(path_, onDisk_);
}

bool TListFile::Close() {
    if (closed_) return false;
    closed_ = true;
    KillTimer(owner_, SaveTimer);
    if (!settled_) Save(Failure::Tell);
    return true;
}

int TListFile::Save(Failure offer) {
    const ScopedFlag saving(saving_);
    for (;;) {
        std::string keptAs, failure;
        try {
            keptAs = SaveCatalogue(path_, model_.table, onDisk_);
        } catch (const std::bad_alloc&) {
            failure = "Out of memory.";
        } catch (const std::exception& e) {
            failure = errorBoxText(e.what());
        }
        if (failure.empty()) {
            if (!keptAs.empty()) TellKept(keptAs);
            return IDOK;
        }
        std::string text = "The changes to the list are not saved.\r\n" + failure;
        switch (offer) {
        case Failure::Tell:
            ShowApplicationError(owner_, text + KeepUnsavedListText());
            return IDCANCEL;
        case Failure::RetryOrCancel:
            text += "\r\nCancel keeps them in the list here, to be saved with the next change.";
            break;
        case Failure::RetryAbortOrCancel:
            text += "\r\nAbort closes without them; Cancel keeps the launcher open.";
            break;
        }
        const int answer =
            offer == Failure::RetryOrCancel
                ? MessageDlg(owner_, text, TMsgDlgType::Error,
                             {TMsgDlgBtn::Retry, TMsgDlgBtn::Cancel}, TMsgDlgBtn::Retry)
                : MessageDlg(owner_, text, TMsgDlgType::Error,
                             {TMsgDlgBtn::Retry, TMsgDlgBtn::Cancel, TMsgDlgBtn::Abort},
                             TMsgDlgBtn::Retry);
        if (answer != IDRETRY) return answer;
    }
}

// Windows is ending the session and nobody can retry: the list is kept in a
// file of its own beside the catalogue, where the next session can take it.
std::string TListFile::KeepUnsavedListText() {
    try {
        const std::string kept = KeepUnsavedList(path_, model_.table);
        return "\r\nThe list is kept as \"" + MessageFromPath(kept) +
               "\", which the next start offers.";
    } catch (const std::exception&) {
        return "\r\nIt could not be kept beside it either.";
    }
}

// Declined, a list is kept under another name and not offered again.
void TListFile::OfferUnsavedLists() {
    const std::string stem = UnsavedListName(path_);
    for (int n = 1; FileExists(NumberedName(stem, n)); ++n)
        Guarded(owner_, [&] { OfferUnsavedList(NumberedName(stem, n)); });
}

void TListFile::OfferUnsavedList(const std::string& unsaved) {
    const std::string offer =
        "The list of a session that ended before it could be saved is kept in \"" +
        MessageFromPath(unsaved) + "\".\r\nOK uses that list in place of the one in \"" +
        MessageFromPath(path_) + "\"; Cancel keeps this one and that file as \"" +
        MessageFromPath(path_) + ".declined\".";
    if (MessageDlg(owner_, offer, TMsgDlgType::Warning, {TMsgDlgBtn::OK, TMsgDlgBtn::Cancel},
                   TMsgDlgBtn::OK) != IDOK) {
        KeepAsNewFile(unsaved, path_ + ".declined", true);
        return;
    }
    ItemTable restored;
    try {
        decodeCatalogue(ReadWholeFile(unsaved), restored);
    } catch (const EQuillDeck& e) {
        throw EQuillDeck("\"" + MessageFromPath(unsaved) + "\" cannot be used: " + e.what() +
                         " It is kept as it is.");
    }
    model_.table = std::move(restored);
    itemsChanged_();
    if (Save(Failure::RetryOrCancel) == IDOK) DeleteFileIfPresent(unsaved);
}

void TListFile::TellKept(const std::string& keptAs) {
    MessageDlg(owner_,
               "Another program changed \"" + MessageFromPath(path_) +
                   "\" while the list was open here. That version is kept as \"" +
                   MessageFromPath(keptAs) + "\", and the list shown here is saved in its place.",
               TMsgDlgType::Warning, {TMsgDlgBtn::OK}, TMsgDlgBtn::OK);
}

} // namespace qd
