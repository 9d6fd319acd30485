// What herostage and crowdroam share about their fixed scenery: building
// it from MAP, the test that keeps a character's box on walkable ground,
// the start of a character on a random walkable square, and the player's
// step over the scenery. Both programs compile in this one source; the
// record set-up and the step work on either program's record,
// hero::t_bonhom or crowd::t_bonhom, whose fields they reach by name.
#pragma once

#include <cstdlib>

#include "arrow_step.h"
#include "stage_map.h"

struct BITMAP;

constexpr int STAGE_W = 640;  // the scenery, whatever the screen
constexpr int STAGE_H = 480;
constexpr int STAGE_TILE = 32;

// A new 640x480 bitmap with every square of MAP laid from the sheet
// ".\images\decor_mappy\maptiles.BMP" and outlined in grey. Never returns
// without one: the scenery or the sheet not made ends the program with the
// report of `line_decor_or_tiles`, a tile not cut with `line_cut_tile`, both
// naming `file`, the calling program's source.
BITMAP* construct_decor(int line_decor_or_tiles, int line_cut_tile, const char* file);

// True when the tx x ty box at (x, y) lies inside the 640x480 scenery and
// the squares under its four corners (top-left, top-right, bottom-left,
// bottom-right, tested in that order) are all walkable. MAP is read only
// once the box is known to be inside.
bool box_on_walkable(int x, int y, int tx, int ty);

// Sets up a record on the top-left corner of a walkable square: a random
// column, then a random row; from there, while the square blocks, one
// square right on an odd draw or one down on an even one, each wrapping
// around; then a random direction. `draw` is the random source, rand()
// in the programs.
template <typename Record>
void init_bonhom(Record* b, int (*draw)() = std::rand)
{
    b->tx = STAGE_TILE;
    b->ty = STAGE_TILE;
    b->x = draw() % STAGE_COLUMNS; // a column and a row, while walking
    b->y = draw() % STAGE_ROWS;
    // With this table the walk always ends, after 19 moves at the most.
    while (MAP[b->y][b->x] != WALKABLE) {
        if (draw() % 2 == 1)
            b->x = (b->x + 1) % STAGE_COLUMNS;
        else
            b->y = (b->y + 1) % STAGE_ROWS;
    }
    b->x *= STAGE_TILE;
    b->y *= STAGE_TILE;
    b->nbimage = 4;
    b->imcourante = 0;
    b->dir = draw() % 4;
}

// The player's step for one key taken from the queue: an arrow turns the
// player at once and tries a step, kept only when the box stays on
// walkable ground; every key, arrow or not, kept or refused, shows the
// next frame.
template <typename Record>
void walk_on_stage(int scancode, compass dirs, Record* p)
{
    int x = p->x;
    int y = p->y;
    arrow_step(scancode, dirs, &x, &y, &p->dir);
    if (box_on_walkable(x, y, p->tx, p->ty)) {
        p->y = y;
        p->x = x;
    }
    p->imcourante = (p->imcourante + 1) % p->nbimage;
}
