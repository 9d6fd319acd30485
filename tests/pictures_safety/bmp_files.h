// Hand-made BMP files: any header the format can spell, sound or broken,
// with the pixel data given byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

struct BmpSpec {
    bool os2 = false; // the 12-byte OS/2 header, else the 40-byte Windows one
    std::uint32_t w = 4, h = 4;
    std::uint16_t bits = 24;
    std::uint32_t compression = BI_RGB;
    int palette = 0;                     // entries, written after the header
    std::vector<std::uint32_t> masks = {}; // written after the header for BI_BITFIELDS
    std::optional<std::uint32_t> offset = {}; // bfOffBits; where `pixels` start by default
    Bytes pixels = {}; // everything after the palette or masks
};

// The whole file.
Bytes bmp_file(const BmpSpec& spec);

// Uncompressed rows as the format stores them, each padded to 4 bytes, with
// bytes that differ from one to the next.
Bytes pattern_rows(std::uint32_t w, std::uint32_t h, int bits);

// An RLE8 (or RLE4, 16 colours) stream of h rows of w pixels, each row an
// absolute run then repeat runs, each ended by end-of-line, then
// end-of-picture.
Bytes rle_stream(int w, int h, bool rle4);

// Sound files of every kind the library reads, each with its name: the
// depths, compressions and headers it knows, odd widths, palettes, data
// offsets, empty pictures.
struct NamedFile {
    std::string name;
    Bytes bytes;
};
std::vector<NamedFile> sound_files();

void write_bytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes read_bytes(const std::filesystem::path& path);

// A temporary folder for such files, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Writes the bytes to a new .bmp file in the folder; the file's path.
    std::string file(const Bytes& bytes);

private:
    std::filesystem::path dir_;
    int count_ = 0;
};
