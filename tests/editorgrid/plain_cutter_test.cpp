// The five-argument tile cutter: cell n of a sheet of cells laid edge to edge
// from the top-left corner, nbcol to a row, copied whole into a new tile.
#include <gtest/gtest.h>

#include "headless.h"
#include "plain_cutter.h"
#include "sheet_fixture.h"

namespace {

class PlainCutter : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_headless_allegro();
        sheet = make_distinct_sheet(640, 224);
    }
    void TearDown() override { destroy_bitmap(sheet); }

    // Pixels of `tile` that differ from the sheet's rectangle at (x, y).
    int differences(BITMAP* tile, int x, int y) const
    {
        int count = 0;
        for (int j = 0; j < tile->h; j++)
            for (int i = 0; i < tile->w; i++)
                if (getpixel(tile, i, j) != getpixel(sheet, x + i, y + j))
                    count++;
        return count;
    }

    BITMAP* sheet = nullptr;
};

struct Cell {
    int tx, ty, nbcol, element;
    int x, y; // the cell's top-left pixel on the sheet
};

TEST_F(PlainCutter, TakesEachCellFromItsPlaceOnTheSheet)
{
    const Cell cells[] = {
        // The sheet of 32-pixel tiles, twenty a row.
        {32, 32, 20, 0, 0, 0},
        {32, 32, 20, 19, 608, 0},
        {32, 32, 20, 20, 0, 32},
        {32, 32, 20, 37, 544, 32},
        {32, 32, 20, 55, 480, 64},
        {32, 32, 20, 101, 32, 160},
        {32, 32, 20, 129, 288, 192},
        // Cells wider than high: columns step by tx, rows by ty.
        {16, 8, 40, 1, 16, 0},
        {16, 8, 40, 39, 624, 0},
        {16, 8, 40, 40, 0, 8},
        {16, 8, 40, 41, 16, 8},
        {16, 8, 40, 85, 80, 16},
        // Higher than wide.
        {8, 16, 80, 1, 8, 0},
        {8, 16, 80, 81, 8, 16},
    };
    for (const Cell& c : cells) {
        BITMAP* tile = recup_element(sheet, c.tx, c.ty, c.nbcol, c.element);
        ASSERT_NE(tile, nullptr) << "cell " << c.element;
        EXPECT_EQ(tile->w, c.tx);
        EXPECT_EQ(tile->h, c.ty);
        EXPECT_EQ(bitmap_color_depth(tile), 16);
        EXPECT_EQ(differences(tile, c.x, c.y), 0)
            << "cell " << c.element << " of " << c.tx << "x" << c.ty << ", " << c.nbcol
            << " a row, should come from (" << c.x << ", " << c.y << ")";
        destroy_bitmap(tile);
    }
}

// The mask colour is an ordinary colour to the cutter.
TEST_F(PlainCutter, KeepsTheMaskColour)
{
    BITMAP* tile = recup_element(sheet, 32, 32, 20, 37);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(getpixel(tile, MASK_PIXEL_X, MASK_PIXEL_Y), makecol(255, 0, 255));
    destroy_bitmap(tile);
}

TEST_F(PlainCutter, EachCallGivesANewTileWithTheSamePixels)
{
    BITMAP* first = recup_element(sheet, 32, 32, 20, 81);
    BITMAP* second = recup_element(sheet, 32, 32, 20, 81);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(same_pixels(first, second));

    // Two bitmaps, not two views of one: drawing on one leaves the other.
    putpixel(first, 3, 3, 0);
    EXPECT_EQ(getpixel(second, 3, 3), getpixel(sheet, 3 + 32, 3 + 128));
    destroy_bitmap(first);
    destroy_bitmap(second);
}

// A sheet of six rows holds no cell 129 (row 6). The sheet here is the top
// of a taller picture whose seventh row is OUTSIDE_SHEET, so a cutter that
// read past the sheet's bottom would bring that colour into the tile.
TEST_F(PlainCutter, CellBelowTheSheetGetsNothingFromIt)
{
    rectfill(sheet, 0, 192, 639, 223, OUTSIDE_SHEET);
    BITMAP* short_sheet = create_sub_bitmap(sheet, 0, 0, 640, 192);

    BITMAP* last_row = recup_element(short_sheet, 32, 32, 20, 102);
    ASSERT_NE(last_row, nullptr);
    EXPECT_EQ(differences(last_row, 64, 160), 0) << "cell 102 lies whole on the sheet";

    BITMAP* below = recup_element(short_sheet, 32, 32, 20, 129);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->w, 32);
    EXPECT_EQ(below->h, 32);
    int from_below = 0;
    for (int j = 0; j < 32; j++)
        for (int i = 0; i < 32; i++)
            if (getpixel(below, i, j) == OUTSIDE_SHEET)
                from_below++;
    EXPECT_EQ(from_below, 0);

    destroy_bitmap(below);
    destroy_bitmap(last_row);
    destroy_bitmap(short_sheet);
}

// The library refuses a bitmap of negative width or height (its size in
// bytes comes out negative). The cutter then gives none and does not touch
// the sheet; a blit into the missing tile would crash.
TEST_F(PlainCutter, TileThatCannotBeMadeGivesNone)
{
    BITMAP* before = create_bitmap(sheet->w, sheet->h);
    blit(sheet, before, 0, 0, 0, 0, sheet->w, sheet->h);

    const struct {
        int tx, ty;
    } refused[] = {{-32, 32}, {32, -32}};
    for (const auto& size : refused) {
        BITMAP* probe = create_bitmap(size.tx, size.ty);
        ASSERT_EQ(probe, nullptr) << "the library makes a " << size.tx << "x" << size.ty
                                  << " bitmap after all";
        EXPECT_EQ(recup_element(sheet, size.tx, size.ty, 20, 37), nullptr)
            << size.tx << "x" << size.ty;
    }
    EXPECT_TRUE(same_pixels(sheet, before));
    destroy_bitmap(before);
}

} // namespace
