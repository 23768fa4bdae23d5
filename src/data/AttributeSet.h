// The five base attributes of a fighter: health, attack, defense, energy and
// speed. Fighter definitions extend it; the build roulette reads `values()`.
#pragma once

#include <map>
#include <string>

class JsonReader;

class AttributeSet {
  public:
    double max_health = 1000.0;  // 1..100000 maximum hit points (`base_hp`)
    double attack = 50.0;  // 0..10000, the unit of punch, black-flash and technique damage (`base_attack`)
    double defense = 0.0;  // 0..10000, flat amount taken off each technique-duel hit
    double max_energy = 100.0;  // 1..100000
    double speed = 280.0;       // 0..10000 walking speed, units per second (`base_speed`)

    AttributeSet() = default;
    AttributeSet(const AttributeSet&) = default;
    AttributeSet& operator=(const AttributeSet&) = default;
    AttributeSet(AttributeSet&&) = default;
    AttributeSet& operator=(AttributeSet&&) = default;
    virtual ~AttributeSet() = default;

    double base_hp() const { return max_health; }
    double base_attack() const { return attack; }
    double base_speed() const { return speed; }

    // The five attributes keyed by their field names.
    std::map<std::string, double> values() const;

    // Health and energy are kept at 1 or more (rules divide by them), the
    // others at 0 or more.
    virtual void read_fields(JsonReader& reader);
};
