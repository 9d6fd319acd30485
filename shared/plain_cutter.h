// The tile cutter of editorgrid, herostage and crowdroam: square cells laid
// edge to edge from the sheet's top-left corner, nbcol to a row. The cell
// size is also the step from one cell to the next.
#pragma once

struct BITMAP;

// A new tx x ty bitmap holding cell `element` of scr, the cell whose top-left
// pixel is ((element % nbcol) * tx, (element / nbcol) * ty). None when the
// library cannot make the bitmap. The caller owns the tile and destroys it.
// Nothing checks that the cell lies on the sheet: blit clips, and what it
// does not reach stays as create_bitmap left it.
BITMAP* recup_element(BITMAP* scr, int tx, int ty, int nbcol, int element);
