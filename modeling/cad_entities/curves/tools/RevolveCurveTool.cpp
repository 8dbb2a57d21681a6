// "Revolve Curve": copies of each picked curve turned step by step about an
// axis of two clicked points, and the arcs the curve's ends sweep about it.
// The count and angle typed into the bar apply to the next revolve.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"

// The count includes the picked curve itself: RevolveCurveOnce passes count - 1 as the steps. The
// starting values 8 and 180 so give 7 copies, each turned 180 / 7 (about 25.7) from the one
// before, the last at the full angle. A count of 1 makes no copies, only the arcs.
std::int16_t gRevolveCount = 8;
double gRevolveAngle = 180.0;

namespace {

constexpr std::uint32_t kRevolveCurveToolAngleLabel = 154;
constexpr std::uint32_t kRevolveCurveToolCountLabel = 239;
constexpr int kRevolveCurveToolPickPrompt = 240;
constexpr int kRevolveCurveToolAxisPrompt = 242;
constexpr std::uint32_t kRevolveTitle = 243;
constexpr double kShortestAxis = 1e-5;
// An end this near the axis sweeps no arc.
constexpr double kOnAxis = 1e-9;

void RevolveCurveToolShowFields() {
  const std::string texts[] = {curveutils::Text(kRevolveCurveToolCountLabel), curveutils::Text(kRevolveCurveToolAngleLabel)};
  const char* labels[] = {texts[0].c_str(), texts[1].c_str()};
  const double values[] = {static_cast<double>(gRevolveCount), gRevolveAngle};
  const std::uint8_t kinds[] = {DataEntryKind::kInteger, DataEntryKind::kAngle};
  DataEntryBar_SetFields(2, labels, values, kinds);
}

// Takes over the entity: it goes into the entity list or is deleted here, so after false the
// caller must not touch the pointer again. The undo record is made only once the entity is in the
// list.
bool RevolveCurveToolAppend(EntData* made) {
  if (!gEntList || !gEntList->Append(made)) {
    delete made;
    return false;
  }
  made->ComputeExtents(17);
  made->Draw(1);
  made->UndoAction(3, 0);
  return true;
}

}  // namespace

// Drops the fraction before the range test, so 8.9 gives 8 and 0.5 is refused. 0 is free to mean
// "refused" because no valid count is below 1, and the upper test keeps the cast from overflowing.
std::int16_t RevolveCountFrom(double typed) {
  if (!std::isfinite(typed)) return 0;
  const double whole = std::trunc(typed);
  if (whole < 1 || whole > std::numeric_limits<std::int16_t>::max()) return 0;
  return static_cast<std::int16_t>(whole);
}

// Gives -1 when the curve, angle or axis is unusable, else the number of copies and arcs entered
// in the list, which may be 0. It opens no undo step itself; RevolveCurveOnce puts one around all
// the picked curves.
int RevolveCurve(EntData* curve, const Pt3D axis[2], double angle, int steps) {
  if (!curve || !std::isfinite(angle) || angle == 0) return -1;
  const Pt3D direction = axis[1] - axis[0];
  if (direction.Length() <= kShortestAxis) return -1;
  int made = 0;
  if (steps > 0) {
    Xform3D turn;
    // One transform for a single step is enough, since each copy is made from the previous copy
    // and not from the picked curve, so the turns add up.
    Xform3DRotation(axis[0], direction, angle / steps, &turn);
    const EntData* current = curve;
    for (int i = 0; i < steps; ++i) {
      EntData* copy = current->Copy(turn);
      // A failed copy ends the chain, as the next would have nothing to start from. Copies already
      // entered stay, and the arcs are still tried.
      if (!copy) break;
      copy->Header.Member = 0;
      copy->Header.Owner = 0;
      if (!RevolveCurveToolAppend(copy)) break;
      current = copy;
      ++made;
    }
  }
  for (const double t : {0.0, 1.0}) {
    Pt3D end, foot, tangent;
    if (!CurveClass::Evaluate(curve, t, 2, &end, &tangent)) continue;
    Pt3DFootOnLine(end, axis[0], axis[1], &foot);
    // An end on the axis sweeps no arc; a closed curve's ends sweep one.
    if (Pt3DDistance(end, foot) <= kOnAxis) continue;
    // When the two ends lie within 1e-6 of each other their arcs would coincide, so the second is
    // left out.
    if (t == 1.0) {
      Pt3D start;
      if (CurveClass::Evaluate(curve, 0.0, 2, &start, &tangent) && Pt3DDistance(start, end) <= 1e-6) continue;
    }
    auto* arc = new CircleClass;
    arc->Header.SetSubType(CircleSubType::kCentreStartSweep);
    // The foot of the perpendicular on the axis is the arc's centre and the curve's end its start
    // point, which puts the arc in a plane square to the axis.
    const Pt3D points[2] = {foot, end};
    arc->AssignPoints(points, 2);
    arc->SetNormal(&direction);
    arc->SetAngle(angle);
    // An arc whose regeneration fails is not committed.
    if (arc->NumDefPts != 2 || !arc->Regenerate()) {
      delete arc;
      continue;
    }
    if (RevolveCurveToolAppend(arc)) ++made;
  }
  return made;
}

short RevolveCurveOnce() {
  if (!gSelect) return 0;
  ShowStatusText(1, kRevolveCurveToolPickPrompt);
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterRefuse);
  SetPickFilter(request.KindFilter, EntKind::kGroup, kFilterAllow);
  request.UseSelection = 1;
  if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) {
    gSelect->DeselectAll(1);
    return 0;
  }
  ShowStatusText(1, kRevolveCurveToolAxisPrompt);
  std::array<Pt3D, 2> axis{};
  int count = 2;
  short button = 0;
  ToolTracking(&count, axis, 1, &button, 0, nullptr);
  short made = 0;
  // Input ended after one point gives no axis: nothing is made.
  if (!ToolChanged && count == 2 && (axis[1] - axis[0]).Length() > kShortestAxis) {
    // The picked curves are gathered before the closing DeselectAll, and all of them share one
    // undo step.
    const std::vector<EntData*> curves = curveutils::PickedCurves();
    const std::int32_t step = curveutils::BeginStep(kRevolveTitle);
    for (EntData* curve : curves)
      if (RevolveCurve(curve, axis.data(), gRevolveAngle, gRevolveCount - 1) > 0) made = 1;
    curveutils::EndStep(step);
  }
  gSelect->DeselectAll(1);
  return made;
}

void RevolveCurveTool() {
  RevolveCurveToolShowFields();
  // The handler stays set only while the loop runs, so the bar's values do not reach this tool
  // after it ends.
  DataEntryBar_SetHandler(OnRevolveBarValues, 1);
  while (ToolChanged == 0) RevolveCurveOnce();
  DataEntryBar_SetHandler(nullptr, 1);
}

// Both numbers must pass before either is stored: a count of 12 typed with an angle of 0 beeps,
// shows the old pair again and changes neither. A negative angle is accepted.
void OnRevolveBarValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double count = 0, angle = 0;
  const bool read = CScan(texts[0], "%lf", &count) == 1 && CScan(texts[1], "%lf", &angle) == 1;
  const std::int16_t whole = read ? RevolveCountFrom(count) : 0;
  if (!whole || !std::isfinite(angle) || angle == 0) {
    BeepTimes(1);
    RevolveCurveToolShowFields();
    return;
  }
  gRevolveCount = whole;
  gRevolveAngle = angle;
}
