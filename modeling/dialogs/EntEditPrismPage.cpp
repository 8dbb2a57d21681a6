/*
 * Supplies the prism's row table and moves its values between the solid's parameters and the
 * page's slots. Read and Write must use the same mapping, because the slots follow the check order
 * and not the storage order.
 */
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditPrimitivePage.h"

namespace {

using R = PrimitiveFieldRow;
constexpr SolidFieldUnit kEntEditPrismPageLen = SolidFieldUnit::kLength,
                         kEntEditPrismPageDia = SolidFieldUnit::kDiameter,
                         kEntEditPrismPageNum = SolidFieldUnit::kPlain;

// Slots: 0 radius, 1 ratio, 2 height; then the sides. No row at the
// pyramid's base-diameter height.
constexpr PrimitiveFieldRow kEntEditPrismPageRows[] = {
    {1139, {1, 9, 62, 22}, 1303, {68, 6, 194, 29}, R::kValue, kEntEditPrismPageLen, 2, true},
    {378, {1, 34, 62, 46}, 1300, {68, 30, 194, 53}, R::kValue, kEntEditPrismPageDia, 0, true},
    {2448, {1, 56, 62, 69}, 1301, {68, 53, 194, 76}, R::kValue, kEntEditPrismPageNum, 1, true},
    {2451, {1, 102, 62, 115}, 1302, {68, 99, 194, 122}, R::kCount, kEntEditPrismPageNum, -1, false},
};

}  // namespace

const PrimitivePageLayout zolSolPrismEditPage::kLayout = {32, primitive_subtypes::kPrism, kEntEditPrismPageRows, 4};

// Stored: height, radius, ratio; the sides apart.
void zolSolPrismEditPage::Read(const SolidClass* solid, PrimitiveValues* out) const {
  // Slots 0, 1, 2 come from parameters 1, 2, 0.
  const auto& p = solid->data.params;
  out->v[0] = p[1];
  out->v[1] = p[2];
  out->v[2] = p[0];
  out->sides = solid->data.S1;
}

// PrismSetParams gets a full set, so unchanged slots are filled from the solid: a new height alone
// passes on its own radius and ratio. A changed side count alone skips that call.
void zolSolPrismEditPage::Write(SolidClass* solid, const Changes& c) const {
  if (c.AnySlot()) {
    const auto& p = solid->data.params;
    RoundParams r;
    r.radius = Pick(c, 0, p[1]);
    r.ratio = Pick(c, 1, p[2]);
    r.height = Pick(c, 2, p[0]);
    PrismSetParams(solid, r);
  }
  if (c.sides) solid->data.S1 = c.typed.sides;
}
