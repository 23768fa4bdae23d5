/*
 * Reads a domain from JSON, handling the scene path by hand because it may be null.
 */
#include "sorcerer/DomainData.h"

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

void DomainData::read_fields(JsonReader& reader) {
    reader.text("id", id);
    reader.text("display_name", display_name);
    reader.text("description", description);
    reader.number("amplitude", amplitude);
    if (const nlohmann::json* scene = reader.raw("effect_scene")) {
        if (scene->is_null()) {
            // Null clears the path, while an absent key skips this block and keeps it. Any other
            // type is reported.
            effect_scene.reset();
        } else if (scene->is_string()) {
            effect_scene = scene->get<std::string>();
        } else {
            reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, reader.path("effect_scene"),
                                "expected a resource path or null");
        }
    }
}
