// Without a display the library cannot start. Every program must then end
// with its error report and exit code 1, where the library alone would crash
// at the next call.
#include <gtest/gtest.h>

#include <regex>

#include "harness.h"

namespace {

using namespace harness;

TEST(NoDisplay, EveryProgramReportsAndExitsWithOne)
{
    const struct {
        const char* program;
        const char* report; // the whole of stdout
    } cases[] = {
        {"panview", "erreur ligne [0-9]+, fichier panview/main\\.cpp: allegro_init: no display to open\n"},
        {"randtiles", "erreur ligne [0-9]+, fichier randtiles/main\\.cpp: allegro_init: no display to open\n"},
        {"gridtiles", "erreur ligne [0-9]+, fichier gridtiles/main\\.cpp: allegro_init: no display to open\n"},
        {"editorgrid", "erreur ligne [0-9]+, fichier editorgrid/main\\.cpp: allegro_init: no display to open\n"},
        {"treadmill", "err allegro_init: no display to open\nligne [0-9]+\nfile treadmill/main\\.cpp\n"},
        {"keystroll", "erreur ligne [0-9]+, fichier keystroll/main\\.cpp: allegro_init: no display to open\n"},
        {"herostage", "erreur ligne [0-9]+, fichier herostage/main\\.cpp: allegro_init: no display to open\n"},
        {"crowdroam", "erreur ligne [0-9]+, fichier crowdroam/main\\.cpp: allegro_init: no display to open\n"},
    };
    for (const auto& c : cases) {
        Workdir dir;
        dir.copy_all_data(); // nothing else may be what stops it
        Program program(c.program, dir, nullptr, Options{.no_display = true, .home = {}});
        EXPECT_EQ(program.wait_exit(10s), 1) << c.program;
        EXPECT_TRUE(std::regex_match(program.stdout_text(), std::regex(c.report)))
            << c.program << " printed: " << program.stdout_text();
    }
}

} // namespace
