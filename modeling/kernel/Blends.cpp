/*
 * Rounds edges by handing them to the library's fillet builder with a constant or a running
 * radius, then wraps the shape that comes back in a new body and carries the attributes over by
 * the build's history. When the build fails, or its shape does not pass the validity check, the
 * same builder and input are searched for a reason: first a radius that is too large, then the
 * contour the library marks as faulty. The two edge questions change nothing and build the
 * ancestor maps they need anew at each call.
 */
#include "kernel/Blends.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Vec.hxx>

#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/src/EdgeIdRecovery.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/BlendReach.h"
#include "kernel/src/Carry.h"
#include "kernel/src/ForwardSolid.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/Progress.h"

namespace kern {

using namespace detail;

namespace {

// The rounding library's own defaults, and the chain walk's angle.
constexpr double kBlendAngular = 1e-2;
// Fillet widens the spatial and approximation tolerances to ResAbs and the sag to ResFit, and only
// while ResAbs is above its default; the angular and the two parametric ones stay as they are.
constexpr double kSpatial = 1e-4;
constexpr double kParametric = 1e-5;
constexpr double kApproximation = 1e-4;
constexpr double kApproximation2d = 1e-5;
constexpr double kSag = 1e-3;
constexpr double kSmoothAngle = 1e-2;
// Serves twice: as the least length of a curve's derivative that still gives a direction, and as
// the resolution for a surface normal.
constexpr double kShortTangent = 1e-12;



std::string StatusText(ChFiDS_ErrorStatus status) {
  switch (status) {
    case ChFiDS_WalkingFailure: return "The rounding surface could not be followed along the edges.";
    case ChFiDS_StartsolFailure: return "No rounding surface could be started on the edges.";
    case ChFiDS_TwistedSurface: return "The rounding surface would twist.";
    default: return "The edges could not be rounded.";
  }
}

// The direction in which the edge leaves the vertex (null when it does not
// touch the vertex or has no tangent there).
bool LeavingTangent(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex, gp_Vec& out) {
  // A degenerated edge has no curve in space, so there is no tangent to take.
  if (BRep_Tool::Degenerated(edge)) return false;
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last);
  const bool atFirst = first.IsSame(vertex);
  const bool atLast = last.IsSame(vertex);
  if (!atFirst && !atLast) return false;
  if (atFirst && atLast) return false;  // a closed edge ends its chain
  BRepAdaptor_Curve curve(edge);
  // Unoriented, the first vertex sits at the curve's first parameter.
  const bool atCurveStart = atFirst;
  const double parameter = atCurveStart ? curve.FirstParameter() : curve.LastParameter();
  gp_Pnt p;
  gp_Vec d1;
  curve.D1(parameter, p, d1);
  if (d1.Magnitude() < kShortTangent) return false;
  // The derivative at the curve's last parameter points out of the edge, so it is turned round. A
  // line from x = 0 to x = 5 leaves its first vertex along +x and its last along -x.
  out = atCurveStart ? d1 : -d1;
  out.Normalize();
  return true;
}

// Expects a vertex of the edge: for one that is not, it gives the first vertex. WalkEdges asks
// only about an edge that LeavingTangent has found to touch the vertex at exactly one end.
TopoDS_Vertex OtherVertex(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex) {
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last);
  return first.IsSame(vertex) ? last : first;
}

// Walks from the edge through the vertex as long as some edge continues it
// smoothly, appending what it meets; stops at an edge already met.
void WalkEdges(const TopTools_IndexedDataMapOfShapeListOfShape& vertexEdges, TopoDS_Edge edge, TopoDS_Vertex vertex,
          TopTools_IndexedMapOfShape& met, std::vector<TopoDS_Edge>& out) {
  // Each pass adds an edge to met or returns, so the walk ends after at most as many steps as
  // there are edges.
  for (;;) {
    gp_Vec arriving;
    if (vertex.IsNull() || !LeavingTangent(edge, vertex, arriving)) return;
    // The tangent points back into the edge just walked; reversed, it is the direction of travel,
    // and a straight continuation makes an angle of 0 with it.
    arriving.Reverse();
    const int index = vertexEdges.FindIndex(vertex);
    if (index == 0) return;
    TopoDS_Edge best;
    double bestAngle = kSmoothAngle;
    for (const TopoDS_Shape& item : vertexEdges(index)) {
      const TopoDS_Edge& candidate = TopoDS::Edge(item);
      if (candidate.IsSame(edge)) continue;
      gp_Vec leaving;
      if (!LeavingTangent(candidate, vertex, leaving)) continue;
      const double angle = arriving.Angle(leaving);
      // The comparison is strict and starts from the limit: candidates at 0.008 and 0.004 radians
      // both pass in turn and the second wins, while one at exactly 0.01 never does.
      if (angle < bestAngle) {
        bestAngle = angle;
        best = candidate;
      }
    }
    // Met edges are tested only after the straightest is chosen. Skipping them in the search
    // instead would let the walk turn off a closed chain into a less straight edge.
    if (best.IsNull() || met.Contains(best)) return;
    met.Add(best);
    out.push_back(best);
    vertex = OtherVertex(best, vertex);
    edge = best;
  }
}

// Why the rounding the library could not make is too large, if it is (see
// BlendReachFault). A radius running along the chain is measured at its
// smaller end: what that does not fit, the rounding cannot.
Outcome RoundingReachFault(const Body& body, const TopoDS_Shape& input, const std::vector<FilletEdge>& edges,
                           const BRepFilletAPI_MakeFillet& fillet) {
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(input, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  std::vector<BlendReach> reaches;
  for (const FilletEdge& spec : edges) {
    const TopoDS_Edge edge = TopoDS::Edge(Resolve(spec.edge));
    const int index = edgeFaces.FindIndex(edge);
    // Both ends of the reach get this smaller radius: a run from 1 to 3 is measured as 1
    // throughout.
    const double least = std::min(spec.startRadius, spec.endRadius);
    if (index > 0 && edgeFaces(index).Extent() == 2)
      reaches.push_back({spec.edge, edge, TopoDS::Face(edgeFaces(index).First()),
                         TopoDS::Face(edgeFaces(index).Last()), least, least});
  }
  AddContourEdges(fillet, body, edgeFaces, reaches);
  return BlendReachFault(edgeFaces, reaches, true);
}

// The points lie at shares 0, 1/8, 2/8 and so on to 1, so both ends of an edge are among them and
// neighbouring edges get the same radius at their shared vertex.
constexpr int kLawPoints = 9;

// The library runs a radius from the first vertex of the edge's contour to
// its last, whichever way the contour runs; the start radius is kept to the
// end the edge's own start looks back to. Along a chain of edges a law the
// library is given on one edge changes along that edge alone: each edge
// takes its share of one law running evenly along the whole chain, as
// points kLawPoints to an edge (the library's law through two points is flat
// at both ends, a step at every vertex).
void AddRunningRadius(BRepFilletAPI_MakeFillet& fillet, const TopoDS_Edge& edge, double startRadius,
                      double endRadius) {
  // The edge goes in without a radius first, because the contour, its length and the places of its
  // vertices can be asked for only once the library has built it.
  fillet.Add(edge);
  const int contour = fillet.Contour(edge);
  if (contour <= 0) return;
  const double atStart = fillet.Abscissa(contour, TopExp::FirstVertex(edge, true));
  const double atEnd = fillet.Abscissa(contour, TopExp::LastVertex(edge, true));
  // The library gives a negative abscissa for a vertex off the contour, which says nothing about
  // direction. With radii 1 to 3 and the edge's start at 8 and end at 5 along the contour, the
  // contour runs against the edge, so it gets 3 at its beginning and 1 at its end.
  if (atStart >= 0 && atEnd >= 0 && atStart > atEnd) std::swap(startRadius, endRadius);
  const double length = fillet.Length(contour);
  const int edges = fillet.NbEdges(contour);
  // One edge has no neighbour to match, so the two-radius form will do; a length that is zero or
  // not a number also ends here, before radius divides by it.
  if (edges < 2 || !(length > 0)) {
    fillet.SetRadius(startRadius, endRadius, contour, 1);
    return;
  }
  const auto radius = [&](double along) {
    // The clamp keeps the radius between the two given ones even for an abscissa slightly outside
    // the contour.
    return startRadius + (endRadius - startRadius) * std::clamp(along / length, 0.0, 1.0);
  };
  for (int i = 1; i <= edges; ++i) {
    const TopoDS_Edge& piece = fillet.Edge(contour, i);
    double from = fillet.Abscissa(contour, TopExp::FirstVertex(piece, true));
    double to = fillet.Abscissa(contour, TopExp::LastVertex(piece, true));
    // A piece may lie against the contour's direction; its law is still written in the contour's.
    if (from > to) std::swap(from, to);
    TColgp_Array1OfPnt2d law(1, kLawPoints);
    for (int k = 0; k < kLawPoints; ++k) {
      const double share = double(k) / (kLawPoints - 1);
      // With radii 1 to 3 over a length of 10, a piece from 2 to 6 has its middle point, k = 4, at
      // share 0.5, which is 4 along the chain, and takes the radius 1 + 2 * 0.4 = 1.8.
      law.SetValue(k + 1, gp_Pnt2d(share, radius(from + (to - from) * share)));
    }
    fillet.SetRadius(law, contour, i);
  }
}

}  // namespace

Outcome Fillet(const Body& body, const std::vector<FilletEdge>& edges, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (edges.empty()) return Fail(err::BadArgument, "There are no edges to round.");
  for (const FilletEdge& spec : edges) {
    // The owner is compared first, so a reference into another body is refused before it is
    // resolved.
    if (spec.edge.owner != &body || spec.edge.kind != RefKind::Edge) return Fail(err::BadArgument);
    if (Resolve(spec.edge).IsNull()) return Fail(err::StaleReference);
    // Written as a negated comparison so that a radius that is not a number is refused as well.
    if (!(spec.startRadius > 0) || !(spec.endRadius > 0) || !std::isfinite(spec.startRadius) ||
        !std::isfinite(spec.endRadius))
      return Fail(err::BadArgument, "A rounding radius must be above zero.", spec.edge);
  }
  return Guard([&]() -> Outcome {
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    if (progress->UserBreak()) return Fail(err::Interrupted);
    // The builder, the search for a reason and the history must all be given this same shape, as
    // each looks up its faces and edges.
    const TopoDS_Shape input = ForwardSolid(source.shape);
    BRepFilletAPI_MakeFillet fillet(input);
    if (ResAbs() > DefaultResAbs)
      fillet.SetParams(kBlendAngular, std::max(kSpatial, ResAbs()), kParametric, std::max(kApproximation, ResAbs()),
                       kApproximation2d, std::max(kSag, ResFit()));
    for (const FilletEdge& spec : edges) {
      const TopoDS_Edge edge = TopoDS::Edge(Resolve(spec.edge));
      if (spec.startRadius == spec.endRadius)
        fillet.Add(spec.startRadius, edge);
      else
        AddRunningRadius(fillet, edge, spec.startRadius, spec.endRadius);
    }
    fillet.Build(progress->Start());
    // Asked before IsDone, so that a build the user stopped is reported as interrupted and not as
    // a failed rounding.
    if (progress->Broken()) return Fail(err::Interrupted);
    // IsDone has to come first: the library throws when asked for the shape of a build that is not
    // done.
    const bool made = fillet.IsDone() && !fillet.Shape().IsNull();
    // The library may hand back a body it has left unsound.
    if (!made || !BRepCheck_Analyzer(fillet.Shape()).IsValid()) {
      if (Outcome tooLarge = RoundingReachFault(body, input, edges, fillet); !tooLarge.ok()) return tooLarge;
      if (made) return Fail(err::AlgorithmError, "The rounding does not make a sound body.");
      Ref culprit;
      std::string text = "The edges could not be rounded.";
      if (fillet.NbFaultyContours() > 0) {
        const int contour = fillet.FaultyContour(1);
        text = StatusText(fillet.StripeStatus(contour));
        if (fillet.NbEdges(contour) > 0) {
          // The index is looked up in the source body's own map, since that is what a Ref counts
          // in; an edge not found there leaves the culprit null.
          const int index = source.Map(TopAbs_EDGE).FindIndex(fillet.Edge(contour, 1));
          if (index > 0) culprit = MakeRef(const_cast<Body&>(body), TopAbs_EDGE, index);
        }
      }
      return Fail(err::AlgorithmError, text, culprit);
    }
    BodyPtr result = MakeBody(fillet.Shape(), source.kind);
    BodyData& data = Data(*result);
    TopTools_ListOfShape arguments;
    arguments.Append(input);
    BRepTools_History history(arguments, fillet);
    CarryAttributes({&source}, &history, data);
    detail::RecoverEdgeAttributes(source, data);
    data.tag = source.tag;
    data.colour = source.colour;
    // Assigned last, so a failure leaves the caller's body as it was.
    out = std::move(result);
    return {};
  });
}

// The outputs count only when the outcome is ok, as first is filled before the second face is
// looked at.
Outcome EdgeFaceNormals(const Ref& edge, double fraction, Pt& first, Pt& second) {
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    const TopoDS_Edge& e = TopoDS::Edge(shape);
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(Data(*edge.owner).shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    const int index = edgeFaces.FindIndex(e);
    if (index == 0) return Fail(err::NotDone, "The edge does not join two faces.");
    // A copy, because a seam appends its face to the list a second time.
    TopTools_ListOfShape faces = edgeFaces(index);
    // A seam joins its face to itself: the same normal on both sides.
    if (faces.Extent() == 1 && BRep_Tool::IsClosed(e, TopoDS::Face(faces.First()))) faces.Append(faces.First());
    if (faces.Extent() < 2) return Fail(err::NotDone, "The edge does not join two faces.");
    Pt* outputs[2] = {&first, &second};
    int n = 0;
    for (const TopoDS_Shape& item : faces) {
      // An edge shared by three or more faces answers for the first two in the map's order.
      if (n == 2) break;
      const TopoDS_Face& face = TopoDS::Face(item);
      double low = 0, high = 0;
      const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(e, face, low, high);
      if (onFace.IsNull()) return Fail(err::NotDone, "The edge has no curve on its face.");
      // The fraction runs over the curve's parameter, not its length: on a range from 2 to 6, 0.25
      // gives 3.
      const gp_Pnt2d uv = onFace->Value(low + fraction * (high - low));
      BRepAdaptor_Surface surface(face, Standard_False);
      BRepLProp_SLProps props(surface, uv.X(), uv.Y(), 1, kShortTangent);
      if (!props.IsNormalDefined()) return Fail(err::NotDone, "The face has no normal at that point.");
      *outputs[n++] = ToPt(gp_Vec(props.Normal()));
    }
    return {};
  });
}

Outcome SmoothChain(const Ref& edge, std::vector<Ref>& chain) {
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    const BodyData& data = Data(*edge.owner);
    TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
    TopExp::MapShapesAndUniqueAncestors(data.shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
    const TopoDS_Edge start = TopoDS::Edge(shape);
    TopoDS_Vertex first, last;
    // Taken without the edge's orientation, so the chain runs in the direction of the start edge's
    // curve.
    TopExp::Vertices(start, first, last);
    TopTools_IndexedMapOfShape met;
    met.Add(start);
    std::vector<TopoDS_Edge> ahead, behind;
    // Both walks share met: on a closed chain the first collects the whole loop and the second
    // stops at once.
    WalkEdges(vertexEdges, start, last, met, ahead);
    WalkEdges(vertexEdges, start, first, met, behind);
    // The backward walk lists edges going away from the start, so it is reversed: behind {B1, B2}
    // and ahead {A1} give B2, B1, start, A1.
    std::vector<TopoDS_Edge> ordered(behind.rbegin(), behind.rend());
    ordered.push_back(start);
    ordered.insert(ordered.end(), ahead.begin(), ahead.end());
    const auto& map = data.Map(TopAbs_EDGE);
    std::vector<Ref> found;
    for (const TopoDS_Edge& item : ordered) {
      const int index = map.FindIndex(item);
      if (index > 0) found.push_back(MakeRef(*edge.owner, TopAbs_EDGE, index));
    }
    chain = std::move(found);
    return {};
  });
}

}  // namespace kern
