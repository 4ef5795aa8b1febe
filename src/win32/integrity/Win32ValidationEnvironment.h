#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "win32/integrity/FolderListing.h"
#include "win32/integrity/PassDigest.h"
#include "core/integrity/Validation.h"

namespace qd {

// The asterisk sound, then an error box captioned "Security error !".
void ShowSecurityError(HWND owner, const std::string& text);

// What the window does for the start-up pass.
struct PassHooks {
    // Draws a row the pass disabled or removed, at once.
    std::function<void(int row, bool removed)> rowChanged;
    // Asked once per row; false stops the pass there.
    std::function<bool()> keepGoing;
    // The row about to be visited (from 1) of all rows at the start.
    std::function<void(int visiting, int total)> progress;
};

// The start-up pass on Windows: files on disk, the main window's message
// boxes, and the list kept painted between rows. Only rows that change are
// drawn during the pass; the caller recomputes the list once at its end.
class Win32ValidationEnvironment : public ValidationEnvironment {
  public:
    // Expands a RelativePath against the launcher folder itself.
    using Resolver = std::function<std::string(const AnsiText& relativePath)>;

    Win32ValidationEnvironment(HWND owner, Resolver resolver, PassHooks hooks,
                               FolderListing listing = {});

    std::string resolve(const AnsiText& relativePath) override;
    FileState fileState(const std::string& fullPath) override;
    TSecHashDigest digest(const std::string& fullPath) override;
    bool pumpMessages(int visiting, int total) override;
    void showRowChange(int row, bool removed) override;
    void showSecurityError(const std::string& text) override;
    void showWarning(const std::string& text) override;

  private:
    // Lets waiting messages run, at most every PumpInterval.
    void keepWindowAnswering();

    HWND owner_;
    Resolver resolver_;
    PassHooks hooks_;
    FolderListing listing_;
    // Its own digest: a launch run between two blocks of a big program digests too.
    TPassDigest digest_{[this] { keepWindowAnswering(); }};
    static constexpr ULONGLONG PumpInterval = 10; // milliseconds
    ULONGLONG lastPump_ = 0;
};

} // namespace qd
