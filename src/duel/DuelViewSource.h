// What a battle view reads of a match to draw a whole frame: the effect
// drawings' source, plus the fighters in full, the effect, projectile and
// field lists, who the player is, the end and its finish clock, the clash and
// the queries the fighter rings, telegraphs and HUD ask. Only a match
// implements it; the arena's shared effects layer offers just the effect
// source. Operations a later generation may lack are probed: their answer can
// be "not offered".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "duel/ClearveilInsight.h"
#include "duel/DomainClash.h"
#include "duel/DuelEffect.h"
#include "duel/DuelEffectSource.h"
#include "duel/DuelField.h"
#include "duel/DuelProjectile.h"
#include "duel/MatchWords.h"
#include "duel/ShownWord.h"

class DuelDomainData;
class DuelFighter;

class DuelViewSource : public DuelEffectSource {
  public:
    // Side 0 or 1; any other index reads as side 0.
    virtual const DuelFighter& view_fighter(int side) const = 0;
    virtual const std::vector<DuelEffect>& view_effects() const = 0;  // oldest first
    virtual const std::vector<DuelProjectile>& view_projectiles() const = 0;
    virtual const std::vector<DuelField>& view_fields() const = 0;

    virtual int view_player_index() const = 0;
    virtual bool view_ended() const = 0;
    virtual int view_difficulty() const = 0;
    // Real time since the end.
    virtual double view_finish_time() const = 0;
    // The second fixed fighter shows its true form (its second phase).
    virtual bool view_morrak_true_form() const = 0;
    virtual const std::optional<DomainClash>& view_clash() const = 0;

    // The melee cue over a fighter ("黑闪" while its black flash is ready and `attack` is set).
    virtual std::string view_melee_prompt(int side, bool attack) const = 0;
    virtual std::optional<ClearveilInsight> view_clearveil_insight() const = 0;
    virtual double view_cast_windup(int side, std::string_view key) const = 0;
    virtual Vec2 view_arena_size() const = 0;
    // The side's domain technique, or null.
    virtual const DuelDomainData* view_domain_data(int side) const = 0;
    // Energy per second the side's amplification drains while it is on.
    virtual double view_amplification_upkeep(int side) const = 0;

    // The words the match can show, besides its fighters' own (each fighter's
    // drawing adds those), with the kind of effect that carries each.
    virtual void view_shown_words(std::vector<ShownWord>& words) const {
        words.insert(words.end(), MatchWords::SHOWN.begin(), MatchWords::SHOWN.end());
    }

    // --- probed: not offered unless a generation answers ---
    // The warning circle of side 0's super wind-up (the trial's boss casts).
    virtual std::optional<double> view_boss_warning_radius() const { return std::nullopt; }
};
