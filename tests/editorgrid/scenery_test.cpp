// editorgrid's scenery: MAP laid tile by tile, each tile outlined in grey,
// built here by the program's own routine from a sheet of distinct cells.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "editor_map.h"
#include "headless.h"
#include "outlined_tiles.h"
#include "sheet_fixture.h"

namespace {

constexpr int LINE_CUT_TILE = 97;

TEST(EditorMap, HoldsTheEditorsTileNumbers)
{
    std::map<int, int> uses;
    for (const auto& row : MAP)
        for (std::int16_t n : row)
            uses[n]++;
    const std::map<int, int> want = {{1, 30},  {2, 49},  {3, 548},   {4, 75},
                                     {37, 1},  {81, 24}, {102, 18},  {129, 23}};
    EXPECT_EQ(uses, want);

    const struct {
        int row, column, tile;
    } spots[] = {{0, 0, 3}, {0, 8, 129}, {1, 6, 37}, {3, 31, 81}, {11, 25, 102},
                 {18, 0, 102}, {23, 0, 102}, {23, 23, 3}, {23, 24, 4}, {23, 31, 4}};
    for (const auto& s : spots)
        EXPECT_EQ(MAP[s.row][s.column], s.tile) << "row " << s.row << ", column " << s.column;
}

class EditorScenery : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_headless_allegro();
        sheet = make_distinct_sheet(640, 224);
        decor = create_bitmap(1024, 768);
    }
    void TearDown() override
    {
        destroy_bitmap(decor);
        destroy_bitmap(sheet);
    }

    void build(BITMAP* from)
    {
        lay_outlined_tiles(decor, from, MAP, LINE_CUT_TILE, "editorgrid/main.cpp");
    }

    // Pixels off the grid that do not show their tile's picture, skipping the
    // squares of tile `skip`; the first one is described in `first`.
    int wrong_pictures(int skip, std::string* first) const
    {
        int count = 0;
        for (int y = 0; y < 768; y++)
            for (int x = 0; x < 1024; x++) {
                if (x % 32 == 0 || y % 32 == 0)
                    continue;
                const int tile = MAP[y / 32][x / 32];
                if (tile == skip)
                    continue;
                if (pixel16(decor, x, y) != cell_pixel(sheet, tile, x % 32, y % 32)) {
                    if (count++ == 0) {
                        std::ostringstream text;
                        text << "(" << x << ", " << y << ") of tile " << tile;
                        *first = text.str();
                    }
                }
            }
        return count;
    }

    BITMAP* sheet = nullptr;
    BITMAP* decor = nullptr;
};

TEST_F(EditorScenery, GreyLinesOnEveryMultipleOf32AndNowhereElse)
{
    build(sheet);
    const std::uint16_t grey = outline_grey();
    int misplaced = 0;
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++) {
            const bool on_grid = x % 32 == 0 || y % 32 == 0;
            if ((pixel16(decor, x, y) == grey) != on_grid)
                misplaced++;
        }
    EXPECT_EQ(misplaced, 0);

    // The outlines of the last column and row fell outside and were clipped.
    for (int y = 0; y < 768; y++) {
        if (y % 32 != 0) {
            ASSERT_NE(pixel16(decor, 1023, y), grey) << "right edge, y = " << y;
        }
    }
    for (int x = 0; x < 1024; x++) {
        if (x % 32 != 0) {
            ASSERT_NE(pixel16(decor, x, 767), grey) << "bottom edge, x = " << x;
        }
    }
}

TEST_F(EditorScenery, EachSquareShowsItsTileBesideTheGrid)
{
    build(sheet);
    std::string first;
    EXPECT_EQ(wrong_pictures(-1, &first), 0) << "first at " << first;

    const struct {
        const char* what;
        int x, y, tile, tile_x, tile_y;
    } spots[] = {
        {"top-left, inside the outline", 1, 1, 3, 1, 1},
        {"bottom-right corner of the screen", 1023, 767, 4, 31, 31},
        {"right edge, first row", 1023, 1, 3, 31, 1},
        {"bottom edge, first column", 1, 767, 102, 1, 31},
        {"mask colour kept in the lone tile 37", 192 + MASK_PIXEL_X, 32 + MASK_PIXEL_Y, 37,
         MASK_PIXEL_X, MASK_PIXEL_Y},
    };
    for (const auto& s : spots)
        EXPECT_EQ(pixel16(decor, s.x, s.y), cell_pixel(sheet, s.tile, s.tile_x, s.tile_y))
            << s.what;
    EXPECT_EQ(pixel16(decor, 0, 0), outline_grey());
}

TEST_F(EditorScenery, TheLoneTile37FillsItsSquareInsideTheGrid)
{
    build(sheet);
    int wrong = 0;
    for (int y = 33; y <= 63; y++)
        for (int x = 193; x <= 223; x++)
            if (pixel16(decor, x, y) != cell_pixel(sheet, 37, x - 192, y - 32))
                wrong++;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pixel16(decor, 192, 40), outline_grey());
    EXPECT_EQ(pixel16(decor, 200, 32), outline_grey());
    EXPECT_EQ(pixel16(decor, 224, 40), outline_grey()) << "the next tile's own outline";
    EXPECT_EQ(pixel16(decor, 200, 64), outline_grey()) << "the tile below's own outline";
}

// A sheet of six rows (the top of a taller picture whose seventh row is
// OUTSIDE_SHEET): no report, every other tile whole, and the 23 squares of
// tile 129 get nothing from below the sheet.
TEST_F(EditorScenery, SheetWithoutRow6StillBuildsWithoutAReport)
{
    rectfill(sheet, 0, 192, 639, 223, OUTSIDE_SHEET);
    BITMAP* short_sheet = create_sub_bitmap(sheet, 0, 0, 640, 192);
    build(short_sheet); // a report would end the test program here

    std::string first;
    EXPECT_EQ(wrong_pictures(129, &first), 0) << "first at " << first;

    int squares = 0;
    int from_below = 0;
    for (int mapy = 0; mapy < MAP_ROWS; mapy++)
        for (int mapx = 0; mapx < MAP_COLUMNS; mapx++) {
            if (MAP[mapy][mapx] != 129)
                continue;
            squares++;
            for (int y = 1; y < 32; y++)
                for (int x = 1; x < 32; x++)
                    if (pixel16(decor, mapx * 32 + x, mapy * 32 + y) == OUTSIDE_SHEET)
                        from_below++;
        }
    EXPECT_EQ(squares, 23);
    EXPECT_EQ(from_below, 0);
    destroy_bitmap(short_sheet);
}

} // namespace
