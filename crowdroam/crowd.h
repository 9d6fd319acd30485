// crowdroam's characters: its own record and directions, the fifty
// wanderers' beat, their step and the rule that turns them where they are
// blocked.
#pragma once

#include <cstdlib>

#include "arrow_step.h"
#include "elapsed_clock.h"

struct BITMAP;

// In a namespace of its own, as keystroll's and herostage's hero is (see
// hero.h): the same names, another type.
namespace crowd {

// Not keystroll's record: the same fields, with the direction before the
// frames.
struct t_bonhom {
    int x, y;       // top-left corner of its box, in pixels of the scenery
    int tx, ty;     // size of the box and of the drawn frame: 32x32
    int dir;        // one of the directions below: its next step's way
    int nbimage;    // frames per direction: 4
    int imcourante; // current frame, 0 to nbimage - 1
};

// Clockwise: + 1 modulo 4 is a quarter turn right, - 1 a quarter turn left.
// A direction is also the row of the frame table that walks that way.
enum { UP, RIGHT, DOWN, LEFT, NBDIR };

// The same values, as the arrow keys turn the player.
constexpr compass CROWD_COMPASS = {UP, DOWN, LEFT, RIGHT};

constexpr int NB_FRAMES = 4;  // frames of one row
constexpr int NB_BONHOM = 51; // fifty wanderers, then the player
constexpr int PLAYER = 50;

// Makes the 51 records on the heap, in index order, each on a random
// walkable square facing a random way; the player's draws come last.
void init_all_bonhom(t_bonhom* tab[NB_BONHOM]);

// The beat: 1 when the clock reads more than *start + wait, and then a fresh
// reading is stored at *start, so a late beat is never made up; otherwise 0
// with *start unchanged. `read_clock` counts milliseconds.
int top(int* start, int wait, int (*read_clock)() = elapsed_ms);

// One beat of the wanderers, entries 0 to 49; the player is never moved here.
void move_all_bonhom(BITMAP* page, BITMAP* im[NBDIR][NB_FRAMES], t_bonhom* tab[NB_BONHOM],
                     int (*draw)() = std::rand);

// One beat of one wanderer: an 8-pixel step its way when the box stays on
// walkable ground, otherwise a new direction from choisir_direction; the
// frame advances either way. Draws nothing.
void move_bonhom(BITMAP* page, BITMAP* im[NBDIR][NB_FRAMES], t_bonhom* b,
                 int (*draw)() = std::rand);

// A direction whose neighbour square of (column x, row y) is walkable, or -1
// when none is. Draws a sense of rotation, then a direction, then tries the
// four directions from a quarter turn past the drawn one, that one last.
int choisir_direction(int x, int y, int (*draw)() = std::rand);

} // namespace crowd
