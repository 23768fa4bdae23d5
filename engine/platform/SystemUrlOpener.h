// The desktop's way to open a web address: "xdg-open URL", started directly
// (no shell, the address is one argument) and not waited for, so a slow
// browser never stalls a frame. Only addresses WebUrl allows are passed on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

class SystemUrlOpener : public UrlOpener {
  public:
    // Starts a program with these arguments (argv[0] is looked up on PATH);
    // true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* PROGRAM = "xdg-open";

    // Launches for real.
    SystemUrlOpener();
    // Tests pass a launcher that records instead.
    explicit SystemUrlOpener(Launcher launcher);

    bool open(std::string_view url) override;

    // Starts the program detached; its exit is reaped on a background thread.
    static bool spawn(const std::vector<std::string>& argv);

  private:
    Launcher _launcher;
};
