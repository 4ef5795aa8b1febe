/*
 * Builds the main window's top strip from one table of button specs. The constructor creates each
 * speed button at its design position, registers it with the scaled layout and wires its click to
 * the run callback with its menu command. SetAllEnabled and SetDpi walk the same table through
 * member pointers. Paint fills the strip, then draws its etched top line and dividers at design
 * positions scaled by the layout.
 */
#include "win32/shell/Toolbar.h"

#include "ResourceIds.h"
#include "core/ui/MainMenu.h"
#include "win32/common/Theme.h"

namespace qd {

namespace {

constexpr int ButtonTop = 2;
constexpr int ButtonHeight = 21;
// These are the left edges of the etched dividers in design pixels. The last one also sets the
// minimum client width.
constexpr int DividerLefts[] = {1, 50, 78, 124, 152};
constexpr int DividerTop = 4;
constexpr int DividerHeight = 17;
constexpr int DividerWidth = 2;

struct ButtonSpec {
    // Names which of TToolbar's button members the entry fills, so one table drives creation,
    // enabling and rescaling.
    std::unique_ptr<TSpeedButton> TToolbar::*member;
    unsigned command;
    int left, width, glyph;
    TSpeedButton::Look look;
    TSpeedButton::GlyphPlace place;
    const char* hint;
};

using Look = TSpeedButton::Look;
using Place = TSpeedButton::GlyphPlace;
// The Exit button follows the close-closes flag, so it is a command of its own.
const ButtonSpec Buttons[] = {
    {&TToolbar::ToolButton_add, Pop1_AddItem, 5, 22, IDB_GLYPH_ADD, Look::Flat, Place::Centre,
     "Add Item  [Alt+A] "},
    {&TToolbar::ToolButton_edit, Pop1_EditItem, 28, 22, IDB_GLYPH_EDIT, Look::Flat, Place::Centre,
     "Edit Item  [Alt+E] "},
    {&TToolbar::ToolButton_delete, Pop1_DeleteItem, 57, 22, IDB_GLYPH_DELETE, Look::Flat,
     Place::Centre, "Remove Item  [Del] "},
    {&TToolbar::ToolButton_options, Pop1_Options, 85, 22, IDB_GLYPH_OPTIONS, Look::Flat,
     Place::Centre, "Options  [Alt+O] "},
    {&TToolbar::ToolButton_menu, Pop1_ShowMenu, 108, 13, IDB_GLYPH_MENU, Look::Raised,
     Place::Bottom, "Show Menu  [Alt+S] "},
    {&TToolbar::ToolButton_exit, Pop3_Exit, 128, 22, IDB_GLYPH_EXIT, Look::Flat, Place::Centre,
     "Exit  [Alt+X] "},
};

} // namespace

TToolbar::TToolbar(HWND form, std::function<void(unsigned command)> run, UINT dpi) : hints_(form) {
    layout_.SetDpi(dpi);
    for (const ButtonSpec& spec : Buttons) {
        auto& button = this->*spec.member;
        button = std::make_unique<TSpeedButton>(form, spec.left, ButtonTop, spec.width,
                                                ButtonHeight, spec.glyph, spec.look, spec.place);
        layout_.Place(button->Handle(), spec.left, ButtonTop, spec.width, ButtonHeight);
        // The command is copied into each button's closure, so every click runs its own entry's
        // command.
        button->OnClick = [run, command = spec.command] { run(command); };
        button->SetHint(hints_, spec.hint);
    }
}

void TToolbar::SetAllEnabled(bool enabled) {
    for (const ButtonSpec& spec : Buttons)
        (this->*spec.member)->SetEnabled(enabled);
}

void TToolbar::SetDpi(UINT dpi) {
    layout_.SetDpi(dpi);
    for (const ButtonSpec& spec : Buttons)
        (this->*spec.member)->SetDpi(dpi);
}

int TToolbar::MinimumClientWidth() const {
    // The last divider at 152, plus its width of 2, plus a 2-pixel margin gives 156 design pixels,
    // scaled to the current dpi.
    return layout_(DividerLefts[std::size(DividerLefts) - 1] + DividerWidth + 2);
}

void TToolbar::Paint(HDC dc, int clientWidth) const {
    RECT strip{0, 0, clientWidth, Height()};
    // The brush is made and freed on each paint, so the strip follows the current colour scheme.
    const UniqueBrush face(CreateSolidBrush(CurrentColours().face));
    FillRect(dc, &strip, face.get());
    RECT line{0, 0, clientWidth, 2};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    // The etched lines stay two pixels wide: they are edges, not areas.
    for (int left : DividerLefts) {
        RECT divider{layout_(left), layout_(DividerTop), layout_(left) + DividerWidth,
                     layout_(DividerTop + DividerHeight)};
        DrawEdge(dc, &divider, EDGE_ETCHED, BF_LEFT);
    }
}

} // namespace qd
