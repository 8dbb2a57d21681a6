#include "kernel/SetbackCorners.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shell.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SelfInterference.h"
#include "kernel/src/SetbackPatch.h"

namespace kern {

using namespace detail;

namespace {

// A point lies on a surface within this; edges whose tangents differ less
// continue each other.
constexpr double kOnSurface = 1e-6;
constexpr double kSmooth = 1e-2;

const char* const kTooShort = "The setback is too short: the blends' own corner reaches past it.";
const char* const kUnfilled = "The set-back corner's patch could not be filled.";
const char* const kNotOff = "The set-back corner could not be cut off from the rest of the body.";
const char* const kNotTangent = "The set-back corner's patch could not be made tangent to its neighbours.";

// One edge at the corner: where it is cut (the setback along it from the
// vertex), its tangent there, its two faces, and, blended, the blend's cut.
struct CornerEdge {
  TopoDS_Edge edge;
  bool blended = true;
  gp_Pnt cut;
  gp_Dir across;  // the edge's tangent at the cut, leaving the vertex
  TopoDS_Face faces[2];
  TopoDS_Edge section;  // the blend's cross-section in the plane across the edge
  gp_Pnt ends[2];       // its ends on faces[0] and faces[1]
};

// One side of the loop round the corner: the curve imprinted (its tool
// edge), its pieces in the cut body, its ends in order round the loop, and
// the face kept beside it.
struct Side {
  TopoDS_Edge tool;
  std::vector<TopoDS_Edge> pieces;
  gp_Pnt from, to;
  TopoDS_Face outside;
  bool tangent = true;

  gp_Pnt At(double fraction) const {
    BRepAdaptor_Curve curve(tool);
    const double a = curve.FirstParameter(), b = curve.LastParameter();
    const bool forward = curve.Value(a).Distance(from) <= curve.Value(b).Distance(from);
    return curve.Value(forward ? a + (b - a) * fraction : b - (b - a) * fraction);
  }
};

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

// The unit normal of the face (its sense applied) at the point of its edge
// at the fraction of the edge's range, through the edge's curve on it.
std::optional<gp_Dir> NormalAlong(const TopoDS_Face& face, const TopoDS_Edge& edge, double fraction) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
  if (onFace.IsNull()) return std::nullopt;
  const gp_Pnt2d uv = onFace->Value(first + (last - first) * fraction);
  BRepAdaptor_Surface surface(face, Standard_False);
  BRepLProp_SLProps props(surface, uv.X(), uv.Y(), 1, 1e-12);
  if (!props.IsNormalDefined()) return std::nullopt;
  gp_Dir n = props.Normal();
  if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
  return n;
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

// The direction within the flat face's plane.
gp_Vec InPlane(const TopoDS_Face& face, gp_Vec v) {
  const gp_Vec n(BRepAdaptor_Surface(face, Standard_False).Plane().Axis().Direction());
  return v - n * v.Dot(n);
}

class Corner {
 public:
  Corner(const TopoDS_Shape& sharp, const TopoDS_Vertex& vertex, const TopTools_MapOfShape& blended, double setback,
         bool rounded)
      : sharp_(sharp), vertex_(vertex), blendedEdges_(blended), setback_(setback), rounded_(rounded) {}

  // The blended shape with this corner set back, its ids carried.
  Outcome Apply(BodyData& blended);

 private:
  Outcome Measure();
  Outcome CutBlends(const TopoDS_Shape& blended);
  Outcome LoopCurves(std::vector<Side>& sides);
  Outcome Patches(const std::vector<Side>& sides, int spans, std::vector<std::vector<TopoDS_Edge>>& wires,
                  std::vector<Handle(Geom_BSplineSurface)>& sectors, std::vector<TopoDS_Edge>& smooth,
                  double& tolerance);
  Outcome Close(const std::vector<Side>& sides, const BodyData& split, const TopTools_MapOfShape& inside,
                const std::vector<TopoDS_Edge>& tangentEdges, int spans, TopoDS_Solid& solid);
  bool OnSharpFace(const TopoDS_Face& face) const;
  // The sectors' spans to try, fewest first: a bevelled corner's patch
  // turns fast from the bevels' planes where it creases against the faces,
  // and takes more.
  std::vector<int> Spans() const { return rounded_ ? std::vector<int>{24, 32, 40} : std::vector<int>{32, 40}; }
  TopoDS_Vertex LoopVertex(const std::vector<Side>& sides, const gp_Pnt& at) const;

  TopoDS_Shape sharp_;
  TopoDS_Vertex vertex_;
  const TopTools_MapOfShape& blendedEdges_;
  double setback_;
  bool rounded_;
  gp_Pnt corner_;
  std::vector<CornerEdge> edges_;  // round the corner, each sharing faces[1] with the next's faces[0]
  int sharpEdge_ = -1;             // the one edge left sharp, if any
  // Where the sharp edge is cut and where the patch's crease from there
  // meets the conic across its blended neighbours' shared face.
  gp_Pnt crease_, creaseEnd_;
};

bool Corner::OnSharpFace(const TopoDS_Face& face) const {
  BRepAdaptor_Surface surface(face, Standard_True);
  const double u = (surface.FirstUParameter() + surface.LastUParameter()) / 2;
  const double v = (surface.FirstVParameter() + surface.LastVParameter()) / 2;
  const gp_Pnt p = surface.Value(u, v);
  for (const CornerEdge& e : edges_)
    for (const TopoDS_Face& f : e.faces)
      if (SurfaceDistance(f, p) < kOnSurface) return true;
  return false;
}

Outcome Corner::Measure() {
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
  const int sharpCount =
      static_cast<int>(std::count_if(edges_.begin(), edges_.end(), [](const CornerEdge& e) { return !e.blended; }));
  // One edge left sharp, between two blends: the patch creases where it
  // continues that edge.
  if (sharpCount > 1 || (sharpCount == 1 && edges_.size() != 3))
    return Fail(err::NotDone, "A corner can be set back only where at most one of three edges stays sharp.");
  if (sharpCount == 1) {
    // Start the round after the sharp edge: blend, blend, sharp.
    while (edges_.back().blended) std::rotate(edges_.begin(), edges_.begin() + 1, edges_.end());
    sharpEdge_ = 2;
  }
  for (const CornerEdge& e : edges_)
    for (const TopoDS_Face& f : e.faces)
      if (BRepAdaptor_Surface(f, Standard_False).GetType() != GeomAbs_Plane)
        return Fail(err::NotDone, "Corners can be set back only between flat faces.");
  return {};
}

Outcome Corner::CutBlends(const TopoDS_Shape& blended) {
  // The blend faces: those of the blended body near the corner that lie on
  // none of the corner's own faces.
  std::vector<TopoDS_Face> blends;
  const double reach = 4 * setback_;
  for (TopExp_Explorer it(blended, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    BRepExtrema_DistShapeShape near(BRepBuilderAPI_MakeVertex(corner_).Vertex(), face);
    if (!near.IsDone() || near.Value() > reach) continue;
    if (!OnSharpFace(face)) blends.push_back(face);
  }
  for (CornerEdge& e : edges_) {
    if (!e.blended) continue;
    const TopoDS_Face plane = BRepBuilderAPI_MakeFace(gp_Pln(e.cut, e.across), -reach, reach, -reach, reach).Face();
    double best = 1e100;
    for (const TopoDS_Face& face : blends) {
      BRepAlgoAPI_Section section(face, plane);
      if (!section.IsDone()) continue;
      for (TopExp_Explorer ex(section.Shape(), TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge& piece = TopoDS::Edge(ex.Current());
        BRepExtrema_DistShapeShape near(BRepBuilderAPI_MakeVertex(e.cut).Vertex(), piece);
        if (!near.IsDone() || near.Value() >= best) continue;
        TopoDS_Vertex a, b;
        TopExp::Vertices(piece, a, b);
        if (a.IsNull() || b.IsNull()) continue;
        gp_Pnt pa = BRep_Tool::Pnt(a), pb = BRep_Tool::Pnt(b);
        // The whole cross-section: from one of the edge's faces to the other.
        if (SurfaceDistance(e.faces[0], pa) > kOnSurface) std::swap(pa, pb);
        if (SurfaceDistance(e.faces[0], pa) > kOnSurface || SurfaceDistance(e.faces[1], pb) > kOnSurface) continue;
        best = near.Value();
        e.section = piece;
        e.ends[0] = pa, e.ends[1] = pb;
      }
    }
    if (e.section.IsNull()) return Fail(err::NotDone, kTooShort);
  }
  return {};
}

// The loop round the corner: each blend's cut, and on each face between
// two edges a conic from the first's contact (or the sharp edge's cut) to
// the next's, tangent to the contacts (or running on along the sharp
// edge); with a sharp edge the conic across the blends' shared face is cut
// in two where the patch's crease meets it.
Outcome Corner::LoopCurves(std::vector<Side>& sides) {
  const size_t n = edges_.size();
  const auto edgeOf = [](const Handle(Geom_Curve)& curve) { return BRepBuilderAPI_MakeEdge(curve).Edge(); };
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
      gp_Vec across = InPlane(face, gp_Vec(sharpOne.cut, other));
      across -= along * across.Dot(along);
      if (across.Magnitude() < 1e-12) return -along;
      return across.Normalized() - along;
    };
    const gp_Vec fromA = e.blended ? InPlane(face, -gp_Vec(e.across)) : fromCut(e, b);
    const gp_Vec fromB = next.blended ? InPlane(face, -gp_Vec(next.across)) : fromCut(next, a);
    const Handle(Geom_BSplineCurve) conic = Conic(a, fromA, b, fromB);
    if (conic.IsNull()) return Fail(err::NotDone, kTooShort);
    if (sharpEdge_ >= 0 && e.blended && next.blended) {
      const gp_Pnt middle = conic->Value(0.5);
      sides.push_back({edgeOf(new Geom_TrimmedCurve(conic, 0, 0.5)), {}, a, middle, {}, rounded_});
      sides.push_back({edgeOf(new Geom_TrimmedCurve(conic, 0.5, 1)), {}, middle, b, {}, rounded_});
      creaseEnd_ = middle;
    } else {
      sides.push_back({edgeOf(conic), {}, a, b, {}, rounded_});
    }
  }
  if (sharpEdge_ >= 0) crease_ = edges_[sharpEdge_].cut;
  return {};
}

TopoDS_Vertex Corner::LoopVertex(const std::vector<Side>& sides, const gp_Pnt& at) const {
  TopoDS_Vertex best;
  double d = 1e100;
  for (const Side& side : sides)
    for (const TopoDS_Edge& piece : side.pieces)
      for (TopExp_Explorer ex(piece, TopAbs_VERTEX); ex.More(); ex.Next()) {
        const double here = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())).Distance(at);
        if (here < d) d = here, best = TopoDS::Vertex(ex.Current());
      }
  return best;
}

// The patch's sectors and the edges of each: with every edge blended, one
// sector per blend over a plate of the whole loop, between spokes from the
// loop's corners (where the cuts start) to its middle, which the sectors
// meet across tangentially; with an edge left sharp, two sectors, one per
// blend, each over a plate of its own, meeting at a crease that runs on
// from the sharp edge to the conic across the blends' shared face.
Outcome Corner::Patches(const std::vector<Side>& sides, int spans, std::vector<std::vector<TopoDS_Edge>>& wires,
                        std::vector<Handle(Geom_BSplineSurface)>& sectors, std::vector<TopoDS_Edge>& smooth,
                        double& tolerance) {
  const auto constraints = [&](const std::vector<const Side*>& of, std::vector<std::pair<TopoDS_Edge, TopoDS_Face>>& tangent,
                               std::vector<TopoDS_Edge>& touching) {
    for (const Side* side : of)
      for (const TopoDS_Edge& piece : side->pieces) {
        if (side->tangent) tangent.emplace_back(piece, side->outside);
        else touching.push_back(piece);
      }
  };
  const auto tangentTo = [](const Side& side) { return side.tangent ? side.outside : TopoDS_Face(); };
  const auto forward = [](const Side& side) { return [&side](double f) { return side.At(f); }; };
  const auto backward = [](const Side& side) { return [&side](double f) { return side.At(1 - f); }; };
  double g0Error = 0;
  if (sharpEdge_ < 0) {
    const size_t n = sides.size() / 2;  // cut k, then conic k
    std::vector<std::pair<TopoDS_Edge, TopoDS_Face>> tangent;
    std::vector<TopoDS_Edge> touching;
    std::vector<const Side*> all;
    for (const Side& side : sides) all.push_back(&side);
    constraints(all, tangent, touching);
    const Handle(GeomPlate_Surface) plate = PlateThrough(tangent, touching, {}, {}, g0Error);
    if (plate.IsNull()) return Fail(err::NotDone, kUnfilled);
    const double near = std::max(1e-5, 10 * g0Error);
    // The middle: the plate's point at the mean of the loop's corners in its
    // parameters; spoke k runs straight there (in them) from where cut k
    // starts.
    gp_XY centre(0, 0);
    std::vector<gp_XY> corners;
    for (size_t k = 0; k < n; ++k) {
      GeomAPI_ProjectPointOnSurf foot(sides[2 * k].from, plate);
      if (!foot.IsDone() || foot.NbPoints() == 0 || foot.LowerDistance() > near) return Fail(err::NotDone, kUnfilled);
      double u = 0, v = 0;
      foot.LowerDistanceParameters(u, v);
      corners.emplace_back(u, v);
      centre += corners.back();
    }
    centre /= static_cast<double>(n);
    const auto spoke = [&](size_t k) {
      return [&, k](double f) {
        const gp_XY uv = centre + (corners[k] - centre) * f;
        return plate->Value(uv.X(), uv.Y());
      };
    };
    for (size_t k = 0; k < n; ++k) {
      const size_t next = (k + 1) % n;
      const auto inward = spoke(k);
      const SectorSide data[4] = {{forward(sides[2 * k]), tangentTo(sides[2 * k])},
                                  {forward(sides[2 * k + 1]), tangentTo(sides[2 * k + 1])},
                                  {spoke(next), {}},
                                  {[inward](double t) { return inward(1 - t); }, {}}};
      const Handle(Geom_BSplineSurface) sector = SectorOnPlate(plate, data, near, spans);
      if (sector.IsNull()) return Fail(err::NotDone, kUnfilled);
      sectors.push_back(sector);
    }
    // Spoke k's edge from the sector before it (its side t = 1).
    const TopoDS_Vertex middle = BRepBuilderAPI_MakeVertex(plate->Value(centre.X(), centre.Y())).Vertex();
    std::vector<TopoDS_Edge> spokes(n);
    for (size_t k = 0; k < n; ++k) {
      const Handle(Geom_BSplineSurface)& before = sectors[(k + n - 1) % n];
      double a = 0, b = 0, c = 0, d = 0;
      before->Bounds(a, b, c, d);
      BRepBuilderAPI_MakeEdge made(before->VIso(d), middle, LoopVertex(sides, sides[2 * k].from), a, b);
      if (!made.IsDone()) return Fail(err::NotDone, kUnfilled);
      spokes[k] = made.Edge();
    }
    for (size_t k = 0; k < n; ++k) {
      std::vector<TopoDS_Edge> wire(sides[2 * k].pieces);
      wire.insert(wire.end(), sides[2 * k + 1].pieces.begin(), sides[2 * k + 1].pieces.end());
      wire.push_back(spokes[(k + 1) % n]);
      wire.push_back(spokes[k]);
      wires.push_back(wire);
    }
    smooth = spokes;
  } else {
    // Sides: cut 0, conic 0 to the crease, conic 0 on from it, cut 1, conic
    // to the sharp edge's cut, conic from it back to cut 0.
    if (sides.size() != 6) return Fail(err::NotDone, kUnfilled);
    // The crease leaves the sharp edge's cut running on along the edge
    // towards the corner and meets the conic across the shared face within
    // that face's plane, across the conic.
    const gp_Vec along = -gp_Vec(edges_[sharpEdge_].across);
    const TopoDS_Face& shared = edges_[0].faces[1];
    BRepAdaptor_Curve conicAt(sides[1].tool);
    gp_Pnt p;
    gp_Vec tangent;
    conicAt.D1(conicAt.LastParameter(), p, tangent);
    const gp_Vec normal(BRepAdaptor_Surface(shared, Standard_False).Plane().Axis().Direction());
    gp_Vec into = normal.Crossed(tangent);
    if (into.Dot(gp_Vec(creaseEnd_, crease_)) < 0) into.Reverse();
    const double reach = crease_.Distance(creaseEnd_) / 3;
    TColgp_Array1OfPnt poles(1, 4);
    poles(1) = crease_;
    poles(2) = crease_.Translated(along.Normalized() * reach);
    poles(3) = creaseEnd_.Translated(into.Normalized() * reach);
    poles(4) = creaseEnd_;
    const Handle(Geom_BezierCurve) bezier = new Geom_BezierCurve(poles);
    BRepBuilderAPI_MakeEdge creaseMade(bezier, LoopVertex(sides, crease_), LoopVertex(sides, creaseEnd_));
    if (!creaseMade.IsDone()) return Fail(err::NotDone, kUnfilled);
    const TopoDS_Edge crease = creaseMade.Edge();
    const auto creaseAt = [bezier](double f) { return bezier->Value(f); };
    const auto creaseBack = [bezier](double f) { return bezier->Value(1 - f); };
    // Sector 0: cut 0, the conic to the crease, the crease (from the sharp
    // edge), the conic from the sharp edge back to cut 0 (reversed).
    // Sector 1: cut 1, the conic to the sharp edge, the crease (from the
    // conic), the conic on from the crease (reversed).
    struct Plan {
      const Side* bottom;
      const Side* right;
      bool creaseForward;
      const Side* left;  // run backwards
    };
    const Plan plans[2] = {{&sides[0], &sides[1], true, &sides[5]}, {&sides[3], &sides[4], false, &sides[2]}};
    for (const Plan& plan : plans) {
      std::vector<std::pair<TopoDS_Edge, TopoDS_Face>> tangent;
      std::vector<TopoDS_Edge> touching;
      constraints({plan.bottom, plan.right, plan.left}, tangent, touching);
      double error = 0;
      // Where the crease meets the conic both sectors take the shared face's
      // plane.
      const Handle(GeomPlate_Surface) plate = PlateThrough(tangent, touching, {crease}, {{creaseEnd_, shared}}, error);
      if (plate.IsNull()) return Fail(err::NotDone, kUnfilled);
      g0Error = std::max(g0Error, error);
      const SectorSide data[4] = {
          {forward(*plan.bottom), tangentTo(*plan.bottom)},
          {forward(*plan.right), tangentTo(*plan.right)},
          {plan.creaseForward ? std::function<gp_Pnt(double)>(creaseAt) : std::function<gp_Pnt(double)>(creaseBack), {}},
          {backward(*plan.left), tangentTo(*plan.left)}};
      const Handle(Geom_BSplineSurface) sector = SectorOnPlate(plate, data, std::max(1e-5, 10 * error), spans);
      if (sector.IsNull()) return Fail(err::NotDone, kUnfilled);
      sectors.push_back(sector);
      std::vector<TopoDS_Edge> wire(plan.bottom->pieces);
      wire.insert(wire.end(), plan.right->pieces.begin(), plan.right->pieces.end());
      wire.push_back(crease);
      wire.insert(wire.end(), plan.left->pieces.begin(), plan.left->pieces.end());
      wires.push_back(wire);
    }
  }
  tolerance = std::max({g0Error, kPatchTolerance, Precision::Confusion()});
  return {};
}

// The patch of the spans filled in, and the solid of the faces kept and
// the patch, checked whole, for tangency where it must be and near the
// patch against itself.
Outcome Corner::Close(const std::vector<Side>& sides, const BodyData& split, const TopTools_MapOfShape& inside,
                      const std::vector<TopoDS_Edge>& tangentEdges, int spans, TopoDS_Solid& solid) {
  std::vector<std::vector<TopoDS_Edge>> wires;
  std::vector<Handle(Geom_BSplineSurface)> sectors;
  std::vector<TopoDS_Edge> smooth;
  double tolerance = 0;
  if (Outcome made = Patches(sides, spans, wires, sectors, smooth, tolerance); !made.ok()) return made;
  smooth.insert(smooth.end(), tangentEdges.begin(), tangentEdges.end());

  // The sectors' faces on their edges.
  std::vector<TopoDS_Face> patches;
  for (size_t k = 0; k < sectors.size(); ++k) {
    std::vector<TopoDS_Edge> left(wires[k]);
    BRepBuilderAPI_MakeWire wire;
    wire.Add(left.front());
    left.erase(left.begin());
    while (!left.empty()) {
      bool added = false;
      for (auto it = left.begin(); it != left.end() && !added; ++it) {
        wire.Add(*it);
        if (wire.Error() == BRepBuilderAPI_WireDone) left.erase(it), added = true;
      }
      if (!added) return Fail(err::NotDone, "The set-back corner's edges do not close.");
    }
    if (!wire.IsDone() || !BRep_Tool::IsClosed(wire.Wire()))
      return Fail(err::NotDone, "The set-back corner's edges do not close.");
    // The wire bounds the sector one way round or the other.
    TopoDS_Face face;
    for (const TopoDS_Wire& bound : {wire.Wire(), TopoDS::Wire(wire.Wire().Reversed())}) {
      BRepBuilderAPI_MakeFace maker(sectors[k], bound, Standard_True);
      if (!maker.IsDone()) continue;
      ShapeFix_Face fixer(maker.Face());
      fixer.SetPrecision(tolerance);
      fixer.Perform();
      if (BRepCheck_Analyzer(fixer.Face()).IsValid()) {
        face = fixer.Face();
        break;
      }
    }
    if (face.IsNull()) return Fail(err::NotDone, kUnfilled);
    patches.push_back(face);
  }

  // The shell of the faces kept and the patches, turned to agree all round.
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (TopExp_Explorer it(split.shape, TopAbs_FACE); it.More(); it.Next())
    if (!inside.Contains(it.Current())) builder.Add(shell, it.Current());
  for (const TopoDS_Face& face : patches) builder.Add(shell, face);
  shell.Closed(BRep_Tool::IsClosed(shell));
  if (!shell.Closed()) return Fail(err::NotDone, "The set-back corner leaves the body open.");
  ShapeFix_Shell orient(shell);
  orient.FixFaceOrientation(shell);
  if (orient.NbShells() != 1) return Fail(err::NotDone, "The set-back corner does not make a sound body.");
  builder.MakeSolid(solid);
  builder.Add(solid, orient.Shell());
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  if (props.Mass() < 0) solid.Reverse();
  if (!BRepCheck_Analyzer(solid).IsValid()) return Fail(err::NotDone, "The set-back corner does not make a sound body.");

  // The patch meets its neighbours, and its sectors one another,
  // tangentially where it must.
  TopTools_IndexedDataMapOfShapeListOfShape solidEdgeFaces;
  TopExp::MapShapesAndUniqueAncestors(solid, TopAbs_EDGE, TopAbs_FACE, solidEdgeFaces);
  for (const TopoDS_Edge& edge : smooth) {
    const int index = solidEdgeFaces.FindIndex(edge);
    if (index == 0 || solidEdgeFaces(index).Extent() != 2) return Fail(err::NotDone, kUnfilled);
    const TopoDS_Face a = TopoDS::Face(solidEdgeFaces(index).First()), b = TopoDS::Face(solidEdgeFaces(index).Last());
    for (int k = 0; k <= 16; ++k) {
      const std::optional<gp_Dir> na = NormalAlong(a, edge, k / 16.0), nb = NormalAlong(b, edge, k / 16.0);
      if (!na || !nb || na->Angle(*nb) > kPatchTangency)
        return Fail(err::NotDone, kNotTangent);
    }
  }
  // The patches and the faces near them, which alone they could cross.
  {
    Bnd_Box near;
    for (const TopoDS_Face& face : patches) BRepBndLib::Add(face, near);
    near.Enlarge(setback_ / 10);
    TopoDS_Compound local;
    builder.MakeCompound(local);
    for (TopExp_Explorer it(solid, TopAbs_FACE); it.More(); it.Next()) {
      Bnd_Box box;
      BRepBndLib::Add(it.Current(), box);
      if (!box.IsOut(near)) builder.Add(local, it.Current());
    }
    if (SelfInterferes(local)) return Fail(err::NotDone, "The set-back corner's patch crosses the body.");
  }

  return {};
}

Outcome Corner::Apply(BodyData& blended) {
  if (Outcome measured = Measure(); !measured.ok()) return measured;
  if (Outcome cut = CutBlends(blended.shape); !cut.ok()) return cut;
  std::vector<Side> sides;
  if (Outcome made = LoopCurves(sides); !made.ok()) return made;

  // The loop imprinted on the blended body.
  TopTools_ListOfShape arguments, tools;
  arguments.Append(blended.shape);
  for (const Side& side : sides) tools.Append(side.tool);
  BRepAlgoAPI_Splitter splitter;
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.SetFuzzyValue(1e-7);
  splitter.Build();
  if (!splitter.IsDone() || splitter.HasErrors()) return Fail(err::NotDone, "The set-back corner could not be cut.");
  BodyData split;
  {
    BRepTools_History history(arguments, splitter);
    split.SetShape(splitter.Shape());
    CarryAttributes({&blended}, &history, split);
  }
  TopTools_MapOfShape loop;
  for (Side& side : sides) {
    const TopTools_ListOfShape& images = splitter.Modified(side.tool);
    if (images.IsEmpty()) side.pieces.push_back(side.tool);
    for (const TopoDS_Shape& image : images) side.pieces.push_back(TopoDS::Edge(image));
    for (const TopoDS_Edge& piece : side.pieces) loop.Add(piece);
  }

  // The faces inside the loop, from the one nearest the corner, go.
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(split.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  TopoDS_Face start;
  double nearest = 1e100;
  for (TopExp_Explorer it(split.shape, TopAbs_FACE); it.More(); it.Next()) {
    BRepExtrema_DistShapeShape near(BRepBuilderAPI_MakeVertex(corner_).Vertex(), it.Current());
    if (near.IsDone() && near.Value() < nearest) nearest = near.Value(), start = TopoDS::Face(it.Current());
  }
  if (start.IsNull()) return Fail(err::NotDone, "The set-back corner could not be cut.");
  TopTools_MapOfShape inside;
  std::vector<TopoDS_Face> stack{start};
  inside.Add(start);
  while (!stack.empty()) {
    const TopoDS_Face face = stack.back();
    stack.pop_back();
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
      const int index = edgeFaces.FindIndex(ex.Current());
      if (index == 0 || loop.Contains(ex.Current())) continue;
      for (const TopoDS_Shape& other : edgeFaces(index))
        if (!inside.Contains(other)) inside.Add(other), stack.push_back(TopoDS::Face(other));
    }
  }
  // The loop must have closed the corner off: what goes lies near it.
  for (TopTools_MapOfShape::Iterator it(inside); it.More(); it.Next()) {
    Bnd_Box box;
    BRepBndLib::Add(it.Key(), box);
    if (std::sqrt(box.SquareExtent()) > 6 * setback_) return Fail(err::NotDone, kNotOff);
  }
  // Each piece of the loop keeps one face outside: the patch's neighbour
  // there; the patch meets the blends tangentially, and the faces too when
  // rounded.
  std::vector<TopoDS_Edge> tangentEdges;
  for (Side& side : sides) {
    for (const TopoDS_Edge& piece : side.pieces) {
      const int index = edgeFaces.FindIndex(piece);
      if (index == 0) return Fail(err::NotDone, kNotOff);
      TopoDS_Face outside;
      int in = 0;
      for (const TopoDS_Shape& f : edgeFaces(index)) {
        if (inside.Contains(f)) ++in;
        else outside = TopoDS::Face(f);
      }
      if (outside.IsNull() || in != 1) return Fail(err::NotDone, kNotOff);
      if (side.outside.IsNull()) side.outside = outside;
    }
    side.tangent = rounded_ || !OnSharpFace(side.outside);
    if (side.tangent) tangentEdges.insert(tangentEdges.end(), side.pieces.begin(), side.pieces.end());
  }

  // The patch, finer where a coarser one misses its neighbours' planes.
  TopoDS_Solid solid;
  Outcome closed;
  for (const int spans : Spans()) {
    closed = Close(sides, split, inside, tangentEdges, spans, solid);
    if (closed.ok() || closed.text != kNotTangent) break;
  }
  if (!closed.ok()) return closed;

  BodyData result;
  result.SetShape(solid);
  CarryAttributes({&split}, nullptr, result);
  blended.items = result.items;
  blended.SetShape(result.shape);
  return {};
}

}  // namespace

Outcome SetBackCorners(const Body& sharp, const Body& blended, const std::vector<Ref>& edges, double setback,
                       bool rounded, BodyPtr& out) {
  const BodyData& source = Data(blended);
  if (source.shape.IsNull() || Data(sharp).shape.IsNull()) return Fail(err::EmptyBody);
  if (!(setback > 0) || !std::isfinite(setback)) return Fail(err::BadArgument, "A setback must be above zero.");
  TopTools_MapOfShape blendedEdges;
  for (const Ref& edge : edges) {
    if (edge.owner != &sharp || edge.kind != RefKind::Edge) return Fail(err::BadArgument);
    const TopoDS_Shape shape = Resolve(edge);
    if (shape.IsNull()) return Fail(err::StaleReference);
    blendedEdges.Add(shape);
  }
  return Guard([&]() -> Outcome {
    // The corners: vertices where two or more blended edges meet, but not
    // where two only continue each other.
    std::vector<TopoDS_Vertex> corners;
    TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
    TopExp::MapShapesAndUniqueAncestors(Data(sharp).shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
    for (int k = 1; k <= vertexEdges.Extent(); ++k) {
      const TopoDS_Vertex& vertex = TopoDS::Vertex(vertexEdges.FindKey(k));
      std::vector<gp_Dir> leaving;
      for (const TopoDS_Shape& edge : vertexEdges(k))
        if (blendedEdges.Contains(edge))
          if (const std::optional<gp_Dir> d = Leaving(TopoDS::Edge(edge), vertex)) leaving.push_back(*d);
      if (leaving.size() < 2) continue;
      if (leaving.size() == 2 && leaving[0].Angle(leaving[1]) > M_PI - kSmooth) continue;
      corners.push_back(vertex);
    }
    if (corners.empty()) return Copy(blended, out);
    BodyData work;
    work.SetShape(source.shape);
    work.items = source.items;
    for (const TopoDS_Vertex& v : corners) {
      Corner corner(Data(sharp).shape, v, blendedEdges, setback, rounded);
      if (Outcome done = corner.Apply(work); !done.ok()) return done;
    }
    BodyPtr result = MakeBody(work.shape, source.kind);
    BodyData& data = Data(*result);
    data.items = work.items;
    data.tag = source.tag;
    data.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
