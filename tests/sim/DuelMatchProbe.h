#include "support/DuelMatchProbe.h"
