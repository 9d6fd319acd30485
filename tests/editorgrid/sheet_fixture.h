// A tile sheet in which every cell, and every pixel within a cell, can be
// told apart, so a tile taken from the wrong place or shifted shows.
#pragma once

#include <cstdint>

struct BITMAP;

// Two values the sheet never holds elsewhere: the outline grey, so that grey
// in a scenery can only come from an outline, and OUTSIDE_SHEET, used by
// tests to paint what lies beyond a sheet.
std::uint16_t outline_grey();
constexpr std::uint16_t OUTSIDE_SHEET = 0x07E0;

// Where each cell holds the mask colour, which a tile keeps like any other.
constexpr int MASK_PIXEL_X = 5;
constexpr int MASK_PIXEL_Y = 7;

// A new w x h 16-bit sheet of 32-pixel cells (needs headless Allegro).
BITMAP* make_distinct_sheet(int w, int h);

// The picture of cell `element` of a sheet of 32-pixel cells, twenty a row,
// at (x, y) within the cell.
std::uint16_t cell_pixel(BITMAP* sheet, int element, int x, int y);
