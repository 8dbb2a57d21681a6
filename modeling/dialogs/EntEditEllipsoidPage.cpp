#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditPrimitivePage.h"

namespace {

using R = PrimitiveFieldRow;
constexpr SolidFieldUnit kEntEditEllipsoidPageLen = SolidFieldUnit::kLength,
                         kEntEditEllipsoidPageDia = SolidFieldUnit::kDiameter;

// Slots: the radii along the first, second and third axis.
constexpr PrimitiveFieldRow kEntEditEllipsoidPageRows[] = {
    {2365, {8, 9, 62, 22}, 3750, {68, 6, 194, 29}, R::kCentreX, kEntEditEllipsoidPageLen, -1, false},
    {135, {8, 34, 62, 46}, 3751, {68, 30, 194, 53}, R::kCentreY, kEntEditEllipsoidPageLen, -1, false},
    {136, {8, 56, 62, 69}, 3752, {68, 53, 194, 76}, R::kCentreZ, kEntEditEllipsoidPageLen, -1, false},
    {2482, {2, 93, 62, 106}, 3753, {68, 90, 194, 113}, R::kValue, kEntEditEllipsoidPageDia, 0, true},
    {2483, {2, 118, 62, 131}, 3754, {68, 115, 194, 138}, R::kValue, kEntEditEllipsoidPageDia, 1, true},
    {2484, {2, 143, 62, 156}, 3755, {68, 140, 194, 163}, R::kValue, kEntEditEllipsoidPageDia, 2, true},
};

}  // namespace

const PrimitivePageLayout zolSolEllipsoidEditPage::kLayout = {81, primitive_subtypes::kEllipsoid,
                                                              kEntEditEllipsoidPageRows, 6};

void zolSolEllipsoidEditPage::Read(const SolidClass* solid, PrimitiveValues* out) const {
  EllipsoidGetParams(solid, &out->v[0], &out->v[1], &out->v[2], &out->centre);
}

void zolSolEllipsoidEditPage::Write(SolidClass* solid, const Changes& c) const {
  double a = 0, b = 0, r3 = 0;
  Pt3D own;
  EllipsoidGetParams(solid, &a, &b, &r3, &own);
  EllipsoidSetParams(solid, PickCentre(c, own), Pick(c, 0, a), Pick(c, 1, b), Pick(c, 2, r3));
}
