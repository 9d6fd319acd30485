/*
 * Assembles BMP files in memory byte by byte, low byte first, and moves them to and from disk. A
 * BmpSpec goes through bmp_file, which writes the headers, then the masks or the palette, then the
 * pixel bytes as given, without checking that they agree. pattern_rows and rle_stream make pixel
 * bytes for a spec, and sound_files combines the three into a named list. ScratchDir holds the
 * only lasting state: a folder and a count of the files written there.
 */
#include "bmp_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace {

void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>(v >> 8 & 0xff));
}

// Low half first, so 0x12345678 goes out as 78 56 34 12.
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Keeps the low eight bits, so a formula may run past either end: 255 - 20 * 13 is -5 and gives
// 251.
unsigned char byte(int v)
{
    return static_cast<unsigned char>(v & 0xff);
}

} // namespace

Bytes bmp_file(const BmpSpec& spec)
{
    const std::uint32_t info = spec.os2 ? 12 : 40;
    const std::uint32_t entry = spec.os2 ? 3 : 4;
    const bool bitfields = spec.compression == BI_BITFIELDS;
    // Where the pixels start: 54 for a plain 24-bit Windows file, 14 + 12 + 3 * 256 = 794 for OS/2
    // with 256 colours, 54 + 4 * 3 = 66 with three masks. Masks take the place of the palette, so
    // this choice must match the one that writes them below.
    const std::uint32_t before_pixels =
        14 + info + (bitfields ? 4 * static_cast<std::uint32_t>(spec.masks.size())
                               : entry * static_cast<std::uint32_t>(spec.palette));

    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, before_pixels + static_cast<std::uint32_t>(spec.pixels.size()));
    put32(b, 0);
    put32(b, spec.offset.value_or(before_pixels));
    put32(b, info);
    if (spec.os2) {
        put16(b, spec.w & 0xffff);
        put16(b, spec.h & 0xffff);
        put16(b, 1);
        put16(b, spec.bits);
    } else {
        put32(b, spec.w);
        put32(b, spec.h);
        put16(b, 1);
        put16(b, spec.bits);
        put32(b, spec.compression);
        put32(b, static_cast<std::uint32_t>(spec.pixels.size()));
        put32(b, 2835); // 72 dpi
        put32(b, 2835);
        put32(b, static_cast<std::uint32_t>(spec.palette));
        put32(b, 0);
    }
    if (bitfields)
        for (std::uint32_t m : spec.masks)
            put32(b, m);
    else
        for (int i = 0; i < spec.palette; i++) {
            b.push_back(byte(i * 37));
            b.push_back(byte(i * 91 + 40));
            b.push_back(byte(255 - i * 13));
            if (!spec.os2)
                b.push_back(0);
        }
    b.insert(b.end(), spec.pixels.begin(), spec.pixels.end());
    return b;
}

Bytes pattern_rows(std::uint32_t w, std::uint32_t h, int bits)
{
    // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) /
    // 32 = 3 words, 12 bytes. The casts come before the multiplication so that it is done in
    // size_t, not in 32 bits.
    const std::size_t stride = (std::size_t(w) * std::size_t(bits) + 31) / 32 * 4;
    Bytes rows(stride * h);
    for (std::size_t i = 0; i < rows.size(); i++)
        rows[i] = byte(static_cast<int>(i * 7 + 3));
    return rows;
}

Bytes rle_stream(int w, int h, bool rle4)
{
    const int colours = rle4 ? 16 : 256;
    Bytes s;
    for (int y = 0; y < h; y++) {
        int x = 0;
        // After a zero byte, 1 and 2 mean end of picture and move, so a row of 1 or 2 pixels is
        // left to the repeat runs. A row of 7 gets 5 absolute pixels, then a repeat run of 2.
        const int absolute = w >= 3 ? std::min(w, 5) : 0; // the code needs 3 pixels at least
        if (absolute > 0) {
            s.push_back(0);
            s.push_back(byte(absolute));
            Bytes run;
            for (int i = 0; i < absolute; i++) {
                // RLE4 packs two pixels in a byte, the left one in the high half: colours 0 to 4
                // give 01 23 40 in hex, and the zero pad makes four bytes.
                const int c = (x + i + y * 3) % colours;
                if (!rle4)
                    run.push_back(byte(c));
                else if (i % 2 == 0)
                    run.push_back(byte(c << 4));
                else
                    run.back() = byte(run.back() | c);
            }
            if (run.size() % 2)
                run.push_back(0); // runs are padded to 16 bits
            s.insert(s.end(), run.begin(), run.end());
            x += absolute;
        }
        for (int c = y % colours; x < w; c = (c + 1) % colours) {
            const int count = std::min(w - x, 7);
            s.push_back(byte(count));
            // An RLE4 repeat run alternates between the two halves of its byte, so the same colour
            // in both gives a run of one colour.
            s.push_back(byte(rle4 ? c << 4 | c : c));
            x += count;
        }
        s.push_back(0);
        s.push_back(0); // end of line
    }
    s.push_back(0);
    s.push_back(1); // end of picture
    return s;
}

std::vector<NamedFile> sound_files()
{
    std::vector<NamedFile> files;
    const auto add = [&](const std::string& name, const BmpSpec& spec) {
        files.push_back({name, bmp_file(spec)});
    };
    const auto rows = [](BmpSpec s) {
        s.pixels = pattern_rows(s.w, s.h, s.bits);
        return s;
    };

    // At 24 bits these widths need 1, 3 and 1 bytes of padding a row; at 1 bit, 33 pixels spill
    // into a second 32-bit word.
    for (std::uint32_t w : {1u, 3u, 33u}) {
        const std::string size = std::to_string(w) + "x5";
        add("24-bit " + size, rows({.w = w, .h = 5}));
        add("32-bit " + size, rows({.w = w, .h = 5, .bits = 32}));
        add("16-bit " + size, rows({.w = w, .h = 5, .bits = 16}));
        add("8-bit " + size, rows({.w = w, .h = 5, .bits = 8, .palette = 256}));
        add("4-bit " + size, rows({.w = w, .h = 5, .bits = 4, .palette = 16}));
        add("1-bit " + size, rows({.w = w, .h = 5, .bits = 1, .palette = 2}));
        add("OS/2 24-bit " + size, rows({.os2 = true, .w = w, .h = 5}));
        add("OS/2 8-bit " + size, rows({.os2 = true, .w = w, .h = 5, .bits = 8, .palette = 256}));
        add("OS/2 4-bit " + size, rows({.os2 = true, .w = w, .h = 5, .bits = 4, .palette = 16}));
        add("OS/2 1-bit " + size, rows({.os2 = true, .w = w, .h = 5, .bits = 1, .palette = 2}));
    }
    // Only indexes within the palette: the loader leaves the rest of its
    // palette as the stack held it.
    BmpSpec short_palette = rows({.w = 6, .h = 4, .bits = 8, .palette = 20});
    for (auto& index : short_palette.pixels)
        index %= 20;
    add("8-bit, a short palette", short_palette);

    for (const auto& [name, masks] : std::vector<std::pair<std::string, std::vector<std::uint32_t>>>{
             {"5-5-5", {0x7c00, 0x03e0, 0x001f}},
             {"5-6-5", {0xf800, 0x07e0, 0x001f}},
             {"8-8-8", {0xff0000, 0x00ff00, 0x0000ff}}}) {
        const std::uint16_t bits = name == "8-8-8" ? 32 : 16;
        for (std::uint32_t w : {1u, 7u})
            add("bit fields " + name + " " + std::to_string(w) + "x3",
                rows({.w = w, .h = 3, .bits = bits, .compression = BI_BITFIELDS, .masks = masks}));
    }

    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {7, 5}, {40, 6}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        add("RLE8 " + size, {.w = std::uint32_t(w), .h = std::uint32_t(h), .bits = 8,
                             .compression = BI_RLE8, .palette = 256, .pixels = rle_stream(w, h, false)});
        add("RLE4 " + size, {.w = std::uint32_t(w), .h = std::uint32_t(h), .bits = 4,
                             .compression = BI_RLE4, .palette = 16, .pixels = rle_stream(w, h, true)});
    }
    // A move (code 0 2) skips pixels, and a picture may end before its
    // last rows: what is skipped stays clear.
    add("RLE8 with a move and an early end",
        {.w = 8, .h = 4, .bits = 8, .compression = BI_RLE8, .palette = 256,
         .pixels = {3, 9, 0, 2, 2, 1, 3, 200, 0, 0, 8, 17, 0, 1}});
    // The last row's codes end the picture without an end-of-line first.
    add("RLE8 ended by end-of-picture alone",
        {.w = 4, .h = 2, .bits = 8, .compression = BI_RLE8, .palette = 256,
         .pixels = {4, 9, 0, 0, 4, 10, 0, 1}});

    BmpSpec gap = rows({.w = 5, .h = 3});
    gap.offset = 54 + 16; // sixteen unused bytes before the pixels
    gap.pixels.insert(gap.pixels.begin(), 16, 0xee);
    add("24-bit, pixels after a gap", gap);
    BmpSpec low = rows({.w = 5, .h = 3});
    low.offset = 0; // the loader then reads the pixels right after the header
    add("24-bit, a data offset of 0", low);
    BmpSpec unpadded = rows({.w = 1, .h = 2});
    // Each row is 3 bytes of pixel and 1 of padding, so 8 bytes become 7 and no colour is lost.
    unpadded.pixels.pop_back(); // the last row's padding
    add("24-bit, the last padding missing", unpadded);
    add("bit count 2: no pixel read", {.w = 3, .h = 3, .bits = 2, .palette = 4});
    add("0x0", {.w = 0, .h = 0});
    add("0x5", {.w = 0, .h = 5});
    add("5x0", {.w = 5, .h = 0});
    return files;
}

void write_bytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes read_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators take the raw bytes, with no whitespace skipped. A file that cannot
    // be opened gives an empty result, not an exception.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScratchDir::ScratchDir()
{
    // mkdtemp writes over the six X's in place, so the string must be writable, and it holds the
    // real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "bmp-files-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

ScratchDir::~ScratchDir()
{
    // An exception must not leave a destructor, so the overload with an error code is used and a
    // failed removal is dropped.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string ScratchDir::file(const Bytes& bytes)
{
    // Counting up gives each call its own name, so a later file does not overwrite an earlier one.
    const auto path = dir_ / ("picture" + std::to_string(++count_) + ".bmp");
    write_bytes(path, bytes);
    return path.string();
}
