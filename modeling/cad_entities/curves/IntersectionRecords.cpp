/*
 * Recomputes intersection results from the two inputs linked to a record and puts them in place of
 * its earlier children. The rebuild functions share one pattern: InputsOf fetches the inputs, a
 * section or crossing routine makes new entities, and only a successful result reaches
 * ReplaceChildResults, so a failure leaves the old children in place.
 * InstallIntersectionRecordBuilders ties these functions to their construction types.
 */
#include "cad_entities/curves/IntersectionRecords.h"

#include <limits>
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/EntityWires.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkEdit.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PlanarDisks.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "cad_entities/solids/SolidImprint.h"
#include "kernel/CurveRelations.h"
#include "kernel/Topology.h"
#include "math/CurveGeometry.h"

namespace {

struct IntersectionRecordsInputs {
  EntData* first = nullptr;
  EntData* second = nullptr;
  // True when the record has neither link, which is kept apart from inputs that are linked but
  // deleted.
  bool none = false;
};

IntersectionRecordsInputs InputsOf(ASurfClass* record, std::uint8_t kind) {
  IntersectionRecordsInputs in;
  const bool first = LINK_GetPLink(record->Links, kind, 1, &in.first);
  const bool second = LINK_GetPLink(record->Links, kind, 2, &in.second);
  // Taken from the links before deleted inputs are cleared below: a record whose inputs are both
  // deleted then fails its rebuild and is not treated as one without inputs.
  in.none = !first && !second;
  // A deleted input counts as missing.
  if (!first || in.first->Header.Deleted) in.first = nullptr;
  if (!second || in.second->Header.Deleted) in.second = nullptr;
  return in;
}

// Copies the pointers only; whoever receives the vector has to link or free the entities.
std::vector<EntData*> Taken(zolList& made) {
  std::vector<EntData*> results;
  for (int i = 0; i < made.Count(); ++i) results.push_back(static_cast<EntData*>(made.Get(i)));
  return results;
}

void FreeAll(zolList& made) {
  for (EntData* result : Taken(made)) delete result;
}

}  // namespace

bool RebuildSurfSurfRecord(ASurfClass* record) {
  const IntersectionRecordsInputs in = InputsOf(record, LINK_ISECT_SURFSURF);
  if (in.none) return record->EntData::Regenerate();
  if (!in.first || !in.second) return false;
  zolList made;
  if (!SectionEntityByEntity(in.first, in.second, &made)) {
    // A failed section may have made some entities already, and they are linked to nothing yet.
    FreeAll(made);
    return false;
  }
  ReplaceChildResults(record, Taken(made), LINK_ISECT_SURFSURF, record->Options[0]);
  return true;
}

bool SectionMeshByPlane(const Pt3D& planePoint, const Pt3D& planeNormal, EntData* mesh, std::vector<EntData*>& out) {
  FacetArrays arrays;
  if (!mesh || !SurfToolHelper_GetFacetArrays(mesh, arrays, false) || !arrays.facets || !arrays.vertices) return false;
  std::vector<Pt3D> segments;
  FacetPlaneSection(arrays.facets, arrays.vertices, arrays.facetCount, planePoint, planeNormal, &segments);
  // A plane that misses the mesh is a success without a line, so callers have to tell an empty out
  // from a false return.
  if (segments.size() < 2) return true;
  std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
  if (!line) return false;
  // Each two consecutive points form one separate segment, so the subtype must be segments; read
  // as a polyline, the pieces would be joined to each other.
  line->Header.SetSubType(LineSubType::kSegments);
  line->AssignPoints(segments.data(), static_cast<int>(segments.size()));
  line->ComputeExtents(17);
  out.push_back(line.release());
  return true;
}

bool RebuildPlaneCutRecord(ASurfClass* record) {
  const IntersectionRecordsInputs in = InputsOf(record, LINK_ISECT_PLNSURF);
  if (in.none) return record->EntData::Regenerate();
  Pt3D origin, normal;
  // The order of the links matters here: the first input supplies the plane and the second is what
  // it cuts.
  if (!in.second || !PlaneSurfaceFrame(in.first, &origin, &normal)) return false;
  std::vector<EntData*> results;
  const int kind = in.second->Header.Kind;
  // Meshes are cut facet by facet and give one line entity, while solids and kernel surfaces go
  // through the kernel section. Another kind leaves results empty, and the record then ends up
  // without children.
  if (kind == EntKind::kMesh) {
    if (!SectionMeshByPlane(origin, normal, in.second, results)) return false;
  } else if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface) {
    zolList made;
    if (!SectionEntityByPlane(in.second, origin, normal, &made)) {
      FreeAll(made);
      return false;
    }
    results = Taken(made);
  }
  ReplaceChildResults(record, results, LINK_ISECT_PLNSURF, record->Options[0]);
  return true;
}

// Turns the curve into a wire body and intersects its edges one by one with the body. Points are
// added to out as edges are done, so a false return can leave points of earlier edges in it.
bool CurveBodyCrossings(EntData* curve, EntData* body, std::vector<Pt3D>& out) {
  kern::Body* target = GetAcisEntity(body);
  const kern::BodyPtr wire = curve && target ? MakeEntityWireBody(curve) : nullptr;
  if (!wire) return false;
  std::vector<kern::Pt> hits;
  for (const kern::Ref& edge : kern::Edges(*wire)) {
    if (!kern::EdgeFaceIntersect(edge, *target, std::numeric_limits<int>::max(), hits).ok()) return false;
    for (const kern::Pt& p : hits) out.push_back(Pt3D{p.x, p.y, p.z});
  }
  return true;
}

bool RebuildCurveSurfRecord(ASurfClass* record) {
  const IntersectionRecordsInputs in = InputsOf(record, LINK_ISECT_CRVSURF);
  if (in.none) return record->EntData::Regenerate();
  if (!in.first || !in.second) return false;
  // Either order names the curve and the body.
  EntData* curve = CurveClass::IsCurve(in.second) ? in.second : in.first;
  EntData* body = curve == in.second ? in.first : in.second;
  std::vector<Pt3D> crossings;
  // The point entities are made only after all crossings are known, so a failure here has nothing
  // to free.
  if (!CurveBodyCrossings(curve, body, crossings)) return false;
  std::vector<EntData*> points;
  points.reserve(crossings.size());
  for (const Pt3D& p : crossings) points.push_back(PointClass::ConstructAt(p));
  ReplaceChildResults(record, points, LINK_ISECT_CRVSURF, 0);
  return true;
}

void InstallIntersectionRecordBuilders() {
  SetSurfaceBuilder(ASURF_SURF_SURF, RebuildSurfSurfRecord);
  SetSurfaceBuilder(ASURF_PLANE_CUT, RebuildPlaneCutRecord);
  SetSurfaceBuilder(ASURF_CURVE_SURF, RebuildCurveSurfRecord);
  // The imprint rebuild answers with a number, and the wrapper counts only 1 as success.
  SetSurfaceBuilder(ASURF_IMPRINT, [](ASurfClass* surface) { return RebuildImprintResult(surface) == 1; });
}
