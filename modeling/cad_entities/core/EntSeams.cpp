#include "cad_entities/core/EntSeams.h"

EntLayerAccess* gEntLayers = nullptr;

namespace {
EntDrawFn gDrawHook = nullptr;
EntityDrawing gDrawing;
}

bool EntLayerShown(short layerId) { return !gEntLayers || gEntLayers->IsLayerShown(layerId); }

short EntCurrentLayerId() { return gEntLayers ? gEntLayers->CurrentLayerId() : 0; }

void SetEntityDrawHook(EntDrawFn hook) { gDrawHook = hook; }

void SetEntityDrawing(const EntityDrawing& drawing) { gDrawing = drawing; }

const EntityDrawing& GetEntityDrawing() { return gDrawing; }

EntDrawFn GetEntityDrawHook() { return gDrawHook; }
