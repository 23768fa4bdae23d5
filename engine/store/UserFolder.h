// The per-user data folder, where the game keeps its settings and saves.
// TESSARIL_USER_DIR points it anywhere (tests use a temporary folder); else it
// is $XDG_DATA_HOME/tessaril, else ~/.local/share/tessaril. The environment is
// read on every call, and the folder is only created when something is written.
#pragma once

#include <filesystem>
#include <string_view>

class UserFolder {
  public:
    static constexpr const char* OVERRIDE_VARIABLE = "TESSARIL_USER_DIR";
    static constexpr const char* APP_FOLDER = "tessaril";

    static std::filesystem::path path();
    // A file in the folder, by its plain name ("duel_audio.cfg").
    static std::filesystem::path file(std::string_view name);
    // Creates the folder when missing; false when it cannot exist.
    static bool ensure();

  private:
    static std::filesystem::path _home();
};
