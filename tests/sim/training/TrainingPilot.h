// A scripted player for headless training battles: it slingshots toward the
// enemy whenever a launch is ready (holding the charge for a set share),
// takes every black-flash offer and taps through melee clashes, and between
// launches casts its companion's techniques in turn, the heal only when hurt
// and the repair only when burnt out; it leaves amplification alone.
#pragma once

#include <string>
#include <vector>

#include "training/TrainingMatch.h"

class TrainingPilot {
  public:
    static constexpr double FRAME = 1.0 / 60.0;
    // A charge held this long before it is let go (s of real time).
    double hold = 0.3;
    // The heal is cast below this share of health.
    double heal_below = 0.6;

    // One frame of the player's hands, then one frame of the match.
    void frame(TrainingMatch& match) {
        hands(match);
        match.tick(FRAME);
    }

    void hands(TrainingMatch& match) {
        const DuelFighter& self = match.fighters[TrainingMatch::PLAYER];
        const DuelFighter& enemy = match.fighters[TrainingMatch::ENEMY];
        if (self.flash_offer || match.melee_clash_left > 0.0) {
            match.training_punch();
        }
        if (match.charge_active) {
            _held += FRAME;
            if (_held >= hold) {
                match.release_launch(enemy.pos - self.pos);
            }
            return;
        }
        if (match.launch_cooldown <= 0.0 && match.begin_launch()) {
            _held = 0.0;
            return;
        }
        _cast_next(match);
    }

  private:
    void _cast_next(TrainingMatch& match) {
        const std::vector<ArenaButton> buttons = match.buttons(TrainingMatch::PLAYER);
        if (buttons.empty()) {
            return;
        }
        const DuelFighter& self = match.fighters[TrainingMatch::PLAYER];
        for (size_t tried = 0; tried < buttons.size(); ++tried) {
            const std::string& key = buttons[_next % buttons.size()].key;
            _next += 1;
            if (key == "punch" || key == "amplification" ||
                (key == "heal" && self.health.ratio() >= heal_below) ||
                (key == "repair" && self.burnout <= 0.0)) {
                continue;
            }
            if (match.available(TrainingMatch::PLAYER, key)) {
                match.request_cast(TrainingMatch::PLAYER, key, match.fighters[TrainingMatch::ENEMY].pos);
                return;
            }
        }
    }

    double _held = 0.0;
    size_t _next = 0;
};
