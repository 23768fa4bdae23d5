// The game's warning log: one line for each thing a developer should hear
// about and a player never sees, such as a data value the game had to put
// right. Lines go to standard error unless a sink is installed (tests catch
// them that way). Kept to this header so the simulation can write to it
// without linking anything.
#pragma once

#include <functional>
#include <iostream>
#include <string_view>
#include <utility>

class WarningLog {
  public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line) {
        const Sink& sink = _sink();
        if (sink) {
            sink(line);
        } else {
            std::cerr << "warning: " << line << '\n';
        }
    }

    // Installs a sink and returns the one it replaces; an empty sink sends
    // lines to standard error again.
    static Sink set_sink(Sink sink) {
        Sink previous = std::move(_sink());
        _sink() = std::move(sink);
        return previous;
    }

  private:
    static Sink& _sink() {
        static Sink sink;
        return sink;
    }
};
