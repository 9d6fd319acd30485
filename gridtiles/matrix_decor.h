// gridtiles' scenery: 25 rows of 25 tiles laid from the tile table `map`.
#pragma once

#include <cstdint>

struct BITMAP;

constexpr int MAP_SIDE = 25; // tiles a row, and rows

// The tile number of row r, column c is map[MAP_SIDE * r + c]: one flat
// table, rows one after the other, top row first.
extern const std::int32_t map[MAP_SIDE * MAP_SIDE];

// Fills decor with 32x32 tiles from its top-left corner, rows from the top,
// each row from the left, as far as decor's own width and height reach; the
// tiles' numbers come from `map`, read by one running index, and no
// further than its last entry: a scenery of more than the table's 625
// tiles keeps the ones past it as they were. A tile that cannot be cut
// ends the program with the report of line 92.
void fill_matrix_decor(BITMAP* decor, BITMAP* all_tiles);
