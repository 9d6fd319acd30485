// The two tile sheets. Every tile is painted into a 32x32 sub-bitmap, so a
// shape that reaches past the tile is clipped; textures use noise that
// wraps every 32 pixels, so a tile laid next to itself joins seamlessly.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "paint.h"
#include "pictures.h"

namespace {

using Painter = void (*)(BITMAP*, int);

// Salt separates the uses of one variant: the noise, the specks of detail and the random
// placements each pass their own number, so their patterns do not line up. A new painter needs
// salts not yet taken. The arithmetic is unsigned and may wrap freely.
std::uint32_t seed_of(int v, std::uint32_t salt)
{
    return 0x2545F491u + static_cast<std::uint32_t>(v) * 7919u + salt * 104729u;
}

// Setting the lowest bit keeps the seed from being 0, a state that Rng could never leave.
Rng rng_of(int v, std::uint32_t salt)
{
    return Rng{seed_of(v, salt) | 1u};
}

// Tileable noise at a feature size of 32/cells pixels.
double tile_noise(int x, int y, int cells, std::uint32_t seed)
{
    // With 4 cells a feature is 8 pixels wide and x = 31 lands at 3.875, between lattice points 3
    // and 4. Since the period is also 4, point 4 is point 0 again, the one the next copy of the
    // tile begins with. The coordinates and the period must use the same cell count for this to
    // hold.
    return fractal_noise(x * cells / 32.0, y * cells / 32.0, seed, 2, cells);
}

void px(BITMAP* t, int x, int y, Rgb c)
{
    putpixel(t, x, y, colour(c));
}

void box(BITMAP* t, int x1, int y1, int x2, int y2, Rgb c)
{
    rectfill(t, x1, y1, x2, y2, colour(c));
}

// Draws a shape at its place and at the eight places one tile away, so
// whatever leaves one edge comes back in at the opposite one.
template <typename F>
void wrapped(F&& draw)
{
    // The shape is drawn nine times, so draw must give the same picture on each call. Callers
    // therefore take their random numbers before calling and only capture the results. A line from
    // x = 30 to 35 shows columns 30 and 31 in place, and its copy at dx = -32 covers -2 to 3,
    // which supplies columns 0 to 3. Copies wholly outside the tile are clipped away.
    for (int dy = -32; dy <= 32; dy += 32)
        for (int dx = -32; dx <= 32; dx += 32)
            draw(dx, dy);
}

// A noisy fill between two colours, with a few lighter and darker specks.
void texture(BITMAP* t, Rgb dark, Rgb light, int cells, std::uint32_t seed, double specks)
{
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            Rgb c = mix(dark, light, tile_noise(x, y, cells, seed));
            // The specks use a hash with an altered seed so that they do not follow the noise.
            // With specks at 0.05 about one pixel in twenty turns darker and as many lighter. At
            // 0.0 neither test can succeed, because the hash lies in [0, 1), and the fill stays
            // plain.
            const double h = hash01(x, y, seed ^ 0xABCDu);
            if (h < specks)
                c = shift(c, -22);
            else if (h > 1 - specks)
                c = shift(c, 18);
            px(t, x, y, c);
        }
}

// ---- ground -------------------------------------------------------------

constexpr std::array<std::array<Rgb, 2>, 6> grass_tints{{
    {{{62, 128, 46}, {104, 168, 66}}},
    {{{74, 134, 40}, {126, 176, 64}}},
    {{{56, 118, 56}, {92, 156, 82}}},
    {{{88, 136, 48}, {142, 180, 76}}},
    {{{50, 110, 44}, {84, 146, 60}}},
    {{{70, 124, 60}, {118, 166, 96}}},
}};

void grass(BITMAP* t, int v)
{
    const auto& tint = grass_tints[static_cast<std::size_t>(v % 6)];
    texture(t, tint[0], tint[1], 4, seed_of(v, 1), 0.05);
    Rng r = rng_of(v, 2);
    // Fourteen blades, alternately light and dark, each two pixels tall. For every third one the
    // upper pixel sits one column to the right, so the blade appears to lean. Blades start
    // anywhere in the tile and so have to be wrapped.
    for (int k = 0; k < 14; k++) {
        const int x = r.below(32), y = r.below(32);
        const Rgb blade = k % 2 ? shift(tint[1], 26) : shift(tint[0], -18);
        wrapped([&](int dx, int dy) {
            px(t, x + dx, y + dy, blade);
            px(t, x + dx + (k % 3 == 0 ? 1 : 0), y + dy - 1, blade);
        });
    }
}

void sand(BITMAP* t, int v)
{
    const Rgb dark = v % 2 ? Rgb{204, 176, 118} : Rgb{210, 186, 128};
    const Rgb light = v % 2 ? Rgb{236, 214, 160} : Rgb{240, 222, 170};
    texture(t, dark, light, 4, seed_of(v, 3), 0.08);
    Rng r = rng_of(v, 4);
    // Four to six pebbles, each with a shaded pixel to the right and a bright one above. Positions
    // stay within 2..29, so a pebble never touches the border and needs no wrapping.
    for (int k = 0; k < 4 + v % 3; k++) {
        const int x = r.between(2, 29), y = r.between(2, 29);
        px(t, x, y, {150, 130, 100});
        px(t, x + 1, y, {176, 156, 122});
        px(t, x, y - 1, {250, 240, 210});
    }
}

void dirt(BITMAP* t, int v)
{
    const Rgb tone = Rgb{138, 98, 60};
    // Both ends of the ramp move up together with v % 3: -18 and 24, then -12 and 30, then -6 and
    // 36. The contrast stays at 42 while the soil gets lighter.
    texture(t, shift(tone, -18 + 6 * (v % 3)), shift(tone, 24 + 6 * (v % 3)), 4, seed_of(v, 5), 0.1);
    Rng r = rng_of(v, 6);
    for (int k = 0; k < 6; k++) {
        const int x = r.between(1, 29), y = r.between(1, 29);
        box(t, x, y, x + 1, y, {178, 160, 140});
        px(t, x, y + 1, {90, 64, 40});
    }
}

// Grass crossed by a dirt path; the bits of mask say which edges it reaches
// (1 north, 2 east, 4 south, 8 west).
void path(BITMAP* t, int v)
{
    grass(t, v);
    // The list holds the straights, the crossing, the corners and the T-junctions. Variant 1 gives
    // 10, which is 2 + 8, a path from east to west. Eleven consecutive variants show each shape
    // once, wherever the run starts.
    const int mask = std::array{5, 10, 15, 3, 6, 12, 9, 7, 11, 13, 14}[static_cast<std::size_t>(v % 11)];
    const Rgb edge{112, 84, 52}, fill{176, 142, 96};
    auto road = [&](int x1, int y1, int x2, int y2, Rgb c) { rectfill(t, x1, y1, x2, y2, colour(c)); };
    // The edges of all arms go down before any fill. If each arm were finished in turn, the edge
    // of the east arm would leave a dark line across the north arm at row 10.
    road(10, 10, 21, 21, edge);
    if (mask & 1) road(10, 0, 21, 21, edge);
    if (mask & 2) road(10, 10, 31, 21, edge);
    if (mask & 4) road(10, 10, 21, 31, edge);
    if (mask & 8) road(0, 10, 21, 21, edge);
    road(11, 11, 20, 20, fill);
    if (mask & 1) road(11, 0, 20, 20, fill);
    if (mask & 2) road(11, 11, 31, 20, fill);
    if (mask & 4) road(11, 11, 20, 31, fill);
    if (mask & 8) road(0, 11, 20, 20, fill);
    // Only pixels that still have the exact fill colour are speckled, so the grass and the path's
    // border keep theirs. Roughly 18 in 100 change; a second hash, with x and y swapped, decides
    // between darker and lighter independently of the first.
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            if (getpixel(t, x, y) == colour(fill) && hash01(x, y, seed_of(v, 7)) < 0.18)
                px(t, x, y, hash01(y, x, 9) < 0.5 ? Rgb{156, 122, 80} : Rgb{196, 166, 120});
}

void snow(BITMAP* t, int v)
{
    texture(t, {206, 214, 232}, {250, 250, 255}, 4, seed_of(v, 8), 0.04);
    Rng r = rng_of(v, 9);
    // Three to five small drifts, each a bluish ellipse with a white line on its upper part. The
    // centres stay within 3..27 and the ellipse reaches 3 pixels sideways, so every drift fits in
    // the tile without wrapping.
    for (int k = 0; k < 3 + v % 3; k++) {
        const int x = r.between(3, 27), y = r.between(3, 27);
        ellipsefill(t, x, y, 3, 1, colour({190, 200, 224}));
        hline(t, x - 2, y - 1, x + 2, colour({255, 255, 255}));
    }
}

void ice(BITMAP* t, int v)
{
    texture(t, {140, 196, 226}, {196, 232, 248}, 2, seed_of(v, 10), 0.0);
    Rng r = rng_of(v, 11);
    // Each crack is a light line with a darker one directly below it, which makes it look cut into
    // the surface. The lines fall one pixel for every two across and may leave the tile, hence the
    // wrapping.
    for (int k = 0; k < 4; k++) {
        const int x = r.below(32), y = r.below(32);
        const int len = r.between(5, 10);
        wrapped([&](int dx, int dy) {
            line(t, x + dx, y + dy, x + dx + len, y + dy + len / 2, colour({240, 250, 255}));
            line(t, x + dx, y + dy + 1, x + dx + len, y + dy + len / 2 + 1, colour({120, 170, 206}));
        });
    }
}

void lava(BITMAP* t, int v)
{
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const double n = tile_noise(x, y, 4, seed_of(v, 12));
            // The two ramps do not meet: at 0.55 the colour jumps from the dark crust to the glow,
            // which gives the molten parts a sharp outline. Above about 0.88 the mixing factor
            // exceeds 1 and mix runs past its second colour; the clamp in colour keeps the
            // channels valid.
            Rgb c = n > 0.55 ? mix({230, 90, 20}, {255, 220, 60}, (n - 0.55) * 3) : mix({70, 20, 16}, {150, 40, 20}, n / 0.55);
            px(t, x, y, c);
        }
}

void swamp(BITMAP* t, int v)
{
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const double n = tile_noise(x, y, 4, seed_of(v, 13));
            // n goes into both ramps unscaled, so the mossy one is entered at its midpoint, (86,
            // 108, 54), and the wet one is left at its midpoint. As in lava, this step draws a
            // clear border between the two.
            px(t, x, y, n > 0.5 ? mix({72, 96, 48}, {100, 120, 60}, n) : mix({52, 70, 58}, {70, 92, 72}, n));
        }
    Rng r = rng_of(v, 14);
    // Each reed is a pair of stems with a brown head above the taller one. The head reaches 6
    // pixels above y, so for y below 6 part of it is clipped at the top of the tile.
    for (int k = 0; k < 5; k++) {
        const int x = r.between(2, 28), y = r.between(4, 28);
        vline(t, x, y - 4, y, colour({120, 140, 60}));
        vline(t, x + 2, y - 3, y, colour({100, 126, 50}));
        box(t, x, y - 6, x, y - 5, {110, 70, 36});
    }
}

void field(BITMAP* t, int v)
{
    // Rows of crop: ripe wheat, young green shoots, or ploughed furrows.
    const int kind = v % 3;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // Every fourth row is a furrow. Eight such groups fill the tile exactly, so the rows
            // keep their spacing into the tile above and below.
            const bool furrow = (y % 4) == 3;
            const double n = hash01(x, y, seed_of(v, 15));
            Rgb c;
            if (kind == 0)
                c = furrow ? Rgb{176, 132, 48} : mix({218, 178, 70}, {246, 214, 110}, n);
            else if (kind == 1)
                c = furrow ? Rgb{116, 82, 50} : (n > 0.55 ? Rgb{96, 160, 54} : Rgb{134, 98, 62});
            else
                c = furrow ? Rgb{86, 58, 36} : mix({128, 90, 56}, {150, 110, 70}, n);
            px(t, x, y, c);
        }
}

void gravel(BITMAP* t, int v)
{
    texture(t, {120, 116, 110}, {160, 156, 148}, 8, seed_of(v, 16), 0.0);
    Rng r = rng_of(v, 17);
    // Forty stones, each two pixels wide with one dark pixel beneath. Later stones may cover
    // earlier ones, which makes the heap look layered.
    for (int k = 0; k < 40; k++) {
        const int x = r.below(32), y = r.below(32);
        const Rgb c = shift({150, 146, 138}, r.between(-40, 40));
        wrapped([&](int dx, int dy) {
            box(t, x + dx, y + dy, x + dx + 1, y + dy, c);
            px(t, x + dx, y + dy + 1, {80, 76, 72});
        });
    }
}

// ---- water --------------------------------------------------------------

void water_base(BITMAP* t, Rgb dark, Rgb light, int v)
{
    texture(t, dark, light, 2, seed_of(v, 18), 0.0);
    // Small wave crests on a jittered grid, so they spread evenly.
    Rng r = rng_of(v, 19);
    for (int gy = 0; gy < 4; gy++)
        for (int gx = 0; gx < 3; gx++) {
            // One crest per cell of a 3 by 4 grid. The jitter stays smaller than the cell, 0..7 of
            // 11 columns and 0..4 of 8 rows. A crest can start at column 29 and run past the right
            // edge, so it is wrapped.
            const int x = gx * 11 + r.below(8), y = gy * 8 + r.below(5);
            const int len = r.between(3, 5);
            wrapped([&](int dx, int dy) {
                // A crest is a bright line whose ends drop by one pixel, with a dark line under
                // it, which gives a small arched wave. The pixels at dx - 1 and dx + len + 1 are
                // the two drooping ends.
                hline(t, x + dx, y + dy, x + dx + len, colour(shift(light, 40)));
                px(t, x + dx - 1, y + dy + 1, shift(light, 20));
                px(t, x + dx + len + 1, y + dy + 1, shift(light, 20));
                hline(t, x + dx, y + dy + 1, x + dx + len, colour(shift(dark, -12)));
            });
        }
}

void water(BITMAP* t, int v)
{
    water_base(t, {40, 96, 176}, {72, 136, 208}, v);
}

void deep_water(BITMAP* t, int v)
{
    water_base(t, {22, 56, 124}, {40, 86, 156}, v);
}

void lily_pad(BITMAP* t, int x, int y, int r, int v)
{
    circlefill(t, x + 1, y + 1, r, colour({24, 60, 60}));
    circlefill(t, x, y, r, colour({60, 140, 60}));
    circlefill(t, x - 1, y - 1, r - 2, colour({84, 168, 76}));
    // The notch of the leaf.
    const double a = v * 1.7;
    const double tri[] = {double(x), double(y), x + (r + 1) * std::cos(a), y + (r + 1) * std::sin(a),
                          x + (r + 1) * std::cos(a + 0.6), y + (r + 1) * std::sin(a + 0.6)};
    fill_polygon(t, tri, 3, colour({34, 78, 146}));
}

void pond(BITMAP* t, int v)
{
    water_base(t, {30, 70, 142}, {50, 104, 176}, v);
    lily_pad(t, 9, 10, 5, v);
    // Passing v + 1 turns the second leaf's notch away from the first one's. Even variants also
    // get a flower on this leaf, so it has to be drawn after the pad.
    lily_pad(t, 23, 22, 4, v + 1);
    if (v % 2 == 0) {
        circlefill(t, 23, 21, 2, colour({250, 236, 244}));
        px(t, 23, 21, {250, 210, 60});
    }
}

void shore(BITMAP* t, int v)
{
    // Water with a sandy bank along one side (which side by v).
    water(t, v);
    const int side = v % 4;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // d is the distance from the bank's side and along the position on it: north for 0,
            // east for 1, south for 2, west for 3. One set of tests below then serves all four
            // directions.
            const int d = side == 0 ? y : side == 1 ? 31 - x : side == 2 ? 31 - y : x;
            const int along = side % 2 ? y : x;
            // The sine makes two full waves over 32 pixels, so the waterline continues into the
            // next copy. The edge moves between 6 and 12. For v = 0 at x = 4 it is 12: rows 0 to 8
            // are grass, 9 to 11 sand, row 12 foam, and the water painted earlier shows below
            // that.
            const double edge = 9 + 3 * std::sin(along * 2 * 3.14159265 / 32 * 2 + v);
            if (d < edge - 3)
                px(t, x, y, mix({70, 130, 50}, {104, 164, 70}, tile_noise(x, y, 4, seed_of(v, 20))));
            else if (d < edge)
                px(t, x, y, mix({208, 186, 128}, {236, 214, 160}, hash01(x, y, 3)));
            else if (d < edge + 1)
                px(t, x, y, {200, 226, 240});
        }
}

// ---- stone, brick, wood -------------------------------------------------

// Courses of stones: rows of course_h pixels, stones stone_w wide, every
// other course shifted by half a stone.
void masonry(BITMAP* t, Rgb stone, Rgb mortar, int stone_w, int course_h, int spread, std::uint32_t seed)
{
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const int row = y / course_h;
            // Odd courses start half a stone along, and the remainder brings what passes column 31
            // back to the left. With stones 16 wide, x = 8 in course 1 gives sx = 16, the first
            // column of stone 1. For a seamless tile stone_w must divide 32 and the tile must hold
            // an even number of courses, as it does for 16 by 8 and 8 by 4.
            const int sx = (x + (row % 2) * stone_w / 2) % 32;
            const int col = sx / stone_w;
            const int in_x = sx % stone_w, in_y = y % course_h;
            Rgb c;
            // The mortar takes the last column and last row of each stone, so a joint is one pixel
            // wide and not doubled between neighbours.
            if (in_x == stone_w - 1 || in_y == course_h - 1) {
                c = mortar;
            } else {
                // One hash per stone sets its tone and a second, per pixel with another seed, adds
                // the grain. A spread of 36 moves a stone by at most 18 either way.
                const int d = round_to_int((hash01(col, row, seed) - 0.5) * spread);
                c = shift(stone, d + round_to_int((hash01(x, y, seed + 1) - 0.5) * 14));
                if (in_y == 0 || in_x == 0)
                    c = shift(c, 22);
                else if (in_y == course_h - 2)
                    c = shift(c, -18);
            }
            px(t, x, y, c);
        }
}

void stone_wall(BITMAP* t, int v)
{
    const Rgb tones[] = {{138, 134, 128}, {120, 118, 124}, {150, 138, 116}, {112, 120, 110}};
    masonry(t, tones[v % 4], {64, 60, 58}, 16, 8, 36, seed_of(v, 21));
}

void brick_wall(BITMAP* t, int v)
{
    const Rgb tones[] = {{170, 62, 44}, {150, 80, 50}, {196, 160, 100}, {120, 56, 50}};
    masonry(t, tones[v % 4], {196, 188, 176}, 8, 4, 30, seed_of(v, 22));
}

// Rounded stones packed in a grid, offset every other row.
void cobbles(BITMAP* t, int v)
{
    const Rgb tones[] = {{150, 146, 140}, {160, 138, 112}, {120, 126, 136}, {170, 160, 150}};
    box(t, 0, 0, 31, 31, {70, 66, 62});
    // Positions with row 4 or column 4 coincide with wrapped copies of row 0 or column 0. They are
    // drawn later, so their colours are the ones seen there. Because each stone is drawn at all
    // nine places, both sides of a seam still show the same stone.
    for (int row = 0; row < 5; row++)
        for (int col = 0; col < 5; col++) {
            const int cx = col * 8 + (row % 2) * 4, cy = row * 8;
            const Rgb c = shift(tones[v % 4], round_to_int((hash01(col, row, seed_of(v, 23)) - 0.5) * 40));
            wrapped([&](int dx, int dy) {
                ellipsefill(t, cx + dx, cy + dy, 3, 3, colour(c));
                px(t, cx + dx - 1, cy + dy - 2, shift(c, 30));
                px(t, cx + dx + 2, cy + dy + 2, shift(c, -30));
            });
        }
}

void planks(BITMAP* t, int v)
{
    const Rgb tones[] = {{160, 110, 64}, {130, 86, 50}, {184, 140, 90}, {110, 80, 60}};
    const Rgb base = tones[v % 4];
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // Four planks of 8 columns each. The hash takes only the plank number, which gives a
            // whole plank one tone, and plank * 11 in the grain below keeps neighbours from having
            // the same pattern. The dark gap in column 7 is set last and from base, so it looks
            // the same beside every plank.
            const int plank = x / 8, in = x % 8;
            Rgb c = shift(base, round_to_int((hash01(plank, 0, seed_of(v, 24)) - 0.5) * 30));
            // Wavy grain along the plank.
            const double grain = std::sin((y + plank * 11) * 0.45 + in * 1.3);
            if (grain > 0.85)
                c = shift(c, -20);
            if (in == 7)
                c = shift(base, -60);
            else if (in == 0)
                c = shift(c, 18);
            px(t, x, y, c);
        }
    // The nail row starts at 4, 12 or 20 and moves 13 down from plank to plank, modulo 32.
    // Starting from 4 the nails fall on rows 4, 17, 30 and 11.
    const int nail_y = 4 + 8 * (v % 3);
    for (int plank = 0; plank < 4; plank++)
        px(t, plank * 8 + 3, (nail_y + plank * 13) % 32, {60, 50, 44});
}

void roof(BITMAP* t, int v)
{
    const Rgb tones[] = {{184, 70, 48}, {120, 64, 44}, {84, 92, 120}, {70, 120, 80}, {160, 120, 60}, {140, 50, 70}};
    const Rgb base = tones[v % 6];
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const int row = y / 8, in_y = y % 8;
            const int sx = (x + (row % 2) * 4) % 32;
            const int in_x = sx % 8;
            // Each tile is a rounded scale: darker towards its lower edge.
            const double dx = in_x - 3.5;
            // Only the last two rows of a scale are rounded. In row 6 dx squared must stay below
            // 8, which keeps columns 1 to 6; in row 7 it must stay below 4, which keeps columns 2
            // to 5. What lies outside is painted as the dark gap.
            const bool inside = in_y < 6 || dx * dx < (8 - in_y) * 4.0;
            Rgb c = shift(base, round_to_int((hash01(sx / 8, row, seed_of(v, 25)) - 0.5) * 24));
            if (!inside)
                c = shift(base, -50);
            else if (in_y >= 5)
                c = shift(c, -22);
            else if (in_y == 0 || in_x == 0)
                c = shift(c, 24);
            px(t, x, y, c);
        }
}

void checker(BITMAP* t, int v)
{
    const Rgb pairs[][2] = {{{220, 216, 204}, {60, 60, 70}}, {{200, 170, 120}, {120, 80, 50}}, {{180, 200, 210}, {70, 100, 130}}};
    const auto& p = pairs[v % 3];
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // Four squares fit along each side, an even number, so the alternation carries on
            // across the tile's edges.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            Rgb c = shift(light ? p[0] : p[1], round_to_int((hash01(x, y, seed_of(v, 26)) - 0.5) * 10));
            if (x % 8 == 0 || y % 8 == 0)
                c = shift(c, 16);
            px(t, x, y, c);
        }
}

void carpet(BITMAP* t, int v)
{
    const Rgb tones[] = {{150, 30, 40}, {40, 60, 140}, {40, 110, 70}};
    const Rgb base = tones[v % 3];
    texture(t, shift(base, -10), shift(base, 12), 8, seed_of(v, 27), 0.0);
    // A border motif that repeats every tile: diamonds on a gold band.
    for (int k = 0; k < 32; k++) {
        px(t, k, 3, {220, 180, 70});
        px(t, k, 28, {220, 180, 70});
    }
    // The diamonds are centred at 4, 12, 20 and 28 and reach 4 to each side, so their points
    // touch. The last one ends at column 32, where the first one of the next tile begins, and the
    // chain does not break.
    for (int cx = 4; cx < 32; cx += 8) {
        const double d[] = {double(cx), 10, cx + 4.0, 16, double(cx), 22, cx - 4.0, 16};
        fill_polygon(t, d, 4, colour({220, 180, 70}));
        circlefill(t, cx, 16, 1, colour(shift(base, -40)));
    }
}

// ---- plants and rocks on grass ------------------------------------------

constexpr std::array<std::array<Rgb, 3>, 6> leaf_tints{{
    {{{34, 92, 36}, {54, 128, 44}, {96, 170, 70}}},
    {{{40, 86, 30}, {70, 124, 40}, {120, 170, 60}}},
    {{{150, 70, 20}, {206, 110, 30}, {240, 170, 60}}},
    {{{140, 30, 30}, {190, 50, 40}, {230, 100, 70}}},
    {{{150, 120, 20}, {206, 170, 40}, {240, 216, 90}}},
    {{{30, 76, 60}, {44, 112, 80}, {90, 160, 110}}},
}};

// An opaque dark green, not a blend with what lies below. It therefore suits grass, and it has to
// be drawn before the thing that casts it.
void shadow(BITMAP* t, int x, int y, int rx, int ry)
{
    ellipsefill(t, x, y, rx, ry, colour({40, 84, 36}));
}

void round_tree(BITMAP* t, int v)
{
    grass(t, v);
    const auto& leaf = leaf_tints[static_cast<std::size_t>(v % 6)];
    shadow(t, 18, 27, 12, 4);
    box(t, 14, 19, 18, 28, {96, 62, 34});
    box(t, 14, 19, 15, 28, {126, 86, 48});
    // The crown is built from dark to light, with the smaller brighter discs moved up and to the
    // left. What stays uncovered of the dark discs forms the shaded rim on the lower right, away
    // from the light.
    circlefill(t, 16, 13, 12, colour(leaf[0]));
    circlefill(t, 10, 16, 6, colour(leaf[0]));
    circlefill(t, 22, 16, 6, colour(leaf[0]));
    circlefill(t, 15, 12, 10, colour(leaf[1]));
    circlefill(t, 11, 9, 5, colour(leaf[2]));
    circlefill(t, 20, 14, 3, colour(shift(leaf[1], 12)));
    Rng r = rng_of(v, 28);
    for (int k = 0; k < 12; k++) {
        const int x = r.between(6, 25), y = r.between(3, 21);
        // Only pixels still in the middle tone are flecked, so the trunk, the grass, the rim and
        // the highlights are left alone even though the random positions may hit them.
        if (getpixel(t, x, y) == colour(leaf[1]))
            px(t, x, y, k % 2 ? leaf[2] : leaf[0]);
    }
    // The second of the six leaf tints also carries fruit. These discs come after the flecks,
    // which would otherwise have less middle tone to work on.
    if (v % 6 == 1)
        for (int k = 0; k < 5; k++)
            circlefill(t, r.between(8, 24), r.between(5, 19), 1, colour({220, 40, 40}));
}

void pine(BITMAP* t, int v)
{
    grass(t, v);
    shadow(t, 18, 28, 11, 3);
    box(t, 14, 24, 17, 30, {92, 58, 32});
    const Rgb dark = v % 3 == 2 ? Rgb{30, 70, 60} : Rgb{24, 76, 40};
    const Rgb light = shift(dark, 34);
    // Each tier is its top row, bottom row and half width. They run from the lowest to the highest
    // so that each overlaps the one below. The top tier starts at row -2, and its tip is cut off
    // by the tile's edge.
    const double layers[][3] = {{4, 27, 13}, {1, 21, 11}, {-2, 15, 8}};
    for (const auto& l : layers) {
        const double tri[] = {16, l[0], 16 - l[2] - 2, l[1], 16 + l[2] + 2, l[1]};
        fill_polygon(t, tri, 3, colour(dark));
        // Only the left half is painted light, and it ends short of the dark triangle, so shade
        // remains on the right and along the lower edge.
        const double half[] = {16, l[0] + 1, 16 - l[2], l[1] - 1, 16, l[1] - 1};
        fill_polygon(t, half, 3, colour(light));
        // Odd variants get snow along the foot of each tier. For the widest tier that is row 26,
        // from column 3 to 29.
        if (v % 2 == 1)
            hline(t, round_to_int(16 - l[2]), round_to_int(l[1] - 1), round_to_int(16 + l[2]), colour({240, 244, 250}));
    }
}

void rocks(BITMAP* t, int v)
{
    grass(t, v);
    const Rgb tones[] = {{136, 132, 126}, {150, 136, 118}, {116, 120, 126}, {128, 128, 110}};
    const Rgb stone = tones[v % 4];
    // Each entry is centre x, centre y and radius. A boulder is finished, from its shadow to its
    // crack, before the next begins, so later ones lie in front of earlier ones. The integer
    // divisions leave the smallest, with radius 4, a highlight of radii 2 and 1.
    const int layout[][3] = {{11, 12, 8}, {22, 21, 7}, {9, 24, 5}, {24, 8, 4}};
    for (const auto& s : layout) {
        const int x = s[0], y = s[1], r = s[2];
        ellipsefill(t, x + 2, y + 3, r, r - 2, colour({44, 80, 40}));
        ellipsefill(t, x, y, r, r - 1, colour(shift(stone, -30)));
        ellipsefill(t, x - 1, y - 1, r - 1, r - 2, colour(stone));
        ellipsefill(t, x - r / 3, y - r / 3, r / 2, r / 3, colour(shift(stone, 30)));
        line(t, x, y - r / 2, x + r / 3, y + r / 3, colour(shift(stone, -45)));
    }
    if (v % 2 == 1)
        ellipsefill(t, 12, 9, 4, 2, colour({90, 140, 60}));
}

void bush(BITMAP* t, int v)
{
    grass(t, v);
    // Bushes stay green: the summer tints only.
    constexpr std::size_t greens[] = {0, 1, 5};
    const auto& leaf = leaf_tints[greens[v % 3]];
    const int blobs[][3] = {{9, 12, 8}, {22, 11, 8}, {16, 21, 9}, {6, 23, 6}, {26, 23, 6}};
    // One pass per layer over all the blobs: shadows, dark leaves, lit leaves, highlights.
    // Finishing each blob in turn would draw its dark rim over the lit part of its neighbours, and
    // the bush would fall apart into separate balls.
    for (const auto& b : blobs)
        circlefill(t, b[0] + 1, b[1] + 2, b[2], colour({36, 76, 32}));
    for (const auto& b : blobs)
        circlefill(t, b[0], b[1], b[2], colour(leaf[0]));
    for (const auto& b : blobs)
        circlefill(t, b[0] - 2, b[1] - 2, b[2] - 3, colour(leaf[1]));
    for (const auto& b : blobs)
        circlefill(t, b[0] - 3, b[1] - 3, 2, colour(leaf[2]));
    // Variants divisible by 3 have no berries; remainder 1 gives red ones and remainder 2 violet
    // ones. The same remainder picks the leaf tint, so each green keeps its own berry.
    if (v % 3 != 0) {
        Rng r = rng_of(v, 29);
        const Rgb berry = v % 3 == 1 ? Rgb{210, 30, 50} : Rgb{90, 60, 170};
        for (int k = 0; k < 9; k++) {
            const int x = r.between(4, 27), y = r.between(5, 27);
            box(t, x, y, x + 1, y + 1, berry);
            px(t, x, y, shift(berry, 60));
        }
    }
}

void flowers(BITMAP* t, int v)
{
    grass(t, v);
    const Rgb petals[] = {{240, 60, 70}, {250, 220, 60}, {250, 250, 250}, {150, 90, 220}, {250, 140, 40}, {90, 150, 240}};
    Rng r = rng_of(v, 30);
    for (int k = 0; k < 7; k++) {
        // Cells ten pixels apart with a jitter of 0 to 5 leave at least 5 pixels between the
        // centres of neighbours, so petals one pixel out cannot collide. The lowest stem ends at
        // row 30, still inside the tile.
        const int x = 3 + (k % 3) * 10 + r.below(6), y = 3 + (k / 3) * 10 + r.below(6);
        // The colour changes with each row of three. For v = 0 the first row is red, the second
        // yellow, and the seventh flower, alone in its row, is white.
        const Rgb p = petals[(v + k / 3) % 6];
        px(t, x, y + 2, {40, 100, 30});
        px(t, x - 1, y, p);
        px(t, x + 1, y, p);
        px(t, x, y - 1, p);
        px(t, x, y + 1, p);
        px(t, x, y, {250, 200, 40});
    }
}

void mushrooms(BITMAP* t, int v)
{
    grass(t, v);
    const Rgb cap = v % 2 ? Rgb{200, 40, 30} : Rgb{170, 120, 70};
    const int spots[][2] = {{10, 14}, {21, 20}, {14, 25}};
    for (const auto& s : spots) {
        // The stem comes first so that the cap covers its top. The cap is drawn twice, one pixel
        // apart, and what remains of the darker lower copy is the shaded rim.
        box(t, s[0] - 1, s[1], s[0] + 1, s[1] + 4, {236, 226, 200});
        ellipsefill(t, s[0], s[1], 5, 3, colour(shift(cap, -40)));
        ellipsefill(t, s[0], s[1] - 1, 5, 3, colour(cap));
        px(t, s[0] - 2, s[1] - 2, {250, 250, 250});
        px(t, s[0] + 2, s[1] - 1, {250, 250, 250});
    }
}

void stump(BITMAP* t, int v)
{
    grass(t, v);
    shadow(t, 18, 23, 11, 5);
    // A lower ellipse and a box of the same width form the side of the stump. The pale ellipse
    // then covers the box's upper edge and becomes the cut surface, on which the two rings are
    // drawn.
    ellipsefill(t, 16, 20, 10, 6, colour({96, 62, 34}));
    box(t, 6, 14, 26, 20, {96, 62, 34});
    ellipsefill(t, 16, 14, 10, 6, colour({196, 156, 100}));
    ellipse(t, 16, 14, 6, 3, colour({150, 110, 64}));
    ellipse(t, 16, 14, 3, 1, colour({150, 110, 64}));
    line(t, 9, 17, 9, 23, colour({70, 44, 24}));
    line(t, 21, 18, 21, 24, colour({70, 44, 24}));
}

void cactus(BITMAP* t, int v)
{
    // The sand takes v + 1, so this cactus stands on a different tint and pebble pattern from the
    // sand tile of the same variant.
    sand(t, v + 1);
    ellipsefill(t, 18, 28, 8, 2, colour({176, 150, 96}));
    const Rgb g{60, 140, 60}, gl{100, 180, 90};
    box(t, 13, 5, 19, 28, g);
    circlefill(t, 16, 5, 3, colour(g));
    // Each arm is an upright box joined to the trunk by a level one. The left arm meets it lower
    // than the right, and the light lines on the left edges are added after all the boxes.
    box(t, 6, 12, 9, 19, g);
    box(t, 6, 18, 13, 21, g);
    box(t, 23, 9, 26, 17, g);
    box(t, 19, 15, 26, 18, g);
    vline(t, 14, 4, 27, colour(gl));
    vline(t, 7, 12, 19, colour(gl));
    vline(t, 24, 9, 16, colour(gl));
    if (v % 2)
        circlefill(t, 16, 3, 2, colour({240, 100, 160}));
}

// ---- things -------------------------------------------------------------

void fence_rails(BITMAP* t, int x_end)
{
    const Rgb wood{150, 100, 56}, dark{94, 60, 32};
    for (int y : {11, 19}) {
        hline(t, 0, y + 3, x_end, colour({52, 98, 42}));
        box(t, 0, y, x_end, y + 2, wood);
        hline(t, 0, y, x_end, colour(shift(wood, 30)));
        hline(t, 0, y + 2, x_end, colour(dark));
    }
}

// The post covers columns x to x + w - 1 and ends on row bottom, that row included. Its shadow is
// drawn first; the two bright rows at the top come last, over the side shading, and look like the
// sawn end.
void fence_post(BITMAP* t, int x, int top, int w, int bottom)
{
    const Rgb wood{140, 92, 50};
    ellipsefill(t, x + w / 2 + 2, bottom + 1, w, 2, colour({44, 84, 38}));
    box(t, x, top, x + w - 1, bottom, wood);
    vline(t, x, top, bottom, colour(shift(wood, 30)));
    vline(t, x + w - 1, top, bottom, colour(shift(wood, -40)));
    box(t, x, top, x + w - 1, top + 1, shift(wood, 50));
}

void fence(BITMAP* t, int v)
{
    grass(t, v);
    fence_rails(t, 31);
    // Posts at 6 and 22 are 16 apart, and from 22 to the next tile's 6 it is 16 again, so a run of
    // fence has even spacing across the seams.
    fence_post(t, 6, 7, 4, 26);
    fence_post(t, 22, 7, 4, 26);
}

void fence_end(BITMAP* t, int v)
{
    grass(t, v);
    // The rails stop at column 14, behind a post that covers 12 to 18, so no rail sticks out on
    // the right. This tile closes a fence that arrives from the left.
    fence_rails(t, 14);
    fence_post(t, 12, 4, 7, 27);
    // An iron ring on the post, for the gate it ends at.
    circle(t, 15, 16, 2, colour({60, 60, 66}));
}

// Only the roof colour and the grass depend on v; the walls, door and windows are the same in each
// variant. The roof is drawn after the walls so that its eaves cover their top.
void house(BITMAP* t, int v)
{
    grass(t, v);
    const Rgb roofs[] = {{180, 60, 40}, {90, 96, 130}, {120, 70, 40}, {170, 120, 50}};
    const Rgb roof_c = roofs[v % 4];
    ellipsefill(t, 17, 30, 14, 2, colour({44, 84, 38}));
    // Walls, door and windows.
    box(t, 4, 15, 27, 29, {226, 210, 170});
    box(t, 4, 15, 5, 29, {196, 180, 140});
    box(t, 13, 20, 18, 29, {110, 66, 36});
    px(t, 17, 25, {230, 200, 80});
    // Each window is a blue pane 4 by 5 pixels, divided by a level and an upright bar in the
    // colour of the wall.
    for (int wx : {7, 21}) {
        box(t, wx, 19, wx + 3, 23, {90, 140, 200});
        hline(t, wx, 21, wx + 3, colour({226, 210, 170}));
        vline(t, wx + 1, 19, 23, colour({226, 210, 170}));
    }
    // Roof and chimney.
    box(t, 21, 1, 24, 8, {130, 80, 60});
    const double roof_xy[] = {6, 2, 26, 2, 31, 15, 1, 15};
    fill_polygon(t, roof_xy, 4, colour(roof_c));
    for (int y = 5; y < 15; y += 3)
        hline(t, 2, y, 29, colour(shift(roof_c, -30)));
    hline(t, 6, 2, 26, colour(shift(roof_c, 40)));
    hline(t, 1, 15, 31, colour(shift(roof_c, -60)));
}

void tower(BITMAP* t, int v)
{
    grass(t, v);
    const Rgb stone{150, 146, 140};
    ellipsefill(t, 18, 29, 13, 3, colour({44, 84, 38}));
    box(t, 5, 11, 26, 28, stone);
    // Shading by column makes the flat box look round. Column 11 is brightest at +30, and the tone
    // drops by 4 per column, to +6 at the left edge and -30 at the right edge, column 26.
    for (int x = 5; x <= 26; x++)
        vline(t, x, 11, 28, colour(shift(stone, round_to_int(30 - std::abs(x - 11) * 4.0))));
    for (int y = 14; y < 28; y += 5)
        hline(t, 5, y, 26, colour(shift(stone, -40)));
    box(t, 15, 16, 16, 22, {40, 36, 34});
    ellipsefill(t, 15, 11, 11, 5, colour(shift(stone, 20)));
    ellipsefill(t, 15, 11, 8, 3, colour({96, 92, 88}));
    // Six merlons stand on a ring flattened to radii 10 and 4. The sine is subtracted because y
    // grows downwards on the bitmap, so the first three land on the far side and the last three on
    // the near side. The near ones are thus drawn later, in front.
    for (int k = 0; k < 6; k++) {
        const double a = 3.14159265 * (0.1 + k * 0.33);
        const int mx = round_to_int(15 + 10 * std::cos(a)), my = round_to_int(11 - 4 * std::sin(a));
        box(t, mx - 1, my - 3, mx + 1, my, shift(stone, 36));
    }
    // A pennant on the roof.
    vline(t, 15, 0, 9, colour({80, 60, 40}));
    const double flag[] = {16, 0, 23, 2, 16, 4};
    fill_polygon(t, flag, 3, colour(v % 2 ? Rgb{40, 80, 200} : Rgb{220, 40, 40}));
}

// A stone wall running left to right, seen from above and a little south:
// its capstones on top, its face below, its shadow on the grass.
void wall_run(BITMAP* t, int v)
{
    grass(t, v);
    const Rgb stone{146, 140, 132};
    for (int y = 4; y <= 27; y++)
        for (int x = 0; x < 32; x++) {
            Rgb c;
            // Rows 4 to 10 are the capstones, rows 11 to 27 the face.
            if (y <= 10) {
                const int cap = (x + 2) / 8;
                c = shift(stone, 26 + round_to_int((hash01(cap, 0, seed_of(v, 31)) - 0.5) * 20));
                // The joints fall on columns 6, 14, 22 and 30, and the step from 30 to the next
                // tile's 6 is also 8. The test for row 4 follows this one, so the bright front
                // line runs across the joints unbroken.
                if ((x + 2) % 8 == 0 || y == 10)
                    c = shift(stone, -30);
                if (y == 4)
                    c = shift(stone, 50);
            } else {
                // The face has courses of 6 rows, every other one shifted by 5, half a stone. The
                // third course starts at row 23 and is cut off after five rows, before its own
                // joint; the shadow on the grass takes over at row 28.
                const int row = (y - 11) / 6;
                const int sx = (x + (row % 2) * 5) % 32;
                const int in_x = sx % 10, in_y = (y - 11) % 6;
                c = shift(stone, -10 + round_to_int((hash01(sx / 10, row, seed_of(v, 32)) - 0.5) * 30));
                if (in_x == 9 || in_y == 5)
                    c = {70, 66, 62};
                else if (in_y == 0)
                    c = shift(c, 14);
            }
            px(t, x, y, c);
        }
    for (int x = 0; x < 32; x++)
        vline(t, x, 28, 30, colour({44, 84, 38}));
}

void palisade(BITMAP* t, int v)
{
    grass(t, v);
    // Each stake fills columns x + 1 to x + 6 of its 8, which leaves two columns of grass between
    // neighbours, across the tile's edge as well. The two dark cross bands are drawn after the
    // stakes and run the full width, so they tie this tile to the next.
    for (int k = 0; k < 4; k++) {
        const int x = k * 8;
        const Rgb wood = shift({130, 86, 46}, round_to_int((hash01(k, v, 33) - 0.5) * 30));
        box(t, x + 1, 6, x + 6, 29, wood);
        vline(t, x + 1, 6, 29, colour(shift(wood, 30)));
        vline(t, x + 6, 6, 29, colour(shift(wood, -40)));
        const double tip[] = {x + 1.0, 6, x + 3.5, 1, x + 6.0, 6};
        fill_polygon(t, tip, 3, colour(shift(wood, 20)));
    }
    hline(t, 0, 12, 31, colour({80, 50, 26}));
    hline(t, 0, 24, 31, colour({80, 50, 26}));
}

// Faceted rock: each pixel belongs to its nearest seed point, distances
// measured across the tile's edges so the facets wrap. Each facet is lit
// on its upper edge and shaded on its lower one, like stacked blocks.
void rock_facets(BITMAP* t, Rgb base, int points, int spread, std::uint32_t seed)
{
    Rng r{seed | 1u};
    std::vector<std::array<int, 2>> p(static_cast<std::size_t>(points));
    // Braced initialisers are evaluated from left to right, so x is drawn before y and the layout
    // is the same with every compiler.
    for (auto& q : p)
        q = {r.below(32), r.below(32)};
    std::array<std::array<int, 32>, 32> owner{};
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // The start value only has to exceed the largest possible distance, 16 * 16 + 32 * 32
            // = 1280. On a tie the strict comparison keeps the earlier point.
            int best = 1 << 30;
            for (std::size_t i = 0; i < p.size(); i++) {
                int dx = std::abs(x - p[i][0]), dy = std::abs(y - p[i][1]);
                // The shorter way round is taken: column 1 and a point at 30 are 29 apart directly
                // but 3 across the edge. Doubling dy makes vertical distance count for more, so
                // the facets come out wider than they are tall.
                dx = std::min(dx, 32 - dx);
                dy = std::min(dy, 32 - dy) * 2;
                const int d = dx * dx + dy * dy;
                if (d < best) {
                    best = d;
                    owner[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = static_cast<int>(i);
                }
            }
        }
    // Adding 32 before the remainder keeps an index of -1 valid; it becomes 31. The lookups to the
    // right and below wrap in the same way, so the edges of the tile are lit as if it were
    // surrounded by copies of itself.
    auto at = [&](int x, int y) {
        return owner[static_cast<std::size_t>((y + 32) % 32)][static_cast<std::size_t>((x + 32) % 32)];
    };
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const int o = at(x, y);
            Rgb c = shift(base, round_to_int((hash01(o, 0, seed) - 0.5) * spread));
            // The order of these tests matters. A pixel with another facet below or to its right
            // is the joint, in one dark tone for all facets. The pixel just above a lower joint is
            // shaded, the upper and left borders are lit, and only the remaining interior gets
            // random light specks.
            if (at(x, y + 1) != o || at(x + 1, y) != o)
                c = shift(base, -62);
            else if (at(x, y + 2) != o)
                c = shift(c, -30);
            else if (at(x, y - 1) != o || at(x - 1, y) != o)
                c = shift(c, 40);
            else if (hash01(x, y, seed + 7) < 0.1)
                c = shift(c, 12);
            px(t, x, y, c);
        }
}

void cliff(BITMAP* t, int v)
{
    const Rgb tones[] = {{132, 116, 98}, {118, 114, 112}, {140, 124, 100}};
    rock_facets(t, tones[v % 3], 7, 50, seed_of(v, 34));
    // Tufts of grass caught on the ledges.
    Rng r = rng_of(v, 35);
    // A tuft is four pixels wide with one pixel above it. Starting no further right than 27, it
    // ends at column 30 at the latest.
    for (int k = 0; k < 3; k++) {
        const int x = r.between(3, 27), y = r.between(3, 27);
        hline(t, x, y, x + 3, colour({84, 140, 56}));
        px(t, x + 1, y - 1, {110, 170, 70});
    }
}

void watermill(BITMAP* t, int v)
{
    water(t, v + 5);
    // The mill stands on the water; its wheel dips in on the left.
    box(t, 11, 12, 29, 29, {170, 164, 150});
    for (int y = 15; y < 29; y += 4)
        hline(t, 11, y, 29, colour({130, 124, 114}));
    box(t, 18, 21, 22, 29, {96, 60, 34});
    const double roof_xy[] = {13, 2, 27, 2, 31, 13, 9, 13};
    fill_polygon(t, roof_xy, 4, colour({120, 70, 40}));
    for (int y = 5; y < 13; y += 3)
        hline(t, 11, y, 30, colour({90, 50, 28}));
    hline(t, 9, 13, 31, colour({70, 40, 20}));
    // The wheel follows the walls because it overlaps them: it spans columns 0 to 14 and the mill
    // begins at 11. The smaller disc in the colour of water turns the full one into a ring.
    circlefill(t, 7, 20, 7, colour({110, 72, 40}));
    circlefill(t, 7, 20, 5, colour({60, 110, 170}));
    // Four diameters, each turned by 45 degrees, give eight spokes. The hub is drawn over the
    // point where they cross.
    for (int k = 0; k < 4; k++) {
        const double a = k * 3.14159265 / 4;
        thick_line(t, 7 - 7 * std::cos(a), 20 - 7 * std::sin(a), 7 + 7 * std::cos(a), 20 + 7 * std::sin(a), 2,
                   colour({140, 96, 56}));
    }
    circlefill(t, 7, 20, 1, colour({60, 40, 24}));
    // The foam lines come last and cross the wheel's lowest row, 27, which makes it seem to dip
    // into the stream.
    hline(t, 0, 27, 14, colour({220, 236, 250}));
    hline(t, 2, 29, 12, colour({200, 226, 246}));
}

void well(BITMAP* t, int v)
{
    grass(t, v);
    ellipsefill(t, 17, 26, 12, 4, colour({44, 84, 38}));
    // Drawn from the ground up: rim, water, outline, posts, then the roof over the tops of the
    // posts. The rope starts at the roof's lower edge, row 6, and ends at the bucket, which hangs
    // over the water.
    ellipsefill(t, 16, 20, 11, 7, colour({130, 126, 120}));
    ellipsefill(t, 16, 19, 8, 4, colour({30, 50, 90}));
    ellipse(t, 16, 20, 11, 7, colour({80, 76, 72}));
    vline(t, 5, 4, 19, colour({110, 70, 40}));
    vline(t, 27, 4, 19, colour({110, 70, 40}));
    const double roof_xy[] = {3, 6, 16, 0, 29, 6};
    fill_polygon(t, roof_xy, 3, colour({170, 60, 40}));
    vline(t, 16, 6, 15, colour({60, 50, 40}));
    box(t, 14, 15, 18, 17, {120, 80, 50});
}

// The floor depends on v as well: planks for odd variants, a checkered floor for even ones. The
// chosen painter fills the whole tile, so the chest must come after it.
void chest(BITMAP* t, int v)
{
    (v % 2 ? planks : checker)(t, v);
    ellipsefill(t, 17, 27, 13, 3, colour({40, 30, 24}));
    box(t, 4, 13, 27, 27, {140, 84, 40});
    box(t, 4, 8, 27, 13, {166, 104, 52});
    hline(t, 4, 13, 27, colour({90, 50, 24}));
    box(t, 4, 8, 6, 27, {200, 170, 60});
    box(t, 25, 8, 27, 27, {200, 170, 60});
    box(t, 14, 11, 17, 16, {230, 200, 70});
    px(t, 15, 14, {40, 30, 20});
}

void barrel(BITMAP* t, int v)
{
    (v % 2 ? cobbles : dirt)(t, v);
    ellipsefill(t, 17, 28, 11, 3, colour({50, 40, 30}));
    box(t, 6, 7, 25, 27, {150, 96, 50});
    // The staves are shaded like the tower's wall: column 12 is brightest at +24, and each column
    // away from it loses 3.5, down to -22 at column 25. The hoops and the lid are laid over this.
    for (int x = 6; x <= 25; x++)
        vline(t, x, 7, 27, colour(shift({150, 96, 50}, round_to_int(24 - std::abs(x - 12) * 3.5))));
    for (int y : {10, 24})
        hline(t, 6, y, 25, colour({70, 70, 76}));
    ellipsefill(t, 15, 6, 10, 3, colour({180, 130, 80}));
    ellipse(t, 15, 6, 6, 1, colour({120, 80, 40}));
}

// v + 2 gives the floor under the crate another tone than the plank or dirt tile of the same
// variant.
void crate(BITMAP* t, int v)
{
    (v % 2 ? dirt : planks)(t, v + 2);
    ellipsefill(t, 18, 28, 13, 3, colour({50, 40, 30}));
    box(t, 4, 4, 27, 27, {190, 140, 80});
    rect(t, 4, 4, 27, 27, colour({110, 70, 36}));
    rect(t, 5, 5, 26, 26, colour({150, 104, 56}));
    thick_line(t, 6, 6, 25, 25, 3, colour({150, 104, 56}));
    for (int y = 10; y < 27; y += 6)
        hline(t, 6, y, 25, colour({170, 120, 66}));
}

void door(BITMAP* t, int v)
{
    brick_wall(t, v);
    // The leaf starts two pixels inside the frame at the sides and the top. Both go down to row
    // 31, so the door reaches the ground of the tile below it.
    box(t, 7, 6, 24, 31, {70, 44, 26});
    box(t, 9, 8, 22, 31, {130, 80, 44});
    for (int x = 12; x < 22; x += 4)
        vline(t, x, 8, 31, colour({100, 60, 32}));
    circlefill(t, 19, 20, 1, colour({230, 200, 80}));
}

void window(BITMAP* t, int v)
{
    // With v + 1 the wall takes the next of the four stone tones, so window 0 matches stone_wall 1
    // in tone, not stone_wall 0.
    stone_wall(t, v + 1);
    box(t, 6, 6, 25, 25, {90, 60, 40});
    box(t, 8, 8, 23, 23, {120, 180, 230});
    box(t, 8, 8, 13, 12, {200, 230, 250});
    vline(t, 15, 8, 23, colour({90, 60, 40}));
    hline(t, 8, 15, 23, colour({90, 60, 40}));
    box(t, 5, 25, 26, 27, {200, 190, 170});
}

void stairs(BITMAP* t, int v)
{
    stone_wall(t, v + 2);
    box(t, 4, 4, 27, 27, {30, 28, 30});
    // Each step is one pixel narrower on both sides and 22 darker than the one before. The first
    // covers columns 5 to 26, the fifth 9 to 22 at -88, so the flight seems to sink into the dark.
    // Steps are three rows high at a spacing of four, and the pit shows as a line between them.
    for (int k = 0; k < 5; k++) {
        const int y = 6 + k * 4;
        const Rgb step = shift({150, 146, 140}, -k * 22);
        box(t, 5 + k, y, 26 - k, y + 2, step);
        hline(t, 5 + k, y, 26 - k, colour(shift(step, 30)));
    }
}

void tombstone(BITMAP* t, int v)
{
    grass(t, v);
    ellipsefill(t, 18, 28, 10, 3, colour({44, 84, 38}));
    box(t, 9, 11, 22, 28, {150, 150, 156});
    circlefill(t, 15, 11, 6, colour({150, 150, 156}));
    box(t, 20, 11, 22, 28, {110, 110, 118});
    box(t, 14, 10, 16, 20, {90, 90, 98});
    box(t, 11, 13, 19, 14, {90, 90, 98});
    box(t, 7, 28, 24, 30, {120, 90, 60});
}

void haystack(BITMAP* t, int v)
{
    // v * 3 + 2 always leaves remainder 2 in field, so the stack stands on ploughed soil whatever
    // the variant.
    field(t, v * 3 + 2);
    ellipsefill(t, 18, 27, 13, 4, colour({90, 64, 36}));
    circlefill(t, 16, 17, 11, colour({210, 170, 70}));
    box(t, 5, 17, 27, 26, {210, 170, 70});
    Rng r = rng_of(v, 36);
    for (int k = 0; k < 30; k++) {
        const int x = r.between(6, 26), y = r.between(8, 25);
        line(t, x, y, x + 2, y + 1, colour(k % 2 ? Rgb{240, 206, 110} : Rgb{170, 130, 50}));
    }
    hline(t, 5, 20, 27, colour({140, 100, 40}));
}

void campfire(BITMAP* t, int v)
{
    dirt(t, v + 1);
    // Eight stones stand at 45-degree steps on a ring of radii 10 and 8, slightly flattened as if
    // seen at an angle. The logs and then the flames are drawn afterwards, in front of the ring.
    for (int k = 0; k < 8; k++) {
        const double a = k * 3.14159265 / 4;
        circlefill(t, round_to_int(16 + 10 * std::cos(a)), round_to_int(17 + 8 * std::sin(a)), 3, colour({120, 116, 110}));
    }
    thick_line(t, 9, 21, 23, 14, 3, colour({100, 64, 34}));
    thick_line(t, 9, 14, 23, 21, 3, colour({86, 54, 28}));
    const double flame[] = {11, 20, 13, 11, 16, 15, 18, 7, 21, 20};
    fill_polygon(t, flame, 5, colour({240, 110, 30}));
    const double core[] = {13, 20, 15, 14, 17, 16, 19, 20};
    fill_polygon(t, core, 4, colour({255, 220, 80}));
}

void signpost(BITMAP* t, int v)
{
    grass(t, v);
    ellipsefill(t, 18, 29, 6, 2, colour({44, 84, 38}));
    box(t, 15, 10, 17, 29, {110, 70, 38});
    const double board[] = {5, 6, 24, 6, 28, 10, 24, 14, 5, 14};
    fill_polygon(t, board, 5, colour({176, 126, 70}));
    hline(t, 8, 9, 22, colour({80, 50, 26}));
    hline(t, 8, 11, 18, colour({80, 50, 26}));
}

void ore_rock(BITMAP* t, int v)
{
    rock_facets(t, {100, 96, 94}, 7, 40, seed_of(v, 37));
    const Rgb gems[] = {{250, 210, 60}, {80, 200, 240}, {220, 60, 80}};
    Rng r = rng_of(v, 38);
    // Each nugget is 3 by 2 pixels with a bright corner. Starting within 3..27, it ends at column
    // 29 at most and is never cut by the tile's edge.
    for (int k = 0; k < 5; k++) {
        const int x = r.between(3, 27), y = r.between(3, 27);
        box(t, x, y, x + 2, y + 1, gems[v % 3]);
        px(t, x, y, {255, 255, 230});
    }
}

// ---- the sheets -----------------------------------------------------------

struct TileRecipe {
    Painter paint;
    int variant;
};

void paint_cell(BITMAP* sheet, int x, int y, const TileRecipe& recipe)
{
    // The sub-bitmap shares the sheet's pixels but clips to its own 32 by 32 area, so a painter
    // works from 0, 0 and cannot spill into the next cell. Destroying it releases only this view;
    // what was painted stays in the sheet.
    BITMAP* cell = create_sub_bitmap(sheet, x, y, 32, 32);
    recipe.paint(cell, recipe.variant);
    destroy_bitmap(cell);
}

// gridtiles' map rings its field with 0, grows 2 inside, a patch of 3 and a
// river of 1 below it, with fence runs of 8 closed by a post 9.
constexpr std::array<TileRecipe, 39> kit_tiles{{
    {stone_wall, 0}, {water, 0},     {grass, 0},    {sand, 0},       {flowers, 0},  // 0-4
    {round_tree, 0}, {rocks, 0},     {path, 1},     {fence, 0},      {fence_end, 0}, // 5-9
    {cobbles, 0},    {planks, 0},    {roof, 0},     {brick_wall, 0}, {bush, 1},     // 10-14
    {pine, 0},       {deep_water, 0}, {snow, 0},    {ice, 0},        {lava, 0},     // 15-19
    {swamp, 0},      {field, 0},     {field, 2},    {gravel, 0},     {pond, 0},     // 20-24
    {mushrooms, 1},  {stump, 0},     {well, 0},     {chest, 0},      {barrel, 0},   // 25-29
    {crate, 0},      {checker, 0},   {carpet, 0},   {door, 0},       {window, 0},   // 30-34
    {stairs, 0},     {tombstone, 0}, {cactus, 0},   {haystack, 0},                  // 35-38
}};

// Cells are counted from 0 in reading order, twenty to a row. Cell 37 is row 1, column 17, and its
// corner is at pixel (544, 32). The number must stay below 140.
struct NamedCell {
    int cell;
    TileRecipe recipe;
};

// The cells that editorgrid's and herostage's tables name.
constexpr std::array<NamedCell, 13> named_cells{{
    {1, {water, 1}},        // a stream
    {2, {rocks, 0}},        // boulders along it
    {3, {grass, 0}},        // the only walkable ground
    {4, {round_tree, 0}},   // woodland
    {6, {house, 0}},        // cottages
    {7, {wall_run, 0}},     // a stone wall running east-west
    {8, {fence, 0}},        // a wooden fence
    {37, {watermill, 0}},   // the mill on the stream
    {55, {tower, 0}},       // the tower at the wall's end
    {81, {pond, 0}},        // deep ponds and lakes
    {101, {pine, 0}},       // a pine wood
    {102, {bush, 0}},       // thickets
    {129, {cliff, 0}},      // a rocky ridge
}};

// The other cells: families of variations, grouped so the sheet reads as a
// tile set.
std::vector<TileRecipe> filler_tiles()
{
    // The counts add up to 127, which with the 13 named cells fills the 140 places exactly once. A
    // larger total would push the last entries off the sheet; a smaller one would make the list
    // start again from grass.
    const struct {
        Painter paint;
        int count;
    } families[] = {
        {grass, 5},      {flowers, 8},    {path, 11},      {sand, 2},       {dirt, 2},     {shore, 5},
        {water, 2},      {deep_water, 2}, {pond, 1},       {cobbles, 3},    {planks, 3},   {roof, 5},
        {brick_wall, 3}, {stone_wall, 3}, {wall_run, 2},   {round_tree, 7}, {pine, 3},     {rocks, 3},
        {bush, 3},       {house, 5},      {tower, 2},      {palisade, 2},   {cliff, 2},    {field, 3},
        {snow, 2},       {ice, 1},        {lava, 2},       {swamp, 2},      {gravel, 1},   {checker, 3},
        {carpet, 3},     {mushrooms, 2},  {stump, 1},      {cactus, 2},     {well, 1},     {chest, 2},
        {barrel, 2},     {crate, 2},      {door, 2},       {window, 2},     {stairs, 1},   {tombstone, 1},
        {haystack, 1},   {campfire, 1},   {signpost, 2},   {ore_rock, 3},   {fence, 1},
    };
    // Variant k of family f is 120 (f + 1) + k: every painter's choice by
    // v % n (n dividing 120) follows k, and no filler repeats a named cell.
    std::vector<TileRecipe> out;
    // The family's position in the list goes into its variant numbers and so into its seeds.
    // Inserting or moving a family changes the look of those after it, not just their place. The
    // first family, grass, gets 120 to 124 and with them tints 0 to 4.
    int family = 0;
    for (const auto& f : families) {
        family++;
        for (int k = 0; k < f.count; k++)
            out.push_back({f.paint, 120 * family + k});
    }
    return out;
}

} // namespace

BITMAP* paint_kit()
{
    // Ten columns and four rows of 33 pixels. A tile fills the first 32 of each, and the last
    // column and row of the cell remain as the separator. Tile 38, for example, sits at (264, 99).
    BITMAP* sheet = create_bitmap(330, 132);
    // A null result needs no message here, since save in main.cpp reports it as a picture that
    // could not be written.
    if (!sheet)
        return nullptr;
    // The separator lines, and cell 39, which no program cuts.
    clear_to_color(sheet, makecol(40, 40, 48));
    for (int n = 0; n < 39; n++)
        paint_cell(sheet, 33 * (n % 10), 33 * (n / 10), kit_tiles[static_cast<std::size_t>(n)]);
    return sheet;
}

BITMAP* paint_maptiles()
{
    // The sheet is not cleared, because 20 by 7 cells of 32 pixels cover it completely. This
    // relies on every painter filling its whole tile before it adds details.
    BITMAP* sheet = create_bitmap(640, 224);
    if (!sheet)
        return nullptr;
    std::array<const TileRecipe*, 140> cells{};
    // The loop variable must be a reference: the table keeps the address of each recipe, and
    // named_cells outlives it, whereas a copy would be gone after the iteration. Cells that are
    // not named stay null.
    for (const auto& named : named_cells)
        cells[static_cast<std::size_t>(named.cell)] = &named.recipe;
    const std::vector<TileRecipe> fillers = filler_tiles();
    std::size_t next = 0;
    for (int n = 0; n < 140; n++) {
        // next advances only when a filler is used, so named cells skip nothing. Cell 0 takes
        // filler 0, cells 1 to 4 are named, and cell 5 takes filler 1. The remainder keeps the
        // index valid should the list be shorter than the free cells.
        const TileRecipe filler = fillers[next % fillers.size()];
        const TileRecipe recipe = cells[static_cast<std::size_t>(n)] ? *cells[static_cast<std::size_t>(n)] : filler;
        if (!cells[static_cast<std::size_t>(n)])
            next++;
        paint_cell(sheet, (n % 20) * 32, (n / 20) * 32, recipe);
    }
    return sheet;
}
