#include "cad_entities/solids/tools/ConeTool.h"

#include <cmath>
#include <new>

#include "base/LastToolOptions.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/BoxDrag.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

ConeToolSizes gConeSizes;
std::int16_t gConeFirstRun = 1;

namespace {

constexpr std::uint8_t kConeToolDefaultMode = 2;
constexpr double kConeToolLeastSize = 1e-6;
// The field of the box drag's height in mode 2.
constexpr int kConeToolHeightField = 5;
constexpr std::uint32_t kTitle = 2388, kConeToolCreateUndo = 1078, kConeToolDragPrompt = 1082;
constexpr std::uint32_t kNoWidthMessage = 3356, kNoDepthMessage = 3357, kNoHeightMessage = 3358;
constexpr std::uint32_t kConeDiameterLabel = 137, kConeToolHeightLabel = 648;

const PrimitiveModeSetup kConeToolModes[3] = {
    {1079, 1, 5, 4, {134, 135, 136, kConeDiameterLabel, kConeToolHeightLabel}, {5, 6, 7, 11, 11}, ConeTool_OnValues0, 1072,
     1073},
    {1080, 2, 7, 6, {134, 135, 136, 150, 151, 152, kConeDiameterLabel}, {5, 6, 7, 8, 9, 10, 11}, ConeTool_OnValues1, 1074,
     1075},
    {1081, 0, 6, 5, {134, 135, 136, 150, 151, kConeToolHeightLabel}, {5, 6, 7, 8, 9, 10}, ConeTool_OnValues2, 1076, 1077},
};

PrimitiveFields gConeToolFields;

SolidClass* MakeCone(std::uint8_t subtype) { return new (std::nothrow) ConeClass(subtype); }

SolidClass* ConeToolConstruct(std::uint8_t mode, Pt3D p[3], const Pt3D frame[3]) {
  const ConeToolSizes& s = gConeSizes;
  if (mode == 0) {
    auto* cone = new (std::nothrow) ConeClass(p[0], s.radius, s.height);
    Pt3D snap[3];
    if (cone && gSCData && gSCData->GetSnapFrame(snap)) {
      cone->SetAxes(snap);
      cone->Rebuild();
    }
    return cone;
  }
  if (mode == 1) {
    gConeSizes.height = (p[1] - p[0]).Length();
    return new (std::nothrow) ConeClass(&p[0], &p[1], s.radius);
  }
  return new (std::nothrow) ConeClass(&p[0], &p[1], s.height, &frame[0], &frame[1]);
}

// Appends a cone that has a body, shows it in the bar and records it; one
// without a body is dropped and the bar keeps what it held.
void ConeToolCommit(std::uint8_t mode, SolidClass* cone) {
  if (!AppendPrimitive(cone)) {
    delete cone;
    return;
  }
  ShowPrimitive(cone);
  const Pt3D p0 = primitive_geometry::Point(cone, 0), d = primitive_geometry::Point(cone, 1) - p0;
  auto& v = gConeToolFields.values;
  gConeToolFields.SetPoint(0, p0);
  if (mode == 0) {
    v[3] = 2 * gConeSizes.radius, v[4] = gConeSizes.height;
  } else if (mode == 1) {
    gConeToolFields.SetPoint(3, d);
    v[6] = 2 * gConeSizes.radius;
  } else {
    v[3] = d.x, v[4] = d.y, v[5] = gConeSizes.height;
  }
  ShowPrimitiveFields(gConeToolFields);
  DataEntryBar_Update(cone);
  RecordPrimitiveUndo(cone, kConeToolCreateUndo, 3);
}

// Reads one answer of the pass: 1 built from, 0 nothing to build, -1 the
// tool is to stop.
int ConeToolReadInput(std::uint8_t mode, Pt3D p[3], Pt3D frame[3], double shownHeight) {
  if (mode == 1) {
    return PrimitiveBaseAnswer(ReadPrimitiveBaseAndPoint(p, gConeToolFields, gConeSizes.height * WorkPlaneAxis(2)));
  }
  if (mode < 2) {
    const int read = ReadPrimitivePoints(kConeToolModes[mode].points, p);
    if (PrimitiveToolStopped()) return -1;
    // No point at all ends the tool; a pair short of its apex builds
    // nothing and is asked for again.
    if (read == 0) {
      ToolChanged = 1;
      return -1;
    }
    return read == kConeToolModes[mode].points ? 1 : 0;
  }
  double height = gConeSizes.height;
  if (!BoxDragInput(static_cast<int>(kConeToolDragPrompt), p, &height, frame, kConeToolHeightField) || PrimitiveToolStopped()) return -1;
  gConeSizes.height = height < kConeToolLeastSize ? shownHeight : height;
  return 1;
}

void SetRound(SolidClass* cone, double height) {
  auto& params = cone->data.params;
  params[0] = gConeSizes.radius, params[1] = 1.0, params[2] = 0.0, params[3] = height;
}

}  // namespace

void ConeTool() {
  if (const double size = PrimitiveFirstRunSize(gConeFirstRun); size > 0)
    gConeSizes.radius = gConeSizes.radius2 = gConeSizes.height = size;
  if (LastConeSelect > 2) LastConeSelect = kConeToolDefaultMode;
  static constexpr short kPictures[3] = {5023, 5024, 5025};
  static constexpr std::uint32_t kTips[3] = {1083, 1084, 1085};
  SetupPrimitiveModeButtons(LastConeSelect, kPictures, kTips);
  RunPrimitiveModes(LastConeSelect, kConeToolDefaultMode, ConeTool_Run);
}

void ConeTool_Run(std::uint8_t mode) {
  if (mode > 2) return;
  const PrimitiveModeSetup& setup = kConeToolModes[mode];
  const ConeToolSizes& s = gConeSizes;
  gConeToolFields = PrimitiveModeFields(setup);
  gConeToolFields.SetPoint(0, WorkPlaneOrigin());
  auto& v = gConeToolFields.values;
  if (mode == 0) v[3] = 2 * s.radius, v[4] = s.height;
  if (mode == 1) v[6] = 2 * s.radius;
  if (mode == 2) v[3] = 2 * s.radius, v[4] = 2 * s.radius2, v[5] = s.height;
  const double shownHeight = s.height;
  StartPrimitiveBar(setup, gConeToolFields);
  for (;;) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    Pt3D points[3]{};
    Pt3D frame[3]{};
    const int read = ConeToolReadInput(mode, points, frame, shownHeight);
    if (read < 0) break;
    if (read > 0) ConeToolCommit(mode, ConeToolConstruct(mode, points, frame));
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void ConeTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kConeToolModes[0];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gConeToolFields, typed)) return;
  const auto& v = typed.values;
  const double diameter = std::fabs(v[3]), height = std::fabs(v[4]);
  if (diameter < kConeToolLeastSize || height < kConeToolLeastSize) return;
  gConeSizes = {diameter / 2, diameter / 2, height, 1.0};
  gConeToolFields = typed;
  if (flag != 0) return;
  if (SolidClass* cone = PrimitiveToChange(setup, primitive_subtypes::kCone, MakeCone, kWorkPlaneAxes)) {
    const Pt3D p0 = typed.PointAt(0);
    cone->AssignPoints(&p0, 1);
    SetRound(cone, height);
    RebuildPrimitive(cone);
  }
  ShowPrimitiveFields(gConeToolFields);
}

void ConeTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kConeToolModes[1];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gConeToolFields, typed)) return;
  const Pt3D p[2] = {typed.PointAt(0), typed.PointAt(0) + typed.PointAt(3)};
  const double diameter = std::fabs(typed.values[6]), height = (p[1] - p[0]).Length();
  if (diameter < kConeToolLeastSize || height < kConeToolLeastSize) return;
  gConeSizes = {diameter / 2, diameter / 2, height, 1.0};
  gConeToolFields = typed;
  if (flag != 0) return;
  const PrimitiveBaseValues use = TakePrimitiveBaseForValues();
  if (use == PrimitiveBaseValues::kUntyped) return;
  const bool fromBase = use == PrimitiveBaseValues::kFinish;
  if (SolidClass* cone = PrimitiveToChange(setup, primitive_subtypes::kCone + 1, MakeCone, kOwnAxes)) {
    cone->AssignPoints(p, 2);
    SetRound(cone, height);
    BindPrimitiveMadeFromBase(fromBase, cone, RebuildPrimitive(cone));
  }
  ShowPrimitiveFields(gConeToolFields);
}

void ConeTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kConeToolModes[2];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gConeToolFields, typed)) return;
  const Pt3D p0 = typed.PointAt(0);
  const Pt3D top = p0 + typed.PointAt(3);
  const Pt3D p1 = OntoWorkPlane(top);
  const Pt3D m = primitive_geometry::Mid(p0, p1);
  const double r1 = primitive_geometry::LineDistance(m, p0, WorkPlaneAxis(1)), r2 = primitive_geometry::LineDistance(m, p0, WorkPlaneAxis(0));
  const double h = (top - p1).Length();
  std::uint32_t message = 0;
  int field = 0;
  if (r1 < kConeToolLeastSize)
    message = kNoWidthMessage, field = 3;
  else if (r2 < kConeToolLeastSize)
    message = kNoDepthMessage, field = 4;
  else if (h < kConeToolLeastSize)
    message = kNoHeightMessage, field = 5;
  gConeToolFields = typed;
  if (message) {
    DataEntryBar_SetMode(field);
    ShowPrimitiveFields(gConeToolFields);
    PrimitiveMessage(message, kTitle);
    return;
  }
  gConeSizes = {r1, r2, h, r2 / r1};
  if (flag != 0) return;
  if (SolidClass* cone = PrimitiveToChange(setup, primitive_subtypes::kCone + 2, MakeCone, kWorkPlaneAxes)) {
    const Pt3D points[3] = {p0, p1, top};
    cone->AssignPoints(points, 3);
    RebuildPrimitive(cone);
  }
  ShowPrimitiveFields(gConeToolFields);
}
