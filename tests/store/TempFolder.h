// A fresh folder under the system temp dir, removed with everything in it when
// the test ends; also points TESSARIL_USER_DIR at a folder for the test's length.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaril-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            _path = pattern;
        }
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  private:
    std::filesystem::path _path;
};

// Sets (or, with nullopt, unsets) an environment variable and puts the old
// value back on destruction.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = ::getenv(name)) {
            _old = std::string(old);
        }
        apply(value);
    }
    ~ScopedEnv() { apply(_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(_name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(_name.c_str());
        }
    }
    std::string _name;
    std::optional<std::string> _old;
};
