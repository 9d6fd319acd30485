// panview run for real under Xvfb: the view it shows, read back from the
// screen, as the arrow keys move it; its exit codes and error reports.
#include "harness.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace harness;

constexpr int VIEW_W = 640;
constexpr int VIEW_H = 480;

// An image whose every 8x8 block has a colour of its own (the block's number
// as an RGB565 value), so a grab of the window tells which view is shown.
void write_blocks(const std::filesystem::path& path, int w, int h)
{
    start_headless_allegro();
    BITMAP* image = create_bitmap_ex(24, w, h);
    const int blocks_per_row = (w + 7) / 8;
    for (int by = 0; by * 8 < h; by++)
        for (int bx = 0; bx < blocks_per_row; bx++) {
            const int v = by * blocks_per_row + bx;
            const int r = (v >> 11 & 31) << 3, g = (v >> 5 & 63) << 2, b = (v & 31) << 3;
            rectfill(image, bx * 8, by * 8, bx * 8 + 7, by * 8 + 7, makecol24(r, g, b));
        }
    ASSERT_EQ(save_bitmap(path.c_str(), image, nullptr), 0);
    destroy_bitmap(image);
}

// The view position whose image part the grab shows, for failure messages.
std::string view_of(const std::vector<std::uint16_t>& shown, const Image565& image)
{
    for (int y = 0; y + VIEW_H <= image.h; y++)
        for (int x = 0; x + VIEW_W <= image.w; x++)
            if (image.at(x, y) == shown[0] && crop(image, x, y, VIEW_W, VIEW_H) == shown)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "no view of the image";
}

class PanviewWindow : public testing::Test {
protected:
    // Writes a w x h grand_ecran.bmp, starts panview on it and waits for its
    // first view; keys then reach the window.
    void start(int w, int h)
    {
        const auto bmp = dir.path() / "grand_ecran.bmp";
        write_blocks(bmp, w, h);
        image = load_image565(bmp);
        program = std::make_unique<Program>("panview", dir, &xvfb);
        ASSERT_TRUE(program->wait_window(VIEW_W, VIEW_H)) << program->stderr_text();
        program->point_at_window();
        expect_view(0, 0);
    }

    std::vector<std::uint16_t> grab() const { return program->grab(VIEW_W, VIEW_H); }

    // The window comes to show the view at (x, y) before the deadline.
    void expect_view(int x, int y, Clock::duration timeout = 10s)
    {
        const auto wanted = crop(image, x, y, VIEW_W, VIEW_H);
        if (!wait_until([&] { return grab() == wanted; }, timeout))
            ADD_FAILURE() << "wanted view (" << x << ", " << y << "), window shows "
                          << view_of(grab(), image);
    }

    // The window keeps showing the view at (x, y) for a while (many turns).
    void expect_view_stays(int x, int y)
    {
        const auto wanted = crop(image, x, y, VIEW_W, VIEW_H);
        const auto until = Clock::now() + 500ms;
        while (Clock::now() < until) {
            const auto shown = grab();
            if (shown != wanted) {
                ADD_FAILURE() << "view left (" << x << ", " << y << ") for " << view_of(shown, image);
                return;
            }
        }
    }

    void hold(const std::vector<unsigned long>& keys)
    {
        for (auto k : keys)
            program->key_down(k);
    }
    void release(const std::vector<unsigned long>& keys)
    {
        for (auto k : keys)
            program->key_up(k);
    }

    void expect_escape_ends_with_0()
    {
        // Held until the program has ended: it reads the key once per turn.
        program->key_down(XK_Escape);
        EXPECT_EQ(program->wait_exit(5s), std::optional<int>(0));
        program->key_up(XK_Escape);
    }

    Xvfb xvfb;
    Workdir dir;
    Image565 image;
    std::unique_ptr<Program> program;
};

TEST_F(PanviewWindow, EscapeEndsWithExitCodeZero)
{
    ASSERT_NO_FATAL_FAILURE(start(1600, 1200));
    expect_escape_ends_with_0();
}

// Keys held to a far bound, then others held back from it; at each bound the
// view must reach it exactly and stay while the keys are still down.
struct ScrollCase {
    const char* name;
    int w, h;
    std::vector<unsigned long> far_keys;
    int far_x, far_y;
    std::vector<unsigned long> back_keys;
    int back_x, back_y;
};

const ScrollCase SCROLL_CASES[] = {
    {"RightDownToBottomRight", 1600, 1200, {XK_Right, XK_Down}, 960, 720, {XK_Left}, 0, 720},
    // Each turn Left and Up take the view back first (clamped at 0), then
    // Right and Down step it again: it rests one step in, at (8, 8).
    {"OppositeKeysTogetherRestAt8", 1600, 1200, {XK_Left, XK_Right, XK_Up, XK_Down}, 8, 8,
     {XK_Left, XK_Up}, 0, 0},
    // A far bound that is not a multiple of 8 is reached exactly; at height
    // 480 each Down is undone by its own clamp.
    {"Width645StopsAtX5", 645, 480, {XK_Right, XK_Down}, 5, 0, {XK_Left}, 0, 0},
    {"Exactly640x480NeverMoves", 640, 480, {XK_Right, XK_Down}, 0, 0, {XK_Left, XK_Up}, 0, 0},
};

void PrintTo(const ScrollCase& c, std::ostream* out)
{
    *out << c.name;
}

class PanviewScroll : public PanviewWindow, public testing::WithParamInterface<ScrollCase> {};

TEST_P(PanviewScroll, HeldKeysStopAtTheImageEdges)
{
    const ScrollCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.w, c.h));

    hold(c.far_keys);
    expect_view(c.far_x, c.far_y);
    expect_view_stays(c.far_x, c.far_y);
    release(c.far_keys);

    hold(c.back_keys);
    expect_view(c.back_x, c.back_y);
    expect_view_stays(c.back_x, c.back_y);
    release(c.back_keys);

    expect_escape_ends_with_0();
}

INSTANTIATE_TEST_SUITE_P(Images, PanviewScroll, testing::ValuesIn(SCROLL_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PanviewReport, MissingImageReportsLine35AndExits1)
{
    Xvfb xvfb;
    Workdir dir;
    Program program("panview", dir, &xvfb);
    EXPECT_EQ(program.wait_exit(10s), std::optional<int>(1));
    EXPECT_EQ(program.message(),
              std::optional<std::string>("erreur ligne 35, fichier panview/main.cpp: load image\n"));
}

TEST(PanviewReport, NoDisplayReportsOnStdoutAndExits1)
{
    Workdir dir;
    const auto bmp = dir.path() / "grand_ecran.bmp";
    write_blocks(bmp, 640, 480);
    Program program("panview", dir, nullptr, Options{.no_display = true, .home = {}});
    EXPECT_EQ(program.wait_exit(10s), std::optional<int>(1));
    const std::string out = program.stdout_text();
    const std::regex report("erreur ligne [0-9]+, fichier panview/main\\.cpp: .+\n");
    EXPECT_TRUE(std::regex_match(out, report)) << "stdout: " << out;
}

} // namespace
