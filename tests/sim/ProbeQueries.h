#include "support/ProbeQueries.h"
