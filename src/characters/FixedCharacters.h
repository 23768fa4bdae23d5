#include "fighters/FixedCharacters.h"
