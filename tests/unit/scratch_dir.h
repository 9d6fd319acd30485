// A scratch folder made the working directory for as long as it lives: the
// programs read their images from paths relative to it.
#pragma once

#include <filesystem>

class ScratchWorkingDir {
public:
    ScratchWorkingDir();  // a new empty folder under /tmp, entered
    ~ScratchWorkingDir(); // back to the folder the test was in; this one removed
    ScratchWorkingDir(const ScratchWorkingDir&) = delete;
    ScratchWorkingDir& operator=(const ScratchWorkingDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_, home_;
};
