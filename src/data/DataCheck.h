// The verdict on the data files the game cannot fight without, gathered before
// the first fight. A file that could not be read whole, or that needed any
// correction (a missing field, a clamped value, a field no class knows), is no
// file to start on: the start path refuses and names it, and a screen can show
// the same notice.
#pragma once

#include <string>
#include <vector>

#include "data/LoadStatus.h"

class DataCheck {
  public:
    static constexpr const char* NOTICE_PREFIX = "数据文件有误，无法开始：";

    void add(LoadStatus status);

    const std::vector<LoadStatus>& statuses() const { return _statuses; }
    // Every file read without a single note.
    bool ready() const;
    // Each file that is not clean, with everything wrong in it, for a developer.
    std::string report() const;
    // For the player: the first bad file and its field; empty when ready.
    std::string notice() const;

  private:
    std::vector<LoadStatus> _statuses;
};
