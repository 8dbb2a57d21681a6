/*
 * Holds the single interrupt byte, which starts as no interrupt.
 */
#include "ui/ToolInterrupt.h"

std::uint8_t ToolChanged = 0;
