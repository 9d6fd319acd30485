/*
 * Cuts one tile from the sheet, copies it into the scenery, outlines it there and frees it.
 */
#include "outlined_tiles.h"

#include <allegro.h>

#include "plain_cutter.h"
#include "report.h"

void lay_outlined_tile(BITMAP* decor, BITMAP* all_tiles, int element, int screenx, int screeny,
                       int line, const char* file)
{
    BITMAP* bmp = recup_element(all_tiles, PLAIN_TILE, PLAIN_TILE, PLAIN_SHEET_COLUMNS, element);
    // error_report does not return, so the blit below has a tile.
    if (!bmp)
        error_report(line, file, "recup tiles et construction decor");

    blit(bmp, decor, 0, 0, screenx, screeny, PLAIN_TILE, PLAIN_TILE);
    rect(decor, screenx, screeny, screenx + PLAIN_TILE, screeny + PLAIN_TILE,
         makecol(128, 128, 128));
    destroy_bitmap(bmp);
}
