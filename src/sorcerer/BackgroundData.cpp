/*
 * Reads a background's texts and its passive ids from JSON, through the shared name list reader.
 */
#include "sorcerer/BackgroundData.h"

#include "data/JsonReader.h"
#include "sorcerer/NestedResource.h"

void BackgroundData::read_fields(JsonReader& reader) {
    reader.text("id", id);
    reader.text("display_name", display_name);
    reader.text("description", description);
    NestedResource::read_names(reader, "passive_ids", passive_ids);
}
