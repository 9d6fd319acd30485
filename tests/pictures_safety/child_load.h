// Loading a picture file in a child process, the way the programs load and
// draw it, so that a crash or a hang in the library ends only the child.
#pragma once

#include <chrono>
#include <string>

enum class Outcome {
    Refused,  // load_image gave NULL
    Loaded,   // it gave a bitmap, which was then drawn
    Crashed,  // a signal ended the child
    Hung,     // the child was still at it when the deadline passed
    Failed,   // the child ended some other way (a sanitizer's report)
};

struct LoadResult {
    Outcome outcome;
    int detail = 0; // the signal or the exit code
};

// Forks; the child starts the library headless at 16 bits, calls
// load_image(path) and, when it gives a bitmap, blits it to a 16-bit bitmap
// and stretch_sprite()s it to 32x32, as the programs draw theirs. The
// deadline is well past the slowest sound load (a picture at the library's
// size limits takes some seconds) and well short of a hang.
LoadResult load_in_child(const std::string& path,
                         std::chrono::milliseconds deadline = std::chrono::seconds(20));

// "refused", "loaded", "signal 11 (Segmentation fault)", "hung", "exit 1".
std::string describe(const LoadResult& result);
