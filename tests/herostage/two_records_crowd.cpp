// crowdroam's side, with crowd.h alone.
#include "crowd.h"
#include "two_records.h"

fields crowd_start_and_key(int (*draw)(), int scancode)
{
    return start_and_key<crowd::t_bonhom>(draw, scancode, crowd::CROWD_COMPASS);
}
