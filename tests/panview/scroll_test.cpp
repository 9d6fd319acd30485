// The scroll loop's move of the view: 8 pixels per arrow key, in the order
// Left, Right, Up, Down, each clamped right after its own step.
#include <gtest/gtest.h>

#include "scroll.h"

namespace {

// One row: a starting view, the keys held, and the view expected after the last turn. The test
// passes a 640x480 window for each row, so the far bounds are bitmap_w - 640 and bitmap_h - 480.
struct Case {
    const char* what;
    int bitmap_w, bitmap_h;
    int x, y;            // before the turn
    arrow_keys held;
    int turns;           // the same keys held this many turns
    int want_x, want_y;
};

// The flags are positional: left, right, up, down.
constexpr arrow_keys NONE{false, false, false, false};
constexpr arrow_keys LEFT{true, false, false, false};
constexpr arrow_keys RIGHT{false, true, false, false};
constexpr arrow_keys UP{false, false, true, false};
constexpr arrow_keys DOWN{false, false, false, true};
// Opposite keys need not cancel out: from 0, Left gives -8, clamped to 0, then Right gives 8. From
// 960, Left gives 952 and Right returns to 960.
constexpr arrow_keys LEFT_RIGHT{true, true, false, false};
constexpr arrow_keys UP_DOWN{false, false, true, true};
constexpr arrow_keys RIGHT_DOWN{false, true, false, true};

// An image smaller than the window has a negative far bound: at width 600 it is -40, so Right from
// 0 reaches 8 and is clamped to -40. Large turn counts outlast the way: 960 takes 120 of the 200
// turns.
const Case cases[] = {
    {"no key leaves the view", 1600, 1200, 40, 16, NONE, 3, 40, 16},
    {"image of the window's size never moves", 640, 480, 0, 0, RIGHT_DOWN, 5, 0, 0},
    {"same, going back", 640, 480, 0, 0, {true, false, true, false}, 5, 0, 0},
    {"645 wide: Right lands on 5", 645, 480, 0, 0, RIGHT, 1, 5, 0},
    {"645 wide: Right stays on 5", 645, 480, 5, 0, RIGHT, 1, 5, 0},
    {"645 wide: Left from 5 gives 0", 645, 480, 5, 0, LEFT, 1, 0, 0},
    {"1600x1200: Right held ends on 960", 1600, 1200, 0, 0, RIGHT, 200, 960, 0},
    {"1600x1200: Down held ends on 720", 1600, 1200, 0, 0, DOWN, 200, 0, 720},
    {"diagonal: 8 each way per turn", 1600, 1200, 0, 0, RIGHT_DOWN, 3, 24, 24},
    {"Left and Right at 0 move right", 1600, 1200, 0, 0, LEFT_RIGHT, 1, 8, 0},
    {"Left and Right at the far bound stay", 1600, 1200, 960, 0, LEFT_RIGHT, 1, 960, 0},
    {"Up and Down at 0 move down", 1600, 1200, 0, 0, UP_DOWN, 1, 0, 8},
    {"Up and Down at the far bound stay", 1600, 1200, 0, 720, UP_DOWN, 1, 0, 720},
    {"far bound not a multiple of 8, back by 8s to 0", 645, 1200, 5, 0, LEFT, 1, 0, 0},
    {"left of 0 is clamped at 0", 1600, 1200, 3, 0, LEFT, 1, 0, 0},
    {"above 0 is clamped at 0", 1600, 1200, 0, 3, UP, 1, 0, 0},
    {"narrower than the window: Right goes negative", 600, 480, 0, 0, RIGHT, 1, -40, 0},
    {"narrower than the window: Left goes back to 0", 600, 480, -40, 0, LEFT, 1, 0, 0},
    {"lower than the window: Down goes negative", 640, 400, 0, 0, DOWN, 1, 0, -80},
    {"2000x2000 scenery: bounds 1360 and 1520", 2000, 2000, 0, 0, RIGHT_DOWN, 300, 1360, 1520},
    {"800x800 scenery: bounds 160 and 320", 800, 800, 0, 0, RIGHT_DOWN, 100, 160, 320},
};

TEST(ScrollStep, MovesAndClampsTheView)
{
    for (const Case& c : cases) {
        int x = c.x;
        int y = c.y;
        // The position carries over from turn to turn; only the last one is checked.
        for (int i = 0; i < c.turns; i++)
            scroll_step(c.held, c.bitmap_w, c.bitmap_h, 640, 480, &x, &y);
        EXPECT_EQ(x, c.want_x) << c.what;
        EXPECT_EQ(y, c.want_y) << c.what;
    }
}

TEST(ScrollStep, FarBoundFollowsTheScreenSize)
{
    int x = 0;
    int y = 0;
    // The bounds are 1600 - 800 and 1200 - 600, reached after 100 and 75 turns.
    for (int i = 0; i < 200; i++)
        scroll_step(RIGHT_DOWN, 1600, 1200, 800, 600, &x, &y);
    EXPECT_EQ(x, 800);
    EXPECT_EQ(y, 600);
}

TEST(ScrollStep, ReachesAnOddBoundExactlyThenStepsBackByEight)
{
    int x = 0;
    int y = 0;
    // The bound is 661 - 640 = 21: 8, 16, then 24 clamped to 21, where the other turns stay.
    for (int i = 0; i < 10; i++)
        scroll_step(RIGHT, 661, 480, 640, 480, &x, &y);
    // Fatal, since the steps back are counted from 21.
    ASSERT_EQ(x, 21);
    // The third step gives 5 - 8 = -3, clamped to 0.
    const int back[] = {13, 5, 0, 0};
    for (int want : back) {
        scroll_step(LEFT, 661, 480, 640, 480, &x, &y);
        EXPECT_EQ(x, want);
    }
}

} // namespace
