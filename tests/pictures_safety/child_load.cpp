/*
 * Forks a child that loads and draws one picture, then polls for its end until the deadline and
 * turns the way it ended into a LoadResult. The child reports through its exit code alone, so
 * load_and_draw and load_in_child must agree on the two constants.
 */
#include "child_load.h"

#include "headless.h"
#include "paths.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int EXIT_REFUSED = 10;
constexpr int EXIT_LOADED = 11;

[[noreturn]] void load_and_draw(const std::string& path)
{
    start_headless_allegro();
    BITMAP* picture = load_image(path.c_str());
    if (!picture)
        ::_exit(EXIT_REFUSED);
    BITMAP* page = create_bitmap_ex(16, 64, 64);
    BITMAP* tile = create_bitmap_ex(16, 32, 32);
    blit(picture, page, 0, 0, 0, 0, picture->w, picture->h);
    stretch_sprite(tile, picture, 0, 0, 32, 32);
    // No clean-up: _exit keeps the library's exit routine out of it.
    ::_exit(EXIT_LOADED);
}

} // namespace

LoadResult load_in_child(const std::string& path, std::chrono::milliseconds deadline)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    // load_and_draw never returns, so the child cannot go on with the parent's tests.
    if (pid == 0)
        load_and_draw(path);

    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    pid_t done;
    // Zero means the child still runs; an interrupted wait is tried again. Both paths go through
    // the deadline test.
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 || (done < 0 && errno == EINTR)) {
        if (std::chrono::steady_clock::now() >= until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The wait after SIGKILL reaps the child, so it is not left as a zombie.
            return {Outcome::Hung};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (WIFSIGNALED(status))
        return {Outcome::Crashed, WTERMSIG(status)};
    // The exit code has a meaning only once a signal has been ruled out.
    const int code = WEXITSTATUS(status);
    if (code == EXIT_REFUSED)
        return {Outcome::Refused};
    if (code == EXIT_LOADED)
        return {Outcome::Loaded};
    return {Outcome::Failed, code};
}

std::string describe(const LoadResult& result)
{
    switch (result.outcome) {
    case Outcome::Refused:
        return "refused";
    case Outcome::Loaded:
        return "loaded";
    case Outcome::Crashed:
        return "signal " + std::to_string(result.detail) + " (" + strsignal(result.detail) + ")";
    case Outcome::Hung:
        return "hung";
    case Outcome::Failed:
        break;
    }
    return "exit " + std::to_string(result.detail);
}
