// keystroll run for real: the first picture at the start the unseeded
// generator gives, the walk one 8-pixel step per key from the direction it
// gives, leaving its trail of masked frames, frames of any size drawn 32x32,
// and its error reports.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "harness.h"
#include "hero_frames_fixture.h"

namespace {

using namespace harness;

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int SIZE = 32; // every frame is drawn 32x32
constexpr std::uint16_t PINK = 0xF81F;

// Frame row letters, by index into HERO_LETTERS.
constexpr int D = 0, U = 1, L = 2, R = 3;

// glibc's first two rand() values: 1804289383 % 608, 846930886 % 448; then
// the direction, 1681692777 % 4: 1, up.
constexpr int START_X = 135;
constexpr int START_Y = 326;
constexpr int START_LETTER = U;

using Screen = std::vector<std::uint16_t>;

// Paints what the frame (letter, frame) shows when drawn at (x, y): its
// inside colour, `border` pixels in from the box's edges; the border is the
// mask colour and leaves what lies under it. Exact for 32x32 frame images,
// and for images of any size without a border.
void paint(Screen& screen, int letter, int frame, int x, int y, int border)
{
    for (int j = y + border; j < y + SIZE - border; j++)
        for (int i = x + border; i < x + SIZE - border; i++)
            screen[static_cast<size_t>(j * SCREEN_W + i)] = hero_frame_565(letter, frame);
}

// The screen before the first key: black but for frame 1 of the down row.
Screen first_picture(int border)
{
    Screen screen(SCREEN_W * SCREEN_H, 0);
    paint(screen, D, 1, START_X, START_Y, border);
    return screen;
}

// A working folder with the fixture frames in player/, where keystroll reads them.
struct FramesDir : Workdir {
    explicit FramesDir(const frame_files& files = {})
    {
        write_hero_frames(path() / "player", files);
    }
};

// Waits for the whole screen to show `want`.
bool comes_to_show(const Program& p, const Screen& want, Clock::duration timeout = 15s)
{
    return harness::comes_to_show(p, want, SCREEN_W, SCREEN_H, timeout);
}

// Waits for keystroll's window and its first picture, of frames with that border.
::testing::AssertionResult starts_on_the_first_picture(Program& keystroll, int border)
{
    if (!keystroll.wait_window(SCREEN_W, SCREEN_H))
        return ::testing::AssertionFailure()
               << "no window; message: " << keystroll.message().value_or("(none)");
    if (!comes_to_show(keystroll, first_picture(border)))
        return ::testing::AssertionFailure() << "not frame d1 at (135, 326) on black";
    return ::testing::AssertionSuccess();
}

// Every grab for a while shows `want`.
bool keeps_showing(const Program& p, const Screen& want, Clock::duration time)
{
    const auto end = Clock::now() + time;
    do {
        if (p.grab(SCREEN_W, SCREEN_H) != want)
            return false;
    } while (Clock::now() < end);
    return true;
}

// The first key: the screen then shows the back buffer, whose pixels the
// library leaves as they come, with frame 1 of row `letter` drawn at
// (x, START_Y). Taken once two grabs agree and that frame's inside is whole,
// so no copy is caught half done; none if it never shows.
std::optional<Screen> after_the_first_key(Program& keystroll, unsigned long key, int letter, int x,
                                          int border)
{
    keystroll.point_at_window();
    keystroll.tap(key, 40ms);
    const int y = START_Y;
    Screen previous, shown;
    const auto whole = [&] {
        for (int j = y + border; j < y + SIZE - border; j++)
            for (int i = x + border; i < x + SIZE - border; i++)
                if (shown[static_cast<size_t>(j * SCREEN_W + i)] != hero_frame_565(letter, 1))
                    return false;
        return true;
    };
    if (!wait_until([&] {
            previous = shown;
            shown = keystroll.grab(SCREEN_W, SCREEN_H);
            return shown == previous && whole();
        }, 15s))
        return std::nullopt;
    return shown;
}

bool holds(const Screen& screen, std::uint16_t colour)
{
    return std::find(screen.begin(), screen.end(), colour) != screen.end();
}

// Held until the program is gone: the loop reads Escape's state, not a tap.
void escape_ends_with_0(Program& p)
{
    p.point_at_window();
    p.key_down(XK_Escape);
    EXPECT_EQ(p.wait_exit(15s), 0);
    p.key_up(XK_Escape);
}

TEST(KeystrollWindow, StartsOnTheSameFirstPictureEveryRunAndWaitsForAKey)
{
    for (int run = 1; run <= 2; run++) {
        SCOPED_TRACE("run " + std::to_string(run));
        Xvfb display;
        FramesDir dir;
        Program keystroll("keystroll", dir, &display);
        ASSERT_TRUE(starts_on_the_first_picture(keystroll, 2));
        EXPECT_TRUE(keeps_showing(keystroll, first_picture(2), 700ms)) << "drawn before any key";
        escape_ends_with_0(keystroll);
    }
}

TEST(KeystrollWindow, WalksEightPixelsAKeyLeavingItsTrail)
{
    Xvfb display;
    FramesDir dir;
    Program keystroll("keystroll", dir, &display);
    ASSERT_TRUE(starts_on_the_first_picture(keystroll, 2));

    // Space neither steps nor turns: the first picture drawn into the buffer
    // shows the direction the set-up drew, where the first picture on the
    // screen always shows down.
    const auto after = after_the_first_key(keystroll, XK_space, START_LETTER, START_X, 2);
    ASSERT_TRUE(after) << "frame u1, the start direction's, never showed at (135, 326)";
    Screen want = *after;
    EXPECT_FALSE(holds(want, hero_frame_565(D, 1))) << "the first picture is not in the buffer";
    EXPECT_FALSE(holds(want, PINK)) << "the frame's border was drawn";

    // Each image over the last ones: its border shows what it covers, and
    // the trail stays. Frames 2, 3, 0, 1, 2, 3 of the keys' directions.
    const struct {
        unsigned long key;
        const char* what;
        int letter, frame, x, y;
    } keys[] = {
        {XK_Right, "right", R, 2, START_X + 8, START_Y},
        {XK_Right, "right", R, 3, START_X + 16, START_Y},
        {XK_Down, "down", D, 0, START_X + 16, START_Y + 8},
        {XK_space, "space: no step, no turn", D, 1, START_X + 16, START_Y + 8},
        {XK_Left, "left", L, 2, START_X + 8, START_Y + 8},
        {XK_Up, "up", U, 3, START_X + 8, START_Y},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        keystroll.tap(k.key, 40ms);
        paint(want, k.letter, k.frame, k.x, k.y, 2);
        ASSERT_TRUE(comes_to_show(keystroll, want));
    }
    EXPECT_TRUE(keeps_showing(keystroll, want, 300ms)) << "drawn again without a key";
    escape_ends_with_0(keystroll);
}

TEST(KeystrollWindow, DrawsFramesOfAnySizeAsThirtyTwoPixelSquares)
{
    const struct {
        int w, h;
    } sizes[] = {{64, 48}, {16, 16}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Xvfb display;
        FramesDir dir({.w = s.w, .h = s.h, .border = 0}); // the whole image is the square
        Program keystroll("keystroll", dir, &display);
        ASSERT_TRUE(starts_on_the_first_picture(keystroll, 0));

        // Into the back buffer as well: the first key's square and the
        // second's over it.
        const auto after = after_the_first_key(keystroll, XK_Right, R, START_X + 8, 0);
        ASSERT_TRUE(after) << "frame r1 never filled the box at (143, 326)";
        Screen want = *after;
        for (int j = START_Y - 1; j <= START_Y + SIZE; j++)
            for (int i = START_X + 7; i <= START_X + 8 + SIZE; i++) {
                const bool inside = i >= START_X + 8 && i < START_X + 8 + SIZE && j >= START_Y &&
                                    j < START_Y + SIZE;
                if (!inside) {
                    EXPECT_NE(want[static_cast<size_t>(j * SCREEN_W + i)], hero_frame_565(R, 1))
                        << "at (" << i << ", " << j << "), outside the 32x32 box";
                }
            }
        keystroll.tap(XK_Down, 40ms);
        paint(want, D, 2, START_X + 8, START_Y + 8, 0);
        EXPECT_TRUE(comes_to_show(keystroll, want));
        escape_ends_with_0(keystroll);
    }
}

TEST(KeystrollWindow, ReportsEachFailureWithItsLine)
{
    const struct {
        const char* what;
        const char* frames;    // where the frames are written
        std::set<std::string> leave_out; // frames not written
        const char* allegrorc; // none: the library's defaults
        const char* message;
    } cases[] = {
        // The library's config asks for a driver this display lacks, so the
        // full-screen mode is refused with the library's own reason.
        {"full screen refused", "player", {}, "[graphics]\ngfx_card = DGA2\n",
         "erreur ligne 61, fichier keystroll/main.cpp: DGA extension is not supported\n"},
        {"a frame missing", "player", {"hero_u2"}, nullptr,
         "erreur ligne 72, fichier keystroll/main.cpp: load frame ./player/hero_u2.bmp\n"},
        {"frames in herostage's folder only", "images/player", {}, nullptr,
         "erreur ligne 72, fichier keystroll/main.cpp: load frame ./player/hero_d0.bmp\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Xvfb display;
        Workdir dir;
        write_hero_frames(dir.path() / c.frames, {.leave_out = c.leave_out});
        Program keystroll("keystroll", dir, &display, {.allegrorc = c.allegrorc});
        EXPECT_EQ(keystroll.wait_exit(15s), 1);
        EXPECT_EQ(keystroll.message().value_or("(no message)"), c.message);
    }
}

} // namespace
