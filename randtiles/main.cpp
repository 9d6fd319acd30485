// randtiles: a scenery of random tiles
//
// The second program of the series. It cuts numbered 32x32 tiles out of a
// tile sheet (".\kit_de_tiles.bmp", 33-pixel cells, ten a row), lays 63 rows
// of 63 of them, each drawn at random, into a 2000x2000 scenery, then
// scrolls that scenery in a 640x480 window with the arrow keys, as panview
// scrolls its image. Escape ends the program.
//
// What it teaches: cutting a cell out of a tile sheet (recup_element),
// building a scenery larger than the screen in a memory bitmap before
// anything is shown, and owning every bitmap made on the way.

#include <allegro.h>
#include <cstdlib>
#include <ctime>

#include "paths.h"
#include "random_decor.h"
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
    install_mouse(); // installed, never read
    std::srand(static_cast<unsigned>(std::time(nullptr))); // a new scenery each run

    set_color_depth(16);
    constexpr int LINE_GFX_MODE = 44;
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        error_report(LINE_GFX_MODE, __FILE__, allegro_error);

    // Both made before either is tested: one report covers a missing sheet
    // and a scenery the library could not make.
    constexpr int LINE_LOAD_IMAGE = 49;
    BITMAP* all_tiles = load_image(".\\kit_de_tiles.bmp");
    BITMAP* decor = create_bitmap(2000, 2000);
    if (!all_tiles || !decor)
        error_report(LINE_LOAD_IMAGE, __FILE__, "load image");

    // ---- Build the scenery, then let the sheet go --------------------------
    fill_random_decor(decor, all_tiles);
    destroy_bitmap(all_tiles);

    // ---- Main loop: scroll until Escape ------------------------------------
    int x = 0;
    int y = 0;
    scroll_loop(decor, &x, &y, false);

    // ---- De-initialization -------------------------------------------------
    destroy_bitmap(decor);
    return 0; // the library's exit routine closes the window and the inputs
}
END_OF_MAIN()
