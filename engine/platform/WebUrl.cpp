/*
 * Takes web addresses apart by hand, without copying until a host is returned. is_openable()
 * checks length and bytes first, then relies on _after_scheme() and host() for the structure.
 */
#include "engine/platform/WebUrl.h"

#include <cctype>

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be lower case; the cast is needed because
        // tolower() is undefined for negative values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view WebUrl::_after_scheme(std::string_view url) {
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (starts_with_ignoring_case(url, scheme)) {
            return url.substr(scheme.size());
        }
    }
    return {};
}

std::string WebUrl::host(std::string_view url) {
    std::string_view rest = _after_scheme(url);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = rest.rfind('@');
    if (at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    if (!rest.empty() && rest.front() == '[') {
        // A bracketed IPv6 literal keeps its colons.
        const std::size_t close = rest.find(']');
        return close == std::string_view::npos ? std::string() : std::string(rest.substr(0, close + 1));
    }
    return std::string(rest.substr(0, rest.find(':')));
}

bool WebUrl::is_openable(std::string_view url) {
    if (url.empty() || url.size() > MAX_LENGTH) {
        return false;
    }
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return !_after_scheme(url).empty() && !host(url).empty();
}
