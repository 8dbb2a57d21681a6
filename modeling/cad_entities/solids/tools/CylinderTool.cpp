#include "cad_entities/solids/tools/CylinderTool.h"

#include <cmath>
#include <new>
#include <span>

#include "base/LastToolOptions.h"
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/BoxDrag.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

CylinderToolSizes gCylinderSizes;
std::int16_t gCylinderFirstRun = 1;

namespace {

constexpr std::uint8_t kCylinderToolDefaultMode = 1;
constexpr double kCylinderToolLeastSize = 1e-6;
// The field of the box drag's height in mode 2.
constexpr int kCylinderToolHeightField = 5;
constexpr std::uint32_t kCylinderToolTitle = 2388;
constexpr std::uint32_t kCylinderToolCreateUndo = 1092, kCylinderToolDragPrompt = 3359;
constexpr std::uint32_t kCylinderToolNoWidthMessage = 3356, kCylinderToolNoDepthMessage = 3357, kCylinderToolNoHeightMessage = 3358;
constexpr std::uint32_t kCylinderToolDiameterLabel = 137, kCylinderToolHeightLabel = 648;

const PrimitiveModeSetup kCylinderToolModes[3] = {
    {1093, 1, 5, 4, {134, 135, 136, kCylinderToolDiameterLabel, kCylinderToolHeightLabel}, {5, 6, 7, 11, 11}, CylinderTool_OnValues0, 1086,
     1087},
    {1094, 2, 7, 6, {134, 135, 136, 150, 151, 152, kCylinderToolDiameterLabel}, {5, 6, 7, 8, 9, 10, 11}, CylinderTool_OnValues1,
     1088, 1089},
    {1095, 0, 6, 5, {134, 135, 136, 150, 151, kCylinderToolHeightLabel}, {5, 6, 7, 8, 9, 10}, CylinderTool_OnValues2, 1090, 1091},
};

PrimitiveFields gCylinderToolFields;
// The points of the pass being read in the base-and-top mode, and whether
// its base was clicked: values typed and Enter then finish that cylinder.
Pt3D* gTrackedPoints = nullptr;
bool gBasePending = false;
// Raised by typed values that finished the cylinder begun: the pass's input
// ends and the next pass begins, nothing else stops.
constexpr std::uint8_t kFinishedByValues = 67;
// The height last put into the height field of mode 2; a third pick on the
// base plane falls back to it.
double gShownHeight = 1.0;

void CylinderToolMessage(std::uint32_t text) { PrimitiveMessage(text, kCylinderToolTitle); }

SolidClass* MakeCylinder(std::uint8_t subtype) { return new (std::nothrow) CylinderClass(subtype); }

// The bound cylinder of the mode's subtype, or a new one that takes the
// work plane's axes except in mode 1.
SolidClass* CylinderToChange(const PrimitiveModeSetup& setup, std::uint8_t mode) {
  const auto subtype = static_cast<std::uint8_t>(primitive_subtypes::kCylinder + mode);
  return PrimitiveToChange(setup, subtype, MakeCylinder, mode != 1 ? kWorkPlaneAxes : kOwnAxes);
}

void CylinderToolApplyFirstRunDefaults() {
  if (const double size = PrimitiveFirstRunSize(gCylinderFirstRun); size > 0)
    gCylinderSizes.radius = gCylinderSizes.radius2 = gCylinderSizes.height = size;
}

void CylinderToolSetupModeButtons() {
  static constexpr short kPictures[3] = {7280, 7281, 7282};
  static constexpr std::uint32_t kTips[3] = {1096, 1097, 1098};
  SetupPrimitiveModeButtons(LastCylinderSelect, kPictures, kTips);
}

SolidClass* CylinderToolConstruct(std::uint8_t mode, Pt3D p[3], const Pt3D frame[3]) {
  const CylinderToolSizes& s = gCylinderSizes;
  CylinderClass* cylinder = nullptr;
  if (mode == 0) {
    cylinder = new (std::nothrow) CylinderClass(p[0], s.radius, s.radius, s.height);
    Pt3D snap[3];
    if (cylinder && gSCData && gSCData->GetSnapFrame(snap)) {
      cylinder->SetAxes(snap);
      cylinder->Rebuild();
    }
  } else if (mode == 1) {
    gCylinderSizes.height = (p[1] - p[0]).Length();
    cylinder = new (std::nothrow) CylinderClass(&p[0], &p[1], s.radius, s.radius);
  } else {
    cylinder = new (std::nothrow) CylinderClass(&p[0], &p[1], s.height, &frame[0], &frame[1]);
  }
  return cylinder;
}

// Appends a cylinder that has a body, shows it in the bar and records it;
// one without a body is dropped and the bar keeps what it held.
void CylinderToolCommit(std::uint8_t mode, SolidClass* cylinder) {
  if (!AppendPrimitive(cylinder)) {
    delete cylinder;
    return;
  }
  ShowPrimitive(cylinder);
  const Pt3D p0 = primitive_geometry::Point(cylinder, 0);
  const Pt3D d = primitive_geometry::Point(cylinder, 1) - p0;
  auto& v = gCylinderToolFields.values;
  v[0] = p0.x, v[1] = p0.y, v[2] = p0.z;
  if (mode == 0) {
    v[3] = 2 * gCylinderSizes.radius, v[4] = gCylinderSizes.height;
  } else if (mode == 1) {
    v[3] = d.x, v[4] = d.y, v[5] = d.z, v[6] = 2 * gCylinderSizes.radius;
  } else {
    gCylinderSizes.height = cylinder->data.params[3];
    v[3] = d.x, v[4] = d.y, v[5] = gCylinderSizes.height;
    gShownHeight = gCylinderSizes.height;
  }
  ShowPrimitiveFields(gCylinderToolFields);
  DataEntryBar_Update(cylinder);
  RecordPrimitiveUndo(cylinder, kCylinderToolCreateUndo, 3);
}

// The base clicked in the base-and-top mode shows in the bar, with the top
// over it along the work plane's normal at the height last used: what
// Enter makes from typed values.
void ShowClickedBase(int total) {
  if (total != 1 || !gTrackedPoints) return;
  gBasePending = true;
  gCylinderToolFields.SetPoint(0, gTrackedPoints[0]);
  gCylinderToolFields.SetPoint(3, gCylinderSizes.height * WorkPlaneAxis(2));
  ShowPrimitiveFields(gCylinderToolFields);
}

enum class Input { kStop, kFinishedByValues, kRead };

// Reads the pass's input.
Input CylinderToolReadInput(std::uint8_t mode, Pt3D p[3], Pt3D frame[3]) {
  if (mode == 1) {
    gTrackedPoints = p;
    gBasePending = false;
    int count = kCylinderToolModes[1].points;
    short button = 0;
    ToolTracking(&count, std::span<Pt3D>(p, 3), 1, &button, 0, ShowClickedBase);
    gTrackedPoints = nullptr;
    gBasePending = false;
    if (ToolChanged == kFinishedByValues) {
      ToolChanged = 0;
      return Input::kFinishedByValues;
    }
    if (PrimitiveToolStopped()) return Input::kStop;
    if (count < kCylinderToolModes[1].points) ToolChanged = 1;
    return PrimitiveToolStopped() ? Input::kStop : Input::kRead;
  }
  if (mode < 2) {
    // Input that ended without its points ends the tool.
    if (ReadPrimitivePoints(kCylinderToolModes[mode].points, p) < kCylinderToolModes[mode].points && !PrimitiveToolStopped())
      ToolChanged = 1;
    return PrimitiveToolStopped() ? Input::kStop : Input::kRead;
  }
  double height = gCylinderSizes.height;
  if (!BoxDragInput(static_cast<int>(kCylinderToolDragPrompt), p, &height, frame, kCylinderToolHeightField)) return Input::kStop;
  gCylinderSizes.height = height < kCylinderToolLeastSize ? gShownHeight : height;
  return PrimitiveToolStopped() ? Input::kStop : Input::kRead;
}

// Sends back the parsed values after a refusal, with the failing field made
// current.
void Refuse(const PrimitiveFields& typed, std::uint32_t message, int field) {
  gCylinderToolFields = typed;
  ShowPrimitiveFields(gCylinderToolFields);
  DataEntryBar_SetMode(field);
  CylinderToolMessage(message);
}

}  // namespace

void CylinderTool() {
  CylinderToolApplyFirstRunDefaults();
  if (LastCylinderSelect > 2) LastCylinderSelect = kCylinderToolDefaultMode;
  CylinderToolSetupModeButtons();
  RunPrimitiveModes(LastCylinderSelect, kCylinderToolDefaultMode, CylinderTool_Run);
}

void CylinderTool_Run(std::uint8_t mode) {
  if (mode > 2) return;
  const PrimitiveModeSetup& setup = kCylinderToolModes[mode];
  const CylinderToolSizes& s = gCylinderSizes;
  gCylinderToolFields = PrimitiveModeFields(setup);
  gCylinderToolFields.SetPoint(0, WorkPlaneOrigin());
  auto& v = gCylinderToolFields.values;
  if (mode == 0) v[3] = 2 * s.radius, v[4] = s.height;
  if (mode == 1) v[5] = s.height, v[6] = 2 * s.radius;
  if (mode == 2) v[5] = s.height;
  gShownHeight = s.height;
  StartPrimitiveBar(setup, gCylinderToolFields);
  while (true) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    Pt3D points[3]{};
    Pt3D frame[3]{};
    const Input input = CylinderToolReadInput(mode, points, frame);
    if (input == Input::kStop) break;
    if (input == Input::kRead) CylinderToolCommit(mode, CylinderToolConstruct(mode, points, frame));
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void CylinderTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kCylinderToolModes[0];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gCylinderToolFields, typed)) return;
  const auto& v = typed.values;
  if (std::fabs(v[3]) < kCylinderToolLeastSize || std::fabs(v[4]) < kCylinderToolLeastSize) return;
  gCylinderSizes = {v[3] / 2, v[3] / 2, v[4], 1.0};
  gCylinderToolFields = typed;
  if (flag != 0) return;
  if (SolidClass* cylinder = CylinderToChange(setup, 0)) {
    const Pt3D p0{v[0], v[1], v[2]};
    cylinder->AssignPoints(&p0, 1);
    auto& params = cylinder->data.params;
    params[0] = gCylinderSizes.radius, params[1] = 1.0, params[2] = gCylinderSizes.radius2;
    params[3] = gCylinderSizes.height;
    RebuildPrimitive(cylinder);
  }
  ShowPrimitiveFields(gCylinderToolFields);
}

void CylinderTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kCylinderToolModes[1];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gCylinderToolFields, typed)) return;
  const auto& v = typed.values;
  const Pt3D p[2] = {{v[0], v[1], v[2]}, Pt3D{v[0], v[1], v[2]} + Pt3D{v[3], v[4], v[5]}};
  const double height = (p[1] - p[0]).Length();
  if (std::fabs(v[6]) < kCylinderToolLeastSize || height < kCylinderToolLeastSize) return;
  gCylinderSizes = {v[6] / 2, v[6] / 2, height, 1.0};
  gCylinderToolFields = typed;
  if (flag != 0) return;
  // A base clicked: the values finish the cylinder begun on it, a new one.
  if (gBasePending) {
    gBasePending = false;
    CylinderToolCommit(1, new (std::nothrow) CylinderClass(&p[0], &p[1], gCylinderSizes.radius, gCylinderSizes.radius));
    ToolChanged = kFinishedByValues;
    return;
  }
  if (SolidClass* cylinder = CylinderToChange(setup, 1)) {
    cylinder->AssignPoints(p, 2);
    auto& params = cylinder->data.params;
    params[0] = gCylinderSizes.radius, params[1] = 1.0, params[2] = gCylinderSizes.radius2;
    params[3] = gCylinderSizes.height;
    RebuildPrimitive(cylinder);
  }
  ShowPrimitiveFields(gCylinderToolFields);
}

void CylinderTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kCylinderToolModes[2];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gCylinderToolFields, typed)) return;
  const auto& v = typed.values;
  const Pt3D x = WorkPlaneAxis(0), y = WorkPlaneAxis(1), n = WorkPlaneAxis(2);
  const Pt3D origin = WorkPlaneOrigin();
  const Pt3D p0{v[0], v[1], v[2]};
  const Pt3D q = p0 + Pt3D{v[3], v[4], v[5]};
  const Pt3D p1 = q - Pt3DDot(q - origin, n) * n;
  const Pt3D m = 0.5 * (p0 + p1);
  const Pt3D fX = p0 + Pt3DDot(m - p0, x) * x;
  const Pt3D fY = p0 + Pt3DDot(m - p0, y) * y;
  const double rX = (m - fY).Length(), rY = (m - fX).Length(), h = (q - p1).Length();
  if (rX < kCylinderToolLeastSize) return Refuse(typed, kCylinderToolNoWidthMessage, 3);
  if (rY < kCylinderToolLeastSize) return Refuse(typed, kCylinderToolNoDepthMessage, 4);
  if (h < kCylinderToolLeastSize) return Refuse(typed, kCylinderToolNoHeightMessage, 5);
  gCylinderSizes = {rX, rY, h, rY / rX};
  gCylinderToolFields = typed;
  if (flag != 0) return;
  if (SolidClass* cylinder = CylinderToChange(setup, 2)) {
    const Pt3D points[3] = {p0, p1, q};
    cylinder->AssignPoints(points, 3);
    CylinderSetParams(cylinder, RoundParams{h, rX, rY / rX, rX});
    RebuildPrimitive(cylinder);
  }
  ShowPrimitiveFields(gCylinderToolFields);
}
