#include "win32/shell/QuillDeck1.h"

#include <algorithm>
#include <utility>

#include "win32/common/AppInfo.h"
#include "win32/common/Dpi.h"
#include "win32/common/WidePath.h"
#include "win32/groups/GroupMenus.h"
#include "win32/items/VersionInfo.h"
#include "win32/shell/MainWindowLayout.h"
#include "win32/shell/SavedPlacement.h"
#include "win32/shell/TrayMessages.h"
#include "win32/shell/WindowStates.h"
#include "win32/common/Theme.h"
#include "core/ui/TypeToFind.h"

namespace qd {

using namespace MainWindowLayout;

namespace {

constexpr char ClassName[] = "TForm1";
constexpr DWORD MainWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;

// The outer size for a client area of design size at `dpi`.
SIZE outerSizeForClient(int width, int height, UINT dpi) {
    RECT r{0, 0, Scaled(width, dpi), Scaled(height, dpi)};
    AdjustWindowRectForDpi(r, MainWindowStyle, false, 0, dpi);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

struct TForm1::MessageRoute {
    UINT message;
    LRESULT (TForm1::*handler)(WPARAM, LPARAM);
};

struct TForm1::CommandRoute {
    unsigned command;
    void (TForm1::*handler)();
};

TForm1::TForm1(TStartup startup)
    : startup_(std::move(startup)),
      list_(startup_.launcherFolder + CatalogueFileName, startup_.launcherFolder, model_) {
    ReadThemeSetting();
    RegisterClassOnce(ClassName, CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                      GetSysColorBrush(COLOR_BTNFACE), ApplicationIcon());
    // The outer top-left is the initial position; the client area has its
    // size. Both are design values: the window's scale is known once it exists.
    CreateHandle(0, ClassName, ApplicationTitle, MainWindowStyle, InitialLeft, InitialTop, 0, 0,
                 application_.Handle(), nullptr);
    ApplyThemeToCaption(Handle());
    dpi_ = WindowDpi(Handle());
    const SIZE outer = outerSizeForClient(InitialClientWidth, InitialClientHeight, dpi_);
    SetWindowPos(Handle(), nullptr, Scaled(InitialLeft, dpi_), Scaled(InitialTop, dpi_), outer.cx,
                 outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    application_.SetMainWindow(Handle());
    list_.Attach(Handle(), [this] { ItemsChanged(); });
    hotKey_ = std::make_unique<TGlobalHotKey>(Handle());
    CreateControls();
    // The start-up sequence lets messages run: About is reachable from then on.
    FormAbout =
        std::make_unique<TFormAbout>(ReadVersionString(ExecutablePath(), "FileVersion").bytes());
    InstallWindowKeys();
    FormCreate();
}

TForm1::~TForm1() {
    keys_.reset();
    appHook_.reset();
    // The window goes before the table it shows and the window that owns it.
    DestroyHandle();
}

void TForm1::CreateControls() {
    search_ = std::make_unique<TSearchLine>(Handle(), model_.table, dpi_);
    progress_ = std::make_unique<TWorkProgress>(Handle(), dpi_, [this] { FormResize(); });
    Toolbar = std::make_unique<TToolbar>(
        Handle(), [this](unsigned command) { RunCommand(command); }, dpi_);

    RECT client;
    GetClientRect(Handle(), &client);
    const int listTop = Toolbar->Height();
    StringGrid1 = std::make_unique<TItemList>(Handle(), model_.table, 0, listTop, client.right,
                                              client.bottom - listTop, dpi_);
    // Icons at other scales come from the programs, found from the launcher.
    StringGrid1->SetLauncherFolder(LauncherFolder());
    StringGrid1->OnClick = [this] { StringGrid1Click(); };
    StringGrid1->OnDblClick = [this] { RunCommand(CmdLaunch); };
    StringGrid1->OnMouseDown = [this] { StringGrid1MouseDown(); };
    StringGrid1->OnMouseMove = [this](WPARAM keys) { StringGrid1MouseMove(keys); };
    StringGrid1->OnMouseUp = [this] { StringGrid1MouseUp(); };
    StringGrid1->OnKeyDown = [this](WPARAM key) { return StringGrid1KeyDown(key); };
    StringGrid1->OnContextMenu = [this](POINT screen) { PopupMenu_mainPopup(screen); };
    StringGrid1->OnScrollBarShown = [this] { FormResize(); };
    StringGrid1->OnChar = [this](char typed) { return StringGrid1KeyPress(typed); };
}

void TForm1::FocusList() {
    if (GetActiveWindow() == Handle() && IsWindowEnabled(StringGrid1->Handle()))
        SetFocus(StringGrid1->Handle());
}

void TForm1::ItemsChanged() {
    search_->Reapply();
    StringGrid1->TableChanged();
    StringGrid1Click();
}

CommandState TForm1::CurrentCommandState() const {
    CommandState state = model_.commandState();
    state.optionsOpen = OptionsOpen();
    state.boxOpen = OpenBox(Handle()) != nullptr;
    state.menuOpen = MenuOpen();
    return state;
}

void TForm1::RunCommand(unsigned command) {
    static constexpr CommandRoute Commands[] = {
        {Pop1_AddItem, &TForm1::ToolButton_addClick},
        {Pop1_AddFolder, &TForm1::AddFolderClick},
        {Pop1_EditItem, &TForm1::ToolButton_editClick},
        {Pop1_DeleteItem, &TForm1::ToolButton_deleteClick},
        {Pop1_ResetSecurity, &TForm1::Pop1_ResetSecurityClick},
        {Pop1_Options, &TForm1::ToolButton_optionsClick},
        {Pop1_ShowMenu, &TForm1::ToolButton_menuClick},
        {Pop1_Exit, &TForm1::Pop2_ExitClick},
        {Pop2_Exit, &TForm1::Pop2_ExitClick},
        {Pop3_Exit, &TForm1::ToolButton_exitClick},
        {Pop3_Ok, &TForm1::Button_ok_optionClick},
        {Pop1_Minimize, &TForm1::Pop1_MinimizeClick},
        {Pop1_Restore, &TForm1::Pop1_RestoreClick},
        {Pop2_restore, &TForm1::Pop1_RestoreClick},
        {Pop1_StayOnTop, &TForm1::Pop1_StayOnTopClick},
        {Pop1_About, &TForm1::Pop1_AboutClick},
        {CmdLaunch, &TForm1::StringGrid1DblClick},
        {CmdLaunchEntry, &TForm1::StringGrid1DblClick},
        {CmdReorder, &TForm1::MoveDraggedRow},
        {CmdMoveUp, &TForm1::MoveItemUp},
        {CmdMoveDown, &TForm1::MoveItemDown},
        {CmdMoveToTop, &TForm1::MoveItemToTop},
        {CmdMoveToBottom, &TForm1::MoveItemToBottom},
        {Pop1_SortByTitle, &TForm1::SortByTitle},
        {Pop1_RunAsAdministrator, &TForm1::RunAsAdministrator},
        {Pop1_StartWithLauncher, &TForm1::ToggleStartWithLauncher},
        {CmdClose, &TForm1::CloseNow},
        {CmdDonations, &TForm1::OpenDonationPage},
        {CmdHideApplication, &TForm1::HideApplication},
        {CmdAddGroup, &TForm1::Button_add_groupClick},
        {CmdDeleteGroup, &TForm1::Button_del_groupClick},
        {CmdHotKey, &TForm1::HotKeyPressed},
        {CmdTrayPress, &TForm1::TrayIconPressed},
        {CmdTrayMenu, &TForm1::ShowTrayMenu},
        // Help has no action.
    };
    if (!Admit(command)) return;
    for (const CommandRoute& route : Commands)
        if (route.command == command) return (this->*route.handler)();
    if (const int group = groupOfCommand(command); group >= 0) GroupItemClick(group);
}

bool TForm1::Admit(unsigned command) {
    switch (commandAllowed(command, CurrentCommandState())) {
    case Verdict::Ignore:
        return false;
    case Verdict::Refuse:
        MessageBeep(MB_OK);
        return false;
    case Verdict::AfterPass:
        model_.closeAfterPass = true;
        return false;
    case Verdict::BringBoxForward:
        BringOpenBoxForward(Handle());
        return false;
    case Verdict::Run:
        return true;
    }
    return false;
}

void TForm1::StringGrid1Click() {
    const CommandState state = CurrentCommandState();
    Toolbar->ToolButton_edit->SetEnabled(commandOpen(Pop1_EditItem, state));
    Toolbar->ToolButton_delete->SetEnabled(commandOpen(Pop1_DeleteItem, state));
}

void TForm1::FormResize() {
    if (!StringGrid1) return;
    RECT client;
    GetClientRect(Handle(), &client);
    const int top = Toolbar->Height();
    const int height = std::max<int>(0, client.bottom - top);
    // The search line at the bottom, the check's progress above it.
    const int search = search_->Line().Height(height);
    const int progress = progress_->Line().Height(height - search);
    MoveWindow(StringGrid1->Handle(), 0, top, client.right, height - search - progress, TRUE);
    search_->Line().Place(client.right, client.bottom, height);
    progress_->Line().Place(client.right, client.bottom - search, height - search);
    if (Panel_options) MoveWindow(Panel_options->Handle(), 0, top, client.right, height, TRUE);
    int width = client.right - Scaled(ColumnMargin, dpi_);
    if (StringGrid1->ScrollBarShown()) width -= SystemMetricForDpi(SM_CXVSCROLL, dpi_);
    StringGrid1->SetColumnWidth(width);
}

void TForm1::SizeLimitsHandler(MINMAXINFO& limits) {
    // The whole toolbar stays visible; the height may shrink to the caption.
    const int frame = SystemMetricForDpi(SM_CXFRAME, dpi_);
    limits.ptMinTrackSize.x = 2 * frame + (Toolbar ? Toolbar->MinimumClientWidth() : 0);
    limits.ptMinTrackSize.y = SystemMetricForDpi(SM_CYCAPTION, dpi_);
    if (OptionsOpen()) limits.ptMinTrackSize.y += Scaled(OptionsPanelHeight, dpi_);
    limits.ptMaxTrackSize.x = GetSystemMetrics(SM_CXSCREEN);
    limits.ptMaxTrackSize.y = GetSystemMetrics(SM_CYSCREEN);
}

void TForm1::Close() {
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

// Runs once, from the close or from the end of the Windows session. Each
// write is reported on its own and the close always completes.
void TForm1::FormClose() {
    if (!list_.Close()) return;
    if (!model_.restricted && preferences_) {
        Guarded(Handle(), [&] { WritePlacementAndSelection(); });
    }
    hotKey_->Release();
    RemoveTrayIcon();
}

void TForm1::WritePlacementAndSelection() {
    const WindowPlacement closing = PlacementToSave(Handle());
    preferences_->update([&](ProfileStore& store) {
        writeClosingPreferences(store, closing, model_.table.currentRow(), model_.selectedGroup);
    });
}

void TForm1::RemoveTrayIcon() {
    tray_.reset();
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    static constexpr MessageRoute Messages[] = {
        {WM_PAINT, &TForm1::OnPaint},
        {WM_SIZE, &TForm1::OnSize},
        {WM_CLOSE, &TForm1::OnClose},
        {WM_QUERYENDSESSION, &TForm1::OnQueryEndSession},
        {WM_ENDSESSION, &TForm1::OnEndSession},
        {WM_DESTROY, &TForm1::OnDestroy},
        {WM_COMMAND, &TForm1::OnCommand},
        {WM_GETMINMAXINFO, &TForm1::OnGetMinMaxInfo},
        {WM_CONTEXTMENU, &TForm1::OnContextMenu},
        {WM_SETFOCUS, &TForm1::OnSetFocus},
        {WM_ACTIVATE, &TForm1::OnActivate},
        {WM_DROPFILES, &TForm1::OnDropFiles},
        {WM_SYSCOMMAND, &TForm1::OnSysCommand},
        {WM_TRAYICON, &TForm1::OnTrayIcon},
        {WM_HOTKEY, &TForm1::OnHotKey},
        {WM_TIMER, &TForm1::OnTimer},
        {WM_DPICHANGED, &TForm1::OnDpiChanged},
        {WM_SETCURSOR, &TForm1::OnSetCursor},
        {WM_SETTINGCHANGE, &TForm1::OnSettingChange},
    };
    // A drop while a menu is open waits until the menu is closed: inside a
    // menu's loop the mouse stays with the menu, so a box the drop opens would
    // take no click, and clicks meant for it would reach the window behind.
    if (message == WM_DROPFILES && EndOpenMenu()) {
        PostMessageA(Handle(), message, wParam, lParam);
        return 0;
    }
    for (const MessageRoute& route : Messages)
        if (route.message == message) return (this->*route.handler)(wParam, lParam);
    if (LRESULT dark; AnswerDarkColours(Handle(), message, wParam, dark)) return dark;
    // The taskbar restarted: its icons are gone and ours comes back.
    if (tray_ && tray_->HandleAddRequest(message)) return 0;
    return Default(message, wParam, lParam);
}

// Windows' apps turned light or dark: the window follows at once.
LRESULT TForm1::OnSettingChange(WPARAM wParam, LPARAM lParam) {
    if (IsThemeSettingChange(lParam) && ReadThemeSetting()) {
        ApplyThemeToCaption(Handle());
        RepaintForTheme(Handle());
    }
    return Default(WM_SETTINGCHANGE, wParam, lParam);
}

LRESULT TForm1::OnPaint(WPARAM, LPARAM) {
    ScopedPaint paint(Handle());
    RECT client;
    GetClientRect(Handle(), &client);
    Toolbar->Paint(paint.dc(), client.right);
    return 0;
}

// Moved to a display of another scale: everything is laid out again from its
// design size, in the rectangle the system suggests.
LRESULT TForm1::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    dpi_ = HIWORD(wParam);
    Toolbar->SetDpi(dpi_);
    StringGrid1->SetDpi(dpi_);
    if (Panel_options) Panel_options->SetDpi(dpi_);
    search_->Line().SetDpi(dpi_);
    progress_->Line().SetDpi(dpi_);
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FormResize();
    InvalidateRect(Handle(), nullptr, TRUE);
    return 0;
}

LRESULT TForm1::OnSize(WPARAM, LPARAM) {
    FormResize();
    return 0;
}

LRESULT TForm1::OnClose(WPARAM, LPARAM) {
    RunCommand(CmdClose);
    return 0;
}

// A close the gate put off asks again: the gate puts it off once more while a
// pass or another drop still runs.
void TForm1::CloseIfAskedFor() {
    if (model_.closeAfterPass) Close();
}

void TForm1::CloseNow() {
    // A list that could not be saved is not closed over unless the user says so.
    if (list_.Save(TListFile::Failure::RetryAbortOrCancel) == IDCANCEL) {
        model_.closeAfterPass = false;
        return;
    }
    list_.Settle();
    FormClose();
    DestroyWindow(Handle());
}

LRESULT TForm1::OnQueryEndSession(WPARAM, LPARAM) {
    return TRUE;
}

LRESULT TForm1::OnEndSession(WPARAM ending, LPARAM) {
    // Windows is ending the session: the list must not be lost. A running
    // start-up pass stops after its row; the rows it did not reach are saved
    // as they were.
    if (!ending) return 0;
    model_.closeAfterPass = true;
    FormClose();
    return 0;
}

LRESULT TForm1::OnDestroy(WPARAM, LPARAM) {
    PostQuitMessage(0);
    return 0;
}

LRESULT TForm1::OnCommand(WPARAM wParam, LPARAM) {
    RunCommand(LOWORD(wParam));
    return 0;
}

LRESULT TForm1::OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam) {
    Default(WM_GETMINMAXINFO, wParam, lParam);
    SizeLimitsHandler(*reinterpret_cast<MINMAXINFO*>(lParam));
    return 0;
}

// The start-up check shows the busy cursor over the whole window, its
// controls too (they ask their parent first), until it ends.
LRESULT TForm1::OnSetCursor(WPARAM wParam, LPARAM lParam) {
    if (!model_.validating || LOWORD(lParam) != HTCLIENT)
        return Default(WM_SETCURSOR, wParam, lParam);
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return TRUE;
}

LRESULT TForm1::OnSetFocus(WPARAM, LPARAM) {
    SetFocus(StringGrid1->Handle());
    return 0;
}

// Activation (a click, the taskbar, a closed dialog giving the window back)
// always leaves the keyboard with the list.
LRESULT TForm1::OnActivate(WPARAM wParam, LPARAM lParam) {
    Default(WM_ACTIVATE, wParam, lParam);
    if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) FocusList();
    return 0;
}

} // namespace qd
