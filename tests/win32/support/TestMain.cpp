// The Windows tests' main: GoogleTest with two listeners. A watchdog ends a
// run whose test hangs and names that test, well before ctest's own limit
// (whose report names no test); a leftover check undoes what a test left on
// the thread (windows, a capture, held buttons, an open menu, a quit, the
// current directory) so that one failure never spills into the next test,
// and fails a test that passed but left something behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "support/LauncherFolder.h"
#include "support/RealInput.h"

namespace {

// A test that runs longer than this is taken as hung. QD_TEST_LIMIT_SECONDS
// sets another limit (the watchdog's own test uses a short one).
int limitSeconds() {
    const char* value = std::getenv("QD_TEST_LIMIT_SECONDS");
    const int seconds = value ? std::atoi(value) : 0;
    return seconds > 0 ? seconds : 60;
}

std::set<HWND> threadWindows(DWORD thread) {
    std::set<HWND> windows;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::set<HWND>*>(found)->insert(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string className(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

// What a hung thread shows: its visible top-level windows, read without
// sending it a message it would never answer.
std::string shownWindows(DWORD thread) {
    std::string shown;
    for (HWND window : threadWindows(thread)) {
        if (!IsWindowVisible(window)) continue;
        wchar_t text[128] = {};
        InternalGetWindowText(window, text, 128);
        char caption[256] = {};
        WideCharToMultiByte(CP_UTF8, 0, text, -1, caption, sizeof(caption), nullptr, nullptr);
        shown += "\n  a " + className(window) + " window \"" + caption + "\"";
        // A menu's own loop answers; its entries say which menu it is.
        DWORD_PTR menu = 0;
        if (className(window) == "#32768" &&
            SendMessageTimeoutA(window, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 1000, &menu) && menu) {
            shown += " with";
            for (int i = 0; i < GetMenuItemCount(reinterpret_cast<HMENU>(menu)); ++i) {
                char entry[64] = {};
                GetMenuStringA(reinterpret_cast<HMENU>(menu), i, entry, sizeof(entry),
                               MF_BYPOSITION);
                shown += std::string(" \"") + entry + "\"";
            }
        }
    }
    return shown.empty() ? " none" : shown;
}

class Watchdog : public testing::EmptyTestEventListener {
  public:
    explicit Watchdog(int seconds)
        : seconds_(seconds), testThread_(GetCurrentThreadId()), thread_([this] { watch(); }) {}
    ~Watchdog() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

  private:
    void OnTestStart(const testing::TestInfo& test) override {
        std::lock_guard lock(mutex_);
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
        running_ = true;
        changed_.notify_all();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::lock_guard lock(mutex_);
        running_ = false;
        changed_.notify_all();
    }

    void watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!running_) {
                changed_.wait(lock);
            } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout &&
                       running_ && std::chrono::steady_clock::now() >= deadline_) {
                std::fprintf(stderr,
                             "\nWATCHDOG: %s did not end within %d s (hung); the run is ended\n"
                             "Windows it showed:%s\n",
                             name_.c_str(), seconds_, shownWindows(testThread_).c_str());
                std::fflush(stderr);
                std::fflush(stdout);
                // The hung thread may sit in a modal loop: nothing it runs can
                // be trusted to end the process.
                TerminateProcess(GetCurrentProcess(), 3);
            }
        }
    }

    const int seconds_;
    const DWORD testThread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string name_;
    std::chrono::steady_clock::time_point deadline_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

class LeftoverCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        windows_ = threadWindows(GetCurrentThreadId());
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof(folder), folder);
        folder_ = folder;
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        std::string left;
        const auto note = [&](const std::string& what) { left += "\n  " + what; };
        if (HWND menu = FindWindowA("#32768", nullptr); menu && IsWindowVisible(menu)) {
            note("an open menu");
            EndMenu();
        }
        if (HWND captured = GetCapture()) {
            note("the mouse captured by a " + className(captured) + " window");
            ReleaseCapture();
        }
        const struct {
            int key;
            DWORD up;
            const char* name;
        } buttons[] = {{VK_LBUTTON, MOUSEEVENTF_LEFTUP, "left"},
                       {VK_RBUTTON, MOUSEEVENTF_RIGHTUP, "right"},
                       {VK_MBUTTON, MOUSEEVENTF_MIDDLEUP, "middle"}};
        for (const auto& button : buttons) {
            if (!(GetAsyncKeyState(button.key) & 0x8000)) continue;
            note(std::string("the ") + button.name + " mouse button held");
            INPUT input{};
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = button.up;
            SendInput(1, &input, sizeof(input));
        }
        for (int key : {VK_MENU, VK_CONTROL, VK_SHIFT}) {
            if (!(GetAsyncKeyState(key) & 0x8000)) continue;
            note("a modifier key held (" + std::to_string(key) + ")");
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = static_cast<WORD>(key);
            input.ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(1, &input, sizeof(input));
        }
        for (HWND window : threadWindows(GetCurrentThreadId())) {
            if (windows_.count(window) || !IsWindow(window)) continue;
            // Windows the system makes for the thread on first use live on.
            const std::string name = className(window);
            if (name == "IME" || name == "OleMainThreadWndClass") continue;
            note("a " + name + " window \"" + qdtest::windowText(window) + "\"");
            DestroyWindow(window);
        }
        qdtest::pump(0);
        qdtest::dropQuit();
        SetCurrentDirectoryA(folder_.c_str());
        if (left.empty()) return;
        if (test.result()->Failed())
            std::fprintf(stderr, "(cleaned up after the failure:%s)\n", left.c_str());
        else
            ADD_FAILURE() << "the test left behind:" << left;
    }

    std::set<HWND> windows_;
    std::string folder_;
};

// Proves the watchdog: run alone with QD_PLANT_HANG set, this test hangs in a
// box nobody answers, and the run must end naming it.
TEST(Watchdog, APlantedHangIsReportedByName) {
    if (!std::getenv("QD_PLANT_HANG")) GTEST_SKIP() << "runs in its own entry, with a short limit";
    MessageBoxA(nullptr, "Nobody answers this box.", "A planted hang", MB_OK);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // Appended after the printer: their OnTestEnd runs before its report.
    listeners.Append(new LeftoverCheck);
    auto* watchdog = new Watchdog(limitSeconds());
    listeners.Append(watchdog);
    const int status = RUN_ALL_TESTS();
    // Its thread is joined here, not among the static destructors at exit.
    delete listeners.Release(watchdog);
    return status;
}
