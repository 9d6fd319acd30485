// editorgrid: a full-screen map made with a tile editor
//
// The fourth program of the series. It lays a 1024x768 full-screen scenery
// of 24 rows of 32 tiles, 32 pixels each, from the table MAP, outlines every
// tile in grey, shows the scenery once and waits for Escape.
//
// What it teaches: a tile table written by a map editor, the tile cutter for
// a sheet of cells laid edge to edge, and drawing over a tile right after
// laying it (the grey grid that herostage and crowdroam draw the same way).

#include <allegro.h>

#include "editor_map.h"
#include "outlined_tiles.h"
#include "paths.h"
#include "report.h"

int main()
{
    // ---- Initialization ----------------------------------------------------
    // Without a display the library cannot start, and every later call would
    // crash: this one result is worth testing.
    if (allegro_init() != 0)
        error_report(__LINE__, __FILE__, startup_error());
    install_keyboard(); // no timer: nothing here pauses

    set_color_depth(16);
    constexpr int LINE_GFX_MODE = 84;
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 1024, 768, 0, 0) != 0)
        error_report(LINE_GFX_MODE, __FILE__, allegro_error);

    // Both are made before either is looked at: one report covers the two.
    constexpr int LINE_DECOR_OR_TILES = 90;
    BITMAP* decor = create_bitmap(1024, 768);
    BITMAP* all_tiles = load_image(".\\decor_mappy\\maptiles.BMP");
    if (!decor || !all_tiles)
        error_report(LINE_DECOR_OR_TILES, __FILE__, "creation bitmap decor ou load tiles");

    // Every tile of MAP, each outlined right after it is laid.
    constexpr int LINE_CUT_TILE = 97;
    lay_outlined_tiles(decor, all_tiles, MAP, LINE_CUT_TILE, __FILE__);

    // The scenery fills the screen and never changes: one copy is enough.
    blit(decor, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    destroy_bitmap(all_tiles);

    // ---- Main loop: wait for Escape ----------------------------------------
    // Only the key's present state counts; the loop neither pauses nor
    // yields, so it keeps one processor busy until Escape is down.
    while (!key[KEY_ESC]) {
    }

    // ---- De-initialization -------------------------------------------------
    destroy_bitmap(decor);
    return 0; // the library's exit routine closes the screen and keyboard
}
END_OF_MAIN()
