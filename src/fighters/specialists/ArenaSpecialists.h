// The specialists module, owned by the roster expansion module as its
// `specialists`: the weapon, weapon-switch, speech, three-core, companion and
// prequel companion fighters. It holds the per-side state the match reads in
// its permission, damage, movement and reach rules (suppression, weapons,
// stances, forms and cores, guided moves) and owns the two companion
// sub-modules, `lioren` and `prequel`, which are reached through it and never
// called twice. It acts only for its own fighters.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "fighters/FighterModule.h"
#include "fighters/specialists/CompanionUnit.h"
#include "fighters/specialists/GuidedMove.h"
#include "fighters/specialists/LiorenMechanics.h"
#include "fighters/specialists/LiorenPrequel.h"
#include "fighters/specialists/SpecialistKeys.h"

class ArenaSpecialists : public FighterModule {
  public:
    static constexpr std::span<const std::string_view> SPEECH{SpecialistKeys::SPEECH};
    static constexpr int CORES = 3;
    // The effects it posts by default.
    static constexpr double EFFECT_RADIUS = 140.0;
    static constexpr double EFFECT_LIFE = 0.4;
    static constexpr double MARTIAL_MAX = 100.0;
    // The companion fighter's domain cut: its kind, and the effect at the enemy.
    static constexpr std::string_view DOMAIN_CUT = "lioren_domain";
    static constexpr double DOMAIN_CUT_LIFE = 0.25;
    static constexpr double DOMAIN_CUT_RADIUS = 140.0;
    static constexpr Vec2 DOMAIN_CUT_REACH{100.0, 0.0};

    std::unique_ptr<FighterModule> clone() const override {
        return std::make_unique<ArenaSpecialists>(*this);
    }
    FighterFamily family() const override { return FighterFamily::specialists; }
    // The four module keys of the fighter's row in button order (the
    // prequel's third is its copied speech); empty for anyone else.
    std::vector<std::string> keys(const DuelV2Match& match, int side) const override;
    std::optional<double> receive(DuelV2Match& match, int victim, double amount) override;
    // The other side's companion unit while it stands on the field.
    std::vector<ArenaUnit*> targets(DuelV2Match& match, int side) override;
    // The companion fighter's domain cuts its enemy once a tick while its sure hit holds.
    void act_in_domain(DuelV2Match& match, int side, double active) override;
    bool sure_hit_carries(const DuelV2Match& match, int attacker, std::string_view kind) const override;

    // Posts "specialist_" + key through the match.
    void effect(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 target,
                double radius = EFFECT_RADIUS, double life = EFFECT_LIFE) const;
    // Clears the enemy's shots along the line; the weapon-switch fighter's nullifying swing.
    void dispel_line(DuelV2Match& match, int side, Vec2 origin, Vec2 end, double width);
    // Adds martial points to the weapon fighter, within 0..MARTIAL_MAX.
    void gain_martial(const DuelV2Match& match, int side, double amount);

    LiorenMechanics lioren;
    LiorenPrequel prequel;

    // --- per side, read by the match ---
    std::array<double, 2> counter{0.0, 0.0};  // seconds of the weapon fighter's counter stance
    std::array<double, 2> focus{0.0, 0.0};    // seconds of its weapon release
    std::array<int, 2> rennoa_weapon{0, 0};   // 0 bare hands, 1 polearm, 2 dagger
    std::array<double, 2> martial{0.0, 0.0};
    std::array<double, 2> cloud{0.0, 0.0};  // seconds of the three-section staff state
    std::array<int, 2> weapon{0, 0};        // 0 the nullifying blade, 1 the soul blade
    std::array<bool, 2> stowed{false, false};
    std::array<int, 2> chain_mode{0, 0};         // 0 pull self, 1 pull enemy, 2 nullify
    std::array<double, 2> suppressed{0.0, 0.0};  // seconds the side's techniques stay nullified
    std::array<std::optional<GuidedMove>, 2> moves;
    std::array<int, 2> form{0, 0};  // the three-core fighter's active core
    std::array<std::array<bool, CORES>, 2> cores{{{true, true, true}, {true, true, true}}};
    std::array<std::optional<CompanionUnit>, 2> sevras;  // the side's companion unit on the field
    int serial = 0;                                      // counter of the module's evasion ids
};
