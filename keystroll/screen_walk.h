// keystroll's step rule: the character walks anywhere on the screen.
#pragma once

#include "hero.h"

// One key taken from the queue, given by its scan code: an arrow turns the
// character at once and tries a step of 8 pixels, kept only when the whole
// box stays on the screen_w x screen_h screen; every key shows the next
// frame.
void walk_in_screen(int scancode, hero::t_bonhom* p, int screen_w, int screen_h);
