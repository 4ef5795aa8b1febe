#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "core/shell/LauncherModel.h"
#include "win32/catalogue/CatalogueStore.h"
#include "win32/shell/CatalogueReadAhead.h"

namespace qd {

// The catalogue file behind the list: read ahead while the window is made,
// saved shortly after each change of the list and at the close. It tells the
// user, in boxes over its owner, what a failed save means, where a list that
// a session end could not save was kept, and when another program wrote the
// file meanwhile.
class TListFile {
  public:
    // The owner's timer that runs out when a burst of changes is over.
    static constexpr UINT_PTR SaveTimer = 2;

    // Starts reading the catalogue at once, on a thread of its own.
    TListFile(std::string path, const std::string& launcherFolder, LauncherModel& model);
    TListFile(const TListFile&) = delete;
    TListFile& operator=(const TListFile&) = delete;

    // The window the boxes and the timer belong to, and what it does once the
    // list was replaced from a file.
    void Attach(HWND owner, std::function<void()> itemsChanged);

    const std::string& Path() const { return path_; }
    CatalogueReadAhead& ReadAhead() { return *readAhead_; }

    // Puts the catalogue read ahead into the model's table.
    void Load();
    // The lists session ends could not save wait beside the catalogue: the
    // user decides, for each, whether it replaces the list shown.
    void OfferUnsavedLists();

    // The table changed in what the catalogue keeps: the list is saved soon,
    // once for a burst of changes, so that a kill or a crash loses at most
    // that moment's work.
    void Changed();
    // The save Changed() asked for, unless a drop, the start-up pass or
    // another save is under way: then the timer runs on.
    void SaveChanged();

    // What a failed save offers: only the telling (when no box can wait for
    // an answer), Retry and Cancel, or at the close also Abort, which closes
    // without the changes.
    enum class Failure { Tell, RetryOrCancel, RetryAbortOrCancel };
    // Saves the list now. A failure says that the changes are not saved and
    // why. Returns IDOK when saved, else the answer: IDCANCEL or IDABORT.
    int Save(Failure offer);
    // The last item is gone: so is the file, at once.
    void Delete();

    // The close has saved the list, or the user chose to close without it.
    void Settle() { settled_ = true; }
    // The close or the session's end: the list is saved unless settled, and
    // nothing is saved after. False when it had closed already.
    bool Close();

  private:
    std::string KeepUnsavedListText();
    void OfferUnsavedList(const std::string& unsaved);
    void TellKept(const std::string& keptAs);

    std::string path_;
    // Started before the first window: making it starts the windowing system,
    // which takes as long as reading thousands of items.
    std::unique_ptr<CatalogueReadAhead> readAhead_;
    LauncherModel& model_;
    HWND owner_ = nullptr;
    std::function<void()> itemsChanged_;
    // What the catalogue on disk held when last read or written here: a file
    // that was not read, or that someone else wrote since, is kept aside
    // before a save or a delete would replace it.
    CatalogueOnDisk onDisk_;
    bool saving_ = false;
    bool settled_ = false;
    bool closed_ = false;
};

} // namespace qd
