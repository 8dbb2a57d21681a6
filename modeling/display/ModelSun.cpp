#include "display/ModelSun.h"

namespace {

const ModelSunLight* gSun = nullptr;

}  // namespace

const ModelSunLight* RENU_GetModelSunLight() { return gSun; }

void PublishModelSunLight(const ModelSunLight* sun) { gSun = sun; }
