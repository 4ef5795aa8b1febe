#include "core/ui/RowDrag.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

TEST(RowDrag, OnePressMovesARowOnceWhileAButtonIsHeld) {
    RowDrag drag;
    EXPECT_FALSE(drag.moveTo(2, true)) << "no press yet";
    drag.press(0);
    EXPECT_FALSE(drag.moveTo(0, true)) << "still on the pressed row";
    EXPECT_TRUE(drag.moveTo(2, true));
    EXPECT_EQ(drag.from(), 0);
    EXPECT_FALSE(drag.moveTo(3, true)) << "a second move of the same press";

    // A move with no button held ends the drag for good.
    drag.press(1);
    EXPECT_FALSE(drag.moveTo(2, false));
    EXPECT_FALSE(drag.moveTo(2, true));

    drag.press(1);
    drag.release();
    EXPECT_FALSE(drag.moveTo(2, true));
}

} // namespace
} // namespace qd
