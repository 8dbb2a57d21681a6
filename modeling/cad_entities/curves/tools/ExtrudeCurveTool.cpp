// "Extrude Curve": for each picked curve a copy moved along the vector of
// two clicked points, and a straight side line from each end of the curve to
// the matching end of its copy (ends shared by curves get one line). A
// region is picked by its edge as selection picks it: a polygon is extruded
// as one outline with a side line at each corner, a region made from curves
// as those curves. The vector typed into the bar afterwards replaces the
// last extrusion while it is still the latest undo step.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "drafting/PolyClass.h"
#include "math/Xform3D.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kExtrudeTitle = 234;
constexpr std::uint32_t kRedoneTitle = 235;
constexpr std::uint32_t kLengthLabel = 236;
constexpr int kExtrudeCurveToolPickPrompt = 237;
constexpr int kPointsPrompt = 238;
constexpr std::uint32_t kVectorLabels[] = {150, 151, 152};
constexpr short kPointsCursor = 87;
constexpr double kSameEnd = 1e-6;
constexpr double kNoVector = 1e-14;
constexpr int kExtrudeCurveToolLengthField = 3;

std::vector<std::int32_t> gExtrudeIds;
// The curves picked while the vector's points are awaited: a vector typed
// and Enter extrude them instead.
std::vector<std::int32_t> gPendingIds;
// Raised by typed values that made the extrusion: the points' input ends.
constexpr std::uint8_t kExtrudedByValues = 69;
std::array<Pt3D, 2> gExtrudePoints{};
std::int32_t gExtrudeStep = 0;

void ExtrudeCurveToolShowFields() {
  const std::string texts[] = {curveutils::Text(kVectorLabels[0]), curveutils::Text(kVectorLabels[1]),
                               curveutils::Text(kVectorLabels[2]), curveutils::Text(kLengthLabel)};
  const char* labels[] = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str()};
  const double values[] = {gExtrudeVector.x, gExtrudeVector.y, gExtrudeVector.z, gExtrudeLength};
  const std::uint8_t kinds[] = {DataEntryKind::kDirectionX, DataEntryKind::kDirectionY, DataEntryKind::kDirectionZ,
                                DataEntryKind::kLength};
  DataEntryBar_SetFields(4, labels, values, kinds);
  DataEntryBar_SetMode(kExtrudeCurveToolLengthField);
}

bool ExtrudeCurveToolSamePoint(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSameEnd && std::fabs(a.y - b.y) <= kSameEnd && std::fabs(a.z - b.z) <= kSameEnd;
}

bool ExtrudeCurveToolAppend(EntData* made) {
  if (!gEntList || !gEntList->Append(made)) {
    delete made;
    return false;
  }
  made->ComputeExtents(17);
  made->Draw(1);
  made->UndoAction(3, 0);
  return true;
}

bool IsRegion(const EntData* e) {
  return e && e->Header.IsType(EntKind::kKernelSurface) && e->Header.SubType == ASURF_PROFILE;
}

// What a pick gives to extrude: its curves and polygons, and for a region
// made from curves those curves, each once.
std::vector<EntData*> CurvesToExtrude() {
  std::vector<EntData*> out;
  const auto add = [&out](EntData* e) {
    if (e && !e->Header.IsDeleted(1) && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  };
  for (EntData* e : curveutils::PickedCurves())
    if (!IsRegion(e)) add(e);
  if (!gSelect) return out;
  for (const PickRecord& record : gSelect->SelList()) {
    if (!IsRegion(record.Entity)) continue;
    EntData* parent = nullptr;
    for (int n = 1; LINK_GetPLink(record.Entity->Links, LINK_PROFILE, n, &parent); ++n)
      if (parent && parent->HasCurveBlock() == 1) add(parent);
  }
  return out;
}

// The points a side line leaves from: a curve's two ends, a polygon's
// corners.
std::vector<Pt3D> SideLineStarts(EntData* curve) {
  std::vector<Pt3D> starts;
  if (auto* polygon = dynamic_cast<PolyClass*>(curve)) {
    polygon->ComputeOutline(&starts);
    // The outline is closed: its last point is its first again.
    if (starts.size() > 1) starts.pop_back();
    return starts;
  }
  for (const double t : {0.0, 1.0}) {
    Pt3D a, tangent;
    if (CurveClass::Evaluate(curve, t, 2, &a, &tangent)) starts.push_back(a);
  }
  return starts;
}

bool ExtrudeCurveToolReadNumber(const char* text, double* value) {
  *value = 0;
  return CScan(text, "%lf", value) == 1 && std::isfinite(*value);
}

}  // namespace

std::int32_t ExtrudeCurveCopies(const std::vector<EntData*>& curves, const Pt3D points[2], std::uint32_t title) {
  if (curves.empty()) return 0;
  const std::int32_t step = curveutils::BeginStep(title);
  Xform3D move;
  move.SetIdentity();
  const Pt3D v = points[1] - points[0];
  move.Translate(v.x, v.y, v.z);
  std::vector<std::pair<Pt3D, Pt3D>> ends;
  bool first = true;
  for (EntData* curve : curves) {
    EntData* copy = curve->Copy(move);
    if (!copy) continue;
    // The copy is free even when its curve belongs to a group or symbol.
    copy->Header.Member = 0;
    copy->Header.Owner = 0;
    if (!ExtrudeCurveToolAppend(copy)) continue;
    if (first) DataEntryBar_Update(copy);
    else if (gSelect) gSelect->Select(copy, 0, 1, 0);
    first = false;
    for (const Pt3D& a : SideLineStarts(curve)) ends.emplace_back(a, a + v);
  }
  for (std::size_t i = 0; i < ends.size(); ++i) {
    bool seen = false;
    for (std::size_t k = 0; k < i && !seen; ++k)
      seen = ExtrudeCurveToolSamePoint(ends[k].first, ends[i].first) && ExtrudeCurveToolSamePoint(ends[k].second, ends[i].second);
    if (seen || ExtrudeCurveToolSamePoint(ends[i].first, ends[i].second)) continue;
    LineClass* side = LineClass::ConstructFromTwoPoints(ends[i].first, ends[i].second);
    if (side && ExtrudeCurveToolAppend(side) && gSelect) gSelect->Select(side, 0, 1, 0);
  }
  SetCursorIndex(curveutils::kIdleCursor);
  return curveutils::EndStep(step);
}

std::vector<EntData*> LastExtrudedCurves() { return curveutils::EntitiesOf(gExtrudeIds); }

short ExtrudeCurveOnce() {
  if (!gSelect) return 0;
  ShowStatusText(1, kExtrudeCurveToolPickPrompt);
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterRefuse);
  SetPickFilter(request.KindFilter, EntKind::kGroup, kFilterAllow);
  // Regions by their edges, as selection takes them.
  SetPickFilter(request.KindFilter, EntKind::kPolygon, kFilterAllow);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  request.UseSelection = 1;
  if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) return 0;
  SetCursorIndex(kPointsCursor);
  ShowStatusText(1, kPointsPrompt);
  std::array<Pt3D, 2> points{};
  int count = 2;
  short button = 0;
  gPendingIds = curveutils::IdsOf(CurvesToExtrude());
  ToolTracking(&count, points, 1, &button, 0, nullptr);
  gPendingIds.clear();
  SetCursorIndex(curveutils::kIdleCursor);
  if (ToolChanged == kExtrudedByValues) {
    ToolChanged = 0;
    return gExtrudeStep ? 1 : 0;
  }
  // Input ended after one point gives no vector: nothing is made.
  if (ToolChanged || count != 2) return 0;
  gExtrudePoints = points;
  const std::vector<EntData*> curves = CurvesToExtrude();
  gExtrudeIds = curveutils::IdsOf(curves);
  gExtrudeStep = ExtrudeCurveCopies(curves, gExtrudePoints.data(), kExtrudeTitle);
  const Pt3D v = points[1] - points[0];
  gExtrudeLength = v.Length();
  gExtrudeVector = gExtrudeLength < kNoVector ? Pt3D{0, 0, 1} : v;
  if (gExtrudeLength < kNoVector) gExtrudeLength = 0;
  ExtrudeCurveToolShowFields();
  return gExtrudeStep ? 1 : 0;
}

void ExtrudeCurveTool() {
  gExtrudeLength = gExtrudeVector.Length();
  ExtrudeCurveToolShowFields();
  DataEntryBar_SetHandler(OnExtrudeBarValues, 1);
  gExtrudeIds.clear();
  while (ToolChanged == 0) ExtrudeCurveOnce();
  gExtrudeIds.clear();
  gPendingIds.clear();
  DataEntryBar_SetHandler(nullptr, 1);
}

void OnExtrudeBarValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t changed, std::int16_t flag) {
  Pt3D v;
  double length = 0;
  if (!ExtrudeCurveToolReadNumber(texts[0], &v.x) || !ExtrudeCurveToolReadNumber(texts[1], &v.y) || !ExtrudeCurveToolReadNumber(texts[2], &v.z) ||
      !ExtrudeCurveToolReadNumber(texts[3], &length)) {
    BeepTimes(1);
    ExtrudeCurveToolShowFields();
    return;
  }
  if (changed != kExtrudeCurveToolLengthField) length = v.Length();
  gExtrudeVector = v;
  gExtrudeLength = length;
  if (flag) return;
  if (v.Length() < kNoVector || (changed == kExtrudeCurveToolLengthField && length == 0)) {
    BeepTimes(1);
    return;
  }
  // Curves picked and their vector not yet clicked: the values typed
  // extrude them from where they are.
  if (const std::vector<EntData*> pending = curveutils::EntitiesOf(gPendingIds); !pending.empty()) {
    if (changed == kExtrudeCurveToolLengthField) gExtrudeVector = v.WithLength(length);
    gExtrudePoints = {Pt3D{0, 0, 0}, gExtrudeVector};
    gExtrudeIds = gPendingIds;
    gPendingIds.clear();
    if (gSelect) gSelect->DeselectAll(1);
    gExtrudeStep = ExtrudeCurveCopies(pending, gExtrudePoints.data(), kExtrudeTitle);
    ToolChanged = kExtrudedByValues;
    ExtrudeCurveToolShowFields();
    return;
  }
  const std::vector<EntData*> curves = LastExtrudedCurves();
  if (DataEntryBar_GetEntity(1) && !curves.empty() && curveutils::UndoOwnStep(gExtrudeStep)) {
    if (changed == kExtrudeCurveToolLengthField) gExtrudeVector = v.WithLength(length);
    gExtrudePoints[1] = gExtrudePoints[0] + gExtrudeVector;
    if (gSelect) gSelect->DeselectAll(1);
    gExtrudeStep = ExtrudeCurveCopies(curves, gExtrudePoints.data(), kRedoneTitle);
  } else {
    // Another step came after the extrusion, or nothing is bound: the
    // values wait for the next extrusion.
    gExtrudeIds.clear();
  }
  ExtrudeCurveToolShowFields();
}
