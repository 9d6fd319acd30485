// The scroll loop of panview, which randtiles and gridtiles run too: the
// arrow keys move a screen-sized view over a bitmap larger than the screen.
#pragma once

struct BITMAP;

// The arrow keys that are down in one turn of the loop.
struct arrow_keys {
    bool left, right, up, down;
};

// One turn's move of the view position (x, y) over a bitmap of
// bitmap_w x bitmap_h seen through a screen of screen_w x screen_h.
// Left, Right, Up, Down in that order, 8 pixels each; each key's clamp bounds
// only the side it moves towards, right after its own step.
void scroll_step(arrow_keys held, int bitmap_w, int bitmap_h, int screen_w, int screen_h,
                 int* x, int* y);

// Until Escape is down: move the view by the arrow keys, copy it to the
// screen, (gridtiles) print the position over it, pause 20 ms.
void scroll_loop(BITMAP* scrolled, int* x, int* y, bool print_position);
