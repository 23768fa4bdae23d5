// The keys under which the meme brawl counts uses and damage in the battle
// record, with the caption each row gets on the recap.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class MemeRecordKey {
    CONTACT,          // a body collision
    BLUE_KICK,        // the kick that ends a pull
    SLASH,            // a flying slash
    SWAP,             // a teleport
    BLACK_FLASH,      // a charged contact hit that flashed
    SUMMON,           // a summons' hit
    JUDGMENT,         // a skill seal
    EXECUTION_SWORD,  // a contact hit with the sword
    DRAG,             // one part of a drag
};

namespace meme_record_key {

struct Entry {
    MemeRecordKey key;
    std::string_view id;       // the row key in the record
    std::string_view caption;  // the recap's name for the row
};

inline constexpr std::array<Entry, 9> ENTRIES = {{
    {MemeRecordKey::DRAG, "drag", "拖拽"},
    {MemeRecordKey::CONTACT, "contact", "碰撞体术"},
    {MemeRecordKey::BLUE_KICK, "blue_kick", "苍 · 吸引踢飞"},
    {MemeRecordKey::SLASH, "slash", "解 · 飞斩"},
    {MemeRecordKey::SWAP, "swap", "易位拍掌 · 振音共振"},
    {MemeRecordKey::BLACK_FLASH, "black_flash", "振音共振 · 黑闪"},
    {MemeRecordKey::SUMMON, "summon", "驭魅秘典 · 百鬼围杀"},
    {MemeRecordKey::JUDGMENT, "judgment", "审断庭"},
    {MemeRecordKey::EXECUTION_SWORD, "execution_sword", "裁决长刃"},
}};

constexpr std::string_view id(MemeRecordKey key) {
    for (const Entry& entry : ENTRIES) {
        if (entry.key == key) {
            return entry.id;
        }
    }
    return "";
}

// The recap caption of a row key; nothing for a key the brawl does not use.
constexpr std::optional<std::string_view> caption(std::string_view row_id) {
    for (const Entry& entry : ENTRIES) {
        if (entry.id == row_id) {
            return entry.caption;
        }
    }
    return std::nullopt;
}

}  // namespace meme_record_key
