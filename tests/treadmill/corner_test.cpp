// treadmill's frame corner: half the window minus half of frame 0, each half
// truncated on its own.
#include <gtest/gtest.h>

#include "frame_corner.h"

namespace {

TEST(PlaceFrame, HalvesAreTruncatedBeforeTheSubtraction)
{
    // Only an even window side with a smaller odd frame side tells the two roundings apart: 400 -
    // 61 / 2 is 370, while (800 - 61) / 2 is 369. With 801 and 61 both ways give 370, so that row
    // checks the window's own half instead.
    const struct {
        const char* what;
        int screen_w, screen_h, frame_w, frame_h;
        int x, y;
    } cases[] = {
        {"61x101: 400 - 30 and 300 - 50, not 369 and 249", 800, 600, 61, 101, 370, 250},
        {"60x100 lands on the same corner", 800, 600, 60, 100, 370, 250},
        {"1x1 frame", 800, 600, 1, 1, 400, 300},
        {"frame of the window's size", 800, 600, 800, 600, 0, 0},
        {"larger than the window: negative corner", 800, 600, 1001, 701, -100, -50},
        {"odd window: its halves truncate too", 801, 601, 61, 101, 370, 250},
    };
    for (const auto& c : cases) {
        const frame_corner corner = place_frame(c.screen_w, c.screen_h, c.frame_w, c.frame_h);
        EXPECT_EQ(corner.x, c.x) << c.what;
        EXPECT_EQ(corner.y, c.y) << c.what;
    }
}

} // namespace
