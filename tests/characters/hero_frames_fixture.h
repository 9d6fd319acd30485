// Sixteen frame files hero_d0.bmp ... hero_r3.bmp in which every frame can
// be told apart: a solid colour of its own inside a pink (mask colour)
// border, so a test sees which frame is drawn, and that the border is not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

// The files' row letters in the order they are loaded: d(own), u(p),
// l(eft), r(ight). A frame is named by its letter's index here and its
// number 0 to 3, whatever a program's direction values are.
constexpr char HERO_LETTERS[4] = {'d', 'u', 'l', 'r'};

struct frame_files {
    int w = 32, h = 32; // size of every frame image
    int border = 2;     // width of the pink border, in pixels of the image
    std::set<std::string> leave_out = {}; // names not written, e.g. "hero_l2"
};

// Writes the frames into `folder` (created if needed). Needs headless
// Allegro, which this starts.
void write_hero_frames(const std::filesystem::path& folder, const frame_files& files = {});

// The inside colour of frame `frame` of row letter `letter` (index into
// HERO_LETTERS): as RGB, and as the RGB565 a screen grab reads.
struct rgb {
    int r, g, b;
};
rgb hero_frame_rgb(int letter, int frame);
std::uint16_t hero_frame_565(int letter, int frame);

// Which frame a 565 colour is, as letter * 4 + frame, or -1 for none.
int hero_frame_of(std::uint16_t colour565);
