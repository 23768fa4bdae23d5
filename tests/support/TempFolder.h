// A fresh folder under the system temp dir for one test, removed with
// everything in it when the test ends, with helpers that write a file into it
// and read one back; and an environment variable set for a test's length. The one temporary
// folder of every suite (`ScratchDir` is its older name).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

    // Writes `text` to the relative path (folders made as needed); returns the full path.
    std::string write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // A file's whole bytes; empty when it cannot be read.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path _path;
};

using ScratchDir = TempFolder;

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
