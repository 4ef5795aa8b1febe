#pragma once
#include <windows.h>

#include <shobjidl.h>

namespace qd {

// The progress bar of a window's taskbar button, through the shell's
// ITaskbarList3, made at the first Set. Where the system has none (or the
// window has no button, hidden in the tray) nothing shows and nothing fails.
class TTaskbarProgress {
  public:
    explicit TTaskbarProgress(HWND window) : window_(window) {}
    ~TTaskbarProgress();
    TTaskbarProgress(const TTaskbarProgress&) = delete;
    TTaskbarProgress& operator=(const TTaskbarProgress&) = delete;

    void Set(ULONGLONG done, ULONGLONG total);
    // The button shows no progress again.
    void Clear();

  private:
    HWND window_;
    ITaskbarList3* list_ = nullptr;
    bool made_ = false;
};

} // namespace qd
