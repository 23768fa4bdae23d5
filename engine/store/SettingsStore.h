// An INI-style store of sections and keys with typed values (bool, integer,
// float, string), read from and written to the per-user files. Sections and
// keys keep their order, and a load/save round trip keeps every section, also
// those the reader does not know. Strings are quoted and escaped and floats are
// written with enough digits, so every value reads back exactly as it was set.
//
// A damaged file reads as whatever lines could be parsed; the rest are skipped
// and counted. Saving is atomic (AtomicFile) and reports failure as a status.
// Sections and keys are found through hash indexes, so reading and writing a
// file take time in proportion to its size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/ReadStatus.h"
#include "engine/store/SettingsValue.h"
#include "engine/store/StoreError.h"

class SettingsStore {
  public:
    // Replaces the contents with the file's. Missing and unreadable files leave
    // the store empty; a partly damaged file still reports READ.
    ReadStatus load(const std::filesystem::path& path);
    StoreError save(const std::filesystem::path& path) const;

    // The text form used by load and save; parse replaces the contents.
    void parse(std::string_view text);
    std::string to_text() const;

    // Lines of the last parse that were not understood and were dropped.
    int skipped_lines() const { return _skipped_lines; }

    bool empty() const { return _sections.empty(); }
    void clear();
    bool has_section(std::string_view section) const;
    bool has_key(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    std::optional<SettingsValue> value(std::string_view section, std::string_view key) const;
    // Typed reads give the default when the key is missing or holds another
    // kind of value. Integers and floats read as each other (a float as an
    // integer only when it is finite and fits, truncated toward zero).
    bool get_bool(std::string_view section, std::string_view key, bool fallback) const;
    int64_t get_int(std::string_view section, std::string_view key, int64_t fallback) const;
    double get_float(std::string_view section, std::string_view key, double fallback) const;
    std::string get_string(std::string_view section, std::string_view key, std::string_view fallback) const;

    // Setting a key creates its section when needed.
    void set_value(std::string_view section, std::string_view key, SettingsValue value);
    void set_bool(std::string_view section, std::string_view key, bool value);
    void set_int(std::string_view section, std::string_view key, int64_t value);
    void set_float(std::string_view section, std::string_view key, double value);
    void set_string(std::string_view section, std::string_view key, std::string_view value);

    // Both return whether something was there to erase.
    bool erase_key(std::string_view section, std::string_view key);
    bool erase_section(std::string_view section);

  private:
    struct Entry {
        std::string key;
        SettingsValue value;
    };
    // Finds std::string keys by std::string_view without a copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

    struct Section {
        std::string name;
        std::vector<Entry> entries;
        NameIndex index;  // key -> its place in `entries`; empty while the section is small
    };
    // Smaller sections are searched key by key, which is quicker than a hash
    // for a handful of keys and keeps many small sections light.
    static constexpr std::size_t INDEXED_FROM = 16;

    // Where the parser files the keys it reads.
    struct ParseState {
        std::optional<std::size_t> current;
        bool seen_header = false;
    };

    const Section* _find(std::string_view section) const;
    Section& _find_or_add(std::string_view section);
    std::size_t _section_index(std::string_view section);
    const Entry* _find_entry(std::string_view section, std::string_view key) const;
    bool _parse_header(std::string_view line, ParseState& state);
    bool _parse_entry(std::string_view line, ParseState& state);
    static std::optional<std::size_t> _place_of(const Section& section, std::string_view key);
    static void _set_in(Section& target, std::string_view key, SettingsValue value);
    static void _reindex_keys(Section& section);
    void _reindex_sections();

    std::vector<Section> _sections;
    NameIndex _section_by_name;  // section name -> its place in `_sections`
    int _skipped_lines = 0;
};
