#include "screen_walk.h"

void walk_in_screen(int scancode, hero::t_bonhom* p, int screen_w, int screen_h)
{
    // The step is tried on copies; the record takes it only if it fits.
    int x = p->x;
    int y = p->y;
    const int tx = p->tx;
    const int ty = p->ty;
    arrow_step(scancode, hero::HERO_COMPASS, &x, &y, &p->dir);

    if (x >= 0 && y >= 0 && y + ty - 1 < screen_h && x + tx - 1 < screen_w) {
        p->y = y;
        p->x = x;
    }
    p->imcourante = (p->imcourante + 1) % p->nbimage;
}
