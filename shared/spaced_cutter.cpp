#include "spaced_cutter.h"

#include <allegro.h>

BITMAP* recup_element(BITMAP* source, int tx, int ty, int startx, int starty, int nbcol,
                      int im_num)
{
    // The tile first: when it cannot be made there is nothing to copy into.
    BITMAP* tile = create_bitmap(tx, ty);
    if (!tile)
        return nullptr;

    int x = startx + (im_num % nbcol) * tx;
    int y = starty + (im_num / nbcol) * ty;
    blit(source, tile, x, y, 0, 0, tx, ty);
    return tile;
}
