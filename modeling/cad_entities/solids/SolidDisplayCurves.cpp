#include "cad_entities/solids/SolidDisplayCurves.h"

#include <algorithm>
#include <vector>

#include "acis/AcisDraw.h"
#include "base/zolTimer.h"
#include "cad_entities/core/BodyCurveMakers.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntExtents.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "display/view/View.h"
#include "kernel/Body.h"
#include "kernel/Topology.h"
#include "math/pt3d.h"

namespace {

constexpr double kSmallestSize = 0.01;
constexpr double kLargestSize = 1000;
constexpr std::uint8_t kLineSegmentsSubtype = 2;

// Appends a run of points (display or defining points) as segment pairs:
// separate pairs, or one polyline.
template <class Point>
void AppendRun(const Point* points, int count, bool pairs, std::vector<Pt3D>& out) {
  for (int i = 0; i + 1 < count; i += pairs ? 2 : 1) {
    out.emplace_back(&points[i]);
    out.emplace_back(&points[i + 1]);
  }
}

// The segments of every display curve become the solid's own display
// points, which picking and hidden-line views read.
void GatherDisplayPoints(EntData& entity, const BodyDisplayCurves& curves) {
  std::vector<Pt3D> pairs;
  for (const BodyCurveList* list : {&curves.edges, &curves.isolines, &curves.silhouettes})
    for (const auto& curve : *list) {
      if (!curve) continue;
      if (curve->DispPts && curve->NumDispPts >= 2)
        AppendRun(curve->DispPts, curve->NumDispPts, curve->DispPtsKind == kDispSegments, pairs);
      else if (curve->Header.Kind == EntKind::kLine && curve->Pts)
        AppendRun(curve->Pts, curve->NumDefPts, curve->Header.SubType == kLineSegmentsSubtype, pairs);
    }
  entity.AssignDisplayPoints(pairs.empty() ? nullptr : pairs.data(), kDispSegments, static_cast<int>(pairs.size()));
}

// The display curves are neither listed nor saved: the ids they take are
// handed back, so that building a display never changes the ids the
// document's next entities get. Ids stay distinct within one build.
class BorrowedEntityIds {
 public:
  BorrowedEntityIds() : next_(PeekEntityId()) {}
  ~BorrowedEntityIds() { ReturnEntityIds(next_); }
  BorrowedEntityIds(const BorrowedEntityIds&) = delete;
  BorrowedEntityIds& operator=(const BorrowedEntityIds&) = delete;

 private:
  std::int32_t next_;
};

void BuildEach(BodyCurveList& list, short mode, double size, bool onlyMissing) {
  const auto display = BodyCurveMakersTable().display;
  if (!display) return;
  for (const auto& curve : list) {
    if (!curve) continue;
    if (onlyMissing && (curve->DispPts || curve->Header.Kind == EntKind::kLine)) continue;
    display(curve.get(), mode, size);
  }
}

}  // namespace

double SolidDisplaySize(EntData* solid, kern::Body* body) {
  double size = 0;
  if (solid && solid->Extents && !solid->Extents->IsUnset()) {
    size = Pt3DDistance(solid->Extents->Min, solid->Extents->Max);
  } else if (body) {
    kern::Box box;
    if (kern::BodyBox(*body, false, box).ok() && !box.empty)
      size = Pt3DDistance(Pt3D(box.low.x, box.low.y, box.low.z), Pt3D(box.high.x, box.high.y, box.high.z));
  }
  return std::clamp(size, kSmallestSize, kLargestSize);
}

bool BuildBodyDisplayCurves(EntData& entity, kern::Body* body, BodyDisplayCurves& curves, short mode,
                            short silhouette, int isoU, int isoV) {
  const BodyCurveMakers& makers = BodyCurveMakersTable();
  if (!makers.edges || !makers.isolines || !makers.silhouettes) {
    // Without curve classes the sampled edges stand for the curves.
    const std::uint32_t start = TickCount();
    AssignKernelDisplayPoints(&entity, body);
    if (silhouette != 0 && curves.silhouetteTicks <= kSlowSilhouetteTicks)
      curves.silhouetteTicks = static_cast<std::int32_t>(TickCount() - start);
    return false;
  }
  const double size = SolidDisplaySize(&entity, body);
  const BorrowedEntityIds borrowed;
  const bool renewed = mode != kSilhouettesOnlyMode || curves.edges.empty();
  if (renewed) {
    curves.edges.clear();
    curves.isolines.clear();
    const bool made = makers.edges(&entity, curves.edges);
    BuildEach(curves.edges, mode, size, false);
    if (!made || !makers.isolines(&entity, isoU, isoV, curves.isolines)) {
      GatherDisplayPoints(entity, curves);
      return false;
    }
    BuildEach(curves.isolines, mode, size, false);
  }
  const bool any = !curves.edges.empty() || !curves.isolines.empty();
  if (silhouette != 0 || !any) {
    const std::uint32_t start = TickCount();
    if (silhouette == 2 && curves.silhouetteTicks > kSlowSilhouetteTicks) {
      // Those found before may be of another body; a new view keeps them.
      if (renewed) curves.silhouettes.clear();
      GatherDisplayPoints(entity, curves);
      return false;
    }
    curves.silhouettes.clear();
    // A body without curves shows the silhouettes of all its faces.
    if (!makers.silhouettes(&entity, silhouette == 0 ? 2 : silhouette, curves.silhouettes)) {
      GatherDisplayPoints(entity, curves);
      return false;
    }
    BuildEach(curves.silhouettes, mode, size, true);
    curves.silhouetteTicks = static_cast<std::int32_t>(TickCount() - start);
    if (mode == kSilhouettesOnlyMode) entity.ComputeExtents(17);
  } else {
    curves.silhouettes.clear();
  }
  GatherDisplayPoints(entity, curves);
  return true;
}

void SolidClass::BuildDisplayPoints(short mode, short /*a*/, short /*b*/) {
  if (globals && !globals->RegenerateEnabled) return;
  // A body left out of a compact file is made again before its first display.
  if (!data.body && data.rebuildState != SolidData::kRebuildFailed &&
      data.displayState != SolidData::kDisplayRebuilding && Header.SubType != kSolidSubtypeSplitSource)
    Rebuild();
  data.displayState = SolidData::kDisplayBuilt;
  BodyDisplayCurves curves{data.edgeCurves, data.isoCurves, data.silhouetteCurves, data.silhouetteTicks};
  if (BuildBodyDisplayCurves(*this, data.body, curves, mode, GetResolutionMode(), data.isoU, data.isoV))
    data.silhouetteView = gCurView ? gCurView->subType : 0;
}
