// "Offset Curve": offset copies of picked curves, by a distance on the side
// of a click or through a clicked point. Several curves are offset as one
// joined chain when they make one; otherwise, and for a single curve, each
// curve is offset by itself. Picked edges of surfaces are offset across
// their surface when the user asks for it, else like curves. A distance
// typed afterwards replaces the last offset while it is still the latest
// undo step.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/KernelChainOffset.h"
#include "cad_entities/curves/OffsetLineChain.h"
#include "cad_entities/curves/SurfaceCurveFits.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "base/zolList.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"

std::int16_t gOffsetGapMode = kChainGapExtend;

namespace {

constexpr int kPickByDistance = 220;
constexpr int kPickThroughPoint = 221;
constexpr std::uint32_t kOffsetCurveToolDistanceLabel = 222;
constexpr std::uint32_t kOffsetTitle = 223;
constexpr int kSidePrompt = 224;
constexpr int kThroughPrompt = 225;
constexpr int kDistanceCtrlHint = 2040;
constexpr int kPointCtrlHint = 2041;
constexpr std::uint32_t kSurfaceQuestion = 2516;
constexpr std::uint32_t kByDistanceHelp = 3242;
constexpr std::uint32_t kThroughPointHelp = 3243;
constexpr short kByDistanceIcon = 1801;
constexpr short kThroughPointIcon = 256;
constexpr double kChainTolerance = 0.0001;

// A curve of an offset by id: a curve entity, or the edge with the id of a
// solid or surface.
struct OffsetSource {
  std::int32_t entity = 0;
  std::int32_t edge = 0;
};

// The curves of the last offset, the click that gave its side and the undo
// step holding it.
std::vector<OffsetSource> gOffsetSources;
Pt3D gOffsetSidePoint;
std::int32_t gOffsetStep = 0;
std::int32_t gOffsetCtrlStamp = -1;
// What the last offset made, to bind the first to the bar and select all.
std::vector<EntData*> gMade;

void ShowDistanceBar() {
  const std::string label = curveutils::Text(kOffsetCurveToolDistanceLabel);
  const char* labels[] = {label.c_str()};
  const double values[] = {gCurveOffsetDistance};
  const std::uint8_t kinds[] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, labels, values, kinds);
}

// The distance of the point from the curve: the bar shows it.
void ShowDistanceFrom(EntData* curve, const Pt3D& point) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
  Pt3D foot{kUnset, kUnset, kUnset}, tangent;
  double t = 0;
  if (c) {
    c->ClosestPoint(0, point, &foot, &tangent, &t);
    if (const double d = Pt3DDistance(point, foot); std::isfinite(d)) gCurveOffsetDistance = d;
  }
  ShowDistanceBar();
}

void Commit(EntData* made) {
  if (!gEntList || !gEntList->Append(made)) {
    delete made;
    return;
  }
  if (auto* curve = dynamic_cast<CurveClass*>(made)) curve->edgeId = 0;
  made->ComputeExtents(17);
  made->Draw(1);
  made->UndoAction(3, 0);
  if (gMade.empty()) DataEntryBar_Update(made);
  if (gSelect) gSelect->Select(made, 0, 1, 1);
  gMade.push_back(made);
}

// The chain offset by the distance, or nothing when the curves make no
// chain the offset can take: lines exactly, chains with arcs and splines
// through the kernel.
bool ChainOffset(const std::vector<EntData*>& ordered, const Pt3D& normalHint, double distance,
                 std::vector<EntData*>* out) {
  return OffsetCurveListInPlane(ordered, normalHint, distance, gOffsetGapMode, out) ||
         OffsetCurveChainInKernel(ordered, normalHint, distance, gOffsetGapMode, out);
}

void DeleteAll(std::vector<EntData*>* entities) {
  for (EntData* e : *entities) delete e;
  entities->clear();
}

void ShowModeFields() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  const std::string help0 = curveutils::Text(kByDistanceHelp);
  const std::string help1 = curveutils::Text(kThroughPointHelp);
  line->Init();
  line->PressedField = LastOffsetSelect == 1 ? 1 : 0;
  line->SetField(kStatusIconButton, 0, 1, kByDistanceIcon, 0, "", help0.c_str());
  line->SetField(kStatusIconButton, 1, 1, kThroughPointIcon, 0, "", help1.c_str());
  line->ClearSelection();
  line->Draw();
}

// Curves and groups, solids and (by distance) surfaces; bodies are picked
// by their edges.
SelectRequest PickRequest(bool surfaces) {
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterRefuse);
  SetPickFilter(request.KindFilter, EntKind::kGroup, kFilterAllow);
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterAllow);
  if (surfaces) SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  request.PickFlags |= kPickEdges;
  return request;
}

// The curve a source stands for now: the entity, or the curve of its edge
// (a surface keeps its own; a solid's is made and held in kept); null once
// the entity or edge is gone.
EntData* SourceCurve(const OffsetSource& source, std::vector<std::unique_ptr<EntData>>* kept) {
  EntData* entity = curveutils::FindEntity(source.entity);
  if (!entity || source.edge == 0) return entity;
  if (entity->Header.IsType(EntKind::kKernelSurface)) return FindSurfaceEdgeCurve(entity, source.edge);
  std::unique_ptr<EntData> made = MakeBodyEdgeCurve(entity, source.edge);
  if (!made) return nullptr;
  kept->push_back(std::move(made));
  return kept->back().get();
}

// What a pick stands for: picked curves and group members, then the edges
// of picked solids and surfaces.
std::vector<OffsetSource> PickedSources() {
  std::vector<OffsetSource> sources;
  for (EntData* curve : curveutils::PickedCurves()) sources.push_back({curve->Header.EntityId, 0});
  for (const int kind : {EntKind::kSolid, EntKind::kKernelSurface})
    for (const PickRecord& record : gSelect->SelList()) {
      if (!record.Entity || !record.Entity->Header.IsType(kind)) continue;
      const std::int32_t hits = std::min(record.HitCount, record.HitCapacity());
      for (std::int32_t i = 0; i < hits; ++i) {
        const OffsetSource source{record.Entity->Header.EntityId, record.Hits[static_cast<std::size_t>(i)]};
        const bool known = std::any_of(sources.begin(), sources.end(), [&](const OffsetSource& s) {
          return s.entity == source.entity && s.edge == source.edge;
        });
        if (source.edge > 0 && !known) sources.push_back(source);
      }
    }
  return sources;
}

std::vector<EntData*> SourceCurves(const std::vector<OffsetSource>& sources,
                                   std::vector<std::unique_ptr<EntData>>* kept) {
  std::vector<EntData*> curves;
  for (const OffsetSource& source : sources)
    if (EntData* curve = SourceCurve(source, kept)) curves.push_back(curve);
  return curves;
}

short OffsetOnce(short byDistance) {
  if (!gSelect) return 0;
  ShowStatusText(1, byDistance ? kPickByDistance : kPickThroughPoint);
  const SelectRequest request = PickRequest(byDistance != 0);
  // A click on the other mode's field ends the pick; the tool loop then
  // starts that mode.
  const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
  if (!picked || ToolChanged) {
    gSelect->DeselectAll(1);
    return 0;
  }
  if (byDistance && OffsetSurfaceEdges()) {
    gSelect->DeselectAll(1);
    gOffsetSources.clear();
    return 1;
  }
  const std::vector<OffsetSource> sources = PickedSources();
  std::vector<std::unique_ptr<EntData>> solidEdges;
  const std::vector<EntData*> curves = SourceCurves(sources, &solidEdges);
  ShowStatusText(1, byDistance ? kSidePrompt : kThroughPrompt);
  std::array<Pt3D, 1> points{};
  int count = 1;
  short button = 0;
  ToolTracking(&count, points, 1, &button, 0, nullptr);
  short made = 0;
  if (!ToolChanged && count == 1 && !curves.empty()) {
    gOffsetSidePoint = points[0];
    const std::int32_t step = curveutils::BeginStep(kOffsetTitle);
    gSelect->DeselectAll(1);
    const int n = OffsetCurves(curves, points[0], byDistance);
    gOffsetStep = curveutils::EndStep(step);
    if (n > 0 && gOffsetStep) {
      gOffsetSources = sources;
      made = 1;
    } else {
      gOffsetSources.clear();
    }
  } else {
    gSelect->DeselectAll(1);
  }
  return made;
}

void RunMode(short byDistance) {
  gOffsetGapMode = kChainGapExtend;
  gOffsetCtrlStamp = -1;
  ShowDistanceBar();
  DataEntryBar_SetHandler(OnOffsetDistanceValue, 1);
  if (globals) globals->SetControlKeyHook(OnOffsetCtrlKey);
  while (ToolChanged == 0) OffsetOnce(byDistance);
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
}

}  // namespace

// Curves across picked surfaces at the distance from their picked edges,
// measured along the surface, when the user asks for them: 1 when at least
// one was made (one undo step holds them all). Edges whose curve cannot be
// fitted make nothing.
short OffsetSurfaceEdges() {
  if (!curveutils::PickedKind(EntKind::kKernelSurface)) return 0;
  const std::string question = curveutils::Text(kSurfaceQuestion);
  const std::string title = curveutils::Text(kOffsetCurveToolDistanceLabel);
  if (!ShowMessageBox(kMessageBoxQuestion, question.c_str(), title.c_str())) return 0;
  std::vector<EntData*> made;
  for (const PickRecord& record : gSelect->SelList()) {
    if (!record.Entity || !record.Entity->Header.IsType(EntKind::kKernelSurface) || record.HitCount <= 0) continue;
    EntData* edge = FindSurfaceEdgeCurve(record.Entity, record.FirstHit());
    BSplClass* curve = nullptr;
    if (!edge || !SurfaceDistanceFit(record.Entity, edge, gCurveOffsetDistance, &curve) || !curve) continue;
    if (!gEntList || !gEntList->Append(curve)) {
      delete curve;
      continue;
    }
    curve->ComputeExtents(17);
    curve->Draw(1);
    made.push_back(curve);
  }
  if (made.empty()) return 0;
  const std::int32_t step = curveutils::BeginStep(kOffsetTitle);
  for (EntData* curve : made) curve->UndoAction(3, 0);
  curveutils::EndStep(step);
  return 1;
}

double ClosestCurveDistance(const std::vector<EntData*>& curves, const Pt3D& point, double fallback, Pt3D* closest) {
  double best = 1e9;
  for (EntData* e : curves) {
    auto* c = dynamic_cast<CurveClass*>(e);
    if (!c) continue;
    // The answer only tells whether the foot had to be clamped to an end.
    constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
    Pt3D foot{kUnset, kUnset, kUnset}, tangent;
    double t = 0;
    c->ClosestPoint(0, point, &foot, &tangent, &t);
    if (const double d = Pt3DDistance(point, foot); std::isfinite(d) && d < best) {
      best = d;
      if (closest) *closest = foot;
    }
  }
  return best < 1e9 ? best : fallback;
}

int OffsetCurveChain(const std::vector<EntData*>& curves, double distance, const Pt3D& point) {
  // Copies are ordered and turned so that the picked curves stay as they are.
  std::vector<std::unique_ptr<EntData>> copies;
  zolList in, sorted;
  Xform3D identity;
  identity.SetIdentity();
  for (EntData* curve : curves) {
    EntData* copy = curve->Copy(identity);
    if (!copy) return -1;
    copies.emplace_back(copy);
    in.Add(copy);
  }
  if (!CurveChain::Sort(&in, &sorted, kChainTolerance, 1) || sorted.Count() != in.Count()) return -1;
  CurveChain::Orient(&sorted, kChainTolerance);
  std::vector<EntData*> ordered;
  for (int i = 0; i < sorted.Count(); ++i) ordered.push_back(static_cast<EntData*>(sorted.Get(i)));

  Pt3D planePoint, hint{0, 0, 1};
  if (auto* first = dynamic_cast<CurveClass*>(ordered[0])) first->GetPlane(&planePoint, &hint);
  std::vector<EntData*> result;
  if (!ChainOffset(ordered, hint, distance, &result)) return -1;
  // The side check: the offset must lie towards the click.
  Pt3D p1, p2;
  ClosestCurveDistance(ordered, point, 0, &p1);
  ClosestCurveDistance(result, p1, 0, &p2);
  const Pt3D toResult = (p2 - p1).Normalized();
  const Pt3D toPoint = (point - p1).Normalized();
  if (Pt3DDot(toResult, toPoint) < 0) {
    DeleteAll(&result);
    // A chain that cannot be offset to the other side falls back to the
    // single-curve offsets.
    if (!ChainOffset(ordered, hint, -distance, &result)) return -1;
  }
  const int made = static_cast<int>(result.size());
  for (EntData* e : result) Commit(e);
  return made;
}

int OffsetCurves(const std::vector<EntData*>& curves, const Pt3D& point, short byDistance) {
  gMade.clear();
  const double d = gCurveOffsetDistance;
  if (curves.size() >= 2) {
    const double chainDistance = byDistance ? d : ClosestCurveDistance(curves, point, d, nullptr);
    if (const int made = OffsetCurveChain(curves, chainDistance, point); made >= 0) return made;
  }
  int made = 0;
  for (EntData* e : curves) {
    auto* curve = dynamic_cast<CurveClass*>(e);
    if (!curve) continue;
    Pt3D planePoint, normal{0, 0, 1};
    curve->GetPlane(&planePoint, &normal);
    // The click carried onto the curve's plane along the view direction.
    Pt3D along = normal;
    if (gCurView) along = gCurView->eye - gCurView->target;
    Pt3D side = point;
    Pt3DLinePlaneIntersect(&side, point, along, normal, planePoint);
    EntData* offset = curve->MakeOffset(byDistance ? 3 : 1, 0, 0, byDistance ? d : 0, &normal, &side);
    if (!offset) continue;
    Commit(offset);
    ++made;
    if (!byDistance) ShowDistanceFrom(curve, side);
  }
  return made;
}

std::vector<EntData*> LastOffsetCurves(std::vector<std::unique_ptr<EntData>>* kept) {
  return SourceCurves(gOffsetSources, kept);
}

short OffsetByDistanceOnce() { return OffsetOnce(1); }
short OffsetThroughPointOnce() { return OffsetOnce(0); }

void OffsetCurveTool() {
  ShowModeFields();
  while (ToolChanged == 0 || ToolChanged == kStatusFieldChanged) {
    ToolChanged = 0;
    RunMode(LastOffsetSelect == 1 ? 0 : 1);
    if (StatusLine* line = GetStatusLine()) LastOffsetSelect = line->PressedField == 1 ? 1 : 0;
  }
  if (StatusLine* line = GetStatusLine()) line->Clear();
}

short OnOffsetCtrlKey(short state) {
  const std::int32_t stamp = globals ? globals->CtrlDownTime : -1;
  const bool through = LastOffsetSelect == 1;
  if ((state == 0 && stamp == -1) || stamp == 0) {
    ShowStatusMessage(5, 0, "");
    gOffsetGapMode = kChainGapExtend;
  } else if (stamp != gOffsetCtrlStamp) {
    gOffsetCtrlStamp = stamp;
    gOffsetGapMode = kChainGapRound;
    ShowStatusText(4, through ? kPointCtrlHint : kDistanceCtrlHint);
  }
  return 0;
}

void OnOffsetDistanceValue(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double value = 0;
  if (CScan(texts[0], "%lf", &value) != 1 || !std::isfinite(value) || value == 0) {
    BeepTimes(1);
    ShowDistanceBar();
    return;
  }
  gCurveOffsetDistance = value;
  if (flag) return;
  if (!DataEntryBar_GetEntity(1)) gOffsetSources.clear();
  std::vector<std::unique_ptr<EntData>> kept;
  const std::vector<EntData*> curves = LastOffsetCurves(&kept);
  // Only the tool's own offset is replaced: when another step came after it,
  // the typed distance waits for the next offset.
  if (!curves.empty() && curveutils::UndoOwnStep(gOffsetStep)) {
    const std::int32_t step = curveutils::BeginStep(kOffsetTitle);
    if (gSelect) gSelect->DeselectAll(1);
    OffsetCurves(curves, gOffsetSidePoint, 1);
    gOffsetStep = curveutils::EndStep(step);
  }
  ShowDistanceBar();
}
