#pragma once
#include <string>

#include "win32/shell/QuillDeck1.h"

namespace qd {

// The tests' one way into the main window besides its windows and real
// input: what a test must read that the screen does not show (the table
// behind the list, the preference flags, the menus as they would open, the
// controls to find on the screen). It only reads, the controls too: a test
// sets state as a user or a file would. Made for one use: seam(form).Table().
class TMainWindowSeam {
  public:
    explicit TMainWindowSeam(TForm1& form)
        : StringGrid1(form.StringGrid1.get()), Panel_options(form.Panel_options.get()),
          Flags(form.model_.flags), ToolButton_add(form.Toolbar->ToolButton_add.get()),
          ToolButton_edit(form.Toolbar->ToolButton_edit.get()),
          ToolButton_delete(form.Toolbar->ToolButton_delete.get()),
          ToolButton_options(form.Toolbar->ToolButton_options.get()),
          ToolButton_menu(form.Toolbar->ToolButton_menu.get()),
          ToolButton_exit(form.Toolbar->ToolButton_exit.get()), form_(form) {}

    const TItemList* const StringGrid1;
    // Null until the options are first opened.
    const TPanelOptions* const Panel_options;
    const PreferenceFlags& Flags;
    const TSpeedButton* const ToolButton_add;
    const TSpeedButton* const ToolButton_edit;
    const TSpeedButton* const ToolButton_delete;
    const TSpeedButton* const ToolButton_options;
    const TSpeedButton* const ToolButton_menu;
    const TSpeedButton* const ToolButton_exit;

    const ItemTable& Table() const { return form_.model_.table; }
    bool RestrictedMode() const { return form_.model_.restricted; }
    const std::string& CataloguePath() const { return form_.list_.Path(); }
    int SelectedGroup() const { return form_.model_.selectedGroup; }
    const GroupList& Groups() const { return form_.model_.groups; }
    HWND ApplicationHandle() const { return form_.application_.Handle(); }
    const TTrayIcon* TrayIcon() const { return form_.tray_.get(); }
    bool StayOnTop() const { return form_.model_.stayOnTop; }
    bool Validating() const { return form_.model_.validating; }
    const std::string& SearchText() const { return form_.search_->Text(); }
    UniqueMenu PopupMenu_tray() { return form_.PopupMenu_tray(); }
    UniqueMenu PopupMenu_main() { return form_.PopupMenu_main(); }
    void Close() { form_.Close(); }

  private:
    TForm1& form_;
};

inline TMainWindowSeam seam(TForm1& form) {
    return TMainWindowSeam(form);
}

} // namespace qd
