/*
 * Answers the sun settings, preferring a published set over the model's own.
 */
#include "display/ModelSun.h"

#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"

namespace {

const ModelSunLight* gSun = nullptr;

}  // namespace

const ModelSunLight* RENU_GetModelSunLight() {
  if (gSun) return gSun;
  const SunLightSettings* settings = RENU_GetModelSunLight(std::int16_t{0});
  if (!settings) return nullptr;
  // One shared copy, refilled on each call: a pointer kept from an earlier call sees the new
  // values.
  static ModelSunLight model;
  model.isOn = settings->is_on != 0;
  model.drawCompass = settings->draw_compass != 0;
  model.north = settings->north;
  model.up = settings->up;
  return &model;
}

void PublishModelSunLight(const ModelSunLight* sun) { gSun = sun; }
