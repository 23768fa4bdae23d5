// Every sound file the game loads, where it goes under the game's root, how
// it is made and how loud it should be. The generator walks this list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Loudness.h"
#include "Stereo.h"
#include "core/Rng.h"

class MediaCatalogue {
  public:
    enum class Format { WAV, MP3 };

    struct Entry {
        std::string path;  // relative to the game's root
        Format format;
        std::function<Mono(Rng&)> cue;  // a one-shot, or
        std::function<Stereo()> track;  // a looping music track
        double target_db;               // loudest-window level for cues, average for music
        double ceiling_db;
        // How far its peaks may be pushed over the ceiling for the limiter to take back.
        // A dense sound (its body as loud as its peaks) is turned down whole by the
        // limiter, so it gets none and sits where its peaks allow, at a steady gain.
        double push_db = Loudness::PUSH_DB;
    };

    static std::vector<Entry> entries();
    // A fixed seed per file, so each sound is the same on every run whatever else changes.
    static uint64_t seed_for(const std::string& path);
};
