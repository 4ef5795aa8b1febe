#include "win32/integrity/Win32ValidationEnvironment.h"

#include "win32/common/MessageLoop.h"
#include "win32/ui/MessageDialog.h"

namespace qd {

Win32ValidationEnvironment::Win32ValidationEnvironment(HWND owner, Resolver resolver,
                                                       PassHooks hooks, FolderListing listing)
    : owner_(owner), resolver_(std::move(resolver)), hooks_(std::move(hooks)),
      listing_(std::move(listing)) {}

std::string Win32ValidationEnvironment::resolve(const AnsiText& relativePath) {
    return resolver_(relativePath);
}

FileState Win32ValidationEnvironment::fileState(const std::string& fullPath) {
    return listing_.check(fullPath);
}

TSecHashDigest Win32ValidationEnvironment::digest(const std::string& fullPath) {
    // A close asked for while a big program is read ends the pass after it.
    return digest_.Digest(fullPath);
}

bool Win32ValidationEnvironment::pumpMessages(int visiting, int total) {
    if (hooks_.progress) hooks_.progress(visiting, total);
    keepWindowAnswering();
    return hooks_.keepGoing();
}

void Win32ValidationEnvironment::keepWindowAnswering() {
    // Looking for messages costs several file checks: waiting messages run
    // every few milliseconds, which keeps the window as responsive as every row.
    const ULONGLONG now = GetTickCount64();
    if (now - lastPump_ >= PumpInterval) {
        ProcessMessages();
        lastPump_ = GetTickCount64();
    }
}

void Win32ValidationEnvironment::showRowChange(int row, bool removed) {
    hooks_.rowChanged(row, removed);
}

void ShowSecurityError(HWND owner, const std::string& text) {
    MessageBeep(MB_ICONASTERISK);
    MessageBoxA(owner, text.c_str(), SecurityErrorCaption, MB_ICONERROR | MB_OK);
}

void Win32ValidationEnvironment::showSecurityError(const std::string& text) {
    ShowSecurityError(owner_, text);
}

void Win32ValidationEnvironment::showWarning(const std::string& text) {
    MessageDlg(owner_, text, TMsgDlgType::Warning, {TMsgDlgBtn::OK}, TMsgDlgBtn::OK);
}

} // namespace qd
