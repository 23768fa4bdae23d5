// A small stand-in for a match behind the battle view's two sources: every
// answer is a plain member a test sets, so a test draws exactly the state it
// means to check.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/DuelDomainData.h"
#include "duel/DuelFighter.h"
#include "duel/DuelViewSource.h"
#include "fighters/FighterRoster.h"

// The overrides read the public members at the time of the call, so a test may change a member
// between two draws and the next query sees it. Fighters, lists, clash and domains are handed out
// by reference or pointer into this object, which must therefore outlive whatever holds them.
// Nothing here advances by itself: time, effects and projectiles stay as the test left them.
class FakeDuelSource : public DuelViewSource {
  public:
    FakeDuelSource() {
        // The technique duel's pair, so each side is drawn by its own fighter's drawing.
        fighters[0].definition.id = FighterRoster::VEYL_ID;
        fighters[0].definition.display_name = "维尔";
        fighters[1].definition.id = FighterRoster::MORRAK_ID;
        fighters[1].definition.display_name = "莫拉克";
        for (int side = 0; side < 2; ++side) {
            fighters[side].health.reset(1000.0);
            // The sides differ in both x and y and lie inside the 1000 by 1400 arena, so a mix-up
            // of sides shows in either coordinate.
            fighters[side].pos = side == 0 ? Vec2{300.0, 800.0} : Vec2{700.0, 600.0};
        }
        // Only side 0 is given a barrier health here and only side 1 a break ratio; the other
        // value of each keeps its default.
        domains[0].barrier_health = 100.0;
        domains[1].break_damage_ratio = 0.12;
    }

    std::array<DuelFighter, 2> fighters;
    std::vector<DuelEffect> effects;
    std::vector<DuelProjectile> projectiles;
    std::vector<DuelField> fields;
    double elapsed = 0.0;
    bool paused = false;
    bool ended = false;
    int player_index = 0;
    int difficulty = 0;
    double finish_time = 0.0;
    bool morrak_true_form = false;
    std::optional<DomainClash> clash;
    std::optional<ClearveilInsight> insight;
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string first.
    std::map<std::string, double, std::less<>> windups{
        {"blue", 0.18}, {"red", 0.24}, {"punch", 0.06}, {"super", 1.2}};
    Vec2 arena{1000.0, 1400.0};
    std::array<DuelDomainData, 2> domains;
    // Setting a side to false makes view_domain_data answer null for it while its entry in domains
    // stays as it was.
    std::array<bool, 2> has_domain{true, true};
    std::array<double, 2> upkeep{0.0, 6.0};

    // The clock is the plain elapsed value; setting paused does not hold it back.
    double effect_clock() const override { return elapsed; }
    bool effect_paused() const override { return paused; }
    // Built anew on each call from the fighter's present state, with the same side fallback as
    // view_fighter.
    DuelFighterPose effect_pose(int slot) const override { return DuelFighterPose::of(view_fighter(slot)); }
    // Skill data, settings and feedback are fixed at their "nothing there" answers and cannot be
    // set by a test.
    const DuelTechniqueData* effect_skill_data(int, std::string_view) const override { return nullptr; }
    double effect_punch_range() const override { return 180.0; }
    const DuelV2Settings* effect_settings() const override { return nullptr; }
    int effect_feedback_serial() const override { return 0; }
    std::optional<ImpactFeedback> effect_feedback() const override { return std::nullopt; }

    // Any side other than 1 means side 0, so even -1 stays inside the array.
    const DuelFighter& view_fighter(int side) const override { return fighters[side == 1 ? 1 : 0]; }
    const std::vector<DuelEffect>& view_effects() const override { return effects; }
    const std::vector<DuelProjectile>& view_projectiles() const override { return projectiles; }
    const std::vector<DuelField>& view_fields() const override { return fields; }
    int view_player_index() const override { return player_index; }
    bool view_ended() const override { return ended; }
    int view_difficulty() const override { return difficulty; }
    double view_finish_time() const override { return finish_time; }
    bool view_morrak_true_form() const override { return morrak_true_form; }
    const std::optional<DomainClash>& view_clash() const override { return clash; }
    // As the match: "黑闪" while the fighter's black flash is ready and the attack prompt is asked.
    std::string view_melee_prompt(int side, bool attack) const override {
        return attack && view_fighter(side).flash_ready > 0.0 ? "黑闪" : "";
    }
    std::optional<ClearveilInsight> view_clearveil_insight() const override { return insight; }
    double view_cast_windup(int, std::string_view key) const override {
        const auto it = windups.find(key);
        // A key without an entry means no windup, 0.0, and the lookup adds nothing to the map. The
        // side is ignored, so both fighters share the table.
        return it == windups.end() ? 0.0 : it->second;
    }
    Vec2 view_arena_size() const override { return arena; }
    const DuelDomainData* view_domain_data(int side) const override {
        return has_domain[side == 1 ? 1 : 0] ? &domains[side == 1 ? 1 : 0] : nullptr;
    }
    double view_amplification_upkeep(int side) const override { return upkeep[side == 1 ? 1 : 0]; }
};
