#include "support/RealInput.h"

#include <cctype>
#include <vector>

#include "win32/common/MessageLoop.h"
#include "support/DialogWatcher.h"

namespace qdtest {

namespace {

MenuWatcher* activeWatcher = nullptr;

void sendKeyEvent(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

} // namespace

void runMessages(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        qd::ProcessMessages();
        Sleep(1);
    } while (GetTickCount() - start < milliseconds);
}

bool waitUntil(const std::function<bool()>& done, DWORD limit) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= limit) return false;
        qd::ProcessMessages();
        // Wakes for the next message, or looks again soon: what is awaited
        // may come from another thread or process.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

void sendKey(WORD key) {
    sendKeyEvent(key, false);
    sendKeyEvent(key, true);
}

std::string probeReport(const std::string& folder, DWORD milliseconds) {
    // Waits for the whole report, its last line read: a file that is there
    // but cannot be read yet (seen once on a loaded machine) is read again.
    const std::string out = folder + "probe-out.txt";
    std::string report;
    waitUntil(
        [&] {
            report = readFile(out);
            return report.find("\nshow:") != std::string::npos;
        },
        milliseconds);
    return report;
}

void typeKeys(std::initializer_list<WORD> keys) {
    for (WORD key : keys) {
        sendKey(key);
        runMessages(30);
    }
}

void typeText(const std::string& text) {
    for (char c : text)
        typeKeys({static_cast<WORD>(std::toupper(static_cast<unsigned char>(c)))});
}

void sendWith(WORD modifier, WORD key) {
    sendKeyEvent(modifier, false);
    sendKeyEvent(key, false);
    sendKeyEvent(key, true);
    sendKeyEvent(modifier, true);
}

void typeWith(WORD modifier, WORD key) {
    sendWith(modifier, key);
    runMessages(50);
}

void clickControl(HWND control) {
    RECT r;
    GetClientRect(control, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageA(control, WM_MOUSEMOVE, 0, middle);
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageA(control, WM_LBUTTONUP, 0, middle);
}

void mouseAt(POINT at, std::initializer_list<DWORD> buttons) {
    // Absolute input spans 0..65535 over the screen.
    const auto absolute = [](LONG at, int metric) {
        return static_cast<LONG>(MulDiv(at, 65535, GetSystemMetrics(metric) - 1));
    };
    std::vector<DWORD> flags{0};
    flags.insert(flags.end(), buttons);
    std::vector<INPUT> inputs(flags.size());
    for (std::size_t i = 0; i < flags.size(); ++i) {
        inputs[i].type = INPUT_MOUSE;
        // The first move stops a pixel short, so that the pointer moves.
        inputs[i].mi.dx = absolute(at.x - (i == 0), SM_CXSCREEN);
        inputs[i].mi.dy = absolute(at.y, SM_CYSCREEN);
        // Each press and release carries its own place: Wine's desktop may
        // move the pointer between two events of one call, back to where an
        // earlier warp of the X pointer left it, and a release meant for a
        // caption would open the list's menu.
        inputs[i].mi.dwFlags = flags[i] | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {

POINT middleOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

void clickWithMouse(HWND window) {
    mouseAt(middleOf(window), {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

void doubleClickAt(HWND window, POINT client) {
    ClientToScreen(window, &client);
    mouseAt(client,
            {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    runMessages(50);
}

void moveMouseOver(HWND window) {
    // Two moves: a pointer already at the middle would not move at all.
    mouseAt(middleOf(window), {MOUSEEVENTF_MOVE});
    runMessages(50);
}

MenuWatcher::MenuWatcher(int choose) : choose_(choose), outer_(activeWatcher) {
    activeWatcher = this;
    // A thread timer: the menu's own modal loop dispatches it.
    timer_ = SetTimer(nullptr, 0, 20, Tick);
}

MenuWatcher::~MenuWatcher() {
    KillTimer(nullptr, timer_);
    activeWatcher = outer_;
}

void CALLBACK MenuWatcher::Tick(HWND, UINT, UINT_PTR, DWORD) {
    MenuWatcher* self = activeWatcher;
    if (!self || self->seen_) return;
    HWND window = FindWindowA("#32768", nullptr);
    if (!window || !IsWindowVisible(window)) return;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    SeenMenu seen;
    GetWindowRect(window, &seen.rect);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char caption[256] = {};
        GetMenuStringA(menu, i, caption, sizeof(caption), MF_BYPOSITION);
        seen.captions.push_back(caption);
        seen.states.push_back(GetMenuState(menu, i, MF_BYPOSITION));
    }
    self->seen_ = seen;
    if (self->choose_ < 0) {
        EndMenu();
        return;
    }
    // The first Down lights the first entry; separators are stepped over.
    for (int i = 0; i <= self->choose_; ++i)
        if (!(seen.states[i] & MF_SEPARATOR)) PostMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
}

} // namespace qdtest
