// The blow that felled a fighter in a trial, as the goals read it: who dealt
// it, its damage kind, whether it was a fused purple, whether side 1's domain
// was open and whether side 1 had learned its world slash before the blow.
#pragma once

#include <string>

struct TrialLastHit {
    int owner = 0;
    std::string kind;
    bool fusion = false;
    bool domain = false;
    bool learned = false;
};
