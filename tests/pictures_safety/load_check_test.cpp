// load_image() looks at a BMP before the library's loader does: files that
// crash or hang that loader give NULL, every file it reads sound loads as
// it did without the look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bmp_files.h"
#include "child_load.h"
#include "headless.h"
#include "paths.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    Bytes bytes;
    Outcome expected;
};

// The header the measurements used: 54 bytes, then 4 KB of zeros.
Bytes measured(std::uint32_t w, std::uint32_t h, std::uint16_t bits = 24)
{
    return bmp_file({.w = w, .h = h, .bits = bits, .pixels = Bytes(4096)});
}

Bytes with_offset(Bytes file, std::uint32_t offset)
{
    for (int i = 0; i < 4; i++)
        file[10 + i] = static_cast<unsigned char>(offset >> (8 * i));
    return file;
}

Bytes cut(Bytes file, std::size_t size)
{
    file.resize(size);
    return file;
}

// Each case's file loaded in a child: the outcome it gives.
void expect_outcomes(const std::vector<Case>& cases)
{
    ScratchDir scratch;
    for (const auto& c : cases)
        EXPECT_EQ(describe(load_in_child(scratch.file(c.bytes))), describe({c.expected})) << c.name;
}

// Each file the library reads without crashing gives, through the check, the
// same bitmap as load_bitmap() alone.
TEST(LoadCheck, SoundFilesLoadAsTheLibraryAloneLoadsThem)
{
    start_headless_allegro();
    ScratchDir scratch;
    std::vector<std::pair<std::string, std::string>> files; // name, path
    for (const auto& f : sound_files())
        files.emplace_back(f.name, scratch.file(f.bytes));
    for (const auto& entry : fs::recursive_directory_iterator(SERIES_DATA_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".bmp" || ext == ".BMP")
            files.emplace_back(entry.path().string(), entry.path().string());
    }
    for (const auto& [name, path] : files) {
        BITMAP* alone = load_bitmap(path.c_str(), nullptr);
        ASSERT_NE(alone, nullptr) << name << ": the library no longer reads it";
        BITMAP* checked = load_image(path.c_str());
        ASSERT_NE(checked, nullptr) << name;
        EXPECT_EQ(bitmap_color_depth(checked), bitmap_color_depth(alone)) << name;
        EXPECT_TRUE(same_pixels(checked, alone)) << name;
        destroy_bitmap(checked);
        destroy_bitmap(alone);
    }
}

// The files measured in the issue, and their neighbours. Each ran in a
// child; without the check the ones marked so crashed or hung the loader.
TEST(LoadCheck, MeasuredHeadersAreRefusedInsteadOfCrashing)
{
    const Bytes sound = bmp_file({.w = 64, .h = 64, .pixels = pattern_rows(64, 64, 24)});
    const std::vector<Case> cases = {
        {"1073741824 x 4 (crashed)", measured(1073741824, 4), Outcome::Refused},
        {"65536 x 65536 (crashed)", measured(65536, 65536), Outcome::Refused},
        {"40000 x 40000 (crashed)", measured(40000, 40000), Outcome::Refused},
        {"16 x 268435456 (crashed)", measured(16, 268435456), Outcome::Refused},
        {"2147483647 x 1 (crashed)", measured(2147483647, 1), Outcome::Refused},
        {"1073741824 x 4, 8-bit (crashed)", measured(1073741824, 4, 8), Outcome::Refused},
        {"536870912 x 4", measured(536870912, 4), Outcome::Refused},
        {"46341 x 46341", measured(46341, 46341), Outcome::Refused},
        {"30000 x 30000", measured(30000, 30000), Outcome::Refused},
        {"20000 x 20000 in 4 KB (loaded for 15 s)", measured(20000, 20000), Outcome::Refused},
        {"0 x 2147483647 (hung, and took all memory)", measured(0, 2147483647), Outcome::Refused},
        {"64 x 64, data offset 0x7FFFFFF0 (hung)", with_offset(sound, 0x7FFFFFF0), Outcome::Refused},
        {"64 x 64, data offset past the end", with_offset(sound, 20000), Outcome::Refused},
        {"negative width", measured(-64u, 64), Outcome::Refused},
        {"negative height", measured(64, -64u), Outcome::Refused},
        {"-1 x -1 (loaded as a bitmap of that size)", measured(-1u, -1u), Outcome::Refused},
        {"header only", cut(sound, 54), Outcome::Refused},
        {"half a file", cut(sound, 54 + sound.size() / 2), Outcome::Refused},
        {"header cut short", cut(sound, 30), Outcome::Refused},
        {"empty file", {}, Outcome::Refused},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, Outcome::Refused},
        {"1 x 1", measured(1, 1), Outcome::Loaded},
        {"0 x 0", measured(0, 0), Outcome::Loaded},
        {"64 x 64", sound, Outcome::Loaded},
    };
    expect_outcomes(cases);
}

// The loader writes each run of an RLE stream where the stream says, with no
// bounds check, and reads on past the end of the file as if the stream went
// on. Runs that stay in the bitmap's memory load as before.
TEST(LoadCheck, RleStreamsThatLeaveThePictureOrEndEarlyAreRefused)
{
    const auto rle8 = [](std::uint32_t w, std::uint32_t h, Bytes stream, std::uint16_t bits = 8) {
        return bmp_file({.w = w, .h = h, .bits = bits, .compression = BI_RLE8, .palette = 256,
                         .pixels = std::move(stream)});
    };
    Bytes long_absolute = {0, 255};
    long_absolute.resize(2 + 256, 7);
    long_absolute.insert(long_absolute.end(), {0, 1});
    const std::vector<Case> cases = {
        {"a run past the end of the bitmap", rle8(4, 2, {200, 5, 0, 0, 4, 5, 0, 1}), Outcome::Refused},
        {"an absolute run past the end", rle8(4, 1, long_absolute), Outcome::Refused},
        {"a move below the first row", rle8(4, 4, {0, 2, 0, 9, 2, 5, 0, 1}), Outcome::Refused},
        {"a run in a picture of no row", rle8(4, 0, {4, 1, 0, 1}), Outcome::Refused},
        {"the stream cut short", rle8(4, 4, {4, 1, 0, 0, 4, 2}), Outcome::Refused},
        {"no stream at all", rle8(4, 4, {}), Outcome::Refused},
        {"1 x 1073741823, ended at once (hung)", rle8(1, 1073741823, {0, 1}), Outcome::Refused},
        {"RLE4, an absolute run cut short",
         bmp_file({.w = 8, .h = 1, .bits = 4, .compression = BI_RLE4, .palette = 16, .pixels = {0, 8, 0x12}}),
         Outcome::Refused},
        {"a run past its row, inside the bitmap", rle8(4, 2, {4, 1, 0, 0, 6, 2, 0, 1}), Outcome::Loaded},
        {"24-bit rows hold three bytes a pixel", rle8(2, 2, {6, 7, 6, 8}, 24), Outcome::Loaded},
    };
    expect_outcomes(cases);
}

} // namespace
