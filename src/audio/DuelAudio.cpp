/*
 * Turns the effects of a match into sound. play_effects walks the match's effect list, looks up
 * each new effect's kind in one table, and the rule found there picks the cues. Most of these go
 * through _impact, which shares a small pool of players and drops quick repeats; domain names and
 * black flashes have a player for each side, and result stings go to the music manager. sync_state
 * then brings the players into line with the match. Cues are silent until the node has entered a
 * tree, since that is when the sound bank is loaded.
 */
#include "audio/DuelAudio.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "duel/DuelEffect.h"
#include "duel/DuelMatch.h"
#include "duel/DuelRules.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneTree.h"
#include "fighters/FighterRoster.h"

namespace {

// A cue started with its own gain (on top of IMPACT_DB) and pitch.
struct Shot {
    // A view, so it must point at text that outlives the tables; the rows use string literals.
    std::string_view cue;
    double db = 0.0;
    double pitch = 1.0;
};

// How an effect kind is sounded.
enum class Rule {
    PLAIN,                 // its shots, always
    MORRAK_MARKED_CHARGE,  // the second fixed fighter's "捌" charge above the easiest difficulty
    MORRAK_CHARGE,         // the second fixed fighter's charges above the easiest difficulty
    ON_SUMMON,             // only a coloured punch that landed on the summoned combatant
    NOT_JAXTEL,            // every owner but the one fighter whose domain is silent
    HOLVARD_SWING,         // light or heavy by the combo stage, pitched down as it grows
    WEAPON_SWING,          // the three swing cues in turn
    WORLD_CUT,             // the world slash's own cut; other cuts are silent
    DOMAIN_VOICE,          // the owner's domain voice
    BLACK_FLASH,           // the owner's black-flash voice
    IMPACT,                // a landed hit
    RESULT,                // the victory or defeat sting
};

// The shots stay empty where the rule finds its own cue, as for swings, voices, impacts and
// results.
struct KindSound {
    Rule rule;
    std::vector<Shot> shots;
};

// Used both by play_hit and by the table rows for punches on the summoned combatant, so a change
// here alters both.
const std::vector<Shot> RED_PUNCH_SHOTS{{"red_punch", 2.0}};
// Two cues sounded together, each taking its own impact player. With IMPACT_DB added, "blue"
// starts at -9 - 3 = -12 dB and "punch" at 1 - 3 = -2 dB.
const std::vector<Shot> BLUE_PUNCH_SHOTS{{"blue", -9.0, 1.6}, {"punch", 1.0, 0.82}};
const std::vector<Shot> DOMAIN_MEETING_SHOTS{{"domain", -1.0, 0.7}, {"slash", -3.0, 0.8}};

constexpr std::array<double, 3> HOLVARD_STAGE_PITCH{1.05, 0.96, 0.88};
constexpr int HOLVARD_HEAVY_STAGE = 2;
constexpr const char* MARKED_CHARGE_TEXT = "捌";

// Every kind that makes a sound; any other kind is silent.
const std::map<std::string, KindSound, std::less<>>& kind_sounds() {
    // Built on the first call and kept. It copies the shot lists above, so it must not be called
    // before those are initialised.
    static const std::map<std::string, KindSound, std::less<>> table = [] {
        std::map<std::string, KindSound, std::less<>> rows;
        const auto add = [&rows](std::initializer_list<const char*> kinds, Rule rule,
                                 std::vector<Shot> shots) {
            for (const char* kind : kinds) {
                // emplace keeps the row already there, so a kind listed twice would keep its first
                // rule and shots.
                rows.emplace(kind, KindSound{rule, shots});
            }
        };
        add({"holvard_swing"}, Rule::HOLVARD_SWING, {});
        add({"specialist_blade", "specialist_rennoa_sweep", "specialist_lioren_slash"}, Rule::WEAPON_SWING,
            {});
        add({"weapon_switch"}, Rule::PLAIN, {{"user_weapon_switch"}});
        add({"world_cut"}, Rule::WORLD_CUT, {{"user_world_slash"}});
        add({"specialist_sevra_beam"}, Rule::PLAIN, {{"purple", -4.0, 1.15}});
        add({"roster_nail"}, Rule::PLAIN, {{"slash", -5.0, 1.7}});
        add({"specialist_lioren_cleave", "specialist_kadrel_chain", "specialist_sevra_claw",
             "roster_piercing", "roster_precision", "roster_blade", "roster_weak_slash"},
            Rule::PLAIN, {{"slash", -3.0, 1.2}});
        add({"roster_hairpin_burst", "roster_supernova_burst", "roster_collapse_burst"}, Rule::PLAIN,
            {{"fire", -7.0, 1.2}});
        add({"specialist_counter"}, Rule::PLAIN, {{"user_rennoa_counter"}});
        add({"roster_boogie", "roster_feint"}, Rule::PLAIN, {{"user_garvo_clap"}});
        add({"roster_swap"}, Rule::PLAIN, {{"parry", -4.0, 1.3}});
        add({"specialist_speech_stop", "specialist_speech_blast", "specialist_speech_crush",
             "specialist_sevra_call", "specialist_bruml_form", "specialist_lioren_reverse", "roster_overtime",
             "roster_flow", "roster_resonance"},
            Rule::PLAIN, {{"blue", -8.0, 1.4}});
        add({"evade"}, Rule::PLAIN, {{"parry", 0.0, 1.7}});
        add({"adaptation_turn"}, Rule::PLAIN, {{"parry", -4.0, 0.7}});
        add({"charge"}, Rule::MORRAK_MARKED_CHARGE, {{"slash", -6.0, 1.6}});
        add({"world_charge", "world_finish_charge", "fire_charge"}, Rule::MORRAK_CHARGE,
            {{"slash", -3.0, 0.65}});
        add({"domain_voice"}, Rule::DOMAIN_VOICE, {});
        add({"black_flash"}, Rule::BLACK_FLASH, {});
        add({"impact"}, Rule::IMPACT, {});
        add({"red_punch_impact"}, Rule::ON_SUMMON, RED_PUNCH_SHOTS);
        add({"blue_punch_impact"}, Rule::ON_SUMMON, BLUE_PUNCH_SHOTS);
        add({"punch_clash"}, Rule::PLAIN, {{"parry", -2.0, 1.2}});
        add({"melee_block", "barrier"}, Rule::PLAIN, {{"parry"}});
        add({"heal"}, Rule::PLAIN, {{"heal"}});
        add({"domain_collision", "clash_end"}, Rule::PLAIN, DOMAIN_MEETING_SHOTS);
        add({"domain"}, Rule::NOT_JAXTEL, {{"domain"}});
        add({"result"}, Rule::RESULT, {});
        return rows;
    }();
    return table;
}

// Effect owners are used as array indexes, so an owner is checked here before it picks a fighter
// or a voice.
bool valid_side(int side) {
    return side == 0 || side == 1;
}

bool is_world_attack(std::string_view attack) {
    return attack == "world" || attack == "world_finish";
}

}  // namespace

// Gives each player its bus and starting level but no stream; the voices get theirs in _load_bank,
// the impact players with each cue they start.
DuelAudio::DuelAudio(AudioServer& server, AudioStreamCache& streams) : Node(NODE_NAME), _streams(streams) {
    const auto make = [&server](double db) {
        auto player = std::make_unique<AudioPlayer>(server);
        player->set_bus(BUS);
        player->set_volume_db(db);
        return player;
    };
    for (int side = 0; side < 2; ++side) {
        _domain_voices[side] = make(DOMAIN_VOICE_DB);
        _black_flash_voices[side] = make(BLACK_FLASH_VOICE_DB);
    }
    for (auto& player : _impacts) {
        player = make(IMPACT_DB);
    }
}

DuelAudio::~DuelAudio() = default;

void DuelAudio::enter_tree() {
    // Leaving and re-entering the tree does not load again. A cue whose load gave null still has
    // its entry, so it is not retried either.
    if (_bank.empty()) {
        _load_bank();
    }
}

void DuelAudio::_load_bank() {
    for (const CueFile& entry : CUE_FILES) {
        _bank[std::string(entry.cue)] = _streams.load(std::string(CUE_FOLDER) + std::string(entry.file));
    }
    for (int side = 0; side < 2; ++side) {
        // Only a starting choice by side: _speak_domain sets the stream again to suit the fighter
        // who speaks. The black-flash stream is set here and stays.
        _domain_voices[side]->set_stream(sound(side == 0 ? "veyl_domain" : "morrak_domain"));
        _black_flash_voices[side]->set_stream(sound("black_flash"));
    }
}

std::shared_ptr<const AudioStream> DuelAudio::sound(std::string_view cue) const {
    const auto found = _bank.find(cue);
    return found == _bank.end() ? nullptr : found->second;
}

double DuelAudio::_cue_gain_db(std::string_view cue) {
    for (const CueGain& entry : CHARACTER_CUE_DB) {
        if (entry.cue == cue) {
            return entry.db;
        }
    }
    return 0.0;
}

const AudioPlayer& DuelAudio::impact_player(int index) const {
    // An index out of range gives the nearest player: -1 gives the first, 9 the last.
    return *_impacts[static_cast<size_t>(std::clamp(index, 0, IMPACT_PLAYER_COUNT - 1))];
}

uint64_t DuelAudio::_now_msec() const {
    // Uses the tree's clock while the node is in a tree, so the repeat guard follows that clock,
    // and the system clock otherwise.
    return tree() ? tree()->clock().ticks_msec() : Clock::system().ticks_msec();
}

bool DuelAudio::_domain_voice_speaking() const {
    return std::any_of(_domain_voices.begin(), _domain_voices.end(),
                       [](const auto& voice) { return voice->is_playing(); });
}

// --- cues ------------------------------------------------------------------------

void DuelAudio::_impact(std::string_view cue, double gain_db, double pitch) {
    const uint64_t now = _now_msec();
    // A cue noted at 1000 ms is dropped at 1064 and accepted at 1065. A dropped request does not
    // move the noted time, so a cue asked for every 30 ms is accepted at 0, 90 and 180 rather than
    // being held off for good.
    const auto last = _recent.find(cue);
    // A cue never started counts as started long ago. The clock starts at 0,
    // so "now - last" is compared rather than "now - 1000".
    if (last != _recent.end() && now - last->second < REPEAT_GUARD_MSEC) {
        return;
    }
    // Noted even when no player is free, so a burst of one cue stays one sound.
    _recent[std::string(cue)] = now;
    std::shared_ptr<const AudioStream> stream = sound(cue);
    if (!stream) {
        return;
    }
    // A paused player still holds its cue, which resumes with the match: it
    // is busy too, and no cue is cut short for a new one.
    for (auto& player : _impacts) {
        if (player->is_active()) {
            continue;
        }
        // The gains add up in dB: "user_weapon_swing_1" starts at -3 + 0 - 2 = -5, or at -10 under
        // a domain voice. The level is fixed at the start, so a voice that begins later does not
        // lower cues already sounding.
        double db = IMPACT_DB + gain_db + _cue_gain_db(cue);
        if (_domain_voice_speaking()) {
            db += UNDER_DOMAIN_VOICE_DB;
        }
        // Moving the stream inside the loop is fine only because the function returns before
        // another pass could use it.
        player->set_stream(std::move(stream));
        player->set_volume_db(db);
        player->set_pitch_scale(pitch);
        player->play(0.0);
        return;
    }
}

void DuelAudio::play_hit(std::string_view attack, bool guarded) {
    // Tested first, so a guarded hit gives the guard cue whatever the damage kind, coloured
    // punches included.
    if (guarded) {
        _impact("guard");
        return;
    }
    const std::vector<Shot>* styled =
        attack == "red_punch" ? &RED_PUNCH_SHOTS : (attack == "blue_punch" ? &BLUE_PUNCH_SHOTS : nullptr);
    if (styled) {
        for (const Shot& shot : *styled) {
            _impact(shot.cue, shot.db, shot.pitch);
        }
        return;
    }
    // The coloured punches have no row here, which is why they are handled above. A kind without a
    // row falls out of the loop and stays silent.
    for (const HitSound& entry : HIT_SOUNDS) {
        if (entry.attack == attack) {
            _impact(entry.cue);
            return;
        }
    }
}

// --- effects ---------------------------------------------------------------------

void DuelAudio::play_effects(const DuelMatch& battle) {
    // Returns before sync_state too, so a pause reaches the players only when the owner calls
    // sync_state itself. The last id stays put, which keeps the waiting effects unheard.
    if (battle.paused) {
        return;
    }
    for (const DuelEffect& effect : battle.effects) {
        // Relies on the list being in rising id order: with ids 5, 7, 6 the last would be skipped,
        // as 7 has been noted by then.
        if (effect.id <= _last_fx_id) {
            continue;
        }
        // Noted for silent kinds as well, and before the effect is sounded, so no effect is
        // handled twice.
        _last_fx_id = effect.id;
        _sound_effect(effect, battle);
    }
    // Comes after the loop so that a domain voice started in it gets its level and ducks the music
    // in this same call.
    sync_state(battle);
}

void DuelAudio::_sound_effect(const DuelEffect& effect, const DuelMatch& battle) {
    const auto& table = kind_sounds();
    const auto row = table.find(effect.kind);
    if (row == table.end()) {
        return;
    }
    const KindSound& sound_row = row->second;
    const int owner = effect.owner;
    const auto play_shots = [this](const std::vector<Shot>& shots) {
        for (const Shot& shot : shots) {
            _impact(shot.cue, shot.db, shot.pitch);
        }
    };
    switch (sound_row.rule) {
        case Rule::PLAIN:
            play_shots(sound_row.shots);
            return;
        case Rule::MORRAK_MARKED_CHARGE:
            if (battle.is_morrak(owner) && battle.difficulty > 0 && effect.text == MARKED_CHARGE_TEXT) {
                play_shots(sound_row.shots);
            }
            return;
        case Rule::MORRAK_CHARGE:
            if (battle.is_morrak(owner) && battle.difficulty > 0) {
                play_shots(sound_row.shots);
            }
            return;
        case Rule::ON_SUMMON:
            if (effect.quorvath.value_or(false)) {
                play_shots(sound_row.shots);
            }
            return;
        case Rule::NOT_JAXTEL:
            // The side is tested first because the owner indexes the fighters. An owner that is
            // neither 0 nor 1 still gets the domain sound.
            if (!valid_side(owner) || battle.fighters[owner].definition.id != FighterRoster::JAXTEL_ID) {
                play_shots(sound_row.shots);
            }
            return;
        case Rule::HOLVARD_SWING: {
            // The remainder of a negative number is negative in C++, so 3 is added and the
            // remainder taken again: -1 becomes 2, and 4 becomes 1. The result is always a valid
            // index into the pitch table; a missing stage counts as 0.
            const int stage = ((effect.stage.value_or(0) % 3) + 3) % 3;
            _impact(stage == HOLVARD_HEAVY_STAGE ? "user_holvard_heavy" : "user_holvard_light", 0.0,
                    HOLVARD_STAGE_PITCH[static_cast<size_t>(stage)]);
            return;
        }
        case Rule::WEAPON_SWING:
            // The index runs 0, 1, 2 and picks cues 1, 2, 3. As these are separate cues, the
            // repeat guard does not drop quick swings in a row. The index moves on even when the
            // cue was dropped.
            _impact("user_weapon_swing_" + std::to_string(_weapon_swing_index % 3 + 1));
            _weapon_swing_index = (_weapon_swing_index + 1) % 3;
            return;
        case Rule::WORLD_CUT:
            if (is_world_attack(effect.attack.value_or(""))) {
                play_shots(sound_row.shots);
            }
            return;
        case Rule::DOMAIN_VOICE:
            _speak_domain(owner, battle);
            return;
        case Rule::BLACK_FLASH:
            if (valid_side(owner)) {
                // Played on the side's own player, so neither the repeat guard nor a full set of
                // impact players can drop it.
                _black_flash_voices[owner]->play(0.0);
            }
            return;
        case Rule::IMPACT:
            _sound_impact(effect, battle);
            return;
        case Rule::RESULT:
            // The sting plays on the manager's own effect players, so stop_all here does not cut
            // it off.
            if (AudioManager* manager = AudioManager::find(*this)) {
                // A draw (no winner) sounds as a defeat.
                manager->play_sfx(battle.winner == battle.player_index ? WIN_STING : LOSS_STING);
            }
            return;
    }
}

void DuelAudio::_sound_impact(const DuelEffect& effect, const DuelMatch& battle) {
    // A hit that names no attack counts as a plain body blow.
    const std::string attack = effect.attack.value_or("body");
    if (is_world_attack(attack)) {
        return;  // the world cut sounds through its own effect
    }
    const bool guarded = effect.guarded.value_or(false);
    // Body blows never go on to play_hit from here, because their cue depends on the effect or the
    // fighter and not on the fixed table.
    if (attack != "body") {
        play_hit(attack, guarded);
        return;
    }
    if (guarded) {
        _impact("guard");
        return;
    }
    // A cue carried by the effect wins over the owner's basic one.
    const std::string cue = effect.hit_sound ? *effect.hit_sound : battle.basic_hit_sound(effect.owner);
    // Asking for the sound first keeps cues without one from being noted in the repeat guard.
    if (cue != NO_HIT_SOUND && sound(cue)) {
        _impact(cue);
    }
}

void DuelAudio::_speak_domain(int owner, const DuelMatch& battle) {
    if (!valid_side(owner) || battle.ended) {
        return;
    }
    const DuelFighter& f = battle.fighters[owner];
    // Stays silent for the one fighter without a voice, and when the chant and the domain are both
    // already over, since sync_state would stop the voice at once.
    if (f.definition.id == FighterRoster::JAXTEL_ID || (f.chant_left <= 0.0 && f.domain <= 0.0)) {
        return;
    }
    const bool veyl = battle.is_veyl(owner);
    const double cue_time = DuelRules::DOMAIN_NAME_CUE[veyl ? 0 : 1];
    AudioPlayer& voice = *_domain_voices[owner];
    // Chosen by fighter, not by side, so either side can speak either voice.
    voice.set_stream(sound(veyl ? "veyl_domain" : "morrak_domain"));
    // The name starts where the chant already is, so voice and words agree.
    voice.play(std::max(0.0, cue_time - f.chant_left));
}

// --- state -----------------------------------------------------------------------

void DuelAudio::sync_state(const DuelMatch& battle) {
    // Only the domain voices are cut at the end of a match; black flashes and impact cues ring
    // out.
    if (battle.ended) {
        for (auto& voice : _domain_voices) {
            voice->stop();
        }
    }
    int speaking = 0;
    for (int side = 0; side < 2; ++side) {
        AudioPlayer& voice = *_domain_voices[side];
        const DuelFighter& f = battle.fighters[side];
        // Stopping comes before the count below, so a voice whose chant and domain are over no
        // longer affects the level or the duck.
        if (f.chant_left <= 0.0 && f.domain <= 0.0) {
            voice.stop();
        }
        voice.set_stream_paused(battle.paused);
        if (voice.is_playing()) {
            ++speaking;
        }
    }
    // Set again on each call, so when one of two voices ends, the other rises from 0 back to 3 dB.
    const double voice_db = speaking == 2 ? BOTH_DOMAIN_VOICES_DB : DOMAIN_VOICE_DB;
    for (auto& voice : _domain_voices) {
        voice->set_volume_db(voice_db);
    }
    for (auto& voice : _black_flash_voices) {
        voice->set_stream_paused(battle.paused);
    }
    for (auto& player : _impacts) {
        player->set_stream_paused(battle.paused);
    }
    // The duck is renewed on every call while a voice speaks. The 0.06 second hold bridges the gap
    // between frames, about 0.033 seconds at 30 frames a second, so the music does not flutter.
    // During a pause nothing renews it and it runs out.
    if (speaking > 0 && !battle.paused) {
        if (AudioManager* manager = AudioManager::find(*this)) {
            manager->duck_music(MUSIC_DUCK_DB, MUSIC_DUCK_HOLD);
        }
    }
}

void DuelAudio::stop_all() {
    for (auto& voice : _domain_voices) {
        voice->stop();
    }
    for (auto& voice : _black_flash_voices) {
        voice->stop();
    }
    for (auto& player : _impacts) {
        player->stop();
    }
    // Ids from 1 count as new again. If the same match were played on, effects still in its list
    // would sound a second time.
    _last_fx_id = 0;
    // Without this, a cue heard just before the reset could be dropped at the start of the next
    // match. The weapon swing turn is not reset and simply goes on.
    _recent.clear();
}
