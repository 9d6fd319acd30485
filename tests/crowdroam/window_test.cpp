// crowdroam run for real: the scenery with the crowd in frame 0 until a key,
// then beats more than 100 ms apart, the player walked by the arrows and
// drawn over the crowd, Escape, and every report with its line.
//
// The program seeds rand() with the second it starts in. The test finds that
// second by the first picture: of the few seconds around the start, only
// one seed's crowd, laid as the program should lay it, shows exactly. From
// then on the test knows the whole crowd beat after beat (the program's own
// crowd routines, tested headless, replayed here from the same seed) and
// each grab must show exactly one of its pictures.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "crowd.h"
#include "harness.h"
#include "headless.h"
#include "hero_frames_fixture.h"
#include "stage.h"

namespace {

using namespace harness;
using namespace crowd;
namespace fs = std::filesystem;

constexpr int W = 640;
constexpr int H = 480;
constexpr std::uint16_t PINK = 0xF81F; // the frames' see-through pixels, as RGB565
const std::string SHEET = "images/decor_mappy/maptiles.BMP";

// The row of the program's frame table that each file letter d, u, l, r
// fills: its direction value.
constexpr int ROW_OF_LETTER[4] = {DOWN, UP, LEFT, RIGHT};

using Crowd = std::array<t_bonhom, NB_BONHOM>;

long long ms(Clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// The player after one key, as the step rule over the scenery has it: an
// arrow turns it at once and moves it 8 pixels when its box stays on
// walkable ground; any key shows the next frame.
struct Key {
    unsigned long keysym;
    int dx, dy, dir; // dir -1: no arrow
};
constexpr Key ARROWS[] = {
    {XK_Up, 0, -8, UP}, {XK_Right, 8, 0, RIGHT}, {XK_Down, 0, 8, DOWN}, {XK_Left, -8, 0, LEFT}};
constexpr Key SPACE = {XK_space, 0, 0, -1};

t_bonhom after_key(t_bonhom p, const Key& k)
{
    if (k.dir >= 0) {
        p.dir = k.dir;
        if (box_on_walkable(p.x + k.dx, p.y + k.dy, p.tx, p.ty)) {
            p.x += k.dx;
            p.y += k.dy;
        }
    }
    p.imcourante = (p.imcourante + 1) % p.nbimage;
    return p;
}

// The first arrow of a shortest walk, in steps of 8 pixels on walkable
// ground, from the player to where a wanderer stands; none when it stands on
// one already.
const Key* toward_the_crowd(const t_bonhom& player, const Crowd& crowd)
{
    constexpr int COLUMNS = (STAGE_W - 32) / 8 + 1;
    constexpr int ROWS = (STAGE_H - 32) / 8 + 1;
    std::vector<bool> wanderer(COLUMNS * ROWS, false);
    for (int i = 0; i < PLAYER; i++)
        wanderer[static_cast<size_t>(crowd[i].y / 8 * COLUMNS + crowd[i].x / 8)] = true;

    std::vector<const Key*> first(COLUMNS * ROWS, nullptr);
    std::vector<bool> seen(COLUMNS * ROWS, false);
    std::deque<std::pair<int, int>> todo = {{player.x / 8, player.y / 8}};
    seen[static_cast<size_t>(player.y / 8 * COLUMNS + player.x / 8)] = true;
    while (!todo.empty()) {
        const auto [cx, cy] = todo.front();
        todo.pop_front();
        const size_t here = static_cast<size_t>(cy * COLUMNS + cx);
        if (wanderer[here])
            return first[here];
        for (const Key& k : ARROWS) {
            const int nx = cx + k.dx / 8;
            const int ny = cy + k.dy / 8;
            if (!box_on_walkable(nx * 8, ny * 8, 32, 32))
                continue;
            const size_t next = static_cast<size_t>(ny * COLUMNS + nx);
            if (seen[next])
                continue;
            seen[next] = true;
            first[next] = first[here] ? first[here] : &k;
            todo.push_back({nx, ny});
        }
    }
    return nullptr;
}

// Where a grab differs from the picture wanted, for a failure's message,
// with the frames that its first differing pixel shows and should show.
std::string differences(const std::vector<std::uint16_t>& seen,
                        const std::vector<std::uint16_t>& want)
{
    std::string text = harness::differences(seen, want, W);
    if (seen.size() == want.size()) {
        const auto [s, w] = std::mismatch(seen.begin(), seen.end(), want.begin());
        if (s != seen.end())
            text += "; frame " + std::to_string(hero_frame_of(*s)) + " seen, frame " +
                    std::to_string(hero_frame_of(*w)) + " wanted (letter * 4 + frame, -1: none)";
    }
    return text;
}

class CrowdroamWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.copy_from_data(SHEET);
        write_hero_frames(dir.path() / "images" / "player");
        for (int letter = 0; letter < 4; letter++)
            for (int f = 0; f < NB_FRAMES; f++) {
                const std::string name =
                    std::string("hero_") + HERO_LETTERS[letter] + std::to_string(f) + ".bmp";
                frames[ROW_OF_LETTER[letter]][f] =
                    load_image565(dir.path() / "images" / "player" / name);
                ASSERT_EQ(frames[ROW_OF_LETTER[letter]][f].w, 32);
                ASSERT_EQ(frames[ROW_OF_LETTER[letter]][f].h, 32);
            }
        scenery = scenery_as_built();
    }

    // The scenery as the program builds it, by its own routine run here on
    // the same sheet, read back the way the harness reads images.
    std::vector<std::uint16_t> scenery_as_built() const
    {
        start_headless_allegro();
        const fs::path here = fs::current_path();
        fs::current_path(dir.path()); // the routine reads the sheet from there
        BITMAP* decor = construct_decor(183, 190, "crowdroam/main.cpp");
        fs::current_path(here);
        const fs::path file = dir.path() / "expected_scenery.bmp";
        save_bitmap(file.c_str(), decor, nullptr);
        destroy_bitmap(decor);
        return load_image565(file).pixels;
    }

    // The screen after a turn: the scenery, the wanderers in index order,
    // the player last (or, to tell whether that shows, first).
    std::vector<std::uint16_t> picture(const Crowd& crowd, const t_bonhom& player,
                                       bool player_last = true) const
    {
        std::vector<std::uint16_t> out = scenery;
        const auto draw = [&](const t_bonhom& b) {
            const Image565& frame = frames[b.dir][b.imcourante];
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++)
                    if (frame.at(x, y) != PINK)
                        out[static_cast<size_t>((b.y + y) * W + b.x + x)] = frame.at(x, y);
        };
        if (!player_last)
            draw(player);
        for (int i = 0; i < PLAYER; i++)
            draw(crowd[i]);
        if (player_last)
            draw(player);
        return out;
    }

    // The crowd of `seed` for `count` beats: the records as set up, then
    // after each beat.
    static std::vector<Crowd> replay(unsigned seed, int count)
    {
        t_bonhom* tab[NB_BONHOM];
        std::srand(seed);
        init_all_bonhom(tab);
        std::vector<Crowd> out;
        for (int k = 0; k < count; k++) {
            if (k > 0)
                move_all_bonhom(nullptr, nullptr, tab);
            Crowd c;
            for (int i = 0; i < NB_BONHOM; i++)
                c[i] = *tab[i];
            out.push_back(c);
        }
        for (t_bonhom* b : tab)
            std::free(b);
        return out;
    }

    // Starts crowdroam and waits for its first picture: the scenery and the
    // 51 characters in frame 0 of their start directions, as the seed of
    // one second from the start on lays them. Then replays that crowd.
    ::testing::AssertionResult start()
    {
        const std::time_t started = std::time(nullptr);
        program.emplace("crowdroam", dir, &display);
        if (!program->wait_window(W, H, 20s))
            return ::testing::AssertionFailure()
                   << "no 640x480 screen; " << program->message().value_or("no report");

        std::map<std::time_t, std::vector<std::uint16_t>> firsts;
        std::vector<std::uint16_t> seen;
        std::optional<unsigned> seed;
        wait_until(
            [&] {
                seen = program->grab(W, H);
                for (std::time_t t = started; t <= std::time(nullptr); t++) {
                    const unsigned s = static_cast<unsigned>(t);
                    if (!firsts.count(t)) {
                        const Crowd crowd = replay(s, 1)[0];
                        firsts[t] = picture(crowd, crowd[PLAYER]);
                    }
                    if (seen == firsts[t])
                        seed = s;
                }
                return seed.has_value();
            },
            20s);
        if (!seed)
            return ::testing::AssertionFailure()
                   << "no seed's first picture shows; against the bare scenery "
                   << differences(seen, scenery) << "; against the seed of the start, "
                   << differences(seen, firsts.begin()->second);

        beats = replay(*seed, 3000); // five minutes of beats, more than any test waits
        return ::testing::AssertionSuccess();
    }

    // A grab, the time it was asked for and the time it came back.
    struct Look {
        Clock::time_point asked, back;
        std::vector<std::uint16_t> seen;
    };
    Look look() const
    {
        Look l;
        l.asked = Clock::now();
        l.seen = program->grab(W, H);
        l.back = Clock::now();
        return l;
    }

    // The beat from `from` to `from` + `ahead` whose picture with `player`
    // the grab shows exactly, or -1: another picture, or one caught while
    // the screen was being updated.
    int beat_shown(const Look& l, int from, const t_bonhom& player, int ahead = 10) const
    {
        for (int k = from; k <= from + ahead && k < static_cast<int>(beats.size()); k++)
            if (l.seen == picture(beats[static_cast<size_t>(k)], player))
                return k;
        return -1;
    }

    Xvfb display;
    Workdir dir;
    std::optional<Program> program;
    std::vector<std::uint16_t> scenery;
    Image565 frames[NBDIR][NB_FRAMES];
    std::vector<Crowd> beats; // beats[k]: the records after k beats
};

TEST_F(CrowdroamWindow, TheCrowdWaitsForAKeyThenStepsOnBeatsMoreThan100msApart)
{
    ASSERT_TRUE(start());
    const t_bonhom player = beats[0][PLAYER];

    const auto still_until = Clock::now() + 500ms;
    do {
        const Look l = look();
        ASSERT_EQ(beat_shown(l, 0, player, 0), 0)
            << "before any key: " << differences(l.seen, picture(beats[0], player));
    } while (Clock::now() < still_until);

    // The key that starts the crowd is thrown away: an arrow, which would
    // otherwise turn the player and show its next frame.
    program->point_at_window();
    const Clock::time_point key_sent = Clock::now();
    program->tap(XK_Right, 40ms);

    // Beat k first shows after the last look that still showed an earlier
    // beat was asked for, and by the time the look that shows it came back.
    struct Shown {
        Clock::time_point after, by;
    };
    std::vector<Shown> shown = {{key_sent, key_sent}};
    int beat = 0;
    Clock::time_point last_asked = key_sent;
    int between = 0; // grabs caught during an update
    Look l;
    const auto deadline = Clock::now() + 30s;
    while (beat < 15 && Clock::now() < deadline) {
        l = look();
        const int k = beat_shown(l, beat, player);
        if (k < 0) {
            between++;
            continue;
        }
        for (int b = beat + 1; b <= k; b++)
            shown.push_back({last_asked, l.back});
        beat = k;
        last_asked = l.asked;
    }
    ASSERT_GE(beat, 15) << between << " grabs matched no picture, the last: "
                        << differences(l.seen, picture(beats[static_cast<size_t>(beat + 1)],
                                                       player));

    EXPECT_GE(ms(shown[1].by - key_sent), 100) << "the first step more than 100 ms after the key";
    // Each beat's showing may lag it a little: an allowance of 30 ms.
    for (int b = 2; b <= beat; b++)
        EXPECT_GE(ms(shown[static_cast<size_t>(b)].by - shown[static_cast<size_t>(b - 1)].after),
                  70)
            << "beats " << b - 1 << " and " << b;
    EXPECT_GE(ms(shown[static_cast<size_t>(beat)].by - shown[1].after), (beat - 1) * 100 - 30)
        << beat - 1 << " intervals";
    EXPECT_LE(ms(shown[static_cast<size_t>(beat)].after - shown[1].by), (beat - 1) * 400)
        << "about ten beats a second, not far fewer";

    program->key_down(XK_Escape);
    EXPECT_EQ(program->wait_exit(10s), 0);
    program->key_up(XK_Escape);
}

TEST_F(CrowdroamWindow, ArrowsWalkThePlayerToTheCrowdAndItIsDrawnOverIt)
{
    ASSERT_TRUE(start());
    program->point_at_window();
    program->tap(XK_space, 40ms); // starts the crowd

    t_bonhom player = beats[0][PLAYER];
    int beat = 0;
    // Taps a key and waits for the screen to show the player after it.
    const auto press = [&](const Key& key) -> ::testing::AssertionResult {
        const t_bonhom next = after_key(player, key);
        program->tap(key.keysym, 40ms);
        Look l;
        const auto deadline = Clock::now() + 10s;
        while (Clock::now() < deadline) {
            l = look();
            const int k = beat_shown(l, beat, next);
            if (k >= 0) {
                beat = k;
                player = next;
                return ::testing::AssertionSuccess();
            }
            const int before = beat_shown(l, beat, player); // the key not taken yet
            if (before >= 0)
                beat = before;
        }
        return ::testing::AssertionFailure()
               << "key " << key.keysym << " from (" << player.x << ", " << player.y << "): "
               << differences(l.seen, picture(beats[static_cast<size_t>(beat)], next));
    };

    // A key other than an arrow only shows the next frame; each arrow turns
    // the player its way and steps where the ground allows.
    ASSERT_TRUE(press(SPACE));
    for (const Key& arrow : ARROWS)
        ASSERT_TRUE(press(arrow));

    // Walk to the nearest wanderer until the screen shows the player over
    // one: where the two overlap, the picture with the player under the
    // crowd would differ.
    bool over = false;
    int keys = 0;
    const auto deadline = Clock::now() + 60s;
    while (!over && Clock::now() < deadline) {
        const Crowd& crowd = beats[static_cast<size_t>(beat)];
        const Key* arrow = toward_the_crowd(player, crowd);
        ASSERT_TRUE(press(arrow ? *arrow : SPACE)) << "after " << keys << " keys";
        keys++;
        const Crowd& now = beats[static_cast<size_t>(beat)];
        over = picture(now, player) != picture(now, player, false);
    }
    EXPECT_TRUE(over) << keys << " keys, and the player never shown over a wanderer";

    program->key_down(XK_Escape);
    EXPECT_EQ(program->wait_exit(10s), 0);
    program->key_up(XK_Escape);
}

TEST(CrowdroamReports, EachFailureEndsWithItsLineAndReason)
{
    const struct {
        const char* what;
        std::set<std::string> missing; // frames not written
        bool sheet;
        const char* allegrorc; // none: the library's defaults
        const char* reason;
    } cases[] = {
        // The library's config asks for a driver this display lacks.
        {"full screen refused", {}, true, "[graphics]\ngfx_card = DGA2\n",
         "115, fichier crowdroam/main.cpp: DGA extension is not supported"},
        {"no tile sheet", {}, false, nullptr,
         "183, fichier crowdroam/main.cpp: creation bitmap decor ou load tiles"},
        {"frame 2 of l", {"hero_l2"}, true, nullptr, "238, fichier crowdroam/main.cpp: LEFT"},
        {"frame 3 of d", {"hero_d3"}, true, nullptr, "224, fichier crowdroam/main.cpp: load DOWN"},
        {"frame 0 of u", {"hero_u0"}, true, nullptr, "231, fichier crowdroam/main.cpp: load UP"},
        {"frame 1 of r", {"hero_r1"}, true, nullptr,
         "245, fichier crowdroam/main.cpp: load RIGHT"},
        // Two rows short: the one loaded first reports, so d, u, l, r.
        {"u and d", {"hero_u1", "hero_d2"}, true, nullptr,
         "224, fichier crowdroam/main.cpp: load DOWN"},
        {"l and u", {"hero_l0", "hero_u3"}, true, nullptr,
         "231, fichier crowdroam/main.cpp: load UP"},
        {"r and l", {"hero_r0", "hero_l3"}, true, nullptr, "238, fichier crowdroam/main.cpp: LEFT"},
    };
    Xvfb display;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workdir dir;
        if (c.sheet)
            dir.copy_from_data(SHEET);
        write_hero_frames(dir.path() / "images" / "player", {.leave_out = c.missing});
        Program crowdroam("crowdroam", dir, &display, {.allegrorc = c.allegrorc});
        EXPECT_EQ(crowdroam.wait_exit(20s), 1);
        EXPECT_EQ(crowdroam.message().value_or("(no message)"),
                  std::string("erreur ligne ") + c.reason + "\n");
    }
}

} // namespace
