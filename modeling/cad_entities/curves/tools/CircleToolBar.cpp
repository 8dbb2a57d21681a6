// The data-entry bar of the circle and arc tools: the fields that show a
// circle (centre and diameter, first point and the vector to the opposite
// one, three points, centre with radius and angles, or start, direction and
// end) and the handlers that pass typed values on to the tools' value
// routines.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "math/Pt3DGeometry.h"

namespace {

// Shows circles and arcs in the data-entry bar and passes typed values back to the tools. The Show
// functions turn a circle, or the points placed so far, into matching arrays of labels, values and
// field kinds. The On handlers give the texts to a value routine, refill the bar from the bound
// circle and end an input that has begun. ShowCircleBarForEntity binds a circle by id and picks
// the fields and handler by subtype. A field is known by its position alone, so labels, kinds,
// values and value routines must keep the same order.
constexpr std::uint32_t kCentreLabels[4] = {134, 135, 136, 137};
constexpr std::uint32_t kOppositeLabels[6] = {134, 135, 136, 150, 151, 152};
constexpr std::uint8_t kCentreKinds[4] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                          DataEntryKind::kLength};
constexpr std::uint8_t kOppositeKinds[6] = {DataEntryKind::kPointX,     DataEntryKind::kPointY,
                                            DataEntryKind::kPointZ,     DataEntryKind::kDirectionX,
                                            DataEntryKind::kDirectionY, DataEntryKind::kDirectionZ};
constexpr std::uint32_t kArcLabels[6] = {134, 135, 136, 153, 154, 155};
constexpr std::uint8_t kArcKinds[6] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                       DataEntryKind::kLength, DataEntryKind::kAngle,  DataEntryKind::kAngle};
constexpr std::uint32_t kThreePointLabels[9] = {138, 139, 140, 141, 142, 143, 144, 145, 146};
constexpr std::uint8_t kThreePointKinds[9] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                              DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                              DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ};
// Start point, tangent angle, then the vector from start to end, in the order
// ShowArcTangentBarFrom lists its values.
constexpr std::uint32_t kTangentArcLabels[7] = {134, 135, 136, 154, 150, 151, 152};
constexpr std::uint8_t kTangentArcKinds[7] = {DataEntryKind::kPointX,     DataEntryKind::kPointY,
                                              DataEntryKind::kPointZ,     DataEntryKind::kAngle,
                                              DataEntryKind::kDirectionX, DataEntryKind::kDirectionY,
                                              DataEntryKind::kDirectionZ};
constexpr int kCentreBarMode = 3;

// The radius the arc bar offers without an arc: 10 mm or 1 cm in metric
// documents, else 1.
double DefaultArcRadius() {
  const LengthUnit unit = GetDocumentUnit();
  // The result is in inches: 10 mm and 1 cm both come to about 0.394.
  if (unit == kUnitMillimetre) return UnitToInches(10 * 1.0, kUnitMillimetre);
  if (unit == kUnitCentimetre) return UnitToInches(10 * 0.1, kUnitCentimetre);
  return 1.0;
}

// All three arrays share N, so arrays of different lengths do not compile.
template <int N>
void SetFields(const std::uint32_t (&ids)[N], const double (&values)[N], const std::uint8_t (&kinds)[N]) {
  // Each LocalString ends with its pass of the loop, so the texts are copied into strings that
  // live until the bar has been given the pointers.
  std::string labels[N];
  const char* texts[N];
  for (int i = 0; i < N; ++i) {
    const LocalString text(ids[i]);
    labels[i] = text.c_str() ? text.c_str() : "";
    texts[i] = labels[i].c_str();
  }
  DataEntryBar_SetFields(N, texts, values, kinds);
}

Pt3D WorkPlaneOrigin() { return gWorkPlane ? gWorkPlane->GetOrigin() : Pt3D{0, 0, 0}; }

// The value routines write into the texts they are given; the bar's own
// stay as the user typed them.
template <int N>
short PassOn(short (*routine)(char[][255], const short*, short, short), const DataEntryTexts& texts, short flag) {
  DataEntryTexts copy;
  // Here copy is a local array, so sizeof covers all the texts and not just a pointer.
  std::memcpy(copy, texts, sizeof copy);
  return routine(copy, nullptr, N, flag);
}

// Selecting the bound circle may bring the selection's own bar handling
// back here; the inner call leaves the bar as the outer one sets it.
bool gShowing = false;

}  // namespace

void ShowCircleCenterBarAt(const Pt3D& centre, double diameter) {
  DataEntryBar_SetMode(kCentreBarMode);
  const double values[4] = {centre.x, centre.y, centre.z, diameter};
  SetFields(kCentreLabels, values, kCentreKinds);
}

// Without a circle that has points, the bar offers the work plane's origin and twice the tool
// radius: 2.5 shows as 5. It also stores the diameter in gCircleDiameter, which
// ShowCircleCenterBarAt leaves alone.
void ShowCircleCenterBar(CircleClass* circle) {
  Pt3D centre = WorkPlaneOrigin();
  double diameter = 2 * gCircleRadius;
  if (circle && circle->HasPoints()) {
    centre = circle->Pts[0];
    diameter = 2 * circle->GetRadius();
  }
  gCircleDiameter = diameter;
  ShowCircleCenterBarAt(centre, diameter);
}

// The second point is shown relative to the first: points (1, 1, 0) and (4, 5, 0) give the vector
// (3, 4, 0). No bar mode is set here, so a caller that needs one sets it.
void ShowCircleOppositeBarFrom(const Pt3D& first, const Pt3D& vector) {
  const double values[6] = {first.x, first.y, first.z, vector.x, vector.y, vector.z};
  SetFields(kOppositeLabels, values, kOppositeKinds);
}

void ShowCircleOppositeBar(CircleClass* circle) {
  if (circle && circle->HasPoints() && circle->NumDefPts >= 2)
    ShowCircleOppositeBarFrom(circle->Pts[0], circle->Pts[1] - circle->Pts[0]);
  else
    ShowCircleOppositeBarFrom(WorkPlaneOrigin(), {0, 0, 0});
}

// An arc with points takes precedence over centre, and centre over the work plane's origin.
// Without an arc the fields offer a full turn, from 0 through 360 degrees.
void ShowArcCenterBar(CircleClass* arc, const Pt3D* centre) {
  Pt3D at = centre ? *centre : WorkPlaneOrigin();
  double radius = DefaultArcRadius(), start = 0, sweep = 360;
  if (arc && arc->HasPoints()) {
    at = arc->Pts[0];
    radius = arc->GetRadius();
    start = arc->GetStartAngle();
    sweep = arc->GetAngle();
  }
  DataEntryBar_SetMode(arc || centre ? kCentreBarMode : 0);
  const double values[6] = {at.x, at.y, at.z, radius, start, sweep};
  SetFields(kArcLabels, values, kArcKinds);
}

void ShowCircle3PointBarAt(const Pt3D* placed, int count) {
  Pt3D p[3];
  // Points not placed yet repeat the last one placed: with count 2 the three fields read
  // placed[0], placed[1] and placed[1]. With count 0 placed is not read and may be null.
  for (int i = 0; i < 3; ++i) p[i] = count > 0 ? placed[std::min(i, count - 1)] : WorkPlaneOrigin();
  const double values[9] = {p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z, p[2].x, p[2].y, p[2].z};
  SetFields(kThreePointLabels, values, kThreePointKinds);
}

void ShowCircle3PointBar(CircleClass* circle) {
  const bool shown = circle && circle->HasPoints() && circle->NumDefPts >= 3;
  ShowCircle3PointBarAt(shown ? circle->Pts : nullptr, shown ? 3 : 0);
}

void ShowArcTangentBar(CircleClass* arc) {
  if (arc && arc->HasPoints() && arc->NumDefPts >= 3) {
    const CircleData& d = arc->GetCircleData();
    const Pt3D start = arc->Pts[0];
    // The angle is taken at the start point, from the circle's X axis to the second defining
    // point. That axis is a direction, so it is added to start to give a point to measure from.
    ShowArcTangentBarFrom(start, Pt3DAngleDegrees(start + d.XAxis, start, arc->Pts[1], d.Normal),
                          arc->Pts[2] - start);
  } else {
    ShowArcTangentBarFrom(WorkPlaneOrigin(), 0, {0, 0, 0});
  }
}

void ShowArcTangentBarFrom(const Pt3D& start, double angle, const Pt3D& vector) {
  DataEntryBar_SetMode(kCentreBarMode);
  const double values[7] = {start.x, start.y, start.z, angle, vector.x, vector.y, vector.z};
  SetFields(kTangentArcLabels, values, kTangentArcKinds);
}

void OnCircle3PointBar(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // A result of 0 means the values were not taken: the bar keeps its texts and a circle under way
  // goes on.
  if (!PassOn<9>(OnCircle3PointBarValues, texts, flag)) return;
  if (CircleClass* bound = CircleBarEntity()) ShowCircle3PointBar(bound);
  // If a point is already placed, this sets ToolChanged to an interrupt that RunOnce clears again:
  // the preview is dropped, but the tool keeps running.
  EndBegunCircleForTypedValues();
}

void OnArcTangentBar(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (!PassOn<7>(OnArcTangentBarValues, texts, flag)) return;
  // The bar is filled again from the arc as it now stands, so the fields show its real values and
  // not the typed texts.
  if (CircleClass* bound = CircleBarEntity()) ShowArcTangentBar(bound);
  EndBegunCircleForTypedValues();
}

void OnArcCenterBar(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (!PassOn<6>(OnArcCenterBarValues, texts, flag)) return;
  if (CircleClass* bound = CircleBarEntity()) ShowArcCenterBar(bound, nullptr);
  EndBegunCircleForTypedValues();
}

void OnCircleCenterBar(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // Unlike the other handlers, this one also stops when flag is set: the values have been passed
  // on, but the bar is not refilled and a circle under way is not ended.
  if (!PassOn<4>(OnCircleCenterBarValues, texts, flag) || flag) return;
  if (CircleClass* bound = CircleBarEntity()) ShowCircleCenterBar(bound);
  EndBegunCircleForTypedValues();
}

void OnCircleOppositeBar(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (!PassOn<6>(OnCircleOppositeBarValues, texts, flag)) return;
  if (CircleClass* bound = CircleBarEntity()) ShowCircleOppositeBar(bound);
  EndBegunCircleForTypedValues();
}

void ShowCircleBarForEntity(CircleClass* circle) {
  // The id is set before the check on gShowing, so an inner call still changes which circle is
  // bound.
  SetCircleBarId(circle ? circle->Header.EntityId : 0);
  if (gShowing) return;
  if (!circle) {
    // The bar lets go of its entity only if that is a circle; the bar of another kind of entity
    // stays.
    if (dynamic_cast<CircleClass*>(DataEntryBar_GetEntity(0))) DataEntryBar_ShowEntity(0);
    return;
  }
  DataEntryBarHandler handler = nullptr;
  switch (circle->Header.SubType) {
    case CircleSubType::kCentreOnly:
    case CircleSubType::kCentrePoint:
      ShowCircleCenterBar(circle);
      handler = OnCircleCenterBar;
      break;
    case CircleSubType::kDiameter:
      ShowCircleOppositeBar(circle);
      // The mode is set here because ShowCircleOppositeBar sets none; the centre and tangent
      // functions set their own.
      DataEntryBar_SetMode(0);
      handler = OnCircleOppositeBar;
      break;
    case CircleSubType::kCentreStartEndB:
      ShowArcCenterBar(circle, nullptr);
      handler = OnArcCenterBar;
      break;
    case CircleSubType::kThreePoint:
    case CircleSubType::kThreePointArcB:
      ShowCircle3PointBar(circle);
      DataEntryBar_SetMode(0);
      handler = OnCircle3PointBar;
      break;
    case CircleSubType::kStartTangentEnd:
      ShowArcTangentBar(circle);
      handler = OnArcTangentBar;
      break;
    default:
      return;  // no bar of its own: the bar stays as it is
  }
  // Nothing may return between here and the reset below, or later calls would stop at the check
  // above and leave the bar unchanged.
  gShowing = true;
  DataEntryBar_SetHandler(handler, 1);
  DataEntryBar_Update(circle);
  gShowing = false;
}
