#include "fighters/FighterModule.h"
