/*
 * Resolves a name to a file once and keeps the result, null included, under the exact name asked
 * for, so two names for one file load it twice.
 */
#include "engine/audio/AudioStreamCache.h"

#include "engine/audio/FileAudioStream.h"

// Built on the first call.
AudioStreamCache& AudioStreamCache::shared() {
    static AudioStreamCache cache;
    return cache;
}

std::shared_ptr<const AudioStream> AudioStreamCache::load(std::string_view name) {
    const std::string key(name);
    const auto found = _streams.find(key);
    if (found != _streams.end()) {
        return found->second;
    }
    std::shared_ptr<const AudioStream> stream;
    if (const std::optional<std::filesystem::path> path = _paths.resolve(name, EXTENSIONS)) {
        stream = FileAudioStream::load(*path);
    }
    _streams.emplace(key, stream);
    return stream;
}
