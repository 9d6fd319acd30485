// The generated pictures, loaded the way the programs load them (16-bit
// depth, no palette): sizes, cell layouts, copies, mask colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless.h"

namespace {

// Frees the bitmap however a test ends, the early return of a failed ASSERT included. unique_ptr
// skips the deleter when it holds null, so a failed load needs no special case.
struct BitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Bitmap = std::unique_ptr<BITMAP, BitmapDeleter>;

// The library is started first because load_bitmap converts to the current colour depth, here 16
// bits. A picture that cannot be read gives an empty pointer, so callers check for null before
// they use it.
Bitmap load(const std::string& name)
{
    start_headless_allegro();
    return Bitmap(load_bitmap((std::string(SERIES_DATA_DIR) + "/" + name).c_str(), nullptr));
}

// Four directions of four steps, 16 bare names from hero_d0.bmp to hero_r3.bmp; the caller puts
// the folder in front.
std::vector<std::string> hero_frames()
{
    std::vector<std::string> names;
    for (char dir : {'d', 'u', 'l', 'r'})
        for (int step = 0; step < 4; step++)
            names.push_back(std::string("hero_") + dir + std::to_string(step) + ".bmp");
    return names;
}

// 42 paths: ten poses, then the 16 hero names once in each of their two folders.
std::vector<std::string> all_frames()
{
    std::vector<std::string> names;
    for (int n = 0; n < 10; n++)
        names.push_back("images/bonh" + std::to_string(n) + ".bmp");
    for (const auto& hero : hero_frames()) {
        names.push_back("player/" + hero);
        names.push_back("images/player/" + hero);
    }
    return names;
}

// The pixels of a w x h block, row by row.
std::vector<std::uint16_t> block(BITMAP* b, int x0, int y0, int w, int h)
{
    // Nothing is clipped: outside the bitmap getpixel gives -1, which pixel16 turns into 0xFFFF,
    // so the result has w * h entries in any case.
    std::vector<std::uint16_t> out;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++)
            out.push_back(pixel16(b, x, y));
    return out;
}

// makecol packs for the current depth, hence the start before it. Red and blue are both full, so
// the value is 0xF81F whichever of them sits in the low bits.
std::uint16_t mask565()
{
    start_headless_allegro();
    return static_cast<std::uint16_t>(makecol(255, 0, 255));
}

long count_of(BITMAP* b, std::uint16_t colour)
{
    long n = 0;
    // Each comparison adds 0 or 1.
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            n += pixel16(b, x, y) == colour;
    return n;
}

TEST(Pictures, SheetsAndMapLoadAtTheirSizesInSixteenBits)
{
    const struct {
        const char* name;
        int w, h;
    } cases[] = {
        {"grand_ecran.bmp", 1600, 1200},
        {"kit_de_tiles.bmp", 330, 132},
        {"decor_mappy/maptiles.BMP", 640, 224},
        {"images/decor_mappy/maptiles.BMP", 640, 224},
    };
    for (const auto& c : cases) {
        const Bitmap b = load(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(bitmap_color_depth(b.get()), 16) << c.name;
        EXPECT_EQ(b->w, c.w) << c.name;
        EXPECT_EQ(b->h, c.h) << c.name;
    }
}

// treadmill centres every pose from the size of the first one.
TEST(Pictures, WalkCyclePosesAllHaveTheFirstOnesSize)
{
    const Bitmap first = load("images/bonh0.bmp");
    ASSERT_NE(first, nullptr);
    for (int n = 1; n < 10; n++) {
        const Bitmap pose = load("images/bonh" + std::to_string(n) + ".bmp");
        ASSERT_NE(pose, nullptr) << n;
        EXPECT_EQ(pose->w, first->w) << n;
        EXPECT_EQ(pose->h, first->h) << n;
    }
}

// Two programs read each picture from its own folder; both get the same one.
TEST(Pictures, BothFoldersHoldTheSamePictures)
{
    std::vector<std::pair<std::string, std::string>> pairs{
        {"decor_mappy/maptiles.BMP", "images/decor_mappy/maptiles.BMP"}};
    // With the map this makes 17 pairs.
    for (const auto& hero : hero_frames())
        pairs.emplace_back("player/" + hero, "images/player/" + hero);
    for (const auto& [a, b] : pairs) {
        const Bitmap first = load(a), second = load(b);
        ASSERT_NE(first, nullptr) << a;
        ASSERT_NE(second, nullptr) << b;
        EXPECT_EQ(bitmap_color_depth(first.get()), 16) << a;
        EXPECT_TRUE(same_pixels(first.get(), second.get())) << a << " and " << b;
    }
}

TEST(KitSheet, EveryCellEndsWithTheOneSeparatorColour)
{
    const Bitmap kit = load("kit_de_tiles.bmp");
    ASSERT_NE(kit, nullptr);
    // Column 32 is the first one right of cell 0's 32x32 tile; its top pixel is the reference for
    // every other separator pixel.
    const std::uint16_t separator = pixel16(kit.get(), 32, 0);
    for (int n = 0; n < 39; n++) {
        // Cells sit 33 pixels apart, ten to a row: cell 38 starts at (264, 99), so its separators
        // are column 296 and row 131.
        const int x0 = 33 * (n % 10), y0 = 33 * (n / 10);
        for (int k = 0; k < 33; k++) {
            ASSERT_EQ(pixel16(kit.get(), x0 + 32, y0 + k), separator) << "cell " << n << " column, row " << k;
            ASSERT_EQ(pixel16(kit.get(), x0 + k, y0 + 32), separator) << "cell " << n << " row, column " << k;
        }
    }
}

// randtiles lays any of the 39 tiles; each must be told from the others.
TEST(KitSheet, TheThirtyNineTilesDiffer)
{
    const Bitmap kit = load("kit_de_tiles.bmp");
    ASSERT_NE(kit, nullptr);
    std::vector<std::vector<std::uint16_t>> tiles;
    // Only the 32x32 tile is taken, since the separators are alike in every cell.
    for (int n = 0; n < 39; n++)
        tiles.push_back(block(kit.get(), 33 * (n % 10), 33 * (n / 10), 32, 32));
    // Starting at i + 1 compares each pair once and never a tile with itself.
    for (std::size_t i = 0; i < tiles.size(); i++)
        for (std::size_t j = i + 1; j < tiles.size(); j++)
            EXPECT_NE(tiles[i], tiles[j]) << "tiles " << i << " and " << j;
}

TEST(MapTiles, TheHundredAndFortyCellsDiffer)
{
    const Bitmap sheet = load("images/decor_mappy/maptiles.BMP");
    ASSERT_NE(sheet, nullptr);
    std::vector<std::vector<std::uint16_t>> cells;
    // 640x224 holds 20 cells across and 7 down with no separators between them; the last, 139,
    // starts at (608, 192).
    for (int n = 0; n < 140; n++)
        cells.push_back(block(sheet.get(), (n % 20) * 32, (n / 20) * 32, 32, 32));
    for (std::size_t i = 0; i < cells.size(); i++)
        for (std::size_t j = i + 1; j < cells.size(); j++)
            EXPECT_NE(cells[i], cells[j]) << "cells " << i << " and " << j;
}

// Frames are drawn masked: each needs see-through pixels around a figure.
TEST(Frames, EachHasSeeThroughAndFigurePixels)
{
    const std::uint16_t mask = mask565();
    for (const auto& name : all_frames()) {
        const Bitmap frame = load(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(bitmap_color_depth(frame.get()), 16) << name;
        const long see_through = count_of(frame.get(), mask);
        EXPECT_GT(see_through, 0) << name;
        // Together the two bounds reject a frame with no mask pixel and one made of nothing else.
        EXPECT_LT(see_through, long(frame->w) * frame->h) << name;
    }
}

// Sheets and the map are copied opaque, yet none uses the mask colour, so
// nothing would change if one were ever drawn masked.
TEST(Pictures, OpaquePicturesHoldNoMaskColour)
{
    const std::uint16_t mask = mask565();
    // The second copy of the map needs no entry, as BothFoldersHoldTheSamePictures compares it
    // with this one.
    for (const char* name : {"grand_ecran.bmp", "kit_de_tiles.bmp", "decor_mappy/maptiles.BMP"}) {
        const Bitmap b = load(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(count_of(b.get(), mask), 0) << name;
    }
}

} // namespace
