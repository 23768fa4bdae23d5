// What the duel views' effect drawings read: the game clock, whether play is
// paused, the fighters' poses, technique data, the punch reach, the technique
// duel's settings and its latest impact feedback. A match is one; the arena's
// shared effects layer offers the same reading over an arena match, so the
// same drawings serve both.
#pragma once

#include <optional>
#include <string_view>

#include "duel/DuelFighterPose.h"
#include "duel/ImpactFeedback.h"

class DuelTechniqueData;
class DuelV2Settings;

class DuelEffectSource {
  public:
    virtual ~DuelEffectSource() = default;

    virtual double effect_clock() const = 0;
    virtual bool effect_paused() const = 0;
    // The pose in drawing slot 0 or 1 (for a match, the fighter of that side).
    virtual DuelFighterPose effect_pose(int slot) const = 0;
    // A technique of the drawn fighter `identity` (0 or 1), or null.
    virtual const DuelTechniqueData* effect_skill_data(int identity, std::string_view key) const = 0;
    virtual double effect_punch_range() const = 0;
    // Null where there are no technique-duel settings (the base match).
    virtual const DuelV2Settings* effect_settings() const = 0;
    virtual int effect_feedback_serial() const = 0;
    virtual std::optional<ImpactFeedback> effect_feedback() const = 0;
};
