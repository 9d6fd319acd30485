/*
 * Draws up to sixteen frame images, each a solid colour inside a pink border, and maps a 565
 * colour back to its frame. Both ways go through hero_frame_rgb, so files and lookups agree.
 */
#include "hero_frames_fixture.h"

#include <allegro.h>

#include "headless.h"

namespace fs = std::filesystem;

rgb hero_frame_rgb(int letter, int frame)
{
    // Far apart in every channel of RGB565, none black, grey or pink.
    constexpr int LEVEL[4] = {40, 104, 168, 232};
    // Letter 1, frame 2 gives 104, 168 and 248 - 64 * 3 = 56.
    return {LEVEL[letter], LEVEL[frame], letter == frame ? 16 : 248 - 64 * ((letter + frame) % 4)};
}

std::uint16_t hero_frame_565(int letter, int frame)
{
    const rgb c = hero_frame_rgb(letter, frame);
    return static_cast<std::uint16_t>(c.r >> 3 << 11 | c.g >> 2 << 5 | c.b >> 3);
}

int hero_frame_of(std::uint16_t colour565)
{
    // Red alone tells the letter and green the frame, even after the 565 shifts, so at most one
    // pair matches.
    for (int letter = 0; letter < 4; letter++)
        for (int frame = 0; frame < 4; frame++)
            if (hero_frame_565(letter, frame) == colour565)
                return letter * 4 + frame;
    return -1;
}

void write_hero_frames(const fs::path& folder, const frame_files& files)
{
    start_headless_allegro();
    fs::create_directories(folder);
    for (int letter = 0; letter < 4; letter++)
        for (int frame = 0; frame < 4; frame++) {
            const std::string name =
                std::string("hero_") + HERO_LETTERS[letter] + std::to_string(frame);
            if (files.leave_out.count(name))
                continue;
            BITMAP* bmp = create_bitmap(files.w, files.h);
            clear_to_color(bmp, makecol(255, 0, 255));
            const rgb c = hero_frame_rgb(letter, frame);
            // rectfill paints both corners: with 32 pixels and a border of 2 it covers 2 to 29.
            rectfill(bmp, files.border, files.border, files.w - 1 - files.border,
                     files.h - 1 - files.border, makecol(c.r, c.g, c.b));
            save_bitmap((folder / (name + ".bmp")).c_str(), bmp, nullptr);
            destroy_bitmap(bmp);
        }
}
