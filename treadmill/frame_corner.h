// Where treadmill draws its frames: one corner for all ten, fixed from the
// size of frame 0 so that a frame of that size sits in the window's middle.
#pragma once

struct frame_corner {
    int x, y;
};

// Each half is truncated on its own before the subtraction: a 61x101 frame
// in 800x600 gives (400 - 30, 300 - 50), not ((800 - 61) / 2, ...). A frame
// larger than the window gives a negative corner; the drawing is clipped.
constexpr frame_corner place_frame(int screen_w, int screen_h, int frame_w, int frame_h)
{
    return {screen_w / 2 - frame_w / 2, screen_h / 2 - frame_h / 2};
}
