#include "core/ui/Palette.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

TEST(Palette, ContrastIsMeasuredAsTheGuidelinesDo) {
    EXPECT_DOUBLE_EQ(contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio({32, 32, 32}, {32, 32, 32}), 1.0);
    // Pure red on near black falls short, which is why the dark theme lightens it.
    EXPECT_LT(contrastRatio({255, 0, 0}, {32, 32, 32}), 4.5);
}

// Every text of the dark theme is readable on what it is drawn on, and the
// current row and a disabled item still stand out.
TEST(Palette, TheDarkThemesTextsAreReadable) {
    const Palette& p = DarkPalette;
    const struct {
        const char* what;
        Rgb text, background;
    } pairs[] = {
        {"title", p.windowText, p.window},
        {"disabled title", p.disabledText, p.window},
        {"current title", p.selectionText, p.selection},
        {"disabled current title", p.disabledOnSelection, p.selection},
        {"toolbar caption", p.faceText, p.face},
        {"link", p.link, p.face},
    };
    for (const auto& pair : pairs)
        EXPECT_GE(contrastRatio(pair.text, pair.background), 4.5) << pair.what;
    EXPECT_GE(contrastRatio(p.selection, p.window), 3.0) << "the current row's band";
    EXPECT_NE(p.disabledText, p.windowText);
}

} // namespace
} // namespace qd
