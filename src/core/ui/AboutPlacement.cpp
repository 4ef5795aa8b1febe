/*
 * Computes the About box's corner: a main window 800 wide at x 100 and a box 400 wide give x 100 +
 * 200 + 10 = 310.
 */
#include "core/ui/AboutPlacement.h"

namespace qd {

ScreenPoint aboutBoxPosition(int mainLeft, int mainTop, int mainWidth, int aboutWidth,
                             int smallCaptionHeight, int gridTop, int rowHeight) {
    return {mainLeft - (aboutWidth - mainWidth) / 2 + 10,
            smallCaptionHeight + mainTop + gridTop + rowHeight / 2};
}

} // namespace qd
