// A tile sheet for exact checks: the 16-bit value of each pixel is its own
// index in the sheet, y * width + x, so every pixel copied out of it tells
// where it came from.
#pragma once

#include <allegro.h>

// The value of the sheet's pixel (x, y) in a sheet `width` pixels wide.
inline int index_at(int width, int x, int y)
{
    return y * width + x;
}

// A width x height sheet of index pixels; at most 65536 pixels, so that
// every index fits a 16-bit pixel.
inline BITMAP* make_index_sheet(int width, int height)
{
    BITMAP* sheet = create_bitmap(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            putpixel(sheet, x, y, index_at(width, x, y));
    return sheet;
}

// Writes an index sheet as a BMP for a program to load. save_bitmap writes
// 24 bits a pixel, and every 16-bit colour survives the trip, so the sheet's
// pixels stay all different. (A program with a display may order the
// channels of its 16-bit pixels otherwise than the headless library: compare
// what it shows as RGB565, not as raw pixel values.)
inline bool save_index_sheet(const char* path, int width, int height)
{
    BITMAP* sheet = make_index_sheet(width, height);
    const bool saved = save_bitmap(path, sheet, nullptr) == 0;
    destroy_bitmap(sheet);
    return saved;
}

// A value no index sheet used here holds, to paint a scenery before a build
// so that a pixel the build leaves alone shows.
constexpr int UNTOUCHED = 0xFFFF;
