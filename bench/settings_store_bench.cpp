// settings_store_bench: how long the settings store takes to write and read
// back a large file, for two shapes of file: one section holding every key (a
// settings file grown by hand or by a runaway writer) and many small sections
// (an achievements file with thousands of trial records). Each shape is timed
// at a small size and at the full size; reading and writing must take time in
// proportion to the size, so the full size may take at most about its share.
//
//   settings_store_bench [--megabytes N] [--check]
//
// Prints one JSON line per shape. With --check, exits with 1 when a full-size
// read or write takes more than 3 times its size's share of the small one's.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// About `bytes` of settings text in the given shape.
SettingsStore build(std::size_t bytes, bool one_section) {
    SettingsStore store;
    const std::string value(40, 'v');
    std::size_t written = 0;
    for (std::size_t i = 0; written < bytes; ++i) {
        if (one_section) {
            const std::string key = "key_" + std::to_string(i);
            store.set_string("settings", key, value);
            written += key.size() + value.size() + 4;
        } else {
            const std::string section = "trial_" + std::to_string(i) + "@2";
            store.set_int(section, "wins", static_cast<int64_t>(i));
            store.set_float(section, "best", 41.7 + static_cast<double>(i));
            written += section.size() + 30;
        }
    }
    return store;
}

struct Timing {
    std::size_t bytes = 0;
    std::size_t sections = 0;
    double write_s = 0.0;
    double read_s = 0.0;
};

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Timing measure(const std::filesystem::path& path, std::size_t bytes, bool one_section) {
    Timing timing;
    const SettingsStore store = build(bytes, one_section);
    auto start = Clock::now();
    if (store.save(path) != StoreError::OK) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(2);
    }
    timing.write_s = seconds_since(start);
    timing.bytes = std::filesystem::file_size(path);
    timing.sections = store.sections().size();
    SettingsStore loaded;
    start = Clock::now();
    if (loaded.load(path) != ReadStatus::READ || loaded.sections().size() != store.sections().size()) {
        std::fprintf(stderr, "cannot read %s back\n", path.c_str());
        std::exit(2);
    }
    timing.read_s = seconds_since(start);
    return timing;
}

// How much longer than its share of the small run the full run took.
double excess(double full, double small, double share) {
    return small > 0.0 ? full / (small * share) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    double megabytes = 10.0;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc) {
            megabytes = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else {
            std::fprintf(stderr, "usage: settings_store_bench [--megabytes N] [--check]\n");
            return 2;
        }
    }
    const auto full = static_cast<std::size_t>(megabytes * 1024.0 * 1024.0);
    const std::size_t small = full / 10;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaril_store_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    bool linear = true;
    for (const bool one_section : {true, false}) {
        const std::filesystem::path path = folder / (one_section ? "one_section.cfg" : "many_sections.cfg");
        const Timing little = measure(path, small, one_section);
        const Timing big = measure(path, full, one_section);
        const double share = static_cast<double>(big.bytes) / static_cast<double>(little.bytes);
        const double write_excess = excess(big.write_s, little.write_s, share);
        const double read_excess = excess(big.read_s, little.read_s, share);
        std::printf(
            "{\"shape\":\"%s\",\"bytes\":%zu,\"sections\":%zu,\"write_s\":%.3f,\"read_s\":%.3f,"
            "\"write_MB_per_s\":%.1f,\"read_MB_per_s\":%.1f,\"small_bytes\":%zu,\"small_write_s\":%.4f,"
            "\"small_read_s\":%.4f,\"write_excess\":%.2f,\"read_excess\":%.2f}\n",
            one_section ? "one_section" : "many_sections", big.bytes, big.sections, big.write_s, big.read_s,
            big.bytes / 1048576.0 / big.write_s, big.bytes / 1048576.0 / big.read_s, little.bytes,
            little.write_s, little.read_s, write_excess, read_excess);
        linear = linear && write_excess <= 3.0 && read_excess <= 3.0;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (check && !linear) {
        std::printf("not linear: the full size took more than 3 times its share of the small one\n");
        return 1;
    }
    return 0;
}
