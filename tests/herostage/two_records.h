// stage.h's record set-up and step, run in one binary on herostage's record
// and on crowdroam's, each in a source of its own that sees only its
// program's header, as the two programs' sources do.
#pragma once

#include <array>

// A record's fields by name, whatever their order in the record:
// x, y, tx, ty, nbimage, imcourante, dir.
using fields = std::array<int, 7>;

// init_bonhom with `draw`, then walk_on_stage with one key, on a record of
// the program.
fields hero_start_and_key(int (*draw)(), int scancode);
fields crowd_start_and_key(int (*draw)(), int scancode);
