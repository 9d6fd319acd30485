// gridtiles' table `map` and the scenery laid from it, read by one running
// index in row order.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "headless.h"
#include "index_sheet.h"
#include "matrix_decor.h"

namespace {

int map_at(int row, int column)
{
    return map[MAP_SIDE * row + column];
}

TEST(MapTable, HoldsTheCountsOfEachTileNumber)
{
    const struct {
        int number, count;
    } counts[] = {{0, 96}, {1, 60}, {2, 400}, {3, 55}, {8, 12}, {9, 2}};

    int total = 0;
    for (const auto& c : counts) {
        EXPECT_EQ(std::count(std::begin(map), std::end(map), c.number), c.count)
            << "tile number " << c.number;
        total += c.count;
    }
    EXPECT_EQ(total, static_cast<int>(std::size(map))) << "no other numbers";
}

TEST(MapTable, NamedPlacesHoldTheirTiles)
{
    const struct {
        int row, column, number;
    } places[] = {{0, 0, 0}, {18, 14, 8}, {18, 15, 9}, {20, 20, 9}, {14, 17, 1}, {20, 12, 2}};
    for (const auto& p : places)
        EXPECT_EQ(map_at(p.row, p.column), p.number) << "row " << p.row << " column " << p.column;

    for (int i = 0; i < MAP_SIDE; i++) {
        EXPECT_EQ(map_at(0, i), 0) << "top row, column " << i;
        EXPECT_EQ(map_at(MAP_SIDE - 1, i), 0) << "bottom row, column " << i;
        EXPECT_EQ(map_at(i, 0), 0) << "left column, row " << i;
        EXPECT_EQ(map_at(i, MAP_SIDE - 1), 0) << "right column, row " << i;
    }
    for (int r = 1; r < MAP_SIDE - 1; r++)
        for (int c = 1; c < MAP_SIDE - 1; c++)
            EXPECT_NE(map_at(r, c), 0) << "0 only on the outer ring: row " << r << " column " << c;
}

struct Scenery {
    int w, h;
    int columns; // tiles a row: the running index goes on into the next row
};

// The program's 800x800 gives 25 a row, one map entry per tile; a narrower
// bitmap shows that the index runs on rather than being worked out from the
// row and the column. A scenery one tile wider or taller holds more tiles
// than the table has entries: the index runs past the last one.
const Scenery sceneries[] = {{800, 800, 25}, {96, 64, 3}, {832, 800, 26}, {800, 832, 25}};

// A sheet of one row of cells (330x33) is all gridtiles needs; every pixel of
// the scenery must be the laid part of the cell its map entry names, and a
// tile whose index lies past the table must be left as it was.
TEST(FillMatrixDecor, LaysTheCellEachMapEntryNamesAsFarAsTheTableReaches)
{
    start_headless_allegro();
    constexpr int SHEET_W = 330;
    BITMAP* sheet = make_index_sheet(SHEET_W, 33);
    const std::vector<std::int32_t> before(std::begin(map), std::end(map));

    for (const Scenery& s : sceneries) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        BITMAP* decor = create_bitmap(s.w, s.h);
        clear_to_color(decor, UNTOUCHED);
        fill_matrix_decor(decor, sheet);

        int wrong = 0;
        int first_x = -1, first_y = -1;
        for (int y = 0; y < s.h; y++) {
            for (int x = 0; x < s.w; x++) {
                const int pos = (y / 32) * s.columns + x / 32;
                const int want = pos < MAP_SIDE * MAP_SIDE
                                     ? index_at(SHEET_W, 33 * map[pos] + x % 32, y % 32)
                                     : UNTOUCHED;
                if (getpixel(decor, x, y) != want && wrong++ == 0) {
                    first_x = x;
                    first_y = y;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first wrong pixel at (" << first_x << ", " << first_y << ")";
        destroy_bitmap(decor);
    }

    EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(map)))
        << "the build wrote into map";
    destroy_bitmap(sheet);
}

} // namespace
