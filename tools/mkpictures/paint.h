// Small drawing helpers shared by the picture generators: colours, a
// fixed-seed random generator, smooth noise and thick strokes.
#pragma once

#include <allegro.h>
#include <cstdint>

struct Rgb {
    int r, g, b;
};

// The colour of the current (24-bit) depth, each channel clamped to 0..255.
int colour(Rgb c);
// a when t is 0, b when t is 1.
Rgb mix(Rgb a, Rgb b, double t);
// Every channel moved by d.
Rgb shift(Rgb c, int d);

int round_to_int(double v);

// xorshift32: the same numbers on every run and every machine.
struct Rng {
    std::uint32_t state;
    std::uint32_t next();
    int below(int n);                 // 0 .. n-1
    int between(int lo, int hi);      // lo .. hi, both included
    double unit();                    // [0, 1)
    double range(double lo, double hi);
};

// A hash of a lattice point, in [0, 1).
double hash01(int x, int y, std::uint32_t seed);
// Smooth value noise in [0, 1); with period > 0 the lattice wraps every
// period units, so a tile painted with it joins its own copies seamlessly.
double value_noise(double x, double y, std::uint32_t seed, int period = 0);
// Several octaves of value noise, in [0, 1).
double fractal_noise(double x, double y, std::uint32_t seed, int octaves, int period = 0);

// A segment of the given width with round ends.
void thick_line(BITMAP* bmp, double x1, double y1, double x2, double y2, double width, int col);
// A filled polygon from a list of x, y pairs given as doubles.
void fill_polygon(BITMAP* bmp, const double* xy, int vertices, int col);

// Every see-through pixel that touches the figure (4-neighbours) becomes
// the outline colour: a one-pixel border that keeps small figures readable.
void outline_figure(BITMAP* bmp, int see_through, int outline_col);
