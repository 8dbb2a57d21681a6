/*
 * Shows or hides one palette group as sketch mode goes on and off, through a function pointer that
 * a caller can replace.
 */
#include "cad_entities/core/commands/SketchMode.h"

#include "ui/commands/PopUpClass.h"

namespace {

constexpr short kSketchPaletteGroup = 206;
// Operations of PopUpClass::DoPaletteOp.
constexpr short kHideOperation = 0, kShowOperation = 3;

void ShowOrHideGroup(bool show) {
  PopUpClass* palette = nullptr;
  if (!PopUpClass::Find(kSketchPaletteGroup, &palette) || !palette) return;
  PopUpClass::DoPaletteOp(kSketchPaletteGroup, -1, -1, show ? kShowOperation : kHideOperation);
}

void (*gShow)(bool) = ShowOrHideGroup;

}  // namespace

// Null puts the default back, so ShowSketchModePalette can call gShow without a check.
void SetSketchModePaletteShow(void (*show)(bool)) { gShow = show ? show : ShowOrHideGroup; }

void ShowSketchModePalette(bool inSketchMode) { gShow(inSketchMode); }
