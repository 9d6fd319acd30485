/*
 * Turns the series' backslash paths into platform paths, and has each image file checked before
 * the library loads it.
 */
#include "paths.h"

#include <algorithm>
#include <allegro.h>

#include "bmp_check.h"

std::string native_path(const char* literal)
{
    std::string path = literal;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

BITMAP* load_image(const char* literal)
{
    const std::string path = native_path(literal);
    if (!bmp_safe_to_load(path.c_str()))
        return nullptr;
    return load_bitmap(path.c_str(), nullptr);
}
