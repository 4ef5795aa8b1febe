#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win32/catalogue/CatalogueStore.h"
#include "core/catalogue/ItemTable.h"
#include "win32/common/Handles.h"
#include "core/groups/Groups.h"
#include "win32/common/Window.h"
#include "win32/integrity/Launching.h"
#include "win32/shell/ApplicationWindow.h"
#include "core/shell/CommandGate.h"
#include "win32/shell/GlobalHotKey.h"
#include "win32/shell/IniProfile.h"
#include "win32/shell/ListFile.h"
#include "win32/common/MessageLoop.h"
#include "win32/shell/OptionsPanel.h"
#include "win32/shell/WorkProgress.h"
#include "win32/shell/SearchLine.h"
#include "core/shell/Preferences.h"
#include "core/shell/LauncherModel.h"
#include "win32/shell/Toolbar.h"
#include "win32/shell/TrayIcon.h"
#include "win32/shell/WindowKeys.h"
#include "win32/ui/ItemList.h"
#include "core/ui/MainMenu.h"
#include "win32/ui/QuillDeck3.h"

namespace qd {

// What the entry point hands the main window: where the launcher lives, its
// command-line arguments and the show command it was started with.
struct TStartup {
    std::string launcherFolder; // with its trailing backslash
    std::vector<std::string> arguments;
    int startupShowWindow = SW_SHOWNORMAL;
};

// The main window: a façade over the item table, the preferences and the
// features in their own files. Constructing it runs the start-up sequence;
// the catalogue is saved shortly after each change of the list and at the
// close, which also saves the window placement and ends the message loop. Messages and commands
// reach the handlers through two tables; every command passes one gate, and every change of the
// table ends in ItemsChanged(). The handlers live in files named after what they do:
// StartupSequence, MainCommands, OptionsAndGroups,
// KeysAndMouse, SearchLine, MainMenus, ShowAndHide. Nothing outside reaches in but the tests' seam.
class TForm1 : public TWindow {
  public:
    explicit TForm1(TStartup startup);
    ~TForm1() override;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // What the tests may reach beyond the windows.
    friend class TMainWindowSeam;

    const std::string& LauncherFolder() const { return startup_.launcherFolder; }

    // Controls. The toolbar owns its buttons, under their names.
    std::unique_ptr<TToolbar> Toolbar;
    std::unique_ptr<TItemList> StringGrid1;
    // Made the first time the options open (OptionsPanel()).
    std::unique_ptr<TPanelOptions> Panel_options;
    // Created once, with the main window and before its start-up sequence
    // (which lets messages run), and kept for the whole run.
    std::unique_ptr<TFormAbout> FormAbout;

    // After any change of the table: repaints the list and refreshes which
    // commands are enabled. The menus that mirror the table are built from it
    // whenever they open.
    void ItemsChanged();
    // The table changed in what the catalogue keeps: it is saved soon.
    void CatalogueChanged() { list_.Changed(); }

    // Runs a command through the gate, whichever way it was invoked (menu
    // entry, shortcut, key, toolbar button, tray entry).
    void RunCommand(unsigned command);
    // The gate's verdict carried out: true when the command is to run now.
    // A command that comes with its input (a drop) runs it itself.
    bool Admit(unsigned command);
    // What the gate sees now.
    CommandState CurrentCommandState() const;

    // Handlers.
    void FormShow();
    void FormClose();
    // The close itself, once the gate lets it through.
    void CloseIfAskedFor();
    void CloseNow();
    void FormResize();
    void StringGrid1Click();
    void StringGrid1DblClick();
    // A tray entry chosen: the entry at menu position `position` launches its row.
    void LaunchEntryClick(int position);
    void StringGrid1MouseDown();
    void StringGrid1MouseMove(WPARAM keys);
    void StringGrid1MouseUp();
    void MoveDraggedRow();
    void MoveCurrentItemTo(int row);
    void MoveItemUp();
    void MoveItemDown();
    void MoveItemToTop();
    void MoveItemToBottom();
    void SortByTitle();
    void LaunchRow(int row, LaunchAs as);
    void RunAsAdministrator();
    void StartItemsWithLauncher();
    void ToggleStartWithLauncher();
    void WriteStartWithLauncher(const StartWithLauncher& changed);
    bool StringGrid1KeyDown(WPARAM key);
    // Window-level keys, seen before the focused control; true when handled.
    bool FormKeyDown(WPARAM key, bool alt);
    void FormKeyUp(WPARAM key);
    void SizeLimitsHandler(MINMAXINFO& limits);
    void ToolButton_menuClick();
    void ToolButton_addClick();
    void ToolButton_editClick();
    void ToolButton_deleteClick();
    void ToolButton_optionsClick();
    void ToolButton_exitClick();
    void Pop2_ExitClick();
    void Pop1_ResetSecurityClick();
    void Pop1_MinimizeClick();
    void Pop1_RestoreClick();
    void Pop1_StayOnTopClick();
    void Pop1_AboutClick();
    void Button_ok_optionClick();
    void Button_add_groupClick();
    void Button_del_groupClick();
    // Selects group `index` and filters the list by it.
    void GroupItemClick(int index);
    // A character typed into the list: type-to-find.
    bool StringGrid1KeyPress(char typed);
    // Ends the search: every row of the group shows again and the row that
    // was current before it is current again.
    void CancelSearch();
    // The global hot key: shows the launcher from anywhere, hides it when it
    // is already in front.
    void HotKeyPressed();
    void TrayIconPressed();
    // Adds one executable as the last row; false when nothing was added.
    bool AddItemFromPath(const std::string& path);
    // The application-wide hook: sees every queued message first.
    bool AppMessage(MSG& msg);
    // The tray menu as it would open now.
    UniqueMenu PopupMenu_tray();

    // The main context menu as it would open now (PopupMenu_mainPopup runs
    // first): visible entries only, shortcuts shown after a tab.
    UniqueMenu PopupMenu_main();
    // Menu shortcuts and window-level keys, seen before the focused control.
    void InstallWindowKeys();
    std::optional<unsigned> ShortcutOfKey(int key, bool alt) const;

    // Closes the main window: the close sequence runs and the program ends.
    void Close();

    struct MessageRoute;
    struct CommandRoute;

    void CreateControls();
    TPanelOptions& OptionsPanel();
    bool OptionsOpen() const;
    bool OptionsHaveFocus() const;
    void FormCreate();
    // The start-up steps, in their order.
    void DecideRestrictedMode();
    void SetUpListGeometry();
    void EditSystemMenu();
    void InstallAppMessageHook();
    void AddTrayIcon();
    void AcceptDroppedFiles();
    void ReadPreferences();
    void LoadItemCatalogue();
    void OfferUnsavedLists() { list_.OfferUnsavedLists(); }
    void AddMainGroup();
    void ReadGroups();
    void SelectSavedGroup();
    void ShowMainWindow();
    void MinimizeIfPreferred();
    void MinimizeIfStartedMinimized();
    void SelectSavedRowAndValidate();
    void ValidateItems();
    void BuildTrayEntries();
    bool TrySelectRow(int row);
    void FocusList();

    // Message handlers, reached through the message table.
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnQueryEndSession(WPARAM, LPARAM);
    LRESULT OnEndSession(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnCommand(WPARAM, LPARAM);
    LRESULT OnGetMinMaxInfo(WPARAM, LPARAM);
    LRESULT OnContextMenu(WPARAM, LPARAM);
    LRESULT OnSetFocus(WPARAM, LPARAM);
    LRESULT OnActivate(WPARAM, LPARAM);
    LRESULT OnDropFiles(WPARAM, LPARAM);
    void AddDroppedFiles(const std::vector<std::string>& names);
    // Adds what was named at once (folders, shortcuts, several files) and
    // says in one box what became of it.
    void AddManyAndTell(const std::vector<std::string>& paths, bool dropped);
    void AddFolderClick();
    LRESULT OnSysCommand(WPARAM, LPARAM);
    LRESULT OnTrayIcon(WPARAM, LPARAM);
    LRESULT OnHotKey(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM, LPARAM);
    LRESULT OnDpiChanged(WPARAM, LPARAM);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    LRESULT OnSettingChange(WPARAM, LPARAM);

    std::vector<MenuEntry> MainMenuEntries() const;
    void PopupMenu_mainPopup(POINT screen);
    void PopupMenu_groupsPopup();
    // The panel's browse bar spans the groups, at `position` where it fits;
    // the name field shows the group it lands on.
    void BrowseGroup(int position);
    void ShowTrayMenu();
    void OpenDonationPage();
    void HideApplication();
    void RegisterGlobalHotKey();
    void RemoveTrayIcon();
    void WritePlacementAndSelection();

    TStartup startup_;
    LauncherModel model_;
    TListFile list_;
    // Destroyed after everything that shows in it: it owns the main window.
    TApplicationWindow application_;
    std::unique_ptr<TIniProfile> preferences_;
    std::unique_ptr<ScopedMessageFilter> appHook_;
    std::unique_ptr<TWindowKeys> keys_;
    std::unique_ptr<TTrayIcon> tray_;
    // Runs out when a left press on the tray icon did not become a
    // double-click (the list file's timer has another number).
    static constexpr UINT_PTR TrayPressTimer = 1;
    std::unique_ptr<TSearchLine> search_;
    std::unique_ptr<TWorkProgress> progress_;
    // The scale of the display the window is on; design sizes go through
    // Scaled() with it.
    UINT dpi_ = DesignDpi;
    std::unique_ptr<TGlobalHotKey> hotKey_;
};

} // namespace qd
