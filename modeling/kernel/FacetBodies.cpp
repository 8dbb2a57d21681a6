/*
 * Builds bodies from corner points or from the faces and edges of existing bodies. The modelling
 * library's builders run inside Guard, and their results are read only after the matching test for
 * success. Each function assigns out as the last step before its success return, so a returned
 * failure leaves the caller's body as it was.
 */
#include "kernel/FacetBodies.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/SewnShells.h"

namespace kern {

using namespace detail;

namespace {

// The corners span a triangle of positive area (relative to their size).
bool Spans(const gp_XYZ& a, const gp_XYZ& b, const gp_XYZ& c) {
  // The cross product's length is the longer side times the triangle's height over it, so the
  // final test asks whether that height exceeds ResAbs. Sides of 10 and 2 at a right angle compare
  // 20 with 10 * ResAbs.
  const gp_XYZ ab = b - a, ac = c - a;
  const double scale = std::max(ab.Modulus(), ac.Modulus());
  if (!(scale > ResAbs())) return false;
  return ab.Crossed(ac).Modulus() > ResAbs() * scale;
}

}  // namespace

Outcome PolygonSheet(const std::vector<Pt>& corners, BodyPtr& out) {
  if (corners.size() != 3 && corners.size() != 4)
    return Fail(err::BadArgument, "A facet has three or four corners.");
  const gp_XYZ a = ToXYZ(corners[0]), b = ToXYZ(corners[1]), c = ToXYZ(corners[2]);
  if (!Spans(a, b, c)) return Fail(err::BadArgument, "The facet's corners are collinear.");
  if (corners.size() == 4) {
    const gp_XYZ d = ToXYZ(corners[3]);
    // The second triangle lies across the diagonal a-c; a fourth corner that repeats a or c gives
    // it no area and is refused here.
    if (!Spans(c, d, a)) return Fail(err::BadArgument, "The facet's corners are collinear.");
    const gp_XYZ normal = (b - a).Crossed(c - a).Normalized();
    // The left side is the distance of d from the plane through a, b and c. The allowance is
    // ResAbs while d is within 1 of a and grows beyond that: at 50 units it is 50 * ResAbs.
    if (std::abs((d - a).Dot(normal)) > ResAbs() * std::max(1.0, (d - a).Modulus()))
      return Fail(err::BadArgument, "The facet's corners are not in one plane.");
  }
  return Guard([&]() -> Outcome {
    BRepBuilderAPI_MakePolygon polygon;
    for (const Pt& p : corners) polygon.Add(gp_Pnt(p.x, p.y, p.z));
    polygon.Close();
    if (!polygon.IsDone()) return Fail(err::NotDone);
    BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_True);
    if (!face.IsDone()) return Fail(err::NotDone);
    out = MakeBody(face.Face());
    return {};
  });
}

Outcome SewSheets(const std::vector<const Body*>& sheets, double tolerance, BodyPtr& out) {
  if (sheets.empty()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    BRepBuilderAPI_Sewing sewing(tolerance > 0 ? tolerance : 1e-6);
    int faces = 0;
    for (const Body* sheet : sheets) {
      if (!sheet) continue;
      for (TopExp_Explorer ex(Data(*sheet).shape, TopAbs_FACE); ex.More(); ex.Next(), ++faces)
        sewing.Add(ex.Current());
    }
    // Faces are counted, not sheets, so a list of null pointers or of bodies without faces is
    // refused as empty.
    if (faces == 0) return Fail(err::EmptyBody);
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull()) return Fail(err::NotDone);
    BRep_Builder builder;
    TopoDS_Compound result;
    builder.MakeCompound(result);
    AddSewnShells(sewn, builder, result);
    out = MakeBody(result);
    return {};
  });
}

}  // namespace kern

namespace kern {

Outcome GatherFaces(const std::vector<const Body*>& bodies, BodyPtr& out) {
  return detail::Guard([&]() -> Outcome {
    BRep_Builder builder;
    TopoDS_Compound result;
    builder.MakeCompound(result);
    int faces = 0;
    for (const Body* body : bodies) {
      if (!body) continue;
      for (TopExp_Explorer ex(detail::Data(*body).shape, TopAbs_FACE); ex.More(); ex.Next(), ++faces)
        builder.Add(result, ex.Current());
    }
    if (faces == 0) return Fail(err::EmptyBody);
    out = detail::MakeBody(result);
    return {};
  });
}

}  // namespace kern

namespace kern {

Outcome CoverPlanarWire(const Body& wire, BodyPtr& out) {
  const TopoDS_Shape& shape = detail::Data(wire).shape;
  if (shape.IsNull()) return Fail(err::EmptyBody);
  return detail::Guard([&]() -> Outcome {
    BRepBuilderAPI_MakeWire made;
    // Edges join in the explorer's order, each to the wire built so far. A body without edges also
    // fails the IsDone test, which must precede Wire().
    for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) made.Add(TopoDS::Edge(ex.Current()));
    if (!made.IsDone()) return Fail(err::BadArgument, "The edges do not form one wire.");
    if (!BRep_Tool::IsClosed(made.Wire())) return Fail(err::BadArgument, "The wire is not closed.");
    BRepBuilderAPI_MakeFace face(made.Wire(), Standard_True);
    if (!face.IsDone()) return Fail(err::BadArgument, "The wire is not flat.");
    out = detail::MakeBody(face.Face());
    return {};
  });
}

}  // namespace kern

namespace kern {

Outcome PolylineWire(const std::vector<Pt>& points, BodyPtr& out) {
  std::vector<gp_Pnt> kept;
  for (const Pt& p : points) {
    // Without this test a later point that is not a number would be dropped silently, because its
    // distance never compares greater than ResAbs.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return Fail(err::BadArgument, "A point of the polyline is not a number.");
    const gp_Pnt q(p.x, p.y, p.z);
    // Measured from the last kept point, so small steps add up: of points at 0, 0.6 and 1.2 times
    // ResAbs along a line, the middle one is dropped and the third kept.
    if (kept.empty() || kept.back().Distance(q) > ResAbs()) kept.push_back(q);
  }
  if (kept.size() < 2) return Fail(err::BadArgument, "A polyline needs two distinct points.");
  return Guard([&]() -> Outcome {
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt& p : kept) polygon.Add(p);
    if (!polygon.IsDone()) return Fail(err::NotDone);
    out = MakeBody(polygon.Wire());
    return {};
  });
}

}  // namespace kern
