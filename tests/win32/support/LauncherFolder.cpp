/*
 * Builds a launcher folder for a test in a temporary folder: programs under tools\, a catalogue
 * file and preferences in QuillDeck.ini. It then starts the main window from a different current
 * directory. OpenForm owns that window; on reset or destruction it closes the window with any box
 * cancelled, deletes it, and removes the WM_QUIT it posted. The remaining helpers drive the list
 * and the tray menu through messages, checking the outcome with gtest failures.
 */
#include "support/LauncherFolder.h"

#include "core/catalogue/CatalogueFile.h"
#include "core/integrity/Fingerprint.h"
#include "win32/shell/MainWindowSeam.h"
#include "win32/shell/TrayMessages.h"
#include "support/RealInput.h"

#include <gtest/gtest.h>

namespace qdtest {

qd::AnsiText fingerprintOf(const std::string& bytes) {
    qd::TSecHash hash;
    // The digest of the raw bytes becomes the item fingerprint; addProbe uses the same path for
    // the bytes it reads back.
    hash.update(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return qd::makeItemFingerprint(hash.finish());
}

void LauncherFolder::addItem(const qd::AnsiText& title, const std::string& file,
                             const char* contents, const qd::AnsiText& fingerprint) {
    if (contents) {
        // Runs on every call; a failure because tools already exists is ignored.
        CreateDirectoryA(folder.file("tools").c_str(), nullptr);
        writeFile(folder.file("tools\\" + file), contents);
    }
    const qd::AnsiText name = qd::AnsiText::fromBytes(file);
    table.addItem({title, "tools\\" + name, name, "0", "", "0", fingerprint, "0"}, qd::IconImage{});
}

void LauncherFolder::addUncheckedItems(std::initializer_list<const char*> titles) {
    for (const char* title : titles)
        addItem(qd::AnsiText::fromBytes(std::string(title)), std::string(title) + ".exe", "x",
                qd::AnsiText::fromBytes(std::string(40, 'Q')));
    setPreference("CheckSafe", "0");
}

void LauncherFolder::addProbe(const qd::AnsiText& title, const std::string& file) {
    CreateDirectoryA(folder.file("tools").c_str(), nullptr);
    CopyFileA(launchProbeProgram().c_str(), folder.file("tools\\" + file).c_str(), FALSE);
    // Fingerprints the bytes read back after the copy, so the item matches the file as it lies on
    // disk.
    const std::string bytes = readFile(folder.file("tools\\" + file));
    const qd::AnsiText name = qd::AnsiText::fromBytes(file);
    table.addItem({title, "tools\\" + name, name, "0", "", "0", fingerprintOf(bytes), "0"},
                  qd::IconImage{});
}

void LauncherFolder::setPreference(const char* key, const char* value) {
    // Keys are written under the [Preferences] section of the launcher folder's QuillDeck.ini.
    WritePrivateProfileStringA("Preferences", key, value, ini().c_str());
}

OpenForm LauncherFolder::start(std::vector<std::string> arguments, int showWindow) {
    // An empty table writes an empty file rather than an encoding; startAgain skips this write,
    // keeping the catalogue the last run left.
    writeFile(folder.file("QuillDeck.rcc"), table.isEmpty() ? "" : qd::encodeCatalogue(table));
    return startOver(std::move(arguments), showWindow);
}

OpenForm LauncherFolder::startAgain() {
    return startOver({}, SW_SHOWNORMAL);
}

OpenForm LauncherFolder::startOver(std::vector<std::string> arguments, int showWindow) {
    // Set before the form is built, so its constructor already runs with the current directory
    // moved away.
    SetCurrentDirectoryA(elsewhere.path().c_str());
    qd::TStartup startup;
    startup.launcherFolder = folder.path();
    startup.arguments = std::move(arguments);
    startup.startupShowWindow = showWindow;
    return OpenForm(std::make_unique<qd::TForm1>(startup));
}

OpenForm& OpenForm::operator=(OpenForm&& other) noexcept {
    // Without this guard, self-assignment would close and delete the very form it is about to
    // keep.
    if (this != &other) {
        reset();
        form_ = std::move(other.form_);
    }
    return *this;
}

void OpenForm::reset() {
    if (!form_) return;
    // A window already destroyed skips the close sequence, but the form is still deleted and the
    // quit still dropped.
    if (IsWindow(form_->Handle())) {
        // A test that failed half-way may leave a box to come at the close.
        DialogWatcher answer(IDCANCEL);
        closeForm(*form_);
    }
    form_.reset();
    dropQuit();
}

void closeForm(qd::TForm1& form) {
    seam(form).Close();
    pump(10);
}

void dropQuit() {
    MSG msg;
    // Removes every queued WM_QUIT, not just the first.
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void clickRow(qd::TForm1& form, int row) {
    const RECT r = seam(form).StringGrid1->RowRect(row);
    // A row rectangle of left 0, right 200, top 20, bottom 40 gives a middle of (100, 30) in the
    // grid's client coordinates.
    const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    HWND list = seam(form).StringGrid1->Handle();
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageA(list, WM_LBUTTONUP, 0, middle);
    if (seam(form).Table().currentRow() != row)
        ADD_FAILURE() << "row " << row << " was not clicked";
}

void chooseTrayEntry(qd::TForm1& form, int position) {
    // Created before the message, because the menu's modal loop runs inside SendMessageA and the
    // watcher's timer must fire there.
    MenuWatcher watcher(position);
    SendMessageA(form.Handle(), qd::WM_TRAYICON, 0, WM_RBUTTONDOWN);
    if (!watcher.seen()) ADD_FAILURE() << "the tray icon's menu did not open";
    // Gives the chosen entry's command time to run once the menu has closed.
    runMessages(50);
}

} // namespace qdtest
