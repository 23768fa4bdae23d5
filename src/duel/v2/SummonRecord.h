#include "fighters/quorvath/SummonRecord.h"
