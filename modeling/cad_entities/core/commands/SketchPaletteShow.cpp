#include "cad_entities/core/commands/SketchMode.h"

#include "ui/commands/PopUpClass.h"

namespace {

constexpr short kSketchPaletteGroup = 206;
// Operations of PopUpClass::DoPaletteOp.
constexpr short kHideOperation = 0, kShowOperation = 3;

}  // namespace

void ShowSketchPalette(bool show) {
  PopUpClass* palette = nullptr;
  if (!PopUpClass::Find(kSketchPaletteGroup, &palette) || !palette) return;
  PopUpClass::DoPaletteOp(kSketchPaletteGroup, -1, -1, show ? kShowOperation : kHideOperation);
}
