// Helpers for the meme battle tests: a started match whose two actors can be
// placed, stilled and given their skills on cue; a copy of the shipped data
// to spoil one value at a time; and a catcher for the warning log.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/WarningLog.h"
#include "meme_brawl/MemeMatch.h"
#include "sim/ScratchDir.h"

namespace meme_test {

inline const std::string SHIPPED = std::string(TESSARIL_ROOT_DIR) + "/data/meme_brawl";

inline int index_of(std::string_view key) {
    return MemeRoster::index_of(key).value_or(0);
}

// Runs whole fixed steps.
inline void run_steps(MemeMatch& match, int count = 1) {
    for (int i = 0; i < count && !match.ended; ++i) {
        match.advance(MemeMatch::STEP);
    }
}

// Holds an actor where it is: no velocity, kept so by a push that never ends.
inline void still(MemeActor& actor, Vec2 pos) {
    actor.pos = pos;
    actor.velocity = Vec2{};
    actor.knock_left = 1.0e9;
}

// Both actors held a radius apart, so their bodies overlap.
inline void touch(MemeMatch& match, Vec2 at = Vec2{400.0, 550.0}) {
    still(match.actors[0], at);
    still(match.actors[1], at + Vec2{match.rules.arena.radius, 0.0});
}

// Both actors held within any grab range but not touching.
inline void near(MemeMatch& match) {
    still(match.actors[0], Vec2{400.0, 550.0});
    still(match.actors[1], Vec2{500.0, 550.0});
}

// Both skills far off, so a test decides when one fires.
inline void hold_skills(MemeMatch& match) {
    for (MemeActor& actor : match.actors) {
        actor.skill_cooldown = 1.0e9;
    }
}

// A started battle of the two keys, both actors stilled far apart, no skill
// ready and no dodging.
inline MemeMatch quiet_match(std::string_view first, std::string_view second, uint64_t seed = 7) {
    MemeMatch match(SHIPPED);
    match.start({index_of(first), index_of(second)}, seed);
    hold_skills(match);
    still(match.actors[0], Vec2{250.0, 300.0});
    still(match.actors[1], Vec2{650.0, 800.0});
    for (MemeCharacter& character : match.rules.characters) {
        character.skill.dodge_chance = 0.0;
    }
    return match;
}

inline double row_damage(const MemeMatch& match, int side, std::string_view row) {
    const auto& skills = match.record.side(side).skills;
    const auto it = skills.find(row);
    return it == skills.end() ? 0.0 : it->second.damage;
}

inline int row_hits(const MemeMatch& match, int side, std::string_view row) {
    const auto& skills = match.record.side(side).skills;
    const auto it = skills.find(row);
    return it == skills.end() ? 0 : it->second.hits;
}

inline int row_casts(const MemeMatch& match, int side, std::string_view row) {
    const auto& skills = match.record.side(side).skills;
    const auto it = skills.find(row);
    return it == skills.end() ? 0 : it->second.casts;
}

inline int count_effects(const MemeMatch& match, MemeEffectKind kind) {
    int count = 0;
    for (const MemeEffect& effect : match.effects) {
        count += effect.kind == kind ? 1 : 0;
    }
    return count;
}

inline int count_sounds(const MemeMatch& match, MemeSound sound) {
    int count = 0;
    for (const MemeSound queued : match.sounds) {
        count += queued == sound ? 1 : 0;
    }
    return count;
}

// Collects what is written to the warning log while it lives.
class WarningCatcher {
  public:
    WarningCatcher() {
        _previous = WarningLog::set_sink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~WarningCatcher() { WarningLog::set_sink(std::move(_previous)); }
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    std::vector<std::string> lines;

  private:
    WarningLog::Sink _previous;
};

// The shipped meme data copied into a scratch folder, to change a file at a time.
class DataCopy {
  public:
    DataCopy() {
        for (const auto& entry : std::filesystem::directory_iterator(SHIPPED)) {
            std::filesystem::copy_file(entry.path(), _dir.path() / entry.path().filename());
        }
    }

    std::string folder() const { return _dir.path().string(); }

    nlohmann::json read(const std::string& name) const {
        std::ifstream in(_dir.path() / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    void write(const std::string& name, const nlohmann::json& value) const {
        _dir.write(name + ".json", value.dump(2));
    }
    void write_text(const std::string& name, const std::string& text) const {
        _dir.write(name + ".json", text);
    }
    void remove(const std::string& name) const { std::filesystem::remove(_dir.path() / (name + ".json")); }

  private:
    ScratchDir _dir;
};

}  // namespace meme_test
