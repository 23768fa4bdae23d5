// Finds the shipped files (data, art, audio, fonts) that the game names by a
// path relative to the game's root, usually without an extension:
// "assets/audio/duel/punch_hit" finds "assets/audio/duel/punch_hit.wav".
// The root is $TESSARIL_ROOT, else the source tree the game was built from.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

class ResourcePaths {
  public:
    static constexpr const char* ROOT_VARIABLE = "TESSARIL_ROOT";
    // Tried in this order when the name has no file of its own.
    static constexpr std::array<std::string_view, 10> EXTENSIONS = {".json", ".png", ".jpg", ".webp", ".wav",
                                                                    ".ogg",  ".mp3", ".ttf", ".otf",  ".ttc"};

    // Rooted at default_root(), read now.
    ResourcePaths();
    explicit ResourcePaths(std::filesystem::path root);

    static std::filesystem::path default_root();
    const std::filesystem::path& root() const { return _root; }

    // The existing regular file for a resource name: the name itself when it
    // names a file, else the name plus the first extension that exists, else
    // (when the name carries an extension of the list) its stem plus another
    // one. Nothing for a missing file, an absolute name or one that climbs out
    // of the root with "..".
    std::optional<std::filesystem::path> resolve(std::string_view name) const;
    std::optional<std::filesystem::path> resolve(std::string_view name,
                                                 std::span<const std::string_view> extensions) const;

  private:
    static bool _is_safe(const std::filesystem::path& relative);
    static bool _is_file(const std::filesystem::path& path);

    std::filesystem::path _root;
};
