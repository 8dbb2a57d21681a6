#include "cad_entities/core/EntSeams.h"

EntLayerAccess* gEntLayers = nullptr;

namespace {
EntDrawFn gDrawHook = nullptr;
}

bool EntLayerShown(short layerId) { return !gEntLayers || gEntLayers->IsLayerShown(layerId); }

short EntCurrentLayerId() { return gEntLayers ? gEntLayers->CurrentLayerId() : 0; }

void SetEntityDrawHook(EntDrawFn hook) { gDrawHook = hook; }

EntDrawFn GetEntityDrawHook() { return gDrawHook; }
