// The tile cutter of randtiles and gridtiles: cells of equal size, counted
// row after row from a start position, one cell right after the other (the
// cell size is also the pitch).
#pragma once

struct BITMAP;

// A new tx x ty bitmap holding cell im_num of source, whose cell 0 has its
// top-left corner at (startx, starty) and whose rows hold nbcol cells.
// None when the library cannot make the bitmap; the sheet is then not read.
// The caller owns the tile and destroys it. Nothing checks that the cell
// lies inside the sheet: blit clips, and what it does not reach stays as
// create_bitmap left it.
BITMAP* recup_element(BITMAP* source, int tx, int ty, int startx, int starty, int nbcol,
                      int im_num);
