#include "engine/platform/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "engine/platform/WebUrl.h"

extern char** environ;

SystemUrlOpener::SystemUrlOpener() : _launcher(&SystemUrlOpener::spawn) {}

SystemUrlOpener::SystemUrlOpener(Launcher launcher) : _launcher(std::move(launcher)) {}

bool SystemUrlOpener::open(std::string_view url) {
    if (!WebUrl::is_openable(url) || !_launcher) {
        return false;
    }
    return _launcher({PROGRAM, std::string(url)});
}

bool SystemUrlOpener::spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    // Reap the child whenever it ends, so it never lingers as a zombie.
    try {
        std::thread([child] {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // No thread to spare: the child is reaped when the game exits.
    }
    return true;
}
