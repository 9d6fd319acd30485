/*
 * Starts the library once per process and compares in-memory bitmaps pixel by pixel with getpixel.
 */
#include "headless.h"

#include <cerrno>
#include <cstdlib>

void start_headless_allegro()
{
    static bool started = false;
    if (!started) {
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
        started = true;
    }
    // Repeated on each call, because bitmaps created or loaded later take the current depth.
    set_color_depth(16);
}

std::uint16_t pixel16(BITMAP* bmp, int x, int y)
{
    return static_cast<std::uint16_t>(getpixel(bmp, x, y));
}

bool same_pixels(BITMAP* a, BITMAP* b)
{
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return false;
    return true;
}
