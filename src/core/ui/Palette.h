#pragma once
#include <cstdint>

namespace qd {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The contrast of two colours as the accessibility guidelines measure it:
// 1 (the same) to 21 (black on white); text wants at least 4.5.
double contrastRatio(Rgb a, Rgb b);

// The colours the main window draws with.
struct Palette {
    Rgb window;        // the list's background
    Rgb windowText;    // an item's title
    Rgb face;          // the toolbar and its buttons, the lines under the list
    Rgb faceText;      // their captions and text
    Rgb faceLight;     // a raised edge, an etched caption's light copy
    Rgb faceShadow;    // a sunken edge, a disabled caption
    Rgb selection;     // the current row's band
    Rgb selectionText; // an enabled item's title on it
    Rgb disabledText;  // a disabled item's title on the window
    Rgb disabledOnSelection;
    Rgb link; // the About box's links
};

// While Windows' apps use the dark theme: the dark greys of Windows' own
// dark apps; the current row keeps its yellow and a disabled item its red,
// in shades each readable on what it is drawn on.
constexpr Palette DarkPalette{
    .window = {32, 32, 32},
    .windowText = {240, 240, 240},
    .face = {43, 43, 43},
    .faceText = {240, 240, 240},
    .faceLight = {96, 96, 96},
    .faceShadow = {140, 140, 140},
    .selection = {255, 255, 0},
    .selectionText = {0, 0, 0},
    .disabledText = {255, 102, 102},
    .disabledOnSelection = {176, 0, 0},
    .link = {102, 178, 255},
};

} // namespace qd
