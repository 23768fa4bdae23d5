/*
 * Fills one character from its JSON file. The choice index fixes the key and the skill kind, the
 * file supplies names, images and numbers, and the kind then decides how the nested skill object
 * is read. Problems gather in one status shared by both readers.
 */
#include "meme_brawl/MemeCharacter.h"

#include <nlohmann/json.hpp>

#include "data/DataLoader.h"

namespace {

constexpr std::string_view SKILL_KEY = "skill";

}  // namespace

LoadStatus MemeCharacter::load(std::string_view resource_path, int index) {
    // An index outside the roster loads as choice 0, which keeps both table lookups in range. The
    // kind has to be set before read_fields, which hands it to the skill.
    const int choice = MemeRoster::valid_index(index) ? index : 0;
    key = std::string(MemeRoster::KEYS[choice]);
    kind = MemeRoster::SKILLS[choice];

    nlohmann::json object;
    LoadStatus status = DataLoader::read_object(resource_path, object);
    if (!status.ok()) {
        return status;
    }
    JsonReader reader(object, status);
    read_fields(reader);
    reader.report_unknown_fields();
    return status;
}

void MemeCharacter::read_fields(JsonReader& reader) {
    reader.text("character_name", character_name);
    reader.text("contributor", contributor);
    reader.text("portrait", portrait);
    reader.text("intro_portrait", intro_portrait);
    reader.text("cast_portrait", cast_portrait);
    reader.text("hurt_portrait", hurt_portrait);
    reader.text("awakened_portrait", awakened_portrait);
    reader.number("hp", hp, 1.0, 1000000.0);
    reader.number("speed", speed, 0.0, 5000.0);
    reader.number("contact", contact, 0.0, 100000.0);

    // A missing skill and one that is not an object are reported as different issues; both stop
    // here, because the nested reader needs an object.
    const nlohmann::json* skill_object = reader.raw(SKILL_KEY);
    if (skill_object == nullptr) {
        reader.status().add(LoadStatus::Issue::Kind::INVALID_VALUE, reader.path(SKILL_KEY), "required");
        return;
    }
    if (!skill_object->is_object()) {
        reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, reader.path(SKILL_KEY),
                            "expected an object");
        return;
    }
    JsonReader skill_reader(*skill_object, reader.status(), reader.path(SKILL_KEY));
    skill.read_fields(skill_reader, kind);
    skill_reader.report_unknown_fields();
}
