#include "fighters/veyl/VeylChant.h"
