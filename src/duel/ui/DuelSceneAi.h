// What the duel scene asks of the built-in opponent that drives one side: a
// tick on the match with the frame's delta, and a reset when the match is
// reset. The scene ticks only the AI of the side the human does not play.
// Subclasses of the scene give it their AIs through this, and tests give it
// fakes, so the frame loop runs headless.
#pragma once

class DuelMatch;

class DuelSceneAi {
  public:
    virtual ~DuelSceneAi() = default;

    virtual void tick(DuelMatch& battle, double delta) = 0;
    virtual void reset() = 0;
};
