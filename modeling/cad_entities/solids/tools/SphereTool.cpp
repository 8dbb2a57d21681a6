#include "cad_entities/solids/tools/SphereTool.h"

#include <cmath>
#include <new>

#include "base/LastToolOptions.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "display/view/View.h"
#include "ui/commands/Palettes.h"

double gSphereDiameter = 1.0;
std::int16_t gSphereFirstRun = 1;

namespace {

constexpr std::uint8_t kSphereToolDefaultMode = 0;
constexpr double kSphereToolLeastSize = 1e-6;
constexpr std::uint32_t kSphereToolCreateUndo = 1350, kSphereToolSizeMessage = 5299, kSizeTitle = 752;

const PrimitiveModeSetup kSphereToolModes[3] = {
    {1351, 1, 4, 3, {134, 135, 136, 137}, {5, 6, 7, 11}, SphereTool_OnValues0, 1344, 1345},
    {1352, 2, 6, 0, {134, 135, 136, 150, 151, 152}, {5, 6, 7, 8, 9, 10}, SphereTool_OnValues1, 1346, 1347},
    {1353, 2, 6, 0, {134, 135, 136, 150, 151, 152}, {5, 6, 7, 8, 9, 10}, SphereTool_OnValues2, 1348, 1349},
};

PrimitiveFields gSphereToolFields;

void RedrawView() {
  if (gWinView) gWinView->DoCommand(1);
}

// The default sphere resting on a rectangle would rest on a flat one and
// fail with a kernel message before the typed corners replace its own; it
// starts on a square instead.
SolidClass* MakeSphere(std::uint8_t subtype) {
  if (subtype == primitive_subtypes::kSphere + 2) return new (std::nothrow) SphereClass({0, 0, 0}, {1, 1, 0}, SphereClass::OnRectangle{});
  return new (std::nothrow) SphereClass(subtype);
}

SolidClass* SphereToolConstruct(std::uint8_t mode, const Pt3D p[3]) {
  if (mode == 0) return new (std::nothrow) SphereClass(p[0], gSphereDiameter / 2);
  if (mode == 1) return new (std::nothrow) SphereClass(p[0], p[1] - p[0]);
  return new (std::nothrow) SphereClass(p[0], p[1], SphereClass::OnRectangle{});
}

// Appends a sphere that has a body, shows it in the bar and records it; one
// without a body is dropped and the bar keeps what it held.
void SphereToolCommit(std::uint8_t mode, SolidClass* sphere) {
  if (!AppendPrimitive(sphere)) {
    delete sphere;
    return;
  }
  ShowPrimitive(sphere);
  gSphereToolFields.SetPoint(0, primitive_geometry::Point(sphere, 0));
  if (mode == 0)
    gSphereToolFields.values[3] = gSphereDiameter;
  else
    gSphereToolFields.SetPoint(3, primitive_geometry::Point(sphere, 1) - primitive_geometry::Point(sphere, 0));
  ShowPrimitiveFields(gSphereToolFields);
  DataEntryBar_Update(sphere);
  RecordPrimitiveUndo(sphere, kSphereToolCreateUndo, 3);
}

// Modes 1 and 2: the typed centre or corner and vector make the sphere's
// two points.
void OnVector(std::uint8_t mode, const DataEntryTexts& texts, std::int16_t flag) {
  if (flag != 0) return;
  const PrimitiveModeSetup& setup = kSphereToolModes[mode];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gSphereToolFields, typed)) return;
  const Pt3D p0 = typed.PointAt(0), v = typed.PointAt(3);
  if (std::fabs(v.x) < kSphereToolLeastSize && std::fabs(v.y) < kSphereToolLeastSize && std::fabs(v.z) < kSphereToolLeastSize) return;
  gSphereToolFields = typed;
  const SolidClass* bound = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (SolidClass* sphere = PrimitiveToChange(setup, static_cast<std::uint8_t>(primitive_subtypes::kSphere + mode), MakeSphere, kOwnAxes)) {
    const Pt3D points[2] = {p0, p0 + v};
    sphere->AssignPoints(points, 2);
    // A new sphere whose creation was taken back is gone; a bound one holds
    // its points from before.
    if (RebuildPrimitive(sphere) || sphere == bound) gSphereToolFields.SetPoint(3, primitive_geometry::Point(sphere, 1) - primitive_geometry::Point(sphere, 0));
  }
  RedrawView();
  ShowPrimitiveFields(gSphereToolFields);
}

}  // namespace

void SphereTool() {
  if (const double size = PrimitiveFirstRunSize(gSphereFirstRun); size > 0) gSphereDiameter = size;
  if (LastSphereSelect > 2) LastSphereSelect = kSphereToolDefaultMode;
  static constexpr short kPictures[3] = {5000, 5001, 5002};
  static constexpr std::uint32_t kTips[3] = {1354, 1355, 1356};
  SetupPrimitiveModeButtons(LastSphereSelect, kPictures, kTips);
  RunPrimitiveModes(LastSphereSelect, kSphereToolDefaultMode, SphereTool_Run);
}

void SphereTool_Run(std::uint8_t mode) {
  if (mode > 2) return;
  const PrimitiveModeSetup& setup = kSphereToolModes[mode];
  gSphereToolFields = PrimitiveModeFields(setup);
  gSphereToolFields.SetPoint(0, WorkPlaneOrigin());
  if (mode == 0) gSphereToolFields.values[3] = gSphereDiameter;
  StartPrimitiveBar(setup, gSphereToolFields);
  while (!PrimitiveToolStopped()) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    RedrawView();
    Pt3D points[3]{};
    // An answer short of its points builds nothing and ends the pass; the
    // next pass asks again.
    if (ReadPrimitivePoints(setup.points, points) < setup.points) break;
    SphereToolCommit(mode, SphereToolConstruct(mode, points));
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void SphereTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kSphereToolModes[0];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gSphereToolFields, typed)) return;
  double& diameter = typed.values[3];
  diameter = std::fabs(diameter);
  gSphereToolFields = typed;
  if (diameter < kSphereToolLeastSize) {
    gSphereToolFields.values[3] = 1.0;
    ShowPrimitiveFields(gSphereToolFields);
    PrimitiveMessage(kSphereToolSizeMessage, kSizeTitle);
    return;
  }
  gSphereDiameter = diameter;
  if (flag == 0) {
    if (SolidClass* sphere = PrimitiveToChange(setup, primitive_subtypes::kSphere, MakeSphere, kOwnAxes)) {
      const Pt3D p0 = typed.PointAt(0);
      sphere->AssignPoints(&p0, 1);
      sphere->data.params[0] = gSphereDiameter / 2;
      RebuildPrimitive(sphere);
    }
    RedrawView();
  }
  ShowPrimitiveFields(gSphereToolFields);
}

void SphereTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  OnVector(1, texts, flag);
}

void SphereTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  OnVector(2, texts, flag);
}
