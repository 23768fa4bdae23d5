#include "fighters/morrak/MorrakModule.h"
