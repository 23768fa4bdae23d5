#include "support/FighterFixture.h"
