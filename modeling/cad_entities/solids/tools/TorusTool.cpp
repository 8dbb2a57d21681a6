/*
 * Builds tori from picked points or typed numbers and keeps both routes on one set of remembered
 * sizes. TorusTool settles the mode and hands TorusTool_Run to the mode runner; a pass there reads
 * input, constructs a torus and commits it, which refreshes the bar's fields. The OnValues
 * handlers start from the data-entry bar instead: they check the typed fields and rebuild the
 * torus that PrimitiveToChange gives them. The remembered sizes are radii while the bar's major
 * and minor fields are diameters, so values are doubled on the way out and halved on the way in.
 */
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

// Radii, not diameters: the starting 0.5 and 0.125 appear in the bar as 1 and 0.25.
TorusToolSizes gTorusSizes;
std::int16_t gTorusFirstRun = 1;

namespace {

// The field of the box drag's height in mode 2.
constexpr int kTorusToolHeightField = 5;

constexpr std::uint8_t kTorusToolDefaultMode = 1;
constexpr double kTorusToolLeastSize = 1e-6;
constexpr std::uint32_t kTorusToolTitle = 2388, kTorusToolCreateUndo = 1363, kTorusToolDragPrompt = 1369;
constexpr std::uint32_t kTorusToolNoWidthMessage = 3356, kTorusToolNoDepthMessage = 3357, kTorusToolNoHeightMessage = 3370;
constexpr std::uint32_t kMajorLabel = 1364, kMinorLabel = 1365;

// Indexed by mode, so the row order must match the handler numbers. The label order fixes the
// value indices used below: the diameters are values 3 and 4 in row 0 and 6 and 7 in row 1, and
// the box vector is values 3 to 5 in row 2.
const PrimitiveModeSetup kTorusToolModes[3] = {
    {1366, 1, 5, 3, {134, 135, 136, kMajorLabel, kMinorLabel}, {5, 6, 7, 11, 11}, TorusTool_OnValues0, 1357, 1358},
    {1367, 2, 8, 6, {134, 135, 136, 150, 151, 152, kMajorLabel, kMinorLabel}, {5, 6, 7, 8, 9, 10, 11, 11},
     TorusTool_OnValues1, 1359, 1360},
    {1368, 0, 6, 5, {134, 135, 136, 150, 151, 3371}, {5, 6, 7, 8, 9, 10}, TorusTool_OnValues2, 1361, 1362},
};

PrimitiveFields gTorusToolFields;

SolidClass* MakeTorus(std::uint8_t subtype) { return new (std::nothrow) TorusClass(subtype); }

// Turns one answer into a torus not yet appended. The caller has to append or delete it, and it is
// null when the allocation fails.
SolidClass* TorusToolConstruct(std::uint8_t mode, const Pt3D p[3], double height, const Pt3D frame[3]) {
  const TorusToolSizes& s = gTorusSizes;
  TorusClass* torus = nullptr;
  if (mode == 0) {
    torus = new (std::nothrow) TorusClass(p[0], s.major, s.minor);
    Pt3D snap[3];
    // Without a snap frame the torus keeps the axes its constructor gave it. With one, the rebuild
    // has to follow SetAxes so that the body is made on the new axes.
    if (torus && gSCData && gSCData->GetSnapFrame(snap)) {
      torus->SetAxes(snap);
      torus->Rebuild();
    }
  } else if (mode == 1) {
    torus = new (std::nothrow) TorusClass(p[0], p[1] - p[0]);
    if (torus) {
      // The constructor gets only the centre and the vector to the circle point, so the tube
      // radius is put in afterwards and the body made again.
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
void TorusToolCommit(std::uint8_t mode, SolidClass* torus) {
  if (!AppendPrimitive(torus)) {
    delete torus;
    return;
  }
  ShowPrimitive(torus);
  TorusToolSizes& s = gTorusSizes;
  auto& v = gTorusToolFields.values;
  const Pt3D p0 = primitive_geometry::Point(torus, 0);
  gTorusToolFields.SetPoint(0, p0);
  // Mode 0 placed a torus of the remembered sizes, so they only need showing; the other modes take
  // the sizes from the finished torus and store them for the next one.
  if (mode == 0) {
    v[3] = 2 * s.major, v[4] = 2 * s.minor;
  } else if (mode == 1) {
    s.major = torus->data.params[0], s.minor = torus->data.params[1];
    gTorusToolFields.SetPoint(3, primitive_geometry::Point(torus, 1) - p0);
    v[6] = 2 * s.major, v[7] = 2 * s.minor;
  } else {
    // A base dragged from its high corner to its low one gives negative
    // extents; the radii are lengths.
    const Pt3D local = VectorInWorkPlane(primitive_geometry::Point(torus, 2) - p0);
    s.major = std::min(std::fabs(local.x), std::fabs(local.y));
    s.minor = std::fabs(local.z);
    gTorusToolFields.SetPoint(3, primitive_geometry::Point(torus, 2) - p0);
  }
  ShowPrimitiveFields(gTorusToolFields);
  DataEntryBar_Update(torus);
  RecordPrimitiveUndo(torus, kTorusToolCreateUndo, 3);
}

// Reads one answer of the pass: 1 built from, 0 nothing to build, -1 the
// tool is to stop.
int TorusToolReadInput(std::uint8_t mode, Pt3D p[3], double* height, Pt3D frame[3]) {
  if (mode == 1) {
    return PrimitiveBaseAnswer(ReadPrimitiveBaseAndPoint(p, gTorusToolFields, gTorusSizes.major * WorkPlaneAxis(0)));
  }
  if (mode < 2) {
    const int read = ReadPrimitivePoints(kTorusToolModes[mode].points, p);
    // A stop is tested before the count, so points from an interrupted pick are not built from.
    if (PrimitiveToolStopped()) return -1;
    // No point at all ends the tool; a centre without its circle point
    // builds nothing and the pair is asked for again.
    if (read == 0) {
      ToolChanged = 1;
      return -1;
    }
    return read == kTorusToolModes[mode].points ? 1 : 0;
  }
  *height = gTorusSizes.minor;
  // The height goes in holding the remembered tube radius, and the dragged one is built from.
  // Unlike a short point pick, a failed drag ends the tool.
  if (!BoxDragInput(static_cast<int>(kTorusToolDragPrompt), p, height, frame, kTorusToolHeightField) || PrimitiveToolStopped()) return -1;
  return 1;
}

// Sends back the parsed values after a refusal, with the failing field made
// current.
void TorusToolRefuse(const PrimitiveFields& typed, std::uint32_t message, int field) {
  gTorusToolFields = typed;
  DataEntryBar_SetMode(field);
  ShowPrimitiveFields(gTorusToolFields);
  PrimitiveMessage(message, kTorusToolTitle);
}

void TorusToolRefuse() { BeepTimes(1); }

// After a change the remembered radii are the torus's: the changed one, or
// the bound one restored when its change was taken back. A new torus whose
// creation was taken back is gone and leaves them as typed.
void RememberRadii(const SolidClass* torus, bool built, bool wasBound) {
  // Must come before torus is read: a new torus that failed to build no longer exists at this
  // point.
  if (!built && !wasBound) return;
  gTorusSizes.major = torus->data.params[0];
  gTorusSizes.minor = torus->data.params[1];
}

}  // namespace

void TorusTool() {
  if (const double size = PrimitiveFirstRunSize(gTorusFirstRun); size > 0) gTorusSizes = {size, size};
  // Brought into 0 to 2 before the buttons and the mode runner use it; a stored 7 becomes 1.
  if (LastTorusSelect > 2) LastTorusSelect = kTorusToolDefaultMode;
  static constexpr short kPictures[3] = {5026, 5027, 5028};
  static constexpr std::uint32_t kTips[3] = {1370, 1371, 1372};
  SetupPrimitiveModeButtons(LastTorusSelect, kPictures, kTips);
  RunPrimitiveModes(LastTorusSelect, kTorusToolDefaultMode, TorusTool_Run);
}

void TorusTool_Run(std::uint8_t mode) {
  if (mode > 2) return;
  const PrimitiveModeSetup& setup = kTorusToolModes[mode];
  const TorusToolSizes& s = gTorusSizes;
  gTorusToolFields = PrimitiveModeFields(setup);
  gTorusToolFields.SetPoint(0, WorkPlaneOrigin());
  auto& v = gTorusToolFields.values;
  if (mode == 0) v[3] = 2 * s.major, v[4] = 2 * s.minor;
  if (mode == 1) v[6] = 2 * s.major, v[7] = 2 * s.minor;
  StartPrimitiveBar(setup, gTorusToolFields);
  for (;;) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    Pt3D points[3]{};
    Pt3D frame[3]{};
    double height = 0;
    const int read = TorusToolReadInput(mode, points, &height, frame);
    // An answer of 0 builds nothing and goes round again; a negative one leaves the loop.
    if (read < 0) break;
    if (read > 0) TorusToolCommit(mode, TorusToolConstruct(mode, points, height, frame));
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void TorusTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kTorusToolModes[0];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gTorusToolFields, typed)) return;
  auto& v = typed.values;
  v[3] = std::fabs(v[3]), v[4] = std::fabs(v[4]);
  // Equal diameters are refused too. The return comes before gTorusSizes and gTorusToolFields are
  // written, so a refused entry changes neither. Typed -4 and 1 pass as 4 and 1 and are stored as
  // radii 2 and 0.5.
  if (v[3] < kTorusToolLeastSize || v[4] < kTorusToolLeastSize || v[3] <= v[4]) return;
  gTorusSizes = {v[3] / 2, v[4] / 2};
  gTorusToolFields = typed;
  if (flag == 0) {
    if (SolidClass* torus = PrimitiveToChange(setup, primitive_subtypes::kTorus, MakeTorus, kOwnAxes, 0)) {
      const Pt3D p0 = typed.PointAt(0);
      torus->AssignPoints(&p0, 1);
      torus->data.params[0] = gTorusSizes.major;
      torus->data.params[1] = gTorusSizes.minor;
      RebuildPrimitive(torus);
    }
  }
  ShowPrimitiveFields(gTorusToolFields);
}

void TorusTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t changed,
                         std::int16_t flag) {
  const PrimitiveModeSetup& setup = kTorusToolModes[1];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gTorusToolFields, typed)) return;
  const auto& v = typed.values;
  // Fields 3 to 5 are dX, dY and dZ. The last edited field decides which group rules, since the
  // vector's length and the major diameter both describe the centre circle.
  const bool byVector = changed >= 3 && changed <= 5;
  const Pt3D p0 = typed.PointAt(0), d = typed.PointAt(3);
  const double major = v[6], minor = v[7];
  if (byVector ? d.Length() < kTorusToolLeastSize : (major < kTorusToolLeastSize || minor < kTorusToolLeastSize)) return TorusToolRefuse();
  if (major <= minor) return TorusToolRefuse();
  TorusToolSizes radii{major / 2, minor / 2};
  // The vector's length is the major radius: (3, 4, 0) gives 5, shown as diameter 10. When the
  // remembered tube is too thick for the new circle, a quarter of the circle's radius is used, so
  // length 0.1 with tube 0.125 gives 0.025.
  if (byVector) {
    radii.major = d.Length();
    radii.minor = gTorusSizes.minor < radii.major ? minor / 2 : radii.major / 4;
  }
  gTorusSizes = radii;
  gTorusToolFields = typed;
  if (flag != 0) return;
  // Asked after the sizes and fields are stored, so the kUntyped return still keeps what was
  // typed.
  const PrimitiveBaseValues use = TakePrimitiveBaseForValues();
  if (use == PrimitiveBaseValues::kUntyped) return;
  const bool fromBase = use == PrimitiveBaseValues::kFinish;
  // Noted before PrimitiveToChange so that comparing pointers tells a changed torus from a newly
  // made one, which is gone if its rebuild fails.
  const SolidClass* bound = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (SolidClass* torus = PrimitiveToChange(setup, primitive_subtypes::kTorus + 1, MakeTorus, kOwnAxes)) {
    const bool wasBound = torus == bound;
    const Pt3D p1 = byVector ? p0 + d : p0 + primitive_geometry::ScaleTo(torus->data.xDir, major / 2);
    const Pt3D points[2] = {p0, p1};
    torus->data.params[0] = radii.major;
    torus->data.params[1] = radii.minor;
    torus->AssignPoints(points, 2);
    const bool built = RebuildPrimitive(torus);
    RememberRadii(torus, built, wasBound);
    BindPrimitiveMadeFromBase(fromBase, torus, built);
    if (built || wasBound) gTorusToolFields.SetPoint(3, primitive_geometry::Point(torus, 1) - primitive_geometry::Point(torus, 0));
  }
  gTorusToolFields.values[6] = 2 * gTorusSizes.major, gTorusToolFields.values[7] = 2 * gTorusSizes.minor;
  ShowPrimitiveFields(gTorusToolFields);
}

void TorusTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kTorusToolModes[2];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gTorusToolFields, typed)) return;
  const Pt3D p0 = typed.PointAt(0);
  const Pt3D p2 = p0 + typed.PointAt(3);
  const Pt3D p1 = OntoWorkPlane(p2);
  const Pt3D local = VectorInWorkPlane(p2 - p0);
  // Measured along the work-plane axes, because a vector with three non-zero world coordinates can
  // still lie flat in a tilted work plane. Negative extents pass, as only their size is tested.
  if (std::fabs(local.x) < kTorusToolLeastSize) return TorusToolRefuse(typed, kTorusToolNoWidthMessage, 3);
  if (std::fabs(local.y) < kTorusToolLeastSize) return TorusToolRefuse(typed, kTorusToolNoDepthMessage, 4);
  if (std::fabs(local.z) < kTorusToolLeastSize) return TorusToolRefuse(typed, kTorusToolNoHeightMessage, 5);
  gTorusToolFields = typed;
  // With a flag the fields are kept but gTorusSizes is left alone, since the radii come from the
  // rebuilt torus.
  if (flag != 0) return;
  const SolidClass* bound = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (SolidClass* torus = PrimitiveToChange(setup, primitive_subtypes::kTorus + 2, MakeTorus, kOwnAxes)) {
    const bool wasBound = torus == bound;
    const Pt3D points[3] = {p0, p1, p2};
    torus->AssignPoints(points, 3);
    const bool built = RebuildPrimitive(torus);
    if (built) RememberRadii(torus, built, wasBound);
  }
  ShowPrimitiveFields(gTorusToolFields);
}
