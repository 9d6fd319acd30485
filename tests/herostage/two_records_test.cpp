// herostage's record and crowdroam's in one binary: both are named
// t_bonhom, with their fields in different orders, and each must be set up
// and stepped by stage.h's routines through its own layout.
#include <gtest/gtest.h>

#include <allegro.h>

#include <vector>

#include "two_records.h"

namespace {

std::vector<int> script;
size_t draws = 0;

int scripted_draw()
{
    return draws < script.size() ? script[draws++] : 0;
}

TEST(StageTwoRecords, EachIsSetUpAndSteppedThroughItsOwnLayout)
{
    // Column 40 % 20 and row 30 % 15: (0, 0), walkable, then the direction.
    // herostage's directions are DOWN 0, UP 1, LEFT 2, RIGHT 3; crowdroam's
    // UP 0, RIGHT 1, DOWN 2, LEFT 3.
    const struct {
        const char* what;
        std::vector<int> draws;
        int scancode;
        fields hero, crowd; // x, y, tx, ty, nbimage, imcourante, dir
    } cases[] = {
        {"drawn 3, then down: a step", {40, 30, 7}, KEY_DOWN,
         {0, 8, 32, 32, 4, 1, 0}, {0, 8, 32, 32, 4, 1, 2}},
        {"drawn 1, then space: the drawn direction kept", {40, 30, 5}, KEY_SPACE,
         {0, 0, 32, 32, 4, 1, 1}, {0, 0, 32, 32, 4, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script = c.draws;
        draws = 0;
        EXPECT_EQ(hero_start_and_key(scripted_draw, c.scancode), c.hero) << "herostage's record";
        script = c.draws;
        draws = 0;
        EXPECT_EQ(crowd_start_and_key(scripted_draw, c.scancode), c.crowd) << "crowdroam's record";
    }
}

} // namespace
