/*
 * Reads a wheel from JSON, leaving its entries to the nested list reader.
 */
#include "roulette/WheelData.h"

#include "data/JsonReader.h"
#include "sorcerer/NestedResource.h"

void WheelData::read_fields(JsonReader& reader) {
    reader.text("id", id);
    reader.text("title", title);
    NestedResource::read_list(reader, "entries", entries);
}
