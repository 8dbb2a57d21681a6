/*
 * Draws lines on a face by sampling its parameter box and keeping what a 2D classifier finds on
 * the face. The iso line functions share one path: WithFaceSurface resolves the face and prepares
 * surface, bounds and classifier, ForEachPieceOfIso cuts one line into stretches, and the caller's
 * callback turns a stretch into a polyline or an edge. Silhouettes works apart from this: it looks
 * for sign changes of the normal against the line of sight on a grid, with a direct route for
 * cylinders in parallel views. EllipseEdge needs no face and builds its curve from the given axes.
 */
#include "kernel/Isolines.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Elips.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// Counts steps, not points: loops that run to it inclusive give 49 points a line, and the
// silhouette grid has 49 by 49 nodes.
constexpr int kIsolineSamples = 48;

}  // namespace

namespace {

struct FaceBounds {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

// Calls piece(curve, start, end) for every stretch of the iso line at c
// (constant u, or constant v) that lies inside the face, found by sampling.
template <class Piece>
void ForEachPieceOfIso(const Handle(Geom_Surface)& surface, const FaceBounds& b, BRepTopAdaptor_FClass2d& classifier,
                       bool constantU, double c, Piece& piece) {
  const Handle(Geom_Curve) iso = constantU ? surface->UIso(c) : surface->VIso(c);
  const double low = constantU ? b.v0 : b.u0, high = constantU ? b.v1 : b.u1;
  double start = 0;
  bool inside = false;
  for (int k = 0; k <= kIsolineSamples; ++k) {
    const double t = low + (high - low) * k / kIsolineSamples;
    const bool in = classifier.Perform(constantU ? gp_Pnt2d(c, t) : gp_Pnt2d(t, c)) != TopAbs_OUT;
    if (in && !inside) start = t;
    if (inside && (!in || k == kIsolineSamples)) {
      // A stretch ends at the last sample found inside, so it can fall short of the boundary by up
      // to one step. With bounds 0 to 48 and samples 10 to 20 inside, the exit is seen at 21 and
      // the piece runs from 10 to 20. A single inside sample has equal ends and gives no piece.
      const double end = in ? t : low + (high - low) * (k - 1) / kIsolineSamples;
      if (end > start) piece(iso, start, end);
    }
    inside = in;
  }
}

// Runs lines(surface, bounds, classifier) on the face's surface.
template <class Lines>
Outcome WithFaceSurface(const Ref& face, Lines lines) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Face& f = TopoDS::Face(shape);
    // The surface comes with the face's location applied, so points taken from it are in model
    // space.
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(f);
    if (surface.IsNull()) return Fail(err::NotDone);
    FaceBounds b;
    BRepTools::UVBounds(f, b.u0, b.u1, b.v0, b.v1);
    BRepTopAdaptor_FClass2d classifier(f, 1e-9);
    lines(surface, b, classifier);
    return {};
  });
}

// Calls piece(curve, start, end) for every stretch of the face's evenly
// spaced iso lines that lies inside the face.
template <class Piece>
Outcome ForEachIsoPiece(const Ref& face, int uCount, int vCount, Piece piece) {
  if (uCount < 0 || vCount < 0 || uCount > 1000 || vCount > 1000)
    return Fail(err::BadArgument, "Isoline counts run from 0 to 1000.");
  return WithFaceSurface(face, [&](const Handle(Geom_Surface)& surface, const FaceBounds& b,
                                   BRepTopAdaptor_FClass2d& classifier) {
    // Dividing by the count plus one keeps the lines off the box's own borders: three lines over 0
    // to 4 fall at 1, 2 and 3.
    for (int i = 1; i <= uCount; ++i)
      ForEachPieceOfIso(surface, b, classifier, true, b.u0 + (b.u1 - b.u0) * i / (uCount + 1), piece);
    for (int i = 1; i <= vCount; ++i)
      ForEachPieceOfIso(surface, b, classifier, false, b.v0 + (b.v1 - b.v0) * i / (vCount + 1), piece);
  });
}

}  // namespace

Outcome Isolines(const Ref& face, int uCount, int vCount, std::vector<std::vector<Pt>>& out) {
  out.clear();
  return ForEachIsoPiece(face, uCount, vCount, [&](const Handle(Geom_Curve)& iso, double start, double end) {
    std::vector<Pt> line;
    for (int k = 0; k <= kIsolineSamples; ++k) {
      const gp_Pnt p = iso->Value(start + (end - start) * k / kIsolineSamples);
      line.push_back({p.X(), p.Y(), p.Z()});
    }
    out.push_back(std::move(line));
  });
}

Outcome IsolineEdges(const Ref& face, int uCount, int vCount, std::vector<BodyPtr>& out) {
  out.clear();
  return ForEachIsoPiece(face, uCount, vCount, [&](const Handle(Geom_Curve)& iso, double start, double end) {
    BRepBuilderAPI_MakeEdge edge(iso, start, end);
    // A piece that makes no edge is left out and the call still succeeds.
    if (edge.IsDone()) out.push_back(MakeBody(edge.Edge(), BodyKind::Edge));
  });
}

Outcome IsoEdgesAt(const Ref& face, bool constantU, double fraction, std::vector<BodyPtr>& out) {
  out.clear();
  if (!(fraction >= 0 && fraction <= 1)) return Fail(err::BadArgument, "The fraction runs from 0 to 1.");
  auto piece = [&](const Handle(Geom_Curve)& iso, double start, double end) {
    BRepBuilderAPI_MakeEdge edge(iso, start, end);
    if (edge.IsDone()) out.push_back(MakeBody(edge.Edge(), BodyKind::Edge));
  };
  return WithFaceSurface(face, [&](const Handle(Geom_Surface)& surface, const FaceBounds& b,
                                   BRepTopAdaptor_FClass2d& classifier) {
    // With u from 2 to 6 a fraction of 0.25 gives the line at 3; 0 and 1 give the box's borders.
    const double c = constantU ? b.u0 + (b.u1 - b.u0) * fraction : b.v0 + (b.v1 - b.v0) * fraction;
    ForEachPieceOfIso(surface, b, classifier, constantU, c, piece);
  });
}

Outcome EllipseEdge(const Pt& centre, const Pt& normal, const Pt& majorAxis, double ratio, double t0, double t1,
                    BodyPtr& out) {
  const gp_Vec n(normal.x, normal.y, normal.z), major(majorAxis.x, majorAxis.y, majorAxis.z);
  const double radius = major.Magnitude();
  // The negated comparisons also refuse NaN, and the lengths must be known to be non-zero before
  // the vectors are normalised below.
  if (!(n.Magnitude() > 1e-14) || !(radius > 1e-14) || !(ratio > 0) || ratio > 1 + 1e-12)
    return Fail(err::BadArgument, "The ellipse is degenerate.");
  // gp_Ax2 would quietly turn a tilted major axis into the plane, giving another ellipse than the
  // one asked for.
  if (std::abs(n.Normalized().Dot(major.Normalized())) > 1e-9)
    return Fail(err::BadArgument, "The major axis must lie in the ellipse's plane.");
  return Guard([&]() -> Outcome {
    const gp_Ax2 axes(gp_Pnt(centre.x, centre.y, centre.z), gp_Dir(n), gp_Dir(major));
    Handle(Geom_Curve) curve;
    if (std::abs(ratio - 1) < 1e-12)
      curve = new Geom_Circle(axes, radius);
    else
      curve = new Geom_Ellipse(gp_Elips(axes, radius, radius * ratio));
    // The parameter starts at the major axis and is not the angle seen from the centre, save at
    // quarter turns: with radius 4 and ratio 0.5, pi/2 is the point 2 from the centre.
    const bool full = std::abs(t1 - t0) < 1e-12;
    BRepBuilderAPI_MakeEdge edge = full ? BRepBuilderAPI_MakeEdge(curve) : BRepBuilderAPI_MakeEdge(curve, t0, t1);
    if (!edge.IsDone()) return Fail(err::NotDone);
    out = MakeBody(edge.Edge(), BodyKind::Edge);
    return {};
  });
}

namespace {

// In a parallel view a cylinder turns away along the two rulings whose
// normal is across the line of sight: each is cut where it leaves the face.
void CylinderSilhouettes(const BRepAdaptor_Surface& adaptor, BRepTopAdaptor_FClass2d& classifier, const gp_Vec& look,
                         double u0, double u1, double v0, double v1, std::vector<std::array<Pt, 2>>& out) {
  const gp_Cylinder cylinder = adaptor.Cylinder();
  const gp_Ax3& axes = cylinder.Position();
  const double x = gp_Vec(axes.XDirection()).Dot(look), y = gp_Vec(axes.YDirection()).Dot(look);
  // Looking along the axis: the outline is the boundary, no silhouette.
  if (std::hypot(x, y) <= 1e-9 * look.Magnitude()) return;
  constexpr double kTurn = 2 * M_PI;
  constexpr int kSteps = kIsolineSamples;
  // The normal at u is cos(u) X + sin(u) Y, and its product with the look, x cos(u) + y sin(u), is
  // zero at atan2(-x, y) and half a turn on. Looking along X gives x = 1, y = 0 and so -pi/2 and
  // pi/2.
  const double first = std::atan2(-x, y);
  std::vector<double> rulings;
  for (double base : {first, first + M_PI})
    for (int k = -2; k <= 2; ++k) {
      // The face's range may start away from zero, so whole turns are added to bring the angle
      // into it: for a face from 6 to 8, pi/2 is kept as 7.85.
      const double u = base + k * kTurn;
      if (u < u0 - 1e-12 || u > u1 + 1e-12) continue;
      bool again = false;
      for (double seen : rulings) again = again || std::abs(seen - u) < 1e-9;
      if (!again) rulings.push_back(u);
    }
  auto point = [&](double u, double v) {
    const gp_Pnt p = adaptor.Value(u, v);
    return Pt{p.X(), p.Y(), p.Z()};
  };
  for (double u : rulings) {
    // Runs of steps along the ruling whose middles lie on the face.
    int start = -1;
    for (int j = 0; j <= kSteps; ++j) {
      // The extra pass at the end counts as outside and closes a run that reaches the border. If
      // the steps from 10 to 19 lie on the face, the segment spans step borders 10 to 20.
      const bool inside = j < kSteps && classifier.Perform(gp_Pnt2d(u, v0 + (v1 - v0) * (j + 0.5) / kSteps)) != TopAbs_OUT;
      if (inside && start < 0) start = j;
      if (!inside && start >= 0) {
        out.push_back({point(u, v0 + (v1 - v0) * start / kSteps), point(u, v0 + (v1 - v0) * j / kSteps)});
        start = -1;
      }
    }
  }
}

}  // namespace

Outcome Silhouettes(const Ref& face, const Pt& eye, const Pt& target, bool perspective,
                    std::vector<std::array<Pt, 2>>& out) {
  out.clear();
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  const gp_Vec look(target.x - eye.x, target.y - eye.y, target.z - eye.z);
  // In a perspective view the target has no part beyond this check.
  if (!(look.Magnitude() > 1e-14)) return Fail(err::BadArgument, "The eye is on the target.");
  return Guard([&]() -> Outcome {
    const TopoDS_Face& f = TopoDS::Face(shape);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(f);
    if (surface.IsNull()) return Fail(err::NotDone);
    const BRepAdaptor_Surface adaptor(f, Standard_False);
    if (adaptor.GetType() == GeomAbs_Plane) return {};
    double u0, u1, v0, v1;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    BRepTopAdaptor_FClass2d classifier(f, 1e-9);
    if (!perspective && adaptor.GetType() == GeomAbs_Cylinder) {
      CylinderSilhouettes(adaptor, classifier, look, u0, u1, v0, v1, out);
      return {};
    }
    constexpr int n = kIsolineSamples;
    const gp_Pnt eyePoint(eye.x, eye.y, eye.z);
    // Facing value at each grid node: the normal against the line of sight;
    // NaN where the normal is not defined.
    std::vector<double> facing(static_cast<size_t>((n + 1) * (n + 1)));
    GeomLProp_SLProps props(surface, 1, 1e-9);
    auto uAt = [&](double i) { return u0 + (u1 - u0) * i / n; };
    auto vAt = [&](double j) { return v0 + (v1 - v0) * j / n; };
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        props.SetParameters(uAt(i), vAt(j));
        double value = std::nan("");
        if (props.IsNormalDefined()) {
          // The normal is the surface's, not turned for a reversed face; turning it would flip the
          // signs throughout and leave the sign changes where they are.
          const gp_Vec sight = perspective ? gp_Vec(eyePoint, props.Value()) : look;
          value = gp_Vec(props.Normal()).Dot(sight);
        }
        facing[static_cast<size_t>(i * (n + 1) + j)] = value;
      }
    auto at = [&](int i, int j) { return facing[static_cast<size_t>(i * (n + 1) + j)]; };
    auto point = [&](double i, double j) {
      const gp_Pnt p = surface->Value(uAt(i), vAt(j));
      return Pt{p.X(), p.Y(), p.Z()};
    };
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        // Corners in order round the cell, and where the value crosses zero
        // on each side.
        const double corner[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
        const double ci[4] = {double(i), double(i + 1), double(i + 1), double(i)};
        const double cj[4] = {double(j), double(j), double(j + 1), double(j + 1)};
        std::array<double, 2> crossings[4];
        int count = 0;
        bool undefined = false;
        for (int k = 0; k < 4; ++k) {
          const double a = corner[k], b = corner[(k + 1) % 4];
          // One node without a normal drops the whole cell, since a crossing cannot be placed
          // against NaN.
          if (std::isnan(a) || std::isnan(b)) {
            undefined = true;
            break;
          }
          // Zero counts as positive here, so a and b differ when the line below divides by a - b.
          // With a = 3 and b = -1 the crossing sits 0.75 of the way along the side.
          if ((a < 0) == (b < 0)) continue;
          const double t = a / (a - b);
          crossings[count++] = {ci[k] + (ci[(k + 1) % 4] - ci[k]) * t, cj[k] + (cj[(k + 1) % 4] - cj[k]) * t};
        }
        if (undefined) continue;
        // Signs round a closed loop change an even number of times, so there are 0, 2 or 4
        // crossings; four make two segments, paired in the order found. The middle of a segment
        // decides whether the whole of it is kept.
        for (int k = 0; k + 1 < count; k += 2) {
          const double mi = (crossings[k][0] + crossings[k + 1][0]) / 2, mj = (crossings[k][1] + crossings[k + 1][1]) / 2;
          if (classifier.Perform(gp_Pnt2d(uAt(mi), vAt(mj))) == TopAbs_OUT) continue;
          out.push_back({point(crossings[k][0], crossings[k][1]), point(crossings[k + 1][0], crossings[k + 1][1])});
        }
      }
    return {};
  });
}

}  // namespace kern
