#pragma once
#include <windows.h>

#include <string>

#include "core/catalogue/ItemTable.h"
#include "win32/shell/StatusLine.h"

namespace qd {

// Type-to-find: letters typed into the list narrow it to the items whose
// title holds them, shown in a slim line under the list; Escape ends it. It
// owns the typed text and the line, and changes only which rows show: its
// host redraws the list and lays the window out when it says so.
class TSearchLine {
  public:
    TSearchLine(HWND parent, ItemTable& table, UINT dpi);

    bool Active() const { return !text_.empty(); }
    const std::string& Text() const { return text_; }

    // A key typed into the list: letters, digits and spaces extend the text,
    // Backspace shortens it. False for a key that is not the search's.
    bool Type(char typed);
    // Every row shows again; the row current before the search began, or -1
    // when it no longer shows.
    int Cancel();
    // Every row shows again (another filter takes over).
    void Clear();
    // Hides again the rows the text leaves out, after the table changed.
    void Reapply();

    TStatusLine& Line() { return line_; }

  private:
    void Show();

    ItemTable& table_;
    std::string text_;
    int rowBefore_ = 0;
    TStatusLine line_;
};

} // namespace qd
