// Laying a scenery of 32-pixel tiles from a tile table, each tile outlined
// in grey: editorgrid's whole scenery, and the scenery builder of herostage
// and crowdroam.
#pragma once

#include <cstdint>

struct BITMAP;

// The sheet of 32-pixel tiles: square cells, twenty to a row.
constexpr int PLAIN_TILE = 32;
constexpr int PLAIN_SHEET_COLUMNS = 20;

// Cuts cell `element` of all_tiles, copies it whole to (screenx, screeny) in
// decor, draws its grey outline from that corner to 32 pixels right and down
// (both corners included) and destroys the tile. A tile that cannot be cut
// ends the program with "erreur ligne <line>, fichier <file>: recup tiles et
// construction decor".
void lay_outlined_tile(BITMAP* decor, BITMAP* all_tiles, int element, int screenx, int screeny,
                       int line, const char* file);

// Every tile of the table, row by row from the top, each row left to right.
// The outline's right and bottom sides fall on the next tiles, which cover
// them and draw their own, so only the lines on multiples of 32 remain.
// `line` and `file` are the calling program's, for its report.
template <int ROWS, int COLUMNS>
void lay_outlined_tiles(BITMAP* decor, BITMAP* all_tiles,
                        const std::int16_t (&map)[ROWS][COLUMNS], int line, const char* file)
{
    for (int mapy = 0; mapy < ROWS; mapy++)
        for (int mapx = 0; mapx < COLUMNS; mapx++)
            lay_outlined_tile(decor, all_tiles, map[mapy][mapx], mapx * PLAIN_TILE,
                              mapy * PLAIN_TILE, line, file);
}
