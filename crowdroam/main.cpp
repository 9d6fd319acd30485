// crowdroam: the player among a wandering crowd
//
// The last program of the series. On herostage's scenery, fifty characters
// wander on their own: about ten times a second each takes an 8-pixel step
// its way, and where its way is blocked it turns to a walkable side. The
// player walks among them with the arrow keys, one step per key taken from
// the queue, stopped only by the scenery. The crowd starts at the first key;
// Escape ends the program.
//
// What it teaches: many characters kept as records on the heap, a beat
// paced by an elapsed-time clock instead of a pause (the loop redraws as
// fast as it can, the crowd moves only on the beat), a simple rule that
// turns a blocked character, and drawing order (the player last, on top).

#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "crowd.h"
#include "paths.h"
#include "report.h"
#include "stage.h"

// crowdroam's own record and directions, not keystroll's hero (crowd.h), by
// their short names.
using namespace crowd;

// Fills the frame table from ".\images\player\", row by row in the order of
// the files d, u, l, r, each into the row of its direction. Each frame is
// tested as soon as it is loaded: the first one missing ends the program.
void recup_sprite(BITMAP* p[NBDIR][NB_FRAMES])
{
    constexpr int LINE_LOAD_DOWN = 224;
    constexpr int LINE_LOAD_UP = 231;
    constexpr int LINE_LOAD_LEFT = 238;
    constexpr int LINE_LOAD_RIGHT = 245;
    constexpr struct {
        int dir;
        const char* pattern;
        int line;
        const char* reason;
    } ROWS[NBDIR] = {
        {DOWN, ".\\images\\player\\hero_d%d.bmp", LINE_LOAD_DOWN, "load DOWN"},
        {UP, ".\\images\\player\\hero_u%d.bmp", LINE_LOAD_UP, "load UP"},
        {LEFT, ".\\images\\player\\hero_l%d.bmp", LINE_LOAD_LEFT, "LEFT"},
        {RIGHT, ".\\images\\player\\hero_r%d.bmp", LINE_LOAD_RIGHT, "load RIGHT"},
    };
    char nom[256];
    for (const auto& row : ROWS)
        for (int i = 0; i < NB_FRAMES; i++) {
            std::snprintf(nom, sizeof nom, row.pattern, i);
            p[row.dir][i] = load_image(nom);
            if (!p[row.dir][i])
                error_report(row.line, __FILE__, row.reason);
        }
}

// All 51 characters, entry 0 first: each is drawn over those before it, and
// the player, entry 50, over them all.
void affiche_bonhom(BITMAP* page, BITMAP* im[NBDIR][NB_FRAMES], t_bonhom* tab[NB_BONHOM])
{
    for (int i = 0; i < NB_BONHOM; i++) {
        const t_bonhom* b = tab[i];
        stretch_sprite(page, im[b->dir][b->imcourante], b->x, b->y, b->tx, b->ty);
    }
}

// Takes one key from the queue and applies the step rule of the scenery to
// the player. It draws nothing: affiche_bonhom draws the player with the
// others.
void move_player(BITMAP*, BITMAP* [NBDIR][NB_FRAMES], t_bonhom* p)
{
    const int scancode = readkey() >> 8;
    walk_on_stage(scancode, CROWD_COMPASS, p);
}

void clean_sortie(BITMAP* decor, BITMAP* page, BITMAP* anim[NBDIR][NB_FRAMES],
                  t_bonhom* bonh[NB_BONHOM])
{
    destroy_bitmap(decor);
    destroy_bitmap(page);
    for (int i = 0; i < NBDIR; i++)
        for (int j = 0; j < NB_FRAMES; j++)
            destroy_bitmap(anim[i][j]);
    for (int i = 0; i < NB_BONHOM; i++)
        std::free(bonh[i]);
}

int main()
{
    BITMAP* anim[NBDIR][NB_FRAMES];
    t_bonhom* bonh[NB_BONHOM];

    // ---- Initialization ----------------------------------------------------
    // Without a display the library cannot start, and every later call would
    // crash: this one result is worth testing.
    if (allegro_init() != 0)
        error_report(__LINE__, __FILE__, startup_error());
    install_keyboard(); // no timer: the beat reads a clock, nothing pauses
    std::srand(static_cast<unsigned>(std::time(nullptr))); // a new crowd each run
    set_color_depth(16);

    constexpr int LINE_GFX_MODE = 115;
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) != 0)
        error_report(LINE_GFX_MODE, __FILE__, allegro_error);

    constexpr int LINE_CREATE_PAGE = 120;
    BITMAP* page = create_bitmap(SCREEN_W, SCREEN_H);
    if (!page)
        error_report(LINE_CREATE_PAGE, __FILE__, "create double buffer");

    // herostage's scenery, built by the same code, shown whole.
    constexpr int LINE_DECOR_OR_TILES = 183;
    constexpr int LINE_CUT_TILE = 190;
    BITMAP* decor = construct_decor(LINE_DECOR_OR_TILES, LINE_CUT_TILE, __FILE__);
    blit(decor, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

    recup_sprite(anim);
    init_all_bonhom(bonh);

    // The first picture: everyone in frame 0 of their start direction,
    // straight onto the screen. It stays until a key is pressed; that key is
    // thrown away.
    affiche_bonhom(screen, anim, bonh);
    readkey();
    int start = elapsed_ms();

    // ---- Main loop: redraw every turn, the crowd moves on the beat ---------
    constexpr int BEAT = 100; // ms; a beat comes only once more than this has passed
    while (!key[KEY_ESC]) {
        blit(decor, page, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        if (top(&start, BEAT))
            move_all_bonhom(page, anim, bonh);
        if (keypressed())
            move_player(page, anim, bonh[PLAYER]);
        affiche_bonhom(page, anim, bonh);
        blit(page, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }

    // ---- De-initialization -------------------------------------------------
    clean_sortie(decor, page, anim, bonh);
    return 0; // the library's exit routine closes the screen and keyboard
}
END_OF_MAIN()
