#include "trials/TrialCatalog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <system_error>

#include "engine/store/SettingsStore.h"
#include "engine/store/UserFolder.h"

namespace {

// More damaged copies than this and the folder needs a human, not another copy.
constexpr int MAX_DAMAGED_COPIES = 10000;

// A stored time that can stand as a best: a finite number of seconds, not negative.
bool usable_time(double seconds) {
    return std::isfinite(seconds) && seconds >= 0.0;
}

bool exists_at(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status: a dangling link still occupies the name.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// Keeps the file under the first free ".damaged.N" name through `keep`, which
// answers how its try went; a name taken meanwhile is passed over.
std::optional<std::filesystem::path> keep_under_free_name(
    const std::filesystem::path& path,
    const std::function<std::error_code(const std::filesystem::path&, const std::filesystem::path&)>& keep) {
    for (int n = 1; n <= MAX_DAMAGED_COPIES; ++n) {
        std::filesystem::path copy = path;
        copy += std::string(TrialCatalog::DAMAGED_SUFFIX) + std::to_string(n);
        if (exists_at(copy)) {
            continue;
        }
        const std::error_code error = keep(path, copy);
        if (!error) {
            return copy;
        }
        if (error != std::errc::file_exists) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

constinit const std::array<TrialEntry, TrialCatalog::ITEM_COUNT> TrialCatalog::ITEMS = {
    TrialEntry{"limitless", "最强的不止澈幕", 0,
               "关闭澈幕。苍拳伤害 +30%；命中后 3 秒内移速 +20%、拳击前后摇缩短 20%。再次命中刷新，不叠加。",
               "击败莫拉克"},
    TrialEntry{"forces", "苍引，赫返", 0, "苍、赫伤害降低 50%。苍吸引力 ×2，赫斥力 ×2.5。", "击败莫拉克"},
    TrialEntry{"fusion", "虚式的答案", 0, "苍、赫伤害降低 50%，茈伤害 +50%。",
               "实际完成苍赫合流，并用合流产生的茈完成最后一击"},
    TrialEntry{"domain", "结界破碎之后", 0, "莫拉克领域持续时间 ×2。维尔伤害 +20%，技能冷却缩短 30%。",
               "在莫拉克生效的领域内击败莫拉克"},
    TrialEntry{"alone", "不借神将", 1, "禁止召唤奎尔瓦、进入原身。领域开启消耗降低 50%。",
               "以初始形态击败维尔"},
    TrialEntry{"infinite_fist", "以拳触及无限", 1,
               "莫拉克仅可拳击，展延常驻；拳击前后摇缩短 50%、伤害 "
               "+50%。禁止领域、术式、治疗、召唤与原身。保留移动、冲刺、防御。",
               "本局至少打出 3 次黑闪并获胜"},
    TrialEntry{"world", "斩断最强", 1, "沿用沃斯特决战规则。通过奎尔瓦适应并示范斩击，领悟空间斩。",
               "经奎尔瓦适应解锁空间斩，并用空间斩完成最后一击"},
    TrialEntry{"fists", "拳锋相接", TrialEntry::CHOICE_SIDE,
               "双方只可拳击，关闭澈幕、领域、所有术式与治疗。禁止召唤与原身。保留移动、冲刺、防御。",
               "本局至少打出 8 次黑闪并获胜"},
    TrialEntry{"reverse", "反转生死", TrialEntry::CHOICE_SIDE, "沿用沃斯特决战规则。把握治疗时机，完成逆转。",
               "生命曾低于 20%，随后通过反转术式恢复至 40% 以上，最终获胜"},
    TrialEntry{"last", "最后的底牌", 0, "沿用沃斯特决战规则。保留足够生命，迎战莫拉克原身二阶段。",
               "触发莫拉克原身二阶段，并击败原身莫拉克"},
    TrialEntry{"challenger", "你才是挑战者", 1,
               "开局锁定莫拉克，蓄力后投出双倍伤害直线茈。苍停留 +10 秒，最多 2 个。维尔生命低于 20% "
               "时，以自身为圆心释放一次 3000 基础伤害的无限制茈，预警 1.2 秒。",
               "操控莫拉克，击败维尔"},
    TrialEntry{"dead_line", "斩断空间的死线", 0,
               "开战10秒解锁空间斩：冷却减半、伤害-30%。奎尔瓦生命减半。奎尔瓦死亡且莫拉克生命低于20%"
               "时，一次双倍标准伤害终结空间斩；预警0.3秒，可极限闪避。",
               "操控维尔，击败莫拉克"},
};

constinit const std::array<TrialDifficulty, TrialCatalog::LEVEL_COUNT> TrialCatalog::DIFFICULTIES = {
    TrialDifficulty{"普通", 0.3},
    TrialDifficulty{"困难", 0.25},
    TrialDifficulty{"极限", 0.2},
    TrialDifficulty{"自定义", std::nullopt},
};

std::filesystem::path TrialCatalog::save_path() {
    return UserFolder::file(SAVE_FILE);
}

std::optional<TrialEntry> TrialCatalog::entry(std::string_view id) {
    for (const TrialEntry& item : ITEMS) {
        if (item.id == id) {
            return item;
        }
    }
    return std::nullopt;
}

int TrialCatalog::clamp_level(int level) {
    return std::clamp(level, 0, LEVEL_COUNT - 1);
}

const TrialDifficulty& TrialCatalog::difficulty(int level) {
    return DIFFICULTIES[static_cast<std::size_t>(clamp_level(level))];
}

std::string TrialCatalog::section_name(std::string_view id, int level) {
    const int clamped = clamp_level(level);
    std::string name(id);
    if (clamped != 0) {
        name += "@" + std::to_string(clamped);
    }
    return name;
}

std::map<std::string, TrialRecord> TrialCatalog::records(const std::filesystem::path& path, int level) {
    std::map<std::string, TrialRecord> found;
    SettingsStore store;
    if (store.load(path) != ReadStatus::READ) {
        return found;
    }
    for (const TrialEntry& item : ITEMS) {
        const std::string section = section_name(item.id, level);
        if (store.has_section(section)) {
            found.emplace(std::string(item.id), _read_record(store, section));
        }
    }
    return found;
}

TrialRecord TrialCatalog::_read_record(const SettingsStore& store, const std::string& section) {
    TrialRecord record;
    record.wins = std::max<int64_t>(0, store.get_int(section, WINS_KEY, 0));
    const double best = store.get_float(section, BEST_KEY, 0.0);
    record.best = usable_time(best) ? best : 0.0;
    return record;
}

TrialSaveResult TrialCatalog::record(std::string_view id, double seconds, const std::filesystem::path& path,
                                     int level) {
    TrialSaveResult result;
    if (!entry(id)) {
        result.outcome = TrialSaveResult::Outcome::UNKNOWN_TRIAL;
        return result;
    }
    SettingsStore store;
    const ReadStatus read = store.load(path);
    // Writing over a file we could not read whole would lose whatever we
    // failed to read, so that file is kept under another name first. It is
    // copied there, not moved: until the new file replaces it in one rename,
    // the main path still holds the old one, so a save cut off at any moment
    // never leaves the player without a file.
    const bool damaged = read == ReadStatus::UNREADABLE || read == ReadStatus::MALFORMED ||
                         (read == ReadStatus::READ && store.skipped_lines() > 0);
    bool moved = false;
    if (damaged) {
        result.damaged_copy = _keep_copy(path);
        if (!result.damaged_copy && _is_folder(path)) {
            // A folder cannot be replaced by a rename; it holds no records we
            // could lose, so it is moved out of the way instead.
            result.damaged_copy = _move_aside(path);
            moved = result.damaged_copy.has_value();
        }
        if (!result.damaged_copy) {
            result.outcome = TrialSaveResult::Outcome::DAMAGED_FILE_KEPT;
            return result;
        }
    }
    _add_success(store, section_name(id, level), seconds);
    result.store_error = store.save(path);
    if (result.store_error != StoreError::OK) {
        result.outcome = TrialSaveResult::Outcome::WRITE_FAILED;
        // Nothing new was written, so the old file is still (or again) where it was.
        if (result.damaged_copy && _drop_copy(*result.damaged_copy, path, moved)) {
            result.damaged_copy.reset();
        }
    }
    return result;
}

void TrialCatalog::_add_success(SettingsStore& store, const std::string& section, double seconds) {
    const int64_t wins = std::max<int64_t>(0, store.get_int(section, WINS_KEY, 0));
    store.set_int(section, WINS_KEY, wins < std::numeric_limits<int64_t>::max() ? wins + 1 : wins);

    const double stored = store.get_float(section, BEST_KEY, std::nan(""));
    const bool has_stored = store.has_key(section, BEST_KEY) && usable_time(stored);
    // A time that is no time (a broken clock) counts the win but never becomes the best.
    if (usable_time(seconds)) {
        store.set_float(section, BEST_KEY, has_stored ? std::min(stored, seconds) : seconds);
    } else if (has_stored) {
        store.set_float(section, BEST_KEY, stored);
    }
}

std::optional<std::filesystem::path> TrialCatalog::_keep_copy(const std::filesystem::path& path) {
    return keep_under_free_name(path, [](const std::filesystem::path& from, const std::filesystem::path& to) {
        // A second name for the same bytes costs nothing and works even for a
        // file we may not read; where the file system has no such links, a
        // copy. Neither ever replaces a name that is already taken.
        std::error_code error;
        std::filesystem::create_hard_link(from, to, error);
        if (!error || error == std::errc::file_exists) {
            return error;
        }
        error.clear();
        if (std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error) ||
            error == std::errc::file_exists) {
            return error;
        }
        std::error_code ignored;
        std::filesystem::remove(to, ignored);  // a copy cut short is no copy
        return error;
    });
}

bool TrialCatalog::_is_folder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::directory;
}

std::optional<std::filesystem::path> TrialCatalog::_move_aside(const std::filesystem::path& path) {
    return keep_under_free_name(path, [](const std::filesystem::path& from, const std::filesystem::path& to) {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        return error;
    });
}

bool TrialCatalog::_drop_copy(const std::filesystem::path& copy, const std::filesystem::path& path,
                              bool moved) {
    std::error_code error;
    if (!moved) {
        // The main path was never touched; the copy only doubles it.
        return std::filesystem::remove(copy, error);
    }
    if (exists_at(path)) {
        return false;
    }
    std::filesystem::rename(copy, path, error);
    return !error;
}
