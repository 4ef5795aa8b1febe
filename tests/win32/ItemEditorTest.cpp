/*
 * Drives the modal item editor through a script of steps and checks what it shows, what it returns
 * and how it lays itself out. runScripted installs a global Script, starts a thread timer with a
 * period of 20 and calls the function that opens the editor. On each tick, nextStep finds the
 * editor by its caption and runs one step, so messages a step posts are handled before the next
 * step. Tests read controls, send keys through the focused control, and compare the ItemEditResult
 * with the row they passed in.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/common/Dpi.h"
#include "win32/common/Window.h"
#include "win32/items/IconExtraction.h"
#include "win32/items/QuillDeck2.h"
#include "support/DialogWatcher.h"
#include "support/RealInput.h"

namespace qd {
namespace {

const std::string ManyIcons = qdtest::builtFile(QD_SAMPLE_MANY_ICONS);
const std::string Versioned = qdtest::builtFile(QD_SAMPLE_VERSIONED);
// Carried in the row and expected back unchanged in every result.
const AnsiText Print = AnsiText::fromBytes(std::string(40, 'K'));

// The program's folder as launcher folder and its name as RelativePath, so
// the editor has to resolve the path itself.
ItemEditInput itemOf(const std::string& program, const AnsiText& iconIndex, const AnsiText& style,
                     const AnsiText& group) {
    // The folder keeps its trailing backslash through slash + 1. With no backslash, npos + 1 wraps
    // to 0, giving an empty folder and the whole path as the name.
    const std::size_t slash = program.rfind('\\');
    ItemEditInput input;
    input.launcherFolder = program.substr(0, slash + 1);
    const AnsiText name = AnsiText::fromBytes(program.substr(slash + 1));
    // The row gets the bare program name twice, plus the given icon index, style and group as
    // text. Tests compare result cells with this array.
    input.cells = {"Tool", name, name, iconIndex, "-x", style, Print, group};
    // Three groups, so the valid group indexes are 0 to 2; a group of 3 is out of range.
    input.groups = {"Main", "Work", "Games"};
    return input;
}

using Step = std::function<void(HWND editor)>;

// State shared by runScripted and the timer callback: the steps, the next one to run, the ticks
// spent with no step left, whether the editor had to be cancelled, and a re-entry guard.
struct Script {
    std::vector<Step> steps;
    std::size_t next = 0;
    int idleTicks = 0;
    bool stuck = false;
    // Set while a step runs. A step that pumps messages can let the timer fire again, and the
    // guard keeps that tick from starting another step.
    bool running = false;
};
// Global because a TIMERPROC gets no user pointer; it is non-null only inside runScripted.
Script* script = nullptr;

// Returns the first visible top-level window of this thread captioned TForm2::Caption, or null
// before the editor shows. The lambda captures nothing so it converts to a WNDENUMPROC, and the
// result travels through the LPARAM.
HWND findEditor() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
            char caption[64] = {};
            GetWindowTextA(window, caption, sizeof(caption));
            if (IsWindowVisible(window) && std::string(caption) == TForm2::Caption) {
                *reinterpret_cast<HWND*>(out) = window;
                // FALSE stops the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void CALLBACK nextStep(HWND, UINT, UINT_PTR, DWORD) {
    HWND editor = findEditor();
    // Ticks before the editor appears, or during a running step, do nothing.
    if (!editor || script->running) return;
    script->running = true;
    if (script->next < script->steps.size()) {
        script->steps[script->next++](editor);
    } else if (++script->idleTicks > 100) {
        script->stuck = true;
        EndDialog(editor, IDCANCEL);
    }
    script->running = false;
}

// Runs `show`, which opens the editor modally; each step runs on its own
// timer tick while the editor is open, so whatever a step posts is handled
// before the next one. The last step is expected to close the editor.
void runScripted(std::vector<Step> steps, const std::function<void()>& show) {
    Script run{std::move(steps)};
    script = &run;
    {
        // The timer is confined to this scope so it stops before script is cleared; a later tick
        // would dereference null.
        const qdtest::ThreadTimer timer(20, nextStep);
        show();
    }
    script = nullptr;
    EXPECT_FALSE(run.stuck) << "the editor stayed open";
    // Fewer steps than given means the editor closed early, for example because Enter was pressed
    // one step too soon.
    EXPECT_EQ(run.next, run.steps.size()) << "the editor closed before every step ran";
}

// By default there is no owner window and both the grid top and the row height are zero; only the
// placement test passes real values.
ItemEditResult runEditor(const ItemEditInput& input, std::vector<Step> steps,
                         HWND mainWindow = nullptr, int gridTop = 0, int rowHeight = 0) {
    ItemEditResult result;
    runScripted(std::move(steps),
                [&] { result = EditItem(mainWindow, gridTop, rowHeight, input); });
    return result;
}

// The key goes to the focused control and is handled after the step returns. 0xC0000001 sets the
// previous-state and transition bits of a release with a repeat count of 1.
void pressKey(WPARAM key) {
    PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
}

std::string textOf(HWND editor, int id) {
    return qdtest::windowText(GetDlgItem(editor, id));
}

void setText(HWND editor, int id, const char* text) {
    SetDlgItemTextA(editor, id, text);
}

int spinOf(HWND editor, int id) {
    // The spins are scroll bar controls, so their position is the chosen index.
    return GetScrollPos(GetDlgItem(editor, id), SB_CTL);
}

RECT boundsOf(HWND editor, int id) {
    // Bounds in the editor's client coordinates, so right edges can be compared with the client
    // rect.
    return qdtest::placeInParent(GetDlgItem(editor, id));
}

TEST(ItemEditor, ShowsTheRowAndEscapeChangesNothing) {
    // Versioned has version information but no icons. Style "2" and group "1" come back as the
    // names checked below.
    const ItemEditInput input = itemOf(Versioned, "0", "2", "1");
    int focus = 0;
    std::string title, executable, command, version, style, group;
    LRESULT icons = -1;
    const ItemEditResult result = runEditor(
        input, {[&](HWND editor) {
                    focus = GetDlgCtrlID(GetFocus());
                    title = textOf(editor, TForm2::Edit_name);
                    executable = textOf(editor, TForm2::Label_executable);
                    command = textOf(editor, TForm2::Edit_command);
                    version = textOf(editor, TForm2::Label_ver);
                    style = textOf(editor, TForm2::Edit_style);
                    group = textOf(editor, TForm2::Edit_group);
                    icons = SendDlgItemMessageA(editor, TForm2::ListBox_icons, LB_GETCOUNT, 0, 0);
                    // Changes that Escape must throw away.
                    setText(editor, TForm2::Edit_name, "Changed");
                    setText(editor, TForm2::Edit_command, "");
                },
                [](HWND) { pressKey(VK_ESCAPE); }});
    EXPECT_FALSE(result.confirmed);
    EXPECT_EQ(result.cells, input.cells);

    EXPECT_EQ(title, "Tool");
    EXPECT_EQ(executable, input.cells[ColRelativePath].bytes());
    EXPECT_EQ(command, "-x");
    EXPECT_EQ(version, "1.2.0.7");
    EXPECT_EQ(style, "maximz");
    EXPECT_EQ(group, "Work");
    // A program without icons: an empty list, which still takes the focus.
    EXPECT_EQ(icons, 0);
    EXPECT_EQ(focus, TForm2::ListBox_icons);
}

TEST(ItemEditor, EnterInTheCommandLineConfirmsAndKeepsTheImage) {
    // Icon index 2 must preselect the third list entry.
    const ItemEditInput input = itemOf(ManyIcons, "2", "0", "1");
    LRESULT selected = -1;
    const ItemEditResult result =
        runEditor(input, {[&](HWND editor) {
                              selected = SendDlgItemMessageA(editor, TForm2::ListBox_icons,
                                                             LB_GETCURSEL, 0, 0);
                              // The '|' comes back replaced by SeparatorStandIn, as the expected
                              // title shows.
                              setText(editor, TForm2::Edit_name, "Renamed|x");
                              setText(editor, TForm2::Edit_command, "-new");
                              SetFocus(GetDlgItem(editor, TForm2::Edit_command));
                          },
                          [](HWND) { pressKey(VK_RETURN); }});
    EXPECT_EQ(selected, 2);
    ASSERT_TRUE(result.confirmed);
    RowCells expected = input.cells;
    expected[ColTitle] = "Renamed" + AnsiText(SeparatorStandIn) + "x";
    expected[ColCommandLine] = "-new";
    EXPECT_EQ(result.cells, expected);
    // Confirming with the same icon index leaves iconChanged false, so the stored image is kept.
    EXPECT_FALSE(result.iconChanged);
}

TEST(ItemEditor, ChoosingAnotherIconGivesItsImage) {
    const ItemEditInput input = itemOf(ManyIcons, "0", "0", "0");
    COLORREF selectedCell = 0, otherCell = 0;
    const ItemEditResult result = runEditor(
        input, {[](HWND) { pressKey(VK_RIGHT); },
                [&](HWND editor) {
                    HWND list = GetDlgItem(editor, TForm2::ListBox_icons);
                    // UpdateWindow forces the pending paint so that GetPixel sees the new
                    // selection.
                    UpdateWindow(list);
                    RECT cell{};
                    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
                    ScopedWindowDC dc(list);
                    // Inside the cell, between the focus frame and the image.
                    selectedCell = GetPixel(dc.get(), cell.left + 1, cell.top + 1);
                    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
                    otherCell = GetPixel(dc.get(), cell.left + 1, cell.top + 1);
                    pressKey(VK_RETURN);
                }});
    ASSERT_TRUE(result.confirmed);
    EXPECT_EQ(result.cells[ColIconIndex], "1");
    EXPECT_TRUE(result.iconChanged);
    EXPECT_EQ(result.icon, ExtractItemIcon(ManyIcons, 1));
    // The selected cell has a light grey background, and an unselected one the window colour.
    EXPECT_EQ(selectedCell, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(otherCell, GetSysColor(COLOR_WINDOW));
}

TEST(ItemEditor, EmptyTitleIsRefusedAndTheEditorStaysOpen) {
    const ItemEditInput input = itemOf(ManyIcons, "0", "0", "0");
    qdtest::DialogWatcher dialogs;
    // Only the warning is answered; the editor is left to the script.
    dialogs.onShown = [&] {
        dialogs.setAnswer(dialogs.seen().back().caption == "Warning" ? IDOK : 0);
    };
    std::string titleAfterWarning = "?";
    const ItemEditResult result =
        runEditor(input, {[](HWND editor) { setText(editor, TForm2::Edit_name, ""); },
                          [](HWND) { pressKey(VK_RETURN); },
                          [&](HWND editor) {
                              // The title stays empty after the warning: the refusal does not put
                              // back the old text.
                              titleAfterWarning = textOf(editor, TForm2::Edit_name);
                              setText(editor, TForm2::Edit_name, "Named");
                              pressKey(VK_RETURN);
                          }});
    std::vector<std::string> warnings;
    for (const auto& seen : dialogs.seen())
        if (seen.caption == "Warning") warnings.push_back(seen.text);
    // Enter was pressed twice but only one warning appears, because the second time the title was
    // set.
    EXPECT_EQ(warnings, std::vector<std::string>{"The title cannot be empty."});
    EXPECT_EQ(titleAfterWarning, "");
    ASSERT_TRUE(result.confirmed);
    EXPECT_EQ(result.cells[ColTitle], "Named");
}

TEST(ItemEditor, SpinsChooseStyleAndGroup) {
    // Group 3 while only Main and two groups exist: the spin shows the last one.
    const ItemEditInput input = itemOf(ManyIcons, "0", "0", "3");
    struct Seen {
        int position;
        std::string name;
    } shown{}, moved{};
    int styleFocus = 0;
    std::string style;
    ItemEditResult result = runEditor(
        input,
        {[&](HWND editor) {
             // Position 2 and the name Games: the out-of-range group 3 is shown as the last index.
             shown = {spinOf(editor, TForm2::ScrollBar_group), textOf(editor, TForm2::Edit_group)};
             // The read-only field hands the focus to its spin.
             SetFocus(GetDlgItem(editor, TForm2::Edit_style));
             styleFocus = GetDlgCtrlID(GetFocus());
             // Down on the style spin moves from 0 to 1, which is shown as "minimz" and stored as
             // "1".
             pressKey(VK_DOWN);
         },
         [&](HWND editor) {
             style = textOf(editor, TForm2::Edit_style);
             SetFocus(GetDlgItem(editor, TForm2::Edit_group));
             // Up on the group spin moves from 2 to 1, which is Work.
             pressKey(VK_UP);
         },
         [&](HWND editor) {
             moved = {spinOf(editor, TForm2::ScrollBar_group), textOf(editor, TForm2::Edit_group)};
             pressKey(VK_RETURN);
         }});
    EXPECT_EQ(shown.position, 2);
    EXPECT_EQ(shown.name, "Games");
    EXPECT_EQ(styleFocus, TForm2::ScrollBar_style);
    EXPECT_EQ(style, "minimz");
    EXPECT_EQ(moved.position, 1);
    EXPECT_EQ(moved.name, "Work");
    ASSERT_TRUE(result.confirmed);
    EXPECT_EQ(result.cells[ColWindowStyle], "1");
    EXPECT_EQ(result.cells[ColGroup], "1");

    // Confirmed without touching the spin, the group shown is stored: group 3
    // does not exist, and the last group offered is 2.
    result = runEditor(input, {[](HWND) { pressKey(VK_RETURN); }});
    ASSERT_TRUE(result.confirmed);
    RowCells expected = input.cells;
    expected[ColGroup] = "2";
    EXPECT_EQ(result.cells, expected);
}

TEST(ItemEditor, RestrictedModeOffersMainOnlyAndKeepsTheGroup) {
    ItemEditInput input = itemOf(ManyIcons, "0", "0", "2");
    // In restricted mode the field shows " ---" and the spin has no effect, yet the original group
    // 2 comes back.
    input.restricted = true;
    std::string group;
    const ItemEditResult result =
        runEditor(input, {[&](HWND editor) {
                              group = textOf(editor, TForm2::Edit_group);
                              SetFocus(GetDlgItem(editor, TForm2::ScrollBar_group));
                              pressKey(VK_DOWN);
                          },
                          [](HWND) { pressKey(VK_RETURN); }});
    EXPECT_EQ(group, " ---");
    ASSERT_TRUE(result.confirmed);
    EXPECT_EQ(result.cells[ColGroup], "2");
}

// A plain window where the main window would be.
class TMainStandIn : public TWindow {
  public:
    // Registers the class once and creates a visible window at 320, 150 with an outer size of 170
    // x 260; the placement test measures against these values.
    TMainStandIn() {
        RegisterClassOnce("QdEditorMain", 0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        CreateHandle(0, "QdEditorMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 320, 150, 170,
                     260, nullptr, nullptr);
    }
};

TEST(ItemEditor, OpensBelowTheListAndOnlyItsWidthChanges) {
    TMainStandIn main;
    // The expected outer height: two sizing frames around a client of 98 + 16 + 2, that is the OK
    // button's top, its height and a 2-pixel margin below.
    const int H = 2 * GetSystemMetrics(SM_CYFRAME) + 98 + 16 + 2;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    RECT opened{}, narrowed{}, widened{}, tooWide{}, client{}, ok{}, name{}, command{}, icons{};
    // Resizes without moving, then records the rectangle the editor accepted.
    auto sizeTo = [](HWND editor, int width, int height, RECT& now) {
        SetWindowPos(editor, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(editor, &now);
    };
    runEditor(itemOf(ManyIcons, "0", "0", "0"), {[&](HWND editor) {
                  GetWindowRect(editor, &opened);
                  sizeTo(editor, 100, 300, narrowed);
                  sizeTo(editor, screenWidth + 50, 40, tooWide);
                  sizeTo(editor, 500, H, widened);
                  GetClientRect(editor, &client);
                  ok = boundsOf(editor, TForm2::Button_ok_id);
                  name = boundsOf(editor, TForm2::Edit_name);
                  command = boundsOf(editor, TForm2::Edit_command);
                  icons = boundsOf(editor, TForm2::ListBox_icons);
                  pressKey(VK_ESCAPE);
              }},
              main.Handle(), 24, 26);
    const int width = opened.right - opened.left;
    // Centred on the 170-wide main window and shifted 15 to the right. For example, an editor 300
    // wide opens at 320 - 65 + 15 = 270.
    EXPECT_EQ(opened.left, 320 - (width - 170) / 2 + 15);
    // Caption height plus the window top 150, the grid top 24 and one row height 26; with a
    // 23-pixel caption that is 223.
    EXPECT_EQ(opened.top, GetSystemMetrics(SM_CYCAPTION) + 150 + 24 + 26);
    EXPECT_EQ(opened.bottom - opened.top, H);

    // Narrowing stops at MinimumWidth, and every height request is held at H.
    EXPECT_EQ(narrowed.right - narrowed.left, TForm2::MinimumWidth);
    EXPECT_EQ(narrowed.bottom - narrowed.top, H);
    // A request wider than the screen is capped at the screen width.
    EXPECT_EQ(tooWide.right - tooWide.left, screenWidth);
    EXPECT_EQ(tooWide.bottom - tooWide.top, H);
    EXPECT_EQ(widened.right - widened.left, 500);
    // Widening stretches the fields and the icon list and keeps "ok" at the right.
    for (const RECT& r : {ok, name, command, icons})
        EXPECT_EQ(r.right, client.right - 5);
}

TEST(ItemEditor, LaysItselfOutAtTheScaleOfItsDisplay) {
    for (const UINT dpi : {96u, 144u}) {
        RECT client{}, ok{}, name{}, outer{};
        runScripted({[&](HWND editor) {
                        GetClientRect(editor, &client);
                        GetWindowRect(editor, &outer);
                        ok = boundsOf(editor, TForm2::Button_ok_id);
                        name = boundsOf(editor, TForm2::Edit_name);
                        pressKey(VK_ESCAPE);
                    }},
                    [&] {
                        // TForm2 is built directly with a given DPI, so the layout does not depend
                        // on the scale of the machine's display.
                        TForm2 form(itemOf(ManyIcons, "0", "0", "0"), dpi);
                        form.ShowModal(nullptr);
                    });
        // The outer height is the scaled 116-pixel design client plus the frames taken at the same
        // DPI.
        EXPECT_EQ(outer.bottom - outer.top,
                  2 * SystemMetricForDpi(SM_CYFRAME, dpi) + Scaled(98 + 16 + 2, dpi))
            << dpi;
        EXPECT_EQ(ok.top, Scaled(98, dpi)) << dpi;
        EXPECT_EQ(ok.bottom - ok.top, Scaled(16, dpi)) << dpi;
        // Design lengths rounded one by one: within a pixel of the right margin.
        EXPECT_NEAR(ok.right, client.right - Scaled(5, dpi), 1) << dpi;
        EXPECT_EQ(name.bottom - name.top, Scaled(17, dpi)) << dpi;
        // The name field starts after the side strip, whose width is the small-caption height,
        // plus 39 scaled.
        EXPECT_EQ(name.left, SystemMetricForDpi(SM_CYSMCAPTION, dpi) + Scaled(39, dpi)) << dpi;
    }
}

TEST(ItemEditor, SideStripCarriesTheCaptionColour) {
    // S is the width of the side strip, as the probes at columns 0, S - 1 and S show.
    const int S = GetSystemMetrics(SM_CYSMCAPTION);
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    // If the caption colour matched the button face, the strip could not be told apart, so the
    // test stops here.
    ASSERT_NE(caption, GetSysColor(COLOR_BTNFACE));
    COLORREF left = 0, right = 0, beside = 0;
    RECT image{}, client{};
    runEditor(itemOf(ManyIcons, "0", "0", "0"), {[&](HWND editor) {
                  // Forces the paint before pixels are read straight from the window DC.
                  UpdateWindow(editor);
                  ScopedWindowDC dc(editor);
                  left = GetPixel(dc.get(), 0, 2);
                  right = GetPixel(dc.get(), S - 1, 2);
                  beside = GetPixel(dc.get(), S, 2);
                  image = boundsOf(editor, TForm2::Image1);
                  GetClientRect(editor, &client);
                  pressKey(VK_ESCAPE);
              }});
    EXPECT_EQ(left, caption);
    EXPECT_EQ(right, caption);
    EXPECT_EQ(beside, GetSysColor(COLOR_BTNFACE));
    // The upward caption sits centred at the foot of the strip.
    EXPECT_GT(image.bottom - image.top, image.right - image.left);
    // Centred in the strip using integer division: left = (S - image width) / 2.
    EXPECT_EQ(image.left, (S - (image.right - image.left)) / 2);
    // The image ends three pixels above the client bottom.
    EXPECT_EQ(image.bottom, client.bottom - 3);
}

} // namespace
} // namespace qd
