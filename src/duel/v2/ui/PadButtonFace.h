// What one round button of the technique-duel pad shows this frame, worked
// out from the match and the pad before anything is drawn: the face, the
// title and note, the cooldown sweep, the rings and arcs of holds and chances,
// the trial lock and, on the stick, the knob.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"

// A ring or part of one around the button's centre, starting at the top and
// running clockwise over `share` of a turn (1 is a whole ring).
struct PadArc {
    double radius = 0.0;
    double share = 1.0;
    double width = 1.0;
    Color color;
};

struct PadButtonFace {
    std::string action;
    Vec2d center;
    double radius = 0.0;
    Color tint;
    bool held = false;  // some pointer holds the button

    std::string title;
    std::string note;
    Color note_color;

    // The cooldown sweep, when one is drawn (seconds left and the full length).
    bool cooling = false;
    double remaining = 0.0;
    double total = 0.0;

    std::vector<PadArc> arcs;  // drawn in order, before the cooldown sweep
    bool locked = false;       // the trial forbids it: a dark cover over the face
    // A press would act now: the button glows. A technique button during a
    // burnout is dimmed and rimmed in ember instead.
    bool ready = false;
    bool burnt_out = false;

    // The stick only: the knob's centre and whether the dash ring is drawn.
    std::optional<Vec2d> knob;
};
