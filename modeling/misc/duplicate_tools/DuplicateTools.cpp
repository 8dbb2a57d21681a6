/*
 * Describes the four duplicate tools as specs with step callbacks and hands them to
 * RunDuplicateTool. In each tool the dialog step leaves its values in gLinear or in a dialog
 * object owned by the tool function, and the copies and fillArray steps read them from there. The
 * callbacks hold that local dialog by reference, which works because the run is over before the
 * tool function returns. Work-plane directions are read inside the callbacks, while the reference
 * plane is still current.
 */
#include "misc/duplicate_tools/DuplicateTools.h"

#include <memory>

#include "base/IString.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DuplicateDlgs.h"
#include "dialogs/zolCylinDupDlgC.h"
#include "dialogs/zolPolarDupDlgC.h"
#include "dialogs/zolSpherDupDlgC.h"
#include "misc/duplicate_tools/DuplicateRun.h"
#include "misc/transform/DuplicateCopies.h"
#include "misc/transform/FeatureArrays.h"

namespace {

constexpr std::uint8_t kLinearList = 68, kPolarList = 69, kCylinList = 70;

LinearDupValues gLinear;

// Without a work plane the directions fall back to the world's Z and X axes.
Pt3D PlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }
Pt3D PlaneXAxis() { return gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0}; }

// With the two-point plane the centre is the first picked point.
bool TwoPointCentre(const DuplicatePlaneStep& plane) {
  // Coincident points have distance 0 and leave the centre free. Points (1, 0, 0) and (1, 0, 5)
  // are 5 apart, so the centre is locked at (1, 0, 0).
  return plane.saved && !plane.interrupted && Pt3DDistance(plane.first, plane.second) > 0;
}

}  // namespace

LinearDupValues& LinearDupToolValues() { return gLinear; }

void LinearDuplicateTool() {
  DuplicateToolSpec spec;
  spec.pickPrompt = 5464;
  spec.planeHelp = 5513;
  spec.planeList = kLinearList;
  spec.planeOption = &linearArrayType;
  // The last option is 4, so the two-point plane (type 5) cannot be chosen for a linear duplicate.
  spec.lastPlaneOption = 4;
  spec.hint = 965;
  spec.hintAfterPlane = true;
  spec.undoText = 966;
  spec.arraySubType = FeatureArraySubType::kLinear;
  // A failed linear array goes through AttachFeatureArray, which is not given the undo group.
  spec.undoFailedArray = false;

  DuplicateToolSteps steps;
  steps.dialog = [](const DuplicatePlaneStep&, bool featureMode) {
    // Runs after the plane step, so the first vectors follow the chosen reference plane: on the XY
    // plane they are (2, 0, 0) and (0, 2, 0). Later runs keep the vectors even if the plane
    // differs.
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

namespace {

// Builds the tool's dialog over the plane step: its linked switch is off in
// features mode, and with the two-point plane its centre is the first
// picked point, locked.
template <class Dialog>
bool RunDupDialog(std::unique_ptr<Dialog>& dialog, const DuplicatePlaneStep& plane, bool featureMode) {
  // The dialog is built into the caller's pointer because its values are read after this function
  // has returned.
  dialog = std::make_unique<Dialog>(0, kDlgModal, featureMode ? 0 : 1);
  if (TwoPointCentre(plane)) {
    dialog->SetCenter(plane.first);
    dialog->SetCenterEnabled(0);
  }
  return dialog->Run() != 0;
}

}  // namespace

void PolarDuplicateTool() {
  DuplicateToolSpec spec;
  spec.pickPrompt = 5465;
  spec.planeHelp = 5515;
  spec.planeList = kPolarList;
  spec.planeOption = &polarDuplicateType;
  spec.lastPlaneOption = 5;
  spec.hint = 2052;
  spec.undoText = 980;
  spec.arraySubType = FeatureArraySubType::kPolar;

  // Null until the dialog step builds it. The later steps may dereference it because they run only
  // after that step returned true.
  std::unique_ptr<zolPolarDupDlgC> dialog;
  DuplicateToolSteps steps;
  steps.dialog = [&](const DuplicatePlaneStep& plane, bool featureMode) {
    return RunDupDialog(dialog, plane, featureMode);
  };
  steps.copies = [&](zolList* list) { return PolarDuplicateCopies(list, dialog->GetValues()); };
  steps.fillArray = [&](SolidClass* solid, const DuplicatePlaneStep&) {
    ExchangePolarArrayParams(dialog->GetValues(), PlaneNormal(), PlaneXAxis(), solid);
  };
  RunDuplicateTool(spec, steps);
}

void CylindricalDuplicateTool() {
  DuplicateToolSpec spec;
  spec.pickPrompt = 5540;
  spec.planeHelp = 5505;
  spec.planeList = kCylinList;
  spec.planeOption = &cylinDuplicateType;
  spec.lastPlaneOption = 5;
  // The list names planes 2 and 4 the other way round; PlaneType exchanges them.
  spec.swapPlaneTypes = true;
  spec.hint = 2052;
  spec.undoText = 5546;
  spec.arraySubType = FeatureArraySubType::kCylindrical;

  std::unique_ptr<zolCylinDupDlgC> dialog;
  DuplicateToolSteps steps;
  steps.dialog = [&](const DuplicatePlaneStep& plane, bool featureMode) {
    return RunDupDialog(dialog, plane, featureMode);
  };
  steps.copies = [&](zolList* list) { return CylindricalDuplicateCopies(list, dialog->GetValues()); };
  steps.fillArray = [&](SolidClass* solid, const DuplicatePlaneStep& plane) {
    // Of the plane pick only the face id belongs to a cylindrical array.
    solid->Array.ArrayValue5 = 0;
    ExchangeCylinArrayParams(dialog->GetValues(), PlaneNormal(), solid);
    // Set after the exchange, so the picked face's id stands whatever the exchange wrote to this
    // field.
    solid->Array.ArrayFaceRef = plane.faceId;
  };
  RunDuplicateTool(spec, steps);
}

void SphericalDuplicateTool() {
  // With no planeOption the run shows no choice box and keeps the current work plane. The step's
  // saved plane stays null, so the dialog's centre is never locked.
  DuplicateToolSpec spec;
  spec.pickPrompt = 5541;
  spec.hint = 2052;
  spec.undoText = 5547;
  spec.arraySubType = FeatureArraySubType::kSpherical;

  std::unique_ptr<zolSpherDupDlgC> dialog;
  DuplicateToolSteps steps;
  steps.dialog = [&](const DuplicatePlaneStep& plane, bool featureMode) {
    return RunDupDialog(dialog, plane, featureMode);
  };
  // Only the result counts here, and the axis is thrown away: points that define no axis stop the
  // run before an undo group is opened.
  steps.accept = [&] {
    const SpherDupValues& v = dialog->GetValues();
    Pt3D axis;
    return SphericalDupAxis(v.rotCenter, v.rotRef, v.rotMer, &axis) != 0;
  };
  steps.copies = [&](zolList* list) { return SphericalDuplicateCopies(list, dialog->GetValues()); };
  steps.fillArray = [&](SolidClass* solid, const DuplicatePlaneStep&) {
    ExchangeSpherArrayParams(dialog->GetValues(), solid);
    // A spherical array has no reference face, so these fields are set to fixed values and
    // whatever the run stored there before is overwritten.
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
