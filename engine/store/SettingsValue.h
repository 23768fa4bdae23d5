// One typed value of the settings store: a bool, an integer, a float or a string.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

using SettingsValue = std::variant<bool, int64_t, double, std::string>;
