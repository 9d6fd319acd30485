#include "spaced_tile_lay.h"

#include <allegro.h>

#include "report.h"
#include "spaced_cutter.h"

// Layout of the sheet, the same for both programs.
static constexpr int CELL = 33;
static constexpr int SHEET_COLUMNS = 10;

void lay_spaced_tile(BITMAP* all_tiles, int element, BITMAP* decor, int x, int y, int line,
                     const char* file, const char* reason)
{
    BITMAP* bmp = recup_element(all_tiles, CELL, CELL, 0, 0, SHEET_COLUMNS, element);
    if (!bmp)
        error_report(line, file, reason);

    // Only the tile: the cell's last column and row are the separator.
    blit(bmp, decor, 0, 0, x, y, LAID_TILE, LAID_TILE);
    destroy_bitmap(bmp);
}
