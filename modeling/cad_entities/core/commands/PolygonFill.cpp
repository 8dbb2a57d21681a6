/*
 * Turns selected curves into polygons that can take a fill. PrepareFillTargets sorts the selection
 * into polygons and curves and hands the curves to MakePolygonsFromCurves, which calls MakePolygon
 * once per outline. The grouped flag is passed by pointer through these calls, so several polygons
 * share one undo group. Who closes it depends on the result: MakePolygonsFromCurves when nothing
 * was made, its caller otherwise.
 */
#include "cad_entities/core/commands/PolygonFill.h"

#include <new>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "drafting/PolyClass.h"
#include "misc/SelectSet.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextPolygonsGroup = 657;
constexpr std::uint32_t kTextOutlineTooLong = 6643;
constexpr std::uint32_t kTextOutlineTitle = 6644;
constexpr int kUndoCreate = 3;

// Makes one polygon along the curves; true when it was made. The undo group
// is opened before the first polygon goes into the list.
bool MakePolygon(const std::vector<EntData*>& curves, bool* grouped) {
  auto* polygon = new (std::nothrow) PolyClass;
  if (!polygon) return false;
  polygon->Header.SubType = PolyClass::kSubtypeAlongCurves;
  // The polygon is not in the list yet, so it can simply be deleted when the chaining fails.
  const ChainResult result = ChainCurvesToPoints(curves, polygon, polygon->GetDisplayResolution());
  if (result != ChainResult::kMade) {
    delete polygon;
    if (result == ChainResult::kTooManyPoints)
      ShowMessageBox(kMessageBoxInformation, LanguageText(kTextOutlineTooLong).c_str(),
                     LanguageText(kTextOutlineTitle).c_str());
    return false;
  }
  // Once BeginGroup has succeeded, grouped stays true and later outlines join that group instead
  // of opening their own.
  if (!*grouped && gUndo) *grouped = gUndo->BeginGroup(LanguageText(kTextPolygonsGroup).c_str(), 1);
  if (!gEntList->Append(polygon)) {
    delete polygon;
    return false;
  }
  polygon->SetFillPattern(0);
  polygon->Draw(1);
  polygon->UndoAction(kUndoCreate, 0);
  // The curves give way to the polygon made of them; curves whose polygon
  // could not be made stay selected.
  for (EntData* curve : curves) {
    if (gSelect)
      gSelect->Unselect(curve, 0, 1, 0);
    else
      curve->Header.Selected = 0;
  }
  if (gSelect)
    gSelect->Select(polygon, 0, 1, 0);
  else
    polygon->Header.Selected = 1;
  return true;
}

}  // namespace

short MakePolygonsFromCurves(const std::vector<EntData*>& curves) {
  if (!gEntList) return 0;
  bool grouped = false;
  bool made = false;
  std::vector<EntData*> common;
  std::vector<EntData*> alone;
  for (EntData* curve : curves) {
    if (!curve) continue;
    const int kind = curve->Header.Kind;
    if (kind == EntKind::kCircle || kind == EntKind::kEllipse)
      alone.push_back(curve);
    else
      common.push_back(curve);
  }
  // Circles and ellipses come first, in the order they were listed.
  for (EntData* curve : alone) made = MakePolygon({curve}, &grouped) || made;
  // MakePolygon stands left of the ||, so it runs even when made is already true; swapped, a
  // success with a circle would skip the chained curves.
  if (!common.empty()) made = MakePolygon(common, &grouped) || made;
  if (made) return 1;
  // A group can be open with nothing made, when Append refused the polygon after BeginGroup.
  if (grouped) gUndo->CloseGroup();
  return 0;
}

short PrepareFillTargets() {
  if (!gEntList) return 0;
  bool polygonSelected = false;
  std::vector<EntData*> curves;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!IsShownSelected(x)) continue;
    if (IsPolygonEntity(x))
      polygonSelected = true;
    else if (IsCurveEntity(x))
      curves.push_back(x);
  }
  // The walk is over before polygons are made, because MakePolygon appends to the same list. If
  // the curves give none, the polygons already selected decide the answer.
  if (!curves.empty() && MakePolygonsFromCurves(curves) == 1) {
    if (gUndo) gUndo->CloseGroup();
    return 1;
  }
  return polygonSelected ? 1 : 0;
}
