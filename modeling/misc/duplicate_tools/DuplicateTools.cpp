#include "misc/duplicate_tools/DuplicateTools.h"

#include "base/IString.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DuplicateDlgs.h"
#include "misc/duplicate_tools/DuplicateRun.h"
#include "misc/transform/DuplicateCopies.h"
#include "misc/transform/FeatureArrays.h"

namespace {

constexpr std::uint8_t kLinearList = 68, kPolarList = 69, kCylinList = 70;

LinearDupValues gLinear;

Pt3D PlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }
Pt3D PlaneXAxis() { return gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0}; }

// With the two-point plane the centre is the first picked point.
bool TwoPointCentre(const DuplicatePlaneStep& plane) {
  return plane.saved && !plane.interrupted && Pt3DDistance(plane.first, plane.second) > 0;
}

}  // namespace

LinearDupValues& LinearDupToolValues() { return gLinear; }

void LinearDuplicateTool() {
  DuplicateToolSpec spec;
  spec.pickPrompt = 7361;
  spec.planeHelp = 7365;
  spec.planeList = kLinearList;
  spec.planeOption = &linearArrayType;
  spec.lastPlaneOption = 4;
  spec.hint = 7367;
  spec.hintAfterPlane = true;
  spec.undoText = 7369;
  spec.arraySubType = FeatureArraySubType::kLinear;
  spec.undoFailedArray = false;

  DuplicateToolSteps steps;
  steps.dialog = [](const DuplicatePlaneStep&, bool featureMode) {
    if (!gLinear.vectorsSet) {
      Pt3DScaleTo(&gLinear.vector1, PlaneXAxis(), 2.0);
      Pt3DScaleTo(&gLinear.vector2, gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0}, 2.0);
      gLinear.vectorsSet = true;
    }
    DuplicateDlgOptions options;
    options.linkedEnabled = !featureMode;
    return RunLinearDupDlg(gLinear, options) != 0;
  };
  steps.copies = [](zolList* list) { return LinearDuplicateCopies(list, gLinear, PlaneNormal()); };
  steps.fillArray = [](SolidClass* solid, const DuplicatePlaneStep&) {
    FillLinearArrayParams(gLinear, PlaneNormal(), solid);
  };
  RunDuplicateTool(spec, steps);
}

void PolarDuplicateTool() {
  DuplicateToolSpec spec;
  spec.pickPrompt = 7362;
  spec.planeHelp = 7366;
  spec.planeList = kPolarList;
  spec.planeOption = &polarDuplicateType;
  spec.lastPlaneOption = 5;
  spec.hint = 7368;
  spec.undoText = 7370;
  spec.arraySubType = FeatureArraySubType::kPolar;

  DuplicateToolSteps steps;
  steps.dialog = [](const DuplicatePlaneStep& plane, bool featureMode) {
    PolarDupValues& values = PolarDupDlgSettings();
    DuplicateDlgOptions options;
    options.linkedEnabled = !featureMode;
    if (TwoPointCentre(plane)) {
      values.rotCenter = plane.first;
      options.centreEnabled = false;
    }
    return RunPolarDupDlg(values, options) != 0;
  };
  steps.copies = [](zolList* list) {
    return PolarDuplicateCopies(list, PolarDupDlgSettings(), PlaneNormal(), PlaneXAxis());
  };
  steps.fillArray = [](SolidClass* solid, const DuplicatePlaneStep&) {
    ExchangePolarArrayParams(PolarDupDlgSettings(), PlaneNormal(), PlaneXAxis(), solid);
  };
  RunDuplicateTool(spec, steps);
}

void CylindricalDuplicateTool() {
  DuplicateToolSpec spec;
  spec.pickPrompt = 7363;
  spec.planeHelp = 5505;
  spec.planeList = kCylinList;
  spec.planeOption = &cylinDuplicateType;
  spec.lastPlaneOption = 5;
  spec.swapPlaneTypes = true;
  spec.hint = 7368;
  spec.undoText = 7371;
  spec.arraySubType = FeatureArraySubType::kCylindrical;

  DuplicateToolSteps steps;
  steps.dialog = [](const DuplicatePlaneStep& plane, bool featureMode) {
    CylinDupValues& values = CylinDupDlgSettings();
    DuplicateDlgOptions options;
    options.linkedEnabled = !featureMode;
    if (TwoPointCentre(plane)) {
      values.rotCenter = plane.first;
      options.centreEnabled = false;
    }
    return RunCylinDupDlg(values, options) != 0;
  };
  steps.copies = [](zolList* list) { return CylindricalDuplicateCopies(list, CylinDupDlgSettings(), PlaneNormal()); };
  steps.fillArray = [](SolidClass* solid, const DuplicatePlaneStep& plane) {
    // Of the plane pick only the face id belongs to a cylindrical array.
    solid->Array.ArrayValue5 = 0;
    ExchangeCylinArrayParams(CylinDupDlgSettings(), PlaneNormal(), solid);
    solid->Array.ArrayFaceRef = plane.faceId;
  };
  RunDuplicateTool(spec, steps);
}

void SphericalDuplicateTool() {
  DuplicateToolSpec spec;
  spec.pickPrompt = 7364;
  spec.hint = 7368;
  spec.undoText = 7372;
  spec.arraySubType = FeatureArraySubType::kSpherical;

  DuplicateToolSteps steps;
  steps.dialog = [](const DuplicatePlaneStep&, bool featureMode) {
    DuplicateDlgOptions options;
    options.linkedEnabled = !featureMode;
    return RunSpherDupDlg(SpherDupDlgSettings(), options) != 0;
  };
  steps.accept = [] {
    const SpherDupValues& v = SpherDupDlgSettings();
    if (SphericalAxis(v.rotCenter, v.rotRef, v.rotMer)) return true;
    ShowDuplicateRefusal(DuplicateText::kCollinear);
    return false;
  };
  steps.copies = [](zolList* list) { return SphericalDuplicateCopies(list, SpherDupDlgSettings()); };
  steps.fillArray = [](SolidClass* solid, const DuplicatePlaneStep&) {
    ExchangeSpherArrayParams(SpherDupDlgSettings(), solid);
    solid->Array.ArrayFaceRef = -1;
    solid->Array.ArrayValue4 = solid->Array.ArrayValue5 = 0;
  };
  RunDuplicateTool(spec, steps);
}

void InstallDuplicateTools() {
  SetXformTool(XformItem::kLinearDuplicate, LinearDuplicateTool);
  SetXformTool(XformItem::kPolarDuplicate, PolarDuplicateTool);
  SetXformTool(XformItem::kSpherical, SphericalDuplicateTool);
  SetXformTool(XformItem::kCylindrical, CylindricalDuplicateTool);
}
