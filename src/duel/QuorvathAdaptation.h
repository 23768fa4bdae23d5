#include "fighters/quorvath/QuorvathAdaptation.h"
