/*
 * Supplies the sphere's field table and the two conversions between the solid and the page's
 * values, a radius and a centre.
 */
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditPrimitivePage.h"

namespace {

using R = PrimitiveFieldRow;
constexpr SolidFieldUnit kEntEditSpherePageLen = SolidFieldUnit::kLength,
                         kEntEditSpherePageDia = SolidFieldUnit::kDiameter;

// The size is held as a radius and shown as a diameter; the centre coordinates are plain lengths.
constexpr PrimitiveFieldRow kEntEditSpherePageRows[] = {
    {378, {2, 93, 62, 106}, 953, {68, 90, 194, 113}, R::kValue, kEntEditSpherePageDia, 0, true},
    {2365, {8, 9, 62, 22}, 950, {68, 6, 194, 29}, R::kCentreX, kEntEditSpherePageLen, -1, false},
    {135, {8, 34, 62, 46}, 951, {68, 30, 194, 53}, R::kCentreY, kEntEditSpherePageLen, -1, false},
    {136, {8, 56, 62, 69}, 952, {68, 53, 194, 76}, R::kCentreZ, kEntEditSpherePageLen, -1, false},
};

}  // namespace

const PrimitivePageLayout zolSolSphereEditPage::kLayout = {25, primitive_subtypes::kSphere, kEntEditSpherePageRows, 4};

void zolSolSphereEditPage::Read(const SolidClass* solid, PrimitiveValues* out) const {
  SolidPrimitiveGetParams(solid, &out->v[0], &out->centre);
}

// Each sphere's own radius and centre are read first and handed to the Pick calls as fallbacks,
// because SphereSetParams takes both values together even when just one was changed.
void zolSolSphereEditPage::Write(SolidClass* solid, const Changes& c) const {
  double radius = 0;
  Pt3D own;
  SolidPrimitiveGetParams(solid, &radius, &own);
  SphereSetParams({solid, PickCentre(c, own), Pick(c, 0, radius)});
}
