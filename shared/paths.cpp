#include "paths.h"

#include <algorithm>
#include <allegro.h>

std::string native_path(const char* literal)
{
    std::string path = literal;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

BITMAP* load_image(const char* literal)
{
    return load_bitmap(native_path(literal).c_str(), nullptr);
}
