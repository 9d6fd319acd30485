// A picture file that crashed or hung the library's loader, put in place of
// one picture of each program: the program ends through the report it gives
// for that load, with exit code 1.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bmp_files.h"
#include "harness.h"

namespace {

using namespace harness;

// The header can promise far more than the 4096 zero bytes that follow: 40000 x 40000 at 24 bits
// would need 4,800,000,000 bytes, more than 32 bits can count. No palette is written, even at 8
// bits.
Bytes header_and_zeros(std::uint32_t w, std::uint32_t h, std::uint16_t bits)
{
    return bmp_file({.w = w, .h = h, .bits = bits, .pixels = Bytes(4096)});
}

TEST(BrokenPicture, EachProgramEndsWithItsLoadReport)
{
    const struct {
        const char* program;
        // Relative to the working folder; it must name a file the program loads, or the broken
        // bytes are not met.
        const char* picture;
        Bytes bytes;
        // Compared whole, line number and final newline included, so a change that moves the
        // reported line in a program's main.cpp needs this text changed too.
        const char* report;
    } cases[] = {
        {"panview", "grand_ecran.bmp", header_and_zeros(40000, 40000, 24),
         "erreur ligne 35, fichier panview/main.cpp: load image\n"},
        {"randtiles", "kit_de_tiles.bmp",
         bmp_file({.w = 64, .h = 64, .offset = 0x7ffffff0, .pixels = pattern_rows(64, 64, 24)}),
         "erreur ligne 49, fichier randtiles/main.cpp: load image\n"},
        {"gridtiles", "kit_de_tiles.bmp", header_and_zeros(2147483647, 1, 24),
         "erreur ligne 84, fichier gridtiles/main.cpp: load image\n"},
        {"editorgrid", "decor_mappy/maptiles.BMP",
         bmp_file({.w = 640, .h = 224, .bits = 8, .compression = BI_RLE8, .palette = 256,
                   .pixels = {0, 2, 0, 250, 9, 1, 0, 1}}), // moves below the first row
         "erreur ligne 90, fichier editorgrid/main.cpp: creation bitmap decor ou load tiles\n"},
        {"treadmill", "images/bonh3.bmp", header_and_zeros(1073741824, 4, 8),
         "err load images\nligne 47\nfile treadmill/main.cpp\n"},
        {"keystroll", "player/hero_l1.bmp", header_and_zeros(16, 268435456, 24),
         "erreur ligne 72, fichier keystroll/main.cpp: load frame ./player/hero_l1.bmp\n"},
        {"herostage", "images/decor_mappy/maptiles.BMP", header_and_zeros(65536, 65536, 24),
         "erreur ligne 152, fichier herostage/main.cpp: creation bitmap decor ou load tiles\n"},
        {"crowdroam", "images/player/hero_u1.bmp", header_and_zeros(1073741824, 4, 24),
         "erreur ligne 231, fichier crowdroam/main.cpp: load UP\n"},
    };
    Xvfb xvfb;
    for (const auto& c : cases) {
        // A new folder for each case keeps one program's broken picture from the next.
        Workdir dir;
        dir.copy_all_data();
        // Comes after the copy, so that it replaces the good picture, and before the program
        // starts.
        write_bytes(dir.path() / c.picture, c.bytes);
        Program program(c.program, dir, &xvfb);
        EXPECT_EQ(program.wait_exit(20s), std::optional<int>(1)) << c.program;
        // A missing message becomes a text that matches no report, so the failure shows it.
        EXPECT_EQ(program.message().value_or("(no message)"), c.report) << c.program;
    }
}

} // namespace
