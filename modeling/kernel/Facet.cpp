#include "kernel/Facet.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Refinement.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/FaceMesh.h"
#include "kernel/src/FaceRefinement.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Mesher.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kFacetDegree = M_PI / 180;

// Nodes and normals in model space (with the surface parameters when asked
// for), triangles wound so that their normal points out of the material.
bool ReadFace(const TopoDS_Face& face, bool withParameters, FaceMesh& out) {
  TopLoc_Location location;
  const Handle(Poly_Triangulation)& mesh = BRep_Tool::Triangulation(face, location);
  if (mesh.IsNull() || mesh->NbTriangles() == 0 || mesh->NbNodes() == 0) return false;
  const gp_Trsf placement = location.Transformation();
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  const int nodeCount = mesh->NbNodes();
  out.nodes.resize(static_cast<size_t>(nodeCount));
  out.normals.assign(static_cast<size_t>(nodeCount), gp_XYZ(0, 0, 0));
  out.uv.clear();
  out.cells.clear();
  if (withParameters && mesh->HasUVNodes()) {
    out.uv.resize(static_cast<size_t>(nodeCount));
    for (int i = 1; i <= nodeCount; ++i) out.uv[static_cast<size_t>(i - 1)] = mesh->UVNode(i).XY();
  }
  for (int i = 1; i <= nodeCount; ++i) {
    gp_XYZ p = mesh->Node(i).XYZ();
    placement.Transforms(p);
    out.nodes[static_cast<size_t>(i - 1)] = p;
  }
  out.triangles.resize(static_cast<size_t>(mesh->NbTriangles()));
  for (int t = 1; t <= mesh->NbTriangles(); ++t) {
    int a, b, c;
    mesh->Triangle(t).Get(a, b, c);
    if (reversed) std::swap(b, c);
    out.triangles[static_cast<size_t>(t - 1)] = {a - 1, b - 1, c - 1};
  }
  // Normals from the surface where it has one; elsewhere (an apex, a
  // surface without parameters at the nodes) the mean of the triangles.
  std::vector<bool> known(static_cast<size_t>(nodeCount), false);
  TopLoc_Location surfaceLocation;
  const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, surfaceLocation);
  if (!surface.IsNull() && mesh->HasUVNodes()) {
    const gp_Trsf surfacePlacement = surfaceLocation.Transformation();
    GeomLProp_SLProps props(surface, 1, 1e-9);
    for (int i = 1; i <= nodeCount; ++i) {
      const gp_Pnt2d uv = mesh->UVNode(i);
      props.SetParameters(uv.X(), uv.Y());
      if (!props.IsNormalDefined()) continue;
      gp_Dir n = props.Normal();
      n.Transform(surfacePlacement);
      if (reversed) n.Reverse();
      out.normals[static_cast<size_t>(i - 1)] = n.XYZ();
      known[static_cast<size_t>(i - 1)] = true;
    }
  }
  for (const auto& t : out.triangles) {
    const gp_XYZ n = (out.nodes[static_cast<size_t>(t[1])] - out.nodes[static_cast<size_t>(t[0])])
                         .Crossed(out.nodes[static_cast<size_t>(t[2])] - out.nodes[static_cast<size_t>(t[0])]);
    for (int k : t)
      if (!known[static_cast<size_t>(k)]) out.normals[static_cast<size_t>(k)] += n;
  }
  for (int i = 0; i < nodeCount; ++i) {
    gp_XYZ& n = out.normals[static_cast<size_t>(i)];
    const double length = n.Modulus();
    n = length > 1e-300 ? n / length : gp_XYZ(0, 0, 1);
  }
  return true;
}

double Length(const gp_XYZ& a, const gp_XYZ& b) { return (b - a).Modulus(); }

bool NeedsSplit(const FaceMesh& mesh, double limit) {
  auto longer = [&](int a, int b) {
    return Length(mesh.nodes[static_cast<size_t>(a)], mesh.nodes[static_cast<size_t>(b)]) > limit;
  };
  for (const auto& t : mesh.triangles)
    if (longer(t[0], t[1]) || longer(t[1], t[2]) || longer(t[2], t[0])) return true;
  for (const auto& c : mesh.cells)
    if (longer(c[0], c[1]) || longer(c[1], c[2]) || longer(c[2], c[3]) || longer(c[3], c[0]) ||
        longer(c[0], c[2]))
      return true;
  return false;
}

// Splits every triangle whose longest side exceeds the limit into n x n
// triangles in its plane. The split count of a side depends on that side
// alone, and a triangle whose sides need different counts is split by the
// largest; shared sides of neighbours may then meet at different points, so
// the pieces stay in the triangle's plane (no gaps in a flat face; on a
// curved face the cracks stay below the surface tolerance).
void SplitLongTriangles(FaceMesh& mesh, double limit) {
  if (!(limit > 0)) return;
  if (!mesh.cells.empty() && NeedsSplit(mesh, limit)) DissolveCells(mesh);
  std::vector<std::array<int, 3>> kept;
  kept.reserve(mesh.triangles.size());
  for (const auto& t : mesh.triangles) {
    // Copies: the node lists grow below.
    const gp_XYZ a = mesh.nodes[static_cast<size_t>(t[0])];
    const gp_XYZ b = mesh.nodes[static_cast<size_t>(t[1])];
    const gp_XYZ c = mesh.nodes[static_cast<size_t>(t[2])];
    const double longest = std::max({Length(a, b), Length(b, c), Length(c, a)});
    const int n = static_cast<int>(std::ceil(longest / limit));
    if (n <= 1 || n > 64) {
      kept.push_back(t);
      continue;
    }
    const gp_XYZ na = mesh.normals[static_cast<size_t>(t[0])];
    const gp_XYZ nb = mesh.normals[static_cast<size_t>(t[1])];
    const gp_XYZ nc = mesh.normals[static_cast<size_t>(t[2])];
    // Grid point (i, j) with i + j <= n: a + (b - a) i / n + (c - a) j / n.
    std::vector<int> index(static_cast<size_t>((n + 1) * (n + 1)), -1);
    auto at = [&](int i, int j) -> int {
      int& slot = index[static_cast<size_t>(i * (n + 1) + j)];
      if (slot >= 0) return slot;
      if (i == 0 && j == 0) return slot = t[0];
      if (i == n && j == 0) return slot = t[1];
      if (i == 0 && j == n) return slot = t[2];
      const double wb = double(i) / n, wc = double(j) / n, wa = 1 - wb - wc;
      mesh.nodes.push_back(a * wa + b * wb + c * wc);
      gp_XYZ normal = na * wa + nb * wb + nc * wc;
      const double length = normal.Modulus();
      mesh.normals.push_back(length > 1e-300 ? normal / length : na);
      return slot = static_cast<int>(mesh.nodes.size() - 1);
    };
    for (int i = 0; i < n; ++i)
      for (int j = 0; i + j < n; ++j) {
        kept.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
        if (i + j + 1 < n) kept.push_back({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
      }
  }
  mesh.triangles = std::move(kept);
}

constexpr double kChordShareOfSize = 0.001;
constexpr double kLargestMesherAngle = 0.5 * M_PI;

double BoxDiagonal(const Body& body) {
  Box box;
  if (!BodyBox(body, false, box).ok() || box.empty) return 1;
  const double dx = box.high.x - box.low.x, dy = box.high.y - box.low.y, dz = box.high.z - box.low.z;
  const double diagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
  return diagonal > 0 ? diagonal : 1;
}

}  // namespace

void ResolveFacetParams(const Body& body, const FacetParams& params, double& deflection, double& angle) {
  deflection = params.surfaceTolerance;
  // Without a chord of its own the whole body's size is no bound on a
  // curved face: the angle decides.
  if (!(deflection > 0)) deflection = BoxDiagonal(body) * (params.normalToleranceAlone ? 1.0 : kChordShareOfSize);
  angle = (params.normalTolerance > 0 ? params.normalTolerance : 20) * kFacetDegree;
  // The mesher turns its nodes' normals by half its angle from one node to
  // the next; the tolerance is the turn between neighbouring facets.
  if (params.normalToleranceAlone) angle = std::min(2 * angle, kLargestMesherAngle);
}

Outcome Facet(Body& body, const FacetParams& params, FacetSink& sink) {
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  // Held for the whole run: the refinements stay as they are while in use.
  const RefinementPtr bodyRefinement = data.refinements.body;
  const FacetParams& bodyParams = bodyRefinement ? bodyRefinement->params : params;
  double deflection = 0, angle = 0;
  ResolveFacetParams(body, bodyParams, deflection, angle);
  // Cells are flat to the chord the size gives when no tolerance is set,
  // and edges as short as the mesher takes for that chord stay allowed.
  const bool ownChord = bodyParams.surfaceTolerance > 0;
  const double sizeChord = ownChord ? deflection : BoxDiagonal(body) * kChordShareOfSize;
  const double shortestEdge = !ownChord && bodyParams.normalToleranceAlone ? sizeChord * 0.1 : -1;
  return Guard([&]() -> Outcome {
    HeldMeshes meshes;
    meshes.Mesh(data.shape, deflection, angle, shortestEdge);
    const auto& faces = data.Map(TopAbs_FACE);
    FaceMesh mesh;
    for (int i = 1; i <= faces.Extent(); ++i) {
      const TopoDS_Face& face = TopoDS::Face(faces(i));
      const Ref ref = MakeRef(body, TopAbs_FACE, i);
      sink.BeginFace(ref);
      const RefinementPtr own = data.refinements.faces.empty() ? nullptr : FaceRefinement(data.refinements, face);
      const FacetParams& p = own ? own->params : bodyParams;
      const bool cells = p.quads || p.gridAspectRatio >= 1;
      if (!ReadFace(face, cells, mesh)) {
        sink.Counts(0, 0);
        continue;
      }
      if (cells) FindCells(mesh, sizeChord);
      LimitCellAspect(mesh, p.gridAspectRatio);
      SplitLongTriangles(mesh, p.splineMaxEdgeLength > 0 && IsFreeFormSurface(face) ? p.splineMaxEdgeLength
                                                                                     : p.maxEdgeLength);
      if (!p.quads) DissolveCells(mesh);
      const size_t polygons = mesh.triangles.size() + mesh.cells.size();
      if (!sink.Counts(static_cast<int>(polygons), static_cast<int>(mesh.nodes.size()))) continue;
      for (size_t k = 0; k < mesh.nodes.size(); ++k)
        sink.Node(static_cast<int>(k), ToPt(mesh.nodes[k]), ToPt(mesh.normals[k]));
      for (const auto& t : mesh.triangles) sink.Triangle(t[0], t[1], t[2]);
      for (const auto& c : mesh.cells) sink.Quad(c[0], c[1], c[2], c[3]);
    }
    return {};
  });
}

}  // namespace kern
