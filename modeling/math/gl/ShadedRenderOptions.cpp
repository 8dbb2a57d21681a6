#include "math/gl/ShadedRenderOptions.h"

ShadedRenderOptions* gShadedRenderOptions = nullptr;
