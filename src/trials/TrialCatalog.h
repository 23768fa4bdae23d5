// The fixed tables of the trials (the twelve entries, the four levels and the
// custom level's starting tuning) and the achievements file that keeps each
// trial's wins and best time per level. Constants and static calls only.
//
// The file is a settings store with one section per trial and level that has
// a success: the id for level 0, "id@level" above ("fists@2"), each with the
// keys "wins" and "best". Sections it does not know are kept untouched. A file
// that cannot be read, or only partly, is first kept under a ".damaged.N" name
// (a second link or a copy; the main file stays where it is until the new one
// replaces it in one atomic rename), so a damaged file never silently takes
// every earlier record with it, and a save cut off at any moment leaves either
// the whole old file or the whole new one.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "trials/TrialDifficulty.h"
#include "trials/TrialEntry.h"
#include "trials/TrialRecord.h"
#include "trials/TrialSaveResult.h"
#include "trials/TrialTuning.h"

class SettingsStore;

class TrialCatalog {
  public:
    static constexpr std::size_t ITEM_COUNT = 12;
    static constexpr int LEVEL_COUNT = 4;
    static constexpr int CUSTOM_LEVEL = 3;
    // In the order of the picker, the records panel and the achievements count.
    static const std::array<TrialEntry, ITEM_COUNT> ITEMS;
    static const std::array<TrialDifficulty, LEVEL_COUNT> DIFFICULTIES;
    static constexpr TrialTuning CUSTOM_DEFAULTS{};

    // The achievements file's name in the per-user folder.
    static constexpr std::string_view SAVE_FILE = "trial_achievements.cfg";
    static constexpr std::string_view WINS_KEY = "wins";
    static constexpr std::string_view BEST_KEY = "best";
    static constexpr std::string_view DAMAGED_SUFFIX = ".damaged.";
    // Shown on the result panel when a success could not be saved.
    static constexpr std::string_view SAVE_FAILED_TEXT = "记录保存失败，请检查存储空间";

    // The achievements file in the current per-user folder.
    static std::filesystem::path save_path();

    // The entry with that id, or none.
    static std::optional<TrialEntry> entry(std::string_view id);
    // The level clamped to 0..3.
    static int clamp_level(int level);
    static const TrialDifficulty& difficulty(int level);
    // The file section of a trial at a level: the id, or "id@level" above 0.
    static std::string section_name(std::string_view id, int level);

    // Every catalogue trial with a section for the level, by id. A missing or
    // unreadable file reads as no records.
    static std::map<std::string, TrialRecord> records(const std::filesystem::path& path = save_path(),
                                                      int level = 0);
    // Records one success: one more win, and the best time if this one is
    // shorter. Writes the whole file atomically and says how that went.
    static TrialSaveResult record(std::string_view id, double seconds,
                                  const std::filesystem::path& path = save_path(), int level = 0);

  private:
    static TrialRecord _read_record(const SettingsStore& store, const std::string& section);
    static void _add_success(SettingsStore& store, const std::string& section, double seconds);
    static std::optional<std::filesystem::path> _keep_copy(const std::filesystem::path& path);
    static bool _is_folder(const std::filesystem::path& path);
    static std::optional<std::filesystem::path> _move_aside(const std::filesystem::path& path);
    // Undoes the keeping after a failed write: removes a copy, or moves a
    // moved folder back. True when the copy is gone.
    static bool _drop_copy(const std::filesystem::path& copy, const std::filesystem::path& path, bool moved);
};
