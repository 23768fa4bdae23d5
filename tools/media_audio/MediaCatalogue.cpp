/*
 * Builds the fixed table that pairs a sound's path with the function that renders it and the
 * levels it should end up at. Nothing is rendered here: an entry only holds a callable, to be run
 * later by whoever walks the list. The three helpers keep one rule, that exactly one of `cue` and
 * `track` is filled, so a caller must test which before calling, as an empty std::function throws.
 * The seed is worked out apart from the table, from the path text alone.
 */
#include "MediaCatalogue.h"

#include "DomainVoices.h"
#include "HitCues.h"
#include "MistwayTheme.h"
#include "Stings.h"
#include "TechniqueCues.h"
#include "TideglassTheme.h"
#include "TitleTheme.h"
#include "ZumbelaTheme.h"

namespace {
constexpr double CUE_DB = -14.0;
constexpr double VOICE_DB = -15.0;
constexpr double MUSIC_DB = -16.0;
constexpr double WAV_CEILING = -1.0;
// MP3 decoding overshoots the original peaks a little.
constexpr double MP3_CEILING = -1.5;

// Built during static initialisation, so entries() is for calling from main onwards, not from
// another file's static initialiser. The prefixes are part of the text a path's seed is hashed
// from, so changing a folder here changes those seeds too.
const std::string DUEL = "assets/audio/duel/";
const std::string BGM = "assets/audio/bgm/";
const std::string STINGS = "audio/sfx_v3/";

// `push` decides whether level or peaks win. Take a cue with its loudest window at -20 dB and its
// peak at -4 dB: reaching -14 needs +6 dB, which puts the peak at +2, just the 3 dB allowed over
// the -1 ceiling. With a push of 0 the gain stops at +3 dB and the cue stays at -17.
MediaCatalogue::Entry wav(const std::string& path, std::function<Mono(Rng&)> cue, double target = CUE_DB,
                          double push = Loudness::PUSH_DB) {
    return {path, MediaCatalogue::Format::WAV, std::move(cue), nullptr, target, WAV_CEILING, push};
}
MediaCatalogue::Entry mp3(const std::string& path, std::function<Mono(Rng&)> cue, double target = CUE_DB) {
    return {path, MediaCatalogue::Format::MP3, std::move(cue), nullptr, target, MP3_CEILING};
}
// Fills `track` instead of `cue`. The target is met by the average of the whole track, and the
// stereo normalise takes no push, so the entry keeps the default.
MediaCatalogue::Entry music(const std::string& path, std::function<Stereo()> track) {
    return {path, MediaCatalogue::Format::MP3, nullptr, std::move(track), MUSIC_DB, MP3_CEILING};
}
}  // namespace

// 64-bit FNV-1a: xor a byte in, then multiply, in that order. The product is meant to overflow,
// which for unsigned types wraps by definition. An empty path gives the starting constant.
uint64_t MediaCatalogue::seed_for(const std::string& path) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    // Read as unsigned, so a byte above 127 is not sign-extended and hashes alike whether or not
    // plain char is signed.
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::vector<MediaCatalogue::Entry> MediaCatalogue::entries() {
    return {
        // Battle cues, one file per cue name.
        mp3(DUEL + "veyl_domain.mp3", DomainVoices::veyl_domain, VOICE_DB),
        mp3(DUEL + "morrak_domain.mp3", DomainVoices::morrak_domain, VOICE_DB),
        mp3(DUEL + "black_flash.mp3", HitCues::black_flash),
        wav(DUEL + "punch.wav", HitCues::punch),
        wav(DUEL + "parry.wav", HitCues::parry),
        // Dense, saturated thumps: the limiter would hold them down from end to end.
        wav(DUEL + "guard.wav", HitCues::guard, CUE_DB, 0.0),
        wav(DUEL + "blue.wav", TechniqueCues::blue),
        wav(DUEL + "red.wav", TechniqueCues::red),
        wav(DUEL + "purple.wav", TechniqueCues::purple),
        wav(DUEL + "slash.wav", TechniqueCues::slash),
        wav(DUEL + "fire.wav", TechniqueCues::fire),
        wav(DUEL + "heal.wav", TechniqueCues::heal),
        wav(DUEL + "domain.wav", TechniqueCues::domain),
        wav(DUEL + "flash_impact.wav", HitCues::flash_impact),
        wav(DUEL + "user_punch.wav", HitCues::user_punch),
        mp3(DUEL + "user_heavy_punch.mp3", HitCues::user_heavy_punch),
        mp3(DUEL + "user_morrak_dismantle.mp3", TechniqueCues::user_morrak_dismantle),
        wav(DUEL + "user_weapon_swing_1.wav", TechniqueCues::user_weapon_swing_1),
        wav(DUEL + "user_weapon_swing_2.wav", TechniqueCues::user_weapon_swing_2),
        wav(DUEL + "user_weapon_swing_3.wav", TechniqueCues::user_weapon_swing_3),
        wav(DUEL + "user_garvo_clap.wav", HitCues::user_garvo_clap),
        wav(DUEL + "user_rennoa_counter.wav", HitCues::user_rennoa_counter),
        wav(DUEL + "user_holvard_light.wav", HitCues::user_holvard_light),
        wav(DUEL + "user_holvard_heavy.wav", HitCues::user_holvard_heavy),
        wav(DUEL + "user_weapon_switch.wav", TechniqueCues::user_weapon_switch),
        wav(DUEL + "user_world_slash.wav", TechniqueCues::user_world_slash),
        // Result stings and the menu click.
        wav(STINGS + "victory.wav", Stings::victory),
        wav(STINGS + "defeat.wav", Stings::defeat, -15.0),
        wav(STINGS + "button.wav", Stings::button, -20.0, 0.0),
        // Music.
        music(BGM + "tessaril_title.mp3", TitleTheme::render),
        music(BGM + "duel_tideglass.mp3", TideglassTheme::render),
        music(BGM + "mistway.mp3", MistwayTheme::render),
        music(BGM + "meme_zumbela.mp3", ZumbelaTheme::render),
    };
}
