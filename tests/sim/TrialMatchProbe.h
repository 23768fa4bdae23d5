#include "support/TrialMatchProbe.h"
