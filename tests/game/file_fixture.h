// Scratch files for the presentation tests: short generated sounds standing
// in for the shipped ones, whole-file reads and writes, and a guard that makes
// every atomic write fail while it lives.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/AtomicFile.h"

// A 16-bit mono WAV of a quiet square wave, `seconds` long.
inline void write_wav(const std::filesystem::path& path, double seconds) {
    constexpr uint32_t RATE = 22050;
    const auto frames = static_cast<uint32_t>(std::lround(seconds * RATE));
    const uint32_t data_bytes = frames * 2;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    const auto u16 = [&out](uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    u32(36 + data_bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data_bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        u16(static_cast<uint16_t>((i / 50) % 2 ? 1200 : static_cast<uint16_t>(-1200)));
    }
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes every atomic write fail at the rename while it lives.
class FailingWrites {
  public:
    FailingWrites() {
        AtomicFile::set_fault_hook([](AtomicFile::Stage stage, const std::filesystem::path&) {
            return stage == AtomicFile::Stage::RENAME;
        });
    }
    ~FailingWrites() { AtomicFile::set_fault_hook({}); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};
