#include "display/ModelSun.h"

const ModelSunLight* RENU_GetModelSunLight() { return nullptr; }
