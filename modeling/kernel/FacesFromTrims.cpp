#include "kernel/FacesFromTrims.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_Wire.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using namespace detail;

namespace {

// Points compared along each edge to tell whether its curves agree.
constexpr int kTrimSamples = 16;
// How far a vertex may lie from the curve ends that meet in it, in
// tolerances, before the trims count as inconsistent.
constexpr double kWidestVertexGap = 10;

// The part [first, last] of the parameter-plane form over [a, b] instead,
// turned round when reverse: the same trace, the same knots scaled.
NurbsCurve Reparametrized(const NurbsCurve& curve, double first, double last, double a, double b, bool reverse) {
  NurbsCurve out = curve;
  const double scale = (b - a) / (last - first);
  if (reverse) {
    std::reverse(out.poles.begin(), out.poles.end());
    std::reverse(out.weights.begin(), out.weights.end());
    std::reverse(out.knots.begin(), out.knots.end());
    for (double& k : out.knots) k = a + (last - k) * scale;
  } else {
    for (double& k : out.knots) k = a + (k - first) * scale;
  }
  return out;
}

Handle(Geom2d_BSplineCurve) TrimPlaneCurveOf(const NurbsCurve& form) {
  const Handle(Geom_BSplineCurve) spatial = SplineOfForm(form);
  const int n = spatial->NbPoles();
  TColgp_Array1OfPnt2d poles(1, n);
  TColStd_Array1OfReal weights(1, n);
  for (int i = 1; i <= n; ++i) {
    poles(i) = gp_Pnt2d(spatial->Pole(i).X(), spatial->Pole(i).Y());
    weights(i) = spatial->Weight(i);
  }
  TColStd_Array1OfReal knots(1, spatial->NbKnots());
  TColStd_Array1OfInteger multiplicities(1, spatial->NbKnots());
  spatial->Knots(knots);
  spatial->Multiplicities(multiplicities);
  return spatial->IsRational() ? new Geom2d_BSplineCurve(poles, weights, knots, multiplicities, spatial->Degree())
                               : new Geom2d_BSplineCurve(poles, knots, multiplicities, spatial->Degree());
}

class FaceBuilder {
 public:
  FaceBuilder(const Handle(Geom_BSplineSurface) & surface, double tolerance)
      : surface_(surface), tolerance_(tolerance) {
    builder_.MakeFace(face_, surface, Precision::Confusion());
  }

  const TopoDS_Face& Face() const { return face_; }

  // The vertex of the number, made at the point the first time; false when
  // the point lies too far from where it was made.
  bool Vertex(int id, const gp_Pnt& at, TopoDS_Vertex& out) {
    auto [it, made] = vertices_.try_emplace(id);
    if (made) {
      builder_.MakeVertex(it->second, at, tolerance_);
    } else {
      const double gap = BRep_Tool::Pnt(it->second).Distance(at);
      if (gap > kWidestVertexGap * tolerance_) return false;
      if (gap > BRep_Tool::Tolerance(it->second)) builder_.UpdateVertex(it->second, gap * 1.01);
    }
    out = it->second;
    return true;
  }

  // The largest distance between the model-space curve and the surface
  // along the parameter curve, over the edge's range.
  double Deviation(const Handle(Geom_Curve) & model, const Handle(Geom2d_Curve) & uv, double a, double b) const {
    double most = 0;
    for (int i = 0; i <= kTrimSamples; ++i) {
      const double t = a + (b - a) * i / kTrimSamples;
      const gp_Pnt2d p = uv->Value(t);
      most = std::max(most, model->Value(t).Distance(surface_->Value(p.X(), p.Y())));
    }
    return most;
  }

  // The edge of one trim, or of a seam's two (other: the trim running the
  // other way), along the first.
  bool Edge(const FaceTrim& trim, const FaceTrim* other, TopoDS_Edge& out) {
    if (trim.singular) return Degenerate(trim, out);
    const Handle(Geom_BSplineCurve) model = SplineOfForm(trim.model);
    if (trim.modelReversed) model->Reverse();
    const double a = model->FirstParameter(), b = model->LastParameter();
    const Handle(Geom2d_BSplineCurve) uv =
        TrimPlaneCurveOf(Reparametrized(trim.uv, trim.first, trim.last, a, b, false));
    Handle(Geom2d_BSplineCurve) back;
    if (other) back = TrimPlaneCurveOf(Reparametrized(other->uv, other->first, other->last, a, b, true));
    builder_.MakeEdge(out, model, tolerance_);
    if (other) builder_.UpdateEdge(out, uv, back, face_, tolerance_);
    else builder_.UpdateEdge(out, uv, face_, tolerance_);
    builder_.Range(out, a, b);
    TopoDS_Vertex start, end;
    if (!Vertex(trim.startVertex, model->Value(a), start) || !Vertex(trim.endVertex, model->Value(b), end))
      return false;
    builder_.Add(out, start.Oriented(TopAbs_FORWARD));
    builder_.Add(out, end.Oriented(TopAbs_REVERSED));
    double deviation = Deviation(model, uv, a, b);
    if (other) deviation = std::max(deviation, Deviation(model, back, a, b));
    if (deviation <= tolerance_) {
      builder_.UpdateEdge(out, std::max(Precision::Confusion(), 2 * deviation));
      return true;
    }
    // The parameter curves follow the model one only in their trace: they
    // are worked over to follow it point for point.
    builder_.SameParameter(out, Standard_False);
    BRepLib::SameParameter(out, tolerance_);
    return BRep_Tool::SameParameter(out) && BRep_Tool::Tolerance(out) <= kWidestVertexGap * tolerance_;
  }

 private:
  // A pole: an edge with no model curve, its parameter curve along the
  // bound the pole shrinks.
  bool Degenerate(const FaceTrim& trim, TopoDS_Edge& out) {
    if (trim.startVertex != trim.endVertex) return false;
    const Handle(Geom2d_BSplineCurve) uv = TrimPlaneCurveOf(trim.uv);
    const gp_Pnt2d at = uv->Value(trim.first);
    TopoDS_Vertex pole;
    if (!Vertex(trim.startVertex, surface_->Value(at.X(), at.Y()), pole)) return false;
    builder_.MakeEdge(out);
    builder_.UpdateEdge(out, uv, face_, tolerance_);
    builder_.Range(out, face_, trim.first, trim.last);
    builder_.Degenerated(out, Standard_True);
    builder_.Add(out, pole.Oriented(TopAbs_FORWARD));
    builder_.Add(out, pole.Oriented(TopAbs_REVERSED));
    return true;
  }

  Handle(Geom_BSplineSurface) surface_;
  double tolerance_;
  BRep_Builder builder_;
  TopoDS_Face face_;
  std::map<int, TopoDS_Vertex> vertices_;
};

// Points of each parameter curve in the loop's area and crossing checks.
constexpr int kLoopSamples = 8;

// The loop's points in the parameter plane, in its order; whether all its
// parameter curves are straight.
std::vector<gp_Pnt2d> LoopPoints(const TopoDS_Wire& wire, const TopoDS_Face& face, bool& straight) {
  std::vector<gp_Pnt2d> points;
  straight = true;
  for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
    const Handle(Geom2d_BSplineCurve) spline = Handle(Geom2d_BSplineCurve)::DownCast(curve);
    const bool line = !spline.IsNull() && spline->Degree() == 1 && spline->NbPoles() == 2;
    straight = straight && line;
    const int steps = line ? 1 : kLoopSamples;
    const bool reversed = edge.Orientation() == TopAbs_REVERSED;
    for (int i = 0; i < steps; ++i) {
      const double t = first + (last - first) * i / steps;
      points.push_back(curve->Value(reversed ? first + last - t : t));
    }
  }
  return points;
}

double SignedArea(const std::vector<gp_Pnt2d>& points) {
  double twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const gp_Pnt2d& a = points[i];
    const gp_Pnt2d& b = points[(i + 1) % points.size()];
    twice += a.X() * b.Y() - b.X() * a.Y();
  }
  return twice / 2;
}

// Whether two sides of the polygon that do not meet at a corner cross.
bool PolygonCrossesItself(const std::vector<gp_Pnt2d>& p) {
  const std::size_t n = p.size();
  const auto side = [](const gp_Pnt2d& a, const gp_Pnt2d& b, const gp_Pnt2d& c) {
    return (b.X() - a.X()) * (c.Y() - a.Y()) - (b.Y() - a.Y()) * (c.X() - a.X());
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const gp_Pnt2d &a = p[i], &b = p[(i + 1) % n], &c = p[j], &d = p[(j + 1) % n];
      if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
    }
  return false;
}

// Whether the face made is sound. A face of one loop, the common case, is
// checked here: the loop runs anticlockwise and does not cross itself (its
// edges' curves were checked as they were made). Faces with holes go
// through the library's full check, which also finds holes outside the
// outer loop or crossing it.
bool FaceIsSound(const TopoDS_Face& face, const std::vector<TopoDS_Wire>& wires) {
  bool straight = true;
  const std::vector<gp_Pnt2d> outer = LoopPoints(wires.front(), face, straight);
  if (!(SignedArea(outer) > 0)) return false;
  for (std::size_t i = 1; i < wires.size(); ++i) {
    bool ignored = true;
    if (!(SignedArea(LoopPoints(wires[i], face, ignored)) < 0)) return false;
  }
  if (wires.size() > 1) return BRepCheck_Analyzer(face).IsValid();
  if (straight) return !PolygonCrossesItself(outer);
  TopoDS_Edge first, second;
  const Handle(BRepCheck_Wire) check = new BRepCheck_Wire(wires.front());
  return check->SelfIntersect(face, first, second) == BRepCheck_NoError;
}

std::string TrimProblem(const FaceTrim& trim) {
  std::string bad = NurbsProblem(trim.uv);
  if (!bad.empty()) return "a parameter curve: " + bad;
  if (!std::isfinite(trim.first) || !std::isfinite(trim.last) || !(trim.first < trim.last))
    return "a trim's part of its curve is empty";
  if (trim.startVertex < 0 || trim.endVertex < 0) return "a trim has no vertices";
  if (trim.singular) return {};
  if (trim.edge < 0) return "a trim has no edge";
  bad = NurbsProblem(trim.model);
  if (!bad.empty()) return "a model curve: " + bad;
  return {};
}

}  // namespace

Outcome TrimmedFaceFromTrims(const NurbsSurface& surface, const std::vector<std::vector<FaceTrim>>& loops,
                             double tolerance, BodyPtr& out) {
  const std::string problem = NurbsSurfaceProblem(surface);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS surface is inconsistent: " + problem + ".");
  if (!std::isfinite(tolerance) || !(tolerance > 0)) return Fail(err::BadArgument, "The tolerance is not positive.");
  if (loops.empty()) return Fail(err::BadArgument, "The face has no loop.");
  // Where each edge's trims stand: a seam's second trim is made with its first.
  std::map<int, std::vector<const FaceTrim*>> byEdge;
  for (const std::vector<FaceTrim>& loop : loops) {
    if (loop.empty()) return Fail(err::BadArgument, "A trimming loop has no trim.");
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const std::string bad = TrimProblem(loop[i]);
      if (!bad.empty()) return Fail(err::BadArgument, "The trims are inconsistent: " + bad + ".");
      if (loop[i].endVertex != loop[(i + 1) % loop.size()].startVertex)
        return Fail(err::BadArgument, "A trimming loop does not close.");
      if (!loop[i].singular) byEdge[loop[i].edge].push_back(&loop[i]);
    }
  }
  for (const auto& [edge, trims] : byEdge)
    if (trims.size() > 2 || (trims.size() == 2 && trims[0]->modelReversed == trims[1]->modelReversed))
      return Fail(err::BadArgument, "An edge runs more than once the same way in the face.");
  return Guard([&]() -> Outcome {
    FaceBuilder made(SplineOfSurfaceForm(surface), tolerance);
    BRep_Builder builder;
    TopoDS_Face face = made.Face();
    std::map<int, TopoDS_Edge> seams;
    std::vector<TopoDS_Wire> wires;
    for (const std::vector<FaceTrim>& loop : loops) {
      TopoDS_Wire wire;
      builder.MakeWire(wire);
      for (const FaceTrim& trim : loop) {
        TopoDS_Edge edge;
        const std::vector<const FaceTrim*>* mates = trim.singular ? nullptr : &byEdge[trim.edge];
        if (mates && mates->size() == 2 && mates->at(1) == &trim) {
          // The seam made with its first trim, run the other way.
          builder.Add(wire, seams.at(trim.edge).Reversed());
          continue;
        }
        const FaceTrim* other = mates && mates->size() == 2 ? mates->at(1) : nullptr;
        if (!made.Edge(trim, other, edge)) return Fail(err::NotDone, "A trim's curves do not meet.");
        if (other) seams[trim.edge] = edge;
        builder.Add(wire, edge);
      }
      wire.Closed(Standard_True);
      builder.Add(face, wire);
      wires.push_back(wire);
    }
    BRepLib::UpdateTolerances(face);
    if (!FaceIsSound(face, wires)) return Fail(err::NotDone, "The trimmed face is not sound.");
    out = OneFaceSheet(face);
    return {};
  });
}

}  // namespace kern
