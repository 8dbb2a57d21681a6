#include "windows/system/EventPumpState.h"

std::int16_t ButtonHeldFlag = 0;
