// treadmill run for real: the ten frames in order at one centred corner on
// black, 40 ms apart, until Escape; and a missing frame's report.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "harness.h"
#include "headless.h"

namespace {

using namespace harness;
namespace fs = std::filesystem;

// Frames of 61x101, each a solid colour of its own inside a pink border
// that the program must not draw. 61x101 puts the corner at (370, 250),
// not at the (369, 249) of centring the frame as a whole.
constexpr int FRAME_W = 61;
constexpr int FRAME_H = 101;
constexpr int BORDER = 2;
constexpr int CORNER_X = 370;
constexpr int CORNER_Y = 250;

const int COLOURS[10][3] = {
    {255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0}, {0, 255, 255},
    {255, 128, 0}, {255, 255, 255}, {128, 0, 255}, {0, 128, 64},  {128, 128, 128},
};

// Frame n's colour as the screen grab reads it.
std::uint16_t colour565(int n)
{
    return static_cast<std::uint16_t>(COLOURS[n][0] >> 3 << 11 | COLOURS[n][1] >> 2 << 5 |
                                      COLOURS[n][2] >> 3);
}

// images/bonh<n>.bmp for every n in `numbers`.
void write_frames(const Workdir& dir, std::initializer_list<int> numbers)
{
    start_headless_allegro();
    fs::create_directories(dir.path() / "images");
    for (int n : numbers) {
        BITMAP* frame = create_bitmap(FRAME_W, FRAME_H);
        clear_to_color(frame, makecol(255, 0, 255));
        rectfill(frame, BORDER, BORDER, FRAME_W - 1 - BORDER, FRAME_H - 1 - BORDER,
                 makecol(COLOURS[n][0], COLOURS[n][1], COLOURS[n][2]));
        const fs::path file = dir.path() / "images" / ("bonh" + std::to_string(n) + ".bmp");
        ASSERT_EQ(save_bitmap(file.c_str(), frame, nullptr), 0);
        destroy_bitmap(frame);
    }
}

// The frame that a grab of width x height shows, the frame's corner lying at
// (corner_x, corner_y) in it: the frame's colour exactly on its inside,
// black everywhere else (the pink border included). -1 when no one frame
// shows cleanly (nothing drawn yet, or caught in the middle of a copy).
int shown_frame(const std::vector<std::uint16_t>& grab, int width, int height, int corner_x,
                int corner_y)
{
    if (grab.size() != static_cast<size_t>(width * height))
        return -1;
    const auto at = [&](int x, int y) { return grab[static_cast<size_t>(y * width + x)]; };
    int frame = -1;
    for (int n = 0; n < 10; n++)
        if (at(corner_x + FRAME_W / 2, corner_y + FRAME_H / 2) == colour565(n))
            frame = n;
    if (frame < 0)
        return -1;
    const std::uint16_t colour = colour565(frame);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const bool inside = x >= corner_x + BORDER && x < corner_x + FRAME_W - BORDER &&
                                y >= corner_y + BORDER && y < corner_y + FRAME_H - BORDER;
            if (at(x, y) != (inside ? colour : 0))
                return -1;
        }
    return frame;
}

// The frame and a one-pixel ring around it: small enough to look at far
// more often than the frames change.
int frame_at_corner(const Program& treadmill)
{
    return shown_frame(treadmill.grab(CORNER_X - 1, CORNER_Y - 1, FRAME_W + 2, FRAME_H + 2),
                       FRAME_W + 2, FRAME_H + 2, 1, 1);
}

TEST(TreadmillWindow, PlaysTheCycleInOrderAtTheCentreUntilEscape)
{
    Xvfb display;
    Workdir dir;
    write_frames(dir, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Program treadmill("treadmill", dir, &display);
    ASSERT_TRUE(treadmill.wait_window(800, 600)) << treadmill.message().value_or("");

    // Every change of frame seen, until frame 0 comes round again. The cycle
    // is timed from the start of the look before the one that first saw
    // frame 0 to the end of the look that saw it again: never shorter than
    // the real cycle.
    std::vector<int> order;
    Clock::time_point previous_look = Clock::now();
    Clock::time_point cycle_start;
    Clock::time_point cycle_end;
    const Clock::time_point deadline = Clock::now() + 10s;
    while (order.size() < 11 && Clock::now() < deadline) {
        const Clock::time_point look = Clock::now();
        const int frame = frame_at_corner(treadmill);
        if (frame >= 0 && (order.empty() || order.back() != frame)) {
            if (order.empty())
                cycle_start = previous_look;
            order.push_back(frame);
            if (order.size() == 11)
                cycle_end = Clock::now();
        }
        previous_look = look;
    }
    const std::vector<int> want = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    EXPECT_EQ(order, want) << "frames seen at (" << CORNER_X << ", " << CORNER_Y << ")";
    if (order.size() == 11) {
        const auto cycle =
            std::chrono::duration_cast<std::chrono::milliseconds>(cycle_end - cycle_start);
        EXPECT_GE(cycle.count(), 400) << "ten frames, 40 ms each at least";
        EXPECT_LE(cycle.count(), 1000) << "about 40 ms a frame";
    }

    // And nothing else in the window: black around the frame.
    EXPECT_TRUE(wait_until(
        [&] { return shown_frame(treadmill.grab(800, 600), 800, 600, CORNER_X, CORNER_Y) >= 0; }));

    // Escape is read between frames: held until the program is gone.
    treadmill.point_at_window();
    treadmill.key_down(XK_Escape);
    EXPECT_EQ(treadmill.wait_exit(5s), 0);
    treadmill.key_up(XK_Escape);
}

TEST(TreadmillWindow, MissingFrameFiveEndsWithTheThreeLineReport)
{
    Xvfb display;
    Workdir dir;
    write_frames(dir, {0, 1, 2, 3, 4, 6, 7, 8, 9});
    Program treadmill("treadmill", dir, &display);
    EXPECT_EQ(treadmill.wait_exit(10s), 1);
    EXPECT_EQ(treadmill.message().value_or("(no message)"),
              "err load images\nligne 47\nfile treadmill/main.cpp\n");
}

} // namespace
