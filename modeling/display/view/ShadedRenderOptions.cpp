#include "display/view/ShadedRenderOptions.h"

ShadedRenderOptions* gShadedOptions = nullptr;
