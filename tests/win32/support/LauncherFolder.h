#pragma once
#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/catalogue/ItemTable.h"
#include "win32/shell/QuillDeck1.h"
#include "support/DialogWatcher.h"

namespace qdtest {

// The item fingerprint of a file holding `bytes`.
qd::AnsiText fingerprintOf(const std::string& bytes);

// A main window a test started. However the test ends, it goes through its
// close sequence (a box it shows answered) before it is destroyed, and the
// quit its end posts is not left for the next test's message loops.
class OpenForm {
  public:
    OpenForm() = default;
    explicit OpenForm(std::unique_ptr<qd::TForm1> form) : form_(std::move(form)) {}
    OpenForm(OpenForm&&) = default;
    OpenForm& operator=(OpenForm&& other) noexcept;
    ~OpenForm() { reset(); }

    qd::TForm1* operator->() const { return form_.get(); }
    qd::TForm1& operator*() const { return *form_; }
    qd::TForm1* get() const { return form_.get(); }
    explicit operator bool() const { return form_ != nullptr; }
    void reset();

  private:
    std::unique_ptr<qd::TForm1> form_;
};

// A launcher folder with its catalogue and preferences, written before the
// main window starts.
class LauncherFolder {
  public:
    TempFolder folder;
    qd::ItemTable table;

    // `contents` is written to the launcher folder's tools\ unless it is null.
    void addItem(const qd::AnsiText& title, const std::string& file, const char* contents,
                 const qd::AnsiText& fingerprint);
    // Items named by their titles, each with a stand-in program tools\<title>.exe,
    // and the start-up check of fingerprints off so that none is disabled.
    void addUncheckedItems(std::initializer_list<const char*> titles);
    // An item whose program is the launch probe, copied to tools\<file>.
    void addProbe(const qd::AnsiText& title, const std::string& file);
    void setPreference(const char* key, const char* value);
    std::string ini() const { return folder.file("QuillDeck.ini"); }
    // Starts the main window with the current directory elsewhere, so that
    // only resolving against the launcher folder finds the files.
    OpenForm start(std::vector<std::string> arguments = {}, int showWindow = SW_SHOWNORMAL);
    // Starts the main window again over the files as the last one left them.
    OpenForm startAgain();
    void moveCurrentDirectoryAway() const { SetCurrentDirectoryA(elsewhere.path().c_str()); }

  private:
    OpenForm startOver(std::vector<std::string> arguments, int showWindow);
    TempFolder elsewhere;
};

// Closes the main window through its close sequence and lets it finish.
void closeForm(qd::TForm1& form);

// Takes the quit a destroyed main window posted, so that later message loops
// of this thread run their input.
void dropQuit();

// A click of the mouse on a row of the list, shown on the screen: it
// becomes the current row.
void clickRow(qd::TForm1& form, int row);

// The tray icon's menu, opened as the taskbar asks for it, and its entry at
// `position` chosen by the keyboard; then messages run.
void chooseTrayEntry(qd::TForm1& form, int position);

} // namespace qdtest
