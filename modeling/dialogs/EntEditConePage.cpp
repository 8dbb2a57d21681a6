/*
 * Maps the four values of a cone to page slots and back. Read copies the solid's parameters into
 * the slots, and Write gathers typed and kept values into one RoundParams for ConeSetParams.
 */
#include <cmath>

#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditPrimitivePage.h"

namespace {

using R = PrimitiveFieldRow;
constexpr SolidFieldUnit kEntEditConePageLen = SolidFieldUnit::kLength, kDia = SolidFieldUnit::kDiameter,
                         kNum = SolidFieldUnit::kPlain;

// Slots: 0 height, 1 top radius, 2 ratio, 3 base radius.
constexpr PrimitiveFieldRow kEntEditConePageRows[] = {
    {1139, {1, 9, 62, 22}, 1150, {68, 6, 194, 29}, R::kValue, kEntEditConePageLen, 0, true},
    {2449, {1, 34, 62, 47}, 1151, {68, 30, 194, 53}, R::kValue, kDia, 1, false},
    {2448, {1, 56, 62, 69}, 1152, {68, 53, 194, 76}, R::kValue, kNum, 2, true},
    {2450, {1, 79, 62, 92}, 1153, {68, 76, 194, 99}, R::kValue, kDia, 3, true},
};

}  // namespace

const PrimitivePageLayout zolSolConeEditPage::kLayout = {29, primitive_subtypes::kCone, kEntEditConePageRows, 4};

// Stored: base radius, ratio, top radius, height.
void zolSolConeEditPage::Read(const SolidClass* solid, PrimitiveValues* out) const {
  // The slots run in the reverse order of the parameters: slot 0 takes parameter 3 and slot 3
  // takes parameter 0. Write has to mirror this, or height and base radius would trade places.
  const auto& p = solid->data.params;
  out->v[0] = p[3];
  out->v[1] = p[2];
  out->v[2] = p[1];
  out->v[3] = p[0];
}

// A cone keeps its values positive: a typed value is stored as its magnitude.
void zolSolConeEditPage::Write(SolidClass* solid, const Changes& c) const {
  const auto& p = solid->data.params;
  auto pick = [&](int i, double own) {
    const auto at = static_cast<std::size_t>(i);
    // A typed -3 is stored as 3, while a slot that was not changed passes on the solid's own value
    // as it is.
    return c.slot[at] ? std::fabs(c.typed.v[at]) : own;
  };
  RoundParams r;
  r.height = pick(0, p[3]);
  r.topRadius = pick(1, p[2]);
  r.ratio = pick(2, p[1]);
  r.radius = pick(3, p[0]);
  ConeSetParams(solid, r);
}
