// The seven-argument tile cutter: a new cell-sized tile holding cell n,
// counted row after row from the start position at the cell size's pitch.
#include <gtest/gtest.h>

#include "headless.h"
#include "index_sheet.h"
#include "spaced_cutter.h"
#include "spaced_tile_lay.h"

namespace {

constexpr int SHEET_W = 330;
constexpr int SHEET_H = 132;

struct Cut {
    const char* what;
    int tx, ty, startx, starty, nbcol, im_num;
    int corner_x, corner_y; // where the cell starts in the sheet
};

const Cut cuts[] = {
    {"cell 0", 33, 33, 0, 0, 10, 0, 0, 0},
    {"cell 9 ends the first row", 33, 33, 0, 0, 10, 9, 297, 0},
    {"cell 10 starts the second row", 33, 33, 0, 0, 10, 10, 0, 33},
    {"cell 38", 33, 33, 0, 0, 10, 38, 264, 99},
    {"start position moves every cell", 33, 33, 5, 7, 10, 12, 5 + 66, 7 + 33},
    {"width is the across pitch, height the down pitch", 20, 10, 0, 0, 4, 6, 40, 10},
    {"rows of one cell", 16, 12, 3, 0, 1, 5, 3, 60},
};

// Every pixel of the tile, its separator column and row included.
TEST(RecupElement, CopiesTheWholeCell)
{
    start_headless_allegro();
    BITMAP* sheet = make_index_sheet(SHEET_W, SHEET_H);

    for (const Cut& c : cuts) {
        BITMAP* tile = recup_element(sheet, c.tx, c.ty, c.startx, c.starty, c.nbcol, c.im_num);
        ASSERT_NE(tile, nullptr) << c.what;
        EXPECT_EQ(tile->w, c.tx) << c.what;
        EXPECT_EQ(tile->h, c.ty) << c.what;
        int wrong = 0;
        for (int py = 0; py < c.ty; py++)
            for (int px = 0; px < c.tx; px++)
                if (getpixel(tile, px, py) != index_at(SHEET_W, c.corner_x + px, c.corner_y + py))
                    wrong++;
        EXPECT_EQ(wrong, 0) << c.what;
        destroy_bitmap(tile);
    }
    destroy_bitmap(sheet);
}

// A 329x131 sheet lacks the separators of the last column and row of cells;
// the 32x32 that the programs lay is whole in every cell they draw, and the
// tile keeps its size, even for a cell wholly outside the sheet.
TEST(RecupElement, SheetOfTheLeastSizeStillGivesEveryLaidPixel)
{
    start_headless_allegro();
    constexpr int W = 329;
    constexpr int H = 131;
    BITMAP* sheet = make_index_sheet(W, H);

    for (int n = 0; n <= 38; n++) {
        BITMAP* tile = recup_element(sheet, 33, 33, 0, 0, 10, n);
        ASSERT_NE(tile, nullptr) << "cell " << n;
        int wrong = 0;
        for (int py = 0; py < 32; py++)
            for (int px = 0; px < 32; px++)
                if (getpixel(tile, px, py) != index_at(W, 33 * (n % 10) + px, 33 * (n / 10) + py))
                    wrong++;
        EXPECT_EQ(wrong, 0) << "cell " << n;
        destroy_bitmap(tile);
    }

    BITMAP* outside = recup_element(sheet, 33, 33, 0, 0, 10, 55);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->w, 33);
    EXPECT_EQ(outside->h, 33);
    destroy_bitmap(outside);
    destroy_bitmap(sheet);
}

// Sizes create_bitmap refuses (measured: a negative side gives none). The
// sheet passed is null, so a cutter that went on to read it would crash.
TEST(RecupElement, GivesNoneWithoutReadingTheSheetWhenNoTileCanBeMade)
{
    start_headless_allegro();
    const struct {
        int tx, ty;
    } refused[] = {{-33, 33}, {33, -33}, {-1, 1}};

    for (const auto& r : refused)
        EXPECT_EQ(recup_element(nullptr, r.tx, r.ty, 0, 0, 10, 38), nullptr)
            << r.tx << "x" << r.ty;
}

// Laying a cut cell: its 32x32 tile lands at the place asked, and the
// separator column and row do not (in a finished scenery the next tiles
// would cover them, so only a lone tile shows it).
TEST(LaySpacedTile, LaysOnlyTheTileWithoutItsSeparator)
{
    start_headless_allegro();
    BITMAP* sheet = make_index_sheet(SHEET_W, SHEET_H);
    BITMAP* decor = create_bitmap(40, 40);
    clear_to_color(decor, UNTOUCHED);

    lay_spaced_tile(sheet, 38, decor, 4, 2, 58, __FILE__, "recuperation tile");

    int wrong = 0;
    for (int y = 0; y < decor->h; y++) {
        for (int x = 0; x < decor->w; x++) {
            const bool in_tile = x >= 4 && x < 36 && y >= 2 && y < 34;
            const int want = in_tile ? index_at(SHEET_W, 264 + x - 4, 99 + y - 2) : UNTOUCHED;
            if (getpixel(decor, x, y) != want)
                wrong++;
        }
    }
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(decor);
    destroy_bitmap(sheet);
}

} // namespace
