/*
 * Exercises the dialog base and the message-filter stack with a probe dialog that reacts to two
 * private messages: Broken makes its handler throw, and Finish ends it with result 42. The modal
 * test drives the probe from the DialogWatcher's onShown callback, which posts messages as each
 * dialog appears, so the whole exchange runs inside ShowModal's loop. The modeless test sends the
 * same messages synchronously and checks that the window dies with its object. The filter test
 * stacks ScopedMessageFilter holders on one stage and ends them both in and out of order.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "win32/common/Dialog.h"
#include "core/common/Error.h"
#include "win32/common/Handles.h"
#include "win32/common/MessageLoop.h"
#include "support/DialogWatcher.h"

namespace qd {
namespace {

// Numbers above WM_APP keep these private messages apart from system messages.
constexpr UINT Broken = WM_APP + 1;
constexpr UINT Finish = WM_APP + 2;

class TProbeDialog : public TDialog {
  public:
    // A popup with a caption, so the watcher sees it as a top-level dialog titled by the text set
    // at WM_INITDIALOG.
    TProbeDialog() : TDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU) {}
    // Filled at WM_INITDIALOG, so the tests can check that the handler ran on this very object
    // with its handle already set.
    const TDialog* seenAtInit = nullptr;
    HWND handleAtInit = nullptr;
    int finished = 0;

  protected:
    // Returning TRUE marks a message as handled and FALSE leaves it to the default. The tests
    // expect Broken's exception to show as an error box with the text plus a period, while the
    // dialog keeps running.
    INT_PTR HandleMessage(UINT message, WPARAM, LPARAM) override {
        switch (message) {
        case WM_INITDIALOG:
            seenAtInit = this;
            handleAtInit = Handle();
            SetWindowTextA(Handle(), "Probe");
            return TRUE;
        case Broken:
            throw EQuillDeck("The probe broke");
        case Finish:
            ++finished;
            // The count is taken before ending, so a second Finish that reached the handler would
            // show as finished == 2.
            EndModal(42);
            return TRUE;
        }
        return FALSE;
    }
};

// The application's error boxes among the dialogs seen (the probe itself is
// seen again each time it is activated).
std::vector<std::string> errorTexts(const qdtest::DialogWatcher& dialogs) {
    std::vector<std::string> texts;
    for (const auto& seen : dialogs.seen())
        if (seen.caption == " Quill'Deck") texts.push_back(seen.text);
    return texts;
}

TEST(DialogBase, ModalDialogSurvivesAnErrorAndReturnsItsResult) {
    TProbeDialog probe;
    qdtest::DialogWatcher dialogs(IDOK);
    bool broken = false;
    // onShown fires for every dialog seen, including the probe when it is activated again after
    // the error box closes. The broken flag stops Broken from being posted a second time.
    dialogs.onShown = [&] {
        // The probe opens and breaks; once the error box is up, it is told to finish.
        if (dialogs.seen().back().caption == "Probe" && !broken) {
            broken = true;
            PostMessageA(probe.Handle(), Broken, 0, 0);
        }
        if (dialogs.seen().back().caption == " Quill'Deck")
            PostMessageA(probe.Handle(), Finish, 0, 0);
    };
    // The result passed to EndModal comes back from ShowModal even though an exception passed
    // through the handler earlier.
    EXPECT_EQ(probe.ShowModal(nullptr), 42);
    EXPECT_EQ(probe.seenAtInit, &probe);
    EXPECT_NE(probe.handleAtInit, nullptr);
    EXPECT_EQ(probe.finished, 1);
    // After the modal run ends, the object holds no window handle.
    EXPECT_EQ(probe.Handle(), nullptr);
    EXPECT_EQ(errorTexts(dialogs), std::vector<std::string>{"The probe broke."});
}

TEST(DialogBase, ModelessDialogLivesWithItsObject) {
    HWND window = nullptr;
    {
        TProbeDialog probe;
        window = probe.CreateModeless(nullptr);
        ASSERT_TRUE(IsWindow(window));
        EXPECT_EQ(probe.Handle(), window);
        EXPECT_EQ(probe.seenAtInit, &probe);
        // The watcher is made only here, so it sees no dialog from before. SendMessage runs the
        // handler on this thread, and the error box is answered before errorTexts reads it.
        qdtest::DialogWatcher dialogs(IDOK);
        SendMessageA(window, Broken, 0, 0);
        EXPECT_EQ(errorTexts(dialogs), std::vector<std::string>{"The probe broke."});
        SendMessageA(window, Finish, 0, 0);
        EXPECT_EQ(probe.finished, 1);
    }
    // Leaving the block destroyed probe, and with it the window it held.
    EXPECT_FALSE(IsWindow(window));
}

// A stage runs its newest filter; when that one ends, the one it covered
// runs again, and holders ending out of order leave no ended filter behind.
TEST(MessageFilters, AnEndedFilterGivesTheStageBackToTheOneItCovered) {
    // HWND_MESSAGE makes a message-only window: a target for posted messages that is never shown.
    UniqueWindow window(
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    std::string seen;
    // Each filter claims only Finish and appends its letter. The tests expect exactly one letter
    // per post, so a claim stops the message from reaching covered filters.
    const auto filter = [&](char name) {
        return [&seen, name](MSG& msg) {
            if (msg.message != Finish) return false;
            seen += name;
            return true;
        };
    };
    // An empty result means no filter claimed the message.
    const auto post = [&] {
        seen.clear();
        PostMessageA(window.get(), Finish, 0, 0);
        ProcessMessages();
        return seen;
    };
    auto outer = std::make_unique<ScopedMessageFilter>(FilterStage::DialogPreview, filter('a'));
    {
        ScopedMessageFilter inner(FilterStage::DialogPreview, filter('b'));
        EXPECT_EQ(post(), "b");
    }
    EXPECT_EQ(post(), "a");
    auto later = std::make_unique<ScopedMessageFilter>(FilterStage::DialogPreview, filter('c'));
    // Ending the covered holder first leaves the newest in charge. Once that one ends too, nothing
    // on the stage runs.
    outer.reset();
    EXPECT_EQ(post(), "c");
    later.reset();
    EXPECT_EQ(post(), "");
}

} // namespace
} // namespace qd
