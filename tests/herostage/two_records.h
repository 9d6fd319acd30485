// stage.h's record set-up and step, run in one binary on herostage's record
// and on crowdroam's, each in a source of its own that sees only its
// program's header, as the two programs' sources do.
#pragma once

#include <array>

#include "arrow_step.h"
#include "stage.h"

// A record's fields by name, whatever their order in the record:
// x, y, tx, ty, nbimage, imcourante, dir.
using fields = std::array<int, 7>;

// init_bonhom with `draw`, then walk_on_stage with one key, on a record of
// the program.
fields hero_start_and_key(int (*draw)(), int scancode);
fields crowd_start_and_key(int (*draw)(), int scancode);

// What each side runs on its own record. Through pointers the optimiser
// cannot follow, so the calls reach the routines the binary holds, never
// copies inlined in the caller.
template <typename Record>
fields start_and_key(int (*draw)(), int scancode, compass dirs)
{
    void (*volatile set_up)(Record*, int (*)()) = init_bonhom<Record>;
    void (*volatile step)(int, compass, Record*) = walk_on_stage<Record>;
    Record b = {-5, -5, -5, -5, -5, -5, -5};
    set_up(&b, draw);
    step(scancode, dirs, &b);
    return {b.x, b.y, b.tx, b.ty, b.nbimage, b.imcourante, b.dir};
}
