// The walking character of keystroll and herostage: its record, its four
// directions and the table of its sixteen frames, with the loader that
// fills the table. crowdroam keeps a record and a loader of its own, under
// the same names: each in its namespace, the two records are two types, so
// stage.h's templates make a routine for each and a binary holding both
// never reads one record through the other's layout.
#pragma once

#include "arrow_step.h"

struct BITMAP;

namespace hero {

// A character on the screen (keystroll) or on the scenery (herostage).
struct t_bonhom {
    int x, y;       // top-left corner of its box, in pixels
    int tx, ty;     // size at which every frame is drawn: 32x32
    int nbimage;    // frames per direction: 4
    int imcourante; // current frame, 0 to nbimage - 1
    int dir;        // one of the directions below
};

// A direction is also the row of the frame table that walks that way.
enum { DOWN, UP, LEFT, RIGHT, ENDDIR };

// The same values, as the arrow keys turn the character.
constexpr compass HERO_COMPASS = {UP, DOWN, LEFT, RIGHT};

constexpr int NB_FRAMES = 4; // frames of one row

// Fills p[dir][frame] with <folder>hero_d0.bmp ... hero_r3.bmp, row DOWN
// first, frames 0 to 3 within a row, whatever the entries held. `folder` is
// written as the series writes paths (".\player\"). The first frame that
// does not load ends the program with "erreur ligne <line>, fichier <file>:
// load frame <its path>", so no entry is ever left without a bitmap.
void recup_sprite(BITMAP* p[ENDDIR][NB_FRAMES], const char* folder, int line, const char* file);

} // namespace hero
