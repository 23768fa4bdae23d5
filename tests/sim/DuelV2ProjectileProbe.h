#include "support/DuelV2ProjectileProbe.h"
