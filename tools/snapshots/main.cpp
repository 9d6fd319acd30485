// snapshots <folder> [program...]: the README's picture of each program as
// it runs (all eight when none is named), written as <folder>/<program>.png.
// Each program runs for real on the generated pictures under its own Xvfb;
// XTEST keys bring it to the state its lesson is about, then its window is
// read back. Every wait has a deadline.
#include <X11/keysym.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace {

using namespace harness;
namespace fs = std::filesystem;
using Pixels = std::vector<std::uint16_t>;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// The keys were released a turn too late: the program moved once more than
// asked. A timing race with the program's loop, so worth another run.
struct Overshot : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The running program and the size of what it shows.
struct Shown {
    Program& program;
    int w, h;
    Pixels grab() const { return program.grab(w, h); }
};

bool one_colour(const Pixels& p)
{
    return std::adjacent_find(p.begin(), p.end(), std::not_equal_to<>()) == p.end();
}

// A picture that is drawn (not all one colour) and holds still across a few
// of the program's turns. A grab can catch a turn halfway through drawing;
// two equal grabs some turns apart cannot.
Pixels settled(const Shown& s)
{
    Pixels last = s.grab();
    Pixels now;
    const bool still = wait_until([&] {
        std::this_thread::sleep_for(60ms);
        now = s.grab();
        const bool same = now == last && !one_colour(now);
        last = now;
        return same;
    });
    if (!still)
        fail("the picture never settled");
    return now;
}

// ---- Scrolling programs ------------------------------------------------------

// They read the arrow keys' state once a turn (then pause 20 ms) and move the
// view 8 pixels for each key down. A full grab takes longer than a turn, so
// the steps are watched on a strip across the window, below the position
// text of gridtiles: a step shows there as the strip's content moved left,
// up, or both, by 8. Each key is released right after its last step, within
// that turn's pause, so the view stops exactly `steps` in on both axes. The
// two keys are counted apart: a turn may see one down and not yet the other.
constexpr int STEP = 8;
constexpr int STRIP_Y = 240;
constexpr int STRIP_H = STEP + 1;

struct Move {
    int right, down; // steps, 0 or 1
};

// The step between two grabs of the strip, if they show one.
std::optional<Move> step_between(const Pixels& before, const Pixels& after, int w)
{
    if (after == before)
        return std::nullopt;
    for (Move m : {Move{1, 1}, Move{1, 0}, Move{0, 1}}) {
        const int shift = m.down * STEP * w + m.right * STEP;
        bool shown = true;
        for (int x = 0; x + STEP < w && shown; x++)
            shown = after[static_cast<size_t>(x)] == before[static_cast<size_t>(x + shift)];
        if (shown)
            return m;
    }
    return std::nullopt; // a copy caught halfway
}

Pixels scroll_diagonally(const Shown& s, int steps)
{
    settled(s); // the first view
    auto strip = [&] { return s.program.grab(0, STRIP_Y, s.w, STRIP_H); };
    struct Axis {
        unsigned long key;
        int taken = 0;
        bool held = true;
    } right{XK_Right}, down{XK_Down};
    Pixels last = strip();
    s.program.key_down(right.key);
    s.program.key_down(down.key);
    auto release = [&](Axis& a) {
        if (a.held)
            s.program.key_up(a.key);
        a.held = false;
    };

    const auto deadline = Clock::now() + 10s;
    while ((right.held || down.held) && Clock::now() < deadline) {
        Pixels now = strip();
        const auto move = step_between(last, now, s.w);
        if (!move)
            continue;
        last = now;
        right.taken += move->right;
        down.taken += move->down;
        for (Axis* a : {&right, &down})
            if (a->taken >= steps)
                release(*a);
    }
    release(right);
    release(down);
    if (right.taken < steps || down.taken < steps)
        fail("the view took " + std::to_string(right.taken) + " steps right and " +
             std::to_string(down.taken) + " down of " + std::to_string(steps));

    const Pixels rest = settled(s);
    if (right.taken > steps || down.taken > steps ||
        !std::equal(last.begin(), last.end(), rest.begin() + STRIP_Y * s.w))
        throw Overshot("the view went past its last step");
    return rest;
}

// ---- Character programs -----------------------------------------------------

// They take one key from the keyboard's queue per step. Each key is tapped,
// far shorter than the keyboard's repeat delay, and the next one waits until
// the picture has changed.
struct Steps {
    unsigned long key;
    int count;
};
using Walk = std::initializer_list<Steps>;

void walk(const Shown& s, Walk steps)
{
    for (const Steps& run : steps)
        for (int i = 0; i < run.count; i++) {
            const Pixels before = s.grab();
            s.program.tap(run.key, 40ms);
            if (!wait_until([&] { return s.grab() != before; }, 5s))
                fail("a key showed no step");
        }
}

// keystroll and herostage draw only at a key: the last step holds still.
Pixels walked(const Shown& s, Walk steps)
{
    settled(s); // the first picture
    walk(s, steps);
    return settled(s);
}

// crowdroam's crowd waits for any key, then steps on a 100 ms beat and
// never holds still: the player walks among it, and the screen is taken as
// it is.
Pixels crowd_walked(const Shown& s, Walk steps)
{
    const Pixels first = settled(s);
    s.program.tap(XK_space, 40ms);
    if (!wait_until([&] { return s.grab() != first; }, 5s))
        fail("the crowd never started");
    std::this_thread::sleep_for(1500ms); // some fifteen beats
    walk(s, steps);
    return s.grab();
}

// ---- treadmill ----------------------------------------------------------------

// Of its ten poses, the one that covers most of the screen: the same one on
// every run, whichever the cycle shows when the grab is taken. The poses
// lie within the box around the window's middle, and everything else is
// black, so the box tells the poses apart; a box seen twice running is a
// whole pose, not a copy caught halfway.
constexpr int BOX = 128;

Pixels widest_pose(const Shown& s)
{
    const int bx = (s.w - BOX) / 2, by = (s.h - BOX) / 2;
    auto box = [&] { return s.program.grab(bx, by, BOX, BOX); };
    auto lit = [](const Pixels& p) {
        return std::count_if(p.begin(), p.end(), [](auto c) { return c != 0; });
    };

    std::map<Pixels, long> poses;
    Pixels last = box();
    const auto until = Clock::now() + 1s; // more than two cycles of 10 x 40 ms
    while (Clock::now() < until) {
        Pixels now = box();
        if (now == last && !one_colour(now))
            poses.emplace(now, lit(now));
        last = now;
    }
    if (poses.size() < 10)
        fail("saw " + std::to_string(poses.size()) + " of the ten poses");
    auto fewer_lit = [](const auto& a, const auto& b) { return a.second < b.second; };
    const Pixels& widest = std::max_element(poses.begin(), poses.end(), fewer_lit)->first;
    // The whole window, once its box shows that pose.
    Pixels screen;
    auto whole = [&] {
        if (box() != widest)
            return false;
        screen = s.grab();
        return crop(Image565{s.w, s.h, screen}, bx, by, BOX, BOX) == widest;
    };
    if (!wait_until(whole, 5s))
        fail("the widest pose never came back");
    return screen;
}

// ---- The eight pictures -------------------------------------------------------

struct Picture {
    const char* program;
    int w, h;   // what the program shows
    int shrink; // the picture is 1/shrink of that on each side
    std::function<Pixels(const Shown&)> bring; // to its state; returns the screen then
};

const Picture PICTURES[] = {
    {"panview", 640, 480, 1, [](const Shown& s) { return scroll_diagonally(s, 45); }},
    {"randtiles", 640, 480, 1, [](const Shown& s) { return scroll_diagonally(s, 45); }},
    // Its scenery is 800x800: the view can go 20 steps right at most.
    {"gridtiles", 640, 480, 1, [](const Shown& s) { return scroll_diagonally(s, 10); }},
    {"editorgrid", 1024, 768, 2, settled},
    {"treadmill", 800, 600, 1, widest_pose},
    // Its screen is never cleared: the walk leaves its trail.
    {"keystroll", 640, 480, 1,
     [](const Shown& s) { return walked(s, {{XK_Right, 10}, {XK_Up, 8}, {XK_Right, 6}}); }},
    // From its start square right up to the tower, whose tile stops the last step.
    {"herostage", 640, 480, 1,
     [](const Shown& s) { return walked(s, {{XK_Right, 9}}); }},
    {"crowdroam", 640, 480, 1,
     [](const Shown& s) { return crowd_walked(s, {{XK_Up, 3}, {XK_Right, 2}}); }},
};

// RGB565 to 8 bits a channel, the high bits repeated into the low ones so
// that full white stays full white.
struct Rgb {
    unsigned r, g, b;
};
Rgb rgb888(std::uint16_t c)
{
    const unsigned r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

// Each shrink x shrink block of the screen becomes one pixel, its average.
std::vector<png_byte> scaled_rgb(const Pixels& shown, int w, int h, int shrink)
{
    const int pw = w / shrink, ph = h / shrink, n = shrink * shrink;
    std::vector<png_byte> out;
    out.reserve(static_cast<size_t>(pw * ph * 3));
    for (int y = 0; y < ph; y++)
        for (int x = 0; x < pw; x++) {
            unsigned r = 0, g = 0, b = 0;
            for (int dy = 0; dy < shrink; dy++)
                for (int dx = 0; dx < shrink; dx++) {
                    const size_t at = static_cast<size_t>((y * shrink + dy) * w + x * shrink + dx);
                    const Rgb c = rgb888(shown[at]);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            for (unsigned sum : {r, g, b})
                out.push_back(static_cast<png_byte>((sum + n / 2) / n));
        }
    return out;
}

void write_png(const fs::path& file, const std::vector<png_byte>& rgb, int w, int h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr))
        fail("cannot write " + file.string() + ": " + image.message);
}

void take(const Picture& p, const fs::path& folder)
{
    Xvfb xvfb;
    Workdir dir;
    dir.copy_all_data();
    Program program(p.program, dir, &xvfb);
    if (!program.wait_window(p.w, p.h))
        fail("no window of " + std::to_string(p.w) + "x" + std::to_string(p.h) +
             " showed: " + program.message().value_or(program.stdout_text()));
    program.point_at_window(); // keys go to the window under the pointer
    const Shown shown{program, p.w, p.h};
    const Pixels screen = p.bring(shown);

    const fs::path file = folder / (std::string(p.program) + ".png");
    write_png(file, scaled_rgb(screen, p.w, p.h, p.shrink), p.w / p.shrink, p.h / p.shrink);
    std::printf("wrote %s\n", file.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: snapshots <folder> [program...]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::vector<const Picture*> wanted;
    for (int i = 2; i < argc; i++) {
        auto named = [&](const Picture& p) { return argv[i] == std::string(p.program); };
        auto found = std::find_if(std::begin(PICTURES), std::end(PICTURES), named);
        if (found == std::end(PICTURES)) {
            std::fprintf(stderr, "snapshots: no program %s\n", argv[i]);
            return 2;
        }
        wanted.push_back(&*found);
    }
    if (wanted.empty())
        for (const Picture& p : PICTURES)
            wanted.push_back(&p);

    fs::create_directories(folder);
    int failed = 0;
    constexpr int TRIES = 3;
    for (const Picture* p : wanted)
        for (int attempt = 1; attempt <= TRIES; attempt++) {
            try {
                take(*p, folder);
                break;
            } catch (const Overshot& e) {
                const bool last = attempt == TRIES;
                std::fprintf(stderr, "snapshots: %s: %s%s\n", p->program, e.what(),
                             last ? "" : ", once more");
                failed += last;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "snapshots: %s: %s\n", p->program, e.what());
                failed++;
                break;
            }
        }
    return failed ? 1 : 0;
}
