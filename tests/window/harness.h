// Real-window test harness: each test runs a program of the series for real
// under its own Xvfb server, drives it with XTEST keys and reads the screen
// back. Every wait has a deadline; nothing relies on fixed sleeps alone.
#pragma once

// Xlib's own header is left out: its macros (None, Bool, Status...) break
// GoogleTest and Allegro headers included after it. Keysyms are plain XK_ names.
#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display; // as Xlib declares it

namespace harness {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Path of a built program, e.g. program_path("panview") -> <build>/bin/panview.
std::filesystem::path program_path(const std::string& name);

// Path of the generated data tree (<build>/data).
std::filesystem::path data_dir();

// A private Xvfb server (24-bit, 1280x1024), on a display number it picks
// itself (-displayfd), so tests can run in parallel. Stopped on destruction.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& name() const; // e.g. ":12"
    ::Display* x() const;            // a client connection of the test itself

private:
    pid_t pid_ = -1;
    std::string name_;
    ::Display* display_ = nullptr;
};

// A scratch working directory for one test, removed on destruction.
class Workdir {
public:
    Workdir();
    ~Workdir();
    Workdir(const Workdir&) = delete;
    Workdir& operator=(const Workdir&) = delete;

    const std::filesystem::path& path() const;
    // Copies <data dir>/<relative> to <workdir>/<relative>, folders included.
    void copy_from_data(const std::string& relative) const;
    // Copies the whole generated data tree.
    void copy_all_data() const;
    // Writes a text file (e.g. ".allegrorc") at <workdir>/<relative>.
    void write_file(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

struct Options {
    // Run with no DISPLAY at all.
    bool no_display = false;
    // HOME for the program (the library reads its ~/.allegrorc there);
    // the working directory when empty.
    std::filesystem::path home = {};
    // The library's own settings: written to .allegrorc in HOME when given.
    const char* allegrorc = nullptr;
};

// A running program. Its error report is captured through an xmessage
// stand-in put first on PATH; its stdout and stderr go to files.
// A program still running on destruction is killed.
class Program {
public:
    Program(const std::string& name, const Workdir& dir, const Xvfb* display,
            Options options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const;

    // Waits until a mapped window of this size shows (a full screen's picture
    // is a child of its screen-sized window); false at the deadline.
    bool wait_window(int width, int height, Clock::duration timeout = 10s);

    // Puts the pointer over the window, so that keys reach it.
    void point_at_window();
    void key_down(unsigned long keysym); // XK_Left, XK_Escape, ...
    void key_up(unsigned long keysym);
    // Down, held a while, then up. The programs read the key state once per
    // turn of their loop, so a tap must outlast a turn to be seen.
    void tap(unsigned long keysym, Clock::duration hold = 100ms);

    // The window's pixels (width x height from its corner) as RGB565,
    // row after row.
    std::vector<std::uint16_t> grab(int width, int height) const;
    std::vector<std::uint16_t> grab(int x, int y, int width, int height) const;

    // Exit code once the program has ended, or nullopt at the deadline.
    // A program killed by a signal gives 128 + the signal number.
    std::optional<int> wait_exit(Clock::duration timeout = 10s);

    // The text the program passed to its message box, if any was shown.
    std::optional<std::string> message() const;
    std::string stdout_text() const;
    std::string stderr_text() const;

private:
    const Xvfb* display_;
    std::filesystem::path dir_;
    std::filesystem::path files_; // <workdir>/.harness/run<n>: this run's files
    pid_t pid_ = -1;
    std::optional<int> exit_code_;
    unsigned long window_ = 0; // an X Window id
};

// Calls check() until it is true or the deadline passes; returns its last value.
bool wait_until(const std::function<bool()>& check, Clock::duration timeout = 10s);

// Where a grab, `width` pixels a row, differs from the picture wanted:
// "<n> pixels differ, the first at (x, y): <seen> instead of <wanted>" in
// hex RGB565, or "a grab of another size".
std::string differences(const std::vector<std::uint16_t>& seen,
                        const std::vector<std::uint16_t>& want, int width);

// Waits until the width x height grab from the window's corner is `want`.
// At the deadline it fails the running test, saying where the last grab
// differs, and returns false.
bool comes_to_show(const Program& program, const std::vector<std::uint16_t>& want, int width,
                   int height, Clock::duration timeout = 10s);

// An image file as the programs see it: loaded at 16 bits, as RGB565.
struct Image565 {
    int w = 0, h = 0;
    std::vector<std::uint16_t> pixels;
    std::uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
};
Image565 load_image565(const std::filesystem::path& bmp);
// The width x height part of an image from (x, y), row after row.
std::vector<std::uint16_t> crop(const Image565& image, int x, int y, int width, int height);

} // namespace harness
