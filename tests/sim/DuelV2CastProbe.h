#include "support/DuelV2CastProbe.h"
