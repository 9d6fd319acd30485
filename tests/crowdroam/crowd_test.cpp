// crowdroam's crowd, headless: the beat against a clock the tests set, one
// wanderer's step and turn against scripted draws, the turning rule on cells
// of MAP chosen so that each outcome tells the tries apart, and the 51
// records as the program makes and moves them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <set>
#include <vector>

#include "crowd.h"
#include "stage.h"

// Beside the record, where GoogleTest's comparisons and printing look.
namespace crowd {

static bool operator==(const t_bonhom& a, const t_bonhom& b)
{
    return a.x == b.x && a.y == b.y && a.tx == b.tx && a.ty == b.ty && a.dir == b.dir &&
           a.nbimage == b.nbimage && a.imcourante == b.imcourante;
}

static std::ostream& operator<<(std::ostream& out, const t_bonhom& b)
{
    return out << "{x " << b.x << ", y " << b.y << ", " << b.tx << "x" << b.ty << ", dir "
               << b.dir << ", frame " << b.imcourante << "/" << b.nbimage << "}";
}

} // namespace crowd

namespace {

using namespace crowd;

// ---- A clock and a draw source that the tests set -----------------------

std::vector<int> clock_readings;
size_t clock_reads = 0;

// The readings in turn; the last one again once they run out.
int test_clock()
{
    const size_t i = clock_reads < clock_readings.size() ? clock_reads : clock_readings.size() - 1;
    clock_reads++;
    return clock_readings[i];
}

std::vector<int> script;
size_t draws = 0;

int scripted_draw()
{
    if (draws >= script.size()) {
        ADD_FAILURE() << "draw " << draws + 1 << " asked, only " << script.size() << " scripted";
        draws++;
        return 0;
    }
    return script[draws++];
}

void set_script(std::initializer_list<int> values)
{
    script = values;
    draws = 0;
}

t_bonhom wanderer(int x, int y, int dir, int frame)
{
    return {x, y, 32, 32, dir, 4, frame};
}

// ---- The beat ------------------------------------------------------------

TEST(CrowdBeat, ComesOnlyAfterMoreThanTheWaitAndStoresAFreshReading)
{
    const struct {
        const char* what;
        std::vector<int> readings;
        int beat;
        int start_after;
    } cases[] = {
        {"exactly the wait: no beat", {1100}, 0, 1000},
        {"earlier: no beat", {1042}, 0, 1000},
        {"one past the wait: the second reading is kept", {1101, 1105}, 1, 1105},
        {"late: nothing made up", {5000, 5003}, 1, 5003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock_readings = c.readings;
        clock_reads = 0;
        int start = 1000;
        EXPECT_EQ(top(&start, 100, test_clock), c.beat);
        EXPECT_EQ(start, c.start_after);
        EXPECT_EQ(clock_reads, c.readings.size());
    }
}

// ---- One wanderer's beat -------------------------------------------------

TEST(CrowdStep, RefusedStepsKeepThePlaceAndTurnByTheRuleOfTheRightCell)
{
    // Each pair of draws gives, on the cell named, a direction that the
    // cells a mistaken step would name do not give.
    const struct {
        const char* what;
        t_bonhom from;
        std::initializer_list<int> draws;
        int dir;
    } cases[] = {
        // (11, 2) to the blocked (12, 2): the rule on (11, 2), not (12, 2).
        {"right into a blocked cell: own cell", wanderer(352, 64, RIGHT, 1), {7, 8}, LEFT},
        // y - 8 truncates to row 0: the rule on (2, 0), not (2, 1).
        {"up from row 0: own row", wanderer(64, 0, UP, 0), {4, 5}, LEFT},
        // From (8, 3): the rule on the blocked (8, 2), whose way out is right.
        {"up below a blocked cell: that cell", wanderer(256, 96, UP, 2), {1, 6}, RIGHT},
        // From (13, 9): the rule on the blocked (12, 9).
        {"left beside a blocked cell: that cell", wanderer(416, 288, LEFT, 3), {3, 5}, UP},
        // 616 + 31 is past 639, though MAP[2][20] (that is MAP[3][0]) is grass.
        {"right from column 19: the bound", wanderer(608, 64, RIGHT, 0), {0, 1}, DOWN},
        {"down from row 14: the bound", wanderer(160, 448, DOWN, 1), {2, 3}, RIGHT},
        // (18, 10) has no walkable neighbour: the rule gives -1, UP is kept.
        {"no way out: the old direction kept", wanderer(576, 352, UP, 3), {1, 2}, UP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_script(c.draws);
        t_bonhom b = c.from;
        move_bonhom(nullptr, nullptr, &b, scripted_draw);
        t_bonhom want = c.from;
        want.dir = c.dir;
        want.imcourante = (c.from.imcourante + 1) % 4;
        EXPECT_EQ(b, want);
        EXPECT_EQ(draws, 2u);
    }
}

TEST(CrowdStep, CrossesAnOpenCellInFourBeatsWithoutDrawing)
{
    // Row 4 is grass from column 17 to 19.
    set_script({});
    t_bonhom b = wanderer(544, 128, RIGHT, 0);
    for (int x : {552, 560, 568, 576}) {
        move_bonhom(nullptr, nullptr, &b, scripted_draw);
        EXPECT_EQ(b, wanderer(x, 128, RIGHT, (x - 544) / 8 % 4));
    }
    EXPECT_EQ(draws, 0u);
}

// ---- The turning rule ----------------------------------------------------

TEST(CrowdTurn, TriesTheFourWaysFromAQuarterTurnPastTheDrawnOne)
{
    // A cell whose open neighbours leave only the k-th try to succeed, or
    // where every later try would too, shows that try's place in the order.
    const struct {
        const char* what;
        int x, y;
        int pas_draw, dir_draw;
        int want;
    } cases[] = {
        // Odd first draw: clockwise. Drawn LEFT (7 % 4): UP, RIGHT, DOWN, LEFT.
        {"clockwise, all four open: UP first", 1, 1, 5, 7, UP},
        {"clockwise, all but up: RIGHT second", 1, 0, 5, 7, RIGHT},
        {"clockwise, down and left: DOWN third", 2, 0, 5, 7, DOWN},
        {"clockwise, left only: LEFT last", 18, 0, 5, 7, LEFT},
        // Even first draw: anticlockwise. Drawn UP (8 % 4): LEFT, DOWN, RIGHT, UP.
        {"anticlockwise, all four open: LEFT first", 1, 1, 4, 8, LEFT},
        {"anticlockwise, all but left: DOWN second", 0, 1, 4, 8, DOWN},
        {"anticlockwise, right and up: RIGHT third", 3, 4, 4, 8, RIGHT},
        {"anticlockwise, up only: UP last", 18, 1, 4, 8, UP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_script({c.pas_draw, c.dir_draw});
        EXPECT_EQ(choisir_direction(c.x, c.y, scripted_draw), c.want);
        EXPECT_EQ(draws, 2u);
    }
}

TEST(CrowdTurn, TheTopLeftCornerNeverGivesUpOrLeft)
{
    for (int pas_draw : {0, 1})
        for (int dir_draw : {0, 1, 2, 3}) {
            set_script({pas_draw, dir_draw});
            const int dir = choisir_direction(0, 0, scripted_draw);
            EXPECT_TRUE(dir == RIGHT || dir == DOWN) << pas_draw << ", " << dir_draw << ": " << dir;
            EXPECT_EQ(draws, 2u);
        }
}

TEST(CrowdTurn, ACellWithNoWalkableNeighbourGivesMinusOneAfterTwoDraws)
{
    for (const auto& [x, y] : {std::pair{18, 10}, std::pair{18, 12}})
        for (int pas_draw : {0, 1})
            for (int dir_draw : {0, 1, 2, 3}) {
                set_script({pas_draw, dir_draw});
                EXPECT_EQ(choisir_direction(x, y, scripted_draw), -1)
                    << "(" << x << ", " << y << ") with " << pas_draw << ", " << dir_draw;
                EXPECT_EQ(draws, 2u);
            }
}

// ---- The 51 records ------------------------------------------------------

class CrowdRecords : public ::testing::Test {
protected:
    void TearDown() override { free_all(); }
    void free_all()
    {
        for (t_bonhom*& b : tab) {
            std::free(b);
            b = nullptr;
        }
    }
    t_bonhom* tab[NB_BONHOM] = {};
};

TEST_F(CrowdRecords, FiftyOneRecordsSetUpInIndexOrder)
{
    for (unsigned seed : {1u, 1700000000u}) {
        SCOPED_TRACE(seed);
        free_all();
        std::srand(seed);
        init_all_bonhom(tab);
        const int next_draw = std::rand();

        std::srand(seed);
        std::set<const t_bonhom*> distinct;
        for (int i = 0; i < NB_BONHOM; i++) {
            SCOPED_TRACE(i);
            ASSERT_NE(tab[i], nullptr);
            distinct.insert(tab[i]);
            t_bonhom one{};
            init_bonhom(&one);
            EXPECT_EQ(*tab[i], one);

            const t_bonhom& b = *tab[i];
            EXPECT_EQ(b.tx, 32);
            EXPECT_EQ(b.ty, 32);
            EXPECT_TRUE(b.x % 32 == 0 && b.y % 32 == 0 && b.x >= 0 && b.x <= 608 && b.y >= 0 &&
                        b.y <= 448)
                << b;
            EXPECT_EQ(MAP[b.y / 32][b.x / 32], WALKABLE) << b;
            EXPECT_EQ(b.nbimage, 4);
            EXPECT_EQ(b.imcourante, 0);
            EXPECT_TRUE(b.dir >= UP && b.dir <= LEFT) << b;
        }
        EXPECT_EQ(distinct.size(), 51u);
        EXPECT_EQ(std::rand(), next_draw) << "init_all_bonhom draws only for the records";
    }
}

TEST_F(CrowdRecords, BeatsMoveEveryWandererAndNeverThePlayer)
{
    std::srand(7);
    init_all_bonhom(tab);
    t_bonhom start[NB_BONHOM];
    for (int i = 0; i < NB_BONHOM; i++)
        start[i] = *tab[i];

    std::set<int> moved;
    for (int beat = 1; beat <= 60; beat++) {
        move_all_bonhom(nullptr, nullptr, tab);
        ASSERT_EQ(*tab[PLAYER], start[PLAYER]) << "after beat " << beat;
        for (int i = 0; i < PLAYER; i++) {
            const t_bonhom& b = *tab[i];
            ASSERT_EQ(b.imcourante, beat % 4) << "wanderer " << i << " after beat " << beat;
            ASSERT_TRUE(b.dir >= UP && b.dir <= LEFT && box_on_walkable(b.x, b.y, 32, 32))
                << "wanderer " << i << " after beat " << beat << ": " << b;
            if (b.x != start[i].x || b.y != start[i].y)
                moved.insert(i);
        }
    }
    EXPECT_EQ(moved.size(), 50u) << "a wanderer never rests";
}

} // namespace
