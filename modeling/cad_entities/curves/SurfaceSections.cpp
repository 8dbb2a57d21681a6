/*
 * Cuts kernel bodies and turns the resulting edges into curve entities appended to the caller's
 * list. Iso lines, plane and body slices and the crossing of two swept sheets all come from the
 * kernel as separate edge bodies. For slices, SliceGraphToCurves converts the edges in order and
 * CopySliceFaceIds then pairs curves with edges by position to mark the face each lies on. The
 * Slice functions for entities wrap the Section ones and count what was added.
 */
#include "cad_entities/curves/SurfaceSections.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/EdgeCurveLists.h"
#include "cad_entities/curves/PlanarDisks.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Offsets.h"
#include "kernel/Sections.h"
#include "kernel/SurfaceProbes.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kIsoDisplayLevel = 2;
// How far a slice edge may stand off the surface of the face it was cut from.
constexpr double kOnFaceTolerance = 0.0001;
// The least radius of the disk that stands for a plane without a body.
constexpr double kLeastDiskRadius = 20.0;

// Boxes meet when they overlap on all three axes to within the gap: with a gap of 0.0001, one
// ending at x = 1 meets one starting at 1.00005. The gap matters for flat faces, whose boxes may
// have no thickness. Empty boxes meet nothing.
bool SurfaceSectionsBoxesMeet(const kern::Box& a, const kern::Box& b, double gap) {
  return !a.empty && !b.empty && a.low.x <= b.high.x + gap && b.low.x <= a.high.x + gap &&
         a.low.y <= b.high.y + gap && b.low.y <= a.high.y + gap && a.low.z <= b.high.z + gap &&
         b.low.z <= a.high.z + gap;
}

// The disk of a plane surface without a body, reaching past every corner of
// the other operand's box.
kern::BodyPtr DiskAcross(const EntData* plane, const kern::Body& other) {
  Pt3D centre;
  kern::Box box;
  // An entity without a plane frame gives null, which makes the slice in SectionEntityByEntity
  // fail.
  if (!PlaneSurfaceFrame(plane, &centre, nullptr)) return nullptr;
  double radius = kLeastDiskRadius;
  if (kern::BodyBox(other, false, box).ok() && !box.empty)
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the corner number picks low or high on one axis: corner 5, binary 101, is high
      // x, low y, high z.
      const Pt3D p{corner & 1 ? box.high.x : box.low.x, corner & 2 ? box.high.y : box.low.y,
                   corner & 4 ? box.high.z : box.low.z};
      // The distance to a corner is never less than its distance measured within the plane, so the
      // farthest corner gives a disk reaching past the whole box. A corner at (30, 40, 0) from the
      // centre gives radius 50.
      radius = std::max(radius, Pt3DDistance(p, centre));
    }
  return MakePlanarDiskBody(plane, radius);
}

int AddCurves(std::vector<kern::BodyPtr>& edges, std::uint8_t displayLevel, zolList* out) {
  int made = 0;
  for (kern::BodyPtr& edge : edges)
    if (EntData* curve = EdgeToCurveEntity(std::move(edge), displayLevel)) {
      out->Add(curve);
      ++made;
    }
  return made;
}

// Curves of the slice's edges appended to out, each marked with the face of
// the sliced body it lies on; the number appended.
int SliceGraphToCurves(const std::vector<kern::BodyPtr>& graph, kern::Body& sliced, std::uint8_t displayLevel,
                       zolList* out) {
  // The list may already hold curves; this marks where the new ones start, for the marking and for
  // the count.
  const int before = out->Count();
  for (const kern::BodyPtr& edge : graph)
    AcisEntityToCurves(edge.get(), 0, displayLevel, SilhouetteFaces::kNone, nullptr, nullptr, out, nullptr);
  CopySliceFaceIds(graph, sliced, out, before);
  return out->Count() - before;
}

}  // namespace

short FaceIsoCurves(EntData* entity, int faceId, short code, double t, zolList* out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !out || code == 0 || code < -2 || code > 2) return 0;
  kern::Ref face;
  if (faceId == -1) {
    const std::vector<kern::Ref> faces = kern::Faces(*body);
    if (!faces.empty()) face = faces.front();
  } else {
    face = FindFaceById(body, faceId, false);
  }
  if (face.IsNull()) return 0;
  std::vector<kern::BodyPtr> edges;
  // The sign of the code makes no difference here: 2 and -2 give the same curves.
  const bool alongV = code == 2 || code == -2;
  if (!kern::IsoEdgesAt(face, alongV, t, edges).ok()) return 0;
  AddCurves(edges, kIsoDisplayLevel, out);
  return 1;
}

bool SectionEntityByPlane(EntData* entity, const Pt3D& planePoint, const Pt3D& planeNormal, zolList* out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !out) return false;
  std::vector<kern::BodyPtr> graph;
  if (!kern::PlaneSection(*body, {planePoint.x, planePoint.y, planePoint.z}, {planeNormal.x, planeNormal.y, planeNormal.z},
                          graph)
           .ok())
    return false;
  SliceGraphToCurves(graph, *body, entity->Header.DisplayLevel, out);
  return true;
}

int SliceEntityByPlane(EntData* entity, const Pt3D& planePoint, const Pt3D& planeNormal, double /*tolerance*/,
                       zolList* out) {
  // The list is tested here too, because its count is taken before SectionEntityByPlane can refuse
  // a null one.
  const int before = out ? out->Count() : 0;
  return SectionEntityByPlane(entity, planePoint, planeNormal, out) ? out->Count() - before : 0;
}

bool SectionEntityByEntity(EntData* first, EntData* second, zolList* out) {
  if (!first || !second || first == second || !out) return false;
  kern::Body* firstBody = GetAcisEntity(first);
  kern::Body* secondBody = GetAcisEntity(second);
  kern::BodyPtr disk;
  if (!firstBody && secondBody) firstBody = (disk = DiskAcross(first, *secondBody)).get();
  if (firstBody && !secondBody) secondBody = (disk = DiskAcross(second, *firstBody)).get();
  if (!firstBody || !secondBody) return false;
  std::vector<kern::BodyPtr> graph;
  if (const kern::Outcome sliced = kern::BodySection(*firstBody, *secondBody, graph, false); !sliced.ok()) {
    AcisReportOutcome(sliced, nullptr, nullptr);
    return false;
  }
  SliceGraphToCurves(graph, *firstBody, first->Header.DisplayLevel, out);
  return true;
}

int SliceEntityByEntity(EntData* first, EntData* second, double /*tolerance*/, zolList* out) {
  const int before = out ? out->Count() : 0;
  return SectionEntityByEntity(first, second, out) ? out->Count() - before : 0;
}

short SliceSweptCurves(EntData* first, EntData* second, Pt3D firstVector, Pt3D secondVector, double /*tolerance*/,
                       EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!first || !second) return 0;
  const kern::BodyPtr firstWire = MakeEntityWireBody(first);
  // The second wire is made only when the first exists, so testing the second covers both.
  const kern::BodyPtr secondWire = firstWire ? MakeEntityWireBody(second) : nullptr;
  if (!secondWire) return 0;
  kern::BodyPtr firstSheet, secondSheet;
  std::vector<kern::BodyPtr> graph;
  if (!kern::SweepWireSheet(*firstWire, {firstVector.x, firstVector.y, firstVector.z}, firstSheet).ok() ||
      !kern::SweepWireSheet(*secondWire, {secondVector.x, secondVector.y, secondVector.z}, secondSheet).ok() ||
      !kern::BodySection(*firstSheet, *secondSheet, graph).ok())
    return 0;
  zolList made;
  for (const kern::BodyPtr& edge : graph)
    AcisEntityToCurves(edge.get(), 0, first->Header.DisplayLevel, SilhouetteFaces::kNone, nullptr, nullptr, &made,
                       nullptr);
  // The caller receives a single pointer and owns that curve; the further pieces are deleted
  // because nothing else takes them over.
  for (int i = 0; i < made.Count(); ++i) {
    auto* curve = static_cast<EntData*>(made.Get(i));
    if (i == 0) *out = curve;
    else delete curve;
  }
  return *out ? 1 : 0;
}

void CopySliceFaceIds(const std::vector<kern::BodyPtr>& graph, kern::Body& sliced, zolList* curves, int firstCurve) {
  // Pairing goes by position, so one edge giving no curve or two would shift every later mark.
  // With 3 edges and firstCurve 2 the list must hold exactly 5 curves.
  if (!curves || firstCurve < 0 || curves->Count() - firstCurve != static_cast<int>(graph.size())) return;
  struct Candidate {
    kern::Ref face;
    kern::Box box;
  };
  std::vector<Candidate> faces;
  for (const kern::Ref& face : kern::Faces(sliced)) {
    Candidate c{face, {}};
    // Boxes are worked out once per face rather than once per edge; a face without one cannot be
    // matched.
    if (kern::ItemBox(face, false, c.box).ok()) faces.push_back(c);
  }
  for (std::size_t i = 0; i < graph.size(); ++i) {
    const kern::Ref edge = kern::FirstEdge(*graph[i]);
    kern::Box box;
    if (edge.IsNull() || !kern::ItemBox(edge, false, box).ok()) continue;
    for (const Candidate& c : faces) {
      // The box test is cheap and also needed: EdgeLiesOnFace looks at the whole surface, so of
      // two separate faces in one plane both would otherwise carry the edge.
      if (!SurfaceSectionsBoxesMeet(box, c.box, kOnFaceTolerance) || !EdgeLiesOnFace(edge, c.face)) continue;
      if (auto* curve = dynamic_cast<CurveClass*>(static_cast<EntData*>(curves->Get(firstCurve + static_cast<int>(i))))) {
        curve->edgeId = GetTopologyId(c.face);
        curve->firstFaceId = curve->edgeId;
      }
      // The first matching face ends the search, even when the entity is not a CurveClass and so
      // takes no mark.
      break;
    }
  }
}

short EdgeLiesOnFace(const kern::Ref& edge, const kern::Ref& face) {
  return kern::EdgeLiesOnSurface(edge, face, kOnFaceTolerance) ? 1 : 0;
}
