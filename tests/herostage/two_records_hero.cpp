// herostage's side, with hero.h alone.
#include "hero.h"
#include "two_records.h"

fields hero_start_and_key(int (*draw)(), int scancode)
{
    return start_and_key<hero::t_bonhom>(draw, scancode, hero::HERO_COMPASS);
}
