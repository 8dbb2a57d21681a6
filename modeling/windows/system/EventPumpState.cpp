/*
 * Defines the event pump's shared state, with everything starting at zero or false.
 */
#include "windows/system/EventPumpState.h"

std::int16_t ButtonHeldFlag = 0;
std::uint32_t LastEventTime = 0;
short LastEventPress = 0;
bool LastEventFromMouse = false;
