#pragma once
#include <windows.h>

#include "core/ui/Palette.h"

namespace qd {

// Follows Windows' setting for apps, light or dark. Read and used on the
// window thread only.

// Reads the setting ("AppsUseLightTheme" = 0 is dark); true when it changed
// since the last reading. No setting, or none readable, is light.
bool ReadThemeSetting();
bool DarkTheme();
// WM_SETTINGCHANGE's text for a change of the theme setting.
bool IsThemeSettingChange(LPARAM lParam);

// The colours to draw with now: in the light theme Windows' own colours, the
// current row yellow and a disabled item red, as always.
struct DrawColours {
    COLORREF window, windowText, face, faceText, faceLight, faceShadow, selection, selectionText,
        disabledText, disabledOnSelection, link, strongText;
};
DrawColours CurrentColours();
// A brush of the face colour now, kept by the theme.
HBRUSH FaceBrush();

// Asks for a dark caption in the dark theme (where the system draws one).
void ApplyThemeToCaption(HWND window);

// In the dark theme, answers for a window holding standard controls: its
// background (WM_ERASEBKGND, a dialog's WM_CTLCOLORDLG) and its controls'
// colours (WM_CTLCOLOR...).
// False in the light theme and for other messages: Windows draws as always.
bool AnswerDarkColours(HWND window, UINT message, WPARAM wParam, LRESULT& result);

// Repaints a window and all it holds, its frame included: the theme changed.
void RepaintForTheme(HWND window);

} // namespace qd
