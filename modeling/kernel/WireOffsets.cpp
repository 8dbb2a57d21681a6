#include "kernel/WireOffsets.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeSegment.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <map>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

constexpr int kOffsetSamples = 8;

// An edge's curve running the edge's way over [first, last].
struct OffsetRunningCurve {
  Handle(Geom_Curve) curve;
  double first = 0, last = 0;
  bool ok() const { return !curve.IsNull() && last > first; }
  gp_Pnt At(double s) const { return curve->Value(first + s * (last - first)); }
};

OffsetRunningCurve Running(const TopoDS_Edge& edge) {
  OffsetRunningCurve r;
  r.curve = BRep_Tool::Curve(edge, r.first, r.last);
  if (r.curve.IsNull()) return r;
  if (edge.Orientation() == TopAbs_REVERSED) {
    const double f = r.curve->ReversedParameter(r.last), l = r.curve->ReversedParameter(r.first);
    r.curve = r.curve->Reversed();
    r.first = f, r.last = l;
  }
  return r;
}

// The edges of the shape as one wire in their order; a null wire when they
// do not join end to end.
TopoDS_Wire JoinedWire(const TopoDS_Shape& shape) {
  BRepBuilderAPI_MakeWire made;
  int edges = 0;
  for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next(), ++edges) {
    made.Add(TopoDS::Edge(ex.Current()));
    if (!made.IsDone()) return {};
  }
  return edges > 0 && made.IsDone() ? made.Wire() : TopoDS_Wire();
}

std::vector<TopoDS_Edge> InOrder(const TopoDS_Wire& wire) {
  std::vector<TopoDS_Edge> out;
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) out.push_back(ex.Current());
  return out;
}

// Whether every sample of the edges lies in the plane through the first
// with the normal, within a millionth of their extent.
bool Flat(const std::vector<TopoDS_Edge>& edges, const gp_Dir& normal) {
  std::vector<gp_Pnt> points;
  for (const TopoDS_Edge& e : edges) {
    const OffsetRunningCurve r = Running(e);
    if (!r.ok()) return false;
    for (int i = 0; i <= kOffsetSamples; ++i) points.push_back(r.At(i / static_cast<double>(kOffsetSamples)));
  }
  double extent = 0;
  for (const gp_Pnt& p : points) extent = std::max(extent, p.Distance(points.front()));
  const double tolerance = 1e-6 * std::max(1.0, extent);
  return std::all_of(points.begin(), points.end(), [&](const gp_Pnt& p) {
    return std::abs(gp_Vec(points.front(), p).Dot(gp_Vec(normal))) <= tolerance;
  });
}

// The offset of a line or a circle as a curve of its own kind, over the
// same parameters; null for other curves and for a circle shrunk to its
// centre.
Handle(Geom_Curve) ExactOffset(const OffsetRunningCurve& source, const OffsetRunningCurve& moved) {
  Handle(Geom_Curve) basis = source.curve;
  while (const Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(basis))
    basis = trimmed->BasisCurve();
  const gp_Pnt to = moved.At(0.5);
  if (const Handle(Geom_Line) line = Handle(Geom_Line)::DownCast(basis))
    return new Geom_Line(line->Lin().Translated(gp_Vec(source.At(0.5), to)));
  if (const Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(basis)) {
    gp_Circ shape = circle->Circ();
    const double radius = shape.Location().Distance(to);
    if (radius <= Precision::Confusion()) return {};
    shape.SetRadius(radius);
    return new Geom_Circle(shape);
  }
  return {};
}

PieceShape ShapeOf(const OffsetRunningCurve& r) {
  std::vector<gp_Pnt> s;
  for (int i = 0; i <= kOffsetSamples; ++i) s.push_back(r.At(i / static_cast<double>(kOffsetSamples)));
  const gp_Pnt a = s.front(), b = s.back(), m = s[kOffsetSamples / 2];
  double size = 0;
  for (const gp_Pnt& p : s) size = std::max(size, p.Distance(a));
  // Offsets of exact arcs come back as close fits.
  const double tolerance = 1e-5 * std::max(1.0, size);
  const gp_Vec chord(a, b);
  if (chord.Magnitude() > tolerance) {
    const gp_Dir along(chord);
    const bool straight = std::all_of(s.begin(), s.end(), [&](const gp_Pnt& p) {
      return gp_Vec(a, p).Crossed(gp_Vec(along)).Magnitude() <= tolerance;
    });
    if (straight) return PieceShape::Line;
  }
  // The circle through the ends and the middle, and every sample on it.
  const gp_Vec u(a, m), v(a, b);
  const gp_Vec n = u.Crossed(v);
  if (n.Magnitude() <= tolerance * tolerance) return PieceShape::Curve;
  const gp_Vec toCentre = (n.Crossed(u) * v.SquareMagnitude() + v.Crossed(n) * u.SquareMagnitude()) /
                          (2 * n.SquareMagnitude());
  const gp_Pnt centre = a.Translated(toCentre);
  const double radius = centre.Distance(a);
  const bool round = std::all_of(s.begin(), s.end(), [&](const gp_Pnt& p) {
    return std::abs(centre.Distance(p) - radius) <= tolerance &&
           std::abs(gp_Vec(a, p).Dot(n.Normalized())) <= tolerance;
  });
  return round ? PieceShape::Arc : PieceShape::Curve;
}

// The point of the shape nearest to p; false when none is found.
bool Nearest(const TopoDS_Shape& shape, const gp_Pnt& p, gp_Pnt& foot) {
  BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(p).Vertex(), shape);
  if (!distance.IsDone() || distance.NbSolution() < 1) return false;
  foot = distance.PointOnShape2(1);
  return true;
}

// What the modelling library made of a wire: its shape and, for each of
// its edges (by TShape), the index of the wire's edge it came from.
struct LibraryResult {
  TopoDS_Shape shape;
  std::map<const TopoDS_TShape*, int> source;
};

// The offset of the wire by the signed value of the modelling library (its
// own sense of side); a null shape when it makes none.
LibraryResult TryLibraryOffset(const TopoDS_Wire& wire, const std::vector<TopoDS_Edge>& edges, bool closed,
                               const gp_Pln& plane, GeomAbs_JoinType join, double value) {
  LibraryResult result;
  BRepOffsetAPI_MakeOffset offset;
  if (closed) {
    BRepBuilderAPI_MakeFace face(plane, wire, Standard_True);
    if (!face.IsDone()) return result;
    offset.Init(face.Face(), join, Standard_False);
  } else {
    offset.Init(join, Standard_True);
    offset.AddWire(wire);
  }
  offset.Perform(value);
  if (!offset.IsDone() || offset.Shape().IsNull() || !TopExp_Explorer(offset.Shape(), TopAbs_EDGE).More())
    return result;
  result.shape = offset.Shape();
  for (std::size_t i = 0; i < edges.size(); ++i)
    for (const TopoDS_Shape& made : offset.Generated(edges[i]))
      for (TopExp_Explorer ex(made, TopAbs_EDGE); ex.More(); ex.Next())
        result.source[ex.Current().TShape().get()] = static_cast<int>(i);
  return result;
}

LibraryResult LibraryOffset(const TopoDS_Wire& wire, const std::vector<TopoDS_Edge>& edges, bool closed,
                            const gp_Pln& plane, GeomAbs_JoinType join, double value) {
  // One attempt that throws must not cost the other joins and sides their try.
  try {
    return TryLibraryOffset(wire, edges, closed, plane, join, value);
  } catch (const Standard_Failure&) {
    return {};
  }
}

// The curve of consecutive pieces that came from one edge of the wire, as
// one B-spline; the first piece alone when they cannot be joined.
OffsetRunningCurve Joined(const std::vector<OffsetRunningCurve>& run) {
  if (run.size() == 1) return run.front();
  GeomConvert_CompCurveToBSplineCurve joined(new Geom_TrimmedCurve(run.front().curve, run.front().first,
                                                                   run.front().last));
  for (std::size_t i = 1; i < run.size(); ++i)
    if (!joined.Add(new Geom_TrimmedCurve(run[i].curve, run[i].first, run[i].last), Precision::Confusion()))
      return run.front();
  OffsetRunningCurve r;
  r.curve = joined.BSplineCurve();
  r.first = r.curve->FirstParameter();
  r.last = r.curve->LastParameter();
  return r;
}

// Pieces of an offset that came from one edge of the wire (its index; -1
// for the pieces of a corner).
struct OffsetRun {
  std::vector<OffsetRunningCurve> pieces;
  int source = -1;
};

OffsetRunningCurve Segment(const gp_Pnt& a, const gp_Pnt& b) {
  const GC_MakeSegment segment(a, b);
  const Handle(Geom_Curve) line(segment.Value());
  return OffsetRunningCurve{line, line->FirstParameter(), line->LastParameter()};
}

// Replaces each corner run between two pieces by the two pieces extended
// along their end tangents to where those meet; a corner whose tangents
// run parallel or meet behind a piece stays round.
void SharpenCorners(std::vector<OffsetRun>& runs, bool loop, const gp_Dir& normal) {
  const gp_Vec n(normal);
  const std::size_t fewest = loop ? 2 : 3;
  for (std::size_t i = 0; i < runs.size() && runs.size() >= fewest;) {
    const bool inside = (i > 0 && i + 1 < runs.size()) || loop;
    if (runs[i].source >= 0 || !inside) {
      ++i;
      continue;
    }
    OffsetRun& before = runs[(i + runs.size() - 1) % runs.size()];
    OffsetRun& after = runs[(i + 1) % runs.size()];
    const OffsetRunningCurve& a = before.pieces.back();
    const OffsetRunningCurve& b = after.pieces.front();
    gp_Pnt p, q;
    gp_Vec ta, tb;
    a.curve->D1(a.last, p, ta);
    b.curve->D1(b.first, q, tb);
    const double denom = ta.Crossed(tb).Dot(n);
    if (std::abs(denom) <= 1e-9 * ta.Magnitude() * tb.Magnitude()) {
      ++i;
      continue;
    }
    const double s = gp_Vec(p, q).Crossed(tb).Dot(n) / denom;
    const gp_Pnt x = p.Translated(ta * s);
    if (s < 0 || gp_Vec(q, x).Dot(tb) > 0) {
      ++i;
      continue;
    }
    if (p.Distance(x) > Precision::Confusion()) before.pieces.push_back(Segment(p, x));
    if (x.Distance(q) > Precision::Confusion()) after.pieces.insert(after.pieces.begin(), Segment(x, q));
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace

Outcome OffsetPlanarWire(const Body& wire, const Pt& normal, double distance, WireGap gap,
                         std::vector<WireOffsetPiece>& pieces) {
  const BodyData& source = Data(wire);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (!std::isfinite(distance) || std::abs(distance) <= ResAbs())
    return Fail(err::BadArgument, "The offset distance must not be zero.");
  if (!Finite(normal) || std::hypot(normal.x, normal.y, normal.z) <= 1e-12)
    return Fail(err::BadArgument, "The plane normal must not be zero.");
  return Guard([&]() -> Outcome {
    const TopoDS_Wire joined = JoinedWire(source.shape);
    if (joined.IsNull()) return Fail(err::BadArgument, "The curves do not join end to end.");
    const std::vector<TopoDS_Edge> edges = InOrder(joined);
    const gp_Dir n(normal.x, normal.y, normal.z);
    if (edges.empty() || !Flat(edges, n)) return Fail(err::BadArgument, "The curves do not lie in one plane.");
    TopoDS_Vertex v0, v1;
    TopExp::Vertices(joined, v0, v1);
    const bool closed = !v0.IsNull() && v0.IsSame(v1);
    const OffsetRunningCurve first = Running(edges.front());
    if (!first.ok()) return Fail(err::BadArgument, "The first curve has no shape.");
    const gp_Pln plane(first.At(0), n);
    // The side the offset must lie on: left of the first edge's middle.
    const gp_Pnt probe = first.At(0.5);
    const double h = 1e-3;
    gp_Vec tangent(first.At(0.5 - h), first.At(0.5 + h));
    if (tangent.Magnitude() <= 1e-12) return Fail(err::BadArgument, "The first curve has no direction.");
    const gp_Vec left = gp_Vec(n).Crossed(tangent).Normalized();
    const GeomAbs_JoinType join = gap == WireGap::Round ? GeomAbs_Arc : GeomAbs_Intersection;

    // The library extends only straight pieces to meet: with curved ones the
    // corners are rounded first and then made sharp along the pieces' end
    // tangents.
    std::vector<GeomAbs_JoinType> joins{join};
    if (join == GeomAbs_Intersection) joins.push_back(GeomAbs_Arc);
    LibraryResult result;
    bool sharpenCorners = false;
    for (const GeomAbs_JoinType tried : joins) {
      for (const double value : {distance, -distance}) {
        LibraryResult made = LibraryOffset(joined, edges, closed, plane, tried, value);
        gp_Pnt foot;
        if (made.shape.IsNull() || !Nearest(made.shape, probe, foot)) continue;
        if (gp_Vec(probe, foot).Dot(left) * distance > 0) {
          result = std::move(made);
          break;
        }
      }
      if (!result.shape.IsNull()) {
        sharpenCorners = tried != join;
        break;
      }
    }
    if (result.shape.IsNull()) return Fail(err::AlgorithmError, "The curves could not be offset as one chain.");

    std::vector<TopoDS_Edge> resultEdges;
    int resultWires = 0;
    for (TopExp_Explorer ex(result.shape, TopAbs_WIRE); ex.More(); ex.Next(), ++resultWires) {
      const std::vector<TopoDS_Edge> run = InOrder(TopoDS::Wire(ex.Current()));
      resultEdges.insert(resultEdges.end(), run.begin(), run.end());
    }
    if (resultEdges.empty()) return Fail(err::AlgorithmError, "The offset has no edges.");
    // The library cuts a piece where it pleases; the pieces that came from
    // one edge of the wire (its index; -1 for a corner's) are joined again.
    std::vector<OffsetRun> runs;
    for (const TopoDS_Edge& e : resultEdges) {
      const OffsetRunningCurve r = Running(e);
      if (!r.ok()) return Fail(err::AlgorithmError, "An offset piece has no shape.");
      const auto found = result.source.find(e.TShape().get());
      const int from = found == result.source.end() ? -1 : found->second;
      if (runs.empty() || from < 0 || from != runs.back().source) runs.push_back({{}, from});
      runs.back().pieces.push_back(r);
    }
    // A closed offset may begin inside the offset of an edge: its two ends
    // are one run.
    const bool loop = closed && resultWires == 1;
    if (loop && runs.size() > 1 && runs.front().source >= 0 && runs.front().source == runs.back().source) {
      runs.back().pieces.insert(runs.back().pieces.end(), runs.front().pieces.begin(), runs.front().pieces.end());
      runs.erase(runs.begin());
    }
    if (sharpenCorners) SharpenCorners(runs, loop, n);
    std::vector<OffsetRunningCurve> curves;
    std::vector<int> sources;
    for (const OffsetRun& run : runs) {
      curves.push_back(Joined(run.pieces));
      sources.push_back(run.source);
    }
    // OffsetRun the way of the wire: the piece nearest the probe goes along the
    // first edge's tangent.
    std::size_t nearest = 0;
    double best = -1;
    for (std::size_t i = 0; i < curves.size(); ++i) {
      gp_Pnt foot;
      BRepBuilderAPI_MakeEdge piece(curves[i].curve, curves[i].first, curves[i].last);
      if (!piece.IsDone() || !Nearest(piece.Edge(), probe, foot)) continue;
      if (best < 0 || foot.Distance(probe) < best) best = foot.Distance(probe), nearest = i;
    }
    // The nearest piece's direction where it passes the probe.
    const OffsetRunningCurve& near = curves[nearest];
    int closest = 0;
    for (int i = 1; i <= kOffsetSamples; ++i)
      if (near.At(i / static_cast<double>(kOffsetSamples)).Distance(probe) <
          near.At(closest / static_cast<double>(kOffsetSamples)).Distance(probe))
        closest = i;
    const int from = std::min(closest, kOffsetSamples - 1);
    const double along =
        gp_Vec(near.At(from / static_cast<double>(kOffsetSamples)), near.At((from + 1) / static_cast<double>(kOffsetSamples)))
            .Dot(tangent);
    const bool reverse = along < 0;
    if (reverse) {
      std::reverse(curves.begin(), curves.end());
      std::reverse(sources.begin(), sources.end());
      nearest = curves.size() - 1 - nearest;
      for (OffsetRunningCurve& r : curves) {
        const double f = r.curve->ReversedParameter(r.last), l = r.curve->ReversedParameter(r.first);
        r.curve = r.curve->Reversed();
        r.first = f, r.last = l;
      }
    }
    // A loop starts with the offset of the wire's first edge.
    if (loop) {
      const auto first = std::find(sources.begin(), sources.end(), 0);
      const std::size_t at = first != sources.end() ? static_cast<std::size_t>(first - sources.begin()) : nearest;
      std::rotate(curves.begin(), curves.begin() + static_cast<std::ptrdiff_t>(at), curves.end());
    }
    std::vector<WireOffsetPiece> made;
    for (const OffsetRunningCurve& r : curves) {
      BRepBuilderAPI_MakeEdge edge(r.curve, r.first, r.last);
      if (!edge.IsDone()) return Fail(err::AlgorithmError, "An offset piece could not be made.");
      WireOffsetPiece piece;
      piece.edge = MakeBody(edge.Edge(), BodyKind::Edge);
      piece.shape = ShapeOf(r);
      piece.start = ToPt(r.At(0));
      piece.middle = ToPt(r.At(0.5));
      piece.end = ToPt(r.At(1));
      made.push_back(std::move(piece));
    }
    pieces = std::move(made);
    return {};
  });
}

Outcome OffsetEdgeInPlane(const Ref& edge, const Pt& normal, double distance, WireOffsetPiece& piece) {
  if (!std::isfinite(distance) || std::abs(distance) <= ResAbs())
    return Fail(err::BadArgument, "The offset distance must not be zero.");
  if (!Finite(normal) || std::hypot(normal.x, normal.y, normal.z) <= 1e-12)
    return Fail(err::BadArgument, "The plane normal must not be zero.");
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const OffsetRunningCurve source = Running(TopoDS::Edge(shape));
    if (!source.ok()) return Fail(err::BadArgument, "The curve has no shape.");
    // The library moves along tangent ^ direction: against the normal that
    // is the left side.
    const gp_Dir away(-normal.x, -normal.y, -normal.z);
    Handle(Geom_Curve) moved =
        new Geom_OffsetCurve(new Geom_TrimmedCurve(source.curve, source.first, source.last), distance, away);
    OffsetRunningCurve r{moved, source.first, source.last};
    for (int i = 0; i <= kOffsetSamples; ++i) {
      const gp_Pnt p = r.At(i / static_cast<double>(kOffsetSamples));
      if (!std::isfinite(p.X()) || !std::isfinite(p.Y()) || !std::isfinite(p.Z()))
        return Fail(err::AlgorithmError, "The curve has no offset there.");
    }
    piece.shape = ShapeOf(r);
    if (const Handle(Geom_Curve) exact = ExactOffset(source, r); !exact.IsNull()) {
      r.curve = exact;
    } else if (piece.shape == PieceShape::Curve) {
      GeomConvert_ApproxCurve approx(moved, 1e-7, GeomAbs_C2, 200, 14);
      if (approx.HasResult()) {
        r.curve = approx.Curve();
        r.first = r.curve->FirstParameter();
        r.last = r.curve->LastParameter();
      }
    }
    BRepBuilderAPI_MakeEdge made(r.curve, r.first, r.last);
    if (!made.IsDone()) return Fail(err::AlgorithmError, "The offset edge could not be made.");
    piece.edge = MakeBody(made.Edge(), BodyKind::Edge);
    piece.start = ToPt(r.At(0));
    piece.middle = ToPt(r.At(0.5));
    piece.end = ToPt(r.At(1));
    return {};
  });
}

}  // namespace kern
