/*
 * Defines the global pointer to the shaded rendering options, null at first.
 */
#include "display/ShadedRenderOptions.h"

ShadedRenderOptions* gShadedRenderOptions = nullptr;
