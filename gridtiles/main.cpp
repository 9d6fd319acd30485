// gridtiles: a scenery laid from a table of tile numbers
//
// The third program of the series. It lays an 800x800 scenery of 25 rows of
// 25 tiles, each tile the cell of the sheet ".\kit_de_tiles.bmp" that the
// table `map` names for its place, then scrolls the scenery in a 640x480
// window with the arrow keys, as panview does, and prints the view position
// in the top-left corner. Escape ends the program.
//
// What it teaches: a tile map, a table of tile numbers read in row order,
// turned into a scenery with the tile cutter of randtiles; and drawing text
// over the screen with textprintf_ex.

#include <allegro.h>
#include <cstdlib>
#include <ctime>

#include "matrix_decor.h"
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
    install_mouse(); // installed, never read
    std::srand(static_cast<unsigned>(std::time(nullptr))); // seeded, never drawn from

    set_color_depth(16);
    constexpr int LINE_GFX_MODE = 79;
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        error_report(LINE_GFX_MODE, __FILE__, allegro_error);

    // Both made before either is tested: one report covers a missing sheet
    // and a scenery the library could not make.
    constexpr int LINE_LOAD_IMAGE = 84;
    BITMAP* all_tiles = load_image(".\\kit_de_tiles.bmp");
    BITMAP* decor = create_bitmap(800, 800);
    if (!all_tiles || !decor)
        error_report(LINE_LOAD_IMAGE, __FILE__, "load image");

    // ---- Build the scenery from the table, then let the sheet go -----------
    fill_matrix_decor(decor, all_tiles);
    destroy_bitmap(all_tiles);

    // ---- Main loop: scroll until Escape, the position printed each turn ----
    int x = 0;
    int y = 0;
    scroll_loop(decor, &x, &y, true);

    // ---- De-initialization -------------------------------------------------
    destroy_bitmap(decor);
    return 0; // the library's exit routine closes the window and the inputs
}
END_OF_MAIN()
