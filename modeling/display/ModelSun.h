#pragma once
// The model's sun settings as the view decorations read them: those of the
// current model's render properties, unless a caller published others.
#include "math/pt3d.h"

struct ModelSunLight {
  bool isOn = false;         // "is_on"
  bool drawCompass = false;  // "draw_compass"
  Pt3D north{0, 1, 0};       // "north"
  Pt3D up{0, 0, 1};
};

// Null while the model has no sun settings; never makes them.
const ModelSunLight* RENU_GetModelSunLight();
// Settings that stand in for the model's, kept by their owner for as long as
// they are published; null goes back to the model's.
void PublishModelSunLight(const ModelSunLight* sun);
