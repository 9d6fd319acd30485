// panview: scrolling one large image
//
// The first program of the series. It opens a 640x480 window, loads one
// picture much larger than the window and lets the arrow keys move a
// window-sized view over it, 8 pixels a frame, never past its edges.
// Escape ends the program; closing the window does nothing.
//
// What it teaches: starting Allegro, setting a graphics mode, loading a
// bitmap, and the scroll loop (read keys, clamp the view, blit, rest) that
// randtiles and gridtiles reuse.

#include <allegro.h>
#include <cstdlib>
#include <ctime>

#include "paths.h"
#include "report.h"
#include "scroll.h"

int main()
{
    // ---- Initialization ----------------------------------------------------
    // Without a display the library cannot start, and every later call would
    // crash: this one result is worth testing.
    if (allegro_init() != 0)
        error_report(__LINE__, __FILE__, startup_error());
    install_keyboard();
    install_timer(); // without it rest() does not really pause
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    set_color_depth(16);
    constexpr int LINE_GFX_MODE = 31;
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        error_report(LINE_GFX_MODE, __FILE__, allegro_error);

    // Loaded after the mode is set, so it is converted to 16 bits once.
    constexpr int LINE_LOAD_IMAGE = 35;
    BITMAP* image = load_image(".\\grand_ecran.bmp");
    if (!image)
        error_report(LINE_LOAD_IMAGE, __FILE__, "load image");

    // ---- Main loop: scroll until Escape ------------------------------------
    int x = 0;
    int y = 0;
    scroll_loop(image, &x, &y, false);

    // ---- De-initialization -------------------------------------------------
    destroy_bitmap(image);
    return 0; // the library's exit routine closes the window and keyboard
}
END_OF_MAIN()
