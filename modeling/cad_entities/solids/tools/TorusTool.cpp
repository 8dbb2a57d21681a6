#include "cad_entities/solids/tools/TorusTool.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/LastToolOptions.h"
#include "base/SystemLanguage.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/BoxDrag.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

TorusToolSizes gTorusSizes;
std::int16_t gTorusFirstRun = 1;

namespace {

// The field of the box drag's height in mode 2.
constexpr int kHeightField = 5;

using primitive_geometry::Point;
using primitive_geometry::ScaleTo;
using primitive_subtypes::kTorus;

constexpr std::uint8_t kDefaultMode = 1;
constexpr double kLeastSize = 1e-6;
constexpr std::uint32_t kTitle = 2388, kCreateUndo = 1363, kDragPrompt = 1369;
constexpr std::uint32_t kNoWidthMessage = 3356, kNoDepthMessage = 3357, kNoHeightMessage = 3370;
constexpr std::uint32_t kMajorLabel = 1364, kMinorLabel = 1365;

const PrimitiveModeSetup kModes[3] = {
    {1366, 1, 5, 3, {134, 135, 136, kMajorLabel, kMinorLabel}, {5, 6, 7, 11, 11}, TorusTool_OnValues0, 1357, 1358},
    {1367, 2, 8, 6, {134, 135, 136, 150, 151, 152, kMajorLabel, kMinorLabel}, {5, 6, 7, 8, 9, 10, 11, 11},
     TorusTool_OnValues1, 1359, 1360},
    {1368, 0, 6, 5, {134, 135, 136, 150, 151, 3371}, {5, 6, 7, 8, 9, 10}, TorusTool_OnValues2, 1361, 1362},
};

PrimitiveFields gFields;

SolidClass* MakeTorus(std::uint8_t subtype) { return new (std::nothrow) TorusClass(subtype); }

SolidClass* Construct(std::uint8_t mode, const Pt3D p[3], double height, const Pt3D frame[3]) {
  const TorusToolSizes& s = gTorusSizes;
  TorusClass* torus = nullptr;
  if (mode == 0) {
    torus = new (std::nothrow) TorusClass(p[0], s.major, s.minor);
    Pt3D snap[3];
    if (torus && gSCData && gSCData->GetSnapFrame(snap)) {
      torus->SetAxes(snap);
      torus->Rebuild();
    }
  } else if (mode == 1) {
    torus = new (std::nothrow) TorusClass(p[0], p[1] - p[0]);
    if (torus) {
      torus->data.params[1] = s.minor;
      torus->Rebuild();
    }
  } else {
    torus = new (std::nothrow) TorusClass(&p[0], &p[1], height, &frame[0], &frame[1]);
  }
  return torus;
}

// Appends a torus that has a body, shows it in the bar and records it; one
// without a body is dropped and the bar keeps what it held.
void Commit(std::uint8_t mode, SolidClass* torus) {
  if (!AppendPrimitive(torus)) {
    delete torus;
    return;
  }
  ShowPrimitive(torus);
  TorusToolSizes& s = gTorusSizes;
  auto& v = gFields.values;
  const Pt3D p0 = Point(torus, 0);
  gFields.SetPoint(0, p0);
  if (mode == 0) {
    v[3] = 2 * s.major, v[4] = 2 * s.minor;
  } else if (mode == 1) {
    s.major = torus->data.params[0], s.minor = torus->data.params[1];
    gFields.SetPoint(3, Point(torus, 1) - p0);
    v[6] = 2 * s.major, v[7] = 2 * s.minor;
  } else {
    // A base dragged from its high corner to its low one gives negative
    // extents; the radii are lengths.
    const Pt3D local = VectorInWorkPlane(Point(torus, 2) - p0);
    s.major = std::min(std::fabs(local.x), std::fabs(local.y));
    s.minor = std::fabs(local.z);
    gFields.SetPoint(3, Point(torus, 2) - p0);
  }
  ShowPrimitiveFields(gFields);
  DataEntryBar_Update(torus);
  RecordPrimitiveUndo(torus, kCreateUndo, 3);
}

// Reads one answer of the pass: 1 built from, 0 nothing to build, -1 the
// tool is to stop.
int ReadInput(std::uint8_t mode, Pt3D p[3], double* height, Pt3D frame[3]) {
  if (mode < 2) {
    const int read = ReadPrimitivePoints(kModes[mode].points, p);
    if (PrimitiveToolStopped()) return -1;
    // No point at all ends the tool; a centre without its circle point
    // builds nothing and the pair is asked for again.
    if (read == 0) {
      ToolChanged = 1;
      return -1;
    }
    return read == kModes[mode].points ? 1 : 0;
  }
  *height = gTorusSizes.minor;
  if (!BoxDragInput(static_cast<int>(kDragPrompt), p, height, frame, kHeightField) || PrimitiveToolStopped()) return -1;
  return 1;
}

// Sends back the parsed values after a refusal, with the failing field made
// current.
void Refuse(const PrimitiveFields& typed, std::uint32_t message, int field) {
  gFields = typed;
  DataEntryBar_SetMode(field);
  ShowPrimitiveFields(gFields);
  PrimitiveMessage(message, kTitle);
}

void Refuse() { BeepTimes(1); }

// After a change the remembered radii are the torus's: the changed one, or
// the bound one restored when its change was taken back. A new torus whose
// creation was taken back is gone and leaves them as typed.
void RememberRadii(const SolidClass* torus, bool built, bool wasBound) {
  if (!built && !wasBound) return;
  gTorusSizes.major = torus->data.params[0];
  gTorusSizes.minor = torus->data.params[1];
}

}  // namespace

void TorusTool() {
  if (const double size = PrimitiveFirstRunSize(gTorusFirstRun); size > 0) gTorusSizes = {size, size};
  if (LastTorusSelect > 2) LastTorusSelect = kDefaultMode;
  static constexpr short kPictures[3] = {5026, 5027, 5028};
  static constexpr std::uint32_t kTips[3] = {1370, 1371, 1372};
  SetupPrimitiveModeButtons(LastTorusSelect, kPictures, kTips);
  RunPrimitiveModes(LastTorusSelect, kDefaultMode, TorusTool_Run);
}

void TorusTool_Run(std::uint8_t mode) {
  if (mode > 2) return;
  const PrimitiveModeSetup& setup = kModes[mode];
  const TorusToolSizes& s = gTorusSizes;
  gFields = PrimitiveModeFields(setup);
  gFields.SetPoint(0, WorkPlaneOrigin());
  auto& v = gFields.values;
  if (mode == 0) v[3] = 2 * s.major, v[4] = 2 * s.minor;
  if (mode == 1) v[6] = 2 * s.major, v[7] = 2 * s.minor;
  StartPrimitiveBar(setup, gFields);
  for (;;) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    Pt3D points[3]{};
    Pt3D frame[3]{};
    double height = 0;
    const int read = ReadInput(mode, points, &height, frame);
    if (read < 0) break;
    if (read > 0) Commit(mode, Construct(mode, points, height, frame));
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void TorusTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kModes[0];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gFields, typed)) return;
  auto& v = typed.values;
  v[3] = std::fabs(v[3]), v[4] = std::fabs(v[4]);
  if (v[3] < kLeastSize || v[4] < kLeastSize || v[3] <= v[4]) return;
  gTorusSizes = {v[3] / 2, v[4] / 2};
  gFields = typed;
  if (flag == 0) {
    if (SolidClass* torus = PrimitiveToChange(setup, kTorus, MakeTorus, kOwnAxes, 0)) {
      const Pt3D p0 = typed.PointAt(0);
      torus->AssignPoints(&p0, 1);
      torus->data.params[0] = gTorusSizes.major;
      torus->data.params[1] = gTorusSizes.minor;
      RebuildPrimitive(torus);
    }
  }
  ShowPrimitiveFields(gFields);
}

void TorusTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t changed,
                         std::int16_t flag) {
  const PrimitiveModeSetup& setup = kModes[1];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gFields, typed)) return;
  const auto& v = typed.values;
  const bool byVector = changed >= 3 && changed <= 5;
  const Pt3D p0 = typed.PointAt(0), d = typed.PointAt(3);
  const double major = v[6], minor = v[7];
  if (byVector ? d.Length() < kLeastSize : (major < kLeastSize || minor < kLeastSize)) return Refuse();
  if (major <= minor) return Refuse();
  TorusToolSizes radii{major / 2, minor / 2};
  if (byVector) {
    radii.major = d.Length();
    radii.minor = gTorusSizes.minor < radii.major ? minor / 2 : radii.major / 4;
  }
  gTorusSizes = radii;
  gFields = typed;
  if (flag != 0) return;
  const SolidClass* bound = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (SolidClass* torus = PrimitiveToChange(setup, kTorus + 1, MakeTorus, kOwnAxes)) {
    const bool wasBound = torus == bound;
    const Pt3D p1 = byVector ? p0 + d : p0 + ScaleTo(torus->data.xDir, major / 2);
    const Pt3D points[2] = {p0, p1};
    torus->data.params[0] = radii.major;
    torus->data.params[1] = radii.minor;
    torus->AssignPoints(points, 2);
    const bool built = RebuildPrimitive(torus);
    RememberRadii(torus, built, wasBound);
    if (built || wasBound) gFields.SetPoint(3, Point(torus, 1) - Point(torus, 0));
  }
  gFields.values[6] = 2 * gTorusSizes.major, gFields.values[7] = 2 * gTorusSizes.minor;
  ShowPrimitiveFields(gFields);
}

void TorusTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kModes[2];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gFields, typed)) return;
  const Pt3D p0 = typed.PointAt(0);
  const Pt3D p2 = p0 + typed.PointAt(3);
  const Pt3D p1 = OntoWorkPlane(p2);
  const Pt3D local = VectorInWorkPlane(p2 - p0);
  if (std::fabs(local.x) < kLeastSize) return Refuse(typed, kNoWidthMessage, 3);
  if (std::fabs(local.y) < kLeastSize) return Refuse(typed, kNoDepthMessage, 4);
  if (std::fabs(local.z) < kLeastSize) return Refuse(typed, kNoHeightMessage, 5);
  gFields = typed;
  if (flag != 0) return;
  const SolidClass* bound = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (SolidClass* torus = PrimitiveToChange(setup, kTorus + 2, MakeTorus, kOwnAxes)) {
    const bool wasBound = torus == bound;
    const Pt3D points[3] = {p0, p1, p2};
    torus->AssignPoints(points, 3);
    const bool built = RebuildPrimitive(torus);
    if (built) RememberRadii(torus, built, wasBound);
  }
  ShowPrimitiveFields(gFields);
}
