#include "support/ControlsScene.h"
