/*
 * Runs a built program against a private X server, sends it synthetic input, and compares what the
 * screen shows with expected pictures. An Xvfb object forks the server and connects to it; a
 * Program then forks the program inside a Workdir with an environment made for it. wait_window has
 * to succeed before point_at_window or grab, since both use the window id it stores. Grabs and
 * loaded images are both brought to RGB565, so they can be compared with a plain ==. Program keeps
 * only a pointer to the Xvfb, so the server object must outlive its use.
 */
#include "harness.h"

#include "headless.h"

#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <allegro.h>

#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace harness {

namespace fs = std::filesystem;

namespace {

// The pause between two looks in every sleeping loop here. A wait can overrun its deadline by
// about this much.
constexpr auto POLL = 10ms;

// Throwing from a constructor skips that object's destructor, so Xvfb's constructor has to stop
// the server itself before it calls this.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("harness: " + what);
}

std::string read_file(const fs::path& path)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also leaves the stream in a failed state, so this one check covers both
    // opening and writing.
    if (!out)
        fail("cannot write " + path.string());
}

// A full path found on PATH, or empty.
fs::path find_on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current directory, as it does in the shell.
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Exit code of a wait status: the code itself, or 128 + the signal.
int exit_code_of(int status)
{
    // An exit(3) gives 3; a death by SIGKILL, signal 9, gives 128 + 9 = 137.
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Polls a child until it has ended or the deadline passes.
std::optional<int> reap(pid_t pid, Clock::duration timeout)
{
    // The child is looked at before the clock, so a timeout of zero still makes one check.
    // wait_exit(0s) uses this to ask whether the program has ended without waiting.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        // waitpid has now collected the child and the system may reuse its pid. The caller must
        // keep the code and not signal this pid again.
        if (done == pid)
            return exit_code_of(status);
        if (done < 0 && errno != EINTR)
            return -1; // not our child any more: nothing to wait for
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(POLL);
    }
}

// Ends a server or program that will not be needed: politely first.
void stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    // Five seconds to end by itself, then SIGKILL, which cannot be caught. The second reap
    // collects the killed child so that it does not stay a zombie.
    if (!reap(pid, 5s)) {
        ::kill(pid, SIGKILL);
        reap(pid, 5s);
    }
}

// Xlib's default handler ends the process on any protocol error; a window
// that goes away while we look at it must only make that one call fail.
int ignore_x_error(::Display*, XErrorEvent*)
{
    // Xlib ignores the returned value. The failed request shows up as a zero or null result in the
    // call that made it, which the callers here check.
    return 0;
}

// A value of the image's pixel through one colour mask, brought to 8 bits.
unsigned channel8(unsigned long pixel, unsigned long mask)
{
    // The mask must not be zero: the shift would then be as wide as the type, which is undefined.
    // grab() checks for this first. With mask 0xf800 the shift is 11 and there are 5 bits, so a
    // full channel of 31 becomes 31 << 3 = 248; with 0xff0000 the 8 bits pass unchanged.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    unsigned long value = (pixel & mask) >> shift;
    if (bits >= 8)
        return static_cast<unsigned>(value >> (bits - 8));
    return static_cast<unsigned>(value << (8 - bits));
}

// Child side of fork(): stdin from /dev/null, stdout and stderr to files.
void redirect_child(const char* out, const char* err)
{
    int in = ::open("/dev/null", O_RDONLY);
    int o = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit, not exit: the child shares copies of the test's stdio buffers and exit handlers,
    // which must not run a second time here.
    if (in < 0 || o < 0 || e < 0)
        ::_exit(126);
    ::dup2(in, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
}

} // namespace

fs::path program_path(const std::string& name)
{
    return fs::path(SERIES_BIN_DIR) / name;
}

fs::path data_dir()
{
    return fs::path(SERIES_DATA_DIR);
}

// ---- Xvfb -------------------------------------------------------------------

Xvfb::Xvfb()
{
    const fs::path binary = find_on_path("Xvfb");
    if (binary.empty())
        fail("Xvfb is not on PATH (apt-get install xvfb)");

    // Both ends close on exec, so a program started later does not inherit them. The server's
    // child clears the flag on the write end alone, because Xvfb needs that one open.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        fail("pipe failed");
    // Made before the fork, so that the child has little left to do but system calls before its
    // exec.
    const std::string fd_text = std::to_string(fds[1]);
    const pid_t parent = ::getpid();

    pid_t pid = ::fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        // Die with the test, whatever ends it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal only covers a parent that dies after the prctl call. If the test ended
        // before it, the child already has another parent and must leave by itself.
        if (::getppid() != parent)
            ::_exit(1);
        ::fcntl(fds[1], F_SETFD, 0);
        redirect_child("/dev/null", "/dev/null");
        ::execl(binary.c_str(), "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0",
                "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The parent's copy of the write end has to be closed next. While it stayed open, a server
    // that died early would never cause an end of file, and the loop below would wait out its
    // whole deadline.
    pid_ = pid;
    ::close(fds[1]);

    // Xvfb writes the display number it took, then a newline.
    const auto deadline = Clock::now() + 10s;
    std::string number;
    bool complete = false;
    while (!complete && Clock::now() < deadline) {
        // The cast drops fractions of a millisecond, so one is added below: with 0.4 ms left, poll
        // gets 1 instead of 0 and still waits.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fds[0], POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char c;
        // One byte at a time, so each read follows a poll that reported data and cannot block past
        // the deadline.
        ssize_t n = ::read(fds[0], &c, 1);
        if (n <= 0)
            break; // Xvfb ended without a display
        if (c == '\n')
            complete = true;
        else
            number += c;
    }
    ::close(fds[0]);
    // Digits without the closing newline do not count, since the number could be cut short.
    if (!complete || number.empty()) {
        // The destructor does not run for an object whose constructor throws, so the server is
        // stopped by hand on each failure path from here on.
        stop(pid_);
        fail("Xvfb gave no display number");
    }
    name_ = ":" + number;

    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(ignore_x_error);
    // Shares the deadline set before reading the number, so the whole start-up has ten seconds,
    // not ten for each part.
    while (!(display_ = XOpenDisplay(name_.c_str())) && Clock::now() < deadline)
        std::this_thread::sleep_for(POLL);
    if (!display_) {
        stop(pid_);
        fail("cannot connect to Xvfb " + name_);
    }

    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        stop(pid_);
        fail("Xvfb " + name_ + " has no XTEST extension");
    }
}

Xvfb::~Xvfb()
{
    // The connection closes before the server stops. Xlib treats a lost connection as fatal and
    // ends the process, which the error handler set above does not prevent.
    if (display_)
        XCloseDisplay(display_);
    // SIGTERM lets Xvfb remove its lock file and socket.
    if (pid_ > 0)
        stop(pid_);
}

const std::string& Xvfb::name() const
{
    return name_;
}

::Display* Xvfb::x() const
{
    return display_;
}

// ---- Workdir ----------------------------------------------------------------

Workdir::Workdir()
{
    // mkdtemp writes the chosen name over the six X's in place, so the string must be modifiable
    // and holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "series-window-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        fail("mkdtemp failed");
    path_ = pattern;
}

Workdir::~Workdir()
{
    // Only the presence of the variable counts; an empty value keeps the directory too.
    if (std::getenv("HARNESS_KEEP")) {
        std::fprintf(stderr, "harness: kept %s\n", path_.c_str());
        return;
    }
    // The overload with an error code does not throw on a file system error, which matters in a
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

const fs::path& Workdir::path() const
{
    return path_;
}

void Workdir::copy_from_data(const std::string& relative) const
{
    const fs::path from = data_dir() / relative;
    const fs::path to = path_ / relative;
    // Copying does not create missing parent folders. The recursive option below lets the same
    // call take a single file or a whole folder.
    fs::create_directories(to.parent_path());
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void Workdir::copy_all_data() const
{
    // The target already exists, so the contents of the data tree land directly in it, not in a
    // subfolder.
    fs::copy(data_dir(), path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void Workdir::write_file(const std::string& relative, const std::string& text) const
{
    write_text(path_ / relative, text);
}

// ---- Program ----------------------------------------------------------------

Program::Program(const std::string& name, const Workdir& dir, const Xvfb* display,
                 Options options)
    : display_(options.no_display ? nullptr : display), dir_(dir.path())
{
    // Each run in a workdir keeps its own files: .harness/run<n>/.
    for (int n = 1;; n++) {
        // create_directory returns false when the folder exists, which moves the loop on: the
        // first run in a workdir gets run1, the next run2. The parent is made first because
        // create_directory adds only one level.
        files_ = dir_ / ".harness" / ("run" + std::to_string(n));
        fs::create_directories(files_.parent_path());
        if (fs::create_directory(files_))
            break;
    }

    // Allegro shows its message box by running xmessage with the text last;
    // this one keeps the text byte for byte and answers the OK button.
    const fs::path bin = files_ / "bin";
    // The empty loop leaves the last argument in $text. The text goes to a .part file that is then
    // renamed, so message() sees either no file or the complete text, never half of it.
    const fs::path xmessage = bin / "xmessage";
    const fs::path kept = files_ / "message";
    write_text(xmessage, "#!/bin/sh\n"
                         "for text; do :; done\n"
                         "printf '%s' \"$text\" > '" + kept.string() + ".part'\n"
                         "mv '" + kept.string() + ".part' '" + kept.string() + "'\n"
                         "exit 101\n");
    fs::permissions(xmessage, fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec);

    // An environment of its own: no user's DISPLAY, HOME or Allegro settings
    // but those the test gives.
    const fs::path home = options.home.empty() ? dir_ : options.home;
    // An explicit home gets the settings file; otherwise it lands in the workdir, which then
    // serves as HOME.
    if (options.allegrorc)
        write_text(home / ".allegrorc", options.allegrorc);
    const char* path = std::getenv("PATH");
    std::vector<std::string> env;
    if (display_)
        env.push_back("DISPLAY=" + display_->name());
    env.push_back("HOME=" + home.string());
    // bin comes first so that the xmessage written above is found ahead of an installed one.
    env.push_back("PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
    // Under the sanitizers, the options the tests run with hold for the
    // program too.
    for (const char* option : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(option))
            env.push_back(std::string(option) + "=" + value);
    // These pointers lead into the strings of env, which must not grow or change from here until
    // the exec.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string exe = program_path(name).string();
    const std::string cwd = dir_.string();
    const std::string out = (files_ / "stdout").string();
    const std::string err = (files_ / "stderr").string();
    const pid_t parent = ::getpid();

    pid_t pid = ::fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // As with the server: covers a parent that died before the death signal was set.
        if (::getppid() != parent)
            ::_exit(1);
        redirect_child(out.c_str(), err.c_str());
        // A failed redirect or chdir ends with 126 and a failed exec with 127. wait_exit hands
        // these on like codes of the program itself.
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
        ::execve(exe.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid); // also from here, so it holds before we signal the group
    pid_ = pid;
}

Program::~Program()
{
    // Signals are sent only while no exit code is stored: once the child is reaped, its pid may
    // belong to another process. The negative pid reaches the whole group, including helpers the
    // program started there; the second kill covers a child that is not in its own group.
    if (pid_ > 0 && !exit_code_) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        reap(pid_, 5s);
    }
}

pid_t Program::pid() const
{
    return pid_;
}

// Where (x, y) of `window` lies on the X screen now: a full screen's picture
// is placed in its screen-sized window after it first shows, so this is
// asked afresh each time. False when the window is gone.
static bool on_screen(::Display* x, ::Window window, int wx, int wy, int* sx, int* sy)
{
    ::Window child;
    return XTranslateCoordinates(x, window, DefaultRootWindow(x), wx, wy, sx, sy, &child);
}

// The first viewable window of that size below `parent`, depth first.
static ::Window find_window(::Display* x, ::Window parent, int width, int height)
{
    ::Window root_back, up, *children = nullptr;
    unsigned count = 0;
    // Zero from here means the parent is gone, and the search simply finds nothing below it.
    if (!XQueryTree(x, parent, &root_back, &up, &children, &count))
        return 0;
    ::Window found = 0;
    for (unsigned i = 0; i < count && !found; i++) {
        XWindowAttributes a;
        // A window can vanish between the query and this call, which then fails and skips it.
        // Skipping a window that is not viewable loses nothing, since none of its descendants can
        // be viewable either.
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable)
            continue;
        // Input-only windows have no pixels, so a matching size is not enough.
        if (a.c_class == InputOutput && a.width == width && a.height == height)
            found = children[i];
        else
            found = find_window(x, children[i], width, height);
    }
    if (children)
        XFree(children);
    return found;
}

bool Program::wait_window(int width, int height, Clock::duration timeout)
{
    if (!display_)
        fail("wait_window without a display");
    ::Display* x = display_->x();
    const ::Window root = DefaultRootWindow(x);
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // With no window manager a window is a child of the root; a full
        // screen is a root child as large as the X screen, with the picture
        // in a child window of the mode's size, so the search goes down.
        window_ = find_window(x, root, width, height);
        int sx = 0, sy = 0;
        // The window may have gone since the search, so it counts only if its position can still
        // be read.
        if (window_ && on_screen(x, window_, 0, 0, &sx, &sy))
            return true;
        // Clearing the id makes a later grab or point_at_window fail with a clear message instead
        // of using a stale window.
        window_ = 0; // none yet, or gone meanwhile
        if (Clock::now() >= deadline)
            return false;
        // This also stores the exit code, so a program that ended early can still be asked for it
        // through wait_exit.
        if (wait_exit(0s))
            return false; // ended before showing it
        std::this_thread::sleep_for(POLL);
    }
}

void Program::point_at_window()
{
    if (!display_ || !window_)
        fail("point_at_window before wait_window");
    ::Display* x = display_->x();
    XWindowAttributes a;
    if (!XGetWindowAttributes(x, window_, &a))
        fail("the program's window is gone");
    int sx = 0, sy = 0;
    // Aims at the middle: a 640x480 window gives (320, 240), moved to screen coordinates.
    if (!on_screen(x, window_, a.width / 2, a.height / 2, &sx, &sy))
        fail("the program's window is gone");
    XTestFakeMotionEvent(x, DefaultScreen(x), sx, sy, CurrentTime);
    // Sends the request and waits until the server has processed it. Without this it could stay in
    // Xlib's buffer.
    XSync(x, False);
}

static void fake_key(const Xvfb* display, unsigned long keysym, bool down)
{
    if (!display)
        fail("keys without a display");
    ::Display* x = display->x();
    // A keycode names a key, not a character: XK_A and XK_a give the same one, and no Shift is
    // pressed for the capital.
    KeyCode code = XKeysymToKeycode(x, static_cast<KeySym>(keysym));
    if (code == 0)
        fail("no keycode for keysym " + std::to_string(keysym));
    // The event enters at the server as if from a keyboard, so it goes to whichever window has the
    // focus, not to a window named here.
    XTestFakeKeyEvent(x, code, down ? True : False, CurrentTime);
    XSync(x, False);
}

void Program::key_down(unsigned long keysym)
{
    fake_key(display_, keysym, true);
}

void Program::key_up(unsigned long keysym)
{
    fake_key(display_, keysym, false);
}

void Program::tap(unsigned long keysym, Clock::duration hold)
{
    key_down(keysym);
    std::this_thread::sleep_for(hold);
    key_up(keysym);
}

std::vector<std::uint16_t> Program::grab(int width, int height) const
{
    return grab(0, 0, width, height);
}

std::vector<std::uint16_t> Program::grab(int x0, int y0, int width, int height) const
{
    if (!display_ || !window_)
        fail("grab before wait_window");
    ::Display* x = display_->x();
    int sx = 0, sy = 0;
    if (!on_screen(x, window_, x0, y0, &sx, &sy))
        fail("the program's window is gone");
    // Reads the root window, so the result is what the screen shows there, including anything that
    // covers the program. The rectangle must lie wholly on the screen, or the request fails and
    // gives a null image.
    XImage* image = XGetImage(x, DefaultRootWindow(x), sx, sy,
                              static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image)
        fail("XGetImage failed");
    unsigned long rm = image->red_mask, gm = image->green_mask, bm = image->blue_mask;
    // An image may carry no masks of its own; those of the screen's default visual then stand in.
    // Zero masks must not reach channel8.
    if (!rm || !gm || !bm) {
        const Visual* v = DefaultVisual(x, DefaultScreen(x));
        rm = v->red_mask;
        gm = v->green_mask;
        bm = v->blue_mask;
    }
    if (!rm || !gm || !bm) {
        XDestroyImage(image);
        fail("the screen is not a true-colour visual");
    }
    std::vector<std::uint16_t> pixels;
    pixels.reserve(static_cast<size_t>(width * height));
    for (int y = 0; y < height; y++)
        for (int i = 0; i < width; i++) {
            unsigned long p = XGetPixel(image, i, y);
            // Keeps 5, 6 and 5 bits. For (200, 100, 50) that is 25, 25 and 6, packed as 0xcb26.
            unsigned r = channel8(p, rm) >> 3, g = channel8(p, gm) >> 2, b = channel8(p, bm) >> 3;
            pixels.push_back(static_cast<std::uint16_t>(r << 11 | g << 5 | b));
        }
    XDestroyImage(image);
    return pixels;
}

std::optional<int> Program::wait_exit(Clock::duration timeout)
{
    // A child can be reaped only once, so the code is kept and later calls return it at once.
    // After a timeout nothing is stored and the wait can be repeated.
    if (!exit_code_ && pid_ > 0)
        exit_code_ = reap(pid_, timeout);
    return exit_code_;
}

std::optional<std::string> Program::message() const
{
    const fs::path kept = files_ / "message";
    // A box shown with empty text gives an empty string, which differs from no box at all.
    if (!fs::exists(kept))
        return std::nullopt;
    return read_file(kept);
}

std::string Program::stdout_text() const
{
    return read_file(files_ / "stdout");
}

std::string Program::stderr_text() const
{
    return read_file(files_ / "stderr");
}

// ---- Waiting and images -----------------------------------------------------

bool wait_until(const std::function<bool()>& check, Clock::duration timeout)
{
    // The check runs before the clock is read, so it is called at least once even with a zero
    // timeout. A slow check can overrun the deadline, as it is not interrupted.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (check())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(POLL);
    }
}

std::string differences(const std::vector<std::uint16_t>& seen,
                        const std::vector<std::uint16_t>& want, int width)
{
    if (seen.size() != want.size())
        return "a grab of another size";
    size_t count = 0;
    size_t first = 0;
    // The counter goes up only on a mismatch, and its old value is zero just once, which fixes the
    // first index.
    for (size_t i = 0; i < want.size(); i++)
        if (seen[i] != want[i] && count++ == 0)
            first = i;
    std::ostringstream text;
    text << count << " pixels differ";
    // With a width of 640, index 1290 is reported as (10, 2). The switch to hex comes after the
    // coordinates, so those stay decimal. The width must not be zero.
    if (count)
        text << ", the first at (" << first % static_cast<size_t>(width) << ", "
             << first / static_cast<size_t>(width) << "): " << std::hex << seen[first]
             << " instead of " << want[first];
    return text.str();
}

bool comes_to_show(const Program& program, const std::vector<std::uint16_t>& want, int width,
                   int height, Clock::duration timeout)
{
    std::vector<std::uint16_t> shown;
    // shown lives outside the lambda so that the last grab is still there for the failure text.
    // grab throws if the window goes away, which ends the wait with an exception instead of false.
    if (wait_until([&] { return (shown = program.grab(width, height)) == want; }, timeout))
        return true;
    // This marks the test as failed but does not stop it; the caller decides from the returned
    // value whether to go on.
    ADD_FAILURE() << differences(shown, want, width);
    return false;
}

Image565 load_image565(const fs::path& bmp)
{
    // Comes before the first Allegro call, so callers need no set-up of their own.
    start_headless_allegro();
    BITMAP* loaded = load_bitmap(bmp.c_str(), nullptr);
    if (!loaded)
        fail("cannot load " + bmp.string());
    // The programs hold every image at 16 bits: convert it the same way.
    if (bitmap_color_depth(loaded) != 16) {
        BITMAP* converted = create_bitmap_ex(16, loaded->w, loaded->h);
        // blit converts between colour depths when the two bitmaps differ, so this copy does the
        // reduction to 16 bits.
        blit(loaded, converted, 0, 0, 0, 0, loaded->w, loaded->h);
        destroy_bitmap(loaded);
        loaded = converted;
    }
    Image565 image;
    image.w = loaded->w;
    image.h = loaded->h;
    image.pixels.reserve(static_cast<size_t>(image.w * image.h));
    for (int y = 0; y < image.h; y++)
        for (int x = 0; x < image.w; x++) {
            int c = getpixel(loaded, x, y);
            // The getters hide where Allegro keeps each channel in its 16-bit pixel and widen it
            // to 8 bits; the shifts undo the widening, so 31 comes back as 255 and returns to 31.
            // The packing matches grab().
            int r = getr16(c) >> 3, g = getg16(c) >> 2, b = getb16(c) >> 3;
            image.pixels.push_back(static_cast<std::uint16_t>(r << 11 | g << 5 | b));
        }
    destroy_bitmap(loaded);
    return image;
}

std::vector<std::uint16_t> crop(const Image565& image, int x, int y, int width, int height)
{
    // The rectangle must lie inside the image: at() computes y * w + x without a check, so a
    // column past the right edge would land in the next row.
    std::vector<std::uint16_t> part;
    part.reserve(static_cast<size_t>(width * height));
    for (int row = y; row < y + height; row++)
        for (int col = x; col < x + width; col++)
            part.push_back(image.at(col, row));
    return part;
}

} // namespace harness
