/*
 * Turns an arrow's scan code into a pixel shift and a direction value from the caller's table,
 * checking no bounds.
 */
#include "arrow_step.h"

#include <allegro.h>

void arrow_step(int scancode, compass dirs, int* x, int* y, int* dir)
{
    switch (scancode) {
    case KEY_UP:
        *y -= WALK_STEP;
        *dir = dirs.up;
        break;
    // Y grows down the screen, so 40 becomes 48.
    case KEY_DOWN:
        *y += WALK_STEP;
        *dir = dirs.down;
        break;
    case KEY_LEFT:
        *x -= WALK_STEP;
        *dir = dirs.left;
        break;
    case KEY_RIGHT:
        *x += WALK_STEP;
        *dir = dirs.right;
        break;
    default:
        break;
    }
}
