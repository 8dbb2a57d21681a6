/*
 * Answers point questions by resolving references to shapes, checking the input and then
 * evaluating geometry inside Guard. The two face queries work through an adaptor that already
 * applies the face's placement, while the edge test takes the bare surface and moves its sample
 * points into that surface's frame instead.
 */
#include "kernel/SurfaceProbes.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <utility>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// Serves both as the resolution for finding a normal and as the shortest du that still gives a
// direction.
constexpr double kNoNormal = 1e-14;
// Six points from the start of the edge's curve to its end.
constexpr int kOnSurfaceSteps = 5;
// How far towards the middle of the face's parameters a curvature is taken
// where the surface has no normal, tried in turn.
constexpr double kPoleSteps[] = {1e-6, 1e-4, 1e-2};

// The kind is checked before the cast because TopoDS::Face throws on a shape of another type. A
// reference that resolves to nothing is reported as stale, whatever its kind.
Outcome ResolveFace(const Ref& face, TopoDS_Face& out) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (face.kind != RefKind::Face) return Fail(err::BadArgument);
  out = TopoDS::Face(shape);
  return {};
}

}  // namespace

Outcome FaceDerivatives(const Ref& face, double u, double v, Pt& point, Pt& du, Pt& dv) {
  TopoDS_Face f;
  if (Outcome resolved = ResolveFace(face, f); !resolved.ok()) return resolved;
  if (!std::isfinite(u) || !std::isfinite(v)) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    const BRepAdaptor_Surface surface(f);
    gp_Pnt p;
    gp_Vec d1u, d1v;
    surface.D1(u, v, p, d1u, d1v);
    point = ToPt(p.XYZ());
    du = ToPt(d1u.XYZ());
    dv = ToPt(d1v.XYZ());
    return {};
  });
}

Outcome FaceCurvatures(const Ref& face, double u, double v, Pt& point, Curvatures& out) {
  TopoDS_Face f;
  if (Outcome resolved = ResolveFace(face, f); !resolved.ok()) return resolved;
  if (!std::isfinite(u) || !std::isfinite(v)) return Fail(err::BadArgument);
  // Cleared first, so the early returns below leave zeros rather than a caller's old values.
  out = Curvatures{};
  return Guard([&]() -> Outcome {
    const BRepAdaptor_Surface surface(f);
    BRepLProp_SLProps props(surface, u, v, 2, kNoNormal);
    // Taken before the parameters may be shifted below, so the point stays the one asked for.
    point = ToPt(props.Value().XYZ());
    if (!props.IsNormalDefined() || !props.IsCurvatureDefined()) {
      // At a pole or an apex the derivatives vanish: the curvature there is
      // the limit of its neighbours', taken a little way into the face.
      double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
      BRepTools::UVBounds(f, u0, u1, v0, v1);
      for (const double step : kPoleSteps) {
        // Each step starts again from (u, v). With v = 0 on a face whose v runs from 0 to 10, the
        // first try is at v = 0.000005; the larger steps serve only if that fails.
        props.SetParameters(u + (0.5 * (u0 + u1) - u) * step, v + (0.5 * (v0 + v1) - v) * step);
        if (props.IsNormalDefined() && props.IsCurvatureDefined()) break;
      }
      if (!props.IsNormalDefined() || !props.IsCurvatureDefined()) return {};
    }
    // The properties measure against their own normal, which is the
    // surface's du x dv.
    out.first = props.MaxCurvature();
    out.second = props.MinCurvature();
    // Ordered by magnitude, not by sign: a cylinder of radius 5 with an outward normal has maximum
    // 0 and minimum -0.2, so -0.2 comes first.
    const bool minFirst = std::fabs(out.second) > std::fabs(out.first);
    if (minFirst) std::swap(out.first, out.second);
    if (props.IsUmbilic()) {
      const gp_Vec du = props.D1U();
      // gp_Dir throws on a zero vector; the curvatures are kept and the directions stay zero.
      if (du.Magnitude() <= kNoNormal) return {};
      const gp_Dir d(du);
      out.firstDirection = ToPt(d.XYZ());
      out.secondDirection = ToPt(props.Normal().Crossed(d).XYZ());
      return {};
    }
    gp_Dir maxDirection, minDirection;
    props.CurvatureDirections(maxDirection, minDirection);
    // The directions must follow the swap above, or each would belong to the other curvature.
    out.firstDirection = ToPt((minFirst ? minDirection : maxDirection).XYZ());
    out.secondDirection = ToPt((minFirst ? maxDirection : minDirection).XYZ());
    return {};
  });
}

bool EdgeLiesOnSurface(const Ref& edge, const Ref& face, double tolerance) {
  const TopoDS_Shape edgeShape = Resolve(edge);
  TopoDS_Face f;
  if (edgeShape.IsNull() || edge.kind != RefKind::Edge || !ResolveFace(face, f).ok()) return false;
  // Becomes true only after the last sample passes; each early return below leaves it false.
  bool lies = false;
  Guard([&]() -> Outcome {
    const TopoDS_Edge& e = TopoDS::Edge(edgeShape);
    // A degenerated edge has no curve in space to sample.
    if (BRep_Tool::Degenerated(e)) return {};
    TopLoc_Location location;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(f, location);
    if (surface.IsNull()) return {};
    const BRepAdaptor_Curve curve(e);
    // Surface returns the geometry without the face's placement, so the samples, which are in
    // model space, are taken back through its inverse.
    const gp_Trsf toSurface = location.Transformation().Inverted();
    const Handle(ShapeAnalysis_Surface) analysis = new ShapeAnalysis_Surface(surface);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    for (int i = 0; i <= kOnSurfaceSteps; ++i) {
      // Both ends are included: a curve from 0 to 10 is sampled at 0, 2, 4, 6, 8 and 10.
      const gp_Pnt p = curve.Value(first + (last - first) * i / kOnSurfaceSteps).Transformed(toSurface);
      // Called for its side effect: it projects the point and leaves the distance in Gap.
      analysis->ValueOfUV(p, tolerance * 0.1);
      // Written as a negation so that a gap that is not a number fails too.
      if (!(analysis->Gap() <= tolerance)) return {};
    }
    lies = true;
    return {};
  });
  return lies;
}

}  // namespace kern
