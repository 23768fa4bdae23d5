// The sounds a meme battle asks for, queued in step order; the screen plays
// each by its key and clears the queue every frame.
#pragma once

#include <string_view>

enum class MemeSound {
    USER_PUNCH,   // a kick, a contact hit or a drag part
    SLASH,        // a slash fired
    BLACK_FLASH,  // a black flash hit, with FLASH_IMPACT after it
    FLASH_IMPACT,
    EXECUTION_SWORD,  // a sword hit
};

constexpr std::string_view meme_sound_key(MemeSound sound) {
    switch (sound) {
        case MemeSound::USER_PUNCH:
            return "user_punch";
        case MemeSound::SLASH:
            return "slash";
        case MemeSound::BLACK_FLASH:
            return "black_flash";
        case MemeSound::FLASH_IMPACT:
            return "flash_impact";
        case MemeSound::EXECUTION_SWORD:
            return "execution_sword";
    }
    return "";
}
