// keystroll's step rule on plain values: one key taken from the queue turns
// the character at once, moves it 8 pixels only if its 32x32 box stays on
// the screen, and always shows the next frame.
#include <gtest/gtest.h>

#include <allegro.h>

#include "screen_walk.h"

namespace {

using namespace hero;

// A record as init_bonhom leaves it, at (x, y) facing `dir` on frame `frame`.
t_bonhom at(int x, int y, int dir, int frame)
{
    return {x, y, 32, 32, 4, frame, dir};
}

struct Step {
    const char* what;
    int scancode;
    int screen_w, screen_h;
    t_bonhom before;
    int x, y, dir, frame; // the record after the key
};

TEST(KeystrollStep, MovesTurnsAndAdvancesAsEachKeySays)
{
    const Step steps[] = {
        {"refused at the left edge: turns and shows its next frame", KEY_LEFT, 640, 480,
         at(1, 100, DOWN, 0), 1, 100, LEFT, 1},
        {"left onto column 0", KEY_LEFT, 640, 480, at(8, 100, UP, 2), 0, 100, LEFT, 3},
        {"up onto row 0", KEY_UP, 640, 480, at(50, 8, DOWN, 1), 50, 0, UP, 2},
        {"refused at the top edge", KEY_UP, 640, 480, at(50, 7, RIGHT, 1), 50, 7, UP, 2},
        {"right edge 639 is inside", KEY_RIGHT, 640, 480, at(600, 100, DOWN, 0), 608, 100,
         RIGHT, 1},
        {"right edge 640 is outside", KEY_RIGHT, 640, 480, at(601, 100, UP, 0), 601, 100,
         RIGHT, 1},
        {"bottom edge 479 is inside", KEY_DOWN, 640, 480, at(100, 440, UP, 0), 100, 448, DOWN,
         1},
        {"bottom edge 480 is outside", KEY_DOWN, 640, 480, at(100, 441, LEFT, 3), 100, 441,
         DOWN, 0},
        {"space: no step, no turn", KEY_SPACE, 640, 480, at(300, 200, RIGHT, 1), 300, 200,
         RIGHT, 2},
        {"another key: no step, no turn", KEY_A, 640, 480, at(300, 200, UP, 3), 300, 200, UP, 0},
        // The bounds are the screen's, whatever its size.
        {"right edge 319 of a 320x200 screen", KEY_RIGHT, 320, 200, at(280, 50, DOWN, 0), 288,
         50, RIGHT, 1},
        {"right edge 320 of a 320x200 screen", KEY_RIGHT, 320, 200, at(281, 50, DOWN, 0), 281,
         50, RIGHT, 1},
        {"bottom edge 200 of a 320x200 screen", KEY_DOWN, 320, 200, at(50, 161, UP, 0), 50, 161,
         DOWN, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        t_bonhom b = s.before;
        walk_in_screen(s.scancode, &b, s.screen_w, s.screen_h);
        EXPECT_EQ(b.x, s.x);
        EXPECT_EQ(b.y, s.y);
        EXPECT_EQ(b.dir, s.dir);
        EXPECT_EQ(b.imcourante, s.frame);
        EXPECT_EQ(b.tx, 32);
        EXPECT_EQ(b.ty, 32);
        EXPECT_EQ(b.nbimage, 4);
    }
}

// From the start, the frames go 1, 2, 3, 0, 1 whatever the keys, and each
// arrow turns the character its way.
TEST(KeystrollStep, ShowsTheFramesInTurnFromTheStart)
{
    const struct {
        int scancode;
        int x, y, dir, frame;
    } keys[] = {
        {KEY_RIGHT, 143, 326, RIGHT, 1}, {KEY_UP, 143, 318, UP, 2},
        {KEY_SPACE, 143, 318, UP, 3},    {KEY_LEFT, 135, 318, LEFT, 0},
        {KEY_DOWN, 135, 326, DOWN, 1},
    };
    t_bonhom b = at(135, 326, UP, 0);
    int n = 0;
    for (const auto& k : keys) {
        SCOPED_TRACE("key " + std::to_string(++n));
        walk_in_screen(k.scancode, &b, 640, 480);
        EXPECT_EQ(b.x, k.x);
        EXPECT_EQ(b.y, k.y);
        EXPECT_EQ(b.dir, k.dir);
        EXPECT_EQ(b.imcourante, k.frame);
    }
}

} // namespace
