// crowdroam's side, with crowd.h alone.
#include "crowd.h"
#include "stage.h"
#include "two_records.h"

using namespace crowd;

fields crowd_start_and_key(int (*draw)(), int scancode)
{
    // As on herostage's side: the routines the binary holds, not inlined copies.
    void (*volatile set_up)(t_bonhom*, int (*)()) = init_bonhom<t_bonhom>;
    void (*volatile step)(int, compass, t_bonhom*) = walk_on_stage<t_bonhom>;
    t_bonhom b = {-5, -5, -5, -5, -5, -5, -5};
    set_up(&b, draw);
    step(scancode, CROWD_COMPASS, &b);
    return {b.x, b.y, b.tx, b.ty, b.nbimage, b.imcourante, b.dir};
}
