#include "fighters/veyl/ChantPainter.h"
