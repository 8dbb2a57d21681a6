#pragma once
// The layers of sketch mode: what entering records, shows and hides, and
// what leaving puts back. Each step is skipped without a layer table.
class SolidClass;
class EntData;

// Gives the sketch state the layers of the sketch solid: its own layer and
// the four it keeps. A layer that is missing is made again under the
// sketch's layer (that one under the sketch parent layer) and kept by the
// solid.
void TakeSketchLayers(SolidClass* sketch);
// Records the current and the shown layers, shows the sketch's layers (the
// member layer becomes current), hides every other one and applies the two
// shown flags the solid kept.
void SetUpSketchLayers(SolidClass* sketch);
// Stores the two shown flags in the solid and brings back the current and the
// shown layers; deleted tells that the sketch was deleted on the way out,
// whose layers then go where nothing uses them.
void RestoreSketchLayers(SolidClass* sketch, EntData* plane, bool deleted);
