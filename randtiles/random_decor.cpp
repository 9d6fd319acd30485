#include "random_decor.h"

#include <allegro.h>
#include <cstdlib>

#include "spaced_tile_lay.h"

// Cells 0 to 38 of the sheet; cell 39 is never drawn.
static constexpr int TILE_NUMBERS = 39;

void fill_random_decor(BITMAP* decor, BITMAP* all_tiles)
{
    // The bounds are the scenery's own size, read at each test.
    for (int y = 0; y < decor->h; y += LAID_TILE) {
        for (int x = 0; x < decor->w; x += LAID_TILE) {
            int element = std::rand() % TILE_NUMBERS;
            constexpr int LINE_RECUP_TILE = 58;
            lay_spaced_tile(all_tiles, element, decor, x, y, LINE_RECUP_TILE, __FILE__,
                            "recuperation tile");
        }
    }
}
