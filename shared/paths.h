// Image paths are written as the series spells them, with backslashes
// (".\images\player\hero_d0.bmp"). On this platform a backslash is an
// ordinary file-name character, so every path goes through here, the one
// place that turns the literal into a path of the working directory.
#pragma once

#include <string>

struct BITMAP;

// The literal with each backslash turned into the platform's separator.
std::string native_path(const char* literal);

// load_bitmap() of that path, with no palette: the library converts the
// image to the colour depth of the graphics mode already set. A file that
// would crash or hang the library's loader (see bmp_check.h) is not handed
// to it: it counts as a picture that could not be loaded, NULL.
BITMAP* load_image(const char* literal);
