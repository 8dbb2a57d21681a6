/*
 * Splits the vector between a solid's first two defining points into a length and a direction for
 * editing, and joins them again on apply. AddEntity fills the fields from the solid; ApplyChanges
 * reads the points afresh, replaces the parts the user typed and writes the second point only.
 * Both find the solid through MoveSolid, so the same test guards loading and writing.
 */
#include "dialogs/EntEditFaceMovePage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "math/pt3d.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint8_t kMoveFaces = 234;
constexpr std::uint32_t kTextDistance = 236, kEntEditFaceMovePageTextDirX = 2469, kEntEditFaceMovePageTextDirY = 151,
                        kEntEditFaceMovePageTextDirZ = 152;
constexpr double kNoLength = 1e-14;

SolidClass* MoveSolid(EntData* e) {
  // Null is tested before the header is read. The point count matters because callers read points
  // 0 and 1 without a further check.
  if (!e || e->Header.Kind != EntKind::kSolid || e->Header.SubType != kMoveFaces) return nullptr;
  auto* solid = dynamic_cast<SolidClass*>(e);
  return solid && solid->HasPoints() && solid->GetNumDefPoints() >= 2 ? solid : nullptr;
}

bool EntEditFaceMovePageChanged(const zolFloatControl* field, double* out) {
  return field && field->GetDoubleValue(out) && std::isfinite(*out);
}

}  // namespace

zolSolFaceMoveEditPage::zolSolFaceMoveEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  AddLabel(-1, kTextDistance, DialogRect(2, 4, 62, 17));
  distance = new zolFloatControl(owner, kDistance, 0, 0.0, DialogRect(67, 1, 195, 24));
  AddControl(distance, 0);
  const std::uint32_t texts[3] = {kEntEditFaceMovePageTextDirX, kEntEditFaceMovePageTextDirY,
                                  kEntEditFaceMovePageTextDirZ};
  const int tops[3] = {67, 91, 115};
  const int bottoms[3] = {89, 114, 138};
  for (int i = 0; i < 3; ++i) {
    AddLabel(-1, texts[i], DialogRect(2, tops[i] + 3, 62, tops[i] + 16));
    // The control ids are consecutive, so kDirX + i gives 3051, 3052 and 3053 for x, y and z.
    axes[i] = new zolFloatControl(owner, kDirX + i, 0, 0.0, DialogRect(67, tops[i], 195, bottoms[i]));
    AddControl(axes[i], 0);
  }
}

bool zolSolFaceMoveEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  if (!IsValid()) return false;
  SolidClass* solid = MoveSolid(entity);
  // The page edits one move: a second solid removes it.
  if (!solid || !Entities().empty() || !distance) return Refuse();
  Pt3D from, to;
  solid->GetPts(&from, 0);
  solid->GetPts(&to, 1);
  Pt3D v{to.x - from.x, to.y - from.y, to.z - from.z};
  // Points (0,0,0) and (3,0,4) give a distance of 5 inches, converted to the document unit, and
  // the direction 0.6, 0, 0.8.
  distance->SetInitialValue(InchesToUnit(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), kDocumentUnit));
  v.Normalize();
  // The direction has no unit: it shows as it is in every document.
  axes[0]->SetInitialValue(v.x);
  axes[1]->SetInitialValue(v.y);
  axes[2]->SetInitialValue(v.z);
  AppendEntity(entity);
  return IsValid();
}

void zolSolFaceMoveEditPage::ApplyChanges() {
  if (Entities().size() != 1 || !distance) return;
  SolidClass* solid = MoveSolid(Entities().front());
  if (!solid) return;
  Pt3D from, to;
  solid->GetPts(&from, 0);
  solid->GetPts(&to, 1);
  const Pt3D old{to.x - from.x, to.y - from.y, to.z - from.z};
  // Without a typed distance the stored length stands, in inches, and takes no round trip through
  // the document unit.
  double d = std::sqrt(old.x * old.x + old.y * old.y + old.z * old.z);
  double typed = 0;
  bool changed = false;
  if (EntEditFaceMovePageChanged(distance, &typed)) {
    d = UnitToInches(typed, kDocumentUnit);
    changed = true;
  }
  // A typed component joins the components as shown, not the stored vector.
  double w[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (EntEditFaceMovePageChanged(axes[i], &typed)) {
      w[i] = typed;
      changed = true;
    } else {
      axes[i]->GetDoubleValue(&w[i]);
    }
  }
  if (!changed) return;
  const Pt3D direction{w[0], w[1], w[2]};
  // Three components near zero give no direction to scale, so the page refuses them before the
  // solid is touched.
  if (std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]) < kNoLength) {
    RefuseSize();
    return;
  }
  Pt3D move;
  // Only the ratio of the components counts, as d sets the length: direction 0, 0, 2 with distance
  // 5 moves 5 along z.
  Pt3DScaleTo(&move, direction, d);
  // The undo record comes before the write, so that it can hold the old point.
  solid->UndoAction(6, 0);
  if (Pt3D* p = solid->RefPts(1)) *p = Pt3D{from.x + move.x, from.y + move.y, from.z + move.z};
  LINK_MarkOutOfDate(1, solid);
}
