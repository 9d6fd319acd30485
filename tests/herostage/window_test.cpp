// herostage run for real: the whole scenery with the hero at the start the
// unseeded generator gives, the walk over it one key at a time through the
// back buffer, Escape with keys still waiting, and the error reports.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <csignal>
#include <optional>
#include <string>

#include "harness.h"
#include "headless.h"
#include "hero_frames_fixture.h"
#include "sheet_fixture.h"
#include "stage.h"

namespace {

using namespace harness;
namespace fs = std::filesystem;

// The full screen, the size of the scenery.
constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
// glibc's first draws: column 1804289383 % 20, row 846930886 % 15, a
// walkable cell, then the direction 1681692777 % 4, UP.
constexpr int START_X = 96;
constexpr int START_Y = 32;

// Frame row letters, by index into HERO_LETTERS.
constexpr int D = 0, U = 1, L = 2, R = 3;

const std::string SHEET = "images/decor_mappy/maptiles.BMP";
const std::string FRAMES = "images/player";

using Screen = std::vector<std::uint16_t>;

// The sheet of distinct cells, where herostage looks.
void write_sheet(const Workdir& dir)
{
    start_headless_allegro();
    fs::create_directories(dir.path() / "images/decor_mappy");
    BITMAP* sheet = make_distinct_sheet(640, 224);
    ASSERT_EQ(save_bitmap((dir.path() / SHEET).c_str(), sheet, nullptr), 0);
    destroy_bitmap(sheet);
}

// That sheet and the fixture frames.
void write_fixtures(const Workdir& dir)
{
    write_sheet(dir);
    write_hero_frames(dir.path() / FRAMES);
}

// The screens herostage should show from the files of `dir`: the scenery
// laid headless by the program's own builder, with one frame file drawn
// masked over it, as RGB565 row after row.
class Expected {
public:
    explicit Expected(const fs::path& dir) : dir_(dir)
    {
        start_headless_allegro();
        const fs::path home = fs::current_path();
        fs::current_path(dir); // where the builder reads the sheet
        decor_ = construct_decor(152, 159, "herostage/main.cpp");
        fs::current_path(home);
    }
    ~Expected() { destroy_bitmap(decor_); }
    Expected(const Expected&) = delete;
    Expected& operator=(const Expected&) = delete;

    Screen with_frame(int letter, int frame, int x, int y) const
    {
        const std::string name = std::string("hero_") + HERO_LETTERS[letter] +
                                 std::to_string(frame) + ".bmp";
        BITMAP* image = load_bitmap((dir_ / FRAMES / name).c_str(), nullptr);
        BITMAP* shown = create_bitmap(WIDTH, HEIGHT);
        blit(decor_, shown, 0, 0, 0, 0, WIDTH, HEIGHT);
        if (image)
            stretch_sprite(shown, image, x, y, 32, 32);
        // Headless pixels keep their own channel order: read them one by one.
        Screen pixels;
        pixels.reserve(WIDTH * HEIGHT);
        for (int j = 0; j < HEIGHT; j++)
            for (int i = 0; i < WIDTH; i++) {
                const int c = getpixel(shown, i, j);
                pixels.push_back(
                    static_cast<std::uint16_t>(getr16(c) >> 3 << 11 | getg16(c) >> 2 << 5 |
                                               getb16(c) >> 3));
            }
        destroy_bitmap(shown);
        if (image)
            destroy_bitmap(image);
        else
            ADD_FAILURE() << "no frame file " << name;
        return pixels;
    }

private:
    fs::path dir_;
    BITMAP* decor_ = nullptr;
};

// Waits for the whole screen to show `want`.
bool comes_to_show(const Program& p, const Screen& want, Clock::duration timeout = 20s)
{
    return harness::comes_to_show(p, want, WIDTH, HEIGHT, timeout);
}

// Held until the program is gone: the loop reads Escape's state, not a tap.
void escape_ends_with_0(Program& p)
{
    p.point_at_window();
    p.key_down(XK_Escape);
    EXPECT_EQ(p.wait_exit(20s), 0);
    p.key_up(XK_Escape);
}

TEST(HerostageWindow, FirstShowsTheWholeSceneryWithFrameD1AtTheStart)
{
    const struct {
        const char* what;
        bool generated; // the project's own pictures, or the fixtures
    } data[] = {{"fixture sheet and frames", false}, {"the generated pictures", true}};
    for (const auto& d : data) {
        SCOPED_TRACE(d.what);
        Xvfb display;
        Workdir dir;
        if (d.generated)
            dir.copy_all_data();
        else
            write_fixtures(dir);
        const Expected expected(dir.path());
        Program herostage("herostage", dir, &display);
        ASSERT_TRUE(herostage.wait_window(WIDTH, HEIGHT))
            << herostage.message().value_or("");
        // Down's frame 1 though the set-up drew UP; its pink border left out.
        EXPECT_TRUE(comes_to_show(herostage, expected.with_frame(D, 1, START_X, START_Y)));
        escape_ends_with_0(herostage);
    }
}

// herostage started on the fixture files, showing its first picture.
class HerostageOnFixtures : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_fixtures(dir);
        expected.emplace(dir.path());
        herostage.emplace("herostage", dir, &display);
        ASSERT_TRUE(herostage->wait_window(WIDTH, HEIGHT)) << herostage->message().value_or("");
        ASSERT_TRUE(comes_to_show(*herostage, expected->with_frame(D, 1, START_X, START_Y)));
    }

    Xvfb display;
    Workdir dir;
    std::optional<Expected> expected;
    std::optional<Program> herostage;
};

TEST_F(HerostageOnFixtures, WalksOverTheSceneryUntilATileStopsIt)
{
    // Each screen holds the scenery and one picture of the hero: the old one
    // is wiped. The frames go 1, 2, 3, 0... from the first key, kept or not.
    const struct {
        unsigned long key;
        const char* what;
        int letter, frame, x, y;
    } keys[] = {
        {XK_space, "space: no step, the direction the set-up drew", U, 1, 96, 32},
        {XK_Down, "down", D, 2, 96, 40},
        {XK_Down, "down", D, 3, 96, 48},
        {XK_Down, "down", D, 0, 96, 56},
        {XK_Down, "down onto row 2", D, 1, 96, 64},
        {XK_Left, "left", L, 2, 88, 64},
        {XK_Right, "right", R, 3, 96, 64},
        {XK_Up, "up", U, 0, 96, 56},
        {XK_Up, "up", U, 1, 96, 48},
        {XK_Up, "up", U, 2, 96, 40},
        {XK_Up, "up onto row 1", U, 3, 96, 32},
        {XK_Right, "right", R, 0, 104, 32},
        {XK_Up, "up: row 0's 7s refuse, the hero turns", U, 1, 104, 32},
    };
    herostage->point_at_window();
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        herostage->tap(k.key, 40ms);
        ASSERT_TRUE(comes_to_show(*herostage, expected->with_frame(k.letter, k.frame, k.x, k.y)));
    }
    escape_ends_with_0(*herostage);
}

TEST_F(HerostageOnFixtures, EscapeEndsWithCode0ThoughKeysWait)
{
    // Stopped, the program takes nothing: the keys and Escape all wait for
    // it together.
    herostage->point_at_window();
    ASSERT_EQ(::kill(herostage->pid(), SIGSTOP), 0);
    for (int i = 0; i < 12; i++)
        herostage->tap(i % 2 ? XK_Left : XK_Down, 0ms);
    herostage->key_down(XK_Escape);
    ASSERT_EQ(::kill(herostage->pid(), SIGCONT), 0);
    EXPECT_EQ(herostage->wait_exit(20s), 0);
    herostage->key_up(XK_Escape);
}

TEST(HerostageWindow, ReportsEachFailureWithItsLine)
{
    const struct {
        const char* what;
        bool sheet;            // the tile sheet written
        const char* frames;    // where the frames are written
        const char* allegrorc; // none: the library's defaults
        const char* message;
    } cases[] = {
        {"no tile sheet", false, "images/player", nullptr,
         "erreur ligne 152, fichier herostage/main.cpp: creation bitmap decor ou load tiles\n"},
        // The library's config asks for a driver this display lacks, so the
        // full-screen mode is refused with the library's own reason.
        {"full screen refused", true, "images/player", "[graphics]\ngfx_card = DGA2\n",
         "erreur ligne 104, fichier herostage/main.cpp: DGA extension is not supported\n"},
        {"frames in keystroll's folder only", true, "player", nullptr,
         "erreur ligne 122, fichier herostage/main.cpp: load frame "
         "./images/player/hero_d0.bmp\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Xvfb display;
        Workdir dir;
        if (c.sheet)
            write_sheet(dir);
        write_hero_frames(dir.path() / c.frames);
        Program herostage("herostage", dir, &display, {.allegrorc = c.allegrorc});
        EXPECT_EQ(herostage.wait_exit(20s), 1);
        EXPECT_EQ(herostage.message().value_or("(no message)"), c.message);
    }
}

} // namespace
