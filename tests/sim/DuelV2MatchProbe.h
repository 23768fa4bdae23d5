#include "support/DuelV2MatchProbe.h"
