#include "win32/shell/WorkProgress.h"

#include <string>

namespace qd {

TWorkProgress::TWorkProgress(HWND window, UINT dpi, std::function<void()> relayout)
    : line_(window, dpi), taskbar_(window), relayout_(std::move(relayout)) {}

bool TWorkProgress::Due(bool last) {
    const ULONGLONG now = GetTickCount64();
    if (!started_) started_ = now;
    // Short work shows nothing; long work changes the text a few times a
    // second, as drawing it at every step of many small ones would cost more
    // than doing them.
    if (now - started_ < ShowAfter || (line_.Shown() && now - shownAt_ < RefreshEvery && !last))
        return false;
    shownAt_ = now;
    return true;
}

void TWorkProgress::Visiting(const char* doing, int visiting, int total) {
    if (!Due(visiting == total)) return;
    const bool appearing = !line_.Shown();
    line_.Show(std::string(" ") + doing + " " + std::to_string(visiting) + " of " +
               std::to_string(total));
    taskbar_.Set(static_cast<ULONGLONG>(visiting - 1), static_cast<ULONGLONG>(total));
    if (appearing) relayout_();
}

void TWorkProgress::Counting(const std::string& text) {
    if (!Due(false)) return;
    const bool appearing = !line_.Shown();
    line_.Show(text);
    if (appearing) relayout_();
}

void TWorkProgress::End() {
    started_ = 0;
    if (!line_.Shown()) return;
    line_.Hide();
    taskbar_.Clear();
    relayout_();
}

} // namespace qd
