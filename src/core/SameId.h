// Whether two ids are the same word. The match asks this of its fighters'
// short ids dozens of times a step, mostly against a fixed id; comparing the
// bytes in place costs less than a call into the string library.
#pragma once

#include <cstddef>
#include <string_view>

constexpr bool same_id(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}
