// Checks on the web addresses the game hands to the system browser: only
// http and https, with a host, and nothing that could be read as a second
// argument or smuggle control characters into the launcher.
#pragma once

#include <string>
#include <string_view>

class WebUrl {
  public:
    static constexpr std::size_t MAX_LENGTH = 2048;

    // True for "http://host..." and "https://host..." (scheme in any case)
    // with a non-empty host, no whitespace or control characters, and at most
    // MAX_LENGTH bytes.
    static bool is_openable(std::string_view url);
    // The host part ("example.com" of "https://user@example.com:8080/x"),
    // empty when the address has none.
    static std::string host(std::string_view url);

  private:
    static std::string_view _after_scheme(std::string_view url);
};
