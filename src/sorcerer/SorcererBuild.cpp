/*
 * Fills a build from a JSON reader: the name is read directly, while the attributes, domain,
 * techniques and backgrounds go through NestedResource.
 */
#include "sorcerer/SorcererBuild.h"

#include "data/JsonReader.h"
#include "sorcerer/NestedResource.h"

void SorcererBuild::read_fields(JsonReader& reader) {
    reader.text("sorcerer_name", sorcerer_name);
    NestedResource::read_one(reader, "attributes", attributes);
    NestedResource::read_one(reader, "domain", domain);
    NestedResource::read_list(reader, "techniques", techniques);
    NestedResource::read_list(reader, "backgrounds", backgrounds);
}
