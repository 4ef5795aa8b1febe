/*
 * Tests the IAccessible objects that the launcher gives out for its item list and its toolbar
 * buttons, with the test acting as the screen reader. Accessible fetches the object for a window's
 * client area and wraps its calls. EventRecorder installs an out-of-context WinEvent hook for this
 * process and collects the reorder, focus and selection events the list raises. Most tests start a
 * real launcher over a temporary folder. In startWebGroup one row is hidden and one disabled, and
 * child ids count only the shown rows, starting at 1. The fixture initialises COM on the test
 * thread before any object is requested.
 */
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "win32/shell/OptionsPanel.h"
#include "win32/shell/MainWindowSeam.h"
#include "support/DialogWatcher.h"
#include "support/LauncherFolder.h"
#include "support/RealInput.h"
#include "win32/ui/ListAccessible.h"

namespace qd {
namespace {

using qdtest::closeForm;
using Launcher = qdtest::LauncherFolder;

// What a screen reader holds: the object a window hands out for its client area.
struct Accessible {
    // An owned reference, released by the destructor. It stays null when the request fails, so the
    // tests' ASSERT_NE can stop early.
    IAccessible* object = nullptr;

    explicit Accessible(HWND window) {
        EXPECT_EQ(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
    }
    ~Accessible() {
        if (object) object->Release();
    }
    // A copy would release the same reference twice.
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    // Turns a child id into the VARIANT that the IAccessible calls take; CHILDID_SELF names the
    // object itself.
    static VARIANT child(LONG id) {
        VARIANT v{};
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    }
    // Takes ownership of the BSTR and frees it; a null BSTR reads as empty. Each wide character is
    // narrowed to one char, which leaves the ASCII names compared here unchanged.
    static std::string text(BSTR b) {
        std::wstring wide(b ? b : L"");
        SysFreeString(b);
        return std::string(wide.begin(), wide.end());
    }
    LONG childCount() const {
        LONG count = -1;
        EXPECT_EQ(object->get_accChildCount(&count), S_OK);
        return count;
    }
    std::string name(LONG id) const {
        BSTR b = nullptr;
        EXPECT_EQ(object->get_accName(child(id), &b), S_OK);
        return text(b);
    }
    // "(none)" when the object says the property is empty.
    std::string description(LONG id) const {
        BSTR b = nullptr;
        // S_FALSE means the child has no description; for any other result the text is read from
        // the BSTR.
        return object->get_accDescription(child(id), &b) == S_FALSE ? "(none)" : text(b);
    }
    std::string defaultAction(LONG id) const {
        BSTR b = nullptr;
        EXPECT_EQ(object->get_accDefaultAction(child(id), &b), S_OK);
        return text(b);
    }
    LONG role(LONG id) const {
        VARIANT v{};
        EXPECT_EQ(object->get_accRole(child(id), &v), S_OK);
        return v.lVal;
    }
    LONG state(LONG id) const {
        VARIANT v{};
        EXPECT_EQ(object->get_accState(child(id), &v), S_OK);
        return v.lVal;
    }
    // The child a VARIANT answer names, or -1 for none.
    static LONG named(const VARIANT& v) { return v.vt == VT_I4 ? v.lVal : -1; }
};

// Events of this process's windows, as an out-of-context hook sees them.
class EventRecorder {
  public:
    using Event = std::tuple<DWORD, HWND, LONG, LONG>;
    // active_ is set before the hook exists, so the first event already finds this recorder. The
    // range from EVENT_OBJECT_REORDER to EVENT_OBJECT_SELECTION also covers EVENT_OBJECT_FOCUS.
    // Out-of-context callbacks arrive through the message queue of the thread that installed the
    // hook, so the tests run messages before they read events.
    EventRecorder() {
        active_ = this;
        hook_ = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_SELECTION, nullptr, Record,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        EXPECT_NE(hook_, nullptr);
    }
    // Unhooks before clearing active_. Only one recorder works at a time, because a second one
    // would take over active_.
    ~EventRecorder() {
        UnhookWinEvent(hook_);
        active_ = nullptr;
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;
    std::vector<Event> events;

  private:
    static void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                DWORD, DWORD) {
        // Events that arrive while no recorder is live are dropped.
        if (active_) active_->events.emplace_back(event, window, object, child);
    }
    static inline EventRecorder* active_ = nullptr;
    HWINEVENTHOOK hook_;
};

// Rows 0 and 2 to 4 in the selected group "Web", row 1 hidden by it; row 2
// disabled.
qdtest::OpenForm startWebGroup(Launcher& launcher) {
    // Five rows. The group cell is set on every row except row 1, so selecting that group hides
    // Hidden. Row 2 gets DisabledMark as its fingerprint, which disables it.
    launcher.addUncheckedItems({"Alpha", "Hidden", "Broken", "Delta", "Echo"});
    for (int row : {0, 2, 3, 4})
        launcher.table.setCell(ColGroup, row, "1");
    launcher.table.setCell(ColFingerprint, 2, DisabledMark);
    launcher.setPreference("Groups", "2");
    launcher.setPreference("2", "Web");
    launcher.setPreference("SelectGroup", "1");
    return launcher.start();
}

class Accessibility : public testing::Test {
  protected:
    // The test is the screen reader: it needs COM to receive the objects.
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    // Balances the CoInitializeEx in SetUp. Each Accessible in the test body has released its
    // object by this point.
    void TearDown() override { CoUninitialize(); }
};

TEST_F(Accessibility, ListShowsItsShownRowsAsItems) {
    Launcher launcher;
    auto form = startWebGroup(launcher);
    HWND list = seam(*form).StringGrid1->Handle();
    SetFocus(list);
    // Row 3 is Delta, the third shown row once Hidden is skipped, so it is child 3.
    qdtest::clickRow(*form, 3);
    Accessible acc(list);
    ASSERT_NE(acc.object, nullptr);

    EXPECT_EQ(acc.role(CHILDID_SELF), ROLE_SYSTEM_LIST);
    // Four children for five rows, because the hidden row gets no id.
    ASSERT_EQ(acc.childCount(), 4);
    const char* names[] = {"Alpha", "Broken", "Delta", "Echo"};
    for (LONG id = 1; id <= 4; ++id) {
        EXPECT_EQ(acc.name(id), names[id - 1]);
        EXPECT_EQ(acc.role(id), ROLE_SYSTEM_LISTITEM);
        EXPECT_EQ(acc.defaultAction(id), "Launch");
        // Only the current row is selected and focused, since the list holds the keyboard focus.
        const LONG current = id == 3 ? STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED : 0;
        EXPECT_EQ(acc.state(id), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | current)
            << names[id - 1];
    }
    // Child 2 is Broken, the disabled row, and its description gives the reason. An ordinary row
    // has no description.
    EXPECT_EQ(acc.description(2), "disabled: changed or tampered file");
    EXPECT_EQ(acc.description(1), "(none)");
    // simple starts non-null so that the check proves the call wrote nullptr: the items are simple
    // elements with no objects of their own. Child 5, past the four children, is refused.
    IDispatch* simple = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(acc.object->get_accChild(Accessible::child(2), &simple), S_FALSE);
    EXPECT_EQ(simple, nullptr);
    EXPECT_EQ(acc.object->get_accChild(Accessible::child(5), &simple), E_INVALIDARG);

    VARIANT v{};
    ASSERT_EQ(acc.object->get_accFocus(&v), S_OK);
    EXPECT_EQ(Accessible::named(v), 3);
    ASSERT_EQ(acc.object->get_accSelection(&v), S_OK);
    EXPECT_EQ(Accessible::named(v), 3);
    // Without the keyboard focus the current row is still selected, no longer focused.
    SetFocus(nullptr);
    EXPECT_EQ(acc.state(3),
              STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED);
    // With no focus to report, the call returns S_FALSE and an empty VARIANT.
    EXPECT_EQ(acc.object->get_accFocus(&v), S_FALSE);
    EXPECT_EQ(v.vt, VT_EMPTY);

    // The parent is the standard object of the list's window.
    IDispatch* parent = nullptr;
    // The parent exposes IOleWindow, and the window it gives is the list itself.
    ASSERT_EQ(acc.object->get_accParent(&parent), S_OK);
    IOleWindow* window = nullptr;
    ASSERT_EQ(parent->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void**>(&window)),
              S_OK);
    HWND parentWindow = nullptr;
    EXPECT_EQ(window->GetWindow(&parentWindow), S_OK);
    EXPECT_EQ(parentWindow, list);
    // Each interface came with a reference that the test must release.
    window->Release();
    parent->Release();
    closeForm(*form);
}

TEST_F(Accessibility, RowsArePlacedFoundAndWalkedAmongTheShownOnes) {
    Launcher launcher;
    auto form = startWebGroup(launcher);
    HWND list = seam(*form).StringGrid1->Handle();
    Accessible acc(list);
    ASSERT_NE(acc.object, nullptr);

    // Child 2 is row 2, the second shown row: one row height down the list.
    RECT listRect;
    GetWindowRect(list, &listRect);
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    LONG left, top, width, height;
    ASSERT_EQ(acc.object->accLocation(&left, &top, &width, &height, Accessible::child(2)), S_OK);
    // The first shown row sits at the client top, so child 2 starts one DefaultRowHeight below it.
    // accLocation reports screen coordinates, which is why the origin goes through ClientToScreen.
    EXPECT_EQ(top, origin.y + DefaultRowHeight);
    EXPECT_EQ(height, DefaultRowHeight);
    EXPECT_EQ(left, origin.x);
    EXPECT_GT(width, 0);

    VARIANT hit{};
    // A point inside child 2 names that child; a point past the list's right edge finds nothing.
    ASSERT_EQ(acc.object->accHitTest(left + 5, top + height / 2, &hit), S_OK);
    EXPECT_EQ(Accessible::named(hit), 2);
    EXPECT_EQ(acc.object->accHitTest(listRect.right + 5, top, &hit), S_FALSE);

    struct Step {
        LONG direction, from, to; // to -1: nowhere to go
    };
    // Navigation moves over shown rows only: next from child 1 is child 2, and there is nothing
    // before the first child or after the fourth.
    const Step steps[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, 1},
        {NAVDIR_LASTCHILD, CHILDID_SELF, 4},
        {NAVDIR_NEXT, 1, 2},
        {NAVDIR_DOWN, 3, 4},
        {NAVDIR_PREVIOUS, 2, 1},
        {NAVDIR_NEXT, 4, -1},
        {NAVDIR_PREVIOUS, 1, -1},
    };
    for (const Step& step : steps) {
        VARIANT end{};
        // The return code is ignored. A VARIANT left VT_EMPTY reads as -1 through named.
        acc.object->accNavigate(step.direction, Accessible::child(step.from), &end);
        EXPECT_EQ(Accessible::named(end), step.to) << step.direction << " from " << step.from;
    }

    // Taking the selection makes the row current, as a click does.
    ASSERT_EQ(
        acc.object->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Accessible::child(4)),
        S_OK);
    // Child 4 is row 4, Echo, because only row 1 is hidden before it. Taking the focus also moves
    // the keyboard focus to the list.
    EXPECT_EQ(seam(*form).Table().currentRow(), 4);
    EXPECT_EQ(GetFocus(), list);
    // Adding to the selection is refused, because the list has a single current row.
    EXPECT_EQ(acc.object->accSelect(SELFLAG_ADDSELECTION, Accessible::child(1)), E_INVALIDARG);
    closeForm(*form);
}

TEST_F(Accessibility, RowsOutOfViewAreOffscreen) {
    Launcher launcher;
    constexpr int Items = 12;
    for (int i = 1; i <= Items; ++i)
        launcher.addItem("Item " + AnsiText::number(i), "item" + std::to_string(i) + ".exe", "x",
                         AnsiText::fromBytes(std::string(40, 'Q')));
    launcher.setPreference("CheckSafe", "0");
    auto form = launcher.start();
    // Makes sure the last row is beyond what the list can show, so child 12 must be offscreen
    // while child 1 is not.
    ASSERT_LT(seam(*form).StringGrid1->VisibleRowCapacity(), Items - 1);
    Accessible acc(seam(*form).StringGrid1->Handle());
    ASSERT_NE(acc.object, nullptr);
    EXPECT_FALSE(acc.state(1) & STATE_SYSTEM_OFFSCREEN);
    EXPECT_TRUE(acc.state(Items) & STATE_SYSTEM_OFFSCREEN);
    closeForm(*form);
}

TEST_F(Accessibility, MovingTheCurrentRowTellsTheNewRowAndFilteringTellsTheList) {
    Launcher launcher;
    auto form = startWebGroup(launcher);
    HWND list = seam(*form).StringGrid1->Handle();
    SetFocus(list);
    qdtest::clickRow(*form, 0);
    // The recorder starts only after these messages are handled, so the click's own events are not
    // counted.
    qdtest::runMessages(20);
    EventRecorder recorder;
    // Down skips the hidden row 1: row 2 is the second child.
    qdtest::typeKeys({VK_DOWN});
    qdtest::runMessages(20);
    ASSERT_EQ(seam(*form).Table().currentRow(), 2);
    const auto seen = [&](DWORD event, LONG child) {
        for (const auto& e : recorder.events)
            if (e == EventRecorder::Event{event, list, OBJID_CLIENT, child}) return true;
        return false;
    };
    EXPECT_TRUE(seen(EVENT_OBJECT_FOCUS, 2));
    EXPECT_TRUE(seen(EVENT_OBJECT_SELECTION, 2));

    // Type-to-find leaves only Delta: the children changed, Delta is child 1.
    recorder.events.clear();
    qdtest::typeKeys({'D'});
    qdtest::runMessages(20);
    // Filtering changes which rows are children. The list raises a reorder for itself, and the
    // focus event names Delta by its new id, 1.
    EXPECT_TRUE(seen(EVENT_OBJECT_REORDER, CHILDID_SELF));
    EXPECT_TRUE(seen(EVENT_OBJECT_FOCUS, 1));
    closeForm(*form);
}

// A row made current while the list lacks the keyboard focus (a tray entry
// does that) is selected, never focused.
TEST_F(Accessibility, ANewCurrentRowWithoutTheFocusIsSelectedNeverFocused) {
    // Built without a launcher: three rows, none hidden, in a list inside a plain popup window.
    ItemTable table;
    for (const char* title : {"Alpha", "Bravo", "Charlie"})
        table.addItem({AnsiText::fromBytes(std::string(title)), "a.exe", "a.exe", "0", "", "0",
                       AnsiText::fromBytes(std::string(40, 'Q')), "0"},
                      IconImage{});
    UniqueWindow parent(CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 150,
                                        nullptr, nullptr, nullptr, nullptr));
    TItemList list(parent.get(), table, 0, 0, 300, 150, DesignDpi);
    SetFocus(nullptr);
    EventRecorder recorder;
    // Row 2 is child 3 here because no row is hidden. With the focus cleared, the list raises a
    // selection event but no focus event.
    list.SelectRow(2);
    qdtest::runMessages(20);
    const auto seen = [&](DWORD event) {
        for (const auto& e : recorder.events)
            if (e == EventRecorder::Event{event, list.Handle(), OBJID_CLIENT, 3}) return true;
        return false;
    };
    EXPECT_TRUE(seen(EVENT_OBJECT_SELECTION));
    EXPECT_FALSE(seen(EVENT_OBJECT_FOCUS));
}

TEST_F(Accessibility, DefaultActionLaunchesTheRow) {
    Launcher launcher;
    launcher.addProbe("Mail", "mail.exe");
    launcher.addProbe("Editor", "editor.exe");
    auto form = launcher.start();
    const std::string tools = launcher.folder.file("tools\\");
    // Deleted first so that the report read below can only come from this launch.
    DeleteFileA((tools + "probe-out.txt").c_str());
    Accessible acc(seam(*form).StringGrid1->Handle());
    ASSERT_NE(acc.object, nullptr);
    // Child 2 is row 1, Editor. Its default action makes it current and launches it.
    ASSERT_EQ(acc.object->accDoDefaultAction(Accessible::child(2)), S_OK);
    EXPECT_EQ(seam(*form).Table().currentRow(), 1);
    EXPECT_NE(qdtest::probeReport(tools).find("self:editor.exe"), std::string::npos);
    closeForm(*form);
}

TEST_F(Accessibility, TheEmptyListHasNoItems) {
    Launcher launcher;
    auto form = launcher.start();
    // An empty catalogue still leaves one blank row in the table, yet the list exposes no child
    // for it and has no selection.
    ASSERT_EQ(seam(*form).Table().rowCount(), 1);
    Accessible acc(seam(*form).StringGrid1->Handle());
    ASSERT_NE(acc.object, nullptr);
    EXPECT_EQ(acc.childCount(), 0);
    VARIANT v{};
    EXPECT_EQ(acc.object->get_accSelection(&v), S_FALSE);
    EXPECT_EQ(v.vt, VT_EMPTY);
    BSTR name = nullptr;
    // Child 1 does not exist, so asking for its name is an invalid argument.
    EXPECT_EQ(acc.object->get_accName(Accessible::child(1), &name), E_INVALIDARG);
    closeForm(*form);
}

TEST_F(Accessibility, ButtonsAreNamedByTheirHints) {
    Launcher launcher;
    auto form = launcher.start();
    const std::pair<const TSpeedButton*, const char*> buttons[] = {
        {seam(*form).ToolButton_add, "Add Item  [Alt+A]"},
        {seam(*form).ToolButton_exit, "Exit  [Alt+X]"},
    };
    const auto expectButton = [](const TSpeedButton* button, const char* name) {
        Accessible acc(button->Handle());
        ASSERT_NE(acc.object, nullptr);
        EXPECT_EQ(acc.name(CHILDID_SELF), name);
        EXPECT_EQ(acc.role(CHILDID_SELF), ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(acc.defaultAction(CHILDID_SELF), "Press");
    };
    for (const auto& [button, name] : buttons)
        expectButton(button, name);
    Accessible add(seam(*form).ToolButton_add->Handle());
    Accessible options(seam(*form).ToolButton_options->Handle());
    // Neither button starts pressed, and Add starts available.
    EXPECT_FALSE(add.state(CHILDID_SELF) & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_PRESSED));
    EXPECT_FALSE(options.state(CHILDID_SELF) & STATE_SYSTEM_PRESSED);
    ASSERT_FALSE(seam(*form).Panel_options && seam(*form).Panel_options->IsOpen());
    // Presses Options through its default action. The panel is seen open only later, so the test
    // waits for it.
    ASSERT_EQ(options.object->accDoDefaultAction(Accessible::child(CHILDID_SELF)), S_OK);
    ASSERT_TRUE(qdtest::waitUntil(
        [&] { return seam(*form).Panel_options && seam(*form).Panel_options->IsOpen(); }));
    // With the options open the other buttons are off, and Options stays down.
    EXPECT_TRUE(add.state(CHILDID_SELF) & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_TRUE(options.state(CHILDID_SELF) & STATE_SYSTEM_PRESSED);
    // Buttons on the options panel get accessible objects too, named the same way.
    expectButton(seam(*form).Panel_options->Button_add_group.get(), "Add application group");
    // No hint: the caption.
    expectButton(seam(*form).Panel_options->Button_ok_option.get(), "ok");
    closeForm(*form);
}

TEST_F(Accessibility, ObjectsHeldPastTheirWindowsSayDisconnected) {
    Launcher launcher;
    launcher.addUncheckedItems({"Alpha"});
    auto form = launcher.start();
    Accessible list(seam(*form).StringGrid1->Handle());
    Accessible button(seam(*form).ToolButton_add->Handle());
    HWND listWindow = seam(*form).StringGrid1->Handle();
    ASSERT_EQ(list.childCount(), 1);
    // The windows are gone; the objects behind them live on until the form goes.
    closeForm(*form);
    ASSERT_FALSE(IsWindow(listWindow));

    LONG count = 0;
    BSTR name = nullptr;
    VARIANT v{};
    // Once its window is destroyed, every call on a held object answers CO_E_OBJNOTCONNECTED, for
    // the list and for the button alike.
    EXPECT_EQ(list.object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(list.object->get_accName(Accessible::child(1), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(list.object->get_accSelection(&v), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(list.object->accDoDefaultAction(Accessible::child(1)), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(button.object->get_accName(Accessible::child(CHILDID_SELF), &name),
              CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(button.object->accDoDefaultAction(Accessible::child(CHILDID_SELF)),
              CO_E_OBJNOTCONNECTED);
    // After the form itself is gone the held objects still answer the same way. The wrappers
    // release them at the end of the test.
    form.reset();
    EXPECT_EQ(list.object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
}

} // namespace
} // namespace qd
