// One stack of the blood fighter's poison on its enemy: seconds it still
// lasts and seconds to its next pulse.
#pragma once

struct PoisonStack {
    double left = 0.0;
    double pulse = 1.0;
};
