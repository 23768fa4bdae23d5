// The finish beat after a match ends: a short freeze, then slow motion while
// the fallen fighter's portrait disc shatters, then the result. Constants and
// static operations only; the clock is the match's `finish_time`, which the
// match's `advance_finish` grows by real time after the end.
#pragma once

#include <functional>

#include "duel/DuelMatch.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/render/Texture.h"

class Button;
class Canvas;
class Node;

class BattleFinish {
  public:
    // Finish time after which the result is shown.
    static constexpr double DURATION = 2.1;
    // The match's own finish clock uses the same freeze and speed, so the
    // views and the simulation slow down together.
    static constexpr double STOP_TIME = DuelMatch::FINISH_FREEZE;
    static constexpr double SPEED = DuelMatch::FINISH_SPEED;

    static constexpr int SHARDS = 16;
    // Rim points per shard: four sixty-fourths of the circle, ends included.
    static constexpr int SHARD_RIM_POINTS = 5;
    // The portrait's circle in texture coordinates: centred a little above the middle.
    static constexpr Vec2d PORTRAIT_CENTER{0.5, 0.38};
    static constexpr double PORTRAIT_RADIUS = 0.36;

    static constexpr const char* SKIP_CAPTION = "跳过  →";
    static constexpr const char* SKIP_NAME = "SkipFinish";
    static constexpr Color SKIP_ACCENT = Color::hex("d5e5ff");
    static constexpr Vec2d SKIP_POSITION{810.0, 1740.0};
    static constexpr Vec2d SKIP_SIZE{220.0, 84.0};

    // Factor on the views' frame delta: 1 while the match runs, 0 through the
    // freeze after the end, then SPEED.
    static double motion_scale(const DuelMatch& battle);
    static double motion_scale(bool ended, double finish_time);
    // 0 through the freeze, rising linearly to 1 at DURATION.
    static double progress(const DuelMatch& battle);
    static double progress(double finish_time);

    // The shattering portrait disc at finish time `time`, in the canvas's units:
    // whole through the freeze, then sixteen shards that crack, fly and fade.
    // This form reads the reduced-motion setting of the project.
    static void draw_ball(Canvas& canvas, Vec2d center, double radius, const TexturePtr& texture,
                          const Color& tint, double time);
    // Under reduced motion the shards crack and fade in place, without sparks.
    static void draw_ball(Canvas& canvas, Vec2d center, double radius, const TexturePtr& texture,
                          const Color& tint, double time, bool reduced);

    // How far shard `shard` has flown from the centre at `time`.
    static Vec2d shard_offset(int shard, double radius, double time, bool reduced);
    // The shard's speed factor: 1.4, 1.8 and 2.2 in a repeating pattern.
    static double shard_spread_factor(int shard);

    // The factory button "跳过  →" named "SkipFinish" at its fixed place on the
    // canvas, pressing it calls `callback`. Added to `parent` and returned; a
    // parent that already shows one gets that one back, so a beat never stacks
    // two buttons. The caller frees it when the result is shown.
    static Button* skip_button(Node& parent, std::function<void()> callback);

  private:
    struct Phase {
        double p = 0.0;       // share of the slow motion gone, 0..1
        double spread = 0.0;  // how far the shards have flown, 0..1
        double alpha = 1.0;   // opacity of the shards
    };
    static Phase _phase(double time);
    static double _smoothstep(double from, double to, double x);
    static void _draw_whole(Canvas& canvas, Vec2d center, double radius, const TexturePtr& texture,
                            const Color& tint);
    static void _draw_shard(Canvas& canvas, int shard, Vec2d center, double radius, const TexturePtr& texture,
                            const Color& tint, const Phase& phase, bool reduced);
};
