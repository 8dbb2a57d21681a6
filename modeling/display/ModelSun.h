#pragma once
// The model's sun settings as the view decorations read them. The render
// library keeps them and publishes them here; until it does a model has no
// sun, and no compass is drawn.
#include "math/pt3d.h"

struct ModelSunLight {
  bool isOn = false;         // "is_on"
  bool drawCompass = false;  // "draw_compass"
  Pt3D north{0, 1, 0};       // "north"
  Pt3D up{0, 0, 1};
};

// Null while the model has no sun settings.
const ModelSunLight* RENU_GetModelSunLight();
// The settings of the current model, kept by their owner for as long as they
// are published; null takes them away.
void PublishModelSunLight(const ModelSunLight* sun);
