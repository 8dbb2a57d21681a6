/*
 * Planes are placed by clicks, typed coordinates or a picked curve, and PlaneSurfaceTool runs one
 * of three routines according to gPlaneOption, read afresh from the status line on each round. The
 * placing is worked out apart from the making: PlaneFromPoints and PlanesAlongCurve yield
 * PlanePlace values with unit normals, and MakePlane turns one such value into an entity in the
 * list. Drawing and undo recording are left to MakePlane's callers. PlaneSurfaceTool_OnEntry works
 * beside RunPrincipal, sharing gPrincipalPlaneNormal and the plane bound to the data entry bar.
 */
#include "cad_entities/surfaces/tools/PlaneSurfaceTool.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/CurveEditTools.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "cad_entities/solids/tools/PrimitiveToolFrame.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "math/XformBuilders.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoAction.h"
#include "windows/system/ShellGlobals.h"

// Written by RunPrincipal and read by the bar's handler, which is not told the way and needs the
// normal to make a plane from typed values.
Pt3D gPrincipalPlaneNormal{1, 0, 0};

namespace {

constexpr std::uint8_t kPlaneSurfaceToolWayList = 14;
constexpr std::uint32_t kPlaneSurfaceToolWayLabel = 1522, kTitle = 1522;
constexpr std::uint32_t kCreateUndo = 5716, kMoveUndo = 1435, kTypedCreateUndo = 1436;
constexpr std::uint32_t kCurvePrompt = 1477, kPointPrompt = 1478, kNormalPrompt = 1479, kThreePointPrompt = 1480;
constexpr std::uint32_t kCountPrompt = 1521;
constexpr std::uint32_t kCollinearMessage = 6579, kCountMessage = 6580, kThreePointsMessage = 6584;
constexpr std::uint32_t kXYZLabels[3] = {134, 135, 136};
constexpr std::uint8_t kXYZKinds[3] = {5, 6, 7};
constexpr double kLeastLength = 1e-9;

void Message(std::uint32_t text) { PrimitiveMessage(text, kTitle); }

bool Stopped() { return PrimitiveToolStopped(); }

// Sets the frame of a plane square to the unit normal.
void SetPlaneFrame(SurfClass& plane, const Pt3D& normal) {
  // The normal must already be of unit length, because it is stored as given. The base axes start
  // as copies of the current ones, which matches angles of zero.
  plane.Header.SetSubType(SurfClass::kClipPlaneSubType);
  plane.Normal = normal;
  Pt3DAxesFromDirection(normal, &plane.AxisU, &plane.AxisV);
  plane.BaseZ = plane.Normal, plane.BaseX = plane.AxisU, plane.BaseY = plane.AxisV;
  plane.AngleU = plane.AngleV = 0;
}

void RecordCreation(EntData* plane, std::uint32_t title) {
  const std::int32_t step = curveutils::BeginStep(title);
  plane->UndoAction(UNDO_REMOVE, 0);
  curveutils::EndStep(step);
}

void ShowXYZ(const double values[3], const std::uint8_t* kinds) {
  // The strings are held in an array because the labels are bare pointers into them; they must
  // live until the fields are set.
  const std::string texts[3] = {LanguageText(kXYZLabels[0]), LanguageText(kXYZLabels[1]),
                                LanguageText(kXYZLabels[2])};
  const char* labels[3] = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str()};
  DataEntryBar_SetFields(3, labels, values, kinds ? kinds : kXYZKinds);
}

// Ways 1 to 3: a plane at every clicked point, each bound to the bar so
// that typed values move it.
void RunPrincipal(std::int16_t way) {
  const double zero[3] = {0, 0, 0};
  ShowXYZ(zero, nullptr);
  DataEntryBar_SetHandler(PlaneSurfaceTool_OnEntry, 1);
  // A way without a principal normal keeps the last one.
  gPrincipalPlaneNormal = PrincipalPlaneNormal(way).value_or(gPrincipalPlaneNormal);
  while (!Stopped()) {
    ShowStatusText(1, static_cast<int>(kPointPrompt));
    Pt3D points[3]{};
    // No point read ends the run. If nothing else has stopped the tool, ToolChanged is raised so
    // that the tool does not simply prompt again.
    if (ReadPrimitivePoints(1, points) < 1) {
      if (!Stopped()) ToolChanged = 1;
      break;
    }
    SurfClass* plane = MakePlane({gPrincipalPlaneNormal, points[0]});
    // MakePlane has already cleaned up after itself, so the next click is awaited.
    if (!plane) continue;
    plane->Draw(1);
    const double values[3] = {points[0].x, points[0].y, points[0].z};
    ShowXYZ(values, nullptr);
    // Binding the plane here is what lets the handler find it and move it when coordinates are
    // typed.
    DataEntryBar_Update(plane);
    RecordCreation(plane, kCreateUndo);
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

// Ways 4 and 5: one plane from three points; fewer points or points that
// give no plane are refused.
void RunByPoints(std::int16_t way) {
  ShowStatusText(1, static_cast<int>(way == 4 ? kNormalPrompt : kThreePointPrompt));
  Pt3D points[3]{};
  const int count = ReadPrimitivePoints(3, points);
  if (Stopped()) return;
  // No points at all means the user is leaving; one or two points are taken as a mistake and get a
  // message below, after which the tool goes round again.
  if (count == 0) {
    ToolChanged = 1;
    return;
  }
  const std::optional<PlanePlace> place = PlaneFromPoints(way, points, count);
  if (!place) {
    // With three points read, a missing place means that they define no normal: they lie on one
    // line, or in way 4 the first two coincide.
    Message(count < 3 ? kThreePointsMessage : kCollinearMessage);
    return;
  }
  if (SurfClass* plane = MakePlane(*place)) {
    plane->Draw(1);
    RecordCreation(plane, kCreateUndo);
  }
}

// Way 6: planes along one picked curve.
void RunAlongCurve() {
  if (!gSelect) {
    ToolChanged = 1;
    return;
  }
  const SelectRequest request = CurveEditRequest();
  ShowStatusText(1, static_cast<int>(kCurvePrompt));
  // The stop test comes after the pick because the tool may be ended while the pick is waiting.
  const bool picked = gSelect->SelectEntities(request, 0, 0) && !Stopped() && gSelect->Count() > 0;
  auto* curve = picked ? dynamic_cast<CurveClass*>(gSelect->SelList()[0].Entity) : nullptr;
  if (curve) {
    // The count offered when the prompt opens.
    double value = 5.0;
    if (WaitButtonUp(LanguageText(kCountPrompt).c_str(), &value) && !Stopped()) {
      if (const std::optional<int> count = PlaneCountFromValue(value))
        MakePlanesAlongCurve(*curve, *count);
      else
        Message(kCountMessage);
    }
  }
  gSelect->DeselectAll(1);
}

}  // namespace

std::optional<Pt3D> PrincipalPlaneNormal(std::int16_t way) {
  if (way == 1) return Pt3D{1, 0, 0};
  if (way == 2) return Pt3D{0, 1, 0};
  if (way == 3) return Pt3D{0, 0, 1};
  return std::nullopt;
}

std::optional<PlanePlace> PlaneFromPoints(std::int16_t way, const Pt3D* points, int count) {
  if (!points || count < 3) return std::nullopt;
  const Pt3D a = points[0] - points[1];
  // In way 4, (0, 0, 5) and (0, 0, 2) give a = (0, 0, 3) and the normal (0, 0, 1). In way 5, (1,
  // 0, 0), (0, 0, 0) and (0, 1, 0) give (1, 0, 0) x (0, 1, 0) = (0, 0, 1), with the plane at the
  // first point.
  Pt3D normal = way == 4 ? a : Pt3DCross(a, points[2] - points[1]);
  const double length = normal.Length();
  // Collinear points give a cross product that vanishes against the
  // lengths it was made of.
  const double scale = way == 4 ? 1.0 : std::max(1.0, a.Length() * (points[2] - points[1]).Length());
  // The cross product's length is the product of both side lengths times the sine of their angle.
  // For two sides of 1000 the limit is 1e-9 * 1e6 = 0.001, so it is the angle that counts; for a
  // product below 1 the limit stays at 1e-9. Coordinates that are not finite are refused as well.
  if (!std::isfinite(length) || length <= kLeastLength * scale) return std::nullopt;
  normal = (1.0 / length) * normal;
  return PlanePlace{normal, way == 4 ? points[2] : points[0]};
}

std::optional<int> PlaneCountFromValue(double value) {
  // The range is tested before the cast, since converting a double that does not fit an int is
  // undefined. 7.8 gives 7 and 1000.9 gives 1000, while 0.9 and 1001 are refused.
  if (!std::isfinite(value) || value < kLeastPlanesAlongCurve || value >= kMostPlanesAlongCurve + 1.0)
    return std::nullopt;
  return static_cast<int>(value);
}

std::vector<PlanePlace> PlanesAlongCurve(CurveClass& curve, int count) {
  std::vector<PlanePlace> places;
  if (count < kLeastPlanesAlongCurve || count > kMostPlanesAlongCurve) return places;
  const double length = curve.GetLength(0, 1);
  if (!std::isfinite(length) || length < 0) return places;
  // There is one gap fewer than there are planes: 5 planes on a length of 100 stand at 0, 25, 50,
  // 75 and 100. A count of 1 avoids the division by zero and stands at the start.
  const double step = count >= 2 ? length / (count - 1) : 0;
  for (int i = 0; i < count; ++i) {
    Pt3D point, tangent;
    double parameter = 0;
    // A station that cannot be evaluated, or has no usable tangent, discards the places found so
    // far: the caller gets the full row or nothing.
    if (!curve.PointAtDistance(i * step, &point, &tangent, &parameter)) return {};
    const double size = tangent.Length();
    if (!std::isfinite(size) || size <= kLeastLength) return {};
    places.push_back({(1.0 / size) * tangent, point});
  }
  return places;
}

SurfClass* MakePlane(const PlanePlace& place) {
  auto* plane = new (std::nothrow) SurfClass;
  if (!plane) return nullptr;
  // The list takes the plane over once Append succeeds; until then it has to be deleted here.
  if (!gEntList || !gEntList->Append(plane)) {
    delete plane;
    return nullptr;
  }
  SetPlaneFrame(*plane, place.normal);
  plane->AssignPoints(&place.point, 1);
  plane->BuildPlanePoints(1.0);
  return plane;
}

int MakePlanesAlongCurve(CurveClass& curve, int count) {
  const std::vector<PlanePlace> places = PlanesAlongCurve(curve, count);
  // Leaving before the step is opened keeps an empty step off the undo stack.
  if (places.empty()) return 0;
  const std::int32_t step = curveutils::BeginStep(kCreateUndo);
  int made = 0;
  for (const PlanePlace& place : places) {
    SurfClass* plane = MakePlane(place);
    // The planes already made stay, inside the same undo step, so the number returned can be lower
    // than the count asked for.
    if (!plane) break;
    plane->Draw(1);
    plane->Regenerate();
    plane->UndoAction(UNDO_REMOVE, 0);
    ++made;
  }
  curveutils::EndStep(step);
  return made;
}

void PlaneSurfaceTool() {
  StatusLine* line = GetStatusLine();
  if (line) {
    line->Init();
    line->SetField(kStatusChoiceBox, 0, 1, gPlaneOption, kPlaneSurfaceToolWayList, LanguageText(kPlaneSurfaceToolWayLabel).c_str(), "");
    line->ClearSelection();
    line->Draw();
  }
  while (!Stopped()) {
    if (line) {
      line->Draw();
      // Starting from the current option keeps it if the field gives back no value.
      double value = gPlaneOption;
      line->GetField(0, &value, nullptr);
      gPlaneOption = static_cast<std::int16_t>(value);
    }
    const std::int16_t way = gPlaneOption;
    // Way 5 is also the fallback: a value outside 1 to 6, such as 9, asks for three points.
    if (way >= 1 && way <= 3)
      RunPrincipal(way);
    else if (way == 6)
      RunAlongCurve();
    else
      RunByPoints(way == 4 ? 4 : 5);
    StatusLine::PollFieldChange();
  }
  if (line) line->Clear();
}

void PlaneSurfaceTool_OnEntry(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t, std::int16_t code) {
  if (code != 0) return;
  double v[3];
  if (!ReadSurfaceFields(texts, 3, v)) return;
  const Pt3D point{v[0], v[1], v[2]};
  auto* plane = dynamic_cast<SurfClass*>(DataEntryBar_GetEntity(1));
  // The bar may be bound to some other kind of surface, which must not be moved; it counts as no
  // plane, and a new one is made.
  if (plane && !plane->IsClipPlane()) plane = nullptr;
  std::int32_t step = 0;
  if (plane) {
    plane->Draw(4);
    step = curveutils::BeginStep(kMoveUndo);
    // The old state is recorded before the points are replaced, and the step can be closed at once
    // because the record is complete by then.
    plane->UndoAction(UNDO_MISC_DATA, 0);
    curveutils::EndStep(step);
    plane->AssignPoints(&point, 1);
    plane->BuildPlanePoints(1.0);
  } else {
    plane = MakePlane({gPrincipalPlaneNormal, point});
    if (!plane) return;
    step = curveutils::BeginStep(kTypedCreateUndo);
    plane->UndoAction(UNDO_REMOVE, 0);
    curveutils::EndStep(step);
  }
  // A plane that does not rebuild is taken back through the step recorded above, whichever branch
  // opened it: a move returns to the old place, a creation disappears.
  if (plane->Regenerate())
    plane->Draw(1);
  else
    curveutils::UndoOwnStep(step);
  ShowXYZ(v, kinds);
}
