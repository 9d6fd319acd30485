// Starting Allegro without a display, for tests of drawing code.
#pragma once

#include <allegro.h>
#include <cstdint>

// Starts the library with no system driver (once per process) and selects
// 16-bit colour, the depth of every program's bitmaps.
void start_headless_allegro();

// The raw value of a pixel of a 16-bit bitmap, for comparing bitmaps made
// here. Not RGB565: headless, the library puts red in the low bits.
std::uint16_t pixel16(BITMAP* bmp, int x, int y);

// True when both bitmaps have the same size and the same pixels.
bool same_pixels(BITMAP* a, BITMAP* b);
