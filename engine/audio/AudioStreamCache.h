// Loads sound files by the resource names the game uses ("assets/audio/duel/
// punch", "audio/sfx_v3/victory.wav"), once each: later loads of the same name
// share the stream. A name with no file, or a file that does not decode,
// gives null (and is remembered as such until clear()).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/audio/AudioStream.h"
#include "engine/platform/ResourcePaths.h"

class AudioStreamCache {
  public:
    // The order in which formats are tried for a name without a file of its own.
    static constexpr std::array<std::string_view, 3> EXTENSIONS = {".wav", ".ogg", ".mp3"};

    // Rooted where the game's files are (TESSARIL_ROOT), read now.
    AudioStreamCache() = default;
    explicit AudioStreamCache(ResourcePaths paths) : _paths(std::move(paths)) {}

    // The game's own cache.
    static AudioStreamCache& shared();

    std::shared_ptr<const AudioStream> load(std::string_view name);
    void clear() { _streams.clear(); }
    std::size_t size() const { return _streams.size(); }
    const ResourcePaths& paths() const { return _paths; }

  private:
    ResourcePaths _paths;
    std::unordered_map<std::string, std::shared_ptr<const AudioStream>> _streams;
};
