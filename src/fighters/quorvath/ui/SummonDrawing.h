// How the technique-duel view draws the summoned adaptive combatant and its
// adaptation wheel: the body (a pose frame while it acts, its portrait
// otherwise), hit flash, health bar, the wheel above it (or above its
// summoner before it comes), the telegraphs of its attacks and of its
// modelled slash, the danger those attacks mean for their target, and the
// strip and bars below the window that tell how far the wheel has turned.
// Stateless; the summoner's drawing calls it.
#pragma once

#include <string>

#include "duel/ui/DuelView.h"
#include "engine/base/Vec2d.h"

class Canvas;
class DuelV2View;

class SummonDrawing {
  public:
    static constexpr const char* ATTACK_NAMES[3] = {"斩邪刃", "跨步追击", "重踏震击"};
    static constexpr int ATTACK_NAME_SIZE = 30;
    static constexpr const char* MODEL_CAPTION = "适应斩击 · 闪避";
    static constexpr int MODEL_CAPTION_SIZE = 32;
    // The strip below the window, by how far the wheel and the summon have come.
    static constexpr const char* STRIP_WAITING = "奎尔瓦 · 莫拉克生命低于%lld%%时登场";
    static constexpr const char* STRIP_TURNING = "法轮 %lld / 4 · 适应 %lld%%";
    static constexpr const char* STRIP_UNTOUCHED = " · 等待接触术式";
    static constexpr const char* STRIP_FULL = "法轮四转 · 等待奎尔瓦登场";
    static constexpr const char* STRIP_DEFEATED = "奎尔瓦已击破 · 适应终止";
    static constexpr const char* STRIP_LEARNED = "空间斩已领悟 · 小心定向斩击";
    static constexpr const char* STRIP_PAUSED = " · 展延暂停";
    static constexpr const char* STRIP_FIGHTING = "奎尔瓦 · ";
    // The stomp's closing arc runs over this many seconds, whatever the stomp's own wind-up.
    static constexpr double STOMP_ARC_SECONDS = 0.8;
    // The danger estimate of a rush runs at this speed.
    static constexpr double RUSH_WARNING_SPEED = 900.0 / 0.28;
    // The wheel hangs this far above its summoner, and this far above the summon.
    static constexpr Vec2d SUMMONER_WHEEL_OFFSET{0.0, -155.0};
    static constexpr Vec2d SUMMON_WHEEL_OFFSET{0.0, -180.0};

    // The combatant, while it lives.
    static void draw_summon(DuelV2View& view, Canvas& c);
    // The wheel above the summoner on `side` while it shows and the combatant has not come yet.
    static void draw_waiting_wheel(DuelV2View& view, Canvas& c, int side);
    static void draw_wheel(DuelV2View& view, Canvas& c, Vec2d center);
    // Its attack is at most the look-ahead from landing on the fighter on `target`.
    static bool about_to_strike(const DuelV2View& view, int target);
    // The strip below the window and the combatant's and the wheel's bars, in canvas pixels.
    static void draw_strip(DuelV2View& view, Canvas& c);
    static std::string strip_text(const DuelV2View& view);
    // Adds the texts it draws, for the view's warm-up of glyphs.
    static void warm_texts(DuelView::WarmTexts& texts);
};
