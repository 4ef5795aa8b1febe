#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "win32/common/TaskbarProgress.h"
#include "win32/shell/StatusLine.h"

namespace qd {

// How far a long piece of work (the start-up check, adding many programs) has
// come: once it has run for ShowAfter, "Checking 37 of 120" under the list
// and the taskbar button's progress bar, both gone when it ends. Nothing of
// it is kept.
class TWorkProgress {
  public:
    // `relayout` runs when the line comes or goes.
    TWorkProgress(HWND window, UINT dpi, std::function<void()> relayout);

    // The work is about to do its `visiting`th step (from 1) of `total`,
    // what it does named by `doing` ("Checking"); the first call starts the clock.
    void Visiting(const char* doing, int visiting, int total);
    // Work whose end is not known yet shows only its line, `text`.
    void Counting(const std::string& text);
    void End();
    TStatusLine& Line() { return line_; }

    static constexpr ULONGLONG ShowAfter = 1000;   // milliseconds
    static constexpr ULONGLONG RefreshEvery = 100; // milliseconds

  private:
    // Whether the line is to change now: the work has run for ShowAfter and
    // the line has not changed for RefreshEvery, or this is the last step.
    bool Due(bool last);

    TStatusLine line_;
    TTaskbarProgress taskbar_;
    std::function<void()> relayout_;
    ULONGLONG started_ = 0;
    ULONGLONG shownAt_ = 0;
};

// The line and the taskbar's bar go however the work ends.
class ScopedProgressEnd {
  public:
    explicit ScopedProgressEnd(TWorkProgress& progress) : progress_(progress) {}
    ~ScopedProgressEnd() { progress_.End(); }
    ScopedProgressEnd(const ScopedProgressEnd&) = delete;
    ScopedProgressEnd& operator=(const ScopedProgressEnd&) = delete;

  private:
    TWorkProgress& progress_;
};

} // namespace qd
