/*
 * Rounds one edge of a body with the strip left by a rolling ball, and returns the result as a new
 * body. The edge is first read into a corner record whose convex flag decides which side the ball
 * sits on and how the strip's ends are closed. One split then cuts the edge's faces and the end
 * faces with plain copies of the strip's edges, probe points pick out the pieces to drop, and
 * sewing joins the rest to the strip. A history ties the new faces to the old ones so that
 * attributes can be carried over.
 */
#include "kernel/RollingBall.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom2d_Curve.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <gce_MakeCirc.hxx>
#include <gp_Lin.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/src/BallStrip.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/EdgeIdRecovery.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SewnShells.h"

namespace kern {

using namespace detail;

namespace {

// Arcs the strip is lofted through: along a straight edge the strip is a
// cylinder and a few suffice; round a curve they keep its fit close.
constexpr int kStraightSections = 9;
constexpr int kCurvedSections = 33;
// Faces whose normals are nearer than this at the edge meet smoothly.
constexpr double kSmooth = 1e-6;

// The looser tolerance for shapes computed apart from each other: ten times BallTolerance for the
// split, the on-surface test and the closed-ring test. Sewing goes ten times wider still.
double Fuzz() { return BallTolerance() * 10; }

// The edge as it runs in the face.
TopoDS_Edge InFace(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  // IsSame ignores orientation, so the edge is found whichever way it was picked, and the copy
  // returned has the direction the face gives it. ReadCorner depends on that direction. An edge
  // the face does not have comes back as it was passed.
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
    if (ex.Current().IsSame(edge)) return TopoDS::Edge(ex.Current());
  return edge;
}

// The face's outward unit normal at the edge's parameter.
gp_Vec NormalAt(const TopoDS_Edge& edge, const TopoDS_Face& face, double t) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(InFace(edge, face), face, first, last);
  // A zero vector stands for no normal, here and where the surface's derivatives vanish or run
  // parallel, as at a cone's tip. ReadCorner tells it from a unit normal by a length under 0.5.
  if (pcurve.IsNull()) return {};
  const gp_Pnt2d uv = pcurve->Value(t);
  gp_Pnt p;
  gp_Vec du, dv;
  BRepAdaptor_Surface(face, Standard_False).D1(uv.X(), uv.Y(), p, du, dv);
  gp_Vec n = du.Crossed(dv);
  if (n.Magnitude() < 1e-12) return {};
  // The cross product follows the surface alone. A reversed face has its outside on the other
  // side, so the normal must be turned with it.
  if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
  return n.Normalized();
}

struct BallCorner {
  TopoDS_Face a, b;
  // Take a box's top face with normal +z and the edge running along +y in it: na x along is -x,
  // which leads into the face, and the side face's normal +x gives -1, so the edge is convex. A
  // wall facing -x would give +1, a concave edge.
  bool convex = false;
  gp_Pnt point;    // on the edge, half way along it
  gp_Vec outward;  // between the faces' normals there
};

Outcome ReadCorner(const TopoDS_Edge& edge, const TopTools_ListOfShape& faces, BallCorner& corner) {
  std::vector<TopoDS_Face> distinct;
  // A seam edge has one face on both sides and leaves a single entry, while an edge shared by
  // three faces leaves three; both are refused below.
  for (const TopoDS_Shape& f : faces)
    if (distinct.empty() || !distinct.front().IsSame(f)) distinct.push_back(TopoDS::Face(f));
  if (distinct.size() != 2 || BRep_Tool::Degenerated(edge))
    return Fail(err::BadArgument, "A rolling-ball round needs an edge between two faces.");
  corner.a = distinct[0];
  corner.b = distinct[1];
  double first = 0, last = 0;
  BRep_Tool::Range(edge, first, last);
  const double t = (first + last) / 2;
  const TopoDS_Edge inA = InFace(edge, corner.a);
  gp_Vec along;
  BRepAdaptor_Curve(inA).D1(t, corner.point, along);
  // The curve's tangent takes no account of the edge's orientation, so it is turned by hand. With
  // the wrong sign, convex and concave would change places.
  if (inA.Orientation() == TopAbs_REVERSED) along.Reverse();
  const gp_Vec na = NormalAt(edge, corner.a, t), nb = NormalAt(edge, corner.b, t);
  if (na.Magnitude() < 0.5 || nb.Magnitude() < 0.5 || along.Magnitude() < 1e-12)
    return Fail(err::AlgorithmError, "The faces of the edge have no normal where it runs.");
  // Opposite normals have a zero cross product too, so this test also keeps na + nb from vanishing
  // before it is normalised.
  if (na.Crossed(nb).Magnitude() < kSmooth)
    return Fail(err::BadArgument, "The faces of the edge meet smoothly: there is no corner to round.");
  // Face a lies to the left of the edge as it runs in a, seen from outside.
  corner.convex = na.Crossed(along).Dot(nb) < 0;
  corner.outward = (na + nb).Normalized();
  return {};
}

// The sum of the two vectors from the centre to the contacts points half way between them because
// both have the same length, and it is then set to the radius. The contacts must not lie opposite
// each other across the centre, where that sum is zero.
gp_Pnt ArcMiddle(const BallContact& at, double radius) {
  const gp_Vec bisector = gp_Vec(at.centre, at.first) + gp_Vec(at.centre, at.second);
  return at.centre.Translated(bisector.Normalized() * radius);
}

// The strip's edge nearest the point.
TopoDS_Edge NearestEdge(const TopoDS_Shape& shape, const gp_Pnt& p) {
  TopoDS_Edge best;
  double nearest = 1e300;
  for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(e, first, last);
    if (curve.IsNull()) continue;
    // Middles are compared because neighbouring edges share their end points, which would leave a
    // tie. Edges without a curve in space are passed over, and the result is null when no other
    // edge is found.
    const double d = curve->Value((first + last) / 2).Distance(p);
    if (d < nearest) {
      nearest = d;
      best = e;
    }
  }
  return best;
}

// Tests the unbounded surface under the face, not its outline, so a point outside the face's
// borders still counts. A concave round needs this, as its arc lies beyond the end face's present
// outline.
bool OnSurface(const TopoDS_Face& face, const gp_Pnt& p) {
  GeomAPI_ProjectPointOnSurf foot(p, BRep_Tool::Surface(face));
  return foot.IsDone() && foot.NbPoints() > 0 && foot.LowerDistance() < Fuzz();
}

// Whether the point, laid onto the face's surface, falls inside the face.
bool FaceHolds(const TopoDS_Face& face, const gp_Pnt& p) {
  GeomAPI_ProjectPointOnSurf foot(p, BRep_Tool::Surface(face));
  if (!foot.IsDone() || foot.NbPoints() == 0) return false;
  double u = 0, v = 0;
  foot.LowerDistanceParameters(u, v);
  // A point on the outline is ON, not IN, and counts as outside, so probes have to be well inside
  // the piece they are meant to find.
  return BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), BallTolerance()).State() == TopAbs_IN;
}


// One end of the strip: the face across it, and for a concave edge the cap
// that closes the round's end in that face's plane.
struct BallEnd {
  TopoDS_Face face;
  TopoDS_Edge arc;
  gp_Pnt corner, middle;
  // Stays null for a convex edge, where the end face is only cut; the sewing step adds it only
  // when it is set.
  TopoDS_Face cap;
  TopTools_ListOfShape capEdges;
};

Outcome ReadEnd(const BallContact& at, double radius, const TopoDS_Shape& strip, const TopoDS_Edge& edge,
                const BallCorner& corner, const TopTools_IndexedDataMapOfShapeListOfShape& vertexFaces, BallEnd& end) {
  end.middle = ArcMiddle(at, radius);
  end.arc = NearestEdge(strip, end.middle);
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last);
  // The strip's start need not lie at the edge's first vertex, so the vertex is chosen by distance
  // to the arc's middle.
  const TopoDS_Vertex& vertex =
      BRep_Tool::Pnt(first).Distance(end.middle) <= BRep_Tool::Pnt(last).Distance(end.middle) ? first : last;
  end.corner = BRep_Tool::Pnt(vertex);
  const int index = vertexFaces.FindIndex(vertex);
  if (index > 0)
    for (const TopoDS_Shape& f : vertexFaces(index)) {
      const TopoDS_Face& face = TopoDS::Face(f);
      if (face.IsSame(corner.a) || face.IsSame(corner.b)) continue;
      // Both ends of the arc and its middle must lie on the surface, since a surface through the
      // two contacts alone could still miss the arc. If several faces qualify, the last one in the
      // list is taken.
      if (OnSurface(face, at.first) && OnSurface(face, at.second) && OnSurface(face, end.middle)) end.face = face;
    }
  if (end.face.IsNull() || end.arc.IsNull())
    return Fail(err::NotDone, "The round ends where no face through the edge's end can close it.");
  // At a convex edge the arc alone cuts the corner off the end face, so no cap is needed.
  if (corner.convex) return {};
  if (BRepAdaptor_Surface(end.face, Standard_False).GetType() != GeomAbs_Plane)
    return Fail(err::NotDone, "A round of a concave edge can only end on flat faces.");
  TopoDS_Vertex from, to;
  TopExp::Vertices(end.arc, from, to);
  // The cap is bounded by the arc and two straight edges that meet at the edge's end point. Those
  // two edges also serve as cutting tools, so that the end face's outline gets corners where the
  // cap has its own.
  const TopoDS_Vertex tip = BRepBuilderAPI_MakeVertex(end.corner);
  const TopoDS_Edge down = BRepBuilderAPI_MakeEdge(to, tip), up = BRepBuilderAPI_MakeEdge(tip, from);
  BRepBuilderAPI_MakeWire wire(end.arc, down, up);
  if (!wire.IsDone()) return Fail(err::AlgorithmError, "The end of the round could not be closed.");
  BRepBuilderAPI_MakeFace cap(BRepAdaptor_Surface(end.face, Standard_False).Plane(), wire.Wire());
  if (!cap.IsDone()) return Fail(err::AlgorithmError, "The end of the round could not be closed.");
  end.cap = cap.Face();
  end.capEdges.Append(down);
  end.capEdges.Append(up);
  return {};
}

// The edge as a line or an arc where its curve is one: the splits cut faces
// along those much faster than along splines, and
// sewing joins the pieces to the strip's own edge.
TopoDS_Shape Plainest(const TopoDS_Edge& edge) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return edge;
  const gp_Pnt a = curve->Value(first), b = curve->Value(last);
  const double chord = a.Distance(b);
  // A closed or nearly closed edge has no usable chord, and its three sample points would not fix
  // a circle, so it is used as it is.
  if (chord < Fuzz()) return edge;
  TopoDS_Vertex from, to;
  TopExp::Vertices(edge, from, to);
  const auto follows = [&](const auto& distance) {
    // Tests the 15 points at sixteenths of the range. The ends are left out because the line and
    // the circle are built through them.
    for (int k = 1; k < 16; ++k)
      if (distance(curve->Value(first + (last - first) * k / 16)) > Precision::Confusion()) return false;
    return true;
  };
  const gp_Lin line(a, gp_Vec(a, b));
  if (follows([&](const gp_Pnt& p) { return line.Distance(p); })) {
    BRepBuilderAPI_MakeEdge straight(from, to);
    return straight.IsDone() ? TopoDS_Shape(straight.Edge()) : TopoDS_Shape(edge);
  }
  const gp_Pnt middle = curve->Value((first + last) / 2);
  gce_MakeCirc circle(a, middle, b);
  if (!circle.IsDone() || !follows([&](const gp_Pnt& p) { return circle.Value().Distance(p); })) return edge;
  // The circle test holds for either of the two arcs between a and b; passing through the middle
  // point picks the one the edge follows.
  GC_MakeArcOfCircle arc(a, middle, b);
  if (!arc.IsDone()) return edge;
  BRepBuilderAPI_MakeEdge round(arc.Value(), from, to);
  return round.IsDone() ? TopoDS_Shape(round.Edge()) : TopoDS_Shape(edge);
}

// The point half way between where the ball touches the face at the middle
// of the strip and the edge: inside the band the round takes away.
gp_Pnt BandProbe(const gp_Pnt& contact, const TopoDS_Edge& edge) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  GeomAPI_ProjectPointOnCurve foot(contact, curve, first, last);
  if (foot.NbPoints() == 0) return contact;
  // With the contact 2 away from the edge, the probe lies 1 away from both borders of the band. On
  // a curved face this point leaves the surface, and FaceHolds projects it back.
  return contact.Translated(gp_Vec(contact, foot.NearestPoint()) * 0.5);
}

}  // namespace

Outcome RollingBallFillet(const Body& body, const Ref& edge, double radius, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (edge.owner != &body || edge.kind != RefKind::Edge) return Fail(err::BadArgument, "A rolling-ball round needs an edge of the body.");
  // The finite test is needed as well, because a NaN compares false with zero and would pass the
  // second test.
  if (!std::isfinite(radius) || radius <= 0) return Fail(err::BadArgument, "A rounding radius must be above zero.");
  const TopoDS_Shape picked = Resolve(edge);
  if (picked.IsNull()) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Edge& e = TopoDS::Edge(picked);
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces, vertexFaces;
    // Each face is listed once per edge even when the edge occurs twice in it, which is how
    // ReadCorner recognises a seam.
    TopExp::MapShapesAndUniqueAncestors(source.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    TopExp::MapShapesAndUniqueAncestors(source.shape, TopAbs_VERTEX, TopAbs_FACE, vertexFaces);
    BallCorner corner;
    if (Outcome read = ReadCorner(e, edgeFaces.FindFromKey(e), corner); !read.ok()) return read;

    // A point on the side where the ball has to sit: into the material for a convex edge, away
    // from it for a concave one. On a right-angled convex edge with radius 2 the ball's centre is
    // about 2.83 in from the edge and this point 2 in, along the same direction.
    const gp_Pnt help = corner.point.Translated(corner.outward * (corner.convex ? -radius : radius));
    const Pt helpPt{help.X(), help.Y(), help.Z()};
    const bool straight = BRepAdaptor_Curve(e).GetType() == GeomAbs_Line;
    BallStrip strip;
    const BallSide one{corner.a, BRep_Tool::Surface(corner.a)}, two{corner.b, BRep_Tool::Surface(corner.b)};
    if (Outcome made = MakeBallStrip(one, two, radius, &helpPt, straight ? kStraightSections : kCurvedSections, strip);
        !made.ok())
      return made;
    // A round right round a closed edge meets itself and has no ends.
    const bool ring = strip.start.centre.Distance(strip.end.centre) < Fuzz();
    // For a ring the list stays empty, so each later loop over the ends does nothing and only the
    // edge's two faces are replaced.
    std::vector<BallEnd> ends(ring ? 0 : 2);
    if (!ring) {
      if (Outcome read = ReadEnd(strip.start, radius, strip.shape, e, corner, vertexFaces, ends[0]); !read.ok())
        return read;
      if (Outcome read = ReadEnd(strip.end, radius, strip.shape, e, corner, vertexFaces, ends[1]); !read.ok())
        return read;
    }

    // The faces of the edge lose the band between the lines the ball
    // touches and the edge.
    TopTools_ListOfShape bandTools;
    // The contact lines cut the edge's two faces and the end arcs cut the faces across the ends.
    // The plain copies are used for cutting only; the strip is sewn in with its own edges.
    for (TopExp_Explorer ex(strip.shape, TopAbs_EDGE); ex.More(); ex.Next()) bandTools.Append(Plainest(TopoDS::Edge(ex.Current())));
    for (const BallEnd& end : ends)
      for (const TopoDS_Shape& capEdge : end.capEdges) bandTools.Append(capEdge);
    // One split of every face the round changes, so that they share the
    // pieces of their common edges.
    for (const BallEnd& end : ends)
      if (end.face.IsSame(corner.a) || end.face.IsSame(corner.b) || (ends.size() == 2 && ends[0].face.IsSame(ends[1].face)))
        return Fail(err::NotDone, "The round would cut one face across both its ends.");
    // By now the faces are known to be distinct. That matters further on, where each source face
    // is looked up by its first entry in the replaced list.
    TopTools_ListOfShape arguments;
    arguments.Append(corner.a);
    arguments.Append(corner.b);
    for (const BallEnd& end : ends) arguments.Append(end.face);
    BRepAlgoAPI_Splitter splitter;
    splitter.SetArguments(arguments);
    splitter.SetTools(bandTools);
    splitter.SetFuzzyValue(Fuzz());
    splitter.Build();
    if (!splitter.IsDone() || splitter.HasErrors())
      return Fail(err::AlgorithmError, "The faces of the edge could not be cut back to the round.");
    const auto piecesOf = [&](const TopoDS_Face& face) {
      std::vector<TopoDS_Face> pieces;
      for (const TopoDS_Shape& piece : splitter.Modified(face)) pieces.push_back(TopoDS::Face(piece));
      // Modified lists nothing for a face the split left whole, so the face stands as its own only
      // piece. A deleted face gives an empty list.
      if (pieces.empty() && !splitter.IsDeleted(face)) pieces.push_back(face);
      return pieces;
    };
    struct Replaced {
      TopoDS_Face original;
      std::vector<TopoDS_Face> kept;
    };
    std::vector<Replaced> replaced;
    // Pairs each face with its own contact: a was passed to MakeBallStrip as the first side and b
    // as the second, and swapping either order alone would probe the wrong face.
    for (const auto& [face, contact] : {std::pair(corner.a, strip.middle.first), std::pair(corner.b, strip.middle.second)}) {
      const gp_Pnt probe = BandProbe(contact, e);
      Replaced r{face, {}};
      const std::vector<TopoDS_Face> pieces = piecesOf(face);
      for (const TopoDS_Face& piece : pieces)
        if (!FaceHolds(piece, probe)) r.kept.push_back(piece);
      // A face cut in two with the probe in one piece keeps 1 of 2 and passes. An uncut face keeps
      // 0 or 1 of 1, and both are refused: either nothing would remain or the band was not found.
      if (r.kept.empty() || r.kept.size() == pieces.size())
        return Fail(err::AlgorithmError, "The faces of the edge could not be cut back to the round.");
      replaced.push_back(std::move(r));
    }
    // The faces across the ends lose the corner beyond the arc (convex), or
    // take the cap's edges into their outline (concave).
    for (const BallEnd& end : ends) {
      Replaced r{end.face, {}};
      // Lies between the edge's end and the arc, inside the corner a convex round removes. At a
      // right angle with radius 2 the arc's middle is about 0.83 from the corner and the probe
      // about 0.41. For a concave edge every piece is kept.
      const gp_Pnt probe = end.corner.Translated(gp_Vec(end.corner, end.middle) * 0.5);
      for (const TopoDS_Face& piece : piecesOf(end.face))
        if (!corner.convex || !FaceHolds(piece, probe)) r.kept.push_back(piece);
      if (r.kept.empty()) return Fail(err::AlgorithmError, "The faces across the round's ends could not be cut to it.");
      replaced.push_back(std::move(r));
    }

    // Wider than the split's tolerance, since the faces were cut along plain copies that may
    // differ slightly from the strip's own edges.
    BRepBuilderAPI_Sewing sewing(Fuzz() * 10);
    int solids = 0;
    // The least count AddSewnShells must reach below. A body of sheets has no solids, so nothing
    // is asked of it there.
    for (TopExp_Explorer ex(source.shape, TopAbs_SOLID); ex.More(); ex.Next()) ++solids;
    const TopTools_IndexedMapOfShape& faces = source.Map(TopAbs_FACE);
    for (int i = 1; i <= faces.Extent(); ++i) {
      const auto r = std::find_if(replaced.begin(), replaced.end(), [&](const Replaced& x) { return x.original.IsSame(faces(i)); });
      if (r == replaced.end()) sewing.Add(faces(i));
      else
        for (const TopoDS_Face& piece : r->kept) sewing.Add(piece);
    }
    for (TopExp_Explorer ex(strip.shape, TopAbs_FACE); ex.More(); ex.Next()) sewing.Add(ex.Current());
    for (const BallEnd& end : ends)
      if (!end.cap.IsNull()) sewing.Add(end.cap);
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull()) return Fail(err::AlgorithmError, "The round could not be sewn to the faces it touches.");
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    if (AddSewnShells(sewn, builder, compound) < solids)
      return Fail(err::AlgorithmError, "The round left the solid open where it meets the faces.");
    if (!BRepCheck_Analyzer(compound).IsValid())
      return Fail(err::AlgorithmError, "The rounded body does not pass the check.");

    BRepTools_History history;
    for (int i = 1; i <= faces.Extent(); ++i) {
      const auto r = std::find_if(replaced.begin(), replaced.end(), [&](const Replaced& x) { return x.original.IsSame(faces(i)); });
      // A face outside the split can still have been rebuilt by sewing when its border was joined
      // to a neighbour's.
      if (r == replaced.end()) {
        if (sewing.IsModified(faces(i))) history.AddModified(faces(i), sewing.Modified(faces(i)));
        continue;
      }
      for (const TopoDS_Face& piece : r->kept) {
        // Two steps lie between the source face and the result, the split and then the sewing. The
        // image of each kept piece is recorded straight against the source face, because the
        // pieces in between belong to neither body.
        const TopoDS_Shape image = sewing.IsModified(piece) ? sewing.Modified(piece) : piece;
        if (!image.IsSame(faces(i))) history.AddModified(faces(i), image);
      }
    }
    const TopTools_IndexedMapOfShape& edges = source.Map(TopAbs_EDGE);
    // Records what sewing did to the source's own edges; the pieces the splitter made of an edge
    // get no entry in this history.
    for (int i = 1; i <= edges.Extent(); ++i)
      if (sewing.IsModified(edges(i))) history.AddModified(edges(i), sewing.Modified(edges(i)));
    BodyPtr result = MakeBody(compound, source.kind);
    BodyData& data = Data(*result);
    CarryAttributes({&source}, &history, data);
    RecoverEdgeAttributes(source, data);
    data.tag = source.tag;
    data.colour = source.colour;
    // Set only after each check has passed, so a refused round leaves the caller's pointer as it
    // was.
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
