// The picture generators. Each returns a new 24-bit bitmap that the caller
// saves and destroys.
#pragma once

#include <allegro.h>

// The island map that panview scrolls over (1600x1200).
BITMAP* paint_island();
// The tile sheet with a 33-pixel cell pitch: 39 tiles, ten a row.
BITMAP* paint_kit();
// The tile sheet of 32-pixel tiles: seven rows of twenty, no separator.
BITMAP* paint_maptiles();
// Pose n (0..9) of the side-on walk cycle.
BITMAP* paint_walker(int n);
// The walking hero: dir 0 down, 1 up, 2 left, 3 right; step 0..3.
BITMAP* paint_hero(int dir, int step);
