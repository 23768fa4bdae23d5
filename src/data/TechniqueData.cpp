/*
 * Reads a technique's basic fields by key, giving power the limits 0 and 100.
 */
#include "data/TechniqueData.h"

#include "data/JsonReader.h"

void TechniqueData::read_fields(JsonReader& reader) {
    reader.text("id", id);
    reader.text("display_name", display_name);
    reader.text("description", description);
    reader.number("power", power, 0.0, 100.0);
}
