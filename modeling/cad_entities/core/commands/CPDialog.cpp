#include "base/StrUtils.h"
#include "cad_entities/core/commands/CPInput.h"
#include "dialogs/zolWorkPlnDlgC.h"
#include "math/LengthUnitPoints.h"
#include "ui/commands/DraftingAssistant.h"

// Points picked into the dialog's fields are taken as they lie: the
// assistant's snapping would move them.
std::int16_t RunPlaneDialog(char* name, int size, Pt3D* x, Pt3D* y, Pt3D* n, Pt3D* o, bool readOnlyName,
                            bool editTitle) {
  if (!x || !y || !n || !o) return 0;
  if (gSCData) gSCData->SetOn(0, 0);
  zolWorkPlnDlgC dialog((name ? zolWorkPlnDlgC::kNameShown : 0) | (readOnlyName ? zolWorkPlnDlgC::kNameReadOnly : 0) |
                            (editTitle ? zolWorkPlnDlgC::kEditTitle : 0),
                        kDlgModal);
  dialog.SetName(name);
  InchesToUnitPt(&dialog.origin, *o, kDocumentUnit);
  dialog.xAxis = *x;
  dialog.yAxis = *y;
  const std::int16_t answer = dialog.Run();
  // A scripted answer may hand back axes the dialog itself refuses.
  if (!answer || !WorkPlaneAxesSpanPlane(dialog.xAxis, dialog.yAxis)) return 0;
  if (name && size > 0) StrCopyN(name, dialog.GetName().c_str(), size);
  UnitToInchesPt(o, dialog.origin, kDocumentUnit);
  *x = dialog.xAxis;
  *y = dialog.yAxis;
  *n = Pt3DCross(*x, *y);
  *y = Pt3DCross(*n, *x);
  x->Normalize();
  y->Normalize();
  n->Normalize();
  return answer;
}
