// The per-battle sound node: what each effect kind sounds like (cue, gain and
// pitch), the landed-hit rule, the repeat guard and the six-player limit, the
// pause, the reset, the domain voices (start offset, level, stopping) with the
// music's duck, and the result stings. Runs on the recording audio backend
// with short generated sounds standing in for the shipped cues.
#include "audio/DuelAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "duel/DuelMatch.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "fighters/FighterRoster.h"
#include "game/file_fixture.h"
#include "support/TempFolder.h"

namespace {

using Call = RecordingAudioBackend::Call;

// Half a second outlasts the 65 ms repeat guard, yet ends well within the one-second waits between
// cases.
constexpr double CUE_SECONDS = 0.5;
// Longer than the largest start offset tested, 2.0 seconds, so a voice started part-way still has
// sound left to play.
constexpr double VOICE_SECONDS = 3.0;
constexpr double DB_TOLERANCE = 1e-6;

// One started sound as the device was told it.
struct Started {
    std::string cue;
    // Holds the full level in a recorded start, but a level relative to IMPACT_DB in an expected
    // one. The defaults let a case written as {"parry"} mean no extra gain, normal pitch and a
    // start from the top.
    double db = 0.0;
    double pitch = 1.0;
    double offset = 0.0;
};

// The node under a tree with the music manager as its global node, a
// recording backend and a base match whose effect list the tests fill.
class DuelAudioTest : public ::testing::Test {
  protected:
    DuelAudioTest() {
        for (const DuelAudio::CueFile& entry : DuelAudio::CUE_FILES) {
            // Keeps the name up to its first dot, so each generated file ends in .wav whatever
            // extension the bank's entry has.
            const std::string stem(entry.file.substr(0, entry.file.find('.')));
            // The underscore matters: "veyl_domain" gets the long sound, while the plain "domain"
            // cue stays a short one.
            const bool voice = entry.cue.ends_with("_domain");
            write_wav(root.path() / DuelAudio::CUE_FOLDER / (stem + ".wav"),
                      voice ? VOICE_SECONDS : CUE_SECONDS);
        }
        // The two stings are loaded by path from their own folder and are not looked up in the cue
        // bank, so they are written separately.
        for (const char* sting : {"victory", "defeat"}) {
            write_wav(root.path() / "audio/sfx_v3" / (std::string(sting) + ".wav"), CUE_SECONDS);
        }
        auto owned = std::make_unique<RecordingAudioBackend>();
        // Taken before ownership moves to the server. The pointer stays good for as long as the
        // server lives.
        backend = owned.get();
        server = std::make_unique<AudioServer>(std::move(owned));
        streams = std::make_unique<AudioStreamCache>(ResourcePaths(root.path()));
        tree = std::make_unique<SceneTree>(&clock);
        manager =
            static_cast<AudioManager*>(tree->add_global(std::make_unique<AudioManager>(*server, *streams)));
        Node* scene = tree->set_main_scene(std::make_unique<Node>("Main"));
        audio = scene->make_child<DuelAudio>(*server, *streams);
        battle.start();
        // Drops whatever the set-up sent to the device, so each test reads just its own calls.
        backend->clear_calls();
    }

    // Appends an effect with the match's next serial. Ids rise with each push, and play_effects
    // sounds those above last_fx_id, so older effects can stay in the list without sounding twice.
    // Change the returned effect before the next push, which may move the list's storage.
    DuelEffect& push(const std::string& kind, int owner = 0) {
        DuelEffect effect;
        effect.id = battle.next_serial();
        effect.kind = kind;
        effect.owner = owner;
        battle.effects.push_back(effect);
        return battle.effects.back();
    }

    // Moves the node's clock (the repeat guard) and the device's time together.
    void wait_msec(uint64_t msec) {
        // The clock counts microseconds and the device seconds: 64 ms is 64000 on one and 0.064 on
        // the other. Moving just one of them would let the guard and the sounds' ends drift apart.
        clock.advance_usec(msec * 1000);
        backend->advance(msec / 1000.0);
        backend->update();
    }

    // Goes back from a stream to its cue by comparing pointers, so it relies on the cache
    // returning the same object for the same file. A stream that matches nothing gives "?", which
    // fails a comparison with any real cue name.
    std::string cue_of(const AudioStream* stream) const {
        for (const DuelAudio::CueFile& entry : DuelAudio::CUE_FILES) {
            if (audio->sound(entry.cue).get() == stream) {
                return std::string(entry.cue);
            }
        }
        for (const char* sting : {"victory", "defeat"}) {
            if (streams->load(std::string("audio/sfx_v3/") + sting + ".wav").get() == stream) {
                return sting;
            }
        }
        return "?";
    }

    // The sounds started since the last clear_calls(), in order.
    std::vector<Started> started() const {
        std::vector<Started> list;
        for (const Call& call : backend->calls()) {
            if (call.kind == Call::Kind::PLAY) {
                // Turns the device's linear gain into decibels; a gain of 0.5 gives about -6.02.
                // Gain and pitch are read from the voice as it is now, while the stream and the
                // offset come from the recorded call, so check levels before a later change alters
                // the voice.
                list.push_back({cue_of(call.stream), 20.0 * std::log10(backend->gain(call.voice)),
                                backend->pitch(call.voice), call.value});
            }
        }
        return list;
    }
    std::vector<std::string> started_cues() const {
        std::vector<std::string> cues;
        for (const Started& s : started()) {
            cues.push_back(s.cue);
        }
        return cues;
    }
    // Counts the shared impact players alone; domain and black flash voices have players of their
    // own and never appear here.
    int playing_impacts() const {
        int count = 0;
        for (int i = 0; i < DuelAudio::IMPACT_PLAYER_COUNT; ++i) {
            count += audio->impact_player(i).is_playing() ? 1 : 0;
        }
        return count;
    }
    // A chant or an open domain that a domain voice may follow.
    void chant(int side, double left) { battle.fighters[side].chant_left = left; }

    TempFolder root;
    // Not owned: the server below holds the backend, and this is the tests' way in to its record.
    RecordingAudioBackend* backend = nullptr;
    std::unique_ptr<AudioServer> server;
    std::unique_ptr<AudioStreamCache> streams;
    // The tree keeps a pointer to this clock, so the clock is declared first and destroyed after
    // it.
    ManualClock clock;
    std::unique_ptr<SceneTree> tree;  // after the server, so the players go first
    AudioManager* manager = nullptr;
    DuelAudio* audio = nullptr;
    DuelMatch battle;
};

// Started cues against the expected ones, whose gains are given relative to
// the impact level; every cue starts from the top of its sound.
void expect_cues(const std::vector<Started>& got, const std::vector<Started>& expected) {
    // A wrong count leaves this helper before any index runs past the end, but not the calling
    // test, whose loop still cleans up and goes on to its next case.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].cue, expected[i].cue);
        EXPECT_NEAR(got[i].db, DuelAudio::IMPACT_DB + expected[i].db, DB_TOLERANCE);
        EXPECT_NEAR(got[i].pitch, expected[i].pitch, 1e-9);
        EXPECT_DOUBLE_EQ(got[i].offset, 0.0);
    }
}

struct KindCase {
    const char* name;
    const char* kind;
    // Runs after the effect is pushed and before it is played, and may change the match as well as
    // the effect, as the difficulty cases do.
    std::function<void(DuelEffect&, DuelMatch&)> setup;
    std::vector<Started> expected;  // gains relative to the impact level
};

}  // namespace

TEST_F(DuelAudioTest, EveryEffectKindSoundsItsCueAtItsGainAndPitch) {
    const auto none = [](DuelEffect&, DuelMatch&) {};
    const auto attack = [](const char* value) {
        return [value](DuelEffect& e, DuelMatch&) { e.attack = value; };
    };
    // The two coloured punches sound through their own effect only when this flag is set; against
    // a fighter that effect is silent, and the landed hit brings the sound instead.
    const auto on_summon = [](DuelEffect& e, DuelMatch&) { e.quorvath = true; };
    // Fits the charge cues, which need both the second fighter as owner and a difficulty above 0.
    // The silent cases below take away one condition at a time.
    const auto morrak_hard = [](DuelEffect& e, DuelMatch& m) {
        e.owner = 1;
        m.difficulty = 1;
    };
    const auto stage = [](int value) { return [value](DuelEffect& e, DuelMatch&) { e.stage = value; }; };
    // Swing stages run in a cycle of three: 0 and 1 are light, 2 is heavy, and 4 sounds like 1
    // because 4 mod 3 is 1. An empty expected list means that nothing may start, and two entries
    // mean two cues from one effect, in that order.
    const std::vector<KindCase> cases = {
        {"weapon switch", "weapon_switch", none, {{"user_weapon_switch", -3.0}}},
        {"sevra beam", "specialist_sevra_beam", none, {{"purple", -4.0, 1.15}}},
        {"nail", "roster_nail", none, {{"slash", -5.0, 1.7}}},
        {"chain", "specialist_kadrel_chain", none, {{"slash", -3.0, 1.2}}},
        {"weak slash", "roster_weak_slash", none, {{"slash", -3.0, 1.2}}},
        {"burst", "roster_supernova_burst", none, {{"fire", -7.0, 1.2}}},
        {"counter", "specialist_counter", none, {{"user_rennoa_counter"}}},
        {"feint", "roster_feint", none, {{"user_garvo_clap"}}},
        {"swap", "roster_swap", none, {{"parry", -4.0, 1.3}}},
        {"speech", "specialist_speech_blast", none, {{"blue", -8.0, 1.4}}},
        {"resonance", "roster_resonance", none, {{"blue", -8.0, 1.4}}},
        {"evade", "evade", none, {{"parry", 0.0, 1.7}}},
        {"adaptation turn", "adaptation_turn", none, {{"parry", -4.0, 0.7}}},
        {"punch clash", "punch_clash", none, {{"parry", -2.0, 1.2}}},
        {"melee block", "melee_block", none, {{"parry"}}},
        {"barrier", "barrier", none, {{"parry"}}},
        {"heal", "heal", none, {{"heal"}}},
        {"domain collision", "domain_collision", none, {{"domain", -1.0, 0.7}, {"slash", -3.0, 0.8}}},
        {"clash end", "clash_end", none, {{"domain", -1.0, 0.7}, {"slash", -3.0, 0.8}}},
        {"domain", "domain", none, {{"domain"}}},
        {"domain of the silent fighter",
         "domain",
         [](DuelEffect&, DuelMatch& m) { m.fighters[0].definition.id = FighterRoster::JAXTEL_ID; },
         {}},
        {"holvard light, stage 0", "holvard_swing", none, {{"user_holvard_light", -2.0, 1.05}}},
        {"holvard light, stage 1", "holvard_swing", stage(1), {{"user_holvard_light", -2.0, 0.96}}},
        {"holvard heavy, stage 2", "holvard_swing", stage(2), {{"user_holvard_heavy", 0.0, 0.88}}},
        {"holvard stage 4 is stage 1", "holvard_swing", stage(4), {{"user_holvard_light", -2.0, 0.96}}},
        {"holvard hit", "holvard_hit", none, {}},
        {"world cut of the world slash", "world_cut", attack("world"), {{"user_world_slash"}}},
        {"world cut of the finisher", "world_cut", attack("world_finish"), {{"user_world_slash"}}},
        {"other cut", "world_cut", attack("cleave"), {}},
        {"punch wind-up", "punch_windup", none, {}},
        {"marked charge",
         "charge",
         [&](DuelEffect& e, DuelMatch& m) {
             // Starts from the setup that does sound and adds the mark, so the text is what this
             // case tests. The captured lambda lives in the same scope as the table, so the
             // reference holds through the loop.
             morrak_hard(e, m);
             e.text = "捌";
         },
         {{"slash", -6.0, 1.6}}},
        {"marked charge, easiest difficulty",
         "charge",
         [](DuelEffect& e, DuelMatch&) {
             // The difficulty stays at 0, so the right owner and the right mark are still not
             // enough.
             e.owner = 1;
             e.text = "捌";
         },
         {}},
        {"charge with other text",
         "charge",
         [&](DuelEffect& e, DuelMatch& m) {
             morrak_hard(e, m);
             e.text = "解";
         },
         {}},
        {"marked charge of the first fighter",
         "charge",
         [](DuelEffect& e, DuelMatch& m) {
             // A difficulty of 2 would allow the cue; the owner, left at 0, is the one condition
             // that fails.
             m.difficulty = 2;
             e.text = "捌";
         },
         {}},
        {"world charge", "world_charge", morrak_hard, {{"slash", -3.0, 0.65}}},
        {"fire charge", "fire_charge", morrak_hard, {{"slash", -3.0, 0.65}}},
        {"fire charge, easiest difficulty",
         "fire_charge",
         [](DuelEffect& e, DuelMatch&) { e.owner = 1; },
         {}},
        {"red punch on the summon", "red_punch_impact", on_summon, {{"user_heavy_punch", 2.0}}},
        {"red punch on a fighter", "red_punch_impact", none, {}},
        {"blue punch on the summon",
         "blue_punch_impact",
         on_summon,
         {{"blue", -9.0, 1.6}, {"punch", 1.0, 0.82}}},
        {"blue punch on a fighter", "blue_punch_impact", none, {}},
        {"unknown kind", "sparkle", none, {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        DuelEffect& effect = push(c.kind);
        c.setup(effect, battle);
        audio->play_effects(battle);

        expect_cues(started(), c.expected);
        // Next case from a quiet node, a fresh match and past the repeat guard.
        audio->stop_all();
        // Undoes what the setups did to the match. Its serials start again at 1, which works here
        // because stop_all has just cleared the last played id; otherwise the next case would
        // count as already played and be silent.
        battle.reset();
        // Put back by hand because several setups raise it, and the charge cases depend on
        // starting from 0.
        battle.difficulty = 0;
        battle.start();
        wait_msec(1000);
        backend->clear_calls();
    }
}

TEST_F(DuelAudioTest, LandedHitsFollowTheImpactRule) {
    // Gives the second fighter a punch sound for the fallback case to find. The loop below clears
    // the effects but does not reset the match, so this change holds for all the cases and the ids
    // keep rising.
    battle.fighters[1].definition.get_technique("punch")->hit_sound = "user_heavy_punch";
    struct HitCase {
        const char* name;
        // An empty optional stands for a key the effect does not carry. Without an attack key the
        // hit is treated as a body hit; without a hit sound a body hit takes the owner's punch
        // sound.
        std::optional<std::string> attack;
        std::optional<std::string> hit_sound;
        // A guarded hit swaps its own cue for "guard", for body hits and techniques alike. The
        // world slash's finisher is silent even when guarded, because its cut effect already
        // brings the sound.
        std::optional<bool> guarded;
        int owner;
        std::vector<Started> expected;
    };
    const std::vector<HitCase> cases = {
        {"body hit with its own sound", "body", "user_morrak_dismantle", {}, 0, {{"user_morrak_dismantle"}}},
        {"no attack key is a body hit", {}, "user_punch", {}, 0, {{"user_punch"}}},
        {"body hit falls back to the fighter's punch", "body", {}, {}, 1, {{"user_heavy_punch"}}},
        {"guarded body hit", "body", "user_heavy_punch", true, 0, {{"guard"}}},
        {"body hit marked silent", "body", "none", {}, 0, {}},
        {"body hit with a sound not in the bank", "body", "kazoo", {}, 0, {}},
        {"blue", "blue", {}, {}, 0, {{"blue"}}},
        {"cleave", "cleave", {}, {}, 1, {{"slash"}}},
        {"burning ground", "burn", {}, {}, 1, {{"fire"}}},
        {"black flash", "black_flash", {}, {}, 0, {{"flash_impact"}}},
        {"dismantle", "dismantle", {}, {}, 1, {{"user_morrak_dismantle"}}},
        {"guarded technique", "red", {}, true, 0, {{"guard"}}},
        {"red punch", "red_punch", {}, {}, 0, {{"user_heavy_punch", 2.0}}},
        {"blue punch", "blue_punch", {}, {}, 0, {{"blue", -9.0, 1.6}, {"punch", 1.0, 0.82}}},
        {"the world slash sounds through its cut", "world", {}, {}, 1, {}},
        {"and so does its finisher", "world_finish", {}, true, 1, {}},
        {"a kind without a sound", "drain", {}, {}, 0, {}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        DuelEffect& effect = push("impact", c.owner);
        effect.attack = c.attack;
        effect.hit_sound = c.hit_sound;
        effect.guarded = c.guarded;
        audio->play_effects(battle);

        expect_cues(started(), c.expected);
        audio->stop_all();
        battle.effects.clear();
        wait_msec(1000);
        backend->clear_calls();
    }
}

TEST_F(DuelAudioTest, WeaponSwingsTakeTheThreeCuesInTurn) {
    std::vector<std::string> cues;
    // The turn is shared by the different swing kinds: the fourth swing is a blade like the first
    // and takes cue 1 because the three cues have been used up, not because of its kind.
    for (const char* kind :
         {"specialist_blade", "specialist_rennoa_sweep", "specialist_lioren_slash", "specialist_blade"}) {
        push(kind);
        audio->play_effects(battle);
        // Each call plays just the newest push, since the earlier ids are already behind
        // last_fx_id. At 100 ms apart the half-second sounds overlap, but four fit in the six
        // players.
        wait_msec(100);
    }
    EXPECT_EQ(started_cues(), (std::vector<std::string>{"user_weapon_swing_1", "user_weapon_swing_2",
                                                        "user_weapon_swing_3", "user_weapon_swing_1"}));
    for (const Started& s : started()) {
        EXPECT_NEAR(s.db, DuelAudio::IMPACT_DB - 2.0, DB_TOLERANCE);
    }
}

TEST_F(DuelAudioTest, ARepeatedCueWithinTheGuardIsOneSound) {
    // Two body hits in one frame, and a third 64 ms later: one sound.
    push("impact").hit_sound = "user_punch";
    push("impact").hit_sound = "user_punch";
    // A different cue in the same frame still sounds, so the guard is kept per cue and not for the
    // node as a whole.
    push("heal");
    audio->play_effects(battle);
    wait_msec(64);
    push("impact").hit_sound = "user_punch";
    audio->play_effects(battle);
    EXPECT_EQ(started_cues(), (std::vector<std::string>{"user_punch", "heal"}));

    // From 65 ms after the start it sounds again.
    wait_msec(1);
    // Exactly 65 ms after the first start. The refused hit at 64 ms did not restart the guard, or
    // just 1 ms would have passed by now.
    push("impact").hit_sound = "user_punch";
    audio->play_effects(battle);
    EXPECT_EQ(started_cues(), (std::vector<std::string>{"user_punch", "heal", "user_punch"}));
}

TEST_F(DuelAudioTest, ASeventhCueIsDroppedAndNoneIsCutShort) {
    // Six attacks with six different cues, so each takes a player and the repeat guard refuses
    // none of them.
    for (const char* attack : {"blue", "red", "purple", "cleave", "fire", "dismantle"}) {
        audio->play_hit(attack);
    }
    ASSERT_EQ(playing_impacts(), 6);
    EXPECT_EQ(started_cues(),
              (std::vector<std::string>{"blue", "red", "purple", "slash", "fire", "user_morrak_dismantle"}));
    backend->clear_calls();
    audio->play_hit("black_flash");
    // Not a single call reached the device: nothing was stopped or restarted.
    EXPECT_TRUE(backend->calls().empty());
    EXPECT_EQ(playing_impacts(), 6);

    // The dropped cue still counts as started: freed players do not let it
    // through within the guard, only after it.
    wait_msec(30);
    // Moves the device alone. The sounds run out while the node's clock still stands 30 ms after
    // the dropped cue, so the players are free but the guard is not over.
    backend->advance(CUE_SECONDS);
    backend->update();
    EXPECT_EQ(playing_impacts(), 0);
    audio->play_hit("black_flash");
    EXPECT_TRUE(started().empty());
    // Brings the node's clock to 30 + 40 = 70 ms after the dropped start, past the 65 ms guard.
    // The refused try at 30 ms did not extend it.
    wait_msec(40);
    audio->play_hit("black_flash");
    EXPECT_EQ(started().back().cue, "flash_impact");
}

TEST_F(DuelAudioTest, EffectsMadeWhilePausedSoundOnTheFirstCallAfter) {
    audio->play_hit("blue");
    battle.set_paused(true);
    audio->sync_state(battle);
    EXPECT_TRUE(audio->impact_player(0).is_stream_paused());

    push("heal");
    push("evade");
    audio->play_effects(battle);
    EXPECT_EQ(started_cues(), (std::vector<std::string>{"blue"}));
    // Effects met during a pause are not marked as played. If the id moved on here, the heal and
    // the evade would be lost for good.
    EXPECT_EQ(audio->last_fx_id(), 0);

    // The first call after the pause, before any sync: the paused player
    // keeps its cue (no cue is cut short), the new ones go to others, and
    // the sync at the end resumes it.
    battle.start();
    wait_msec(16);
    audio->play_effects(battle);
    EXPECT_EQ(started_cues(), (std::vector<std::string>{"blue", "heal", "parry"}));
    // The paused player still holds its stream. A search for a free player that looked only for
    // silent ones could have taken it and cut "blue" short.
    EXPECT_EQ(audio->impact_player(0).stream(), audio->sound("blue"));
    EXPECT_TRUE(audio->impact_player(0).is_playing());
    // The resumed "blue" plus "heal" and the evade's "parry".
    EXPECT_EQ(playing_impacts(), 3);
}

TEST_F(DuelAudioTest, AResetMatchIsSilentUntilStopAll) {
    for (int i = 0; i < 5; ++i) {
        push("heal");
    }
    audio->play_effects(battle);
    // The guard lets one of the five heals sound, yet all five count as dealt with, so the id
    // stands at 5 and not at 1.
    ASSERT_EQ(audio->last_fx_id(), 5);
    wait_msec(1000);
    backend->clear_calls();

    battle.reset();
    battle.start();
    push("heal");  // id 1 again
    push("evade");
    audio->play_effects(battle);
    // The new match's effects have ids 1 and 2, both below the 5 still remembered, so they are
    // taken for old ones.
    EXPECT_TRUE(started().empty());

    audio->stop_all();
    EXPECT_EQ(audio->last_fx_id(), 0);
    push("barrier");
    audio->play_effects(battle);
    // Everything the new match made sounds, the old ids included.
    EXPECT_EQ(started_cues(), (std::vector<std::string>{"heal", "parry"}));
    EXPECT_EQ(audio->last_fx_id(), 3);
}

TEST_F(DuelAudioTest, ADomainVoiceStartsWhereTheChantAlreadyIs) {
    struct VoiceCase {
        const char* name;
        int owner;
        double chant_left;
        double domain;
        std::optional<double> offset;  // none: silent
    };
    // The offset is the side's full chant time less what is left of it, never below 0. The first
    // fighter's is 1.8, so 1.2 left starts at 0.6; the second's is 2.3, so 0.3 left starts at 2.0,
    // and 3.0 left would be -0.7 and becomes 0. An open domain with no chant left starts at the
    // full 1.8.
    const std::vector<VoiceCase> cases = {
        {"first fighter at the chant's start", 0, 1.8, 0.0, 0.0},
        {"first fighter part-way", 0, 1.2, 0.0, 0.6},
        {"second fighter part-way", 1, 0.3, 0.0, 2.0},
        {"a chant longer than the name", 1, 3.0, 0.0, 0.0},
        {"domain already open", 0, 0.0, 4.0, 1.8},
        {"no chant and no domain", 1, 0.0, 0.0, std::nullopt},
    };
    for (const VoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        chant(c.owner, c.chant_left);
        battle.fighters[c.owner].domain = c.domain;
        push("domain_voice", c.owner);
        audio->play_effects(battle);

        const std::vector<Started> got = started();
        // A voice with neither a chant nor an open domain to follow must not start at all.
        if (!c.offset) {
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].cue, c.owner == 0 ? "veyl_domain" : "morrak_domain");
            EXPECT_NEAR(got[0].offset, *c.offset, 1e-9);
            EXPECT_NEAR(got[0].db, DuelAudio::DOMAIN_VOICE_DB, DB_TOLERANCE);
            EXPECT_TRUE(audio->domain_voice(c.owner).is_playing());
        }
        chant(c.owner, 0.0);
        battle.fighters[c.owner].domain = 0.0;
        audio->stop_all();
        battle.reset();
        battle.start();
        backend->clear_calls();
    }
}

TEST_F(DuelAudioTest, DomainVoicesSetTheLevelsAndDuckTheMusic) {
    manager->begin_duel_music(tree->main_scene());
    // Read before any voice speaks, so it is the unducked level that the later checks start from
    // and return to.
    const double music_db = manager->music_volume_db();

    // The chant must be running before the effect is played, or the voice would have nothing to
    // follow and stay silent.
    chant(0, 1.8);
    push("domain_voice", 0);
    audio->play_effects(battle);
    EXPECT_DOUBLE_EQ(audio->domain_voice(0).volume_db(), DuelAudio::DOMAIN_VOICE_DB);
    EXPECT_DOUBLE_EQ(manager->music_player().volume_db(), music_db + DuelAudio::MUSIC_DUCK_DB);

    // Cues under a speaking voice are 5 dB quieter.
    push("heal");
    audio->play_effects(battle);
    EXPECT_NEAR(started().back().db, DuelAudio::IMPACT_DB + DuelAudio::UNDER_DOMAIN_VOICE_DB, DB_TOLERANCE);

    // Both sides naming a domain: neither voice is lifted.
    chant(1, 2.3);
    push("domain_voice", 1);
    audio->play_effects(battle);
    // The first voice is already speaking when the second joins, so its level has to be lowered in
    // mid-sound as well.
    EXPECT_DOUBLE_EQ(audio->domain_voice(0).volume_db(), DuelAudio::BOTH_DOMAIN_VOICES_DB);
    EXPECT_DOUBLE_EQ(audio->domain_voice(1).volume_db(), DuelAudio::BOTH_DOMAIN_VOICES_DB);

    // A chant cancelled stops its voice on the next sync, and the other is lifted again.
    chant(1, 0.0);
    audio->sync_state(battle);
    EXPECT_FALSE(audio->domain_voice(1).is_active());
    EXPECT_TRUE(audio->domain_voice(0).is_playing());
    EXPECT_DOUBLE_EQ(audio->domain_voice(0).volume_db(), DuelAudio::DOMAIN_VOICE_DB);

    // Paused: the voice holds its place and the music is no longer ducked
    // once the hold runs out.
    battle.set_paused(true);
    audio->sync_state(battle);
    EXPECT_TRUE(audio->domain_voice(0).is_stream_paused());
    // Clock and frame both move 60 ms, which is enough for the duck's hold to run out. Syncing
    // while paused must not renew the hold, or the music would stay low for the whole pause.
    clock.advance_usec(60000);
    tree->process_frame(0.06);
    audio->sync_state(battle);
    EXPECT_DOUBLE_EQ(manager->music_player().volume_db(), music_db);

    // The end of the match stops both voices, even with the chant still running.
    battle.start();
    chant(1, 2.0);
    push("domain_voice", 1);
    audio->play_effects(battle);
    ASSERT_TRUE(audio->domain_voice(1).is_playing());
    battle.ended = true;
    audio->sync_state(battle);
    // Side 0's chant was never cancelled either, so it is the end of the match that stops both.
    EXPECT_FALSE(audio->domain_voice(0).is_active());
    EXPECT_FALSE(audio->domain_voice(1).is_active());
    // And an ended match names no domain.
    push("domain_voice", 0);
    battle.ended = true;
    audio->play_effects(battle);
    EXPECT_FALSE(audio->domain_voice(0).is_active());
}

TEST_F(DuelAudioTest, BlackFlashVoiceStartsFromTheTop) {
    push("black_flash", 1);
    audio->play_effects(battle);
    const std::vector<Started> got = started();
    ASSERT_EQ(got.size(), 1u);
    // The voice for a "black_flash" effect, not to be confused with a landed hit whose attack is
    // "black_flash": that one sounds "flash_impact" on an impact player.
    EXPECT_EQ(got[0].cue, "black_flash");
    EXPECT_DOUBLE_EQ(got[0].offset, 0.0);
    EXPECT_NEAR(got[0].db, DuelAudio::BLACK_FLASH_VOICE_DB, DB_TOLERANCE);
    EXPECT_TRUE(audio->black_flash_voice(1).is_playing());
    EXPECT_FALSE(audio->black_flash_voice(0).is_active());
}

TEST_F(DuelAudioTest, TheResultPlaysVictoryOnlyForThePlayersWin) {
    struct ResultCase {
        int player;
        int winner;
        const char* sting;
    };
    // The sting depends on the winner being the player's own index, not on index 0, which is why
    // player 1 winning is a case too. A winner of -1, nobody, counts as a defeat.
    for (const ResultCase& c : {ResultCase{0, 0, "victory"}, ResultCase{0, 1, "defeat"},
                                ResultCase{1, 1, "victory"}, ResultCase{0, -1, "defeat"}}) {
        SCOPED_TRACE(std::string(c.sting) + " for winner " + std::to_string(c.winner));
        battle.player_index = c.player;
        battle.winner = c.winner;
        push("result");
        audio->play_effects(battle);
        EXPECT_EQ(started_cues(), (std::vector<std::string>{c.sting}));
        // Lets the half-second sting end and the guard pass, so "defeat" can sound again in a
        // later case.
        wait_msec(1000);
        backend->clear_calls();
    }
}

TEST_F(DuelAudioTest, StopAllSilencesEveryPlayer) {
    chant(0, 1.0);
    push("domain_voice", 0);
    push("black_flash", 1);
    push("heal");
    audio->play_effects(battle);
    battle.set_paused(true);
    // Pauses the players first, so the stop has to reach held sounds as well as running ones.
    audio->sync_state(battle);

    audio->stop_all();
    EXPECT_FALSE(audio->domain_voice(0).is_active());
    EXPECT_FALSE(audio->black_flash_voice(1).is_active());
    EXPECT_FALSE(audio->impact_player(0).is_active());
    // The repeat guard is forgotten too.
    battle.start();
    // No time has passed since the first heal, so a guard that survived stop_all would refuse this
    // cue. The last played id was cleared too, so the older effects still in the list are gone
    // through again before this one.
    push("heal");
    audio->play_effects(battle);
    EXPECT_EQ(started_cues().back(), "heal");
}
