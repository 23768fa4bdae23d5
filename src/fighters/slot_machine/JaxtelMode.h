// The mode of one round of the slot-machine fighter's domain, set by the
// last win's digit: odd raises the win chance, even shortens every phase. The
// values are what the reel panel shows.
#pragma once

enum class JaxtelMode { normal = 0, probability_up = 1, time_short = 2 };
