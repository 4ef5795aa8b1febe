#include "win32/shell/CheckProgress.h"

#include <string>

namespace qd {

TCheckProgress::TCheckProgress(HWND window, UINT dpi, std::function<void()> relayout)
    : line_(window, dpi), taskbar_(window), relayout_(std::move(relayout)) {}

void TCheckProgress::Visiting(const char* doing, int visiting, int total) {
    const ULONGLONG now = GetTickCount64();
    if (!started_) started_ = now;
    // A short pass shows nothing; a long one changes the text a few times a
    // second, as drawing it at every row of many small programs would cost more
    // than checking them.
    if (now - started_ < ShowAfter ||
        (line_.Shown() && now - shownAt_ < RefreshEvery && visiting != total))
        return;
    const bool appearing = !line_.Shown();
    shownAt_ = now;
    line_.Show(std::string(" ") + doing + " " + std::to_string(visiting) + " of " +
               std::to_string(total));
    taskbar_.Set(static_cast<ULONGLONG>(visiting - 1), static_cast<ULONGLONG>(total));
    if (appearing) relayout_();
}

void TCheckProgress::End() {
    started_ = 0;
    if (!line_.Shown()) return;
    line_.Hide();
    taskbar_.Clear();
    relayout_();
}

} // namespace qd
