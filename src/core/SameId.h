// Whether two ids are the same word. The match asks this of its fighters'
// short ids dozens of times a step, mostly against a fixed id; two
// overlapping word loads settle an id of 4 to 16 bytes without a call into
// the string library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace same_id_detail {

template <typename Word>
Word word_at(std::string_view s, size_t at) {
    Word word;
    std::memcpy(&word, s.data() + at, sizeof word);
    return word;
}

template <typename Word>
bool ends_match(std::string_view a, std::string_view b) {
    const size_t last = a.size() - sizeof(Word);
    return word_at<Word>(a, 0) == word_at<Word>(b, 0) && word_at<Word>(a, last) == word_at<Word>(b, last);
}

}  // namespace same_id_detail

inline bool same_id(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    if (n >= 8 && n <= 16) {
        return same_id_detail::ends_match<uint64_t>(a, b);
    }
    if (n >= 4 && n < 8) {
        return same_id_detail::ends_match<uint32_t>(a, b);
    }
    return a == b;
}
