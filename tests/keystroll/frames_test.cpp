// keystroll's frame table filled by the shared loader from the folder the
// program names (".\player\"), headless, from fixture frames that can each
// be told apart; and the report that ends the program at a missing frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "headless.h"
#include "hero.h"
#include "hero_frames_fixture.h"
#include "scratch_dir.h"

namespace {

using namespace hero;
namespace fs = std::filesystem;

constexpr int LINE_LOAD_FRAME = 72;
constexpr const char* SOURCE = "keystroll/main.cpp";
constexpr const char* FOLDER = ".\\player\\"; // as keystroll writes it

// A 16-bit pixel as RGB565, to compare with the fixture's colours.
std::uint16_t rgb565(int c)
{
    return static_cast<std::uint16_t>(getr16(c) >> 3 << 11 | getg16(c) >> 2 << 5 | getb16(c) >> 3);
}

// Each test runs in a scratch folder of its own, the working directory that
// the loader's relative folder is read from.
class KeystrollFrames : public ::testing::Test {
protected:
    void SetUp() override { start_headless_allegro(); }

    ScratchWorkingDir scratch;
    const fs::path& dir = scratch.path();
};

TEST_F(KeystrollFrames, FillsEachEntryWithItsOwnFile)
{
    write_hero_frames(dir / "player");
    BITMAP* p[ENDDIR][NB_FRAMES] = {};
    recup_sprite(p, FOLDER, LINE_LOAD_FRAME, SOURCE);

    // The two entries the program draws first, then all sixteen: rows d, u,
    // l, r in the order of the directions, frames 0 to 3.
    ASSERT_NE(p[LEFT][3], nullptr);
    EXPECT_EQ(rgb565(getpixel(p[LEFT][3], 16, 16)), hero_frame_565(2, 3)) << "hero_l3";
    ASSERT_NE(p[DOWN][0], nullptr);
    EXPECT_EQ(rgb565(getpixel(p[DOWN][0], 16, 16)), hero_frame_565(0, 0)) << "hero_d0";
    for (int dir_ = 0; dir_ < ENDDIR; dir_++)
        for (int frame = 0; frame < NB_FRAMES; frame++) {
            SCOPED_TRACE(std::string("hero_") + HERO_LETTERS[dir_] + std::to_string(frame));
            BITMAP* bmp = p[dir_][frame];
            ASSERT_NE(bmp, nullptr);
            EXPECT_EQ(bitmap_color_depth(bmp), 16);
            EXPECT_EQ(rgb565(getpixel(bmp, 16, 16)), hero_frame_565(dir_, frame));
            // The border stays the mask colour, so stretch_sprite leaves it out.
            EXPECT_EQ(getpixel(bmp, 0, 0), bitmap_mask_color(bmp));
            destroy_bitmap(bmp);
        }
}

// The report goes through allegro_message, which prints to stdout when
// headless; the death test reads stderr, so stdout is sent there, with
// nothing of the test's own output left in it.
void load_with_stdout_on_stderr()
{
    std::fflush(stdout);
    dup2(2, 1);
    BITMAP* p[ENDDIR][NB_FRAMES] = {};
    recup_sprite(p, FOLDER, LINE_LOAD_FRAME, SOURCE);
}

TEST_F(KeystrollFrames, EndsWithAReportNamingTheFirstFrameNotLoaded)
{
    const struct {
        const char* what;
        const char* folder;     // where the frames are written, under the working directory
        const char* leave_out;  // a frame not written
        const char* unreadable; // a frame written as text, not as a BMP
        const char* named;      // the file the report names
    } cases[] = {
        {"the first", "player", "hero_d0", nullptr, "./player/hero_d0.bmp"},
        {"one in the middle", "player", "hero_l2", nullptr, "./player/hero_l2.bmp"},
        {"the last", "player", "hero_r3", nullptr, "./player/hero_r3.bmp"},
        {"not a BMP", "player", nullptr, "hero_u1", "./player/hero_u1.bmp"},
        // herostage's folder: keystroll's frames are under ".\player\" only.
        {"all in the other folder", "images/player", nullptr, nullptr, "./player/hero_d0.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "player");
        fs::remove_all(dir / "images");
        frame_files files;
        if (c.leave_out)
            files.leave_out = {c.leave_out};
        write_hero_frames(dir / c.folder, files);
        if (c.unreadable)
            std::ofstream(dir / c.folder / (std::string(c.unreadable) + ".bmp")) << "not a BMP\n";

        EXPECT_EXIT(load_with_stdout_on_stderr(), ::testing::ExitedWithCode(1),
                    ::testing::Eq(std::string("erreur ligne 72, fichier keystroll/main.cpp: "
                                              "load frame ") +
                                  c.named + "\n"));
    }
}

} // namespace
