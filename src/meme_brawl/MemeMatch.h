// A meme battle: two characters bounce around a rectangular arena by
// themselves, hit each other when their bodies touch and each use one
// automatic skill, until one falls or the time runs out. Nobody steers.
//
// The battle runs in fixed steps of 1/120 s from an accumulator, so the same
// choices and seed give the same battle whatever the frame times, pauses or
// speed. Every random draw comes from the match's own generator, in step
// order. The screen makes a new match per battle, drives it with `advance`,
// plays and clears `sounds`, and reads the snapshot in `record` at the end;
// the view only reads. Positions are world units, x right and y down, in the
// rectangle from (0, 0) to the arena's width and height.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Rng.h"
#include "core/Vec2.h"
#include "meme_brawl/MemeActor.h"
#include "meme_brawl/MemeDrag.h"
#include "meme_brawl/MemeEffect.h"
#include "meme_brawl/MemeProjectile.h"
#include "meme_brawl/MemeRecordKey.h"
#include "meme_brawl/MemeRules.h"
#include "meme_brawl/MemeSound.h"
#include "meme_brawl/MemeSummon.h"
#include "results/BattleRecord.h"

class MemeMatch {
  public:
    // The characters in menu order; a choice index is a place in it.
    static constexpr auto KEYS = MemeRoster::KEYS;
    static constexpr double STEP = 1.0 / 120.0;
    static constexpr int STEPS_PER_SECOND = 120;
    // Longest frame the match runs; a longer one (a stall) counts as this.
    static constexpr double MAX_FRAME_DELTA = 0.25;
    static constexpr int MAX_SPEED = 2;
    // Where the two actors start, before they are kept inside the arena.
    static constexpr std::array<Vec2, 2> START_POINTS{Vec2{220.0, 350.0}, Vec2{680.0, 750.0}};
    // Each side starts moving within this many radians of its heading (side 1 faces the other way).
    static constexpr double START_SPREAD = 0.9;
    // After a wall, neither axis carries less than this share of the speed.
    static constexpr double WALL_MIN_AXIS = 0.22;
    static constexpr double HIT_FLASH = 0.16;
    // A pull draws the enemy to this distance in front of the puller and kicks
    // it when the pull ends with the two closer than the kick reach.
    static constexpr double PULL_HOLD_DISTANCE = 95.0;
    static constexpr double KICK_REACH = 150.0;
    static constexpr double SUMMON_SPAWN_DISTANCE = 70.0;
    static constexpr double SUMMON_REACH = 18.0;  // beyond the body radius
    // Summon strikes on one victim this close together share one number.
    static constexpr double SUMMON_NUMBER_MERGE = 0.25;
    static constexpr int DAMAGE_LANES = 3;
    static constexpr const char* DODGE_TEXT = "闪避";

    // Reads the rules and the six characters from the folder (the shipped data
    // unless a test names another).
    explicit MemeMatch(std::string_view data_folder = MemeRules::DATA_FOLDER);

    // --- read by the view and the screen ---
    MemeRules rules;
    std::array<int, 2> choices{0, 1};
    std::vector<MemeActor> actors;  // side 0 then side 1; empty until the first start
    std::vector<MemeProjectile> projectiles;
    std::vector<MemeSummon> summons;
    std::optional<MemeDrag> drag;
    std::vector<MemeEffect> effects;
    std::vector<MemeSound> sounds;  // queued in step order; the screen plays and clears them
    double accumulator = 0.0;       // real seconds (times the speed) not yet stepped
    int64_t steps = 0;
    double elapsed = 0.0;  // simulated seconds: steps / 120
    bool paused = false;   // set by the screen; nothing changes while it holds
    bool ended = false;
    int winner = -1;  // -1 for none or a draw
    BattleRecord record;

    // False when a data file could not be used: the match then never starts.
    bool ready() const { return rules.usable(); }

    // Resets everything and places both actors. `selected` holds the two
    // choice indexes, side 0 first. Refused (false, nothing changes) when the
    // match is not ready or an index is not a character's.
    bool start(std::array<int, 2> selected, uint64_t seed_value);
    // Runs as many fixed steps as `delta` real seconds (at most
    // MAX_FRAME_DELTA) times the speed (1 or 2) allow; the rest waits for the
    // next call. Nothing happens before a start, while paused or after the end.
    void advance(double delta, int speed = 1);

    // The point kept inside the area an actor's centre may occupy.
    Vec2 bounds(Vec2 point) const;
    // The attack of `side` under `key` tries to take `amount` from the other side.
    void hit(int side, MemeRecordKey key, double amount);
    // Ends the battle and writes the snapshot; does nothing the second time.
    void finish();

    const MemeCharacter& character_of(int side) const { return rules.character(actors[side].character); }
    const MemeSkill& skill_of(int side) const { return character_of(side).skill; }

  private:
    struct QueuedKick {
        int side;
        double damage;
    };

    void _step();
    void _count_down(MemeActor& actor);
    void _move(int side);
    Vec2 _wall_rebound_direction(Vec2 velocity);
    void _update_judgments();
    void _update_drag();
    void _grab();
    void _hold_drag();
    void _end_drag(bool with_throw);
    void _update_skills();
    void _update_pull(int side, std::vector<QueuedKick>& kicks);
    void _use_skill(int side);
    void _fire_slash(int side);
    void _teleport(int side);
    void _call_summons(int side);
    void _update_projectiles();
    void _update_summons();
    void _collide();
    bool _dodges(int victim_side);
    void _damage_number(int victim, MemeRecordKey key, double amount);
    void _add_effect(MemeEffectKind kind, Vec2 pos, double life);
    void _release(int side, MemeRecordKey key);
    BattleSnapshot _snapshot() const;
    bool _dragged(int side) const { return drag && drag->victim() == side; }

    Rng _rng;
};
