/*
 * Moves a view over a bitmap with the arrow keys: each turn of the loop samples the keys, steps
 * and clamps the caller's position, copies that part of the bitmap to the screen and rests.
 */
#include "scroll.h"

#include <allegro.h>

static constexpr int STEP = 8;   // pixels per arrow key per turn
static constexpr int PAUSE = 20; // ms per turn

void scroll_step(arrow_keys held, int bitmap_w, int bitmap_h, int screen_w, int screen_h,
                 int* x, int* y)
{
    if (held.left) {
        *x -= STEP;
        if (*x < 0)
            *x = 0;
    }
    if (held.right) {
        *x += STEP;
        // The last position that still fills the screen: a bitmap 1000 pixels wide on a 640-pixel
        // screen stops at 360.
        if (*x > bitmap_w - screen_w)
            *x = bitmap_w - screen_w;
    }
    if (held.up) {
        *y -= STEP;
        if (*y < 0)
            *y = 0;
    }
    if (held.down) {
        *y += STEP;
        if (*y > bitmap_h - screen_h)
            *y = bitmap_h - screen_h;
    }
}

void scroll_loop(BITMAP* scrolled, int* x, int* y, bool print_position)
{
    while (!key[KEY_ESC]) {
        arrow_keys held = {key[KEY_LEFT] != 0, key[KEY_RIGHT] != 0, key[KEY_UP] != 0,
                           key[KEY_DOWN] != 0};
        scroll_step(held, scrolled->w, scrolled->h, SCREEN_W, SCREEN_H, x, y);

        // No back buffer: the view goes straight to the screen.
        blit(scrolled, screen, *x, *y, 0, 0, SCREEN_W, SCREEN_H);
        // Printed after the blit, which would otherwise cover the text.
        if (print_position)
            textprintf_ex(screen, font, 15, 15, makecol(255, 255, 255), -1,
                          "position : x = %3d, y= %3d", *x, *y);
        rest(PAUSE);
    }
}
