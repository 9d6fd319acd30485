// randtiles for real: a window, the random scenery built from a sheet of
// all-different pixels, the arrow keys scrolling it to its far bounds, the load report and
// Escape.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "harness.h"
#include "headless.h"
#include "index_sheet.h"

namespace {

using namespace harness;

constexpr int SHEET_W = 330;
constexpr int SHEET_H = 132;
constexpr int COLUMNS = 63; // tiles a row (and rows) of the 2000x2000 scenery
constexpr int VIEW_W = 640;
constexpr int VIEW_H = 480;

// The tile numbers a run seeded with `seed` draws, in laying order.
std::vector<int> draws(unsigned seed)
{
    std::srand(seed);
    std::vector<int> drawn(COLUMNS * COLUMNS);
    for (int& n : drawn)
        n = std::rand() % 39;
    return drawn;
}

// The window's expected pixels with the view at (vx, vy) over the scenery
// that these draws lay from the sheet.
std::vector<std::uint16_t> view(const Image565& sheet, const std::vector<int>& drawn, int vx,
                                int vy)
{
    std::vector<std::uint16_t> pixels;
    pixels.reserve(VIEW_W * VIEW_H);
    for (int sy = vy; sy < vy + VIEW_H; sy++) {
        for (int sx = vx; sx < vx + VIEW_W; sx++) {
            const int n = drawn[static_cast<size_t>((sy / 32) * COLUMNS + sx / 32)];
            pixels.push_back(sheet.at(33 * (n % 10) + sx % 32, 33 * (n / 10) + sy % 32));
        }
    }
    return pixels;
}

// Every grab for a while (some 25 turns of the program) shows this view.
bool keeps_showing(const Program& p, const std::vector<std::uint16_t>& want)
{
    const auto end = Clock::now() + 500ms;
    do {
        if (p.grab(VIEW_W, VIEW_H) != want)
            return false;
    } while (Clock::now() < end);
    return true;
}

// The seed is the time in seconds when the program starts: trying each second
// around the start finds the scenery the program built, which then has to be
// exactly what the view shows, at the start and at both far bounds.
TEST(RandtilesWindow, ScrollsItsSceneryAndStopsAtTheFarBounds)
{
    start_headless_allegro();
    Xvfb xvfb;
    Workdir dir;
    const auto sheet_path = dir.path() / "kit_de_tiles.bmp";
    ASSERT_TRUE(save_index_sheet(sheet_path.c_str(), SHEET_W, SHEET_H));
    const Image565 sheet = load_image565(sheet_path);

    const std::time_t before = std::time(nullptr);
    Program p("randtiles", dir, &xvfb);
    ASSERT_TRUE(p.wait_window(VIEW_W, VIEW_H));
    const std::time_t after = std::time(nullptr);

    std::vector<std::vector<int>> seeds;
    std::vector<std::vector<std::uint16_t>> first_views;
    for (std::time_t t = before; t <= after; t++) {
        seeds.push_back(draws(static_cast<unsigned>(t)));
        first_views.push_back(view(sheet, seeds.back(), 0, 0));
    }
    size_t found = seeds.size();
    ASSERT_TRUE(wait_until([&] {
        const auto shown = p.grab(VIEW_W, VIEW_H);
        for (size_t i = 0; i < first_views.size(); i++)
            if (shown == first_views[i])
                found = i;
        return found < seeds.size();
    })) << "the first view is not the top-left of a scenery seeded at start-up";
    const std::vector<int>& drawn = seeds[found];

    p.point_at_window();
    p.key_down(XK_Right);
    const auto right_bound = view(sheet, drawn, 1360, 0);
    EXPECT_TRUE(wait_until([&] { return p.grab(VIEW_W, VIEW_H) == right_bound; }, 30s))
        << "Right held never showed x = 1360";
    EXPECT_TRUE(keeps_showing(p, right_bound)) << "Right held went past 1360";
    p.key_up(XK_Right);

    p.key_down(XK_Down);
    const auto corner = view(sheet, drawn, 1360, 1520);
    EXPECT_TRUE(wait_until([&] { return p.grab(VIEW_W, VIEW_H) == corner; }, 30s))
        << "Down held never showed y = 1520";
    EXPECT_TRUE(keeps_showing(p, corner)) << "Down held went past 1520";
    p.key_up(XK_Down);

    // Held until seen: a tap could fall between two of the loop's tests.
    p.key_down(XK_Escape);
    EXPECT_EQ(p.wait_exit(), 0);
    p.key_up(XK_Escape);
}

TEST(RandtilesWindow, MissingSheetGivesTheLoadReport)
{
    Xvfb xvfb;
    Workdir dir;
    Program p("randtiles", dir, &xvfb);
    EXPECT_EQ(p.wait_exit(), 1);
    EXPECT_EQ(p.message(), "erreur ligne 49, fichier randtiles/main.cpp: load image\n");
}

} // namespace
