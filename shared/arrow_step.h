// What an arrow key taken from the key queue does to a walking character,
// the same in keystroll, herostage and crowdroam: a step of 8 pixels its
// way, tried on a copy of the position, and a turn that way at once.
#pragma once

// A program's own values for the four directions: keystroll and herostage
// count them DOWN, UP, LEFT, RIGHT, crowdroam clockwise from UP.
struct compass {
    int up, down, left, right;
};

constexpr int WALK_STEP = 8; // pixels per key

// For an arrow's scan code: moves (*x, *y) one step and sets *dir to that
// direction, whether or not the step will be kept. Any other key changes
// nothing.
void arrow_step(int scancode, compass dirs, int* x, int* y, int* dir);
