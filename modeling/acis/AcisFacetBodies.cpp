/*
 * Builds one-face sheets from corner points and sews the facets of a mesh into a single body.
 * Corner lists become kernel sheets through one helper, and a mesh passes through the lookup, the
 * split into triangles and the sewing before it is bound to its entity. The functions that bind a
 * body build it completely first and replace the entity's body last, so an earlier failure leaves
 * the entity as it was.
 */
#include "acis/AcisFacetBodies.h"

#include <memory>
#include <new>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisReport.h"
#include "acis/KernelPoints.h"
#include "cad_entities/core/MeshClass.h"
#include "kernel/FacetBodies.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kSewTolerance = 0.001;

MeshFacetsLookup gMeshLookup = MeshClassFacets;

Pt3D D(const DPt3D& p) { return Pt3D(p.x, p.y, p.z); }

kern::BodyPtr Sheet(std::vector<kern::Pt> corners) {
  kern::BodyPtr body;
  if (!kern::PolygonSheet(corners, body).ok()) return nullptr;
  return body;
}

}  // namespace

// A null lookup restores the mesh class's own reader, so the pointer is never left null.
void SetMeshFacetsLookup(MeshFacetsLookup lookup) { gMeshLookup = lookup ? lookup : MeshClassFacets; }

bool MeshClassFacets(EntData* entity, MeshFacets* out) {
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh || !out || !mesh->IndicesValid()) return false;
  const MeshData& d = mesh->Data;
  if (d.NumVertices <= 0 || d.NumFaces <= 0) return false;
  // The mesh keeps vertex and normal indices side by side; the facets go
  // out as four vertex indices each.
  thread_local std::unique_ptr<int[][4]> copied;
  copied.reset(new (std::nothrow) int[static_cast<std::size_t>(d.NumFaces)][4]);
  if (!copied) return false;
  for (int f = 0; f < d.NumFaces; ++f) {
    const MeshFace& face = d.Faces[static_cast<std::size_t>(f)];
    for (int k = 0; k < 4; ++k) copied[f][k] = face.vertex[k];
  }
  // The vertices are not copied, unlike the facet indices: the pointer leads into the mesh's own
  // data and holds only while that data stays in place.
  out->vertices = d.Vertices.data();
  out->vertexCount = d.NumVertices;
  out->facets = copied.get();
  out->facetCount = d.NumFaces;
  return true;
}

bool GetMeshFacets(EntData* mesh, MeshFacets* out) {
  return mesh && out && gMeshLookup && gMeshLookup(mesh, out);
}

kern::BodyPtr MakeTriangleBody(const DPt3D points[3]) {
  return points ? Sheet({ToKernelPt(points[0]), ToKernelPt(points[1]), ToKernelPt(points[2])}) : nullptr;
}

kern::BodyPtr MakeQuadBody(const DPt3D points[4]) {
  return points ? Sheet({ToKernelPt(points[0]), ToKernelPt(points[1]), ToKernelPt(points[2]), ToKernelPt(points[3])}) : nullptr;
}

// The combined body is built beside the old one and takes its place only on success, so a failure
// leaves the caller's body untouched.
short AddTriangleToBody(kern::BodyPtr& body, const DPt3D points[3]) {
  kern::BodyPtr triangle = MakeTriangleBody(points);
  if (!triangle) return 0;
  if (!body) {
    body = std::move(triangle);
    return 1;
  }
  kern::BodyPtr both;
  if (!kern::GatherFaces({body.get(), triangle.get()}, both).ok()) return 0;
  body = std::move(both);
  return 1;
}

short BodyFromFacets(const MeshFacets& mesh, EntData* solid) {
  if (!solid || !mesh.vertices || !mesh.facets || mesh.vertexCount <= 0 || mesh.facetCount <= 0) return 0;
  std::vector<kern::BodyPtr> triangles;
  auto valid = [&](int i) { return i >= 0 && i < mesh.vertexCount; };
  // False stops the whole conversion, as for an index outside the vertices. Collinear corners
  // answer true without adding a sheet, so a thin facet costs itself and not the mesh.
  auto add = [&](int a, int b, int c) -> bool {
    if (!valid(a) || !valid(b) || !valid(c)) return false;
    const DPt3D& pa = mesh.vertices[a];
    const DPt3D& pb = mesh.vertices[b];
    const DPt3D& pc = mesh.vertices[c];
    if (Pt3DCollinear(D(pa), D(pb), D(pc))) return true;
    const DPt3D corners[3] = {pa, pb, pc};
    kern::BodyPtr triangle = MakeTriangleBody(corners);
    if (!triangle) return false;
    triangles.push_back(std::move(triangle));
    return true;
  };
  for (int f = 0; f < mesh.facetCount; ++f) {
    const int* i = mesh.facets[f];
    if (!add(i[0], i[1], i[2])) return 0;
    // Only -1 marks a triangle; another negative fourth index fails the range test. The facet 4,
    // 5, 6, 7 becomes 4, 5, 6 and 6, 7, 4, which both run in the facet's own corner order.
    if (i[3] != -1 && !add(i[2], i[3], i[0])) return 0;
  }
  // These are borrowed pointers, so `triangles` must stay alive until the sewing is done.
  std::vector<const kern::Body*> sheets;
  for (const auto& t : triangles) sheets.push_back(t.get());
  kern::BodyPtr sewn;
  const kern::Outcome outcome = kern::SewSheets(sheets, kSewTolerance, sewn);
  if (!outcome.ok()) {
    // An empty result is answered with a plain 0; other kernel errors are reported against the
    // solid.
    if (outcome.error != kern::err::EmptyBody) AcisReportOutcome(outcome, solid, nullptr);
    return 0;
  }
  kern::Body* body = sewn.release();
  ReplaceAcisEntity(solid, body, 0);
  // Starting below zero makes a measurement that writes nothing count as an open body.
  double volume = -1;
  GetAcisBodyVolume(GetAcisEntity(solid), &volume);
  return volume > 0 ? 2 : 1;
}

short BodyFromMesh(EntData* mesh, EntData* solid) {
  MeshFacets facets;
  if (!GetMeshFacets(mesh, &facets)) return 0;
  return BodyFromFacets(facets, solid);
}

short SetTrianglePlate(EntData* surface, const DPt3D points[3]) {
  if (!surface || !points || DPt3DCollinear(points[0], points[1], points[2])) return 0;
  kern::BodyPtr body = MakeTriangleBody(points);
  if (!body) return 0;
  ReplaceAcisEntity(surface, body.release(), 0);
  return 1;
}

short SetQuadPlate(EntData* surface, const DPt3D points[4]) {
  // Both halves along the diagonal from corner 0 to corner 2 must span a plane, matching the split
  // used for mesh facets.
  if (!surface || !points || DPt3DCollinear(points[0], points[1], points[2]) ||
      DPt3DCollinear(points[2], points[3], points[0]))
    return 0;
  kern::BodyPtr body = MakeQuadBody(points);
  if (!body) return 0;
  ReplaceAcisEntity(surface, body.release(), 0);
  return 1;
}
