#include "stage.h"

#include <allegro.h>

#include "outlined_tiles.h"
#include "paths.h"
#include "report.h"

BITMAP* construct_decor(int line_decor_or_tiles, int line_cut_tile, const char* file)
{
    // Both made before either is looked at: one report covers the two.
    BITMAP* decor = create_bitmap(STAGE_W, STAGE_H);
    BITMAP* all_tiles = load_image(".\\images\\decor_mappy\\maptiles.BMP");
    if (!decor || !all_tiles)
        error_report(line_decor_or_tiles, file, "creation bitmap decor ou load tiles");

    lay_outlined_tiles(decor, all_tiles, MAP, line_cut_tile, file);
    destroy_bitmap(all_tiles);
    return decor;
}

static bool walkable(int column, int row)
{
    return MAP[row][column] == WALKABLE;
}

bool box_on_walkable(int x, int y, int tx, int ty)
{
    // The last row and column of the scenery, not of the screen.
    if (x < 0 || y < 0 || y + ty - 1 > STAGE_H - 1 || x + tx - 1 > STAGE_W - 1)
        return false;

    const int cy1 = y / STAGE_TILE;
    const int cx1 = x / STAGE_TILE;
    const int cy2 = (y + ty - 1) / STAGE_TILE;
    const int cx2 = (x + tx - 1) / STAGE_TILE;
    return walkable(cx1, cy1) && walkable(cx2, cy1) && walkable(cx1, cy2) && walkable(cx2, cy2);
}
