/*
 * Turns a solid's kernel body into curve entities that can be drawn: one per edge that has a
 * curve, the isolines of the faces, and line entities holding the silhouette segments. The three
 * makers append to the caller's list, which owns the curves, and BuildDisplay later gives a single
 * curve its display points. InstallBodyDisplayCurves puts these functions into a shared table, and
 * callers reach them through that table. A false result can come after some curves were already
 * appended, so the list isn't rolled back.
 */
#include "cad_entities/curves/BodyDisplayCurves.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/CurveEdges.h"
#include "base/zolList.h"
#include "cad_entities/core/BodyCurveMakers.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/AdaptivePolyline.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "display/view/View.h"
#include "kernel/Attributes.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr int kStraightEdge = 1;
// This is 32766, an even number that still fits a 16-bit count, so a full line ends on a whole
// segment.
constexpr int kMostLinePoints = std::numeric_limits<std::int16_t>::max() - 1;

// Drawn with the solid's pen and layer; the solid's point and normal marks
// mean other things on a curve.
void TakeAttributes(const EntData* entity, EntData& curve) {
  // The copy comes first because the two assignments after it override what it may have brought
  // from the solid's header.
  CopyEntityData(entity, &curve);
  curve.Header.DisplayFlags = 0;
  curve.Header.Member = 1;
}

bool EdgesToCurves(EntData* entity, BodyCurveList& out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  out.reserve(out.size() + edges.size());
  for (const kern::Ref& edge : edges) {
    // An edge without a curve of its own (the apex of a cone) shows nothing.
    std::unique_ptr<EntData> curve = CurveOfKernelEdge(edge, kern::GetId(edge), entity->Header.DisplayLevel);
    if (!curve) continue;
    TakeAttributes(entity, *curve);
    out.push_back(std::move(curve));
  }
  return true;
}

bool IsolinesToCurves(EntData* entity, int uCount, int vCount, BodyCurveList& out) {
  // Asking for no isolines is a success with nothing added, and the kernel isn't called.
  if (uCount <= 0 && vCount <= 0) return true;
  zolList made;
  if (!EntityIsolinesToCurves(entity, uCount, vCount, &made)) return false;
  for (int i = 0; i < made.Count(); ++i) {
    // The list hands out untyped pointers. Each non-null one passes into the unique_ptr that
    // emplace_back builds, so the caller's list owns it from there on.
    auto* curve = static_cast<EntData*>(made.Get(i));
    if (!curve) continue;
    curve->Header.DisplayFlags = 0;
    curve->Header.Member = 1;
    out.emplace_back(curve);
  }
  return true;
}

// Mode 1 of the silhouette maker keeps only faces of these three surface kinds; in other modes
// every face is asked.
bool OnCurvedSurface(const kern::Ref& face) {
  const int kind = kern::FaceSurfaceKind(face);
  return kind == 2 || kind == 3 || kind == 4;
}

// One line of separate segments per face (split where a line would hold
// too many points).
bool SilhouettesToCurves(EntData* entity, short mode, BodyCurveList& out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  // Silhouettes depend on the eye, so without a current view there are none to make, and that
  // doesn't count as a failure.
  if (!gCurView) return true;
  const ViewClass& view = *gCurView;
  const kern::Pt eye{view.eye.x, view.eye.y, view.eye.z}, target{view.target.x, view.target.y, view.target.z};
  std::vector<std::array<kern::Pt, 2>> segments;
  std::vector<Pt3D> points;
  for (const kern::Ref& face : kern::Faces(*body)) {
    if (mode == 1 && !OnCurvedSurface(face)) continue;
    segments.clear();
    // A face whose silhouette can't be computed is passed over, and the remaining faces still get
    // theirs.
    if (!kern::Silhouettes(face, eye, target, view.perspective != 0, segments).ok()) continue;
    // Each segment takes two points, so a line holds up to 16383 segments. For 20000 segments the
    // first line gets 32766 points and the second the remaining 3617 segments, 7234 points.
    for (std::size_t first = 0; first < segments.size(); first += kMostLinePoints / 2) {
      const std::size_t last = std::min(segments.size(), first + kMostLinePoints / 2);
      points.clear();
      for (std::size_t i = first; i < last; ++i) {
        points.emplace_back(segments[i][0].x, segments[i][0].y, segments[i][0].z);
        points.emplace_back(segments[i][1].x, segments[i][1].y, segments[i][1].z);
      }
      std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
      if (!line) return false;
      line->Header.SetSubType(LineSubType::kSegments);
      line->AssignPoints(points.data(), static_cast<int>(points.size()));
      TakeAttributes(entity, *line);
      line->ComputeExtents(17);
      out.push_back(std::move(line));
    }
  }
  return true;
}

// A straight edge needs no sampling between its ends.
bool AssignStraightEnds(EntData* curve) {
  // False here isn't an error: it sends BuildDisplay on to the adaptive sampling.
  const kern::Ref edge = GetCurveEdge(curve);
  if (edge.IsNull() || kern::EdgeCurveKind(edge) != kStraightEdge) return false;
  kern::Pt a, b;
  if (!kern::EdgePointAt(edge, 0, a).ok() || !kern::EdgePointAt(edge, 1, b).ok()) return false;
  const Pt3D ends[2] = {Pt3D(a.x, a.y, a.z), Pt3D(b.x, b.y, b.z)};
  curve->AssignDisplayPoints(ends, kDispPolyline, 2);
  return true;
}

void BuildDisplay(EntData* curve, short mode, double size) {
  // The order matters: sampling runs only when the straight shortcut declines, and the extents are
  // computed only once display points exist.
  if (!curve || (!AssignStraightEnds(curve) && !BuildAdaptivePolyline(curve, size))) return;
  if (mode == 2) curve->ComputeExtents(17);
}

}  // namespace

void InstallBodyDisplayCurves() {
  BodyCurveMakers& makers = BodyCurveMakersTable();
  makers.edges = EdgesToCurves;
  makers.isolines = IsolinesToCurves;
  makers.silhouettes = SilhouettesToCurves;
  makers.display = BuildDisplay;
}
