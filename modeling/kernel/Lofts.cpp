/*
 * Builds a surface body through an ordered list of sections, each a chain of edges or, at either
 * end, a point. LoftSections validates the list with Check, then picks a route from the number of
 * sections, their points, their laws and whether they ask tangency. Sections with neither law nor
 * tangency go to an ordinary skinned loft; the others go to a filled patch or to a spanned loft,
 * where each section hands over its faces, weight and leaving direction. Check has to run first,
 * because the later helpers resolve references without testing them and drop the reason when a law
 * cannot be parsed.
 */
#include "kernel/Lofts.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Extrema_ExtPC.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakeFilling.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BezierCurve.hxx>
#include <Precision.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "kernel/Laws.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"
#include "kernel/src/TangentLoft.h"

namespace kern {

using namespace detail;

namespace {

// Number of intervals the law's range is cut into; the loop using it includes both ends, so it
// takes 25 samples.
constexpr int kLawSamples = 24;

// Tangency needs an edge section with a non-zero weight and at least one edge that borders a face.
// Setting the section's own face is not enough when none of its edges has one.
bool AsksTangency(const LoftSection& section) {
  if (section.isPoint || section.weight == 0) return false;
  for (const Ref& edge : section.edges)
    if (!EdgeFaces(edge).empty()) return true;
  return false;
}

// Returns the first problem found, or an empty outcome when the whole list is usable.
Outcome Check(const std::vector<LoftSection>& sections) {
  if (sections.size() < 2) return Fail(err::BadArgument, "A loft needs at least two sections.");
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const LoftSection& section = sections[i];
    if (section.isPoint) {
      if (i != 0 && i + 1 != sections.size())
        return Fail(err::BadArgument, "A point can only be the first or the last section of a loft.");
    } else if (section.edges.empty()) {
      return Fail(err::BadArgument, "A section of the loft has no edges.");
    }
    // The edges of a point section are tested too, so a stale reference there refuses the loft
    // although the point is built from its coordinates.
    for (const Ref& edge : section.edges)
      if (edge.kind != RefKind::Edge || !IsValid(edge)) return Fail(err::StaleReference);
    if (!section.face.IsNull() && (section.face.kind != RefKind::Face || !IsValid(section.face)))
      return Fail(err::StaleReference);
    if (!std::isfinite(section.weight) || !std::isfinite(section.lawLow) || !std::isfinite(section.lawHigh) ||
        (section.isPoint && !(std::isfinite(section.point.x) && std::isfinite(section.point.y) &&
                              std::isfinite(section.point.z))))
      return Fail(err::BadArgument, "A section of the loft holds a value that is not a finite number.");
    // The law is parsed here to report a bad text with the parser's own reason; the result is
    // dropped and the law is parsed again where it is used.
    if (!section.law.empty()) {
      std::unique_ptr<Law> law;
      if (Outcome read = ParseLaw(section.law, 1, law); !read.ok()) return read;
    }
  }
  return {};
}

// A point never asks tangency, so it is plain exactly when it has no law.
bool Plain(const LoftSection& section) { return section.law.empty() && !AsksTangency(section); }

// The normal of the plane that every direction of the law over its range
// lies in; false when the directions span no plane or leave it.
bool LawPlaneNormal(const LoftSection& point, gp_Dir& normal) {
  std::unique_ptr<Law> law;
  if (!ParseLaw(point.law, 1, law).ok()) return false;
  std::vector<gp_Vec> directions;
  // Both ends of the range are sampled: with a range of 0 to 12 the parameter steps by 0.5 and the
  // last sample is 12.
  for (int i = 0; i <= kLawSamples; ++i) {
    const double t = point.lawLow + (point.lawHigh - point.lawLow) * i / kLawSamples;
    Pt d;
    if (!law->Evaluate(&t, d)) return false;
    const gp_Vec v(d.x, d.y, d.z);
    // A vector this short has no usable direction and cannot be normalised, so it is skipped
    // rather than failing the law.
    if (v.Magnitude() > 1e-9) directions.push_back(v.Normalized());
  }
  gp_Vec across;
  // The samples are unit vectors, so the cross product's length is the sine of their angle.
  // Samples parallel or opposite to the first give nearly zero and the search goes on to the next.
  for (std::size_t i = 1; i < directions.size() && across.Magnitude() < 1e-6; ++i)
    across = directions.front().Crossed(directions[i]);
  if (across.Magnitude() < 1e-6) return false;
  normal = gp_Dir(across);
  // The dot product is the sine of the angle by which a direction leaves the plane, so even a
  // slight departure at a sample refuses the law.
  for (const gp_Vec& v : directions)
    if (std::fabs(v.Dot(gp_Vec(normal))) > 1e-6) return false;
  return true;
}

// The face the section's edge is to be tangent to; null for none.
TopoDS_Face TangencyFace(const LoftSection& section, const Ref& edge) {
  // The section's own face takes precedence and then serves all its edges; otherwise each edge
  // uses the first face it borders. An edge without one yields null even when its section asks
  // tangency.
  if (!AsksTangency(section)) return {};
  if (!section.face.IsNull()) return TopoDS::Face(Resolve(section.face));
  const std::vector<Ref> faces = EdgeFaces(edge);
  return faces.empty() ? TopoDS_Face() : TopoDS::Face(Resolve(faces.front()));
}

// Tangency is settled edge by edge, so one section can mix edges that are merely passed through
// with edges that are met tangentially.
void AddBoundary(BRepOffsetAPI_MakeFilling& fill, const LoftSection& section) {
  for (const Ref& edge : section.edges) {
    const TopoDS_Edge e = TopoDS::Edge(Resolve(edge));
    const TopoDS_Face face = TangencyFace(section, edge);
    if (face.IsNull())
      fill.Add(e, GeomAbs_C0);
    else
      fill.Add(e, face, GeomAbs_G1);
  }
}

// Keeps the first face of the shape as a sheet and ignores further ones; out is left untouched
// when there is none.
Outcome FirstFace(const TopoDS_Shape& shape, const char* failure, BodyPtr& out) {
  for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
    out = OneFaceSheet(TopoDS::Face(f.Current()));
    return {};
  }
  return Fail(err::AlgorithmError, failure);
}

// A point loft that leaves the point tangent to the plane of its direction
// law, and its ring tangent to the ring's faces where tangency is asked:
// a fill of the ring through the point. The weights do not shape it.
Outcome FilledPointLoft(const LoftSection& ring, const LoftSection& point, BodyPtr& out) {
  BRepOffsetAPI_MakeFilling fill;
  AddBoundary(fill, ring);
  const gp_Pnt apex(point.point.x, point.point.y, point.point.z);
  // Without a law the patch has just to pass through the point, and its slope there is left free.
  if (point.law.empty()) {
    fill.Add(apex);
  } else {
    gp_Dir normal;
    if (!LawPlaneNormal(point, normal))
      return Fail(err::NotDone, "Only direction laws that stay in one plane are available for lofts to a point.");
    // The plane's origin is the apex, so parameters (0, 0) on this small square face are the apex
    // itself. That lets the next call ask for passing through the point and tangency to the plane
    // together.
    const BRepBuilderAPI_MakeFace support(gp_Pln(apex, normal), -1, 1, -1, 1);
    fill.Add(0, 0, support.Face(), GeomAbs_G1);
  }
  fill.Build();
  if (!fill.IsDone() || fill.Shape().IsNull()) return Fail(err::AlgorithmError, "The loft to the point could not be made.");
  return FirstFace(fill.Shape(), "The loft to the point gave no face.", out);
}

// The ends of the section's edges joined into one wire; false when they do
// not join or close on themselves.
bool OpenEnds(const LoftSection& section, gp_Pnt& start, gp_Pnt& end) {
  BRepBuilderAPI_MakeWire wire;
  for (const Ref& edge : section.edges) wire.Add(TopoDS::Edge(Resolve(edge)));
  if (!wire.IsDone()) return false;
  TopoDS_Vertex first, last;
  TopExp::Vertices(wire.Wire(), first, last);
  // A closed wire reports the same vertex for both ends.
  if (first.IsNull() || last.IsNull() || first.IsSame(last)) return false;
  start = BRep_Tool::Pnt(first);
  end = BRep_Tool::Pnt(last);
  // Catches a chain whose two end vertices are distinct but lie at the same place, which counts as
  // closed too.
  return start.Distance(end) > Precision::Confusion();
}

// The direction in which the loft leaves the section at its end point p:
// across the section in the plane its face is tangent to there, towards
// the other section; along the chord to the other section where the
// section asks no tangency.
gp_Vec LeavingDirection(const LoftSection& section, const gp_Pnt& p, const gp_Pnt& towards) {
  const gp_Vec chord(p, towards);
  for (const Ref& edge : section.edges) {
    const TopoDS_Face face = TangencyFace(section, edge);
    if (face.IsNull()) continue;
    const TopoDS_Edge e = TopoDS::Edge(Resolve(edge));
    TopoDS_Vertex first, last;
    TopExp::Vertices(e, first, last);
    // Looks for the edge that ends at p, since the direction must be taken where the side curve
    // starts and not elsewhere along the section.
    for (const TopoDS_Vertex& v : {first, last}) {
      if (v.IsNull() || BRep_Tool::Pnt(v).Distance(p) > Precision::Confusion()) continue;
      gp_Pnt on;
      gp_Vec tangent;
      BRepAdaptor_Curve(e).D1(BRep_Tool::Parameter(v, e), on, tangent);
      GeomAPI_ProjectPointOnSurf foot(p, BRep_Tool::Surface(face));
      if (foot.NbPoints() == 0) continue;
      double u = 0, w = 0;
      foot.LowerDistanceParameters(u, w);
      gp_Pnt at;
      gp_Vec du, dw;
      BRep_Tool::Surface(face)->D1(u, w, at, du, dw);
      // The surface normal crossed with the edge tangent lies in the tangent plane and square to
      // the edge. For a normal along z and a tangent along x it points along y.
      gp_Vec across = du.Crossed(dw).Crossed(tangent);
      if (across.Magnitude() < 1e-12) continue;
      across.Normalize();
      // The sign so far depends on how the surface and the edge are parametrised; the chord
      // settles it, so the direction heads for the other section.
      return across.Dot(chord) < 0 ? -across : across;
    }
  }
  // A chord of zero length cannot be normalised and is returned as it is.
  return chord.Magnitude() > 0 ? chord.Normalized() : chord;
}

// The cubic from p leaving along dp to q arriving against dq, each with its
// weight times a third of the chord.
TopoDS_Edge SideCurve(const gp_Pnt& p, const gp_Vec& dp, double wp, const gp_Pnt& q, const gp_Vec& dq, double wq) {
  // A cubic Bezier's end derivative is three times the step to the next pole, so a third of the
  // chord makes it the weight times the chord. With p at x = 0, q at x = 3, both directions along
  // z and weights 1 and 2, the inner poles are (0, 0, 1) and (3, 0, 2).
  const double third = p.Distance(q) / 3;
  TColgp_Array1OfPnt poles(1, 4);
  poles.SetValue(1, p);
  poles.SetValue(2, p.Translated(dp * (wp * third)));
  // The pole is added along dq, not subtracted, because dq leaves q back towards the first
  // section.
  poles.SetValue(3, q.Translated(dq * (wq * third)));
  poles.SetValue(4, q);
  return BRepBuilderAPI_MakeEdge(Handle(Geom_BezierCurve)(new Geom_BezierCurve(poles))).Edge();
}

// A section that asks no tangency counts as 1 whatever its weight, so a weight of 0 does not
// flatten its side. The sign of the weight is dropped.
double Magnitude(const LoftSection& section) { return AsksTangency(section) ? std::fabs(section.weight) : 1; }

// The loft's derivative across the sections where it passes a section with a
// direction law: the law's direction at the point (its parameter running
// from the law's low end at the section's start to its high end at its end,
// by length), the weight times the mean distance to the neighbouring
// sections long.
std::function<gp_Vec(const gp_Pnt&, const gp_Vec&)> LawLeaving(const LoftSection& section, const TopoDS_Wire& wire,
                                                                std::vector<TopoDS_Shape> neighbours) {
  // The returned function must be copyable, which a captured unique pointer would prevent, so the
  // law moves into a shared one.
  std::shared_ptr<Law> law;
  {
    std::unique_ptr<Law> read;
    if (!ParseLaw(section.law, 1, read).ok()) return {};
    law = std::move(read);
  }
  struct Piece {
    BRepAdaptor_Curve curve;
    bool reversed;
    double before;
    double length;
  };
  auto pieces = std::make_shared<std::vector<Piece>>();
  double total = 0;
  // The explorer visits the edges in connected order, so each piece can store the length of wire
  // before it.
  for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
    BRepAdaptor_Curve curve(ex.Current());
    const double length = GCPnts_AbscissaPoint::Length(curve);
    pieces->push_back({curve, ex.Current().Orientation() == TopAbs_REVERSED, total, length});
    total += length;
  }
  const double low = section.lawLow, high = section.lawHigh, weight = std::fabs(section.weight);
  return [=](const gp_Pnt& p, const gp_Vec&) {
    // Finds the nearest perpendicular foot over all pieces and turns it into a length along the
    // wire. When no piece gives a foot, the length stays 0 and the law is read at its low end.
    double best = 1e300, along = 0;
    for (const Piece& piece : *pieces) {
      Extrema_ExtPC foot(p, piece.curve);
      if (!foot.IsDone()) continue;
      for (int i = 1; i <= foot.NbExt(); ++i)
        if (foot.SquareDistance(i) < best) {
          best = foot.SquareDistance(i);
          const double u = foot.Point(i).Parameter();
          const double from = GCPnts_AbscissaPoint::Length(piece.curve, piece.curve.FirstParameter(), u);
          // A reversed edge is walked from its far end. With pieces 2 and 3 long, a foot 1 along
          // the reversed second curve lies at 2 + (3 - 1) = 4 of 5, so a law over 0 to 10 is read
          // at 8.
          along = piece.before + (piece.reversed ? piece.length - from : from);
        }
    }
    const double t = low + (high - low) * (total > 0 ? along / total : 0);
    Pt d;
    // A law that fails or gives no direction here yields a zero vector instead of an error.
    if (!law->Evaluate(&t, d)) return gp_Vec();
    gp_Vec direction(d.x, d.y, d.z);
    if (direction.Magnitude() < 1e-12) return gp_Vec();
    double reach = 0;
    const TopoDS_Vertex at = BRepBuilderAPI_MakeVertex(p);
    for (const TopoDS_Shape& other : neighbours) {
      BRepExtrema_DistShapeShape distance(at, other);
      reach += distance.IsDone() ? distance.Value() : 0;
    }
    // With weight 2 and neighbours at distances 3 and 5 the vector is 2 * 8 / 2 = 8 long. The list
    // of neighbours must not be empty, which holds for the callers because Check demands two
    // sections.
    return direction.Normalized() * (weight * reach / static_cast<double>(neighbours.size()));
  };
}

// A loft through every section, tangent to the faces of those that ask and
// along the direction laws of those that have one.
Outcome SpannedTangentLoft(const std::vector<LoftSection>& sections, BodyPtr& out) {
  // All wires and shapes are made before any span, because a law needs the shapes on both sides of
  // its section.
  std::vector<TopoDS_Wire> wires;
  std::vector<TopoDS_Shape> shapes;
  for (const LoftSection& section : sections) {
    if (section.isPoint) {
      // An empty wire holds the point's place so that wires, shapes and sections share one index.
      wires.emplace_back();
      shapes.push_back(BRepBuilderAPI_MakeVertex(gp_Pnt(section.point.x, section.point.y, section.point.z)).Vertex());
      continue;
    }
    BRepBuilderAPI_MakeWire wire;
    for (const Ref& edge : section.edges) wire.Add(TopoDS::Edge(Resolve(edge)));
    if (!wire.IsDone()) return Fail(err::BadArgument, "The edges of a section do not join end to end.");
    wires.push_back(wire.Wire());
    shapes.push_back(wires.back());
  }
  std::vector<TangentSection> spans;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const LoftSection& section = sections[i];
    TangentSection span;
    span.wire = wires[i];
    span.weight = Magnitude(section);
    if (section.isPoint) {
      span.isPoint = true;
      span.point = gp_Pnt(section.point.x, section.point.y, section.point.z);
      // The law's parameter runs along the neighbouring section, whose
      // points the loft runs from into this one.
      const std::size_t next = i == 0 ? 1 : i - 1;
      // The point is the sole neighbour passed, so the reach is the distance from a point of the
      // adjoining section to the apex.
      if (!section.law.empty()) span.leave = LawLeaving(section, wires[next], {shapes[i]});
      spans.push_back(std::move(span));
      continue;
    }
    // An end section has one neighbour and an inner one has two; the mean distance is taken over
    // those present.
    if (!section.law.empty()) {
      std::vector<TopoDS_Shape> neighbours;
      if (i > 0) neighbours.push_back(shapes[i - 1]);
      if (i + 1 < shapes.size()) neighbours.push_back(shapes[i + 1]);
      span.leave = LawLeaving(section, span.wire, neighbours);
    }
    // The wire keeps its edges' order; each finds its own face.
    for (BRepTools_WireExplorer ex(span.wire); ex.More(); ex.Next()) {
      TopoDS_Face face;
      // The comparison ignores orientation, as the wire may run an edge backwards. One entry is
      // pushed per wire edge, null where no tangency applies, which keeps the faces in step with
      // the wire.
      for (const Ref& edge : section.edges)
        if (Resolve(edge).IsSame(ex.Current())) face = TangencyFace(section, edge);
      span.faces.push_back(face);
    }
    spans.push_back(std::move(span));
  }
  TopoDS_Face face;
  if (Outcome made = TangentLoftFace(spans, face); !made.ok()) return made;
  out = OneFaceSheet(face);
  return {};
}

// Two open sections leave gaps at both ends, so two side curves complete the boundary before it is
// filled. Their end directions match the tangency asked, as a side at another slope would conflict
// with it in the corner.
Outcome FilledTwoSectionLoft(const LoftSection& a, const LoftSection& b, BodyPtr& out) {
  gp_Pnt a0, a1, b0, b1;
  if (!OpenEnds(a, a0, a1) || !OpenEnds(b, b0, b1)) return SpannedTangentLoft({a, b}, out);
  // Pairs the ends so that the sides do not cross. For a from (0, 0) to (1, 0) and b from (1, 1)
  // to (0, 1) the direct pairing sums to 2.83 and the crossed one to 2, so b's ends are swapped.
  if (a0.Distance(b0) + a1.Distance(b1) > a0.Distance(b1) + a1.Distance(b0)) std::swap(b0, b1);
  BRepOffsetAPI_MakeFilling fill;
  AddBoundary(fill, a);
  AddBoundary(fill, b);
  for (const auto& [p, q] : {std::pair(a0, b0), std::pair(a1, b1)}) {
    // Where the sections already meet there is no gap to bridge and no side curve is added.
    if (p.Distance(q) <= Precision::Confusion()) continue;
    const gp_Vec dp = LeavingDirection(a, p, q), dq = LeavingDirection(b, q, p);
    fill.Add(SideCurve(p, dp, Magnitude(a), q, dq, Magnitude(b)), GeomAbs_C0);
  }
  fill.Build();
  if (!fill.IsDone() || fill.Shape().IsNull()) return Fail(err::AlgorithmError, "The tangent loft could not be made.");
  return FirstFace(fill.Shape(), "The tangent loft gave no face.", out);
}

}  // namespace

// The order of the tests matters: each route relies on the earlier ones having taken the cases it
// does not handle.
Outcome LoftSections(const std::vector<LoftSection>& sections, BodyPtr& out) {
  if (Outcome checked = Check(sections); !checked.ok()) return checked;
  const bool toPoint = sections.size() == 2 && (sections[0].isPoint || sections[1].isPoint);
  if (toPoint && (!Plain(sections[0]) || !Plain(sections[1]))) {
    const LoftSection& point = sections[0].isPoint ? sections[0] : sections[1];
    const LoftSection& ring = sections[0].isPoint ? sections[1] : sections[0];
    // The filled patch reads no law from the ring, so a ring with one goes to the spanned loft
    // instead.
    if (!ring.law.empty()) return Guard([&]() -> Outcome { return SpannedTangentLoft(sections, out); });
    return Guard([&]() -> Outcome { return FilledPointLoft(ring, point, out); });
  }
  // Laws are tested before tangency because the two-section fill ignores them.
  for (const LoftSection& section : sections)
    if (!section.law.empty()) return Guard([&]() -> Outcome { return SpannedTangentLoft(sections, out); });
  if (sections.size() == 2 && !toPoint && (AsksTangency(sections[0]) || AsksTangency(sections[1])))
    return Guard([&]() -> Outcome { return FilledTwoSectionLoft(sections[0], sections[1], out); });
  // Reached with three or more sections, since pairs asking tangency have been dealt with above.
  for (const LoftSection& section : sections)
    if (AsksTangency(section)) return Guard([&]() -> Outcome { return SpannedTangentLoft(sections, out); });
  return Guard([&]() -> Outcome {
    // The flags ask for a shell rather than a solid, and for smooth surfaces rather than ruled
    // ones between sections.
    BRepOffsetAPI_ThruSections loft(Standard_False, Standard_False);
    // Lets the algorithm align the wires' starting points and directions, without which the
    // surface could twist between sections.
    loft.CheckCompatibility(Standard_True);
    for (const LoftSection& section : sections) {
      if (section.isPoint) {
        loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(section.point.x, section.point.y, section.point.z)));
        continue;
      }
      BRepBuilderAPI_MakeWire wire;
      for (const Ref& edge : section.edges) wire.Add(TopoDS::Edge(Resolve(edge)));
      if (!wire.IsDone()) return Fail(err::BadArgument, "The edges of a section do not join end to end.");
      loft.AddWire(wire.Wire());
    }
    loft.Build();
    if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::AlgorithmError, "The loft could not be made.");
    out = MakeBody(loft.Shape());
    return {};
  });
}

}  // namespace kern
