// Laying one tile of the 33-pixel-pitch sheet (".\kit_de_tiles.bmp"), the
// step that randtiles and gridtiles repeat for every tile of their scenery.
#pragma once

struct BITMAP;

// Side of a laid tile, and so the step between tiles in the scenery. A cell
// of the sheet is one pixel more each way: a separator line that never shows.
constexpr int LAID_TILE = 32;

// Cuts cell `element` of the sheet (33x33 cells, ten a row, from the
// top-left corner), lays its top-left 32x32 pixels at (x, y) in decor and
// destroys the cut tile. A tile that cannot be cut ends the program with the
// error report "erreur ligne <line>, fichier <file>: <reason>".
void lay_spaced_tile(BITMAP* all_tiles, int element, BITMAP* decor, int x, int y, int line,
                     const char* file, const char* reason);
