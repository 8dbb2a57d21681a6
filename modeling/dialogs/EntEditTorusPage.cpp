#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditPrimitivePage.h"

namespace {

using R = PrimitiveFieldRow;
constexpr SolidFieldUnit kEntEditTorusPageLen = SolidFieldUnit::kLength,
                         kEntEditTorusPageDia = SolidFieldUnit::kDiameter;

// Slots: 0 major radius, 1 minor radius.
constexpr PrimitiveFieldRow kEntEditTorusPageRows[] = {
    {2368, {1, 9, 62, 22}, 1200, {68, 6, 194, 29}, R::kValue, kEntEditTorusPageDia, 0, true},
    {2369, {1, 34, 62, 46}, 1201, {68, 30, 194, 53}, R::kValue, kEntEditTorusPageDia, 1, true},
    {2365, {1, 68, 62, 81}, 1202, {68, 64, 194, 89}, R::kCentreX, kEntEditTorusPageLen, -1, false},
    {135, {1, 93, 62, 106}, 1203, {68, 90, 194, 113}, R::kCentreY, kEntEditTorusPageLen, -1, false},
    {136, {1, 117, 62, 130}, 1204, {68, 114, 194, 137}, R::kCentreZ, kEntEditTorusPageLen, -1, false},
};

}  // namespace

const PrimitivePageLayout zolSolTorusEditPage::kLayout = {30, primitive_subtypes::kTorus, kEntEditTorusPageRows, 5};

void zolSolTorusEditPage::Read(const SolidClass* solid, PrimitiveValues* out) const {
  TorusGetParams(solid, &out->centre, &out->v[0], &out->v[1]);
}

void zolSolTorusEditPage::Write(SolidClass* solid, const Changes& c) const {
  TorusParams t;
  TorusGetParams(solid, &t.centre, &t.major, &t.minor);
  t.centre = PickCentre(c, t.centre);
  t.major = Pick(c, 0, t.major);
  t.minor = Pick(c, 1, t.minor);
  TorusSetParams(solid, t);
}
