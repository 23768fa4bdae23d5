#include "fighters/veyl/VeylModule.h"
