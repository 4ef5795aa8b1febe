/*
 * Tests the about box as a real modal dialog. In each test a DialogWatcher runs onShown while the
 * box is on screen, then closes it with Escape (IDCANCEL), and the expectations are checked after
 * ShowModal returns. The fixture swaps the link opener for recordLink, so a click on a link label
 * is stored in opened and starts nothing, and it puts the earlier opener back afterwards. The
 * tests cover the caption, the layout, which clicks close the box or open which link, the link
 * strings, and where the box opens relative to a main window.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/common/Links.h"
#include "win32/common/Window.h"
#include "support/DialogWatcher.h"
#include "win32/ui/QuillDeck3.h"

namespace qd {
namespace {

// One call to the link opener: the window passed as the owner, and the target text.
struct OpenedLink {
    HWND owner;
    std::string target;
};
// Filled by recordLink during a test and cleared in SetUp and again before each click case, so a
// size of one means that one click opened a link.
std::vector<OpenedLink> opened;

void recordLink(HWND owner, const std::string& target) {
    opened.push_back({owner, target});
}

class AboutBox : public ::testing::Test {
  protected:
    void SetUp() override {
        opened.clear();
        // Keeps the opener that was set before so TearDown can restore it; otherwise later tests
        // in the same process would still call recordLink.
        previous_ = SetLinkOpener(recordLink);
    }
    void TearDown() override { SetLinkOpener(previous_); }

  private:
    LinkOpener previous_ = nullptr;
};

RECT childRect(HWND dialog, int id) {
    return qdtest::placeInParent(GetDlgItem(dialog, id));
}

// The width of a space in a label's font.
int spaceWidth(HWND label) {
    // Measures with the label's own font, taken from WM_GETFONT. The DC's previous object is
    // selected back before the DC is released.
    HDC dc = GetDC(label);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, " ", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return size.cx;
}

TEST_F(AboutBox, CaptionBuiltOnceAndSizeFitsTheTexts) {
    TFormAbout about("1.2.3");
    // Escape closes the box (the watcher's IDCANCEL with no control).
    qdtest::DialogWatcher dialogs(IDCANCEL);
    // Filled inside onShown, while the dialog exists; the expectations read them after ShowModal
    // returns.
    RECT client{}, lowest{}, rightmost{};
    LONG style = 0;
    bool apart = false;
    dialogs.onShown = [&] {
        GetClientRect(about.Handle(), &client);
        lowest = childRect(about.Handle(), TFormAbout::Label9);
        // The rightmost text: no label reaches further, and none overlaps
        // the next one on its line.
        for (int id = TFormAbout::Label1; id <= TFormAbout::Label11; ++id) {
            const RECT r = childRect(about.Handle(), id);
            // Keeps the label whose right edge reaches furthest. rightmost starts all zero, so the
            // first label with a positive right edge replaces it.
            if (r.right > rightmost.right) rightmost = r;
        }
        // "by", "donating" and "a few $$" keep a word space between them.
        const RECT by = childRect(about.Handle(), TFormAbout::Label5);
        const RECT donating = childRect(about.Handle(), TFormAbout::Label8);
        const RECT fewDollars = childRect(about.Handle(), TFormAbout::Label6);
        const int space = spaceWidth(GetDlgItem(about.Handle(), TFormAbout::Label5));
        // A zero space width fails the check outright, so a measurement that returned nothing
        // cannot pass as a gap.
        apart = space > 0 && by.right + space <= donating.left &&
                donating.right + space <= fewDollars.left;
        style = GetWindowLongA(about.Handle(), GWL_STYLE);
    };
    // Shown twice, and both captions must match exactly, so a caption that changed when the box
    // was shown again would fail.
    EXPECT_EQ(about.ShowModal(nullptr), IDCANCEL);
    EXPECT_EQ(about.ShowModal(nullptr), IDCANCEL);
    ASSERT_EQ(dialogs.seen().size(), 2u);
    EXPECT_EQ(dialogs.seen()[0].caption, " Quill'Deck (v1.2.3)");
    EXPECT_EQ(dialogs.seen()[1].caption, " Quill'Deck (v1.2.3)");
    EXPECT_GT(lowest.bottom, 0);
    // The client area ends 4 pixels past the lowest label and past the rightmost one. For example,
    // a Label9 bottom of 200 needs a client height of 204.
    EXPECT_EQ(client.bottom, lowest.bottom + 4);
    EXPECT_EQ(client.right, rightmost.right + 4);
    EXPECT_TRUE(apart);
    // Without WS_THICKFRAME the user cannot resize the box.
    EXPECT_EQ(style & WS_THICKFRAME, 0);

    // With an empty version the parentheses and the v remain, and the caption can be read without
    // showing the box.
    EXPECT_EQ(TFormAbout("").Caption(), " Quill'Deck (v)");
}

TEST_F(AboutBox, ClicksCloseOrOpenLinksOrDoNothing) {
    struct Case {
        int id; // 0: the dialog's own background
        bool closes;
        const char* link;
    };
    // Id 0 is a click on the dialog itself. The first seven cases close the box with
    // ClosedByClick. The next three ignore the click and stay open until Escape. The last three
    // open their link while the box stays open.
    const Case cases[] = {
        {0, true, nullptr},
        {TFormAbout::Image1, true, nullptr},
        {TFormAbout::Label2, true, nullptr},
        {TFormAbout::Label3, true, nullptr},
        {TFormAbout::Label4, true, nullptr},
        {TFormAbout::Label5, true, nullptr},
        {TFormAbout::Label6, true, nullptr},
        {TFormAbout::Label1, false, nullptr},
        {TFormAbout::Label9, false, nullptr},
        {TFormAbout::Label11, false, nullptr},
        {TFormAbout::Label7, false, MailLink},
        {TFormAbout::Label8, false, DonationLink},
        {TFormAbout::Label10, false, FreewareLink},
    };
    TFormAbout about("1.0");
    for (const Case& c : cases) {
        opened.clear();
        // The click is queued before the watcher's Escape: a box still open
        // after the click is closed by Escape instead.
        qdtest::DialogWatcher dialogs(IDCANCEL);
        HWND dialog = nullptr;
        dialogs.onShown = [&] {
            dialog = about.Handle();
            // Both messages are posted to client point (1,1) of the target, so the modal loop
            // handles them after onShown returns.
            HWND target = c.id ? GetDlgItem(dialog, c.id) : dialog;
            PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
            PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        };
        // A box the click did not close is ended by the watcher's IDCANCEL, which separates the
        // two outcomes.
        EXPECT_EQ(about.ShowModal(nullptr), c.closes ? TFormAbout::ClosedByClick : IDCANCEL)
            << c.id;
        if (c.link) {
            ASSERT_EQ(opened.size(), 1u) << c.id;
            EXPECT_EQ(opened[0].target, c.link);
            // The link is opened with the dialog as its owner window.
            EXPECT_EQ(opened[0].owner, dialog);
        } else {
            EXPECT_TRUE(opened.empty()) << c.id;
        }
    }
}

// Only the prefixes are checked: the mail link starts with mailto:, MailAddress and a subject
// parameter, and the other two start with https.
TEST_F(AboutBox, LinkTargets) {
    EXPECT_EQ(std::string(MailLink).rfind(std::string("mailto:") + MailAddress + "?subject=", 0),
              0u);
    EXPECT_EQ(std::string(DonationLink).rfind("https://", 0), 0u);
    EXPECT_EQ(std::string(FreewareLink).rfind("https://", 0), 0u);
}

// A plain window where the main window would be.
class TMainStandIn : public TWindow {
  public:
    TMainStandIn() {
        // A window of a registered class with the button-face background, placed at 320,150 with a
        // size of 170 by 260.
        RegisterClassOnce("QdAboutMain", 0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        CreateHandle(0, "QdAboutMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 320, 150, 170, 260,
                     nullptr, nullptr);
    }
};

TEST_F(AboutBox, OpensCentredOverTheMainWindowHalfARowBelowTheList) {
    TMainStandIn main;
    TFormAbout about("1.0");
    qdtest::DialogWatcher dialogs(IDCANCEL);
    RECT at{};
    dialogs.onShown = [&] { GetWindowRect(about.Handle(), &at); };
    // The box's left edge centres it on the 170-wide main window and then moves 10 to the right: a
    // 190-wide box gives 320 - 10 + 10 = 320. Its top is the small caption height plus 150, plus
    // the 24 passed, plus 13, which is half of the 26 passed.
    about.ShowBeside(main.Handle(), 24, 26);
    const int width = at.right - at.left;
    EXPECT_EQ(at.left, 320 - (width - 170) / 2 + 10);
    EXPECT_EQ(at.top, GetSystemMetrics(SM_CYSMCAPTION) + 150 + 24 + 13);
}

} // namespace
} // namespace qd
