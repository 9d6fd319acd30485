// keystroll: a character walked with the arrow keys
//
// The sixth program of the series and its first character under the
// player's control. It opens a 640x480 full screen, puts the hero at a
// random place and walks it one 8-pixel step for every key taken from the
// keyboard's queue, showing the next of the four frames of its direction at
// each key. The back buffer is never cleared, so the walk leaves a trail of
// the hero's earlier pictures. Escape ends the program.
//
// What it teaches: a character record (position, size, frames, direction),
// a frame table of four directions by four frames loaded from files, the key
// queue (keypressed, readkey) instead of the key-state array, and drawing a
// frame masked and stretched with stretch_sprite.

#include <allegro.h>
#include <cstdlib>

#include "hero.h"
#include "report.h"
#include "screen_walk.h"

// The hero's record, directions and frames (hero.h), by their short names.
using namespace hero;

// Gives the record its size, its frame count, a random place on the screen
// and a random direction. The generator is never seeded, so every run
// starts at the same place, facing the same way.
void init_bonhom(t_bonhom* b)
{
    b->tx = 32;
    b->ty = 32;
    b->x = std::rand() % (SCREEN_W - b->tx);
    b->y = std::rand() % (SCREEN_H - b->ty);
    b->nbimage = NB_FRAMES;
    b->imcourante = 0;
    b->dir = std::rand() % ENDDIR;
}

// Takes one key from the queue, applies it, and draws the character's
// current frame into the back buffer, over what the buffer already holds.
void move_player(BITMAP* page, BITMAP* im[ENDDIR][NB_FRAMES], t_bonhom* p)
{
    const int scancode = readkey() >> 8;
    walk_in_screen(scancode, p, SCREEN_W, SCREEN_H);
    stretch_sprite(page, im[p->dir][p->imcourante], p->x, p->y, p->tx, p->ty);
}

void clean_sortie(BITMAP* page, BITMAP* anim[ENDDIR][NB_FRAMES])
{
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
    constexpr int LINE_GFX_MODE = 61;
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) != 0)
        error_report(LINE_GFX_MODE, __FILE__, allegro_error);

    constexpr int LINE_CREATE_PAGE = 66;
    BITMAP* page = create_bitmap(SCREEN_W, SCREEN_H);
    if (!page)
        error_report(LINE_CREATE_PAGE, __FILE__, "create double buffer");

    init_bonhom(player);

    constexpr int LINE_LOAD_FRAME = 72;
    recup_sprite(iplay, ".\\player\\", LINE_LOAD_FRAME, __FILE__);

    // The first picture goes straight to the screen, always frame 1 of the
    // down row; the back buffer replaces it at the first key.
    stretch_sprite(screen, iplay[DOWN][1], player->x, player->y, player->tx, player->ty);

    // ---- Main loop: one step per key taken, until Escape -------------------
    // Escape is read from the key-state array, the arrows from the queue.
    // Nothing is drawn while no key waits, and the loop never pauses.
    while (!key[KEY_ESC]) {
        if (keypressed()) {
            move_player(page, iplay, player);
            blit(page, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        }
    }

    // ---- De-initialization -------------------------------------------------
    clean_sortie(page, iplay);
    return 0; // the library's exit routine closes the screen and keyboard
}
END_OF_MAIN()
