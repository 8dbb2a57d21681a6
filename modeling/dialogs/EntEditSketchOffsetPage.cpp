#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditFaceMovePage.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"

zolSolSketchEditPage::zolSolSketchEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolLengthEditPage(owner, kPageId, pageName, pageFlags, 237, 2, 2453, kOffset, DialogRect(2, 9, 62, 22),
                           DialogRect(68, 6, 194, 29)) {}

// A solid whose sketch already lies at the offset is left as it is.
bool zolSolSketchEditPage::Write(SolidClass* solid, double inches) const {
  if (!MathDiffers(solid->data.params[2], inches)) return false;
  solid->data.params[2] = inches;
  return true;
}
