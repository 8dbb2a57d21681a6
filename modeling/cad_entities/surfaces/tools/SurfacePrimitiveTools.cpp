/*
 * Builds surface cylinders, blocks, spheres and pyramids from two points each, and lets values
 * typed in the data-entry bar rebuild the object just made. A tool seeds its fields and loops in
 * RunClicks, which hands two points to a clicked function; that one builds the object and gives
 * the outcome to Commit. The OnEntry handlers parse the bar's texts and, on code 0, go through
 * Replace, which takes the last object back before it builds again. Both roads meet in one
 * ToolState per tool, whose last object decides what may be taken back. The sizes live in globals
 * and carry over between runs.
 */
#include "cad_entities/surfaces/tools/SurfacePrimitiveTools.h"

#include <algorithm>
#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "cad_entities/surfaces/tools/SurfacePrimitiveBuilds.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

// The cylinder and the pyramid share the radius, and both share the height with the block, so a
// size used in one tool is the next one's default.
double gSurfPrimRadius = 1.0;
double gSurfPrimHeight = 1.0;
double gSurfBlockLength = 1.0;
double gSurfBlockWidth = 1.0;
std::int16_t gSurfPyramidSides = 6;
std::int16_t gSurfCylinderFirstRun = 1, gSurfBlockFirstRun = 1, gSurfPyramidFirstRun = 1;

namespace {

// A typed diameter, length, width or axis shorter than this is turned away before a build is
// tried.
constexpr double kSurfacePrimitiveToolsLeastSize = 1e-6;

// Seven fields: 0 to 2 hold the base point, 3 to 5 the vector from base to top, 6 the diameter.
const PrimitiveModeSetup kCylinder{
    1094, 2, 7, 6, {134, 135, 136, 150, 151, 152, 137}, {5, 6, 7, 8, 9, 10, 11}, SurfCylinderTool_OnEntry, 0, 0};
// Eight fields: the two points as in the cylinder, then the length in 6 and the width in 7.
const PrimitiveModeSetup kBlock{3354,
                                2,
                                8,
                                6,
                                {134, 135, 136, 150, 151, 152, 303, 647},
                                {5, 6, 7, 8, 9, 10, 11, 11},
                                SurfBlockTool_OnEntry,
                                0,
                                0};
// Six fields: the centre and the vector from it to a point on the sphere, so the radius has no
// field of its own.
const PrimitiveModeSetup kSphere{
    1352, 2, 6, 0, {134, 135, 136, 150, 151, 152}, {5, 6, 7, 8, 9, 10}, SurfSphereTool_OnEntry, 0, 0};
// Eight fields: the two points, twice the radius in 6 and the number of sides in 7.
const PrimitiveModeSetup kPyramid{1131,
                                  2,
                                  8,
                                  6,
                                  {134, 135, 136, 150, 151, 152, 137, 1110},
                                  {5, 6, 7, 8, 9, 10, 11, 2},
                                  SurfPyramidTool_OnEntry,
                                  0,
                                  0};

constexpr std::uint32_t kCylinderTitle = 3710, kBlockTitle = 3712, kSphereTitle = 3714, kPyramidTitle = 3716;

// What one tool keeps during its run: the bar's fields and its last object.
struct ToolState {
  PrimitiveFields fields;
  // The object and its undo step from the last successful build; TakeBackLast needs both.
  SurfPrimBuilt last;
};
ToolState gCylinder, gBlock, gSphere, gPyramid;

// The fields of the tool at its start: the work plane's origin, the rest
// as given.
void StartFields(ToolState& state, const PrimitiveModeSetup& setup) {
  // This overwrites the whole set of fields, so a tool puts its remembered sizes in after this
  // call, not before it.
  state.fields = PrimitiveModeFields(setup);
  state.fields.SetPoint(0, WorkPlaneOrigin());
  state.last = {};
}

// Two clicks per object until the tool changes; input ended without a
// point ends the tool. A tool whose bar takes a size after the base shows
// the base clicked with the last height over it: a size typed then finishes
// the object there.
enum class BaseSize : bool { kNone, kTyped };
void RunClicks(ToolState& state, const PrimitiveModeSetup& setup, void (*clicked)(const Pt3D&, const Pt3D&),
               BaseSize size) {
  StartPrimitiveBar(setup, state.fields);
  while (!PrimitiveToolStopped()) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    Pt3D points[3]{};
    int count = 0;
    if (size == BaseSize::kTyped) {
      // The height is read again on each pass, so one just typed or clicked already shows over the
      // next base.
      const PrimitiveBaseInput read =
          ReadPrimitiveBaseAndPoint(points, state.fields, gSurfPrimHeight * WorkPlaneAxis(2));
      // Nothing is left to build from clicks; continue goes back through the loop test, so a
      // stopped tool is still noticed.
      if (read == PrimitiveBaseInput::kFinishedByValues) continue;
      // A base without its second point counts as 1, which builds nothing but keeps the tool
      // running, while 0 ends it.
      count = read == PrimitiveBaseInput::kRead ? 2 : read == PrimitiveBaseInput::kShort ? 1 : 0;
    } else {
      count = ReadPrimitivePoints(2, points);
    }
    // Points read while the tool was being stopped are dropped, so no object is made for a tool
    // that is already left.
    if (PrimitiveToolStopped()) break;
    if (count == 0) {
      ToolChanged = 1;
      break;
    }
    if (count == 2) clicked(points[0], points[1]);
  }
  DataEntryBar_SetHandler(nullptr, 1);
  state.last = {};
}

// Takes the tool's own last object away before typed values rebuild it;
// an object another step came after stays as it is.
void TakeBackLast(ToolState& state) {
  // The bar must still hold the very object this tool made last. When it holds another one, or
  // there is no last object, nothing is undone.
  EntData* bound = DataEntryBar_GetEntity(1);
  if (bound && bound == state.last.object) {
    // Draw mode 4 comes before the undo, while the object surely exists; when the undo is refused
    // the object stays in the document and is drawn again with mode 1.
    bound->Draw(4);
    if (!curveutils::UndoOwnStep(state.last.step)) bound->Draw(1);
  }
  // Forgotten whether or not the undo worked, so one object is taken back once at most.
  state.last = {};
}

// Binds a new object to the bar with the fields; a refusal is said.
void Commit(ToolState& state, const SurfPrimOutcome& outcome, std::uint32_t title) {
  // A refusal leaves state.last alone: after two clicks that fail, typed values still replace the
  // object made before them.
  if (outcome.refusal != SurfPrimRefusal::kNone) {
    PrimitiveMessage(SurfPrimRefusalText(outcome.refusal), title);
    return;
  }
  state.last = outcome.built;
  ShowPrimitiveFields(state.fields);
  // TakeBackLast compares the bar's entity with state.last.object, so the bar has to hold this
  // same object for a later replacement to find it.
  DataEntryBar_Update(state.last.object);
}

// The typed values over the tool's fields, the kinds the bar passed in
// kept; false when any text is no number.
bool ReadTyped(const PrimitiveModeSetup& setup, const DataEntryTexts& texts,
               const std::uint8_t* kinds, PrimitiveFields& typed) {
  // The defaults supply the kinds when the bar passes none. The result counts only when true is
  // returned.
  typed = PrimitiveModeFields(setup);
  if (!ReadSurfaceFields(texts, setup.count, typed.values.data())) return false;
  if (kinds)
    for (int i = 0; i < setup.count; ++i) typed.kinds[static_cast<std::size_t>(i)] = kinds[i];
  return true;
}

// A made object's two points become the remembered height and the fields.
void AfterClicks(ToolState& state, const SurfPrimOutcome& outcome, std::uint32_t title, const Pt3D& p0,
                 const Pt3D& p1, void (*fields)(const Pt3D&, const Pt3D&)) {
  // A refused build changes neither the height nor the fields. On success both are set before
  // Commit, which shows the fields in the bar.
  if (outcome.refusal == SurfPrimRefusal::kNone) {
    gSurfPrimHeight = Pt3DDistance(p0, p1);
    fields(p0, p1);
  }
  Commit(state, outcome, title);
}

// ---- cylinder

void CylinderFields(const Pt3D& base, const Pt3D& top) {
  auto& f = gCylinder.fields;
  // The second point is kept relative to the first: base (1, 2, 0) and top (1, 2, 5) give fields 3
  // to 5 the values 0, 0, 5, and a radius of 1 shows as 2 in field 6.
  f.SetPoint(0, base);
  f.SetPoint(3, top - base);
  f.values[6] = 2 * gSurfPrimRadius;
}

void CylinderClicked(const Pt3D& base, const Pt3D& top) {
  // The build runs while the arguments are evaluated, so AfterClicks gets a finished outcome and
  // only has to record it.
  AfterClicks(gCylinder, BuildSurfCylinder(base, top, gSurfPrimRadius), kCylinderTitle, base, top, CylinderFields);
}

// ---- block

void BlockFields(const Pt3D& bottom, const Pt3D& top) {
  auto& f = gBlock.fields;
  f.SetPoint(0, bottom);
  f.SetPoint(3, top - bottom);
  // Two clicks give just the axis; the length and width come from the remembered sizes and
  // clicking does not change them.
  f.values[6] = gSurfBlockLength, f.values[7] = gSurfBlockWidth;
}

void BlockClicked(const Pt3D& bottom, const Pt3D& top) {
  AfterClicks(gBlock, BuildSurfBlock(bottom, top, gSurfBlockLength, gSurfBlockWidth), kBlockTitle, bottom, top,
              BlockFields);
}

// ---- sphere

void SphereClicked(const Pt3D& centre, const Pt3D& onSphere) {
  // This does not go through AfterClicks, which would store the distance from centre to point, a
  // radius here, as the height the other tools share.
  const SurfPrimOutcome outcome = BuildSurfSphere(centre, onSphere);
  if (outcome.refusal == SurfPrimRefusal::kNone) {
    gSphere.fields.SetPoint(0, centre);
    gSphere.fields.SetPoint(3, onSphere - centre);
  }
  Commit(gSphere, outcome, kSphereTitle);
}

// ---- pyramid

void PyramidFields(const Pt3D& base, const Pt3D& apex) {
  auto& f = gPyramid.fields;
  f.SetPoint(0, base);
  f.SetPoint(3, apex - base);
  f.values[6] = 2 * gSurfPrimRadius, f.values[7] = gSurfPyramidSides;
}

void PyramidClicked(const Pt3D& base, const Pt3D& apex) {
  AfterClicks(gPyramid, BuildSurfPyramid(base, apex, gSurfPrimRadius, gSurfPyramidSides), kPyramidTitle, base, apex,
              PyramidFields);
}

// The typed values replace the last object by the one build makes; the
// bar keeps the typed values either way.
// Values typed after a base clicked make a new object on it instead.
template <typename BuildFn>
void Replace(ToolState& state, const PrimitiveFields& typed, std::uint32_t title, BuildFn build) {
  // This test comes before anything is taken back, so kUntyped leaves the last object and the
  // fields as they were.
  if (TakePrimitiveBaseForValues() == PrimitiveBaseValues::kUntyped) return;
  // The old object goes before the new one is built, so the two never stand in the document
  // together. If the build is then refused, the typed values stay in the bar to be corrected.
  TakeBackLast(state);
  const SurfPrimOutcome outcome = build();
  state.fields = typed;
  if (outcome.refusal != SurfPrimRefusal::kNone) {
    ShowPrimitiveFields(state.fields);
    PrimitiveMessage(SurfPrimRefusalText(outcome.refusal), title);
    return;
  }
  Commit(state, outcome, title);
}

}  // namespace

void SurfCylinderTool() {
  // A size of zero or less keeps the remembered sizes. A positive one becomes the radius, so the
  // diameter field starts at twice that size.
  if (const double size = PrimitiveFirstRunSize(gSurfCylinderFirstRun); size > 0)
    gSurfPrimRadius = gSurfPrimHeight = size;
  StartFields(gCylinder, kCylinder);
  // Field 5 is the third component of the vector from base to top, so the bar opens with the
  // remembered height there.
  gCylinder.fields.values[5] = gSurfPrimHeight;
  gCylinder.fields.values[6] = 2 * gSurfPrimRadius;
  RunClicks(gCylinder, kCylinder, CylinderClicked, BaseSize::kTyped);
}

void SurfBlockTool() {
  // One size goes into all three dimensions, so a first run that gets a size starts from a cube.
  if (const double size = PrimitiveFirstRunSize(gSurfBlockFirstRun); size > 0)
    gSurfBlockLength = gSurfBlockWidth = gSurfPrimHeight = size;
  StartFields(gBlock, kBlock);
  gBlock.fields.values[6] = gSurfBlockLength, gBlock.fields.values[7] = gSurfBlockWidth;
  RunClicks(gBlock, kBlock, BlockClicked, BaseSize::kTyped);
}

void SurfSphereTool() {
  // A sphere has no remembered size to seed and no height to show over the first point, so both
  // points are read in one request.
  StartFields(gSphere, kSphere);
  RunClicks(gSphere, kSphere, SphereClicked, BaseSize::kNone);
}

void SurfPyramidTool() {
  if (const double size = PrimitiveFirstRunSize(gSurfPyramidFirstRun); size > 0)
    gSurfPrimRadius = gSurfPrimHeight = size;
  StartFields(gPyramid, kPyramid);
  gPyramid.fields.values[6] = 2 * gSurfPrimRadius, gPyramid.fields.values[7] = gSurfPyramidSides;
  RunClicks(gPyramid, kPyramid, PyramidClicked, BaseSize::kTyped);
}

void SurfCylinderTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t,
                              std::int16_t code) {
  PrimitiveFields typed;
  if (!ReadTyped(kCylinder, texts, kinds, typed)) return;
  const auto& v = typed.values;
  // The typed vector is added to the base: (0, 0, 5) on a base of (1, 2, 0) puts the top at (1, 2,
  // 5).
  const Pt3D base = typed.PointAt(0), top = base + typed.PointAt(3);
  if (std::fabs(v[6]) < kSurfacePrimitiveToolsLeastSize || Pt3DDistance(base, top) < kSurfacePrimitiveToolsLeastSize) return;
  // The sign of a diameter is dropped, so -3 gives a radius of 1.5. The sizes are stored before
  // the code is looked at, so values not yet confirmed already count for the next clicks.
  gSurfPrimRadius = std::fabs(v[6]) / 2;
  gSurfPrimHeight = Pt3DDistance(base, top);
  if (code != 0) return;
  // Capturing by reference works because Replace calls the lambda before it returns, while base
  // and top still exist.
  Replace(gCylinder, typed, kCylinderTitle, [&] { return BuildSurfCylinder(base, top, gSurfPrimRadius); });
}

void SurfBlockTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t, std::int16_t code) {
  PrimitiveFields typed;
  if (!ReadTyped(kBlock, texts, kinds, typed)) return;
  const auto& v = typed.values;
  const Pt3D bottom = typed.PointAt(0), top = bottom + typed.PointAt(3);
  if (std::fabs(v[6]) < kSurfacePrimitiveToolsLeastSize || std::fabs(v[7]) < kSurfacePrimitiveToolsLeastSize || Pt3DDistance(bottom, top) < kSurfacePrimitiveToolsLeastSize)
    return;
  // All three sizes have passed their tests by now, so a rejected block leaves every remembered
  // size unchanged.
  gSurfBlockLength = std::fabs(v[6]), gSurfBlockWidth = std::fabs(v[7]);
  gSurfPrimHeight = Pt3DDistance(bottom, top);
  if (code != 0) return;
  Replace(gBlock, typed, kBlockTitle,
          [&] { return BuildSurfBlock(bottom, top, gSurfBlockLength, gSurfBlockWidth); });
}

void SurfSphereTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t,
                            std::int16_t code) {
  // The sphere remembers no size, so there is nothing to do for other codes and the texts are not
  // even parsed.
  if (code != 0) return;
  PrimitiveFields typed;
  if (!ReadTyped(kSphere, texts, kinds, typed)) return;
  const Pt3D centre = typed.PointAt(0), radius = typed.PointAt(3);
  if (radius.Length() < kSurfacePrimitiveToolsLeastSize) return;
  // A typed vector of (3, 0, 4) puts the second point at a distance of 5 from the centre.
  Replace(gSphere, typed, kSphereTitle, [&] { return BuildSurfSphere(centre, centre + radius); });
}

void SurfPyramidTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t,
                             std::int16_t code) {
  PrimitiveFields typed;
  if (!ReadTyped(kPyramid, texts, kinds, typed)) return;
  auto& v = typed.values;
  if (std::fabs(v[6]) < kSurfacePrimitiveToolsLeastSize || v[7] < kLeastPyramidSides) return;
  // The value is changed inside typed, so the bar shows the count really used: 7.9 becomes 7.
  // Limiting it before the 16-bit cast keeps a huge typed number away from that cast.
  v[7] = std::trunc(std::min(v[7], static_cast<double>(kMostPyramidSides)));
  gSurfPyramidSides = static_cast<std::int16_t>(v[7]);
  gSurfPrimRadius = std::fabs(v[6]) / 2;
  const Pt3D base = typed.PointAt(0), apex = base + typed.PointAt(3);
  if (Pt3DDistance(base, apex) < kSurfacePrimitiveToolsLeastSize) return;
  gSurfPrimHeight = Pt3DDistance(base, apex);
  if (code != 0) return;
  Replace(gPyramid, typed, kPyramidTitle,
          [&] { return BuildSurfPyramid(base, apex, gSurfPrimRadius, gSurfPyramidSides); });
}
