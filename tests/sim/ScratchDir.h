// A fresh temporary folder for one test, removed again afterwards, with
// helpers to write a file into it and read one back.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class ScratchDir {
  public:
    ScratchDir() {
        std::random_device seed;
        _path = std::filesystem::temp_directory_path() /
                ("tessaril_sim_" + std::to_string(seed()) + "_" + std::to_string(seed()));
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return _path; }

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
