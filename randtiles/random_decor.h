// randtiles' scenery: tiles drawn at random among the first 39 cells of the
// 33-pixel-pitch sheet, laid row after row.
#pragma once

struct BITMAP;

// Fills decor with 32x32 tiles from its top-left corner, rows from the top,
// each row from the left, as far as decor's own width and height reach (the
// last column and row are clipped to its edges). One rand() % 39 per tile,
// drawn just before that tile is cut. A tile that cannot be cut ends the
// program with the report of line 58.
void fill_random_decor(BITMAP* decor, BITMAP* all_tiles);
