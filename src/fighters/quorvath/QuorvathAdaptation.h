// Makes a combatant grow resistant to the kinds of attack that hurt it. Each
// category that hurts it gains a layer, at most once per adaptation interval,
// and its layers give a damage reduction that climbs fast for the first
// layers and slowly after, up to a cap. The object only counts and computes:
// the caller decides what it observes and applies the reduction itself.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "data/PassiveParameters.h"
#include "fighters/quorvath/QuorvathWords.h"

class CombatantDefinition;
class DuelTechniqueData;

class QuorvathAdaptation {
  public:
    // Used when the parameters lack a key (or hold an unusable number).
    static constexpr double DEFAULT_EARLY_STACKS = 4.0;
    static constexpr double DEFAULT_PER_STACK = 0.2;
    static constexpr double DEFAULT_LATE_PER_STACK = 0.025;
    static constexpr double DEFAULT_CAP = 0.9;
    static constexpr double DEFAULT_INTERVAL = 1.5;
    // Slack for comparing sums of steps against the cap and the interval.
    static constexpr double EPSILON = 0.000001;
    static constexpr const char* WAITING_SUMMARY = QuorvathWords::WAITING;

    explicit QuorvathAdaptation(PassiveParameters parameters = {});

    // The current damage reduction of the category, 0 to the cap.
    double reduction(std::string_view category) const;
    // Reports that the category hurt the combatant by `applied` at `now`;
    // true when that added a layer.
    bool observe(std::string_view category, double now, double applied);
    // One line for the HUD. A latest category without a caption of its own
    // is named `uncaptioned` when that is given (an arena fighter's hit of a
    // kind of its own, named as the battle record names it), else by its
    // bare name.
    std::string summary(std::string_view uncaptioned = {}) const;

    const PassiveParameters& parameters() const { return _parameters; }
    const std::map<std::string, int, std::less<>>& layers() const { return _layers; }
    int layers_of(std::string_view category) const;
    const std::map<std::string, double, std::less<>>& last_exposure() const { return _last_exposure; }
    int turns() const { return _turns; }
    const std::string& last_category() const { return _last_category; }

    // The tuning in force, each a usable number.
    double early_stacks() const;
    double per_stack() const;
    double late_per_stack() const;
    // Kept within 0..1: a reduction above 1 would turn hits into heals.
    double cap() const;
    double interval() const;

    // The caption of a category on the summary line; the name itself when it has none.
    static std::string label(std::string_view category);
    // The definition's technique behind an attack key, with the aliases the
    // duel uses; null when there is none.
    static const DuelTechniqueData* attack_data(const CombatantDefinition& definition, std::string_view key);
    static std::string category_for(const CombatantDefinition& definition, std::string_view key);
    static bool bypasses(const CombatantDefinition& definition, std::string_view key);

  private:
    double _number(std::string_view name, double fallback) const;
    double _reduction_for_layers(int layers) const;
    bool _within_interval(std::string_view category, double now) const;
    // The category's own caption; null when it has none.
    static const char* _caption(std::string_view category);

    PassiveParameters _parameters;
    std::map<std::string, int, std::less<>> _layers;
    std::map<std::string, double, std::less<>> _last_exposure;
    int _turns = 0;
    std::string _last_category;
};
