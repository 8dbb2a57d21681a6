// The cross curves of the four-sided fill: where each leaves its rails, and
// the neighbouring surfaces that give those directions.
#include <cmath>
#include <memory>

#include "acis/AcisPicks.h"
#include "acis/SurfaceOps.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/FourSidedFill.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/FaceList.h"
#include "math/Pt3DGeometry.h"

namespace {

// A rail lies on a neighbour when its samples are this near its faces.
constexpr double kOnNeighbour = 0.005;
// How far to either side of the rail the direction test looks.
constexpr double kSideStep = 0.1;
constexpr double kFacetSearchStart = 1000.0;
constexpr double kFacetSearchDone = 1e-05;

Pt3D FillCrossCurvesToPt3D(const DPt3D& p) { return {p.x, p.y, p.z}; }

// The foot of the point on the nearest facet of the surface's display
// facets (made when missing) whose inside holds it; a four-cornered facet
// counts as its two triangles. False, with the point itself, when no facet
// holds its foot.
bool ClosestFacetPoint(ASurfClass* surface, const Pt3D& point, Pt3D* out) {
  *out = point;
  surface->EnsureFacets();
  const FaceListClass* list = surface->Facets.Faces();
  if (!list) return false;
  double best = kFacetSearchStart;
  bool found = false;
  for (const FaceRecord& face : list->Faces()) {
    if (!face.hasVertices || !face.hasFacets) continue;
    const int vertexCount = static_cast<int>(face.vertices.size());
    const auto corner = [&](int index, Pt3D* at) {
      if (index < 0 || index >= vertexCount) return false;
      *at = FillCrossCurvesToPt3D(face.vertices[static_cast<std::size_t>(index)]);
      return true;
    };
    for (const FacetRecord& facet : face.facets) {
      const int* v = facet.vertex;
      const int triangles[2][3] = {{v[0], v[1], v[2]}, {v[0], v[2], v[3]}};
      for (int t = 0; t < (v[3] >= 0 ? 2 : 1); ++t) {
        Pt3D triangle[3];
        if (!corner(triangles[t][0], &triangle[0]) || !corner(triangles[t][1], &triangle[1]) ||
            !corner(triangles[t][2], &triangle[2]))
          continue;
        Pt3D normal, foot;
        Pt3DPlaneNormal(&normal, triangle[0], triangle[1], triangle[2]);
        Pt3DProjectToPlane(&foot, point, normal, triangle[0]);
        const double distance = Pt3DDistance(foot, point);
        if (distance >= best || !Pt3DInTriangle(foot, triangle)) continue;
        best = distance;
        *out = foot;
        found = true;
        if (best < kFacetSearchDone) return true;
      }
    }
  }
  return found;
}

// The surface derivative that runs across the rail (of the two, the one
// less along its tangent), turned to point away from the surface: towards
// the side whose offset point lies over none of its facets, or, where both
// sides or neither do, towards the side that stays nearer them.
Pt3D CrossBoundaryDirection(const Pt3D& point, const Pt3D& du, const Pt3D& dv, const Pt3D& tangent,
                            ASurfClass* surface) {
  const double alongU = std::fabs(Pt3DDot(du.Normalized(), tangent));
  const double alongV = std::fabs(Pt3DDot(dv.Normalized(), tangent));
  Pt3D direction = alongU < alongV ? du : dv;
  const Pt3D step = kSideStep * direction.Normalized();
  const Pt3D ahead = point + step, behind = point - step;
  Pt3D onAhead, onBehind;
  const bool overAhead = ClosestFacetPoint(surface, ahead, &onAhead);
  const bool overBehind = ClosestFacetPoint(surface, behind, &onBehind);
  const bool turn = overAhead != overBehind ? overAhead
                                            : Pt3DDistance(onAhead, ahead) > Pt3DDistance(onBehind, behind);
  if (turn) direction = -1.0 * direction;
  return direction;
}

// The first kernel surface input that the curve lies on: none of the samples
// at length fractions 0, 1/3, 2/3 and 1 farther than kOnNeighbour from its
// faces, at least one of them answered.
ASurfClass* FindSupportingSurface(EntData* curve, zolList* inputs) {
  Pt3D samples[4], tangent;
  for (int j = 0; j < 4; ++j)
    if (!PointAtLengthFraction(curve, j / 3.0, &samples[j], &tangent)) return nullptr;
  for (int i = 0; i < inputs->Count(); ++i) {
    auto* input = static_cast<EntData*>(inputs->Get(i));
    if (!input || input->Header.Kind != EntKind::kKernelSurface) continue;
    int answered = 0;
    bool near = true;
    for (const Pt3D& sample : samples) {
      Pt3D foot;
      double u = 0, v = 0;
      int faceId = -1;  // any face
      if (ClosestPointOnEntityFaces(input, sample, &foot, &u, &v, &faceId) != 1) continue;
      ++answered;
      if (Pt3DDistance(foot, sample) > kOnNeighbour) near = false;
    }
    if (near && answered > 0) return static_cast<ASurfClass*>(input);
  }
  return nullptr;
}

// The cross-boundary direction of the surface at the point; false when the
// point cannot be projected onto it.
bool NeighbourDirection(ASurfClass* surface, const Pt3D& point, const Pt3D& tangent, Pt3D* out) {
  Pt3D foot, du, dv;
  if (!ProjectPointToSurfaceEntity(surface, point, &foot, &du, &dv)) return false;
  *out = CrossBoundaryDirection(point, du, dv, tangent, surface);
  return true;
}

// The profiles' unit tangents at t (0 at the starts of the rails, 1 at their
// ends), c's weighted by 1 - fraction and d's by the fraction, so that a
// cross curve near a profile leaves as that profile does.
Pt3D ProfileDirection(EntData* c, EntData* d, double t, double fraction) {
  Pt3D point, dc, dd;
  if (!CurveClass::Evaluate(c, t, 2, &point, &dc)) dc = {};
  if (!CurveClass::Evaluate(d, t, 2, &point, &dd)) dd = {};
  Pt3D fromC, fromD;
  Pt3DScaleTo(&fromC, dc, 1 - fraction);
  Pt3DScaleTo(&fromD, dd, fraction);
  return fromC + fromD;
}

}  // namespace

bool PointAtLengthFraction(EntData* curve, double fraction, Pt3D* point, Pt3D* tangent) {
  const double length = CurveClass::GetLength(curve);
  if (!(length > 0)) return false;
  Pt3D direction;
  if (!CurveClass::PointAtDistance(curve, fraction * length, point, &direction)) return false;
  *tangent = direction.Normalized();
  return true;
}

void ClampHandles(Pt3D points[4]) {
  const double chord = Pt3DDistance(points[0], points[1]);
  for (int end = 0; end < 2; ++end) {
    const Pt3D& at = points[end];
    Pt3D& handle = points[end + 2];
    if (Pt3DDistance(at, handle) <= chord) continue;
    Pt3D along;
    Pt3DScaleTo(&along, handle - at, chord / 2);
    handle = at + along;
  }
}

std::unique_ptr<EntData> MakeCrossCurve(EntData* a, EntData* b, EntData* c, EntData* d, double fraction,
                                        zolList* inputs) {
  Pt3D pa, ta, pb, tb;
  if (!PointAtLengthFraction(a, fraction, &pa, &ta) || !PointAtLengthFraction(b, fraction, &pb, &tb)) return nullptr;
  ASurfClass* onA = FindSupportingSurface(a, inputs);
  ASurfClass* onB = FindSupportingSurface(b, inputs);
  if (!onA && !onB) return nullptr;
  Pt3D da, db;
  if (!onA || !NeighbourDirection(onA, pa, ta, &da)) da = ProfileDirection(c, d, 0, fraction);
  // The end handle points back over its neighbour, where the curve goes on.
  if (onB && NeighbourDirection(onB, pb, tb, &db)) db = -1.0 * db;
  else db = ProfileDirection(c, d, 1, fraction);
  Pt3D points[4] = {pa, pb, pa + da, pb + db};
  ClampHandles(points);
  std::unique_ptr<BSplClass> curve(BSplClass::ConstructFromPoints(points, 4, BSplSubType::kControlPoints));
  if (!curve) return nullptr;
  curve->Header.SetSubType(BSplSubType::kThroughWithSlopes);
  curve->InitSlopeStatus();
  if (!curve->Regenerate()) return nullptr;
  return curve;
}
