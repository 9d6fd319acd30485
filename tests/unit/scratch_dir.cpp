/*
 * Moves the whole process into a fresh folder, then back out before deleting it.
 */
#include "scratch_dir.h"

#include <stdexcept>
#include <stdlib.h>

namespace fs = std::filesystem;

ScratchWorkingDir::ScratchWorkingDir()
{
    char pattern[] = "/tmp/series-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    home_ = fs::current_path();
    fs::current_path(path_);
}

ScratchWorkingDir::~ScratchWorkingDir()
{
    // Error codes instead of exceptions, which must not leave a destructor.
    std::error_code ignored;
    fs::current_path(home_, ignored);
    fs::remove_all(path_, ignored);
}
