#pragma once
#include <windows.h>

#include <functional>
#include <optional>

#include "win32/common/MessageLoop.h"

namespace qd {

// The keys meant for one window and its controls, seen before they are
// dispatched, so that a window-level key works wherever the focus is inside
// it. A shortcut taken with Alt swallows the release of Alt after it: the
// window never saw the press, so the release would look like Alt pressed
// alone and open the system menu.
class TWindowKeys {
  public:
    struct Handlers {
        // The command of the shortcut a key press is, 0 for a shortcut that
        // is off now (its key is swallowed), nothing for no shortcut.
        std::function<std::optional<unsigned>(int key, bool alt)> shortcut;
        std::function<void(unsigned command)> run;
        // Any other key press; true when taken.
        std::function<bool(WPARAM key, bool alt)> keyDown;
        std::function<void(WPARAM key)> keyUp;
        // Any message for the window that the keys did not take.
        std::function<bool(MSG& msg)> rest;
    };

    TWindowKeys(HWND window, Handlers handlers);
    TWindowKeys(const TWindowKeys&) = delete;
    TWindowKeys& operator=(const TWindowKeys&) = delete;

  private:
    bool Filter(MSG& msg);

    HWND window_;
    Handlers handlers_;
    bool altShortcutTaken_ = false;
    ScopedMessageFilter filter_;
};

} // namespace qd
