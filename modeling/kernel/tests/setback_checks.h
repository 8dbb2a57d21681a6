#pragma once
// Checks of corners set back: where the patch reaches outside the blended
// body, how far it misses its neighbours' tangent planes, and the body's
// volume measured apart from the library's.
#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/FaceQueries.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel_fixture.h"
#include "setback_volume_apart.h"

namespace setbacktest {

// Samples along each edge where the patch meets a neighbour: enough to see
// inside the sectors' first and last spans.
constexpr int kKinkSamples = 256;

inline double VolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-7, v).ok());
  return v;
}

// How far the patch's faces (the B-spline faces without ids) reach outside
// the blended body, at points spread over each: a corner set back only
// takes material off the blended body.
inline double WorstOutside(kern::Body& body, const kern::Body& blended) {
  const TopoDS_Shape& before = kern::detail::Data(blended).shape;
  BRepClass3d_SolidClassifier inside(before);
  double worst = 0;
  for (const kern::Ref& face : kern::Faces(body)) {
    if (kern::GetId(face) != -1) continue;
    const TopoDS_Face f = TopoDS::Face(kern::detail::Resolve(face));
    if (BRepAdaptor_Surface(f).GetType() != GeomAbs_BSplineSurface) continue;
    double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
    BRepTools::UVBounds(f, u1, u2, v1, v2);
    BRepAdaptor_Surface surface(f);
    for (int i = 0; i <= 20; ++i)
      for (int j = 0; j <= 20; ++j) {
        const gp_Pnt p = surface.Value(u1 + (u2 - u1) * (i + 0.5) / 21.5, v1 + (v2 - v1) * (j + 0.5) / 21.5);
        inside.Perform(p, 1e-7);
        if (inside.State() != TopAbs_OUT) continue;
        BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(p).Vertex(), before);
        worst = std::max(worst, distance.Value());
      }
  }
  return worst;
}

inline kern::Ref VertexAt(kern::Body& body, const kern::Pt& at) {
  for (const kern::Ref& vertex : kern::Vertices(body)) {
    kern::Pt p;
    if (kern::VertexPosition(vertex, p).ok() && std::hypot(p.x - at.x, p.y - at.y, p.z - at.z) < 1e-9) return vertex;
  }
  ADD_FAILURE() << "no vertex there";
  return {};
}

// The largest angle between the faces' normals along the edges where the
// patch must meet its neighbours tangentially: between its own sectors but
// along a crease (from one of `creaseStarts`: where an edge left sharp is
// cut), with the blends, and with the faces the patch does not crease
// against (a bevelled corner's patch creases against the body's own
// faces); the patch's sectors are the B-spline faces.
inline double WorstKink(kern::Body& body, const std::vector<gp_Pnt>& creaseStarts,
                        const std::function<bool(const TopoDS_Face&)>& creasesAgainst, bool everyCrease = false) {
  const TopoDS_Shape& shape = kern::detail::Data(body).shape;
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  const auto normal = [](const TopoDS_Face& face, const TopoDS_Edge& edge, double fraction) {
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
    const gp_Pnt2d uv = onFace->Value(first + (last - first) * fraction);
    BRepLProp_SLProps props(BRepAdaptor_Surface(face, Standard_False), uv.X(), uv.Y(), 1, 1e-12);
    gp_Dir n = props.Normal();
    if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
    return n;
  };
  double worst = 0;
  int edges = 0;
  for (int k = 1; k <= edgeFaces.Extent(); ++k) {
    const TopTools_ListOfShape& faces = edgeFaces(k);
    if (faces.Extent() != 2) continue;
    const TopoDS_Face a = TopoDS::Face(faces.First()), b = TopoDS::Face(faces.Last());
    const auto kind = [](const TopoDS_Face& f) { return BRepAdaptor_Surface(f).GetType(); };
    const bool aPatch = kind(a) == GeomAbs_BSplineSurface, bPatch = kind(b) == GeomAbs_BSplineSurface;
    if (!aPatch && !bPatch) continue;
    if (aPatch && bPatch) {
      bool crease = everyCrease;
      for (TopExp_Explorer v(edgeFaces.FindKey(k), TopAbs_VERTEX); v.More() && !crease; v.Next())
        for (const gp_Pnt& start : creaseStarts)
          crease = crease || BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).Distance(start) < 1e-6;
      if (crease) continue;  // the crease running on from a sharp edge
    }
    const TopoDS_Face& other = aPatch ? b : a;
    if (!(aPatch && bPatch) && creasesAgainst(other)) continue;
    ++edges;
    const TopoDS_Edge edge = TopoDS::Edge(edgeFaces.FindKey(k));
    for (int i = 0; i <= kKinkSamples; ++i) {
      const double f = static_cast<double>(i) / kKinkSamples;
      worst = std::max(worst, normal(a, edge, f).Angle(normal(b, edge, f)));
    }
  }
  EXPECT_GT(edges, 1);
  return worst;
}

// A slab `height` high on a parallelogram whose corner at the origin is
// `degrees` (its sides there `along` and `side` long).
inline kern::BodyPtr SlabAt(double degrees, double along, double side, double height) {
  const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
  kern::BodyPtr slab;
  EXPECT_TRUE(kern::Slab({{0, 0, 0}, {along, 0, 0}, {along + side * c, side * s, 0}, {side * c, side * s, 0}}, {0, 0, 1},
                         height, 0, slab)
                  .ok());
  kerntest::NumberItems(*slab, 1, 101);
  return slab;
}

// As above, every edge between two sectors a crease where `creased`.
inline double WorstKink(kern::Body& body, bool creased,
                        const std::function<bool(const TopoDS_Face&)>& creasesAgainst) {
  return WorstKink(body, {}, creasesAgainst, creased);
}

// No face: a rounded corner's patch is tangent to every face it meets.
inline bool NoFace(const TopoDS_Face&) { return false; }

// Whether the face is a plane across an axis (a block's or slab's own).
inline bool AxisAligned(const TopoDS_Face& face) {
  const BRepAdaptor_Surface surface(face);
  if (surface.GetType() != GeomAbs_Plane) return false;
  const gp_Dir n = surface.Plane().Axis().Direction();
  return std::fabs(n.X()) > 1 - 1e-9 || std::fabs(n.Y()) > 1 - 1e-9 || std::fabs(n.Z()) > 1 - 1e-9;
}

// A pyramid's apex edges (its apex at height / 2 on the z axis) in order
// round its axis.
inline std::vector<kern::Ref> ApexEdges(kern::Body& pyramid, double height) {
  std::vector<std::pair<double, kern::Ref>> around;
  for (const kern::Ref& e : kern::VertexEdges(VertexAt(pyramid, {0, 0, height / 2}))) {
    kern::Pt a, b;
    EXPECT_TRUE(kern::EdgePointAt(e, 0, a).ok() && kern::EdgePointAt(e, 1, b).ok());
    const kern::Pt& foot = a.z < b.z ? a : b;
    around.emplace_back(std::atan2(foot.y, foot.x), e);
  }
  std::sort(around.begin(), around.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<kern::Ref> edges;
  for (const auto& [angle, edge] : around) edges.push_back(edge);
  return edges;
}

}  // namespace setbacktest
