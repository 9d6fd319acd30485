// treadmill: a walk cycle on the spot
//
// The fifth program of the series and its first animation. It loads ten
// pictures of one character in the poses of a walk and plays them one after
// another at the same place in the middle of an 800x600 window, 40 ms each,
// so the character walks without moving. Escape ends the program.
//
// What it teaches: a back buffer (clear, draw, copy whole to the screen),
// frames drawn masked so their pink background lets the black show through,
// and pacing an animation with rest().

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

#include "frame_corner.h"
#include "paths.h"
#include "report.h"

constexpr int FRAME_COUNT = 10;
constexpr int FRAME_PAUSE = 40; // ms after each frame

int main()
{
    // ---- Initialization ----------------------------------------------------
    // Without a display the library cannot start, and every later call would
    // crash: this one result is worth testing.
    if (allegro_init() != 0)
        error_report_three_lines(startup_error(), __LINE__, __FILE__);
    install_keyboard();
    install_timer(); // without it rest() does not really pause

    set_color_depth(16);
    constexpr int LINE_GFX_MODE = 35;
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0) != 0)
        error_report_three_lines(allegro_error, LINE_GFX_MODE, __FILE__);

    constexpr int LINE_CREATE_PAGE = 40;
    BITMAP* page = create_bitmap(SCREEN_W, SCREEN_H);
    if (!page)
        error_report_three_lines("create page", LINE_CREATE_PAGE, __FILE__);

    // In order; the first frame that does not load ends the program, so the
    // later files are never opened.
    constexpr int LINE_LOAD_IMAGES = 47;
    BITMAP* frames[FRAME_COUNT];
    char image_path[80];
    for (int n = 0; n < FRAME_COUNT; n++) {
        std::snprintf(image_path, sizeof image_path, ".//images//bonh%d.bmp", n);
        frames[n] = load_image(image_path);
        if (!frames[n])
            error_report_three_lines("load images", LINE_LOAD_IMAGES, __FILE__);
    }

    // Set once from frame 0: every frame is drawn from the same corner.
    const frame_corner corner = place_frame(SCREEN_W, SCREEN_H, frames[0]->w, frames[0]->h);
    const int x = corner.x;
    const int y = corner.y;
    int cur_frame = 0;

    // ---- Main loop: play the cycle until Escape ----------------------------
    while (!key[KEY_ESC]) {
        clear_bitmap(page);
        draw_sprite(page, frames[cur_frame], x, y);
        cur_frame = (cur_frame + 1) % FRAME_COUNT;
        blit(page, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        rest(FRAME_PAUSE);
    }

    // ---- De-initialization -------------------------------------------------
    destroy_bitmap(page);
    for (BITMAP* frame : frames)
        destroy_bitmap(frame);
    std::exit(0); // the library's exit routine then closes the window
}
END_OF_MAIN()
