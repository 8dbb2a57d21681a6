#include "kernel/SetbackCorners.h"

#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <Adaptor3d_CurveOnSurface.hxx>
#include <BRepFill_CurveConstraint.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomPlate_BuildPlateSurface.hxx>
#include <GeomPlate_PointConstraint.hxx>
#include <GeomPlate_Surface.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Extrema_GenLocateExtPS.hxx>
#include <Extrema_POnSurf.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shell.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/HermitePatch.h"
#include "kernel/src/SelfInterference.h"

namespace kern {

using namespace detail;

namespace {

// How closely the patch meets its edges, and the tangency it must keep.
constexpr double kFillTolerance = 1e-6;
constexpr double kTangency = 1e-4;
// A point lies on a surface within this.
constexpr double kOnSurface = 1e-6;
// Constraint points along each side of the plate, and the samples across
// each sector of it that the patches interpolate.
constexpr int kPlatePoints = 15;
constexpr int kSectorSpans = 24;

// One edge at the corner: where it is cut (the setback along it from the
// vertex), the plane across it there, its two faces, and the blend's cut.
struct CornerEdge {
  TopoDS_Edge edge;
  gp_Pnt cut;
  gp_Dir across;  // the edge's tangent at the cut, leaving the vertex
  TopoDS_Face faces[2];
  TopoDS_Edge section;  // the blend's cross-section in the plane
  gp_Pnt ends[2];       // its ends on faces[0] and faces[1]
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
  const double total = GCPnts_AbscissaPoint::Length(curve);
  if (!(length < total)) return false;
  GCPnts_AbscissaPoint point(curve, fromStart ? length : -length, start);
  if (!point.IsDone()) return false;
  gp_Vec d1;
  curve.D1(point.Parameter(), at, d1);
  if (d1.Magnitude() < 1e-12) return false;
  leaving = gp_Dir(fromStart ? d1 : -d1);
  return true;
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
// as a circular arc's would be for that triangle's angle.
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

// The plate through the loop's edges, tangent to the faces paired with
// them and touching the others; null where none is found. g0Error
// receives how far it strays from the edges.
Handle(GeomPlate_Surface) PlateThrough(const std::vector<std::pair<TopoDS_Edge, TopoDS_Face>>& tangent,
                                       const std::vector<TopoDS_Edge>& touching, double& g0Error) {
  GeomPlate_BuildPlateSurface plate(3, kPlatePoints, 1, 1e-5, kFillTolerance, kTangency / 10, 0.1, Standard_False);
  for (const auto& [edge, face] : tangent) {
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (onFace.IsNull()) return nullptr;
    Handle(BRepAdaptor_Surface) surface = new BRepAdaptor_Surface(face);
    Handle(Geom2dAdaptor_Curve) curve = new Geom2dAdaptor_Curve(onFace, first, last);
    Handle(Adaptor3d_CurveOnSurface) on = new Adaptor3d_CurveOnSurface(curve, surface);
    plate.Add(new BRepFill_CurveConstraint(on, 1, kPlatePoints, kFillTolerance, kTangency / 10));
  }
  for (const TopoDS_Edge& edge : touching) {
    Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(edge);
    plate.Add(new BRepFill_CurveConstraint(curve, 0, kPlatePoints, kFillTolerance));
  }
  // Where a side the plate only touches meets one it is tangent to, the
  // plate keeps that side's tangent plane at the corner too.
  for (const auto& [edge, face] : tangent)
    for (const TopoDS_Edge& other : touching)
      for (TopExp_Explorer a(edge, TopAbs_VERTEX); a.More(); a.Next())
        for (TopExp_Explorer b(other, TopAbs_VERTEX); b.More(); b.Next()) {
          if (!a.Current().IsSame(b.Current())) continue;
          const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(a.Current()));
          const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
          GeomAPI_ProjectPointOnSurf foot(p, surface);
          if (!foot.IsDone() || foot.NbPoints() == 0) continue;
          double u = 0, v = 0;
          foot.LowerDistanceParameters(u, v);
          plate.Add(new GeomPlate_PointConstraint(u, v, surface, 1, kFillTolerance, kTangency / 10));
        }
  plate.Perform();
  if (!plate.IsDone()) return nullptr;
  g0Error = plate.G0Error();
  return plate.Surface();
}

// One side of the loop round the corner: the curve imprinted (its tool
// edge), its pieces in the cut body, and its ends in order round the loop.
struct Side {
  TopoDS_Edge tool;
  std::vector<TopoDS_Edge> pieces;
  gp_Pnt from, to;

  gp_Pnt At(double fraction) const {
    BRepAdaptor_Curve curve(tool);
    const double a = curve.FirstParameter(), b = curve.LastParameter();
    const bool forward = curve.Value(a).Distance(from) <= curve.Value(b).Distance(from);
    return curve.Value(forward ? a + (b - a) * fraction : b - (b - a) * fraction);
  }
};

class Corner {
 public:
  Corner(const TopoDS_Shape& sharp, const TopoDS_Vertex& vertex, double setback, bool rounded)
      : sharp_(sharp), vertex_(vertex), setback_(setback), rounded_(rounded) {}

  // The blended shape with this corner set back, its ids carried.
  Outcome Apply(BodyData& blended);

 private:
  Outcome Measure();
  Outcome CutBlends(const TopoDS_Shape& blended);
  Outcome Conics(std::vector<TopoDS_Edge>& conics, std::vector<TopoDS_Face>& onFaces);
  bool OnSharpFace(const TopoDS_Face& face) const;

  TopoDS_Shape sharp_;
  TopoDS_Vertex vertex_;
  double setback_;
  bool rounded_;
  gp_Pnt corner_;
  std::vector<CornerEdge> edges_;  // round the corner, each sharing faces[1] with the next's faces[0]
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
    const TopTools_ListOfShape& faces = edgeFaces.FindFromKey(e.edge);
    if (faces.Extent() != 2) return Fail(err::NotDone, "An edge at the set-back corner does not join two faces.");
    e.faces[0] = TopoDS::Face(faces.First());
    e.faces[1] = TopoDS::Face(faces.Last());
    if (!AlongFrom(e.edge, vertex_, setback_, e.cut, e.across))
      return Fail(err::NotDone, "The setback is longer than an edge at the corner.");
    found.push_back(e);
  }
  if (found.size() < 2) return Fail(err::NotDone, "Fewer than two blended edges meet at the set-back corner.");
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
    if (e.section.IsNull())
      return Fail(err::NotDone, "The setback is too short: the blends' own corner reaches past it.");
  }
  return {};
}

Outcome Corner::Conics(std::vector<TopoDS_Edge>& conics, std::vector<TopoDS_Face>& onFaces) {
  for (size_t k = 0; k < edges_.size(); ++k) {
    const CornerEdge& e = edges_[k];
    const CornerEdge& next = edges_[(k + 1) % edges_.size()];
    const TopoDS_Face& face = e.faces[1];
    // Along each contact towards the corner, in the face: the edge's own
    // direction there, brought into the face's plane.
    const gp_Dir n = BRepAdaptor_Surface(face, Standard_False).Plane().Axis().Direction();
    gp_Vec fromA = -gp_Vec(e.across), fromB = -gp_Vec(next.across);
    fromA -= gp_Vec(n) * fromA.Dot(gp_Vec(n));
    fromB -= gp_Vec(n) * fromB.Dot(gp_Vec(n));
    const Handle(Geom_BSplineCurve) conic = Conic(e.ends[1], fromA, next.ends[0], fromB);
    if (conic.IsNull())
      return Fail(err::NotDone, "The setback is too short: the blends' own corner reaches past it.");
    BRepBuilderAPI_MakeEdge made(conic);
    if (!made.IsDone()) return Fail(err::NotDone, "The set-back corner could not be made.");
    conics.push_back(made.Edge());
    onFaces.push_back(face);
  }
  return {};
}

Outcome Corner::Apply(BodyData& blended) {
  if (Outcome measured = Measure(); !measured.ok()) return measured;
  if (Outcome cut = CutBlends(blended.shape); !cut.ok()) return cut;
  std::vector<TopoDS_Edge> conics;
  std::vector<TopoDS_Face> conicFaces;
  if (Outcome made = Conics(conics, conicFaces); !made.ok()) return made;
  const size_t n = edges_.size();

  // The blends' cuts and the conics imprinted on the blended body.
  TopTools_ListOfShape arguments, tools;
  arguments.Append(blended.shape);
  std::vector<Side> sides;  // round the loop: cut 0, conic 0, cut 1, ...
  for (size_t k = 0; k < n; ++k) {
    sides.push_back({edges_[k].section, {}, edges_[k].ends[0], edges_[k].ends[1]});
    sides.push_back({conics[k], {}, edges_[k].ends[1], edges_[(k + 1) % n].ends[0]});
  }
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
  const char* const notOff = "The set-back corner could not be cut off from the rest of the body.";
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
    if (std::sqrt(box.SquareExtent()) > 6 * setback_) return Fail(err::NotDone, notOff);
  }
  // Each piece of the loop keeps one face outside: the patch's neighbour.
  std::vector<std::pair<TopoDS_Edge, TopoDS_Face>> tangent;
  std::vector<TopoDS_Edge> touching;
  TopTools_DataMapOfShapeShape neighbour;
  for (const Side& side : sides)
    for (const TopoDS_Edge& piece : side.pieces) {
      const int index = edgeFaces.FindIndex(piece);
      if (index == 0) return Fail(err::NotDone, notOff);
      TopoDS_Face outside;
      int in = 0;
      for (const TopoDS_Shape& f : edgeFaces(index)) {
        if (inside.Contains(f)) ++in;
        else outside = TopoDS::Face(f);
      }
      if (outside.IsNull() || in != 1) return Fail(err::NotDone, notOff);
      neighbour.Bind(piece, outside);
      if (rounded_ || !OnSharpFace(outside))
        tangent.emplace_back(piece, outside);
      else
        touching.push_back(piece);
    }

  // The plate: tangent to the blends across their cuts and, when rounded,
  // to the faces across the conics.
  double g0Error = 0;
  const Handle(GeomPlate_Surface) plate = PlateThrough(tangent, touching, g0Error);
  if (plate.IsNull()) return Fail(err::NotDone, "The set-back corner's patch could not be filled.");
  const char* const unfilled = "The set-back corner's patch could not be filled.";
  double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
  plate->RealBounds(u1, u2, v1, v2);
  const double du = (u2 - u1) * 0.1, dv = (v2 - v1) * 0.1;
  // The loop's points lie on the plate as closely as it meets its
  // constraints.
  const double nearPlate = std::max(1e-5, 10 * g0Error);
  const auto uvOf = [&](const gp_Pnt& p, gp_XY& uv) {
    GeomAPI_ProjectPointOnSurf foot(p, plate, u1 - du, u2 + du, v1 - dv, v2 + dv);
    if (!foot.IsDone() || foot.NbPoints() == 0 || foot.LowerDistance() > nearPlate) return false;
    double u = 0, v = 0;
    foot.LowerDistanceParameters(u, v);
    uv.SetCoord(u, v);
    return true;
  };

  // The plate laid out in sectors, one per blend, each from the blend's cut
  // and the conic after it to the spokes from the loop's corners (the
  // blends' first ends) to its middle: each sector is a patch taking the
  // tangent planes of the neighbour along its loop sides and of the plate
  // along its spokes (the same on both sectors of a spoke), its sides in
  // the plate's parameters joined by a Coons map.
  constexpr int kSamples = 400;
  std::vector<std::vector<gp_XY>> sideUV(sides.size());
  GeomAdaptor_Surface onPlateSurface(plate);
  Extrema_GenLocateExtPS local(onPlateSurface);
  for (size_t k = 0; k < sides.size(); ++k)
    for (int i = 0; i <= kSamples; ++i) {
      const gp_Pnt p = i == 0 ? sides[k].from : i == kSamples ? sides[k].to : sides[k].At(static_cast<double>(i) / kSamples);
      gp_XY uv;
      // Each point from the one before it: the search over the whole plate
      // is dear.
      if (i == 0) {
        if (!uvOf(p, uv)) return Fail(err::NotDone, unfilled);
      } else {
        local.Perform(p, sideUV[k].back().X(), sideUV[k].back().Y(), Standard_True);
        if (local.IsDone() && local.SquareDistance() <= nearPlate * nearPlate) {
          double u = 0, v = 0;
          local.Point().Parameter(u, v);
          uv.SetCoord(u, v);
        } else if (!uvOf(p, uv)) {
          return Fail(err::NotDone, unfilled);
        }
      }
      sideUV[k].push_back(uv);
    }
  gp_XY centre(0, 0);
  for (size_t k = 0; k < n; ++k) centre += sideUV[2 * k].front();
  centre /= static_cast<double>(n);
  const auto alongSide = [&](size_t k, double f) {
    const double x = std::clamp(f, 0.0, 1.0) * kSamples;
    const int i = std::min(static_cast<int>(x), kSamples - 1);
    return sideUV[k][i] + (sideUV[k][i + 1] - sideUV[k][i]) * (x - i);
  };
  // Spoke k from the middle (0) to the corner where cut k starts (1).
  const auto spoke = [&](size_t k, double f) { return centre + (sideUV[2 * k].front() - centre) * f; };
  const auto unitNormal = [&](const TopoDS_Face& face, const gp_Pnt& p) {
    GeomAPI_ProjectPointOnSurf foot(p, BRep_Tool::Surface(face));
    double u = 0, v = 0;
    if (foot.IsDone() && foot.NbPoints() > 0) foot.LowerDistanceParameters(u, v);
    gp_Pnt q;
    gp_Vec du, dv;
    BRep_Tool::Surface(face)->D1(u, v, q, du, dv);
    const gp_Vec n = du.Crossed(dv);
    return n.Magnitude() > 0 ? n.Normalized() : n;
  };
  std::vector<Handle(Geom_BSplineSurface)> sectors;
  for (size_t k = 0; k < n; ++k) {
    const size_t next = (k + 1) % n;
    const gp_XY a0 = alongSide(2 * k, 0), a1 = alongSide(2 * k, 1), r1 = alongSide(2 * k + 1, 1);
    const auto map = [&](double s, double t) {
      return alongSide(2 * k, s) * (1 - t) + spoke(next, s) * t + spoke(k, 1 - t) * (1 - s) + alongSide(2 * k + 1, t) * s -
             (a0 * ((1 - s) * (1 - t)) + a1 * (s * (1 - t)) + r1 * (s * t) + centre * ((1 - s) * t));
    };
    // The patch's derivative on the plate: the plate's own tangents along
    // the map's derivative.
    const auto derivative = [&](double s, double t, bool alongT) {
      const double h = 1e-5;
      const double lo = std::max(0.0, (alongT ? t : s) - h), hi = std::min(1.0, (alongT ? t : s) + h);
      const gp_XY d = ((alongT ? map(s, hi) : map(hi, t)) - (alongT ? map(s, lo) : map(lo, t))) / (hi - lo);
      const gp_XY uv = map(s, t);
      gp_Pnt p;
      gp_Vec du, dv;
      plate->D1(uv.X(), uv.Y(), p, du, dv);
      return du * d.X() + dv * d.Y();
    };
    const auto onPlate = [&](const gp_XY& uv) { return plate->Value(uv.X(), uv.Y()); };
    // Into the neighbour's tangent plane along a loop side.
    const auto flattened = [&](const Side& side, const gp_Pnt& p, gp_Vec d) {
      const gp_Vec normal = unitNormal(TopoDS::Face(neighbour.Find(side.pieces.front())), p);
      return d - normal * d.Dot(normal);
    };
    const Side& cut = sides[2 * k];
    const Side& conic = sides[2 * k + 1];
    const PatchSide data[4] = {
        {[&](double s) { return cut.At(s); },
         [&](double s) { return flattened(cut, cut.At(s), derivative(s, 0, true)); }},
        {[&](double t) { return conic.At(t); },
         [&](double t) {
           // A bevelled corner meets the faces at a crease: the plate's own.
           const gp_Vec d = derivative(1, t, false);
           return rounded_ ? flattened(conic, conic.At(t), d) : d;
         }},
        {[&](double s) { return onPlate(spoke(next, s)); },
         [&](double s) { return derivative(s, 1, true); }},
        {[&](double t) { return onPlate(spoke(k, 1 - t)); },
         [&](double t) { return derivative(0, t, false); }},
    };
    const Handle(Geom_BSplineSurface) sector = HermitePatch(data, kSectorSpans);
    if (sector.IsNull()) return Fail(err::NotDone, unfilled);
    sectors.push_back(sector);
  }

  // The spokes' edges, each from the sector before it (its side t = 1),
  // between the middle's vertex and the loop's corner.
  const auto cornerVertex = [&](const gp_Pnt& at) {
    TopoDS_Vertex best;
    double d = 1e100;
    for (const Side& side : sides)
      for (const TopoDS_Edge& piece : side.pieces)
        for (TopExp_Explorer ex(piece, TopAbs_VERTEX); ex.More(); ex.Next()) {
          const double here = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())).Distance(at);
          if (here < d) d = here, best = TopoDS::Vertex(ex.Current());
        }
    return best;
  };
  const TopoDS_Vertex middle = BRepBuilderAPI_MakeVertex(plate->Value(centre.X(), centre.Y())).Vertex();
  std::vector<TopoDS_Edge> spokeEdges(n);
  for (size_t k = 0; k < n; ++k) {
    const Handle(Geom_BSplineSurface)& before = sectors[(k + n - 1) % n];
    double a = 0, b = 0, c = 0, d = 0;
    before->Bounds(a, b, c, d);
    const Handle(Geom_Curve) iso = before->VIso(d);
    BRepBuilderAPI_MakeEdge made(iso, middle, cornerVertex(sides[2 * k].from), a, b);
    if (!made.IsDone()) return Fail(err::NotDone, unfilled);
    spokeEdges[k] = made.Edge();
  }

  // The sectors' faces, each turned to use its loop edges against their
  // neighbours outside.
  const double tolerance = std::max({g0Error, kFillTolerance, Precision::Confusion()});
  std::vector<TopoDS_Face> patches;
  for (size_t k = 0; k < n; ++k) {
    std::vector<TopoDS_Edge> left(sides[2 * k].pieces);
    left.insert(left.end(), sides[2 * k + 1].pieces.begin(), sides[2 * k + 1].pieces.end());
    left.push_back(spokeEdges[(k + 1) % n]);
    left.push_back(spokeEdges[k]);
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
    if (face.IsNull()) return Fail(err::NotDone, unfilled);
    const TopoDS_Edge& probe = sides[2 * k].pieces.front();
    TopAbs_Orientation inPatch = TopAbs_FORWARD, outside = TopAbs_FORWARD;
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
      if (ex.Current().IsSame(probe)) inPatch = ex.Current().Orientation();
    for (TopExp_Explorer ex(neighbour.Find(probe), TopAbs_EDGE); ex.More(); ex.Next())
      if (ex.Current().IsSame(probe)) outside = ex.Current().Orientation();
    if (inPatch == outside) face.Reverse();
    patches.push_back(face);
  }

  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (TopExp_Explorer it(split.shape, TopAbs_FACE); it.More(); it.Next())
    if (!inside.Contains(it.Current())) builder.Add(shell, it.Current());
  for (const TopoDS_Face& face : patches) builder.Add(shell, face);
  shell.Closed(BRep_Tool::IsClosed(shell));
  if (!shell.Closed()) return Fail(err::NotDone, "The set-back corner leaves the body open.");
  // The sectors turned to agree with their neighbours all round.
  ShapeFix_Shell orient(shell);
  orient.FixFaceOrientation(shell);
  if (orient.NbShells() != 1) return Fail(err::NotDone, "The set-back corner does not make a sound body.");
  shell = orient.Shell();
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  if (props.Mass() < 0) solid.Reverse();
  if (!BRepCheck_Analyzer(solid).IsValid()) return Fail(err::NotDone, "The set-back corner does not make a sound body.");

  // The patch meets its neighbours, and its sectors one another,
  // tangentially where it must.
  TopTools_IndexedDataMapOfShapeListOfShape solidEdgeFaces;
  TopExp::MapShapesAndUniqueAncestors(solid, TopAbs_EDGE, TopAbs_FACE, solidEdgeFaces);
  std::vector<TopoDS_Edge> smooth(spokeEdges);
  for (const auto& item : tangent) smooth.push_back(item.first);
  for (const TopoDS_Edge& edge : smooth) {
    const int index = solidEdgeFaces.FindIndex(edge);
    if (index == 0 || solidEdgeFaces(index).Extent() != 2) return Fail(err::NotDone, unfilled);
    const TopoDS_Face a = TopoDS::Face(solidEdgeFaces(index).First()), b = TopoDS::Face(solidEdgeFaces(index).Last());
    for (int k = 0; k <= 16; ++k) {
      const std::optional<gp_Dir> na = NormalAlong(a, edge, k / 16.0), nb = NormalAlong(b, edge, k / 16.0);
      if (!na || !nb || na->Angle(*nb) > kTangency)
        return Fail(err::NotDone, "The set-back corner's patch could not be made tangent to its neighbours.");
    }
  }
  if (SelfInterferes(solid)) return Fail(err::NotDone, "The set-back corner's patch crosses the body.");

  BodyData result;
  result.SetShape(solid);
  CarryAttributes({&split}, nullptr, result);
  blended.items = result.items;
  blended.SetShape(result.shape);
  return {};
}

}  // namespace

Outcome SetBackCorners(const Body& sharp, const Body& blended, const std::vector<Ref>& vertices, double setback,
                       bool rounded, BodyPtr& out) {
  const BodyData& source = Data(blended);
  if (source.shape.IsNull() || Data(sharp).shape.IsNull()) return Fail(err::EmptyBody);
  if (!(setback > 0) || !std::isfinite(setback)) return Fail(err::BadArgument, "A setback must be above zero.");
  std::vector<TopoDS_Vertex> corners;
  for (const Ref& vertex : vertices) {
    if (vertex.owner != &sharp || vertex.kind != RefKind::Vertex) return Fail(err::BadArgument);
    const TopoDS_Shape shape = Resolve(vertex);
    if (shape.IsNull()) return Fail(err::StaleReference);
    corners.push_back(TopoDS::Vertex(shape));
  }
  if (corners.empty()) return Fail(err::BadArgument, "There are no corners to set back.");
  return Guard([&]() -> Outcome {
    BodyData work;
    work.SetShape(source.shape);
    work.items = source.items;
    for (const TopoDS_Vertex& v : corners) {
      Corner corner(Data(sharp).shape, v, setback, rounded);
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
