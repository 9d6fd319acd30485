// herostage: a character on a tile scenery
//
// The seventh program of the series. It lays a fixed 640x480 scenery of 15
// rows of 20 outlined tiles from the table MAP, puts keystroll's hero on a
// random grass square and walks it with the arrow keys, one 8-pixel step per
// key taken from the queue. Only grass (tile 3) can be walked on: a step
// that would put any corner of the hero's box on another tile, or off the
// scenery, is refused, though the hero still turns and shows its next frame.
// Escape ends the program.
//
// What it teaches: a scenery built once and copied into the back buffer
// before every picture (so the hero's old picture is wiped), and collision
// with the tile map by testing the four corners of the character's box.

#include <allegro.h>

#include "hero.h"
#include "report.h"
#include "stage.h"

// keystroll's hero: its record, directions and frames (hero.h), by their
// short names.
using namespace hero;

// Takes one key from the queue, applies the step rule of the scenery and
// draws the character's current frame into the back buffer.
void move_player(BITMAP* page, BITMAP* im[ENDDIR][NB_FRAMES], t_bonhom* p)
{
    const int scancode = readkey() >> 8;
    walk_on_stage(scancode, HERO_COMPASS, p);
    stretch_sprite(page, im[p->dir][p->imcourante], p->x, p->y, p->tx, p->ty);
}

void clean_sortie(BITMAP* decor, BITMAP* page, BITMAP* anim[ENDDIR][NB_FRAMES])
{
    destroy_bitmap(decor);
    destroy_bitmap(page);
    for (int i = 0; i < ENDDIR; i++)
        for (int j = 0; j < NB_FRAMES; j++)
            destroy_bitmap(anim[i][j]);
}

int main()
{
    BITMAP* iplay[ENDDIR][NB_FRAMES];
    t_bonhom b;
    t_bonhom* player = &b;

    // ---- Initialization ----------------------------------------------------
    // Without a display the library cannot start, and every later call would
    // crash: this one result is worth testing.
    if (allegro_init() != 0)
        error_report(__LINE__, __FILE__, startup_error());
    install_keyboard(); // no timer: nothing here pauses

    set_color_depth(16);
    constexpr int LINE_GFX_MODE = 104;
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) != 0)
        error_report(LINE_GFX_MODE, __FILE__, allegro_error);

    constexpr int LINE_CREATE_PAGE = 109;
    BITMAP* page = create_bitmap(SCREEN_W, SCREEN_H);
    if (!page)
        error_report(LINE_CREATE_PAGE, __FILE__, "create double buffer");

    // The scenery is built once, then shown whole.
    constexpr int LINE_DECOR_OR_TILES = 152;
    constexpr int LINE_CUT_TILE = 159;
    BITMAP* decor = construct_decor(LINE_DECOR_OR_TILES, LINE_CUT_TILE, __FILE__);
    blit(decor, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

    // On a random grass square. The generator is never seeded, so every run
    // starts on the same square, facing the same way.
    init_bonhom(player);

    constexpr int LINE_LOAD_FRAME = 122;
    recup_sprite(iplay, ".\\images\\player\\", LINE_LOAD_FRAME, __FILE__);

    // The first picture goes straight onto the scenery on the screen, always
    // frame 1 of the down row; the back buffer is used from the first key.
    stretch_sprite(screen, iplay[DOWN][1], player->x, player->y, player->tx, player->ty);

    // ---- Main loop: one step per key taken, until Escape -------------------
    // Each key redraws everything: the scenery wipes the hero's old picture.
    // The loop never pauses; keys still queued at Escape are never taken.
    while (!key[KEY_ESC]) {
        if (keypressed()) {
            blit(decor, page, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
            move_player(page, iplay, player);
            blit(page, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        }
    }

    // ---- De-initialization -------------------------------------------------
    clean_sortie(decor, page, iplay);
    return 0; // the library's exit routine closes the screen and keyboard
}
END_OF_MAIN()
