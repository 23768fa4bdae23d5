#include "support/RootOverride.h"
