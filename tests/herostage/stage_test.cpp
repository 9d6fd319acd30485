// herostage's fixed scenery, headless: the table MAP, the scenery built
// from a sheet of distinct cells, the record set-up against scripted draws
// (and rand()) on herostage's record and crowdroam's, and the player's step
// over the table.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

#include "crowd.h"
#include "headless.h"
#include "hero.h"
#include "scratch_dir.h"
#include "sheet_fixture.h"
#include "stage.h"

namespace {

// herostage's record by its short names; crowdroam's is crowd::t_bonhom.
using namespace hero;
namespace fs = std::filesystem;

constexpr const char* SOURCE = "herostage/main.cpp";
constexpr int LINE_DECOR_OR_TILES = 152;
constexpr int LINE_CUT_TILE = 159;

// ---- The table -------------------------------------------------------------

TEST(StageMap, HoldsTheTenTileNumbersInTheirCounts)
{
    std::map<int, int> uses;
    for (const auto& row : MAP)
        for (std::int16_t n : row)
            uses[n]++;
    const std::map<int, int> want = {{1, 24}, {2, 22}, {3, 193}, {4, 28},  {6, 2},
                                     {7, 4},  {8, 3},  {55, 2},  {81, 15}, {101, 7}};
    EXPECT_EQ(uses, want);
}

TEST(StageMap, ItsWalkableCellsFormOneRegion)
{
    // A flood through shared edges from the first walkable cell.
    bool reached[STAGE_ROWS][STAGE_COLUMNS] = {};
    std::vector<std::pair<int, int>> todo = {{0, 0}};
    ASSERT_EQ(MAP[0][0], WALKABLE);
    reached[0][0] = true;
    int count = 0;
    while (!todo.empty()) {
        const auto [row, column] = todo.back();
        todo.pop_back();
        count++;
        const std::pair<int, int> next[] = {
            {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
        for (const auto& [r, c] : next)
            if (r >= 0 && r < STAGE_ROWS && c >= 0 && c < STAGE_COLUMNS && !reached[r][c] &&
                MAP[r][c] == WALKABLE) {
                reached[r][c] = true;
                todo.push_back({r, c});
            }
    }
    EXPECT_EQ(count, 193);
}

// ---- The scenery -----------------------------------------------------------

// A scratch working directory, where the builder reads
// ".\images\decor_mappy\maptiles.BMP".
class StageScenery : public ::testing::Test {
protected:
    void SetUp() override { start_headless_allegro(); }

    // The fixture sheet written where the program looks, then read back as
    // the program will see it.
    BITMAP* write_sheet()
    {
        fs::create_directories("images/decor_mappy");
        BITMAP* made = make_distinct_sheet(640, 224);
        save_bitmap("images/decor_mappy/maptiles.BMP", made, nullptr);
        destroy_bitmap(made);
        return load_bitmap("images/decor_mappy/maptiles.BMP", nullptr);
    }

    ScratchWorkingDir dir;
};

TEST_F(StageScenery, EachSquareShowsItsCellInsideAGreyGridOnTheMultiplesOf32)
{
    BITMAP* sheet = write_sheet();
    ASSERT_NE(sheet, nullptr);
    BITMAP* decor = construct_decor(LINE_DECOR_OR_TILES, LINE_CUT_TILE, SOURCE);
    ASSERT_EQ(decor->w, 640);
    ASSERT_EQ(decor->h, 480);

    // The sheet holds no grey, so grey can only be an outline.
    int wrong = 0;
    std::string first;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const int tile = MAP[y / 32][x / 32];
            const bool on_grid = x % 32 == 0 || y % 32 == 0;
            const std::uint16_t want =
                on_grid ? outline_grey() : cell_pixel(sheet, tile, x % 32, y % 32);
            if (pixel16(decor, x, y) != want && wrong++ == 0) {
                std::ostringstream text;
                text << "(" << x << ", " << y << ") in a square of tile " << tile;
                first = text.str();
            }
        }
    EXPECT_EQ(wrong, 0) << "first at " << first;

    const struct {
        const char* what;
        int x, y;
        std::uint16_t want;
    } spots[] = {
        {"top-left corner", 0, 0, outline_grey()},
        {"last row of lines, right edge", 639, 448, outline_grey()},
        {"bottom-right corner: no line along the edges", 639, 479,
         cell_pixel(sheet, MAP[14][19], 31, 31)},
        {"the mask colour kept, in tile 55", 192 + MASK_PIXEL_X, MASK_PIXEL_Y,
         cell_pixel(sheet, 55, MASK_PIXEL_X, MASK_PIXEL_Y)},
    };
    for (const auto& s : spots)
        EXPECT_EQ(pixel16(decor, s.x, s.y), s.want) << s.what;

    destroy_bitmap(decor);
    destroy_bitmap(sheet);
}

// Headless, allegro_message prints to stdout; the death test reads stderr.
void build_with_stdout_on_stderr(int line_decor_or_tiles, int line_cut_tile, const char* file)
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    construct_decor(line_decor_or_tiles, line_cut_tile, file);
}

// Without the sheet no tile can be cut: a report from anywhere but before
// the first cut would not be this one, or would be a crash.
TEST_F(StageScenery, NoSheetEndsWithTheFirstReportOfTheCallingProgram)
{
    const struct {
        int line_decor_or_tiles, line_cut_tile;
        const char* file;
        const char* message;
    } programs[] = {
        {LINE_DECOR_OR_TILES, LINE_CUT_TILE, SOURCE,
         "^erreur ligne 152, fichier herostage/main\\.cpp: creation bitmap decor ou load tiles\n$"},
        {183, 190, "crowdroam/main.cpp",
         "^erreur ligne 183, fichier crowdroam/main\\.cpp: creation bitmap decor ou load tiles\n$"},
    };
    fs::create_directories("images/decor_mappy");
    for (const auto& p : programs) {
        SCOPED_TRACE(p.file);
        EXPECT_EXIT(build_with_stdout_on_stderr(p.line_decor_or_tiles, p.line_cut_tile, p.file),
                    ::testing::ExitedWithCode(1), p.message);
    }
}

// ---- The record set-up -----------------------------------------------------

// Draws the test's script, in turn. At each one the cell (row, column) that
// the record being set up holds is noted: during the walk that is the
// blocking cell the draw moves it from.
std::vector<int> script;
size_t draws = 0;
const t_bonhom* watched = nullptr;
std::vector<std::pair<int, int>> cells_at_draw;

int scripted_draw()
{
    if (watched)
        cells_at_draw.push_back({watched->y, watched->x});
    // Past the script the set-up has gone wrong, and may never end by itself.
    if (draws >= script.size())
        throw std::runtime_error("draw " + std::to_string(draws + 1) + " asked, only " +
                                 std::to_string(script.size()) + " scripted");
    return script[draws++];
}

// A record's fields by name, whatever their order in memory.
template <typename Record>
auto fields(const Record& b)
{
    return std::tuple(b.x, b.y, b.tx, b.ty, b.nbimage, b.imcourante, b.dir);
}

// As the set-up leaves a record: 32x32, four frames, on frame 0.
auto set_up(int x, int y, int dir)
{
    return std::tuple(x, y, 32, 32, 4, 0, dir);
}

TEST(StageSetUp, WalksRightOnOddDrawsAndDownOnEvenOnesUntilAWalkableCell)
{
    // Draws well above the moduli, so that each remainder counts.
    const struct {
        const char* what;
        std::vector<int> draws; // column, row, the walk, the direction
        std::vector<std::pair<int, int>> passed; // (row, column) left by each walk draw
        int x, y, dir;
    } cases[] = {
        {"a walkable first pair: no walk draw", {40, 30, 7}, {}, 0, 0, RIGHT},
        {"row 0 column 19, odd: wraps to column 0", {119, 45, 13, 6}, {{0, 19}}, 0, 0, LEFT},
        {"row 0 column 19, even: down, then odd wraps row 1", {19, 0, 22, 9, 5},
         {{0, 19}, {1, 19}}, 0, 32, UP},
        {"row 14 column 0, even: wraps to row 0", {20, 29, 4, 1}, {{14, 0}}, 0, 0, UP},
        {"row 14 column 0, odd: right, then even wraps column 1", {0, 14, 3, 8, 0},
         {{14, 0}, {14, 1}}, 32, 0, DOWN},
        {"the longest chain, then odd", {38, 24, 1, 3, 5, 2, 4, 6, 7, 8, 10, 9, 12, 11, 13, 15,
                                         17, 19, 14, 16, 21, 11},
         {{9, 18}, {9, 19}, {9, 0},  {9, 1},  {10, 1}, {11, 1}, {12, 1}, {12, 2}, {13, 2}, {14, 2},
          {14, 3}, {0, 3},  {0, 4},  {0, 5},  {0, 6},  {0, 7},  {0, 8},  {1, 8},  {2, 8}},
         288, 64, RIGHT},
        {"the longest chain, then even", {38, 24, 1, 3, 5, 2, 4, 6, 7, 8, 10, 9, 12, 11, 13, 15,
                                          17, 19, 14, 16, 20, 10},
         {{9, 18}, {9, 19}, {9, 0},  {9, 1},  {10, 1}, {11, 1}, {12, 1}, {12, 2}, {13, 2}, {14, 2},
          {14, 3}, {0, 3},  {0, 4},  {0, 5},  {0, 6},  {0, 7},  {0, 8},  {1, 8},  {2, 8}},
         256, 96, LEFT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every field set, whatever it held.
        t_bonhom b = {-5, -5, -5, -5, -5, -5, -5};
        script = c.draws;
        draws = 0;
        cells_at_draw.clear();
        watched = &b;
        init_bonhom(&b, scripted_draw);
        watched = nullptr;
        EXPECT_EQ(fields(b), set_up(c.x, c.y, c.dir));
        EXPECT_EQ(draws, c.draws.size());
        // The column and row draws see the record unset; the direction draw
        // sees it in pixels.
        ASSERT_EQ(cells_at_draw.size(), c.draws.size());
        const std::vector<std::pair<int, int>> walk(cells_at_draw.begin() + 2,
                                                    cells_at_draw.end() - 1);
        EXPECT_EQ(walk, c.passed);

        // crowdroam's record, the direction before the frames, the same
        // draws: the same values, field by field.
        crowd::t_bonhom r = {-5, -5, -5, -5, -5, -5, -5};
        draws = 0;
        init_bonhom(&r, scripted_draw);
        EXPECT_EQ(fields(r), fields(b));
        EXPECT_EQ(draws, c.draws.size());
    }
}

// glibc's generator unseeded is the one seeded with 1: herostage's start.
TEST(StageSetUp, DrawsFromRandByDefault)
{
    std::srand(1);
    t_bonhom b = {};
    init_bonhom(&b);
    // 1804289383 % 20, 846930886 % 15, 1681692777 % 4
    EXPECT_EQ(fields(b), set_up(96, 32, UP));
    EXPECT_EQ(std::rand(), 1714636915) << "three draws, no more";
}

TEST(StageSetUp, EveryStartIsAWalkableSquareOnBothLayouts)
{
    for (unsigned seed = 1; seed <= 3000; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::srand(seed);
        t_bonhom b = {-5, -5, -5, -5, -5, -5, -5};
        init_bonhom(&b);
        ASSERT_TRUE(b.x % 32 == 0 && b.x >= 0 && b.x <= 608) << b.x;
        ASSERT_TRUE(b.y % 32 == 0 && b.y >= 0 && b.y <= 448) << b.y;
        ASSERT_EQ(MAP[b.y / 32][b.x / 32], WALKABLE);
        ASSERT_TRUE(b.dir >= 0 && b.dir <= 3) << b.dir;
        ASSERT_EQ(fields(b), set_up(b.x, b.y, b.dir));

        std::srand(seed);
        crowd::t_bonhom r = {-5, -5, -5, -5, -5, -5, -5};
        init_bonhom(&r);
        ASSERT_EQ(fields(r), fields(b));
    }
}

// ---- The player's step -----------------------------------------------------

t_bonhom at(int x, int y, int dir, int frame)
{
    return {x, y, 32, 32, 4, frame, dir};
}

TEST(StageStep, KeepsTheBoxInsideTheSceneryAndOnWalkableCells)
{
    const struct {
        const char* what;
        int scancode;
        t_bonhom before;
        int x, y, dir, frame; // the record after the key
    } steps[] = {
        {"down from (0, 0): rows 0 and 1 of column 0", KEY_DOWN, at(0, 0, UP, 0), 0, 8, DOWN, 1},
        // -8 / 32 truncates to 0: the corners alone would let these pass.
        {"left from (0, 0): x < 0", KEY_LEFT, at(0, 0, DOWN, 0), 0, 0, LEFT, 1},
        {"up from (0, 0): y < 0", KEY_UP, at(0, 0, RIGHT, 3), 0, 0, UP, 0},
        {"left onto column 0", KEY_LEFT, at(8, 0, DOWN, 1), 0, 0, LEFT, 2},
        // Boxes that end on the last pixel before a blocking cell.
        {"up beside column 3's 7", KEY_UP, at(64, 8, LEFT, 2), 64, 0, UP, 3},
        {"down above (3, 2)'s 1", KEY_DOWN, at(64, 56, RIGHT, 0), 64, 64, DOWN, 1},
        {"right across two cells", KEY_RIGHT, at(0, 32, UP, 1), 8, 32, RIGHT, 2},
        {"right from (64, 0): column 3's 7", KEY_RIGHT, at(64, 0, UP, 1), 64, 0, RIGHT, 2},
        // Each corner alone on a blocking cell.
        {"top-left on (0, 9)'s 2", KEY_UP, at(304, 32, DOWN, 0), 304, 32, UP, 1},
        {"top-right on (2, 7)'s 2", KEY_UP, at(208, 96, LEFT, 1), 208, 96, UP, 2},
        {"bottom-left on (3, 2)'s 1", KEY_DOWN, at(80, 64, RIGHT, 2), 80, 64, DOWN, 3},
        {"bottom-right on (3, 2)'s 1", KEY_DOWN, at(40, 64, UP, 3), 40, 64, DOWN, 0},
        // The scenery's last column and row, 639 and 479.
        {"right edge 639 is inside", KEY_RIGHT, at(600, 128, DOWN, 0), 608, 128, RIGHT, 1},
        // MAP[2][20], read past the row, is MAP[3][0]: grass.
        {"right edge 647 is outside", KEY_RIGHT, at(608, 64, UP, 2), 608, 64, RIGHT, 3},
        {"bottom edge 479 is inside", KEY_DOWN, at(128, 440, UP, 1), 128, 448, DOWN, 2},
        // Row 15 lies past the table.
        {"bottom edge 487 is outside", KEY_DOWN, at(128, 448, LEFT, 3), 128, 448, DOWN, 0},
        {"space: no step, no turn", KEY_SPACE, at(96, 32, LEFT, 2), 96, 32, LEFT, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        t_bonhom b = s.before;
        walk_on_stage(s.scancode, HERO_COMPASS, &b);
        EXPECT_EQ(fields(b), fields(at(s.x, s.y, s.dir, s.frame)));
    }
}

} // namespace
