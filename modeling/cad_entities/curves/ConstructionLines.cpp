/*
 * Deletes visible construction lines in bulk and builds single ones from typed numbers. Both work
 * on the current entity list and keep their changes inside one undo group, which they close only
 * if BeginGroup reported that it opened one. A new line is worked out in the work plane's axes, or
 * the world's when no plane is set, then made, listed, drawn and recorded in that order.
 */
#include "cad_entities/curves/ConstructionLines.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/LineClass.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kUndoDelete = 5;
constexpr int kUndoCreate = 3;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// The point at distance 1 from s in the work plane, at the angle from its
// X axis about its normal.
Pt3D PointAtPlaneAngle(const Pt3D& s, double angle, const Pt3D& xAxis, const Pt3D& yAxis) {
  return s + std::cos(angle * kDegrees) * xAxis + std::sin(angle * kDegrees) * yAxis;
}

}  // namespace

int DeleteConstructionLines() {
  if (!gEntList) return 0;
  int deleted = 0;
  bool grouped = false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->IsVisible() || entity->Header.Kind != EntKind::kLine ||
        entity->Header.SubType != LineSubType::kConstruction)
      continue;
    // Opened at the first match, so a list without visible construction lines leaves no empty undo
    // step.
    if (deleted == 0 && gUndo) grouped = gUndo->BeginGroup(LanguageText(kTextDeleteConstructionLines).c_str(), 1);
    entity->Draw(0);
    if (gUndoRecorder)
      entity->UndoAction(kUndoDelete, UndoFlag::kDelete);
    else
      entity->Header.Deleted = 2;  // nothing records: deleted all the same
    ++deleted;
  }
  if (grouped) gUndo->CloseGroup();
  return deleted;
}

EntData* AddConstructionLineFromValues(double angle, double offset, double x, double y) {
  if (!gEntList || !std::isfinite(angle) || !std::isfinite(offset) || !std::isfinite(x) || !std::isfinite(y))
    return nullptr;
  const Pt3D xAxis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D yAxis = gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
  const Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  // Typed values are in the document's unit; the plane's origin is not.
  const double u = UnitToInches(x, kDocumentUnit), v = UnitToInches(y, kDocumentUnit);
  // The offset is converted like x and y, so it can be added directly to model coordinates below.
  const double side = UnitToInches(offset, kDocumentUnit);
  Pt3D s = gWorkPlane ? gWorkPlane->PlaneToModel(u, v, 0) : Pt3D{u, v, 0};
  Pt3D e = PointAtPlaneAngle(s, angle, xAxis, yAxis);
  if (side != 0) {
    // With the world axes, angle 0 and a converted offset of 2, e - s is (1, 0, 0), its cross
    // product with the normal is (0, 1, 0), and s moves by (0, 2, 0). Dividing by the length makes
    // the shift equal the offset whatever the length of the cross product.
    Pt3D across = Pt3DCross(normal, e - s);
    const double length = across.Length();
    across = length > 0 ? (side / length) * across : Pt3D{0, 0, side};
    s = s + across;
    // Taken again from the moved s, so that the line keeps its angle.
    e = PointAtPlaneAngle(s, angle, xAxis, yAxis);
  }
  EntData* line = nullptr;
  if (EntApi::NewConstructionLine(&s, &e, &line) != EntApi::kDone || !line) return nullptr;
  if (EntData* first = gEntList->FirstEntity())
    gEntList->InsertBefore(first, line);
  else
    gEntList->Append(line);
  line->Draw(5);
  if (gUndo) {
    const bool grouped = gUndo->BeginGroup(LanguageText(kTextAddConstructionLine).c_str(), 1);
    line->UndoAction(kUndoCreate, 0);
    if (grouped) gUndo->CloseGroup();
  }
  return line;
}
