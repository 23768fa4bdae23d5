// A whole roulette wheel as data: an id, a title and its entries in order.
// A null slot in data stays as an empty slot; the pool refuses such a wheel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "roulette/RouletteEntry.h"

class JsonReader;

class WheelData {
  public:
    static constexpr const char* CLASS_NAME = "WheelData";
    static constexpr const char* DEFAULT_TITLE = "自定义转盘";

    std::string id;
    std::string title = DEFAULT_TITLE;
    std::vector<std::optional<RouletteEntry>> entries;

    // A deep copy to edit without touching the loaded wheel. Entries are held
    // by value, so a plain copy already shares nothing.
    WheelData editable_copy() const { return *this; }

    void read_fields(JsonReader& reader);
};
