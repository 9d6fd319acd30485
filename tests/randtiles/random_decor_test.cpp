// randtiles' build: one rand() % 39 per tile, drawn before its cut, tiles
// laid row after row over the scenery's own size, the last ones clipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "headless.h"
#include "index_sheet.h"
#include "random_decor.h"

namespace {

constexpr int SHEET_W = 330;
constexpr int SHEET_H = 132;

struct Scenery {
    int w, h;
    int columns, rows; // tiles laid across and down
    unsigned seed;
};

const Scenery sceneries[] = {
    {2000, 2000, 63, 63, 20240611u}, // the program's: 3969 tiles, 1984 clipped to 16
    {100, 70, 4, 3, 7u},             // bounds come from the bitmap, not constants
    {32, 32, 1, 1, 1u},
    {33, 1, 2, 1, 99u},
};

// Every pixel of the scenery is checked against the tile the replayed draws
// put there; in the 2000x2000 one the last 16 columns and rows must hold the
// left and upper halves of the tiles at 1984.
TEST(FillRandomDecor, LaysOneDrawnTileAfterAnotherRowByRow)
{
    start_headless_allegro();
    BITMAP* sheet = make_index_sheet(SHEET_W, SHEET_H);

    for (const Scenery& s : sceneries) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        BITMAP* decor = create_bitmap(s.w, s.h);
        clear_to_color(decor, UNTOUCHED);

        std::srand(s.seed);
        fill_random_decor(decor, sheet);
        const int after_build = std::rand();

        // The same seed replayed: the build's draws, in laying order.
        std::srand(s.seed);
        std::vector<int> drawn(static_cast<size_t>(s.columns * s.rows));
        for (int& n : drawn)
            n = std::rand() % 39;
        EXPECT_EQ(std::rand(), after_build) << "the build drew another count of numbers";

        int wrong = 0;
        int first_x = -1, first_y = -1;
        for (int y = 0; y < s.h; y++) {
            for (int x = 0; x < s.w; x++) {
                const int n = drawn[static_cast<size_t>((y / 32) * s.columns + x / 32)];
                const int want = index_at(SHEET_W, 33 * (n % 10) + x % 32, 33 * (n / 10) + y % 32);
                if (getpixel(decor, x, y) != want && wrong++ == 0) {
                    first_x = x;
                    first_y = y;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first wrong pixel at (" << first_x << ", " << first_y << ")";
        destroy_bitmap(decor);
    }
    destroy_bitmap(sheet);
}

} // namespace
