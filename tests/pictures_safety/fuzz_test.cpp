// Mutated copies of the generated pictures and of sound hand-made files, and
// hand-made headers of every kind, each loaded and drawn in a child: none may
// end it in a signal or keep it loading past its deadline. The seed is fixed,
// so a failure names a file that the same run makes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bmp_files.h"
#include "child_load.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t SEED = 20250610;

// Raw draws of the engine, the same on every standard library.
struct Rng {
    std::mt19937 engine{SEED};
    std::uint32_t below(std::size_t n) { return static_cast<std::uint32_t>(engine() % n); }
    template <class T, std::size_t N>
    T pick(const T (&values)[N])
    {
        return values[below(N)];
    }
};

// Values where the loader's arithmetic turns: zero, small counts, the
// header sizes, and the edges of 8, 16 and 32 bits, signed and unsigned.
const std::uint32_t EDGES[] = {0,      1,      2,       3,       4,          8,          12,
                               15,     16,     24,      32,      40,         54,         255,
                               256,    0x7fff, 0x8000,  0xffff,  0x10000,    0x7fffffff, 0x80000000,
                               40000,  46341,  1 << 28, 1 << 30, 0xffffffc0, 0xffffffff};

// The header fields both header kinds put where the loader reads them:
// offset in the file and width in bytes.
struct Field {
    std::size_t at;
    int bytes;
};
const Field FIELDS[] = {{2, 4},  {10, 4}, {14, 4}, {18, 4}, {22, 4}, {26, 2}, {28, 2}, {30, 4},
                        {34, 4}, {46, 4}, {54, 4}, {62, 4}, {18, 2}, {20, 2}, {24, 2}};

std::string hex(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", v);
    return text;
}

// One to three changes to the file, each told in `how`.
Bytes mutate(Bytes file, Rng& rng, std::string& how)
{
    const std::uint32_t changes = 1 + rng.below(3);
    for (std::uint32_t i = 0; i < changes; i++) {
        switch (rng.below(5)) {
        case 0: { // up to 20 random header bytes
            const std::uint32_t n = 1 + rng.below(20);
            for (std::uint32_t k = 0; k < n && !file.empty(); k++) {
                const std::size_t at = rng.below(std::min<std::size_t>(file.size(), 66));
                file[at] = static_cast<unsigned char>(rng.below(256));
                how += " byte " + std::to_string(at) + "=" + hex(file[at]);
            }
            break;
        }
        case 1: { // a header field set to an edge, or to a random value
            const Field f = rng.pick(FIELDS);
            const std::uint32_t v = rng.below(4) ? rng.pick(EDGES) : static_cast<std::uint32_t>(rng.engine());
            for (int k = 0; k < f.bytes && f.at + k < file.size(); k++)
                file[f.at + k] = static_cast<unsigned char>(v >> (8 * k));
            how += " field " + std::to_string(f.at) + "=" + hex(v);
            break;
        }
        case 2: { // random bytes among the pixels (RLE codes, for one)
            const std::uint32_t n = 1 + rng.below(16);
            for (std::uint32_t k = 0; k < n && file.size() > 54; k++)
                file[54 + rng.below(file.size() - 54)] = static_cast<unsigned char>(rng.below(256));
            how += " " + std::to_string(n) + " pixel bytes";
            break;
        }
        case 3: // cut short
            file.resize(rng.below(file.size() + 1));
            how += " cut at " + std::to_string(file.size());
            break;
        default: { // more bytes at the end
            const std::uint32_t n = 1 + rng.below(64);
            for (std::uint32_t k = 0; k < n; k++)
                file.push_back(static_cast<unsigned char>(rng.below(256)));
            how += " " + std::to_string(n) + " bytes more";
        }
        }
    }
    return file;
}

// A header of any kind the format spells, sound or not, with few pixel
// bytes: real rows when the picture is small, else random bytes.
Bytes random_header(Rng& rng, std::string& how)
{
    const std::uint32_t sizes[] = {0, 1, 2, 3, 7, 8, 31, 33, 64, 255, 1000, 40000,
                                   65535, 65536, 1 << 28, 0x7fffffff, 0x80000000, 0xffffffff};
    const std::uint16_t bits[] = {0, 1, 2, 4, 8, 15, 16, 24, 32, 48, 0xffff};
    const std::uint32_t compressions[] = {BI_RGB, BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS, 4, 0xffffffff};
    const int palettes[] = {0, 2, 16, 256, 300};
    const std::uint32_t masks[][3] = {{0x7c00, 0x03e0, 0x001f}, {0xf800, 0x07e0, 0x001f},
                                      {0xff0000, 0x00ff00, 0x0000ff}, {0x0f00, 0x00f0, 0x000f}};
    BmpSpec s;
    s.os2 = rng.below(4) == 0;
    s.w = rng.below(3) ? rng.below(40) : rng.pick(sizes);
    s.h = rng.below(3) ? rng.below(40) : rng.pick(sizes);
    s.bits = rng.pick(bits);
    s.compression = rng.pick(compressions);
    s.palette = rng.pick(palettes);
    const auto& m = masks[rng.below(4)];
    s.masks.assign(m, m + 3);
    if (rng.below(3) == 0)
        s.offset = rng.below(2) ? rng.pick(EDGES) : rng.below(2000);
    if (s.compression == BI_RLE8 || s.compression == BI_RLE4) {
        if (s.w < 64 && s.h < 64)
            s.pixels = rle_stream(int(s.w), int(s.h), s.compression == BI_RLE4);
    } else if (std::uint64_t(s.w) * s.h <= 4096 && s.bits <= 32) {
        s.pixels = pattern_rows(s.w, s.h, s.bits);
    }
    if (s.pixels.empty() || rng.below(3) == 0)
        s.pixels.resize(rng.below(4096), static_cast<unsigned char>(rng.below(256)));
    how = (s.os2 ? "OS/2 " : "") + std::to_string(s.w) + "x" + std::to_string(s.h) + " bits " +
          std::to_string(s.bits) + " compression " + hex(s.compression) + " palette " +
          std::to_string(s.palette) + " offset " + (s.offset ? hex(*s.offset) : "-") + " masks " +
          hex(m[0]) + " pixels " + std::to_string(s.pixels.size());
    return bmp_file(s);
}

TEST(Fuzz, NoFileCrashesOrHangsTheLoad)
{
    Rng rng;
    std::vector<NamedFile> generated;
    for (const auto& entry : fs::recursive_directory_iterator(SERIES_DATA_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".bmp" || ext == ".BMP")
            generated.push_back({fs::relative(entry.path(), SERIES_DATA_DIR).string(), read_bytes(entry.path())});
    }
    std::sort(generated.begin(), generated.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_FALSE(generated.empty());
    const std::vector<NamedFile> sound = sound_files();

    ScratchDir scratch;
    int loaded = 0, refused = 0;
    const auto run = [&](const Bytes& bytes, const std::string& how) {
        const LoadResult result = load_in_child(scratch.file(bytes));
        if (result.outcome == Outcome::Loaded)
            loaded++;
        else if (result.outcome == Outcome::Refused)
            refused++;
        else
            ADD_FAILURE() << describe(result) << ": " << how;
    };
    for (int i = 0; i < 200; i++) {
        const NamedFile& base = generated[rng.below(generated.size())];
        std::string how = base.name + ":";
        const Bytes bytes = mutate(base.bytes, rng, how);
        run(bytes, how);
    }
    for (int i = 0; i < 150; i++) {
        const NamedFile& base = sound[rng.below(sound.size())];
        std::string how = base.name + ":";
        const Bytes bytes = mutate(base.bytes, rng, how);
        run(bytes, how);
    }
    for (int i = 0; i < 150; i++) {
        std::string how;
        const Bytes bytes = random_header(rng, how);
        run(bytes, how);
    }
    std::printf("fuzz: %d files loaded, %d refused\n", loaded, refused);
}

} // namespace
