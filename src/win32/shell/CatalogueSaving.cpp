// When the list is written to its file: shortly after each change, and at
// the close; what a failed save asks, where a list a session end could not
// save is kept and how the next start offers it, and what the user is told
// when another program wrote the file meanwhile.
#include "win32/shell/QuillDeck1.h"

#include <exception>
#include <new>
#include <string>

#include "core/catalogue/CatalogueFile.h"
#include "win32/catalogue/CatalogueStore.h"
#include "core/common/Error.h"
#include "win32/common/FileIo.h"
#include "win32/common/ScopedState.h"
#include "win32/common/WidePath.h"
#include "win32/ui/MessageDialog.h"

namespace qd {

namespace {

// Long enough that a burst (a drop of many files, a quick series of drags)
// writes once, short enough that a kill a second later loses nothing.
constexpr UINT SaveDelayMs = 300;

} // namespace

void TForm1::CatalogueChanged() {
    if (!closed_) SetTimer(Handle(), SaveTimer, SaveDelayMs, nullptr);
}

void TForm1::SaveChangedList() {
    // Half a drop or half a pass is never saved: the timer runs on and the
    // save comes once they are over.
    if (saving_ || model_.dropping || model_.validating) return;
    KillTimer(Handle(), SaveTimer);
    SaveItemCatalogue(SaveFailure::RetryOrCancel);
}

int TForm1::SaveItemCatalogue(SaveFailure offer) {
    const ScopedFlag saving(saving_);
    for (;;) {
        std::string keptAs, failure;
        try {
            keptAs = SaveCatalogue(cataloguePath_, model_.table, catalogueOnDisk_);
        } catch (const std::bad_alloc&) {
            failure = "Out of memory.";
        } catch (const std::exception& e) {
            failure = errorBoxText(e.what());
        }
        if (failure.empty()) {
            if (!keptAs.empty()) TellKeptCatalogue(keptAs);
            return IDOK;
        }
        std::string text = "The changes to the list are not saved.\r\n" + failure;
        switch (offer) {
        case SaveFailure::Tell:
            ShowApplicationError(Handle(), text + KeepUnsavedListText());
            return IDCANCEL;
        case SaveFailure::RetryOrCancel:
            text += "\r\nCancel keeps them in the list here, to be saved with the next change.";
            break;
        case SaveFailure::RetryAbortOrCancel:
            text += "\r\nAbort closes without them; Cancel keeps the launcher open.";
            break;
        }
        const int answer =
            offer == SaveFailure::RetryOrCancel
                ? MessageDlg(Handle(), text, TMsgDlgType::Error,
                             {TMsgDlgBtn::Retry, TMsgDlgBtn::Cancel}, TMsgDlgBtn::Retry)
                : MessageDlg(Handle(), text, TMsgDlgType::Error,
                             {TMsgDlgBtn::Retry, TMsgDlgBtn::Cancel, TMsgDlgBtn::Abort},
                             TMsgDlgBtn::Retry);
        if (answer != IDRETRY) return answer;
    }
}

// Windows is ending the session and nobody can retry: the list is kept in a
// file of its own beside the catalogue, where the next session can take it.
std::string TForm1::KeepUnsavedListText() {
    try {
        const std::string kept = KeepUnsavedList(cataloguePath_, model_.table);
        return "\r\nThe list is kept as \"" + MessageFromPath(kept) +
               "\", which the next start offers.";
    } catch (const std::exception&) {
        return "\r\nIt could not be kept beside it either.";
    }
}

// The lists session ends could not save wait beside the catalogue: the user
// decides, for each, whether it replaces the list shown. Declined, one is
// kept under another name and not offered again.
void TForm1::OfferUnsavedLists() {
    const std::string stem = UnsavedListName(cataloguePath_);
    for (int n = 1; FileExists(NumberedName(stem, n)); ++n)
        Guarded(Handle(), [&] { OfferUnsavedList(NumberedName(stem, n)); });
}

void TForm1::OfferUnsavedList(const std::string& unsaved) {
    const std::string offer =
        "The list of a session that ended before it could be saved is kept in \"" +
        MessageFromPath(unsaved) + "\".\r\nOK uses that list in place of the one in \"" +
        MessageFromPath(cataloguePath_) + "\"; Cancel keeps this one and that file as \"" +
        MessageFromPath(cataloguePath_) + ".declined\".";
    if (MessageDlg(Handle(), offer, TMsgDlgType::Warning, {TMsgDlgBtn::OK, TMsgDlgBtn::Cancel},
                   TMsgDlgBtn::OK) != IDOK) {
        KeepAsNewFile(unsaved, cataloguePath_ + ".declined", true);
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
    ItemsChanged();
    if (SaveItemCatalogue(SaveFailure::RetryOrCancel) == IDOK) DeleteFileIfPresent(unsaved);
}

void TForm1::TellKeptCatalogue(const std::string& keptAs) {
    MessageDlg(Handle(),
               "Another program changed \"" + MessageFromPath(cataloguePath_) +
                   "\" while the list was open here. That version is kept as \"" +
                   MessageFromPath(keptAs) + "\", and the list shown here is saved in its place.",
               TMsgDlgType::Warning, {TMsgDlgBtn::OK}, TMsgDlgBtn::OK);
}

} // namespace qd
