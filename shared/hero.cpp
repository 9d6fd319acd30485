#include "hero.h"

#include <allegro.h>
#include <cstdio>

#include "paths.h"
#include "report.h"

namespace hero {

void recup_sprite(BITMAP* p[ENDDIR][NB_FRAMES], const char* folder, int line, const char* file)
{
    // Row by row in the order of the directions: d(own), u(p), l(eft), r(ight).
    constexpr char ROW_LETTER[ENDDIR] = {'d', 'u', 'l', 'r'};
    char nom[256];
    for (int dir = 0; dir < ENDDIR; dir++)
        for (int i = 0; i < NB_FRAMES; i++) {
            std::snprintf(nom, sizeof nom, "%shero_%c%d.bmp", folder, ROW_LETTER[dir], i);
            p[dir][i] = load_image(nom);
            if (!p[dir][i]) {
                // Say which file, as this platform spells it, so it can be put back.
                char reason[300];
                std::snprintf(reason, sizeof reason, "load frame %s", native_path(nom).c_str());
                error_report(line, file, reason);
            }
        }
}

} // namespace hero
