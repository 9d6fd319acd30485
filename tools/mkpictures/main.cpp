// mkpictures <outdir>: draws every picture of the series into outdir.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pictures.h"

namespace {

// Saves one picture and creates its folders first, because save_bitmap will not make them. A null
// bitmap counts as a failed save, so callers can pass a painter's result straight in without
// testing it.
bool save(BITMAP* bmp, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    const bool ok = bmp && save_bitmap(path.string().c_str(), bmp, nullptr) == 0;
    if (!ok)
        std::fprintf(stderr, "mkpictures: cannot write %s\n", path.string().c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpictures <outdir>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // SYSTEM_NONE starts Allegro without a display or input driver, which is enough for drawing
    // into memory bitmaps.
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "mkpictures: cannot start Allegro\n");
        return 1;
    }
    // Must precede the painters: create_bitmap and makecol both follow the current depth.
    set_color_depth(24);

    bool ok = true;
    BITMAP* island = paint_island();
    // save stands on the left of && so that it still runs after an earlier failure; one bad file
    // does not stop the others, and only the exit code remembers it.
    ok = save(island, out / "grand_ecran.bmp") && ok;
    destroy_bitmap(island);

    BITMAP* kit = paint_kit();
    ok = save(kit, out / "kit_de_tiles.bmp") && ok;
    destroy_bitmap(kit);

    // editorgrid reads the sheet beside it, herostage and crowdroam under images/.
    BITMAP* sheet = paint_maptiles();
    ok = save(sheet, out / "decor_mappy" / "maptiles.BMP") && ok;
    ok = save(sheet, out / "images" / "decor_mappy" / "maptiles.BMP") && ok;
    destroy_bitmap(sheet);

    for (int n = 0; n < 10; n++) {
        BITMAP* pose = paint_walker(n);
        ok = save(pose, out / "images" / ("bonh" + std::to_string(n) + ".bmp")) && ok;
        destroy_bitmap(pose);
    }

    // keystroll reads player/, herostage and crowdroam images/player/.
    const char letters[] = {'d', 'u', 'l', 'r'};
    for (int dir = 0; dir < 4; dir++)
        for (int step = 0; step < 4; step++) {
            // Dir 2, step 3 becomes hero_l3.bmp, since letters is indexed by paint_hero's own
            // direction numbers.
            BITMAP* frame = paint_hero(dir, step);
            const std::string name = std::string("hero_") + letters[dir] + std::to_string(step) + ".bmp";
            ok = save(frame, out / "player" / name) && ok;
            ok = save(frame, out / "images" / "player" / name) && ok;
            destroy_bitmap(frame);
        }
    return ok ? 0 : 1;
}
