/*
 * Carries a cylinder's stored parameters into three field slots and back. Read fills the slots,
 * the row table ties each slot to a control and a unit, and Write merges the changed slots with
 * the stored values before CylinderSetParams rebuilds the solid.
 */
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditPrimitivePage.h"

namespace {

using R = PrimitiveFieldRow;
constexpr SolidFieldUnit kEntEditCylinderPageLen = SolidFieldUnit::kLength,
                         kEntEditCylinderPageDia = SolidFieldUnit::kDiameter,
                         kEntEditCylinderPageNum = SolidFieldUnit::kPlain;

// Slots: 0 radius, 1 ratio, 2 height.
constexpr PrimitiveFieldRow kEntEditCylinderPageRows[] = {
    {1139, {1, 9, 62, 22}, 1101, {68, 6, 194, 29}, R::kValue, kEntEditCylinderPageLen, 2, true},
    {378, {1, 34, 62, 46}, 1100, {68, 30, 194, 53}, R::kValue, kEntEditCylinderPageDia, 0, true},
    {2448, {1, 56, 62, 69}, 1102, {68, 53, 194, 76}, R::kValue, kEntEditCylinderPageNum, 1, true},
};

}  // namespace

// Rows stand in display order, height first; the slot number in a row, not its position, links it
// to Read and Write.
const PrimitivePageLayout zolSolCylinderEditPage::kLayout = {28, primitive_subtypes::kCylinder,
                                                             kEntEditCylinderPageRows, 3};

// Stored: radius, ratio, top radius, height.
void zolSolCylinderEditPage::Read(const SolidClass* solid, PrimitiveValues* out) const {
  const auto& p = solid->data.params;
  out->v[0] = p[0];
  out->v[1] = p[1];
  out->v[2] = p[3];
}

// With radius 2 and top radius 1, a new height leaves the top at 1, while a changed slot 0 of 3
// makes both radii 3.
void zolSolCylinderEditPage::Write(SolidClass* solid, const Changes& c) const {
  const auto& p = solid->data.params;
  RoundParams r;
  r.radius = Pick(c, 0, p[0]);
  r.ratio = Pick(c, 1, p[1]);
  r.height = Pick(c, 2, p[3]);
  // The top radius follows a typed diameter only: a tapered cylinder keeps
  // its taper when another value changes.
  r.topRadius = c.slot[0] ? r.radius : p[2];
  CylinderSetParams(solid, r);
}
