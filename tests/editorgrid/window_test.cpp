// editorgrid run for real: the outlined scenery on a 1024x768 full screen
// until Escape, and its three error reports.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "editor_map.h"
#include "harness.h"
#include "headless.h"
#include "outlined_tiles.h"
#include "sheet_fixture.h"

namespace {

using namespace harness;
namespace fs = std::filesystem;

const std::string SHEET = "decor_mappy/maptiles.BMP";

void write_distinct_sheet(const Workdir& dir)
{
    start_headless_allegro();
    fs::create_directories(dir.path() / "decor_mappy");
    BITMAP* sheet = make_distinct_sheet(640, 224);
    ASSERT_EQ(save_bitmap((dir.path() / SHEET).c_str(), sheet, nullptr), 0);
    destroy_bitmap(sheet);
}

// A headless 16-bit pixel as RGB565: headless bitmaps keep their own
// channel order, so the channels are read out one by one.
std::uint16_t rgb565(int c)
{
    return static_cast<std::uint16_t>(getr16(c) >> 3 << 11 | getg16(c) >> 2 << 5 | getb16(c) >> 3);
}

// The screen editorgrid should show, laid headless by the same routine from
// the same file, as RGB565 row after row.
std::vector<std::uint16_t> expected_screen(const fs::path& sheet_file)
{
    start_headless_allegro();
    std::vector<std::uint16_t> pixels;
    BITMAP* sheet = load_bitmap(sheet_file.c_str(), nullptr);
    if (!sheet)
        return pixels;
    BITMAP* decor = create_bitmap(1024, 768);
    lay_outlined_tiles(decor, sheet, MAP, 97, "editorgrid/main.cpp");
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++)
            pixels.push_back(rgb565(getpixel(decor, x, y)));
    destroy_bitmap(decor);
    destroy_bitmap(sheet);
    return pixels;
}

// Runs editorgrid in `dir`, expects `want` on its screen, then Escape.
void expect_scenery_then_escape(const Workdir& dir, const std::vector<std::uint16_t>& want)
{
    ASSERT_EQ(want.size(), 1024u * 768u) << "the sheet did not load in the test";
    Xvfb display;
    Program editorgrid("editorgrid", dir, &display);
    ASSERT_TRUE(editorgrid.wait_window(1024, 768)) << editorgrid.message().value_or("");

    EXPECT_TRUE(comes_to_show(editorgrid, want, 1024, 768));

    editorgrid.point_at_window();
    editorgrid.key_down(XK_Escape);
    EXPECT_EQ(editorgrid.wait_exit(5s), 0);
    editorgrid.key_up(XK_Escape);
}

TEST(EditorgridWindow, ShowsTheOutlinedSceneryUntilEscape)
{
    Workdir dir;
    write_distinct_sheet(dir);
    expect_scenery_then_escape(dir, expected_screen(dir.path() / SHEET));
}

// The same with the project's own tile sheet.
TEST(EditorgridWindow, ShowsTheGeneratedSheetsScenery)
{
    Workdir dir;
    dir.copy_from_data(SHEET);
    expect_scenery_then_escape(dir, expected_screen(data_dir() / SHEET));
}

TEST(EditorgridWindow, ReportsEachFailureWithItsLine)
{
    const struct {
        const char* what;
        const char* allegrorc; // none: the library's defaults
        const char* message;
    } cases[] = {
        {"no tile sheet", nullptr,
         "erreur ligne 90, fichier editorgrid/main.cpp: creation bitmap decor ou load tiles\n"},
        // The library's config asks for a driver this display lacks, so the
        // full-screen mode is refused with the library's own reason.
        {"full screen refused", "[graphics]\ngfx_card = DGA2\n",
         "erreur ligne 84, fichier editorgrid/main.cpp: DGA extension is not supported\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Xvfb display;
        Workdir dir;
        if (c.allegrorc)
            write_distinct_sheet(dir);
        Program editorgrid("editorgrid", dir, &display, {.allegrorc = c.allegrorc});
        EXPECT_EQ(editorgrid.wait_exit(10s), 1);
        EXPECT_EQ(editorgrid.message().value_or("(no message)"), c.message);
    }
}

} // namespace
