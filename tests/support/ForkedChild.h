// Runs a piece of work in a forked child process that may be killed with
// SIGKILL, the way a phone's system ends a game: no warning, no clean-up.
// The save tests use it to cut saves off at chosen steps and at random moments.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

class ForkedChild {
  public:
    enum class End { KILLED, EXITED, NOT_STARTED };

    // Starts `work` in a child, which leaves through _exit and never comes back
    // into the test. With `kill_after`, the child is killed once that much time
    // has passed (unless it has ended by itself); else it runs to its end, which
    // may be a kill of its own. Answers how the child ended, and puts the exit
    // code of a child that exited in `exit_code` (work may _exit with its own).
    static End run(const std::function<void()>& work,
                   std::optional<std::chrono::microseconds> kill_after = std::nullopt,
                   int* exit_code = nullptr) {
        const pid_t child = ::fork();
        if (child < 0) {
            return End::NOT_STARTED;
        }
        if (child == 0) {
            try {
                work();
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        if (kill_after) {
            std::this_thread::sleep_for(*kill_after);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            return End::KILLED;
        }
        if (exit_code != nullptr) {
            *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return End::EXITED;
    }

    // Kills the calling process at once, as a kill from outside would.
    [[noreturn]] static void die_now() {
        ::raise(SIGKILL);
        ::_exit(3);
    }
};
