/*
 * Supplies the pyramid's row table and moves its values between the solid's parameters and the
 * page's slots. Read and Write must keep to one mapping, in which the two radii trade places.
 */
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditPrimitivePage.h"

namespace {

using R = PrimitiveFieldRow;
constexpr SolidFieldUnit kEntEditPyramidPageLen = SolidFieldUnit::kLength,
                         kEntEditPyramidPageDia = SolidFieldUnit::kDiameter,
                         kEntEditPyramidPageNum = SolidFieldUnit::kPlain;

// Slots: 0 height, 1 top radius, 2 ratio, 3 base radius; then the sides.
constexpr PrimitiveFieldRow kEntEditPyramidPageRows[] = {
    {1139, {1, 9, 62, 22}, 1250, {68, 6, 194, 29}, R::kValue, kEntEditPyramidPageLen, 0, true},
    {2449, {1, 34, 62, 47}, 1251, {68, 30, 194, 53}, R::kValue, kEntEditPyramidPageDia, 1, false},
    {2448, {1, 56, 62, 69}, 1252, {68, 53, 194, 76}, R::kValue, kEntEditPyramidPageNum, 2, true},
    {2450, {1, 79, 62, 92}, 1253, {68, 76, 194, 99}, R::kValue, kEntEditPyramidPageDia, 3, true},
    {2451, {1, 102, 62, 115}, 1254, {68, 99, 194, 122}, R::kCount, kEntEditPyramidPageNum, -1, false},
};

}  // namespace

const PrimitivePageLayout zolSolPyramidEditPage::kLayout = {31, primitive_subtypes::kPyramid, kEntEditPyramidPageRows,
                                                            5};

// Stored: height, base radius, ratio, top radius; the sides apart.
void zolSolPyramidEditPage::Read(const SolidClass* solid, PrimitiveValues* out) const {
  // Height and ratio keep their index, while slot 1 takes parameter 3 and slot 3 takes parameter
  // 1.
  const auto& p = solid->data.params;
  out->v[0] = p[0];
  out->v[1] = p[3];
  out->v[2] = p[2];
  out->v[3] = p[1];
  out->sides = solid->data.S1;
}

// Each solid keeps its own value where a slot did not change, so editing the height of several
// pyramids leaves their radii and ratios different. The side count is stored directly and needs no
// PyramidSetParams call.
void zolSolPyramidEditPage::Write(SolidClass* solid, const Changes& c) const {
  if (c.AnySlot()) {
    const auto& p = solid->data.params;
    RoundParams r;
    r.height = Pick(c, 0, p[0]);
    r.topRadius = Pick(c, 1, p[3]);
    r.ratio = Pick(c, 2, p[2]);
    r.radius = Pick(c, 3, p[1]);
    PyramidSetParams(solid, r);
  }
  if (c.sides) solid->data.S1 = c.typed.sides;
}
