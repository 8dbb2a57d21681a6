#include "kernel/src/SetbackLoop.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <memory>
#include <cmath>

namespace kern::detail {

std::function<gp_Pnt(double)> LoopSide::PointsAlong(bool backward) const {
  const auto curve = std::make_shared<BRepAdaptor_Curve>(tool);
  const double a = curve->FirstParameter(), b = curve->LastParameter();
  const bool forward = curve->Value(a).Distance(from) <= curve->Value(b).Distance(from);
  return [curve, a, b, forward, backward](double f) {
    const double fraction = backward ? 1 - f : f;
    return curve->Value(forward ? a + (b - a) * fraction : b - (b - a) * fraction);
  };
}

namespace {

// A point lies on a surface within this.
constexpr double kOnSurface = 1e-6;

const char* const kTooShort = "The setback is too short: the blends' own corner reaches past it.";
const char* const kCreasesCross = "The set-back corner's creases from its sharp edges would cross.";

double SurfaceDistance(const TopoDS_Face& face, const gp_Pnt& p) {
  GeomAPI_ProjectPointOnSurf foot(p, BRep_Tool::Surface(face));
  return foot.IsDone() && foot.NbPoints() > 0 ? foot.LowerDistance() : 1e100;
}

// The point at the length along the edge from the vertex, and the tangent
// there leaving the vertex; false where the edge is shorter.
bool AlongFrom(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex, double length, gp_Pnt& at, gp_Dir& leaving) {
  BRepAdaptor_Curve curve(edge);
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last, Standard_False);
  const bool fromStart = first.IsSame(vertex);
  if (!fromStart && !last.IsSame(vertex)) return false;
  const double start = fromStart ? curve.FirstParameter() : curve.LastParameter();
  if (!(length < GCPnts_AbscissaPoint::Length(curve))) return false;
  GCPnts_AbscissaPoint point(curve, fromStart ? length : -length, start);
  if (!point.IsDone()) return false;
  gp_Vec d1;
  curve.D1(point.Parameter(), at, d1);
  if (d1.Magnitude() < 1e-12) return false;
  leaving = gp_Dir(fromStart ? d1 : -d1);
  return true;
}

// The rational quadratic from a to b whose tangents there point along the
// given directions (towards the corner of its control triangle), weighted
// as a circular arc's would be for that triangle's angle; null where the
// directions do not meet ahead of both ends.
Handle(Geom_BSplineCurve) Conic(const gp_Pnt& a, const gp_Vec& fromA, const gp_Pnt& b, const gp_Vec& fromB) {
  // Where a + s fromA meets b + t fromB (closest approach of the lines).
  const gp_Vec w(b, a);
  const double aa = fromA.Dot(fromA), ab = fromA.Dot(fromB), bb = fromB.Dot(fromB);
  const double d = fromA.Dot(w), e = fromB.Dot(w);
  const double denom = aa * bb - ab * ab;
  if (std::fabs(denom) < 1e-14 * aa * bb) return nullptr;
  const double s = (ab * e - bb * d) / denom, t = (aa * e - ab * d) / denom;
  if (!(s > 0) || !(t > 0)) return nullptr;
  const gp_Pnt onA = a.Translated(fromA * s), onB = b.Translated(fromB * t);
  if (onA.Distance(onB) > 1e-7 * std::max(1.0, a.Distance(b))) return nullptr;
  const gp_Pnt middle((onA.XYZ() + onB.XYZ()) / 2);
  const double angle = gp_Vec(middle, a).Angle(gp_Vec(middle, b));
  TColgp_Array1OfPnt poles(1, 3);
  poles(1) = a, poles(2) = middle, poles(3) = b;
  TColStd_Array1OfReal weights(1, 3);
  weights(1) = 1, weights(2) = std::sin(angle / 2), weights(3) = 1;
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0, knots(2) = 1;
  TColStd_Array1OfInteger mults(1, 2);
  mults(1) = 3, mults(2) = 3;
  return new Geom_BSplineCurve(poles, weights, knots, mults, 2);
}

// The face's surface's parameters at its point nearest p, and its first
// derivatives there; false where there is no such point.
bool FootOn(const TopoDS_Face& face, const gp_Pnt& p, gp_Pnt2d& uv, gp_Vec& su, gp_Vec& sv) {
  double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
  BRepTools::UVBounds(face, u1, u2, v1, v2);
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  const double du = (u2 - u1) * 0.1, dv = (v2 - v1) * 0.1;
  GeomAPI_ProjectPointOnSurf foot(p, surface, u1 - du, u2 + du, v1 - dv, v2 + dv);
  if (!foot.IsDone() || foot.NbPoints() == 0) return false;
  double u = 0, v = 0;
  foot.LowerDistanceParameters(u, v);
  uv.SetCoord(u, v);
  gp_Pnt at;
  surface->D1(u, v, at, su, sv);
  return su.Crossed(sv).Magnitude() > 1e-12;
}

// The direction within the face's tangent plane at the point.
gp_Vec InPlane(const TopoDS_Face& face, const gp_Pnt& at, gp_Vec v) {
  const gp_Vec n = SurfaceNormalNear(face, at);
  return v - n * v.Dot(n);
}

// The conic on the face from a to b leaving them along the directions
// given (in the face's tangent planes there), and the point its tangents
// there meet (on a curved face, where they meet in the face's parameters,
// carried onto it). In a plane the rational quadratic itself; on a curved
// face that conic drawn in the face's parameters and carried onto its
// surface. Null where the directions do not meet ahead of both ends.
Handle(Geom_Curve) ConicOn(const TopoDS_Face& face, const gp_Pnt& a, const gp_Vec& fromA, const gp_Pnt& b,
                           const gp_Vec& fromB, gp_Pnt& pole) {
  if (BRepAdaptor_Surface(face, Standard_False).GetType() == GeomAbs_Plane) {
    const Handle(Geom_BSplineCurve) conic = Conic(a, fromA, b, fromB);
    if (conic.IsNull()) return nullptr;
    pole = conic->Pole(2);
    return Handle(Geom_Curve)(conic);
  }
  gp_Pnt2d uvA, uvB;
  gp_Vec suA, svA, suB, svB;
  if (!FootOn(face, a, uvA, suA, svA) || !FootOn(face, b, uvB, suB, svB)) return nullptr;
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  // Both ends on one side of a closed surface's seam.
  if (surface->IsUPeriodic() && std::fabs(uvB.X() - uvA.X()) > surface->UPeriod() / 2)
    uvB.SetX(uvB.X() + (uvB.X() < uvA.X() ? 1 : -1) * surface->UPeriod());
  if (surface->IsVPeriodic() && std::fabs(uvB.Y() - uvA.Y()) > surface->VPeriod() / 2)
    uvB.SetY(uvB.Y() + (uvB.Y() < uvA.Y() ? 1 : -1) * surface->VPeriod());
  // The directions in the parameters: d = Su x + Sv y, nearest.
  const auto inParameters = [](const gp_Vec& su, const gp_Vec& sv, const gp_Vec& d) {
    const double a11 = su.Dot(su), a12 = su.Dot(sv), a22 = sv.Dot(sv), det = a11 * a22 - a12 * a12;
    const double r1 = su.Dot(d), r2 = sv.Dot(d);
    return gp_Vec(gp_XYZ((a22 * r1 - a12 * r2) / det, (a11 * r2 - a12 * r1) / det, 0));
  };
  const Handle(Geom_BSplineCurve) flat = Conic(gp_Pnt(uvA.X(), uvA.Y(), 0), inParameters(suA, svA, fromA),
                                               gp_Pnt(uvB.X(), uvB.Y(), 0), inParameters(suB, svB, fromB));
  if (flat.IsNull()) return nullptr;
  TColgp_Array1OfPnt2d poles(1, 3);
  TColStd_Array1OfReal weights(1, 3);
  for (int k = 1; k <= 3; ++k) {
    poles(k).SetCoord(flat->Pole(k).X(), flat->Pole(k).Y());
    weights(k) = flat->Weight(k);
  }
  pole = surface->Value(poles(2).X(), poles(2).Y());
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0, knots(2) = 1;
  TColStd_Array1OfInteger mults(1, 2);
  mults(1) = 3, mults(2) = 3;
  const Handle(Geom2d_BSplineCurve) onFace = new Geom2d_BSplineCurve(poles, weights, knots, mults, 2);
  // Carried onto the surface, within the loop's tolerance of it.
  TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(onFace, surface, 0, 1).Edge();
  if (!BRepLib::BuildCurve3d(edge, 1e-8, GeomAbs_C2, 14, 64)) return nullptr;
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return nullptr;
  return new Geom_TrimmedCurve(curve, first, last);
}

// Side k of the loop split at the middle of its length into two.
bool SplitAtMiddle(std::vector<LoopSide>& sides, size_t k) {
  const LoopSide whole = sides[k];
  BRepAdaptor_Curve curve(whole.tool);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const double length = GCPnts_AbscissaPoint::Length(curve);
  GCPnts_AbscissaPoint half(curve, length / 2, first);
  if (!half.IsDone()) return false;
  double firstEnd = first, lastEnd = last;
  const Handle(Geom_Curve) carried = BRep_Tool::Curve(whole.tool, firstEnd, lastEnd);
  if (carried.IsNull()) return false;
  const gp_Pnt middle = curve.Value(half.Parameter());
  const bool forward = curve.Value(first).Distance(whole.from) <= curve.Value(last).Distance(whole.from);
  const auto edgeOf = [](const Handle(Geom_Curve)& c) { return BRepBuilderAPI_MakeEdge(c).Edge(); };
  LoopSide one = whole, two = whole;
  one.tool = edgeOf(new Geom_TrimmedCurve(carried, forward ? first : half.Parameter(), forward ? half.Parameter() : last));
  two.tool = edgeOf(new Geom_TrimmedCurve(carried, forward ? half.Parameter() : first, forward ? last : half.Parameter()));
  one.to = middle, two.from = middle;
  sides[k] = two;
  sides.insert(sides.begin() + static_cast<long>(k), one);
  return true;
}

}  // namespace

gp_Vec SurfaceNormalNear(const TopoDS_Face& face, const gp_Pnt& at) {
  if (BRepAdaptor_Surface(face, Standard_False).GetType() == GeomAbs_Plane)
    return gp_Vec(BRepAdaptor_Surface(face, Standard_False).Plane().Axis().Direction());
  gp_Pnt2d uv;
  gp_Vec su, sv;
  if (!FootOn(face, at, uv, su, sv)) return gp_Vec(0, 0, 0);
  return su.Crossed(sv).Normalized();
}

// The tangent leaving the vertex along the edge.
std::optional<gp_Dir> Leaving(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex) {
  BRepAdaptor_Curve curve(edge);
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last, Standard_False);
  if (!first.IsSame(vertex) && !last.IsSame(vertex)) return std::nullopt;
  gp_Pnt p;
  gp_Vec d1;
  curve.D1(first.IsSame(vertex) ? curve.FirstParameter() : curve.LastParameter(), p, d1);
  if (d1.Magnitude() < 1e-12) return std::nullopt;
  return gp_Dir(first.IsSame(vertex) ? d1 : -d1);
}

bool SetbackLoop::OnSharpFace(const TopoDS_Face& face) const {
  BRepAdaptor_Surface surface(face, Standard_True);
  const double u = (surface.FirstUParameter() + surface.LastUParameter()) / 2;
  const double v = (surface.FirstVParameter() + surface.LastVParameter()) / 2;
  const gp_Pnt p = surface.Value(u, v);
  for (const CornerEdge& e : edges_)
    for (const TopoDS_Face& f : e.faces)
      if (SurfaceDistance(f, p) < kOnSurface) return true;
  return false;
}

Outcome SetbackLoop::Measure() {
  corner_ = BRep_Tool::Pnt(vertex_);
  TopTools_IndexedDataMapOfShapeListOfShape vertexEdges, edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(sharp_, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
  TopExp::MapShapesAndUniqueAncestors(sharp_, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  const int index = vertexEdges.FindIndex(vertex_);
  if (index == 0) return Fail(err::BadArgument);
  std::vector<CornerEdge> found;
  for (const TopoDS_Shape& item : vertexEdges(index)) {
    CornerEdge e;
    e.edge = TopoDS::Edge(item);
    if (BRep_Tool::Degenerated(e.edge)) continue;
    e.blended = blendedEdges_.Contains(e.edge);
    const TopTools_ListOfShape& faces = edgeFaces.FindFromKey(e.edge);
    if (faces.Extent() != 2) return Fail(err::NotDone, "An edge at the set-back corner does not join two faces.");
    e.faces[0] = TopoDS::Face(faces.First());
    e.faces[1] = TopoDS::Face(faces.Last());
    if (!AlongFrom(e.edge, vertex_, setback_, e.cut, e.across))
      return Fail(err::NotDone, "The setback is longer than an edge at the corner.");
    found.push_back(e);
  }
  // Round the corner: each edge shares its second face with the next one's
  // first.
  edges_.push_back(found.front());
  found.erase(found.begin());
  while (!found.empty()) {
    const TopoDS_Face& shared = edges_.back().faces[1];
    auto next = std::find_if(found.begin(), found.end(), [&](const CornerEdge& e) {
      return e.faces[0].IsSame(shared) || e.faces[1].IsSame(shared);
    });
    if (next == found.end()) return Fail(err::NotDone, "The faces round the set-back corner do not close.");
    if (!next->faces[0].IsSame(shared)) std::swap(next->faces[0], next->faces[1]);
    edges_.push_back(*next);
    found.erase(next);
  }
  if (!edges_.back().faces[1].IsSame(edges_.front().faces[0]))
    return Fail(err::NotDone, "The faces round the set-back corner do not close.");
  const size_t n = edges_.size();
  const int sharpCount =
      static_cast<int>(std::count_if(edges_.begin(), edges_.end(), [](const CornerEdge& e) { return !e.blended; }));
  // One edge of three left sharp, between two blends: the patch creases
  // where it continues that edge.
  if (sharpCount == 1 && n == 3) {
    // Start the round after the sharp edge: blend, blend, sharp.
    while (edges_.back().blended) std::rotate(edges_.begin(), edges_.begin() + 1, edges_.end());
    sharpEdge_ = 2;
    return {};
  }
  // Otherwise one patch round the corner, starting at a blend. Rounded, it
  // is tangent to every face beside a blend; where such faces meet at an
  // edge left sharp the patch would crease on from it.
  while (!edges_.front().blended) std::rotate(edges_.begin(), edges_.begin() + 1, edges_.end());
  // Rounded, it creases on from each edge left sharp between two blended
  // ones, along chords across the corner (CreaseRegions).
  return {};
}

// The blend faces: those of the blended body near the corner that lie on
// none of the corner's own faces.
std::vector<TopoDS_Face> SetbackLoop::BlendFaces(const TopoDS_Shape& blended) const {
  std::vector<TopoDS_Face> blends;
  const double reach = 4 * setback_;
  for (TopExp_Explorer it(blended, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    BRepExtrema_DistShapeShape near(BRepBuilderAPI_MakeVertex(corner_).Vertex(), face);
    if (!near.IsDone() || near.Value() > reach) continue;
    if (!OnSharpFace(face)) blends.push_back(face);
  }
  return blends;
}

// The blend's whole cross-section (from one of the edge's faces to the
// other) in the plane across the edge at the point, nearest the point.
bool SetbackLoop::SectionAcross(const CornerEdge& e, const std::vector<TopoDS_Face>& blends, const gp_Pnt& at,
                                const gp_Dir& across, TopoDS_Edge& section, gp_Pnt ends[2], TopoDS_Face* on) const {
  const double reach = 4 * setback_;
  const TopoDS_Face plane = BRepBuilderAPI_MakeFace(gp_Pln(at, across), -reach, reach, -reach, reach).Face();
  double best = 1e100;
  for (const TopoDS_Face& face : blends) {
    // Approximated: unapproximated, a section of a blend the booleans fit
    // (an elliptical one) is a broken line whose ends leave the faces
    // tilted, and the patch meeting it there tilts with them.
    BRepAlgoAPI_Section cut(face, plane, Standard_False);
    cut.Approximation(Standard_True);
    cut.Build();
    if (!cut.IsDone()) continue;
    for (TopExp_Explorer ex(cut.Shape(), TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge& piece = TopoDS::Edge(ex.Current());
      BRepExtrema_DistShapeShape near(BRepBuilderAPI_MakeVertex(at).Vertex(), piece);
      if (!near.IsDone() || near.Value() >= best) continue;
      TopoDS_Vertex a, b;
      TopExp::Vertices(piece, a, b);
      if (a.IsNull() || b.IsNull()) continue;
      gp_Pnt pa = BRep_Tool::Pnt(a), pb = BRep_Tool::Pnt(b);
      if (SurfaceDistance(e.faces[0], pa) > kOnSurface) std::swap(pa, pb);
      if (SurfaceDistance(e.faces[0], pa) > kOnSurface || SurfaceDistance(e.faces[1], pb) > kOnSurface) continue;
      best = near.Value();
      section = piece;
      ends[0] = pa, ends[1] = pb;
      if (on) *on = face;
    }
  }
  return !section.IsNull();
}

Outcome SetbackLoop::CutBlends(const TopoDS_Shape& blended) {
  const std::vector<TopoDS_Face> blends = BlendFaces(blended);
  for (CornerEdge& e : edges_) {
    if (!e.blended) continue;
    TopoDS_Face on;
    if (!SectionAcross(e, blends, e.cut, e.across, e.section, e.ends, &on)) return Fail(err::NotDone, kTooShort);
    // Along the blend face's edge through each end of the section (the
    // contact), else along the edge (where the blend keeps its section).
    for (int i = 0; i < 2; ++i) {
      e.contacts[i] = -gp_Vec(e.across);
      double nearest = 1e-6;
      for (TopExp_Explorer ex(on, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (curve.IsNull()) continue;
        GeomAPI_ProjectPointOnCurve foot(e.ends[i], curve, first, last);
        if (foot.NbPoints() == 0 || foot.LowerDistance() >= nearest) continue;
        gp_Pnt p;
        gp_Vec tangent;
        curve->D1(foot.LowerDistanceParameter(), p, tangent);
        if (tangent.Magnitude() < 1e-12 || std::fabs(tangent.Normalized().Dot(gp_Vec(e.across))) < 0.5) continue;
        nearest = foot.LowerDistance();
        e.contacts[i] = tangent.Dot(gp_Vec(e.across)) < 0 ? tangent.Normalized() : -tangent.Normalized();
      }
    }
  }
  return {};
}

std::vector<std::pair<gp_Pnt, TopoDS_Face>> SetbackLoop::BlendPoints(const TopoDS_Shape& blended, size_t k,
                                                                      double along,
                                                                      const std::vector<double>& across) const {
  std::vector<std::pair<gp_Pnt, TopoDS_Face>> points;
  const CornerEdge& e = edges_[k];
  if (!e.blended) return points;
  gp_Pnt at;
  gp_Dir direction;
  if (!AlongFrom(e.edge, vertex_, along, at, direction)) return points;
  TopoDS_Edge section;
  gp_Pnt ends[2];
  TopoDS_Face on;
  if (!SectionAcross(e, BlendFaces(blended), at, direction, section, ends, &on)) return points;
  BRepAdaptor_Curve curve(section);
  for (const double f : across)
    points.emplace_back(curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * f), on);
  return points;
}

// The loop round the corner: each blend's cut, and on each face between
// two edges a conic from the first's contact (or the sharp edge's cut) to
// the next's, tangent to the contacts (or running on along the sharp
// edge); with a sharp edge the conic across the blends' shared face is cut
// in two where the patch's crease meets it.
Outcome SetbackLoop::LoopCurves(std::vector<LoopSide>& sides) {
  const size_t n = edges_.size();
  const auto edgeOf = [](const Handle(Geom_Curve)& curve) { return BRepBuilderAPI_MakeEdge(curve).Edge(); };
  for (CornerEdge& e : edges_) e.free = e.blended ? 1e100 : 0;
  for (size_t k = 0; k < n; ++k) {
    const CornerEdge& e = edges_[k];
    const CornerEdge& next = edges_[(k + 1) % n];
    const TopoDS_Face& face = e.faces[1];
    if (e.blended) sides.push_back({e.section, {}, e.ends[0], e.ends[1], {}, true});
    // Towards the corner along each contact; from the sharp edge's cut half
    // way between the edge (towards the corner) and across the face towards
    // the blend, so that the patch's sectors take the faces' planes there
    // about the crease that runs on along the edge.
    const gp_Pnt a = e.blended ? e.ends[1] : e.cut, b = next.blended ? next.ends[0] : next.cut;
    const auto fromCut = [&](const CornerEdge& sharpOne, const gp_Pnt& other) {
      const gp_Vec along(sharpOne.across);
      gp_Vec across = InPlane(face, sharpOne.cut, gp_Vec(sharpOne.cut, other));
      across -= along * across.Dot(along);
      if (across.Magnitude() < 1e-12) return -along;
      return across.Normalized() - along;
    };
    // Between two sharp edges the conic runs along both towards the corner
    // (the patch only touches that face, even rounded).
    const bool between = !e.blended && !next.blended;
    const gp_Vec fromA = e.blended ? InPlane(face, a, e.contacts[1]) : between ? -gp_Vec(e.across) : fromCut(e, b);
    const gp_Vec fromB = next.blended ? InPlane(face, b, next.contacts[0]) : between ? -gp_Vec(next.across) : fromCut(next, a);
    gp_Pnt pole;
    const Handle(Geom_Curve) conic = ConicOn(face, a, fromA, b, fromB, pole);
    if (conic.IsNull()) return Fail(err::NotDone, kTooShort);
    if (e.blended) edges_[k].free = std::min(edges_[k].free, a.Distance(pole));
    if (next.blended) edges_[(k + 1) % n].free = std::min(edges_[(k + 1) % n].free, b.Distance(pole));
    if (sharpEdge_ >= 0 && e.blended && next.blended) {
      const double first = conic->FirstParameter(), last = conic->LastParameter(), half = (first + last) / 2;
      const gp_Pnt middle = conic->Value(half);
      sides.push_back({edgeOf(new Geom_TrimmedCurve(conic, first, half)), {}, a, middle, {}, rounded_});
      sides.push_back({edgeOf(new Geom_TrimmedCurve(conic, half, last)), {}, middle, b, {}, rounded_});
      creaseEnd_ = middle;
    } else {
      sides.push_back({edgeOf(conic), {}, a, b, {}, rounded_ && !between});
    }
  }
  if (sharpEdge_ >= 0) {
    crease_ = edges_[sharpEdge_].cut;
    return {};
  }
  if (rounded_ && !CreaseStarts().empty()) return CreaseRegions(sides);
  // The patch's sectors take two sides each: an odd loop (an edge left
  // sharp) has a conic split at its middle, in a place where its halves
  // fall to two sectors.
  if (sides.size() % 2 == 1) {
    size_t longest = sides.size();
    double length = 0;
    for (size_t k = 1; k < sides.size(); k += 2) {
      const double here = GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(sides[k].tool));
      if (here > length) length = here, longest = k;
    }
    if (longest == sides.size() || !SplitAtMiddle(sides, longest)) return Fail(err::NotDone, kTooShort);
  }
  return {};
}

std::vector<size_t> SetbackLoop::CreaseStarts() const {
  std::vector<size_t> starts;
  const size_t n = edges_.size();
  if (n <= 3) return starts;
  for (size_t k = 0; k < n; ++k)
    if (!edges_[k].blended && edges_[(k + n - 1) % n].blended && edges_[(k + 1) % n].blended) starts.push_back(k);
  return starts;
}

// One edge's chord runs from its cut to the loop's point farthest from it,
// two edges share one between their cuts, and three or more run each from
// its cut to a hub where they meet. Each region becomes one sector where it
// has four sides with its chords, else sectors of two sides each round a
// middle (a side split where the count is odd).
Outcome SetbackLoop::CreaseRegions(std::vector<LoopSide>& sides) {
  const std::vector<size_t> starts = CreaseStarts();
  chords_.clear();
  regions_.clear();
  const auto cornerAt = [&](const gp_Pnt& p) {
    for (size_t k = 0; k < sides.size(); ++k)
      if (sides[k].from.Distance(p) < 1e-9) return k;
    return sides.size();
  };
  if (starts.size() <= 2) {
    Chord chord;
    chord.ends[0] = edges_[starts[0]].cut;
    chord.leaving[0] = -gp_Vec(edges_[starts[0]].across);
    if (starts.size() == 2) {
      chord.ends[1] = edges_[starts[1]].cut;
      chord.leaving[1] = -gp_Vec(edges_[starts[1]].across);
    } else {
      // The loop's corner or side's middle farthest from the cut (a side's
      // middle split there): towards a corner the chord would run along one
      // of its sides.
      double farthest = 0;
      size_t split = sides.size();
      for (size_t k = 0; k < sides.size(); ++k) {
        if (sides[k].from.Distance(chord.ends[0]) > farthest)
          farthest = sides[k].from.Distance(chord.ends[0]), chord.ends[1] = sides[k].from, split = sides.size();
        const gp_Pnt middle = sides[k].At(0.5);
        if (middle.Distance(chord.ends[0]) > farthest) farthest = middle.Distance(chord.ends[0]), split = k;
      }
      if (split < sides.size()) {
        if (!SplitAtMiddle(sides, split)) return Fail(err::NotDone, kTooShort);
        chord.ends[1] = sides[split].to;
      }
    }
    chords_.push_back(chord);
  } else {
    // The hub: above the cuts' mean along the mean of the edges' directions
    // towards the vertex (the axis), as far as a chord between two cuts
    // across the corner rises over their middle.
    gp_XYZ mean(0, 0, 0), towards(0, 0, 0);
    for (const size_t k : starts) mean += edges_[k].cut.XYZ(), towards -= gp_XYZ(edges_[k].across.XYZ());
    mean /= static_cast<double>(starts.size());
    towards /= static_cast<double>(starts.size());
    if (towards.Modulus() < 1e-9) return Fail(err::NotDone, kCreasesCross);
    const gp_Dir axis(towards);
    double spread = 0;
    for (const size_t k : starts) spread += edges_[k].cut.Distance(gp_Pnt(mean));
    spread /= static_cast<double>(starts.size());
    hubBase_ = gp_Pnt(mean);
    // (3/4) of the reach (a third of the span, 2 x spread) along the mean.
    hubLift_ = gp_Vec(towards) * (0.5 * spread);
    // Each chord reaches the hub square to the axis, pointing at its cut;
    // round the axis they must come in the loop's order, or they cross.
    std::vector<gp_Vec> radial;
    for (const size_t k : starts) {
      gp_Vec out(hubBase_, edges_[k].cut);
      out -= gp_Vec(axis) * out.Dot(gp_Vec(axis));
      if (out.Magnitude() < 1e-9 * std::max(1.0, spread)) return Fail(err::NotDone, kCreasesCross);
      radial.push_back(out.Normalized());
    }
    double turned = 0;
    int sense = 0;
    for (size_t j = 0; j < radial.size(); ++j) {
      const gp_Vec& a = radial[j];
      const gp_Vec& b = radial[(j + 1) % radial.size()];
      const double angle = std::atan2(a.Crossed(b).Dot(gp_Vec(axis)), a.Dot(b));
      const int here = angle > 0 ? 1 : -1;
      if (std::fabs(angle) < 1e-6 || (sense != 0 && here != sense)) return Fail(err::NotDone, kCreasesCross);
      sense = here;
      turned += angle;
    }
    if (std::fabs(std::fabs(turned) - 2 * M_PI) > 1e-6) return Fail(err::NotDone, kCreasesCross);
    for (size_t j = 0; j < starts.size(); ++j) {
      Chord chord;
      chord.ends[0] = edges_[starts[j]].cut;
      chord.leaving[0] = -gp_Vec(edges_[starts[j]].across);
      chord.ends[1] = hubBase_.Translated(hubLift_);
      chord.leaving[1] = radial[j];
      chord.toHub = true;
      chords_.push_back(chord);
    }
  }
  // The sides that are blends' cuts stay whole.
  const auto isCut = [&](const LoopSide& side) {
    return std::any_of(edges_.begin(), edges_.end(), [&](const CornerEdge& e) {
      const auto across = [&](const gp_Pnt& p) { return std::fabs(gp_Vec(e.cut, p).Dot(gp_Vec(e.across))) < 1e-7; };
      return e.blended && across(side.from) && across(side.to) && across(side.At(0.5));
    });
  };
  // The regions, each from one chord's end on the loop round it to the
  // next's, closed by the chords back (one chord: closing the loop's two
  // halves, run back along it).
  const auto regionsNow = [&](std::vector<std::vector<RegionPart>>& regions) {
    regions.clear();
    std::vector<size_t> at;
    for (const Chord& chord : chords_) at.push_back(cornerAt(chord.ends[0]));
    if (chords_.size() == 1) at.push_back(cornerAt(chords_[0].ends[1]));
    for (const size_t a : at)
      if (a == sides.size()) return false;
    for (size_t j = 0; j < at.size(); ++j) {
      const size_t a = at[j], b = at[(j + 1) % at.size()];
      if (a == b) return false;
      std::vector<RegionPart> region;
      for (size_t k = a; k != b; k = (k + 1) % sides.size()) region.push_back({k, false, false});
      if (chords_.size() == 1) {
        region.push_back({0, true, j == 0});
      } else {
        region.push_back({(j + 1) % at.size(), true, false});
        region.push_back({j, true, true});
      }
      regions.push_back(region);
    }
    return true;
  };
  // Where a region's count is odd, a conic split at its middle, so placed
  // that its halves fall to two sectors.
  std::vector<std::optional<gp_Pnt>> splitAt;
  {
    std::vector<std::vector<RegionPart>> regions;
    if (!regionsNow(regions)) return Fail(err::NotDone, kTooShort);
    splitAt.resize(regions.size());
    for (size_t r = 0; r < regions.size(); ++r) {
      if (!regionsNow(regions)) return Fail(err::NotDone, kTooShort);
      const std::vector<RegionPart>& region = regions[r];
      const size_t loopSides = static_cast<size_t>(
          std::count_if(region.begin(), region.end(), [](const RegionPart& part) { return !part.chord; }));
      if (loopSides < 3) return Fail(err::NotDone, kTooShort);
      if (region.size() == 4 || region.size() % 2 == 0) continue;
      size_t longest = sides.size();
      double length = 0;
      for (const RegionPart& part : region) {
        if (part.chord || isCut(sides[part.index])) continue;
        const double here = GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(sides[part.index].tool));
        if (here > length) length = here, longest = part.index;
      }
      if (longest == sides.size() || !SplitAtMiddle(sides, longest)) return Fail(err::NotDone, kTooShort);
      splitAt[r] = sides[longest].to;
    }
  }
  if (!regionsNow(regions_)) return Fail(err::NotDone, kTooShort);
  // Sectors take the region's sides two by two: where a side split in two
  // would fall to one sector, the region starts one part earlier.
  const auto partEnd = [&](const RegionPart& part) {
    if (!part.chord) return sides[part.index].to;
    return chords_[part.index].ends[part.reversed ? 0 : 1];
  };
  for (size_t r = 0; r < regions_.size(); ++r) {
    std::vector<RegionPart>& parts = regions_[r];
    if (!splitAt[r] || parts.size() == 4) continue;
    for (size_t j = 0; j + 1 < parts.size(); ++j)
      if (partEnd(parts[j]).Distance(*splitAt[r]) < 1e-9 && j % 2 == 0) {
        std::rotate(parts.rbegin(), parts.rbegin() + 1, parts.rend());
        break;
      }
  }
  return {};
}

TopoDS_Vertex SetbackLoop::LoopVertex(const std::vector<LoopSide>& sides, const gp_Pnt& at) const {
  TopoDS_Vertex best;
  double d = 1e100;
  for (const LoopSide& side : sides)
    for (const TopoDS_Edge& piece : side.pieces)
      for (TopExp_Explorer ex(piece, TopAbs_VERTEX); ex.More(); ex.Next()) {
        const double here = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())).Distance(at);
        if (here < d) d = here, best = TopoDS::Vertex(ex.Current());
      }
  return best;
}

}  // namespace kern::detail
