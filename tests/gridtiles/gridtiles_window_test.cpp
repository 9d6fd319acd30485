// gridtiles for real: the scenery laid from `map` in a window, the position
// text over it, the arrow keys scrolling it to its far bounds, the load
// report and Escape.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <vector>

#include "harness.h"
#include "headless.h"
#include "index_sheet.h"
#include "matrix_decor.h"

namespace {

using namespace harness;

constexpr int SHEET_W = 330; // one row of cells is all gridtiles reads
constexpr int SHEET_H = 33;
constexpr int VIEW_W = 640;
constexpr int VIEW_H = 480;

// What the window shows with the view at (vx, vy): the scenery that `map`
// names, cut from the sheet, and, over it, the position text as the library
// draws it (white, no background).
struct View {
    std::vector<std::uint16_t> scenery;   // just after the copy
    std::vector<std::uint16_t> with_text; // after the text
};

View view(const Image565& sheet, int vx, int vy)
{
    View v;
    for (int sy = vy; sy < vy + VIEW_H; sy++) {
        for (int sx = vx; sx < vx + VIEW_W; sx++) {
            const int n = map[MAP_SIDE * (sy / 32) + sx / 32];
            v.scenery.push_back(sheet.at(33 * n + sx % 32, sy % 32));
        }
    }

    // The letters drawn alone on black show which pixels the text covers.
    BITMAP* text = create_bitmap(VIEW_W, VIEW_H);
    clear_to_color(text, makecol(0, 0, 0));
    const int white = makecol(255, 255, 255);
    textprintf_ex(text, font, 15, 15, white, -1, "position : x = %3d, y= %3d", vx, vy);
    v.with_text = v.scenery;
    for (int wy = 0; wy < VIEW_H; wy++)
        for (int wx = 0; wx < VIEW_W; wx++)
            if (getpixel(text, wx, wy) == white)
                v.with_text[static_cast<size_t>(wy * VIEW_W + wx)] = 0xFFFF;
    destroy_bitmap(text);
    return v;
}

// A grab taken while a turn draws may show the copy before the text, or the
// text partly drawn: each pixel is then the scenery's or the text's.
bool between_copy_and_text(const std::vector<std::uint16_t>& shown, const View& v)
{
    for (size_t i = 0; i < shown.size(); i++)
        if (shown[i] != v.with_text[i] && shown[i] != v.scenery[i])
            return false;
    return shown.size() == v.with_text.size();
}

// Every grab for a while (some 25 turns of the program) shows this view.
bool keeps_showing(const Program& p, const View& v)
{
    const auto end = Clock::now() + 500ms;
    do {
        if (!between_copy_and_text(p.grab(VIEW_W, VIEW_H), v))
            return false;
    } while (Clock::now() < end);
    return true;
}

// Waits for a grab of the whole turn's picture, copy and text.
bool comes_to_show(const Program& p, const View& v, Clock::duration timeout = 10s)
{
    return harness::comes_to_show(p, v.with_text, VIEW_W, VIEW_H, timeout);
}

TEST(GridtilesWindow, ShowsThePositionOverTheSceneryAndStopsAtTheFarBounds)
{
    start_headless_allegro();
    Xvfb xvfb;
    Workdir dir;
    const auto sheet_path = dir.path() / "kit_de_tiles.bmp";
    ASSERT_TRUE(save_index_sheet(sheet_path.c_str(), SHEET_W, SHEET_H));
    const Image565 sheet = load_image565(sheet_path);

    Program p("gridtiles", dir, &xvfb);
    ASSERT_TRUE(p.wait_window(VIEW_W, VIEW_H));
    const View start = view(sheet, 0, 0);
    ASSERT_TRUE(comes_to_show(p, start)) << "first view: top-left, \"x =   0, y=   0\"";

    p.point_at_window();
    p.key_down(XK_Left);
    p.key_down(XK_Up);
    EXPECT_TRUE(keeps_showing(p, start)) << "Left and Up moved the view from (0, 0)";
    p.key_up(XK_Up);
    p.key_up(XK_Left);

    p.key_down(XK_Right);
    const View right_bound = view(sheet, 160, 0);
    EXPECT_TRUE(comes_to_show(p, right_bound)) << "Right held never showed x = 160";
    EXPECT_TRUE(keeps_showing(p, right_bound)) << "Right held went past 160";
    p.key_up(XK_Right);

    p.key_down(XK_Down);
    const View corner = view(sheet, 160, 320);
    EXPECT_TRUE(comes_to_show(p, corner)) << "Down held never showed y = 320";
    EXPECT_TRUE(keeps_showing(p, corner)) << "Down held went past 320";
    p.key_up(XK_Down);

    // Held until seen: a tap could fall between two of the loop's tests.
    p.key_down(XK_Escape);
    EXPECT_EQ(p.wait_exit(), 0);
    p.key_up(XK_Escape);
}

TEST(GridtilesWindow, MissingSheetGivesTheLoadReport)
{
    Xvfb xvfb;
    Workdir dir;
    Program p("gridtiles", dir, &xvfb);
    EXPECT_EQ(p.wait_exit(), 1);
    EXPECT_EQ(p.message(), "erreur ligne 84, fichier gridtiles/main.cpp: load image\n");
}

} // namespace
