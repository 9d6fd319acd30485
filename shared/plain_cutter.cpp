#include "plain_cutter.h"

#include <allegro.h>

BITMAP* recup_element(BITMAP* scr, int tx, int ty, int nbcol, int element)
{
    BITMAP* bmp = create_bitmap(tx, ty);

    int x = (element % nbcol) * tx;
    int y = (element / nbcol) * ty;

    // Copied as it stands, mask colour included; the tile is not cleared.
    if (bmp)
        blit(scr, bmp, x, y, 0, 0, tx, ty);
    return bmp;
}
