#include "crowd.h"

#include <allegro.h>

#include "report.h"
#include "stage.h"

namespace crowd {

void init_all_bonhom(t_bonhom* tab[NB_BONHOM])
{
    constexpr int LINE_ALLOC_BONHOM = 160;
    for (int i = 0; i < NB_BONHOM; i++) {
        tab[i] = static_cast<t_bonhom*>(std::malloc(sizeof(t_bonhom)));
        if (!tab[i])
            error_report(LINE_ALLOC_BONHOM, __FILE__, "allocation bonhom");
        init_bonhom(tab[i]);
    }
}

int top(int* start, int wait, int (*read_clock)())
{
    if (read_clock() > *start + wait) {
        *start = read_clock();
        return 1;
    }
    return 0;
}

void move_all_bonhom(BITMAP* page, BITMAP* im[NBDIR][NB_FRAMES], t_bonhom* tab[NB_BONHOM],
                     int (*draw)())
{
    for (int i = 0; i < PLAYER; i++)
        move_bonhom(page, im, tab[i], draw);
}

// The step of 8 pixels of each direction, in the order of their values.
struct offset {
    int dx, dy;
};
constexpr offset STEP_OF[NBDIR] = {{0, -WALK_STEP}, {WALK_STEP, 0}, {0, WALK_STEP}, {-WALK_STEP, 0}};

void move_bonhom(BITMAP*, BITMAP* [NBDIR][NB_FRAMES], t_bonhom* b, int (*draw)())
{
    const int x = b->x + STEP_OF[b->dir].dx;
    const int y = b->y + STEP_OF[b->dir].dy;

    // The square under the moved box's top-left corner. Division truncates
    // toward zero, so a step up from row 0 (y = -8) still names row 0.
    const int cy1 = y / STAGE_TILE;
    const int cx1 = x / STAGE_TILE;

    if (box_on_walkable(x, y, b->tx, b->ty)) {
        b->y = y;
        b->x = x;
    } else {
        // The direction indexes the frame table: when no neighbour is
        // walkable (not possible with this MAP) the old one is kept.
        const int turn = choisir_direction(cx1, cy1, draw);
        if (turn >= 0)
            b->dir = turn;
    }
    b->imcourante = (b->imcourante + 1) % b->nbimage;
}

// Whether the neighbour of (column x, row y) in direction `dir` lies in the
// scenery and can be walked on.
static bool open_towards(int dir, int x, int y)
{
    switch (dir) {
    case UP:
        return y - 1 >= 0 && MAP[y - 1][x] == WALKABLE;
    case RIGHT:
        return x + 1 <= STAGE_COLUMNS - 1 && MAP[y][x + 1] == WALKABLE;
    case DOWN:
        return y + 1 <= STAGE_ROWS - 1 && MAP[y + 1][x] == WALKABLE;
    case LEFT:
        return x - 1 >= 0 && MAP[y][x - 1] == WALKABLE;
    }
    return false;
}

int choisir_direction(int x, int y, int (*draw)())
{
    const int pas = (draw() % 2) * 2 - 1; // -1 anticlockwise, +1 clockwise
    int dir = draw() % NBDIR;
    int res = -1;
    int cmpt = 0;
    do {
        dir = (dir + pas + NBDIR) % NBDIR; // turn first
        if (open_towards(dir, x, y))
            res = dir;
        cmpt++;
    } while (res < 0 && cmpt <= 3);
    return res;
}

} // namespace crowd
