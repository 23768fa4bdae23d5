// A UrlOpener for tests: remembers every address asked for and answers with
// a set result, without starting anything.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

class RecordingUrlOpener : public UrlOpener {
  public:
    explicit RecordingUrlOpener(bool succeed = true) : _succeed(succeed) {}

    bool open(std::string_view url) override {
        _opened.emplace_back(url);
        return _succeed;
    }

    void set_succeed(bool succeed) { _succeed = succeed; }
    const std::vector<std::string>& opened() const { return _opened; }

  private:
    bool _succeed;
    std::vector<std::string> _opened;
};
