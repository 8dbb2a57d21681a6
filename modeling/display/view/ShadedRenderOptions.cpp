#include "display/view/ShadedRenderOptions.h"

ShadedRenderOptions* gRenderOptions = nullptr;
