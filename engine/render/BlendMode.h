// How drawn colour combines with what is below it.
#pragma once

enum class BlendMode {
    ALPHA,  // ordinary transparency
    ADD,    // light: colour times alpha added to what is below
};
