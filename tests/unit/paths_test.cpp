// Image path literals keep the series' backslashes; they become paths of the
// working directory in one place.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "headless.h"
#include "paths.h"

namespace {

TEST(NativePath, TurnsEveryBackslashIntoASlash)
{
    const struct {
        const char* literal;
        const char* path;
    } cases[] = {
        {".\\grand_ecran.bmp", "./grand_ecran.bmp"},
        {".\\images\\decor_mappy\\maptiles.BMP", "./images/decor_mappy/maptiles.BMP"},
        {".\\player\\hero_d0.bmp", "./player/hero_d0.bmp"},
        {".//images//bonh3.bmp", ".//images//bonh3.bmp"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(native_path(c.literal), c.path) << c.literal;
}

// A picture saved under a sub-folder is found through its backslash literal;
// a file literally named with a backslash is not what gets opened.
TEST(LoadImage, OpensTheFileUnderTheWorkingDirectory)
{
    start_headless_allegro();
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("paths_test_" + std::to_string(getpid()));
    fs::create_directories(dir / "images" / "player");
    const fs::path old = fs::current_path();
    fs::current_path(dir);

    BITMAP* made = create_bitmap(5, 3);
    clear_to_color(made, makecol(10, 200, 30));
    ASSERT_EQ(save_bitmap("images/player/hero_d1.bmp", made, nullptr), 0);
    std::ofstream(".\\images\\player\\hero_d2.bmp") << "not a picture";

    BITMAP* loaded = load_image(".\\images\\player\\hero_d1.bmp");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 5);
    EXPECT_EQ(loaded->h, 3);
    EXPECT_EQ(getpixel(loaded, 2, 1), makecol(10, 200, 30));
    EXPECT_EQ(load_image(".\\images\\player\\hero_d2.bmp"), nullptr);
    EXPECT_EQ(load_image(".\\images\\player\\missing.bmp"), nullptr);

    destroy_bitmap(loaded);
    destroy_bitmap(made);
    fs::current_path(old);
    fs::remove_all(dir);
}

} // namespace
