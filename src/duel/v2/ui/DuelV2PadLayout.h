// Where the technique-duel pad's pieces sit on the 1080 x 2340 canvas, in one
// table that the input handling and the drawing both read: the ten round
// buttons in the order a press tests them (their hit circles never overlap),
// the panel under the lower buttons, the purple-mode row and where captions
// sit on a button.
#pragma once

#include <array>
#include <string_view>

#include "duel/SkillKeys.h"
#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Vec2d.h"
#include "fighters/morrak/MorrakKeys.h"

// One round button: the action it presses, its centre, the circle a press
// must land in, the circle drawn, its ring tint, and whether only a fighter
// with the side buttons (amplification and fire) has it.
struct PadRegion {
    std::string_view action;
    Vec2d center;
    double hit_radius = 0.0;
    double radius = 0.0;
    Color tint;
    bool side_button = false;
};

struct DuelV2PadLayout {
    // The buttons' action names. The four aimed buttons have names of their
    // own; the others are named by the skill key they press.
    static constexpr std::string_view BLUE = "blue";
    static constexpr std::string_view RED = "red";
    static constexpr std::string_view ULTIMATE = "ultimate";
    static constexpr std::string_view FIRE = "fire";
    static constexpr std::string_view MOVE = SkillKeys::MOVE;
    static constexpr std::string_view PUNCH = SkillKeys::PUNCH;
    static constexpr std::string_view DEFENSE = SkillKeys::DEFENSE;
    static constexpr std::string_view DOMAIN = SkillKeys::DOMAIN;
    static constexpr std::string_view HEAL = SkillKeys::HEAL;
    static constexpr std::string_view AMPLIFICATION = MorrakKeys::AMPLIFICATION;

    static constexpr Color PAD_TINT = Color::hex("73caff");
    static constexpr Color BLUE_TINT = Color::hex("82d7ff");
    static constexpr Color RED_TINT = Color::hex("ff859a");
    static constexpr Color VIOLET_TINT = Color::hex("cfacff");

    static constexpr std::array<PadRegion, 10> REGIONS{{
        {MOVE, {205, 2055}, 150, 145, PAD_TINT, false},
        {BLUE, {525, 1940}, 98, 95, BLUE_TINT, false},
        {RED, {740, 1940}, 98, 95, RED_TINT, false},
        {ULTIMATE, {955, 1940}, 98, 95, VIOLET_TINT, false},
        {PUNCH, {525, 2185}, 98, 95, PAD_TINT, false},
        {DEFENSE, {740, 2185}, 98, 95, PAD_TINT, false},
        {DOMAIN, {955, 2185}, 98, 95, VIOLET_TINT, false},
        {HEAL, {90, 325}, 48, 46, PAD_TINT, false},
        {AMPLIFICATION, {335, 1848}, 48, 46, PAD_TINT, true},
        {FIRE, {170, 1848}, 48, 46, PAD_TINT, true},
    }};

    // The row of an action, or null for an action without a button.
    static constexpr const PadRegion* find(std::string_view action) {
        for (const PadRegion& region : REGIONS) {
            if (region.action == action) {
                return &region;
            }
        }
        return nullptr;
    }
    static constexpr Vec2d center_of(std::string_view action) {
        const PadRegion* region = find(action);
        return region ? region->center : Vec2d{};
    }

    // The dark panel under the lower buttons and its look.
    static constexpr Rect2 PANEL{40, 1808, 1000, 512};
    static constexpr Color PANEL_FILL = Color::hex("0b1020");
    static constexpr Color PANEL_BORDER = Color::hex("324963");
    static constexpr double PANEL_RADIUS = 28.0;
    static constexpr double PANEL_BORDER_WIDTH = 2.0;

    // The stick: one stick radius in canvas pixels, the knob and how far it travels.
    static constexpr double STICK_UNIT = 110.0;
    static constexpr double KNOB_RADIUS = 45.0;
    static constexpr double KNOB_REACH = 85.0;
    static constexpr Color KNOB_FILL = Color::hex("365a7d");
    static constexpr Vec2d STICK_TITLE_OFFSET{0, 8};
    static constexpr int STICK_TITLE_SIZE = 27;
    static constexpr Vec2d STICK_NOTE_OFFSET{0, 190};
    static constexpr int STICK_NOTE_SIZE = 24;

    // Captions on a button: big buttons are drawn wider than this.
    static constexpr double BIG_RADIUS = 50.0;
    static constexpr Vec2d TITLE_OFFSET{0, -5};
    static constexpr int BIG_TITLE_SIZE = 30;
    static constexpr int SMALL_TITLE_SIZE = 23;
    static constexpr Vec2d BIG_NOTE_OFFSET{0, 32};
    static constexpr Vec2d SMALL_NOTE_OFFSET{0, 22};
    static constexpr int BIG_NOTE_SIZE = 20;
    static constexpr int SMALL_NOTE_SIZE = 16;

    // The purple-mode row: three toggles side by side, higher on the arena
    // screen (whose view leaves less room above the panel).
    static constexpr double PURPLE_X = 44.0;
    static constexpr double PURPLE_STEP = 336.0;
    static constexpr Vec2d PURPLE_SIZE{320, 58};
    static constexpr double PURPLE_Y = 1770.0;
    static constexpr double PURPLE_ARENA_Y = 1740.0;
    static constexpr Rect2 purple_rect(int mode, bool arena) {
        return {PURPLE_X + PURPLE_STEP * mode, arena ? PURPLE_ARENA_Y : PURPLE_Y, PURPLE_SIZE.x,
                PURPLE_SIZE.y};
    }
};
