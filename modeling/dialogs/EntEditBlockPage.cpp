/*
 * Ties a block's three lengths to numbered slots: each table row names its slot, Read fills the
 * slots from the solid, and Write hands the changed ones back to it.
 */
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditPrimitivePage.h"

namespace {

using R = PrimitiveFieldRow;
constexpr SolidFieldUnit kLen = SolidFieldUnit::kLength;

constexpr PrimitiveFieldRow kRows[] = {
    {70, {8, 9, 62, 22}, 1052, {68, 6, 194, 29}, R::kValue, kLen, 0, true},
    {2203, {8, 34, 62, 46}, 1051, {68, 30, 194, 53}, R::kValue, kLen, 1, true},
    {1139, {8, 56, 62, 69}, 1050, {68, 53, 194, 76}, R::kValue, kLen, 2, true},
};

}  // namespace

const PrimitivePageLayout zolSolBlockEditPage::kLayout = {27, primitive_subtypes::kBlock, kRows, 3};

void zolSolBlockEditPage::Read(const SolidClass* solid, PrimitiveValues* out) const {
  BlockGetParams(solid, &out->v[0], &out->v[1], &out->v[2], nullptr);
}

void zolSolBlockEditPage::Write(SolidClass* solid, const Changes& c) const {
  double a = 0, b = 0, h = 0;
  // BlockSetParams takes the three lengths together, so the solid's own are read first to stand in
  // for slots left unchanged.
  BlockGetParams(solid, &a, &b, &h, nullptr);
  BlockSetParams(solid, Pick(c, 0, a), Pick(c, 1, b), Pick(c, 2, h));
}
