/*
 * Builds ellipsoids from picked points or a dragged box, and changes them from values typed into
 * the data-entry bar. EllipsoidTool prepares the sizes and mode buttons and hands
 * EllipsoidTool_Run to the mode loop; a pass then repeats reading input, constructing and
 * committing until input falls short or the tool stops. Typed values arrive separately, through
 * the handler named in the mode's table row. Both paths share gEllipsoidSizes, the remembered
 * sizes, and gEllipsoidToolFields, the values the bar shows, so a change to one must keep the
 * other in step.
 */
#include "cad_entities/solids/tools/EllipsoidTool.h"

#include <cmath>
#include <new>

#include "base/LastToolOptions.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/BoxDrag.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "ui/commands/Palettes.h"

EllipsoidToolSizes gEllipsoidSizes;
std::int16_t gEllipsoidFirstRun = 1;

namespace {

// The field of the box drag's height in mode 2.
constexpr int kEllipsoidToolHeightField = 5;

constexpr std::uint8_t kEllipsoidToolDefaultMode = 0;
constexpr double kEllipsoidToolLeastSize = 1e-6;
constexpr std::uint32_t kEllipsoidToolTitle = 2388, kEllipsoidToolCreateUndo = 5605;
constexpr std::uint32_t kEllipsoidToolNoWidthMessage = 3356, kEllipsoidToolNoDepthMessage = 3357, kEllipsoidToolNoHeightMessage = 3360;

// Indexed by mode, and each handler reads the row of its own number, so rows and handlers must
// stay in the same order. Mode 1 has eight fields, the last two being the semi-axes at indexes 6
// and 7; the other modes have six.
const PrimitiveModeSetup kEllipsoidToolModes[3] = {
    {2056, 1, 6, 3, {134, 135, 136, 2053, 2054, 2055}, {5, 6, 7, 11, 11, 11}, EllipsoidTool_OnValues0, 1344, 1345},
    {2057, 2, 8, 6, {134, 135, 136, 150, 151, 152, 1160, 1161}, {5, 6, 7, 8, 9, 10, 11, 11}, EllipsoidTool_OnValues1,
     1346, 1347},
    {2058, 0, 6, 0, {134, 135, 136, 150, 151, 152}, {5, 6, 7, 8, 9, 10}, EllipsoidTool_OnValues2, 1348, 1349},
};

// Filled at the start of a pass, then replaced by commits and by accepted typed values.
PrimitiveFields gEllipsoidToolFields;

SolidClass* MakeEllipsoid(std::uint8_t subtype) { return new (std::nothrow) EllipsoidClass(subtype); }

// Mode 0 halves the diameters because the ellipsoid works with semi-axes, and mode 1 takes the
// first semi-axis as the vector from the centre to the second point. A failed allocation gives
// null instead of an exception.
SolidClass* EllipsoidToolConstruct(std::uint8_t mode, const Pt3D p[3], const Pt3D frame[3]) {
  const EllipsoidToolSizes& s = gEllipsoidSizes;
  if (mode == 0)
    return new (std::nothrow) EllipsoidClass(p[0], s.diameters[0] / 2, s.diameters[1] / 2, s.diameters[2] / 2);
  if (mode == 1) return new (std::nothrow) EllipsoidClass(p[1] - p[0], p[0], s.semiAxis2, s.semiAxis3);
  return new (std::nothrow) EllipsoidClass(p[0], p[1], p[2], frame);
}

// Appends an ellipsoid that has a body, shows it in the bar and records it;
// one without a body is dropped and the bar keeps what it held.
void EllipsoidToolCommit(std::uint8_t mode, SolidClass* ellipsoid) {
  if (!AppendPrimitive(ellipsoid)) {
    delete ellipsoid;
    return;
  }
  ShowPrimitive(ellipsoid);
  EllipsoidToolSizes& s = gEllipsoidSizes;
  const auto& params = ellipsoid->data.params;
  gEllipsoidToolFields.SetPoint(0, primitive_geometry::Point(ellipsoid, 0));
  if (mode == 0) {
    // The sizes are read back from the finished ellipsoid, whose parameters are semi-axes: 1, 2, 3
    // become diameters 2, 4, 6.
    for (std::size_t i = 0; i < 3; ++i) s.diameters[i] = 2 * params[i];
    gEllipsoidToolFields.SetPoint(3, {s.diameters[0], s.diameters[1], s.diameters[2]});
  } else if (mode == 1) {
    // The bar holds an offset, not the second point: centre (1,1,0) and end (4,1,0) give (3,0,0).
    s.vector = primitive_geometry::Point(ellipsoid, 1) - primitive_geometry::Point(ellipsoid, 0);
    gEllipsoidToolFields.SetPoint(3, s.vector);
  } else {
    // Builds the box diagonal from the doubled semi-axes along the work plane's axes, so on a
    // tilted plane the three fields are not simply the three diameters.
    s.vector = 2 * params[0] * WorkPlaneAxis(0) + 2 * params[1] * WorkPlaneAxis(1) + 2 * params[2] * WorkPlaneAxis(2);
    gEllipsoidToolFields.SetPoint(3, s.vector);
  }
  ShowPrimitiveFields(gEllipsoidToolFields);
  DataEntryBar_Update(ellipsoid);
  RecordPrimitiveUndo(ellipsoid, kEllipsoidToolCreateUndo, 3);
}

// Reads one answer of the pass; false when it gave nothing to build.
bool EllipsoidToolReadInput(std::uint8_t mode, Pt3D p[3], Pt3D frame[3]) {
  if (mode < 2) return ReadPrimitivePoints(kEllipsoidToolModes[mode].points, p) == kEllipsoidToolModes[mode].points;
  // The drag works on a copy, so a drag that fails or is interrupted leaves the remembered height
  // alone. A finished one also changes mode 0's third diameter, because both use the same slot.
  double height = gEllipsoidSizes.diameters[2];
  if (!BoxDragInput(static_cast<int>(kEllipsoidToolModes[2].prompt), p, &height, frame, kEllipsoidToolHeightField) || PrimitiveToolStopped()) return false;
  gEllipsoidSizes.diameters[2] = height;
  return true;
}

// Sends back the parsed values after a refusal, with the failing field made
// current.
void EllipsoidToolRefuse(const PrimitiveFields& typed, std::uint32_t message, int field) {
  // The refused values go back into the bar so the user can correct them; gEllipsoidSizes is not
  // touched.
  gEllipsoidToolFields = typed;
  DataEntryBar_SetMode(field);
  ShowPrimitiveFields(gEllipsoidToolFields);
  PrimitiveMessage(message, kEllipsoidToolTitle);
}

}  // namespace

void EllipsoidTool() {
  // A size of 0 or less leaves the remembered sizes as they are.
  if (const double size = PrimitiveFirstRunSize(gEllipsoidFirstRun); size > 0) {
    EllipsoidToolSizes& s = gEllipsoidSizes;
    s.diameters[0] = s.diameters[1] = s.diameters[2] = size;
    s.vector = {size, size, size};
    s.semiAxis2 = s.semiAxis3 = size;
  }
  // Only modes 0 to 2 exist, so a remembered 3, for example, becomes 0.
  if (LastEllipsoidSelect > 2) LastEllipsoidSelect = kEllipsoidToolDefaultMode;
  static constexpr short kPictures[3] = {5010, 5011, 5012};
  static constexpr std::uint32_t kTips[3] = {2086, 2087, 2088};
  SetupPrimitiveModeButtons(LastEllipsoidSelect, kPictures, kTips);
  RunPrimitiveModes(LastEllipsoidSelect, kEllipsoidToolDefaultMode, EllipsoidTool_Run);
}

void EllipsoidTool_Run(std::uint8_t mode) {
  if (mode > 2) return;
  const PrimitiveModeSetup& setup = kEllipsoidToolModes[mode];
  const EllipsoidToolSizes& s = gEllipsoidSizes;
  // The fields must be complete before StartPrimitiveBar receives them below. The position starts
  // at the work plane's origin, the sizes at the remembered ones.
  gEllipsoidToolFields = PrimitiveModeFields(setup);
  gEllipsoidToolFields.SetPoint(0, WorkPlaneOrigin());
  if (mode == 0) gEllipsoidToolFields.SetPoint(3, {s.diameters[0], s.diameters[1], s.diameters[2]});
  if (mode >= 1) gEllipsoidToolFields.SetPoint(3, s.vector);
  if (mode == 1) gEllipsoidToolFields.values[6] = s.semiAxis2, gEllipsoidToolFields.values[7] = s.semiAxis3;
  StartPrimitiveBar(setup, gEllipsoidToolFields);
  while (!PrimitiveToolStopped()) {
    ShowStatusText(1, static_cast<int>(setup.prompt));
    Pt3D points[3]{};
    Pt3D frame[3]{};
    // An answer short of its points builds nothing and ends the pass; the
    // next pass asks again.
    if (!EllipsoidToolReadInput(mode, points, frame)) break;
    EllipsoidToolCommit(mode, EllipsoidToolConstruct(mode, points, frame));
  }
  // Reached by both ways out of the loop, so no handler of this pass stays registered after it.
  DataEntryBar_SetHandler(nullptr, 1);
}

void EllipsoidTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kEllipsoidToolModes[0];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gEllipsoidToolFields, typed)) return;
  auto& v = typed.values;
  for (std::size_t i = 3; i < 6; ++i) {
    // A typed diameter of -4 counts as 4 and gives a semi-axis of 2. Nothing is stored until all
    // three have passed, so one refused diameter leaves the earlier sizes whole.
    v[i] = std::fabs(v[i]);
    if (v[i] < kEllipsoidToolLeastSize) return;
  }
  for (std::size_t i = 0; i < 3; ++i) gEllipsoidSizes.diameters[i] = v[3 + i];
  gEllipsoidToolFields = typed;
  if (flag == 0) {
    if (SolidClass* ellipsoid = PrimitiveToChange(setup, primitive_subtypes::kEllipsoid, MakeEllipsoid, kOwnAxes)) {
      const Pt3D p0 = typed.PointAt(0);
      ellipsoid->AssignPoints(&p0, 1);
      for (std::size_t i = 0; i < 3; ++i) ellipsoid->data.params[i] = v[3 + i] / 2;
      RebuildPrimitive(ellipsoid);
    }
  }
  ShowPrimitiveFields(gEllipsoidToolFields);
}

void EllipsoidTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kEllipsoidToolModes[1];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gEllipsoidToolFields, typed)) return;
  const auto& v = typed.values;
  const Pt3D axis = typed.PointAt(3);
  // A zero first semi-axis has no direction to turn the frame to.
  if (v[6] < kEllipsoidToolLeastSize || v[7] < kEllipsoidToolLeastSize || axis.Length() < kEllipsoidToolLeastSize) return;
  gEllipsoidSizes.semiAxis2 = v[6];
  gEllipsoidSizes.semiAxis3 = v[7];
  gEllipsoidToolFields = typed;
  if (flag != 0) return;
  if (SolidClass* ellipsoid = PrimitiveToChange(setup, primitive_subtypes::kEllipsoid + 1, MakeEllipsoid, kOwnAxes)) {
    // The second point is the end of the first semi-axis in absolute position: centre (1,0,0) with
    // vector (3,0,0) gives (4,0,0). Only the other two semi-axes are set as parameters.
    const Pt3D points[2] = {typed.PointAt(0), typed.PointAt(0) + axis};
    ellipsoid->AssignPoints(points, 2);
    ellipsoid->data.params[1] = v[6];
    ellipsoid->data.params[2] = v[7];
    RebuildPrimitive(ellipsoid);
  }
  ShowPrimitiveFields(gEllipsoidToolFields);
}

void EllipsoidTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const PrimitiveModeSetup& setup = kEllipsoidToolModes[2];
  PrimitiveFields typed;
  if (!ReadPrimitiveFields(setup, texts, gEllipsoidToolFields, typed)) return;
  const Pt3D p0 = typed.PointAt(0), d = typed.PointAt(3);
  // q is the corner opposite p0, and p1 is q brought onto the work plane, which completes the base
  // rectangle.
  const Pt3D q = p0 + d;
  const Pt3D p1 = OntoWorkPlane(q);
  // The flatness tests use the work plane's own axes, so a tilted plane is judged by its width,
  // depth and height. With local (2,3,0) the first two tests pass and the height message appears
  // with field 5 current. Negative components pass, as only their size is compared.
  const Pt3D local = VectorInWorkPlane(q - p0);
  if (std::fabs(local.x) < kEllipsoidToolLeastSize) return EllipsoidToolRefuse(typed, kEllipsoidToolNoWidthMessage, 3);
  if (std::fabs(local.y) < kEllipsoidToolLeastSize) return EllipsoidToolRefuse(typed, kEllipsoidToolNoDepthMessage, 4);
  if (std::fabs(local.z) < kEllipsoidToolLeastSize) return EllipsoidToolRefuse(typed, kEllipsoidToolNoHeightMessage, 5);
  gEllipsoidSizes.vector = d;
  gEllipsoidToolFields = typed;
  // The tests above also run for a value that is only remembered, so a refusal message can appear
  // before anything is committed.
  if (flag != 0) return;
  if (SolidClass* ellipsoid = PrimitiveToChange(setup, primitive_subtypes::kEllipsoid + 2, MakeEllipsoid, kOwnAxes)) {
    const Pt3D points[3] = {p0, p1, q};
    ellipsoid->AssignPoints(points, 3);
    RebuildPrimitive(ellipsoid);
  }
  ShowPrimitiveFields(gEllipsoidToolFields);
}
