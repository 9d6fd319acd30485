// herostage's side, with hero.h alone.
#include "hero.h"
#include "stage.h"
#include "two_records.h"

using namespace hero;

fields hero_start_and_key(int (*draw)(), int scancode)
{
    // Through pointers the optimiser cannot follow, so the calls reach the
    // routines the binary holds, never copies inlined here.
    void (*volatile set_up)(t_bonhom*, int (*)()) = init_bonhom<t_bonhom>;
    void (*volatile step)(int, compass, t_bonhom*) = walk_on_stage<t_bonhom>;
    t_bonhom b = {-5, -5, -5, -5, -5, -5, -5};
    set_up(&b, draw);
    step(scancode, HERO_COMPASS, &b);
    return {b.x, b.y, b.tx, b.ty, b.nbimage, b.imcourante, b.dir};
}
