/*
 * Tests MessageDlg against real dialog boxes run by their own message loop. A DialogWatcher
 * records each box's caption, text and button captions and then answers it with the code it holds.
 * postToOpenDialog lets a test post a message to the box from onShown, so that message is queued
 * ahead of the watcher's answer. The tests check which buttons appear, what Escape returns with
 * and without a Cancel button, and what the caption's close returns.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "support/DialogWatcher.h"
#include "win32/ui/MessageDialog.h"

namespace qd {
namespace {

using Buttons = std::vector<std::string>;

// Posts to the message dialog open on this thread, ahead of the watcher's answer.
void postToOpenDialog(UINT message, WPARAM wParam) {
    // The MSG only carries the message and wParam through the LPARAM, because the callback is a
    // lambda that captures nothing.
    MSG posted{nullptr, message, wParam, 0, 0, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) {
            char name[16] = {};
            GetClassNameA(window, name, sizeof(name));
            // "#32770" is the system dialog class, so every other window on the thread is skipped.
            if (std::string(name) != "#32770") return TRUE;
            const auto& m = *reinterpret_cast<const MSG*>(param);
            PostMessageA(window, m.message, m.wParam, 0);
            // Returning FALSE stops the enumeration, so only the first dialog found receives the
            // message.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&posted));
}

TEST(MessageDialog, ShowsExactlyTheButtonsAskedFor) {
    qdtest::DialogWatcher dialogs(IDABORT);
    EXPECT_EQ(MessageDlg(nullptr, "This application is not safe !\r\nAborting run ...",
                         TMsgDlgType::Error, {TMsgDlgBtn::Abort}, TMsgDlgBtn::Abort),
              IDABORT);
    // The new answer applies only to the boxes shown after this point.
    dialogs.setAnswer(IDOK);
    EXPECT_EQ(MessageDlg(nullptr, "Sure?", TMsgDlgType::Error, {TMsgDlgBtn::OK, TMsgDlgBtn::Abort},
                         TMsgDlgBtn::OK),
              IDOK);
    EXPECT_EQ(
        MessageDlg(nullptr, "Careful", TMsgDlgType::Warning, {TMsgDlgBtn::OK}, TMsgDlgBtn::OK),
        IDOK);
    ASSERT_EQ(dialogs.seen().size(), 3u);
    EXPECT_EQ(dialogs.seen()[0].caption, "Error");
    EXPECT_EQ(dialogs.seen()[0].text, "This application is not safe !\r\nAborting run ...");
    EXPECT_EQ(dialogs.seen()[0].buttons, Buttons{"&Abort"});
    // Buttons keep the order they were asked for in, and only Abort carries an accelerator.
    EXPECT_EQ(dialogs.seen()[1].buttons, (Buttons{"OK", "&Abort"}));
    EXPECT_EQ(dialogs.seen()[2].caption, "Warning");
    EXPECT_EQ(dialogs.seen()[2].buttons, Buttons{"OK"});
}

TEST(MessageDialog, EscapePressesCancelOrElseOk) {
    // The watcher's IDCANCEL with no control behind it is what Escape sends.
    qdtest::DialogWatcher dialogs(IDCANCEL);
    EXPECT_EQ(MessageDlg(nullptr, "q", TMsgDlgType::Warning, {TMsgDlgBtn::OK, TMsgDlgBtn::Cancel},
                         TMsgDlgBtn::OK),
              IDCANCEL);
    // With no Cancel button, the same IDCANCEL answer falls through to OK and returns IDOK.
    EXPECT_EQ(MessageDlg(nullptr, "q", TMsgDlgType::Error, {TMsgDlgBtn::OK, TMsgDlgBtn::Abort},
                         TMsgDlgBtn::OK),
              IDOK);
}

TEST(MessageDialog, CaptionCloseCancelsAndEscapeWithoutCancelOrOkDoesNothing) {
    // The watcher's answer only counts when the act before it left the dialog open.
    qdtest::DialogWatcher dialogs(IDOK);
    // The posted close runs before the watcher's IDOK, so the result is IDCANCEL even though the
    // box has no Cancel button.
    dialogs.onShown = [] { postToOpenDialog(WM_SYSCOMMAND, SC_CLOSE); };
    EXPECT_EQ(MessageDlg(nullptr, "q", TMsgDlgType::Warning, {TMsgDlgBtn::OK, TMsgDlgBtn::Abort},
                         TMsgDlgBtn::OK),
              IDCANCEL);

    dialogs.setAnswer(IDABORT);
    // IDCANCEL on a box with only Abort leaves it open, so the watcher's IDABORT decides the
    // result.
    dialogs.onShown = [] { postToOpenDialog(WM_COMMAND, IDCANCEL); };
    EXPECT_EQ(MessageDlg(nullptr, "q", TMsgDlgType::Error, {TMsgDlgBtn::Abort}, TMsgDlgBtn::Abort),
              IDABORT);
}

} // namespace
} // namespace qd
