/*
 * Builds a test sheet whose pixels are hashed from their coordinates, and reads single cells back
 * for comparison.
 */
#include "sheet_fixture.h"

#include <allegro.h>

std::uint16_t outline_grey()
{
    return static_cast<std::uint16_t>(makecol(128, 128, 128));
}

static std::uint16_t scrambled(int x, int y)
{
    auto h = static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 13;
    return static_cast<std::uint16_t>(h);
}

BITMAP* make_distinct_sheet(int w, int h)
{
    const std::uint16_t grey = outline_grey();
    const auto mask = static_cast<std::uint16_t>(makecol(255, 0, 255));
    BITMAP* sheet = create_bitmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            std::uint16_t v = scrambled(x, y);
            // Flipping two bits moves a hash off all three reserved values: 0x07E0 becomes 0x07C1.
            // The mask is written afterwards, so it appears only at its chosen place.
            if (v == grey || v == OUTSIDE_SHEET || v == mask)
                v = static_cast<std::uint16_t>(v ^ 0x0021);
            if (x % 32 == MASK_PIXEL_X && y % 32 == MASK_PIXEL_Y)
                v = mask;
            putpixel(sheet, x, y, v);
        }
    return sheet;
}

std::uint16_t cell_pixel(BITMAP* sheet, int element, int x, int y)
{
    // Element 55 is column 15, row 2, so its cell starts at (480, 64).
    return static_cast<std::uint16_t>(
        getpixel(sheet, (element % 20) * 32 + x, (element / 20) * 32 + y));
}
