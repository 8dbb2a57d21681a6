#pragma once
// The sketch palette (command group 206): the Sketch Mode tool and the
// constraint animation tool, and in sketch mode Auto and the twelve
// constraint tools too. The constraint tools run only in sketch mode on a
// sketch; asked for outside it, the palette says so and goes back to its
// Sketch Mode item.
#include <cstdint>

class PopUpClass;

constexpr short kSketchGroup = 206;
constexpr short kSketchPaletteItems = 15;
constexpr short kSketchPaletteItemsOutside = 2;
// The sketch palette's window slot: one the Window menu has no item for
// (its item 14 is Snaps), since the palette comes and goes with sketch mode.
constexpr short kSketchWindowSlot = 11;

// What the Sketch Mode item runs and the sixteenth item's curve utility;
// unset, the Sketch Mode item tells that sketch mode is not available.
struct SketchPaletteHooks {
  void (*sketchModeTool)() = nullptr;
  void (*curveUtility)() = nullptr;
};
void SetSketchPaletteHooks(const SketchPaletteHooks& hooks);

// Refills the palette with all fifteen items (full) or the first two, lays
// it out again and records its window slot. Nothing without a palette.
void FillSketchPalette(bool full);
// Builds the palette with its first two items when there is none (sketch
// mode needs it), hidden until sketch mode shows it.
void BuildSketchPalette();
// Builds the palette when there is none, fills it (full in sketch mode)
// and shows it. Sketch mode calls it with true on entering, false on
// leaving.
void ShowSketchPalette(bool full);
// The palette of the sketch state; null before the first ShowSketchPalette.
PopUpClass* SketchPalette();
// Whether a constraint tool may run: sketch mode is on with a sketch.
bool SketchToolsAllowed();
// The command loop of group 206.
void SketchPaletteLoop();
// One palette item's tool (0 to 14; 15 the curve utility).
void RunSketchTool(short item);
