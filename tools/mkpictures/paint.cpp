/*
 * Supplies the colour arithmetic, repeatable random numbers, tiling noise and stroke drawing that
 * the painters build on. Colours stay plain integers that may leave 0..255 while they are mixed
 * and shifted, and are clamped only when turned into a pixel value. Rng carries state from call to
 * call, so the order of its calls matters, whereas the noise depends on nothing but coordinates,
 * seed and period and can be evaluated in any order.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

int colour(Rgb c)
{
    return makecol(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
}

Rgb mix(Rgb a, Rgb b, double t)
{
    return {round_to_int(a.r + (b.r - a.r) * t), round_to_int(a.g + (b.g - a.g) * t),
            round_to_int(a.b + (b.b - a.b) * t)};
}

Rgb shift(Rgb c, int d)
{
    return {c.r + d, c.g + d, c.b + d};
}

int round_to_int(double v)
{
    return static_cast<int>(std::lround(v));
}

// A state of 0 would stay 0 for good, so the generator must be seeded with a nonzero value.
std::uint32_t Rng::next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

int Rng::below(int n)
{
    return static_cast<int>(next() % static_cast<std::uint32_t>(n));
}

int Rng::between(int lo, int hi)
{
    return lo + below(hi - lo + 1);
}

// Dropping the low 8 bits leaves 24, and dividing by 2^24 keeps the largest result just below 1.
double Rng::unit()
{
    return (next() >> 8) / 16777216.0;
}

double Rng::range(double lo, double hi)
{
    return lo + (hi - lo) * unit();
}

static std::uint32_t hash3(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h = (h ^ (h >> 13)) * 0x297A2D39u;
    return h ^ (h >> 16);
}

double hash01(int x, int y, std::uint32_t seed)
{
    return (hash3(x, y, seed) >> 8) / 16777216.0;
}

// In C++ the remainder keeps the sign of v: -1 % 4 is -1, which the last line turns into 3.
static int wrap(int v, int period)
{
    if (period <= 0)
        return v;
    v %= period;
    return v < 0 ? v + period : v;
}

double value_noise(double x, double y, std::uint32_t seed, int period)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    double tx = x - fx;
    double ty = y - fy;
    // Smoothstep flattens the slope at the lattice points, so neighbouring cells meet without a
    // visible crease.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const int xa = wrap(x0, period), xb = wrap(x0 + 1, period);
    const int ya = wrap(y0, period), yb = wrap(y0 + 1, period);
    const double a = hash01(xa, ya, seed), b = hash01(xb, ya, seed);
    const double c = hash01(xa, yb, seed), d = hash01(xb, yb, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Each octave doubles the frequency and halves the weight. The period doubles along with the
// coordinates, so the finer lattice still wraps at the same place. Two octaves weigh 1 + 0.5, and
// dividing by 1.5 brings the sum back below 1.
double fractal_noise(double x, double y, std::uint32_t seed, int octaves, int period)
{
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; o++) {
        sum += weight * value_noise(x, y, seed + static_cast<std::uint32_t>(o) * 7919u, period);
        total += weight;
        weight *= 0.5;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / total;
}

void thick_line(BITMAP* bmp, double x1, double y1, double x2, double y2, double width, int col)
{
    if (width < 1.5) {
        line(bmp, round_to_int(x1), round_to_int(y1), round_to_int(x2), round_to_int(y2), col);
        return;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    const double r = width / 2;
    // A segment of almost no length has no direction to divide by; only its two end discs are
    // drawn.
    if (len > 0.01) {
        const double nx = -dy / len * r, ny = dx / len * r;
        const double quad[] = {x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny};
        fill_polygon(bmp, quad, 4, col);
    }
    const int rr = std::max(0, round_to_int(r - 0.5));
    circlefill(bmp, round_to_int(x1), round_to_int(y1), rr, col);
    circlefill(bmp, round_to_int(x2), round_to_int(y2), rr, col);
}

void fill_polygon(BITMAP* bmp, const double* xy, int vertices, int col)
{
    std::vector<int> pts(static_cast<std::size_t>(vertices) * 2);
    for (std::size_t i = 0; i < pts.size(); i++)
        pts[i] = round_to_int(xy[i]);
    polygon(bmp, vertices, pts.data(), col);
}

void outline_figure(BITMAP* bmp, int see_through, int outline_col)
{
    // Edge pixels are collected first and painted afterwards. Painted at once, they would count as
    // figure for the next pixels and the border would spread.
    std::vector<int> edge;
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++) {
            if (getpixel(bmp, x, y) != see_through)
                continue;
            const int nx[] = {x - 1, x + 1, x, x};
            const int ny[] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; k++) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= bmp->w || ny[k] >= bmp->h)
                    continue;
                if (getpixel(bmp, nx[k], ny[k]) != see_through) {
                    edge.push_back(y * bmp->w + x);
                    break;
                }
            }
        }
    for (int p : edge)
        putpixel(bmp, p % bmp->w, p / bmp->w, outline_col);
}
