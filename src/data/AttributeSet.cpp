#include "data/AttributeSet.h"

#include "data/JsonReader.h"

std::map<std::string, double> AttributeSet::values() const {
    return {{"max_health", max_health},
            {"attack", attack},
            {"defense", defense},
            {"max_energy", max_energy},
            {"speed", speed}};
}

void AttributeSet::read_fields(JsonReader& reader) {
    // Far beyond any fair fighter, yet short of numbers that break the sums.
    reader.number("max_health", max_health, 1.0, 100000.0);
    reader.number("attack", attack, 0.0, 10000.0);
    reader.number("defense", defense, 0.0, 10000.0);
    reader.number("max_energy", max_energy, 1.0, 100000.0);
    reader.number("speed", speed, 0.0, 10000.0);
}
