#include "base/StrUtils.h"
#include "cad_entities/core/commands/CPInput.h"
#include "dialogs/zolWorkPlnDlgC.h"
#include "math/LengthUnitPoints.h"

std::int16_t RunPlaneDialog(char* name, int size, Pt3D* x, Pt3D* y, Pt3D* n, Pt3D* o, bool custom, bool edit) {
  if (!x || !y || !n || !o) return 0;
  zolWorkPlnDlgC dialog((name ? zolWorkPlnDlgC::kNameShown : 0) | (custom ? zolWorkPlnDlgC::kCustomPlane : 0) |
                        (edit ? zolWorkPlnDlgC::kEditing : 0));
  dialog.SetName(name);
  InchesToUnitPt(&dialog.origin, *o, kDocumentUnit);
  dialog.xAxis = *x;
  dialog.yAxis = *y;
  const std::int16_t answer = dialog.RunLoop();
  if (!answer) return answer;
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
