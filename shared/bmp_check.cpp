#include "bmp_check.h"

#include <algorithm>
#include <allegro.h>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

// Every rule below follows Allegro 4.4's loader (src/bmp.c) as it runs on
// this 64-bit platform: it reads each header field into a long without sign
// extension, hands width and height to create_bitmap_ex() as ints, and
// sizes the bitmap's memory with an int product.

namespace {

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

constexpr long FILE_HEADER = 14;
constexpr long WINDOWS_HEADER = 40; // BITMAPINFOHEADER
constexpr long OS2_HEADER = 12;     // BITMAPCOREHEADER
constexpr long MASKS = 12;          // three bit masks after a BI_BITFIELDS header

// Little-endian fields of the header.
std::uint32_t u16(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}
std::uint32_t u32(const unsigned char* p)
{
    return u16(p) | u16(p + 2) << 16;
}

int bytes_per_pixel(int depth)
{
    return (depth + 7) / 8;
}

// Whether create_bitmap_ex() can make a w x h bitmap of that depth. It
// sizes the pixels with an int product, and a product past INT_MAX wraps to
// a buffer too small for the rows it then lays over it. It also sets a
// pointer for each row, empty or not: that array is held to the same bound,
// else a picture of no width and billions of rows takes a minute and all
// the memory there is. With w and h below 2^31 and at most 4 bytes a pixel, the
// 64-bit products cannot overflow.
bool fits_library(std::int64_t w, std::int64_t h, int depth)
{
    const std::int64_t padding = depth == 24 ? 1 : 0;
    const std::int64_t rows = std::max<std::int64_t>(h, 2); // it makes two at least
    const auto header = static_cast<std::int64_t>(sizeof(BITMAP));
    const auto pointer = static_cast<std::int64_t>(sizeof(char*));
    return w * h * bytes_per_pixel(depth) + padding <= INT_MAX && header + pointer * rows <= INT_MAX;
}

// Bytes the loader reads for h uncompressed rows of `bits` a pixel: each row
// padded to 4 bytes, except that the last row may lack its padding. The
// loader then meets the end of the file there, which crashes nothing (and
// costs a 16- or 24-bit row no pixel).
std::int64_t row_data(std::int64_t w, std::int64_t h, int bits)
{
    if (h == 0)
        return 0;
    const std::int64_t stride = (w * bits + 31) / 32 * 4;
    return stride * (h - 1) + (w * bits + 7) / 8;
}

// Walks an RLE8 or RLE4 stream the way the loader decodes it, without
// decoding. The loader writes every run unchecked at bmp->line[line][pos],
// so a run must land inside the bitmap's rows; it reads on past the end of
// the file as if the stream went on, so the stream must end the picture
// before the file ends.
bool rle_stays_inside(const std::vector<unsigned char>& data, int w, int h, int depth, bool rle4)
{
    const std::int64_t pitch = std::int64_t(w) * bytes_per_pixel(depth);
    std::size_t at = 0;
    const auto take = [&](std::size_t n) {
        if (data.size() - at < n)
            return false;
        at += n;
        return true;
    };
    // Rows are decoded bottom up, as the file stores them. Like the loader,
    // this reads the first row's codes even when the picture has no row.
    int line = h - 1;
    for (;;) {
        std::int64_t pos = 0;
        for (;;) {
            if (!take(2))
                return false;
            const int count = data[at - 2], val = data[at - 1];
            std::int64_t run = count;
            if (count == 0) {
                if (val == 0) // end of line
                    break;
                if (val == 1) // end of picture
                    return true;
                if (val == 2) { // move right and up
                    if (!take(2))
                        return false;
                    pos += data[at - 2];
                    line -= data[at - 1];
                } else { // val pixels as they are, padded to 16 bits
                    run = val;
                    if (!take(rle4 ? std::size_t(val + 3) / 4 * 2 : std::size_t(val + val % 2)))
                        return false;
                }
            }
            if (run > 0 && (line < 0 || line * pitch + pos + run > h * pitch))
                return false;
            pos += run;
            if (pos - 1 > w) // the loader's own end of a row that ran long
                break;
        }
        if (--line < 0)
            return true;
    }
}

// The file from `from` to its end.
std::vector<unsigned char> read_from(std::FILE* f, long from, long size)
{
    std::vector<unsigned char> data(static_cast<std::size_t>(size - from));
    if (std::fseek(f, from, SEEK_SET) != 0 || std::fread(data.data(), 1, data.size(), f) != data.size())
        data.clear();
    return data;
}

bool check(std::FILE* f)
{
    unsigned char head[FILE_HEADER + WINDOWS_HEADER + MASKS] = {};
    const long got = static_cast<long>(std::fread(head, 1, sizeof head, f));
    if (std::fseek(f, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(f);
    if (got < 2 || head[0] != 'B' || head[1] != 'M')
        return true; // no BMP: the library refuses it
    if (got < FILE_HEADER + 4)
        return false; // cut short inside the header

    const std::uint32_t info_size = u32(head + 14);
    if (info_size != WINDOWS_HEADER && info_size != OS2_HEADER)
        return true; // the loader refuses it before reading on
    const bool windows = info_size == WINDOWS_HEADER;
    const long header_end = FILE_HEADER + static_cast<long>(info_size);
    const std::uint32_t compression = windows ? u32(head + 30) : BI_RGB;
    if (got < header_end + (compression == BI_BITFIELDS ? MASKS : 0))
        return false; // cut short inside the header

    const std::uint32_t raw_w = windows ? u32(head + 18) : u16(head + 18);
    const std::uint32_t raw_h = windows ? u32(head + 22) : u16(head + 20);
    const int bits = static_cast<int>(windows ? u16(head + 28) : u16(head + 24));
    int depth = bits == 24 || bits == 16 || bits == 32 ? bits : 8;
    if (compression == BI_BITFIELDS) {
        const std::uint32_t red = u32(head + 54), blue = u32(head + 62);
        if (blue == 0x001f && red == 0x7c00)
            depth = 15;
        else if (blue == 0x001f && red == 0xf800)
            depth = 16;
        else if (blue == 0x0000ff && red == 0xff0000)
            depth = 32;
        else
            return true; // masks the loader refuses
    }

    // A top-down picture's negative height arrives here as a number past
    // 2^31, as does a negative width: as ints they make no bitmap.
    const std::int64_t w = static_cast<std::int32_t>(raw_w);
    const std::int64_t h = static_cast<std::int32_t>(raw_h);
    if (w < 0 || h < 0)
        return false;
    // The loaded bitmap is converted to the colour depth in force.
    if (!fits_library(w, h, depth) || !fits_library(w, h, get_color_depth()))
        return false;

    // Before the pixels the loader reads bfOffBits less the headers' size as
    // palette, one byte at a time (with an int count: none when negative).
    // Bit-field pixels follow the masks whatever the offset says.
    long data_start = header_end + MASKS;
    if (compression != BI_BITFIELDS) {
        const auto palette = static_cast<std::int32_t>(u32(head + 10) - static_cast<std::uint32_t>(header_end));
        data_start = header_end + (palette > 0 ? palette : 0);
    }
    if (data_start > size)
        return false;

    switch (compression) {
    case BI_RGB:
        // Other bit counts read no pixel at all.
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return true;
        return row_data(w, h, bits) <= size - data_start;
    case BI_BITFIELDS:
        return row_data(w, h, bytes_per_pixel(depth) * 8) <= size - data_start;
    case BI_RLE8:
    case BI_RLE4:
        return rle_stays_inside(read_from(f, data_start, size), static_cast<int>(w),
                                static_cast<int>(h), depth, compression == BI_RLE4);
    default:
        return true; // the loader reads no pixel and gives NULL
    }
}

} // namespace

bool bmp_safe_to_load(const char* path)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return true; // the library finds no file either
    const bool safe = check(f);
    std::fclose(f);
    return safe;
}
