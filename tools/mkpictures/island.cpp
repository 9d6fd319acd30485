// The island map: sea, coast, mountains, lakes, rivers, roads, fields,
// forests, villages and a walled town, with landmarks spread so that any
// window-sized view over it shows where it is.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "paint.h"
#include "pictures.h"

namespace {

// The coordinates below, from the island ellipse in land_value to the landmarks in paint_island,
// are absolute pixels in this 1600 by 1200 frame. Changing the size alone would leave the island
// where it is rather than scale it.
constexpr int W = 1600, H = 1200;
constexpr double pi = 3.14159265358979;

// What lies at each pixel, so later features know where they may go.
enum Kind : std::uint8_t { SEA, BEACH, GRASS, ROCK, SNOW, LAKE, RIVER, FIELD, ROAD, BUILT, WOOD, MARSH };

// Two bitmaps of the same size: pic is what the viewer sees, kind is the record that later
// features consult before they draw. A feature that paints pic without marking kind can be drawn
// over by whatever comes next. Map does not free them; paint_island does that.
struct Map {
    BITMAP* pic;
    BITMAP* kind;  // 8-bit: one Kind per pixel
};

struct P {
    double x, y;
};

// A round bump: 1 at the centre, about 0.61 at distance r and 0.14 at 2r, fading without a hard
// edge. r must not be zero.
double gauss(double x, double y, double cx, double cy, double r)
{
    const double dx = x - cx, dy = y - cy;
    return std::exp(-(dx * dx + dy * dy) / (2 * r * r));
}

Kind kind_at(const Map& m, int x, int y)
{
    // Outside the map counts as sea. Checks for land kinds therefore fail at the border, while a
    // check for SEA passes there, so waves can run off the edge.
    if (x < 0 || y < 0 || x >= W || y >= H)
        return SEA;
    return static_cast<Kind>(getpixel(m.kind, x, y));
}

// True when every pixel of the rectangle is one of the allowed kinds.
template <typename... K>
bool area_is(const Map& m, int x1, int y1, int x2, int y2, K... allowed)
{
    // Every second pixel in each direction is sampled, starting at x1, y1, which costs about a
    // quarter of a full scan.
    for (int y = y1; y <= y2; y += 2)
        for (int x = x1; x <= x2; x += 2) {
            const Kind k = kind_at(m, x, y);
            // The fold is true when k differs from every allowed kind, so a single foreign sample
            // rejects the whole rectangle.
            if (((k != allowed) && ...))
                return false;
        }
    return true;
}

// ---- the ground ---------------------------------------------------------

struct Ground {
    // All three vectors are row by row, indexed y * W + x. Zero is the shoreline: below it
    // paint_ground paints sea, darker the lower the value.
    std::vector<float> land;   // > 0 on the island
    std::vector<float> height; // for the relief shading
    // paint_ground turns values above 0.62 into rock and above 0.95 into snow; peaks wants at
    // least 0.72.
    std::vector<float> rock;   // mountain strength
};

double islets(double x, double y)
{
    // Each entry is centre x, centre y and radius.
    const double spots[][3] = {{270, 1110, 46}, {1470, 150, 58}, {1520, 1000, 34}, {220, 150, 30}, {1080, 1150, 26}};
    // Starting at -1 puts a floor of -0.3 under the result, so land_value never goes below that,
    // however far out at sea.
    double best = -1;
    for (const auto& s : spots) {
        const double d = std::hypot(x - s[0], y - s[1]) / s[2];
        best = std::max(best, 1 - d + 0.8 * (fractal_noise(x / 24, y / 24, 91, 3) - 0.5));
    }
    // Scaling keeps the sign, so the islet's outline stays put, but its ground stays low: without
    // noise the very centre reaches only 0.3.
    return best * 0.3;
}

double land_value(double x, double y)
{
    // An ellipse with half-axes 660 and 470 gives 1 at the map centre and 0 on its rim; at (1130,
    // 600) dx is 0.5 and f is 0.75. The broad noise then bends the coast into bays and the fine
    // noise roughens it.
    const double dx = (x - 800) / 660, dy = (y - 600) / 470;
    double f = 1 - dx * dx - dy * dy;
    f += 0.75 * (fractal_noise(x / 260, y / 260, 11, 4) - 0.5);
    f += 0.22 * (fractal_noise(x / 70, y / 70, 12, 3) - 0.5);
    // Bumps subtracted here dig water into the coast, bumps added push land out. At the bay's
    // centre the ellipse gives about 0.02, so taking off 0.9 leaves -0.88 before noise, well under
    // the shoreline.
    f -= 0.9 * gauss(x, y, 1450, 640, 70);  // the harbour bay
    f -= 0.5 * gauss(x, y, 780, 1120, 60);  // the river mouth
    f += 0.45 * gauss(x, y, 1300, 1040, 70); // the lighthouse cape
    f += 0.35 * gauss(x, y, 200, 560, 80);   // the western headland
    // Taking the larger value means the islets can only add land, never cut into the main island.
    return std::max(f, islets(x, y));
}

double mountain_value(double x, double y)
{
    // One main massif with a half-strength shoulder to its north-east. The noise multiplies the
    // bumps instead of being added, so ground far from both stays near zero and no stray rock
    // appears there.
    const double m = gauss(x, y, 420, 360, 150) + 0.5 * gauss(x, y, 600, 250, 90);
    return m * (0.55 + 0.9 * fractal_noise(x / 80, y / 80, 21, 4));
}

Ground make_ground()
{
    Ground g;
    g.land.resize(W * H);
    g.height.resize(W * H);
    g.rock.resize(W * H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const std::size_t i = static_cast<std::size_t>(y) * W + x;
            const double f = land_value(x, y);
            const double m = mountain_value(x, y);
            g.land[i] = static_cast<float>(f);
            g.rock[i] = static_cast<float>(m);
            // Squaring m keeps the foothills flat and lets the summits dominate the relief: 0.3
            // adds about 0.13, while 0.9 adds about 1.13.
            g.height[i] = static_cast<float>(0.5 * f + 1.4 * m * m + 0.06 * fractal_noise(x / 25.0, y / 25.0, 31, 3));
        }
    return g;
}

double lake_value(double x, double y)
{
    // Like the land value, this is positive inside the water, zero on the shore and negative
    // outside; paint_ground also uses the band just below zero for marsh. The larger of the two
    // lakes wins at each point.
    const double a = 1 - std::hypot((x - 600) / 120, (y - 820) / 90) + 0.5 * (fractal_noise(x / 45, y / 45, 41, 3) - 0.5);
    const double b = 1 - std::hypot((x - 1180) / 55, (y - 420) / 40) + 0.4 * (fractal_noise(x / 30, y / 30, 42, 3) - 0.5);
    return std::max(a, b);
}

// Fills every pixel of both bitmaps, so it has to run first: all later features read kind, and a
// new bitmap's contents are not defined. One chain of tests picks colour and kind together, and
// its order decides which kind wins where several would fit.
void paint_ground(Map& m, const Ground& g)
{
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const std::size_t i = static_cast<std::size_t>(y) * W + x;
            const double f = g.land[i];
            // n varies smoothly over patches of about 14 pixels and blends colours; fine differs
            // from pixel to pixel and gives speckle.
            const double n = fractal_noise(x / 14.0, y / 14.0, 51, 3);
            const double fine = hash01(x, y, 52);
            Rgb c;
            Kind k;
            if (f < 0) {
                // Water reaches its deepest colour at f = -0.22. The square root makes the change
                // quick near the shore: f = -0.055 is a quarter of the depth but already half way
                // to the dark blue.
                const double depth = std::min(1.0, -f / 0.22);
                c = mix({104, 188, 206}, {26, 72, 146}, std::sqrt(depth));
                c = shift(c, round_to_int((n - 0.5) * 16));
                // The last sliver before land becomes a pale line of surf, still marked as SEA.
                if (f > -0.008)
                    c = {226, 240, 246};
                k = SEA;
            } else {
                // a and b are the neighbours two pixels up-left and down-right. Clamping them to
                // the map keeps the indices inside the vectors along the borders.
                const std::size_t a = static_cast<std::size_t>(std::max(0, y - 2)) * W + std::max(0, x - 2);
                const std::size_t b = static_cast<std::size_t>(std::min(H - 1, y + 2)) * W + std::min(W - 1, x + 2);
                const double light = std::clamp((g.height[a] - g.height[b]) * 90.0, -1.0, 1.0);
                const double rock = g.rock[i];
                const double lake = lake_value(x, y);
                // Lakes are tested before beach and rock, so they also win on mountain ground. The
                // f > 0.1 condition keeps lake and marsh away from the sea coast.
                if (lake > 0 && f > 0.1) {
                    c = mix({80, 150, 200}, {40, 96, 170}, std::min(1.0, lake * 3));
                    c = shift(c, round_to_int((n - 0.5) * 12));
                    k = LAKE;
                } else if (lake > -0.12 && f > 0.1) {
                    c = mix({92, 140, 80}, {120, 150, 90}, n);
                    if (fine < 0.2)
                        c = {70, 110, 70};
                    // Marsh has its own kind so that fields, houses and trees, which ask for
                    // grass, stay off the wet rim of the lakes.
                    k = MARSH;
                } else if (f < 0.035) {
                    c = mix({220, 200, 140}, {242, 226, 176}, n);
                    k = BEACH;
                } else if (rock > 0.62) {
                    c = rock > 0.95 ? mix({226, 230, 238}, {250, 250, 255}, n) : mix({118, 108, 100}, {160, 150, 136}, n);
                    k = rock > 0.95 ? SNOW : ROCK;
                } else {
                    // dry is squared in the second mix below, so the yellowing gathers close to
                    // the rock: half way there, at rock 0.31, its weight is 0.25 * 0.8 = 0.2,
                    // against 0.8 at the edge.
                    const double dry = std::clamp(rock / 0.62, 0.0, 1.0);
                    const double lush = fractal_noise(x / 170.0, y / 170.0, 53, 2);
                    c = mix(mix({86, 152, 62}, {116, 174, 76}, n), mix({70, 136, 58}, {132, 172, 80}, lush), 0.5);
                    c = mix(c, {150, 150, 96}, dry * dry * 0.8);
                    k = GRASS;
                }
                if (fine < 0.04)
                    c = shift(c, -14);
                else if (fine > 0.96)
                    c = shift(c, 12);
                // Relief shows more than twice as strongly on rock and snow as on other ground.
                c = shift(c, round_to_int(light * (k == ROCK || k == SNOW ? 60 : 24)));
            }
            putpixel(m.pic, x, y, colour(c));
            putpixel(m.kind, x, y, k);
        }
}

// ---- lines: rivers and roads --------------------------------------------

// A smooth curve through the points (Catmull-Rom), sampled every step pixels.
std::vector<P> curve(const std::vector<P>& pts, double step)
{
    std::vector<P> out;
    // Each pass draws the stretch from p1 to p2; p0 and p3 only set the direction at its ends. At
    // either end of the list the missing neighbour is replaced by the end point itself.
    for (std::size_t i = 0; i + 1 < pts.size(); i++) {
        const P p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        const P p3 = pts[std::min(pts.size() - 1, i + 2)];
        // At least one sample, even when two points coincide. From (470, 470) to (500, 580) is
        // about 114 pixels, so a step of 6 gives 19 samples.
        const int n = std::max(1, round_to_int(std::hypot(p2.x - p1.x, p2.y - p1.y) / step));
        // t stops short of 1 because the next stretch starts on that same point. Only the very
        // last point needs adding after the loop, and reading it requires a list that is not
        // empty.
        for (int k = 0; k < n; k++) {
            const double t = double(k) / n, t2 = t * t, t3 = t2 * t;
            out.push_back({0.5 * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                                  (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
                           0.5 * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                                  (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)});
        }
    }
    out.push_back(pts.back());
    return out;
}

void river(Map& m, const std::vector<P>& pts, double w0, double w1)
{
    const std::vector<P> c = curve(pts, 6);
    // The river ends where it meets the sea.
    std::vector<bool> sea(c.size());
    // The sea is recorded before anything is drawn, because the second pass writes RIVER into kind
    // and later passes would then read a different shoreline.
    for (std::size_t i = 0; i < c.size(); i++)
        sea[i] = kind_at(m, round_to_int(c[i].x), round_to_int(c[i].y)) == SEA;
    // Bank, water and a bright middle are each drawn along the whole river in turn. Doing all
    // three per segment would let one segment's bank cover the water of the one before.
    for (int pass = 0; pass < 3; pass++)
        for (std::size_t i = 0; i + 1 < c.size(); i++) {
            const double t = double(i) / static_cast<double>(c.size());
            // The width grows evenly from w0 at the first point to almost w1 at the last.
            const double w = w0 + (w1 - w0) * t;
            const double ww = pass == 0 ? w + 3 : pass == 1 ? w : w * 0.4;
            const Rgb col = pass == 0 ? Rgb{70, 120, 70} : pass == 1 ? Rgb{52, 112, 188} : Rgb{84, 148, 212};
            // Only segments with both ends at sea are dropped; the one crossing the shore is
            // drawn, so the river truly reaches the water.
            if (sea[i] && sea[i + 1])
                continue;
            thick_line(m.pic, c[i].x, c[i].y, c[i + 1].x, c[i + 1].y, ww, colour(col));
            // The mark is wider than the water by two pixels, so later checks also keep most of
            // the bank free.
            if (pass == 1)
                thick_line(m.kind, c[i].x, c[i].y, c[i + 1].x, c[i + 1].y, ww + 2, RIVER);
        }
}

// A road: an edge, a fill and, where it crosses water, a stone bridge.
void road(Map& m, const std::vector<P>& pts, double w, bool track)
{
    const std::vector<P> c = curve(pts, 4);
    std::vector<bool> wet(c.size()), sea(c.size());
    // Water is looked up before drawing, since the first pass overwrites kind with ROAD. Both
    // passes must agree on where the bridges are.
    for (std::size_t i = 0; i < c.size(); i++) {
        const Kind k = kind_at(m, round_to_int(c[i].x), round_to_int(c[i].y));
        wet[i] = k == RIVER || k == LAKE;
        sea[i] = k == SEA;
    }
    const Rgb edge = track ? Rgb{140, 110, 70} : Rgb{120, 92, 60};
    const Rgb fill = track ? Rgb{196, 170, 120} : Rgb{222, 196, 140};
    for (int pass = 0; pass < 2; pass++)
        for (std::size_t i = 0; i + 1 < c.size(); i++) {
            // The segment runs from sample i to i + 1, and the samples on either side are tested
            // too. A bridge therefore starts one segment, about 4 pixels, before the water and
            // ends one after it.
            const bool bridge = wet[i] || wet[i + 1] || (i > 0 && wet[i - 1]) || (i + 2 < c.size() && wet[i + 2]);
            Rgb col = pass == 0 ? edge : fill;
            double ww = pass == 0 ? w + 2 : w;
            if (bridge) {
                col = pass == 0 ? Rgb{70, 66, 64} : Rgb{170, 166, 160};
                ww += 2;
            }
            // Leaving out every third piece of fill lets the darker edge colour show through,
            // which gives tracks their broken look. Bridges stay solid.
            if (track && pass == 1 && !bridge && i % 3 == 2)
                continue;
            if (sea[i])
                continue;
            thick_line(m.pic, c[i].x, c[i].y, c[i + 1].x, c[i + 1].y, ww, colour(col));
            // Under a bridge kind keeps saying river or lake, so another road crossing there later
            // still finds water. Elsewhere a road of width 5 is marked 9 wide, which leaves a
            // margin for houses.
            if (pass == 0 && !bridge)
                thick_line(m.kind, c[i].x, c[i].y, c[i + 1].x, c[i + 1].y, ww + 2, ROAD);
        }
}

// ---- farmland -----------------------------------------------------------

struct FieldZone {
    // Centre, radius in pixels, and the angle in radians by which the grid of fields is turned.
    double x, y, r, angle;
};

// The crop of a field: wheat, ploughed earth, green shoots, meadow, flax or
// pasture, striped along its furrows.
Rgb crop(int type, double u, double n)
{
    // A stripe every 4 pixels, about a third of it dark. fabs matters because fmod keeps the sign
    // of its input, and any negative remainder would count as furrow.
    const bool furrow = std::fmod(std::fabs(u), 4.0) < 1.3;
    switch (type) {
    case 0: return furrow ? Rgb{200, 164, 82} : mix({220, 190, 104}, {234, 206, 124}, n);
    case 1: return furrow ? Rgb{124, 90, 58} : mix({156, 118, 80}, {168, 130, 90}, n);
    case 2: return furrow ? Rgb{104, 150, 64} : mix({136, 178, 82}, {150, 190, 92}, n);
    case 3: return mix({140, 184, 92}, {154, 196, 104}, n);
    case 4: return furrow ? Rgb{130, 110, 160} : mix({164, 146, 190}, {176, 158, 200}, n);
    default: return mix({114, 168, 78}, {126, 178, 88}, n);
    }
}

void farmland(Map& m, const FieldZone& z, std::uint32_t seed)
{
    // Each pixel is turned into the zone's own axes, u and v. Bands of v are the rows of fields,
    // and each row is cut into cells along u, so the fields follow the zone's angle and not the
    // pixel grid.
    const double c = std::cos(z.angle), s = std::sin(z.angle);
    // The noise below makes the zone's outline ragged. With noise from 0 to 1 it can pull in
    // points out to 1.25 radii, hence a box of 1.3, clipped to the map.
    const int x0 = std::max(0, round_to_int(z.x - z.r * 1.3)), x1 = std::min(W - 1, round_to_int(z.x + z.r * 1.3));
    const int y0 = std::max(0, round_to_int(z.y - z.r * 1.3)), y1 = std::min(H - 1, round_to_int(z.y + z.r * 1.3));
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            const double d = std::hypot(x - z.x, y - z.y) / z.r + 0.5 * (fractal_noise(x / 40.0, y / 40.0, seed, 2) - 0.5);
            // Only plain grass is ploughed. Coast, lakes and rock stay as they are, and where two
            // zones meet the earlier one keeps its ground.
            if (d > 1 || kind_at(m, x, y) != GRASS)
                continue;
            // The offset of 1000 keeps u and v positive for zones of this size, where they stray
            // less than 300 from the centre. Casting to int then rounds down, and fmod gives no
            // negative remainders.
            const double u = (x - z.x) * c + (y - z.y) * s + 1000, v = -(x - z.x) * s + (y - z.y) * c + 1000;
            const int cv = static_cast<int>(v / 38);
            // Each row of fields is cut at its own places and widths.
            const double len = 46 + 30 * hash01(cv, 1, seed);
            // The shift moves the cuts of each row so that they do not line up with the next. With
            // len 60 and cut 20, u = 1000 falls at 1020 / 60, the exact start of cell 17.
            const double cut = hash01(cv, 0, seed) * len;
            const int cell = static_cast<int>((u + cut) / len);
            const double in_u = std::fmod(u + cut, len), in_v = std::fmod(v, 38.0);
            Rgb col;
            // The first two pixels of each cell, in both directions, become the hedge.
            if (in_u < 2 || in_v < 2) {
                col = Rgb{66, 112, 52};
            } else {
                static constexpr int types[] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 5, 5};
                // Repeats in the table are weights: wheat has 3 chances in 14, flax only 1.
                // Hashing the cell and row, not the pixel, gives a whole field one crop. The index
                // relies on hash01 staying below 1.
                const int type = types[static_cast<int>(hash01(cell, cv, seed + 1) * 14)];
                const bool along = hash01(cell, cv, seed + 3) < 0.5;
                col = crop(type, along ? u : v, hash01(x, y, seed + 2));
            }
            putpixel(m.pic, x, y, colour(col));
            putpixel(m.kind, x, y, FIELD);
        }
    // Sheep on the pastures.
    Rng r{seed * 31u + 7u};
    // Forty attempts, not forty sheep: spots outside the fields or on the wrong crop are dropped.
    for (int k = 0; k < 40; k++) {
        const int x = round_to_int(z.x + r.range(-z.r, z.r)), y = round_to_int(z.y + r.range(-z.r, z.r));
        if (!area_is(m, x - 2, y - 2, x + 2, y + 2, FIELD))
            continue;
        const Rgb here{getr(getpixel(m.pic, x, y)), getg(getpixel(m.pic, x, y)), getb(getpixel(m.pic, x, y))};
        // kind says only FIELD, so the crop is judged by its colour. Pasture, with red 114 to 126
        // and green 168 to 178, passes; wheat is too red, and ploughed earth and hedges are not
        // green enough. Changing the colours in crop changes where sheep can stand.
        if (here.g < 160 || here.r > 140)
            continue;
        ellipsefill(m.pic, x, y, 2, 1, colour({250, 250, 246}));
        putpixel(m.pic, x + 2, y, colour({40, 40, 40}));
    }
}

// ---- buildings ----------------------------------------------------------

constexpr std::array<Rgb, 5> roof_tones{{{190, 70, 46}, {160, 56, 40}, {120, 76, 50}, {96, 100, 124}, {206, 120, 64}}};

// A house seen from above: a roof with its ridge along the long side, one
// slope in light and one in shade, and a shadow to the south-east.
void house(Map& m, int x, int y, int w, int h, Rgb roof)
{
    // The shadow goes down first, so the roof covers all but its southern and eastern rim.
    rectfill(m.pic, x + 2, y + 2, x + w + 1, y + h + 1, colour({50, 60, 40}));
    if (w >= h) {
        rectfill(m.pic, x, y, x + w - 1, y + h / 2 - 1, colour(shift(roof, 26)));
        // With an odd height the shaded half is the larger: for h = 7 the lit slope gets 3 rows
        // and this one 4, the first of which becomes the ridge.
        rectfill(m.pic, x, y + h / 2, x + w - 1, y + h - 1, colour(shift(roof, -24)));
        hline(m.pic, x, y + h / 2, x + w - 1, colour(shift(roof, -60)));
    } else {
        rectfill(m.pic, x, y, x + w / 2 - 1, y + h - 1, colour(shift(roof, 26)));
        rectfill(m.pic, x + w / 2, y, x + w - 1, y + h - 1, colour(shift(roof, -24)));
        vline(m.pic, x + w / 2, y, y + h - 1, colour(shift(roof, -60)));
    }
    rect(m.pic, x, y, x + w - 1, y + h - 1, colour(shift(roof, -70)));
    // The mark covers the roof, its shadow and one pixel more all round, so the next house that
    // checks the ground keeps its distance.
    rectfill(m.kind, x - 1, y - 1, x + w + 2, y + h + 2, BUILT);
}

void church(Map& m, int x, int y)
{
    const Rgb slate{110, 112, 130};
    // Two crossing roofs, 32 by 10 and 10 by 26, make the cross shape; the tower then covers the
    // eastern end of the longer one.
    house(m, x - 16, y - 5, 32, 10, slate);
    house(m, x - 5, y - 12, 10, 26, slate);
    rectfill(m.pic, x + 12, y - 7, x + 20, y + 1, colour({200, 196, 186}));
    rect(m.pic, x + 12, y - 7, x + 20, y + 1, colour({90, 86, 80}));
    circlefill(m.pic, x + 16, y - 3, 2, colour({70, 70, 90}));
    // One rectangle over everything also blocks the empty corners between the arms, so no house is
    // squeezed in there.
    rectfill(m.kind, x - 17, y - 13, x + 22, y + 15, BUILT);
}

void windmill(Map& m, int x, int y, double turn)
{
    circlefill(m.pic, x + 3, y + 3, 7, colour({50, 70, 40}));
    circlefill(m.pic, x, y, 7, colour({226, 220, 200}));
    circle(m.pic, x, y, 7, colour({120, 110, 90}));
    circlefill(m.pic, x, y, 3, colour({150, 70, 50}));
    for (int k = 0; k < 4; k++) {
        const double a = turn + k * pi / 2;
        thick_line(m.pic, x, y, x + 17 * std::cos(a), y + 17 * std::sin(a), 2, colour({90, 64, 40}));
        // The sail is a strip from 5 to 17 pixels out along the arm and 4 pixels wide, always on
        // the same side of it, so the four look as if they turn one way. Its far corner lies about
        // 17.5 from the hub, inside the marked radius of 18.
        const double sail[] = {x + 5 * std::cos(a), y + 5 * std::sin(a), x + 17 * std::cos(a), y + 17 * std::sin(a),
                               x + 17 * std::cos(a) + 4 * std::cos(a + pi / 2), y + 17 * std::sin(a) + 4 * std::sin(a + pi / 2),
                               x + 5 * std::cos(a) + 4 * std::cos(a + pi / 2), y + 5 * std::sin(a) + 4 * std::sin(a + pi / 2)};
        fill_polygon(m.pic, sail, 4, colour({236, 232, 220}));
    }
    circlefill(m.kind, x, y, 18, BUILT);
}

// A cluster of houses around a small square with a well.
void village(Map& m, P c, int houses, double spread, std::uint32_t seed, bool with_church)
{
    circlefill(m.pic, round_to_int(c.x), round_to_int(c.y), 11, colour({190, 180, 160}));
    circlefill(m.pic, round_to_int(c.x), round_to_int(c.y), 3, colour({60, 110, 180}));
    circle(m.pic, round_to_int(c.x), round_to_int(c.y), 3, colour({110, 100, 90}));
    // The square, and the church below, are marked before any house is tried, so the houses
    // arrange themselves around them.
    circlefill(m.kind, round_to_int(c.x), round_to_int(c.y), 12, BUILT);
    if (with_church)
        church(m, round_to_int(c.x) + 24, round_to_int(c.y) - 26);
    Rng r{seed};
    int placed = 0;
    // At most 40 tries per house. On cramped ground the village simply ends up smaller instead of
    // looping for ever.
    for (int tries = 0; tries < houses * 40 && placed < houses; tries++) {
        // The distance starts at 14, beyond the square's mark of 12. Drawing it evenly, and not by
        // area, crowds the houses towards the centre.
        const double a = r.range(0, 2 * pi), d = r.range(14, spread);
        const int w = r.between(8, 15), h = r.between(7, 11);
        const bool upright = r.below(3) == 0;
        // One house in three has its sides swapped; house() then lays the ridge along whichever
        // side is longer.
        const int hw = upright ? h : w, hh = upright ? w : h;
        const int x = round_to_int(c.x + d * std::cos(a)) - hw / 2, y = round_to_int(c.y + d * std::sin(a)) - hh / 2;
        // The tested box is larger than the roof and takes only grass and fields. This is what
        // keeps houses off roads, water and each other, so those must already be in kind.
        if (!area_is(m, x - 2, y - 2, x + hw + 3, y + hh + 3, GRASS, FIELD))
            continue;
        house(m, x, y, hw, hh, roof_tones[static_cast<std::size_t>(r.below(5))]);
        // A kitchen garden beside some houses.
        if (r.below(3) == 0 && area_is(m, x + hw + 4, y, x + hw + 14, y + hh, GRASS, FIELD)) {
            // The garden begins 4 pixels past the roof, just beyond the margin house() has marked,
            // and it was checked separately because that ground may be road or water.
            rectfill(m.pic, x + hw + 4, y, x + hw + 13, y + hh - 1, colour({110, 90, 50}));
            for (int gy = y + 1; gy < y + hh - 1; gy += 2)
                hline(m.pic, x + hw + 5, gy, x + hw + 12, colour({90, 160, 60}));
            rectfill(m.kind, x + hw + 3, y - 1, x + hw + 14, y + hh, BUILT);
        }
        placed++;
    }
}

// The walled town: a ring wall with towers and gates, packed houses, and
// the castle keep in the middle with its flag.
void town(Map& m, P c, double radius)
{
    const int cx = round_to_int(c.x), cy = round_to_int(c.y), r = round_to_int(radius);
    circlefill(m.pic, cx, cy, r, colour({176, 166, 150}));
    // The whole disc, with 8 pixels to spare for the wall towers, is marked at once. Nothing
    // inside checks kind; the houses below are kept in order by distances alone.
    circlefill(m.kind, cx, cy, r + 8, BUILT);
    Rng rng{777};
    for (int y = cy - r; y <= cy + r; y += 13)
        for (int x = cx - r; x <= cx + r; x += 15) {
            // The grid is 15 by 13 pixels, so a house of up to 13 by 10, moved by up to 2, still
            // fits its own cell.
            const int w = rng.between(9, 13), h = rng.between(8, 10);
            const int hx = x + rng.between(0, 2), hy = y + rng.between(0, 2);
            const double d = std::hypot(hx + w / 2.0 - cx, hy + h / 2.0 - cy);
            // Dropped are houses too near the wall, those within 40 of the centre where the keep
            // goes, and those whose centre is within 6 of a street's axis.
            if (d > radius - 12 || d < 40 || std::abs(hx + w / 2 - cx) < 6 || std::abs(hy + h / 2 - cy) < 6)
                continue;
            house(m, hx, hy, w, h, roof_tones[static_cast<std::size_t>(rng.below(5))]);
        }
    // Streets from the gates to the keep.
    thick_line(m.pic, cx - r, cy, cx + r, cy, 7, colour({206, 190, 150}));
    // A house may be 13 wide with its centre only 6 from the axis, so the streets are painted
    // after the houses and trim whatever sticks out. The keep comes later still and covers the
    // crossing.
    thick_line(m.pic, cx, cy - r, cx, cy + r, 7, colour({206, 190, 150}));
    // Keep: courtyard, corner towers, great hall, banner.
    rectfill(m.pic, cx - 28, cy - 28, cx + 31, cy + 31, colour({60, 60, 56}));
    rectfill(m.pic, cx - 30, cy - 30, cx + 29, cy + 29, colour({150, 146, 140}));
    rectfill(m.pic, cx - 24, cy - 24, cx + 23, cy + 23, colour({110, 150, 80}));
    rectfill(m.pic, cx - 14, cy - 16, cx + 14, cy + 6, colour({120, 116, 112}));
    rectfill(m.pic, cx - 14, cy - 16, cx + 14, cy - 6, colour({170, 166, 160}));
    for (int tx : {-30, 29})
        for (int ty : {-30, 29}) {
            circlefill(m.pic, cx + tx + 2, cy + ty + 2, 8, colour({60, 60, 56}));
            circlefill(m.pic, cx + tx, cy + ty, 8, colour({168, 164, 158}));
            circlefill(m.pic, cx + tx, cy + ty, 5, colour({120, 60, 50}));
        }
    vline(m.pic, cx, cy - 30, cy - 16, colour({60, 40, 30}));
    const double flag[] = {double(cx + 1), double(cy - 30), double(cx + 14), double(cy - 26), double(cx + 1), double(cy - 22)};
    fill_polygon(m.pic, flag, 3, colour({40, 70, 200}));
    // The ring wall with its towers; gates where the streets leave.
    for (int pass = 0; pass < 2; pass++)
        for (int k = 0; k < 360; k += 2) {
            // The wall is a chain of overlapping discs. At radius 78, two degrees are about 2.7
            // pixels, well under the disc width; a radius beyond about 229 would open gaps. All
            // shadows come in the first pass so that none falls on a finished piece of wall.
            const double a = k * pi / 180;
            const int x = round_to_int(cx + radius * std::cos(a)), y = round_to_int(cy + radius * std::sin(a));
            circlefill(m.pic, x + (pass == 0 ? 2 : 0), y + (pass == 0 ? 2 : 0), 4,
                       colour(pass == 0 ? Rgb{60, 60, 56} : Rgb{160, 156, 150}));
        }
    for (int k = 0; k < 12; k++) {
        const double a = k * pi / 6;
        const int x = round_to_int(cx + radius * std::cos(a)), y = round_to_int(cy + radius * std::sin(a));
        circlefill(m.pic, x + 2, y + 2, 8, colour({60, 60, 56}));
        circlefill(m.pic, x, y, 8, colour({176, 172, 166}));
        // Every third tower stands at 0, 90, 180 or 270 degrees, where a street ends, and gets the
        // dark top of a gate.
        circlefill(m.pic, x, y, 5, colour(k % 3 == 0 ? Rgb{70, 68, 66} : Rgb{170, 70, 50}));
    }
}

// The lighthouse, its beams lightening the sea to the south.
void lighthouse(Map& m, int x, int y)
{
    for (int py = y; py < y + 120; py++)
        for (int px = x - 120; px < x + 120; px++) {
            const double d = std::hypot(px - x, py - y), a = std::atan2(py - y, px - x);
            // y grows downwards, so pi / 2 points south. The two beams lie about 40 degrees to
            // either side of it, each reaching 0.12 radians, or 7 degrees, from its axis.
            const bool lit = std::fabs(a - (pi / 2 - 0.7)) < 0.12 || std::fabs(a - (pi / 2 + 0.7)) < 0.12;
            if (!lit || d < 16 || d > 120 || kind_at(m, px, py) != SEA)
                continue;
            const int c = getpixel(m.pic, px, py);
            // The light is mixed into the existing water and fades with distance: a weight of 0.2
            // at 60 pixels, nothing at 120.
            putpixel(m.pic, px, py, colour(mix({getr(c), getg(c), getb(c)}, {250, 240, 170}, 0.4 * (1 - d / 120))));
        }
    circlefill(m.pic, x + 3, y + 3, 10, colour({60, 60, 50}));
    circlefill(m.pic, x, y, 10, colour({240, 240, 236}));
    circlefill(m.pic, x, y, 7, colour({200, 40, 40}));
    circlefill(m.pic, x, y, 4, colour({240, 240, 236}));
    circlefill(m.pic, x, y, 2, colour({255, 220, 60}));
    circlefill(m.kind, x, y, 14, BUILT);
}

// ---- trees and peaks ----------------------------------------------------

void leafy_tree(Map& m, int x, int y, int r, Rgb leaf)
{
    // Shadow, crown and a highlight to the upper left. The tree functions do not touch kind; the
    // caller marks the wood.
    circlefill(m.pic, x + 2, y + 2, r, colour({34, 70, 34}));
    circlefill(m.pic, x, y, r, colour(leaf));
    circlefill(m.pic, x - r / 3, y - r / 3, std::max(1, r / 2), colour(shift(leaf, 30)));
}

void pine_tree(Map& m, int x, int y, int r)
{
    double star[16];
    for (int k = 0; k < 8; k++) {
        // Alternating long and short radii turn the eight points into a four-pointed star.
        const double a = k * pi / 4, rr = k % 2 ? r * 0.55 : r;
        star[2 * k] = x + rr * std::cos(a);
        star[2 * k + 1] = y + rr * std::sin(a);
    }
    circlefill(m.pic, x + 2, y + 2, r - 1, colour({30, 56, 34}));
    fill_polygon(m.pic, star, 8, colour({30, 92, 50}));
    circlefill(m.pic, x - 1, y - 1, std::max(1, r / 3), colour({60, 130, 70}));
}

double forest_value(double x, double y)
{
    // Noise decides the scattered woods and the bumps shift the odds. Against the 0.68 that
    // forests() asks for, the middle of the northern wood needs noise of only 0.23, while the
    // town's clearing would need 1.23.
    double f = fractal_noise(x / 110, y / 110, 61, 3);
    f += 0.45 * gauss(x, y, 1130, 330, 150);  // the great northern wood
    f += 0.35 * gauss(x, y, 330, 820, 110);   // the western wood
    f += 0.30 * gauss(x, y, 1080, 1000, 80);  // the southern copse
    f -= 0.55 * gauss(x, y, 930, 580, 150);   // cleared around the town
    f -= 0.40 * gauss(x, y, 1000, 820, 120);  // the farmland
    f -= 0.30 * gauss(x, y, 720, 470, 80);
    return f;
}

void forests(Map& m)
{
    Rng r{4242};
    // One candidate per 7-pixel cell, moved a little so the grid does not show. Going from north
    // to south lets nearer crowns overlap those behind.
    for (int gy = 0; gy < H; gy += 7)
        for (int gx = 0; gx < W; gx += 7) {
            const int x = gx + r.below(6), y = gy + r.below(6);
            const Kind k = kind_at(m, x, y);
            if (k != GRASS && k != ROCK)
                continue;
            const double f = forest_value(x, y);
            const bool dense = f > 0.68;
            // Outside the woods, about 6 in 1000 grass cells still get a single tree.
            const bool lone = k == GRASS && r.below(1000) < 6;
            if (!dense && !lone)
                continue;
            // On rock only dense forest grows, thinned to a third, so the woods fade out up the
            // slopes.
            if (k == ROCK && (r.below(3) != 0 || !dense))
                continue;
            const int rad = dense ? r.between(5, 8) : r.between(4, 6);
            // WOOD is allowed so that crowns can overlap into a canopy; fields, roads and
            // buildings are not.
            if (!area_is(m, x - rad, y - rad, x + rad, y + rad, GRASS, WOOD, ROCK))
                continue;
            // Pines grow near the mountains, in the far north, and in some 60-pixel blocks
            // elsewhere. The whole-number division gives all trees of a block the same answer, so
            // the kinds form stands instead of mixing tree by tree.
            const bool conifer = mountain_value(x, y) > 0.4 || y < 300 || hash01(x / 60, y / 60, 62) < 0.25;
            if (conifer)
                pine_tree(m, x, y, rad);
            else
                leafy_tree(m, x, y, rad, mix({40, 110, 40}, {76, 140, 50}, hash01(x, y, 63)));
            circlefill(m.kind, x, y, std::max(2, rad - 3), WOOD);
        }
}

void peaks(Map& m, const Ground& g)
{
    // Random places kept apart from each other, drawn from the back (north)
    // to the front so nearer peaks overlap farther ones.
    Rng r{5151};
    std::vector<std::array<double, 3>> spots;
    for (int tries = 0; tries < 6000 && spots.size() < 70; tries++) {
        const double x = r.range(150, 820), y = r.range(120, 640);
        // The ranges above lie inside the map, which keeps this index valid.
        const double rock = g.rock[static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)];
        const Kind k = kind_at(m, round_to_int(x), round_to_int(y));
        // The centre must still be bare rock or snow, so ground already taken by the fort, the
        // mine or a tree is refused. This works only if those are drawn earlier.
        if (rock < 0.72 || (k != ROCK && k != SNOW))
            continue;
        // Higher ground gives bigger peaks: rock 0.97 gives 16 + 22 * 0.4 = 24.8, plus up to 8 at
        // random.
        const double size = 16 + 22 * std::min(1.0, (rock - 0.72) * 1.6) + r.range(0, 8);
        // Two peaks of size 20 must be 22 apart although their bases are 38 wide. They overlap
        // into a range without hiding one another.
        bool clear = true;
        for (const auto& q : spots)
            if (std::hypot(q[0] - x, q[1] - y) < (q[2] + size) * 0.55)
                clear = false;
        if (clear)
            spots.push_back({x, y, size});
    }
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
    for (const auto& q : spots) {
        const double x = q[0], y = q[1], s = q[2];
        // The lean comes from a hash of the position, so a peak keeps its shape whatever else is
        // drawn; with a hash from 0 to 1 it moves the summit by at most 0.15 of the size.
        const double lean = (hash01(round_to_int(x), round_to_int(y), 5) - 0.5) * s * 0.3;
        // Both triangles share the edge from summit to foot, and the pale left against the dark
        // right makes the ridge.
        const double left[] = {x + lean, y - s, x - s * 0.95, y + s * 0.35, x + lean * 0.3, y + s * 0.35};
        const double right[] = {x + lean, y - s, x + lean * 0.3, y + s * 0.35, x + s * 0.95, y + s * 0.35};
        fill_polygon(m.pic, left, 3, colour({178, 166, 152}));
        fill_polygon(m.pic, right, 3, colour({104, 94, 88}));
        line(m.pic, round_to_int(x + lean), round_to_int(y - s), round_to_int(x - s * 0.95), round_to_int(y + s * 0.35),
             colour({130, 120, 110}));
        // Only larger peaks carry snow; the lower points of the cap alternate in height to give a
        // jagged edge.
        if (s > 22) {
            const double cap[] = {x + lean, y - s, x + lean - s * 0.34, y - s * 0.5, x + lean - s * 0.12, y - s * 0.58,
                                  x + lean + s * 0.1, y - s * 0.44, x + lean + s * 0.32, y - s * 0.52};
            fill_polygon(m.pic, cap, 5, colour({246, 248, 252}));
        }
    }
}

// ---- landmarks ----------------------------------------------------------

// A farm: house and barn around a yard, a fenced paddock beside them.
void farmstead(Map& m, int x, int y, std::uint32_t seed)
{
    // Farms test their ground and quietly draw nothing if it is unsuitable, so a position in
    // paint_island is only a proposal. The other landmarks below make no such test.
    if (!area_is(m, x - 4, y - 4, x + 54, y + 34, GRASS, FIELD))
        return;
    Rng r{seed};
    rectfill(m.pic, x, y, x + 30, y + 26, colour({176, 150, 106}));
    house(m, x + 2, y + 2, 14, 10, roof_tones[static_cast<std::size_t>(r.below(5))]);
    house(m, x + 4, y + 14, 22, 11, {140, 84, 50});
    rect(m.pic, x + 32, y, x + 52, y + 26, colour({120, 84, 50}));
    for (int k = 0; k < 3; k++) {
        const int sx = x + 36 + r.below(14), sy = y + 4 + r.below(18);
        ellipsefill(m.pic, sx, sy, 2, 1, colour({250, 250, 246}));
        putpixel(m.pic, sx + 2, sy, colour({40, 40, 40}));
    }
    // The yard and paddock are blocked as one piece, so trees and scrub stay out of them.
    rectfill(m.kind, x - 2, y - 2, x + 54, y + 28, BUILT);
}

// Standing stones in a ring.
void stone_circle(Map& m, int x, int y)
{
    circlefill(m.pic, x, y, 22, colour({150, 176, 100}));
    for (int k = 0; k < 11; k++) {
        const double a = k * 2 * pi / 11;
        // Eleven stones at even angles on a radius of 17; the mark of 24 below includes their
        // shadows.
        const int sx = round_to_int(x + 17 * std::cos(a)), sy = round_to_int(y + 17 * std::sin(a));
        rectfill(m.pic, sx - 1, sy - 1, sx + 3, sy + 4, colour({60, 80, 50}));
        rectfill(m.pic, sx - 2, sy - 3, sx + 2, sy + 2, colour({170, 170, 176}));
        putpixel(m.pic, sx - 1, sy - 2, colour({220, 220, 226}));
    }
    rectfill(m.pic, x - 4, y - 2, x + 4, y + 2, colour({130, 130, 136}));
    circlefill(m.kind, x, y, 24, BUILT);
}

// A camp of tents around a fire.
void camp(Map& m, int x, int y)
{
    circlefill(m.pic, x, y, 20, colour({150, 130, 90}));
    const Rgb tents[] = {{220, 200, 150}, {190, 80, 60}, {100, 130, 180}};
    for (int k = 0; k < 3; k++) {
        const double a = k * 2 * pi / 3 + 0.4;
        const int tx = round_to_int(x + 12 * std::cos(a)), ty = round_to_int(y + 12 * std::sin(a));
        const double tri[] = {double(tx), ty - 7.0, tx - 7.0, ty + 5.0, tx + 7.0, ty + 5.0};
        fill_polygon(m.pic, tri, 3, colour(tents[k]));
        line(m.pic, tx, ty - 7, tx, ty + 5, colour(shift(tents[k], -60)));
    }
    circlefill(m.pic, x, y, 3, colour({240, 120, 30}));
    putpixel(m.pic, x, y, colour({255, 230, 90}));
    circlefill(m.kind, x, y, 22, BUILT);
}

// Broken walls of an old abbey, with rubble.
void ruins(Map& m, int x, int y)
{
    const Rgb stone{168, 162, 150};
    rectfill(m.pic, x - 26, y - 20, x + 26, y + 20, colour({150, 160, 110}));
    // Each wall is left, top, right, bottom relative to the centre. The gaps between pieces, such
    // as -4 to 8 on the south side, are the broken openings.
    const int walls[][4] = {{-24, -18, 10, -15}, {16, -18, 24, -15}, {-24, -18, -21, 6}, {21, -18, 24, 18},
                            {-24, 15, -4, 18},   {8, 15, 24, 18},    {-6, -6, 6, -3}};
    for (const auto& w : walls) {
        rectfill(m.pic, x + w[0] + 2, y + w[1] + 2, x + w[2] + 2, y + w[3] + 2, colour({70, 80, 60}));
        rectfill(m.pic, x + w[0], y + w[1], x + w[2], y + w[3], colour(stone));
    }
    Rng r{99};
    for (int k = 0; k < 14; k++)
        circlefill(m.pic, x + r.between(-20, 20), y + r.between(-14, 14), 1, colour(shift(stone, -30)));
    rectfill(m.kind, x - 28, y - 22, x + 28, y + 22, BUILT);
}

// A small stone fort with four towers.
void fort(Map& m, int x, int y)
{
    // Each square is painted over the larger one before it, from shadow to wall, courtyard and
    // inner tower, so the order must stay outside in.
    rectfill(m.pic, x - 20, y - 20, x + 24, y + 24, colour({60, 56, 52}));
    rectfill(m.pic, x - 22, y - 22, x + 22, y + 22, colour({160, 154, 146}));
    rectfill(m.pic, x - 16, y - 16, x + 16, y + 16, colour({120, 114, 106}));
    rectfill(m.pic, x - 8, y - 8, x + 8, y + 8, colour({180, 174, 166}));
    for (int tx : {-22, 22})
        for (int ty : {-22, 22}) {
            circlefill(m.pic, x + tx + 2, y + ty + 2, 7, colour({60, 56, 52}));
            circlefill(m.pic, x + tx, y + ty, 7, colour({180, 174, 166}));
            circlefill(m.pic, x + tx, y + ty, 4, colour({100, 96, 92}));
        }
    vline(m.pic, x, y - 20, y - 8, colour({60, 40, 30}));
    const double flag[] = {double(x + 1), double(y - 20), double(x + 12), double(y - 17), double(x + 1), double(y - 14)};
    fill_polygon(m.pic, flag, 3, colour({200, 40, 40}));
    rectfill(m.kind, x - 30, y - 30, x + 30, y + 30, BUILT);
}

// A mine: a dark adit in the rock, spoil heaps and a cart track.
void mine(Map& m, int x, int y)
{
    circlefill(m.pic, x + 14, y + 10, 8, colour({120, 110, 96}));
    circlefill(m.pic, x - 14, y + 12, 6, colour({110, 100, 90}));
    // Allegro counts 256 steps to the circle, anticlockwise from the right, so 0 to 128 is the
    // upper half: the arch over the entrance.
    arc(m.pic, x, y + 4, itofix(0), itofix(128), 9, colour({90, 60, 30}));
    circlefill(m.pic, x, y + 4, 7, colour({20, 16, 14}));
    rectfill(m.pic, x - 7, y + 4, x + 7, y + 8, colour({20, 16, 14}));
    for (int k = 0; k < 5; k++)
        hline(m.pic, x - 3, y + 10 + k * 4, x + 3, colour({100, 70, 40}));
    vline(m.pic, x - 2, y + 9, y + 28, colour({70, 70, 76}));
    vline(m.pic, x + 2, y + 9, y + 28, colour({70, 70, 76}));
    rectfill(m.kind, x - 20, y - 8, x + 22, y + 30, BUILT);
}

// Wooden piers from the shore out into the sea along the given rows.
void harbour(Map& m, int x_from, std::initializer_list<int> rows)
{
    for (int y : rows) {
        // Walks east until it meets the sea, so each pier finds the shore wherever the noise has
        // put it. The start should be on land, and the search ends at the map's edge at the
        // latest.
        int x = x_from;
        while (x < W - 1 && kind_at(m, x, y) != SEA)
            x++;
        // The pier begins 8 pixels inland, so it joins the ground, and reaches 34 pixels out.
        rectfill(m.pic, x - 8, y - 3, x + 34, y + 3, colour({90, 60, 36}));
        rectfill(m.pic, x - 8, y - 2, x + 33, y + 2, colour({170, 126, 78}));
        for (int px = x - 6; px < x + 34; px += 4)
            vline(m.pic, px, y - 2, y + 2, colour({130, 90, 54}));
        // A rowing boat tied up beside the pier.
        ellipsefill(m.pic, x + 18, y + 9, 9, 3, colour({100, 64, 36}));
        ellipsefill(m.pic, x + 18, y + 9, 6, 1, colour({180, 136, 86}));
        vline(m.pic, x + 18, y + 3, y + 6, colour({200, 190, 170}));
        // Marking the pier as BUILT, on water too, keeps the waves and chart lines drawn later
        // from crossing it.
        rectfill(m.kind, x - 8, y - 5, x + 34, y + 5, BUILT);
    }
}

// Bushes and flowers that dot the open grass.
void scrub(Map& m)
{
    Rng r{8181};
    // Most of the 5000 tries may fail; the count sets the density on open grass, not the number of
    // plants. Plants are not marked in kind, so they may overlap.
    for (int k = 0; k < 5000; k++) {
        const int x = r.below(W), y = r.below(H);
        if (!area_is(m, x - 3, y - 3, x + 3, y + 3, GRASS))
            continue;
        if (r.below(2) == 0) {
            circlefill(m.pic, x + 1, y + 1, 2, colour({50, 96, 44}));
            circlefill(m.pic, x, y, 2, colour({66, 124, 52}));
            putpixel(m.pic, x - 1, y - 1, colour({110, 170, 80}));
        } else {
            const Rgb f = r.below(2) ? Rgb{250, 250, 240} : Rgb{250, 220, 80};
            putpixel(m.pic, x, y, colour(f));
            putpixel(m.pic, x + 2, y + 1, colour(f));
            putpixel(m.pic, x + 1, y + 3, colour(f));
        }
    }
}

// ---- the sea --------------------------------------------------------------

void waves(Map& m)
{
    Rng r{6161};
    for (int gy = 0; gy < H; gy += 22)
        for (int gx = 0; gx < W; gx += 26) {
            const int x = gx + r.below(14), y = gy + r.below(12);
            // The whole neighbourhood must be sea, which keeps the wave marks clear of shores and
            // piers.
            if (!area_is(m, x - 10, y - 8, x + 10, y + 8, SEA))
                continue;
            const Rgb c{150, 200, 230};
            // Steps 40 to 88 of 256 are about 56 to 124 degrees, just the top of a circle; two
            // side by side make the ripple.
            arc(m.pic, x - 3, y + 4, itofix(40), itofix(88), 4, colour(c));
            arc(m.pic, x + 4, y + 4, itofix(40), itofix(88), 4, colour(c));
        }
}

// A sailing boat drawn side-on, as sea charts show them, with its wake
// behind it; facing is +1 for east, -1 for west.
void boat(Map& m, int x, int y, int facing, Rgb sail)
{
    const double f = facing;
    // Shapes are given relative to the boat with the bow towards positive x. Multiplying x by
    // facing mirrors them for a boat heading west. The list must hold complete x, y pairs.
    auto poly = [&](std::initializer_list<double> xy, Rgb c) {
        std::vector<double> pts(xy);
        for (std::size_t i = 0; i < pts.size(); i += 2) {
            pts[i] = x + f * pts[i];
            pts[i + 1] += y;
        }
        fill_polygon(m.pic, pts.data(), static_cast<int>(pts.size() / 2), colour(c));
    };
    // The wake starts at the stern and runs opposite to facing, so it also turns round with the
    // boat.
    const int stern = round_to_int(x - f * 15);
    hline(m.pic, stern, y + 3, round_to_int(stern - f * 22), colour({190, 222, 240}));
    hline(m.pic, stern, y + 6, round_to_int(stern - f * 14), colour({170, 210, 236}));
    hline(m.pic, round_to_int(x + f * 17), y + 5, round_to_int(x + f * 20), colour({220, 240, 250}));
    poly({-16, 0, 18, 0, 12, 8, -12, 8}, {110, 70, 40});
    poly({-16, 0, 18, 0, 17, 2, -15, 2}, {170, 120, 70});
    vline(m.pic, round_to_int(x - f * 2), y - 28, y, colour({80, 54, 30}));
    poly({-14, -24, -4, -24, -4, -4, -16, -4}, sail);
    poly({-14, -24, -4, -24, -4, -20, -15, -20}, shift(sail, -30));
    poly({0, -26, 0, -4, 15, -4}, shift(sail, -12));
    poly({-2, -28, -2, -33, 7, -30}, {200, 40, 40});
}

void compass(Map& m, int x, int y)
{
    circlefill(m.pic, x, y, 44, colour({60, 110, 170}));
    circle(m.pic, x, y, 44, colour({230, 220, 180}));
    circle(m.pic, x, y, 38, colour({230, 220, 180}));
    for (int k = 0; k < 8; k++) {
        // Taking off pi / 2 makes k = 0 point up; as y grows downwards, the points then follow
        // clockwise.
        const double a = k * pi / 4 - pi / 2;
        // The four main points are 40 long and those between them 26.
        const double len = k % 2 ? 26 : 40;
        const double pt[] = {x + len * std::cos(a), y + len * std::sin(a), x + 6 * std::cos(a + pi / 2),
                             y + 6 * std::sin(a + pi / 2), double(x), double(y)};
        const double pt2[] = {x + len * std::cos(a), y + len * std::sin(a), x + 6 * std::cos(a - pi / 2),
                              y + 6 * std::sin(a - pi / 2), double(x), double(y)};
        // Each point is split along its length into a pale and a dark half, which makes it look
        // raised; only north has a red one.
        fill_polygon(m.pic, pt, 3, colour({236, 228, 196}));
        fill_polygon(m.pic, pt2, 3, colour(k == 0 ? Rgb{200, 40, 40} : Rgb{150, 130, 90}));
    }
    circlefill(m.pic, x, y, 4, colour({236, 228, 196}));
    textout_centre_ex(m.pic, font, "N", x, y - 56, colour({250, 250, 250}), -1);
}

// Upper half of a disc, stretched upwards by tall: a hump above the water.
void hump(BITMAP* bmp, double x, double y, double r, int col, double tall = 1)
{
    // Twelve steps of 15 degrees need 13 points, from the left end over the top to the right. The
    // polygon closes along a flat foot at y, the waterline.
    double xy[2 * 13];
    for (int k = 0; k <= 12; k++) {
        xy[2 * k] = x - r * std::cos(k * pi / 12);
        xy[2 * k + 1] = y - r * tall * std::sin(k * pi / 12);
    }
    fill_polygon(bmp, xy, 13, col);
}

void sea_serpent(Map& m, int x, int y)
{
    const Rgb body{60, 150, 80}, dark{34, 96, 52}, belly{200, 220, 120};
    for (int k = 0; k < 4; k++) {
        // Humps stand 34 pixels apart and shrink from radius 13 to 8.5, towards the tail that
        // starts at x + 160.
        const double hx = x + 30 + k * 34, r = 13 - k * 1.5;
        for (int s = -1; s <= 1; s++) {
            // The spines are drawn before the hump, which then hides their bases.
            const double sx = hx + s * r * 0.55, sy = y - r * 1.3 * std::cos(s * 0.6);
            const double spike[] = {sx - 3, sy + 2, sx + 1, sy - 5, sx + 3, sy + 2};
            fill_polygon(m.pic, spike, 3, colour(belly));
        }
        hump(m.pic, hx, y, r, colour(dark), 1.4);
        // The lighter body is smaller and a pixel to the left, so the dark hump stays visible as a
        // rim, wider on the right.
        hump(m.pic, hx - 1, y, r - 2, colour(body), 1.4);
        hump(m.pic, hx - 4, y - r * 0.6, r * 0.3, colour(shift(body, 40)));
        hline(m.pic, round_to_int(hx - r - 4), y + 1, round_to_int(hx + r + 4), colour({220, 240, 250}));
    }
    // The head rears up on its neck, mouth open.
    thick_line(m.pic, x + 10, y, x, y - 22, 10, colour(body));
    ellipsefill(m.pic, x - 6, y - 26, 12, 8, colour(body));
    const double jaw[] = {double(x - 18), double(y - 26), double(x - 6), double(y - 22), double(x - 18), double(y - 18)};
    fill_polygon(m.pic, jaw, 3, colour({190, 40, 50}));
    circlefill(m.pic, x - 5, y - 30, 3, colour({250, 240, 120}));
    putpixel(m.pic, x - 6, y - 30, colour({0, 0, 0}));
    hline(m.pic, x - 4, y + 1, x + 18, colour({220, 240, 250}));
    const double tail[] = {double(x + 160), double(y), double(x + 182), double(y - 16), double(x + 176), double(y + 2)};
    fill_polygon(m.pic, tail, 3, colour(body));
}

void whale(Map& m, int x, int y)
{
    ellipsefill(m.pic, x, y, 30, 11, colour({60, 70, 90}));
    ellipsefill(m.pic, x - 4, y - 3, 24, 6, colour({90, 100, 124}));
    const double tail[] = {double(x + 28), double(y), double(x + 44), double(y - 10), double(x + 40), double(y),
                           double(x + 44), double(y + 10)};
    fill_polygon(m.pic, tail, 4, colour({60, 70, 90}));
    // Five lines from one point, spread from 10 pixels left to 10 right, form the spout.
    for (int k = -2; k <= 2; k++)
        thick_line(m.pic, x - 14, y - 10, x - 14 + k * 5, y - 24, 2, colour({220, 240, 250}));
}

void reef(Map& m, int x, int y, std::uint32_t seed)
{
    Rng r{seed};
    for (int k = 0; k < 6; k++) {
        const int rx = x + r.between(-18, 18), ry = y + r.between(-12, 12);
        circlefill(m.pic, rx, ry, 7, colour({220, 240, 248}));
    }
    // Starting again from the same seed repeats the same positions, so each rock lands on its own
    // foam. Foam goes first for all six, or it would cover neighbouring rocks. Both loops must
    // draw their numbers in the same order.
    r = Rng{seed};
    for (int k = 0; k < 6; k++) {
        const int rx = x + r.between(-18, 18), ry = y + r.between(-12, 12);
        circlefill(m.pic, rx, ry, 5, colour({110, 104, 100}));
        circlefill(m.pic, rx - 1, ry - 1, 2, colour({160, 154, 150}));
    }
}

// Small clumps of trees on the open grass, so no stretch of land is bare.
void copses(Map& m)
{
    Rng r{7373};
    for (int k = 0; k < 400; k++) {
        const int cx = r.below(W), cy = r.below(H);
        // Only clear grass will do, so copses keep off the forests and, once marked as WOOD, off
        // each other.
        if (!area_is(m, cx - 14, cy - 14, cx + 14, cy + 14, GRASS))
            continue;
        const int trees = r.between(4, 11);
        const Rgb leaf = mix({40, 110, 40}, {86, 146, 52}, r.unit());
        for (int t = 0; t < trees; t++) {
            const int x = cx + r.between(-12, 12), y = cy + r.between(-10, 10), rad = r.between(4, 7);
            // A tree can reach 19 pixels from the centre, past the 14 already tested, so each is
            // checked again. WOOD is allowed so that trees of one copse can touch.
            if (!area_is(m, x - rad, y - rad, x + rad, y + rad, GRASS, WOOD))
                continue;
            leafy_tree(m, x, y, rad, shift(leaf, r.between(-10, 10)));
            circlefill(m.kind, x, y, rad, WOOD);
        }
    }
}

// The lines of a sea chart, fanning out from the compass rose over the sea.
void rhumb_lines(Map& m, int cx, int cy)
{
    for (int k = 0; k < 16; k++) {
        const double a = k * pi / 8;
        // Starts at 48, just outside the compass disc of 44, and 2200 exceeds the map's diagonal
        // of 2000, so each line ends at the border.
        for (double d = 48; d < 2200; d += 1) {
            const int x = round_to_int(cx + d * std::cos(a)), y = round_to_int(cy + d * std::sin(a));
            if (x < 0 || y < 0 || x >= W || y >= H)
                break;
            // Land is skipped, not treated as the end, so a line resumes beyond the island. Every
            // second line is dashed, with 3 of each 8 pixels left out.
            if (kind_at(m, x, y) != SEA || (k % 2 == 1 && static_cast<int>(d) % 8 < 3))
                continue;
            const int p = getpixel(m.pic, x, y);
            // Lightening what is there, instead of setting a fixed colour, keeps the shading of
            // the water visible.
            putpixel(m.pic, x, y, colour(shift({getr(p), getg(p), getb(p)}, 26)));
        }
    }
}

// A wreck on a reef: a broken hull and a fallen mast.
void wreck(Map& m, int x, int y)
{
    const double hull[] = {x - 18.0, y - 4.0, x + 10.0, y - 9.0, x + 20.0, y - 2.0, x + 12.0, y + 6.0, x - 14.0, y + 6.0};
    fill_polygon(m.pic, hull, 5, colour({90, 60, 36}));
    for (int k = -12; k < 14; k += 5)
        line(m.pic, x + k, y - 6, x + k + 2, y + 5, colour({60, 40, 22}));
    thick_line(m.pic, x - 4, y - 2, x + 26, y - 22, 2, colour({120, 86, 50}));
    const double sail[] = {x + 12.0, y - 12.0, x + 22.0, y - 18.0, x + 18.0, y - 6.0};
    fill_polygon(m.pic, sail, 3, colour({200, 190, 160}));
    for (int k = 0; k < 8; k++)
        putpixel(m.pic, x - 20 + k * 6, y + 9 + (k % 2), colour({230, 244, 250}));
}

// A shoal of fish under the surface.
void fish(Map& m, int x, int y, std::uint32_t seed)
{
    Rng r{seed};
    for (int k = 0; k < 14; k++) {
        const int fx = x + r.between(-22, 22), fy = y + r.between(-12, 12);
        // The two extra pixels to the left are the tail, so every fish swims east.
        hline(m.pic, fx - 2, fy, fx + 2, colour({190, 210, 226}));
        putpixel(m.pic, fx - 3, fy - 1, colour({190, 210, 226}));
        putpixel(m.pic, fx - 3, fy + 1, colour({190, 210, 226}));
    }
}

// A name on the map: dark letters on a pale halo.
void label(Map& m, int x, int y, const char* text)
{
    // Nine copies, each shifted by at most a pixel, make the halo. All come before the dark text,
    // or the pale ones would cover it. The background of -1 leaves the map visible between
    // letters.
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            textout_centre_ex(m.pic, font, text, x + dx, y + dy, colour({250, 246, 230}), -1);
    textout_centre_ex(m.pic, font, text, x, y, colour({50, 36, 30}), -1);
}

} // namespace

// Paints in layers, and the order is part of the logic, since each layer reads the kinds left by
// those before: ground, fields, rivers, roads, buildings, plants, peaks, sea and finally names.
// Returns a bitmap that the caller must destroy, or null if either bitmap could not be created.
BITMAP* paint_island()
{
    // kind is forced to 8 bits so that a Kind is stored as its plain number; pic takes Allegro's
    // current colour depth.
    Map m{create_bitmap(W, H), create_bitmap_ex(8, W, H)};
    if (!m.pic || !m.kind) {
        if (m.pic)
            destroy_bitmap(m.pic);
        if (m.kind)
            destroy_bitmap(m.kind);
        return nullptr;
    }
    const Ground g = make_ground();
    paint_ground(m, g);

    const FieldZone zones[] = {
        {1010, 880, 160, 0.3}, {870, 790, 90, -0.2}, {1200, 760, 100, 0.5}, {450, 930, 90, -0.4},
        {810, 300, 110, 0.1},  {720, 640, 70, 0.7},  {1300, 480, 70, -0.3}, {230, 600, 70, 0.2},
    };
    // Every zone gets its own seed by position in the list. Adding one at the end leaves the
    // others' patterns alone; inserting one changes those after it.
    std::uint32_t seed = 700;
    for (const auto& z : zones)
        farmland(m, z, seed++);

    // Rivers: from the mountains through the lake to the south coast, and
    // past the town to the harbour bay; a stream from the northern lake.
    river(m, {{470, 470}, {500, 580}, {560, 690}, {590, 760}}, 3, 7);
    // Carries on the river above at the width it had reached; the gap between the two is the lake.
    // It ends in the notch that land_value cuts for the river mouth.
    river(m, {{630, 900}, {660, 980}, {720, 1060}, {790, 1140}}, 7, 10);
    river(m, {{640, 400}, {730, 470}, {800, 560}, {870, 660}, {1000, 700}, {1120, 670}, {1250, 645}, {1400, 630}}, 3, 10);
    river(m, {{1190, 385}, {1208, 330}, {1228, 292}, {1216, 250}, {1246, 205}, {1272, 130}}, 3, 6);

    // Roads, town and villages share these centres, so moving one moves them together. The names
    // further down have their own coordinates and must be moved by hand.
    const P castelmar{930, 540}, port{1330, 710}, pins{1110, 270}, lac{770, 820}, moulins{1010, 890},
        valvert{340, 880}, cap{200, 560}, nord{800, 200}, est{1400, 380};
    // Roads follow the rivers, so that they find the water to bridge, and precede the settlements,
    // whose houses then avoid them and whose squares cover their ends.
    road(m, {castelmar, {800, 570}, {730, 660}, {740, 760}, lac}, 5, false);
    road(m, {castelmar, {1060, 580}, {1180, 640}, {1260, 700}, port}, 5, false);
    road(m, {castelmar, {950, 420}, {1030, 340}, pins}, 5, false);
    road(m, {castelmar, {940, 680}, {970, 790}, moulins, {1130, 980}, {1240, 1030}, {1295, 1045}}, 5, false);
    road(m, {lac, {680, 930}, {560, 960}, {440, 930}, valvert}, 4, false);
    road(m, {valvert, {230, 800}, {170, 700}, cap}, 4, false);
    road(m, {pins, {1250, 330}, {1330, 360}, est}, 4, false);
    road(m, {castelmar, {880, 420}, {840, 300}, nord}, 4, false);
    road(m, {{860, 420}, {740, 360}, {620, 330}, {520, 320}}, 3, true);
    road(m, {port, {1240, 800}, {1180, 880}, moulins}, 3, true);
    road(m, {cap, {300, 470}, {420, 540}, {520, 600}, {610, 720}}, 3, true);

    town(m, castelmar, 78);
    village(m, port, 16, 55, 11, true);
    village(m, pins, 10, 45, 12, false);
    village(m, lac, 12, 50, 13, true);
    village(m, moulins, 12, 50, 14, false);
    village(m, valvert, 12, 50, 15, true);
    village(m, cap, 8, 40, 16, false);
    village(m, nord, 9, 45, 17, false);
    village(m, est, 7, 38, 18, false);
    windmill(m, 1070, 830, 0.3);
    windmill(m, 1150, 930, 0.7);
    windmill(m, 790, 330, 0.1);
    windmill(m, 470, 960, 0.5);
    harbour(m, 1340, {662, 694, 726});
    // The lighthouse stands at the tip of the south-eastern cape.
    int cape_y = 980;
    // Moves south until the sea is 12 pixels ahead, which leaves the tower just behind the shore.
    // Since kind_at reports sea below the map, this ends by row 1188.
    while (cape_y < H - 1 && kind_at(m, 1300, cape_y + 12) != SEA)
        cape_y++;
    lighthouse(m, 1300, cape_y);
    stone_circle(m, 640, 560);
    ruins(m, 1230, 540);
    camp(m, 300, 720);
    fort(m, 500, 310);
    mine(m, 330, 430);
    const int farms[][2] = {{600, 470}, {1070, 450}, {560, 1000}, {1170, 1010}, {880, 1000},
                            {420, 780}, {1000, 250}, {690, 250}, {1280, 880}, {200, 680}};
    std::uint32_t farm_seed = 900;
    for (const auto& f : farms)
        farmstead(m, f[0], f[1], farm_seed++);

    // All buildings are marked by now, so plants grow around them. Scrub comes last of the plants
    // because it needs untouched grass, and the peaks after it cover any trees behind them.
    forests(m);
    copses(m);
    scrub(m);
    peaks(m, g);
    // Uses the same centre as the compass below, which is drawn later and must move with it.
    rhumb_lines(m, 80, 1110);
    waves(m);
    // From here to the reefs, the figures do not look at kind; their coordinates alone keep them
    // on the water.
    wreck(m, 232, 1132);
    fish(m, 560, 1110, 1);
    fish(m, 1560, 560, 2);
    fish(m, 120, 300, 3);
    fish(m, 1100, 90, 4);
    boat(m, 700, 1170, 1, {250, 250, 240});
    boat(m, 1010, 1165, 1, {230, 70, 60});
    boat(m, 1545, 740, -1, {250, 250, 240});
    boat(m, 1530, 470, 1, {240, 210, 80});
    boat(m, 50, 740, -1, {250, 250, 240});
    boat(m, 330, 60, -1, {230, 70, 60});
    boat(m, 950, 70, 1, {250, 250, 240});
    boat(m, 1490, 620, -1, {250, 250, 240});
    boat(m, 420, 1160, 1, {240, 210, 80});
    boat(m, 1550, 1160, -1, {250, 250, 240});
    boat(m, 40, 220, 1, {230, 70, 60});
    boat(m, 1570, 300, -1, {250, 250, 240});
    compass(m, 80, 1110);
    sea_serpent(m, 420, 80);
    whale(m, 1290, 60);
    reef(m, 1560, 840, 3);
    reef(m, 40, 430, 4);
    reef(m, 560, 1170, 5);

    // Names come last so that nothing is painted over them.
    label(m, 930, 445, "CASTELMAR");
    label(m, 1330, 650, "Port-Joli");
    label(m, 1110, 215, "Les Pins");
    label(m, 770, 760, "Bourg-du-Lac");
    label(m, 1010, 960, "Moulins");
    label(m, 340, 825, "Val-Vert");
    label(m, 200, 510, "Cap Ouest");
    label(m, 800, 150, "Nordhaven");
    label(m, 1400, 330, "Estran");
    label(m, 420, 250, "MONTS GRIS");
    label(m, 600, 820, "Lac Bleu");
    label(m, 1130, 360, "Bois du Nord");
    // Placed from cape_y, so the name follows the lighthouse if the coast changes.
    label(m, 1300, cape_y + 26, "Phare");
    label(m, 800, 1185, "MER DU SUD");
    label(m, 700, 40, "MER DU NORD");
    label(m, 64, 620, "MER D'OUEST");
    // kind has served its purpose once everything is drawn; only pic is handed on.
    destroy_bitmap(m.kind);
    return m.pic;
}
