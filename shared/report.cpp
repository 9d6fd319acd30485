#include "report.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

[[noreturn]] static void show_and_exit(const char* text)
{
    // Before allegro_init() has succeeded there is no mode to leave, and
    // asking for one would crash the library.
    if (system_driver)
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("%s", text);
    allegro_exit();
    std::exit(1);
}

void error_report(int line, const char* file, const char* reason)
{
    char text[1024];
    std::snprintf(text, sizeof text, "erreur ligne %d, fichier %s: %s\n", line, file, reason);
    show_and_exit(text);
}

void error_report_three_lines(const char* reason, int line, const char* file)
{
    char text[1024];
    std::snprintf(text, sizeof text, "err %s\nligne %d\nfile %s\n", reason, line, file);
    show_and_exit(text);
}

const char* startup_error()
{
    return allegro_error[0] ? allegro_error : "allegro_init: no display to open";
}
