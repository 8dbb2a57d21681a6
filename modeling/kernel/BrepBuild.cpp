// Bodies made of their descriptions item by item.
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Line.hxx>
#include <Precision.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Solid.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "kernel/Brep.h"
#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/BrepGeometry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using namespace detail;

void BrepShortfall::LeaveOutFace(const std::string& why) {
  ++facesLeftOut;
  if (reason.empty()) reason = why;
}
void BrepShortfall::LeaveOutEdge(const std::string& why) {
  ++edgesLeftOut;
  if (reason.empty()) reason = why;
}
void BrepShortfall::ApproximateFace(const std::string& why) {
  ++facesApproximated;
  if (reason.empty()) reason = why;
}
void BrepShortfall::ApproximateEdge(const std::string& why) {
  ++edgesApproximated;
  if (reason.empty()) reason = why;
}

namespace {

// How far, in multiples of the body's size, a vertex may lie from the ends
// of its edge's curve before the edge counts as broken.
constexpr double kWidestGap = 1e-3;

struct EdgeMade {
  TopoDS_Edge edge;     // along its curve
  bool flipped = false; // the description's edge runs against it
  bool sameParameter = false;  // its parameters are its description's
};

// Whether the parameter-plane curve laid on the surface runs with the edge's
// curve, parameter for parameter, over the edge.
bool Follows(const Handle(Geom2d_Curve)& pcurve, const Handle(Geom_Surface)& surface, const TopoDS_Edge& edge) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull() || first < pcurve->FirstParameter() - 1e-9 || last > pcurve->LastParameter() + 1e-9) return false;
  const double tolerance = std::max(10 * BRep_Tool::Tolerance(edge), 1e-7);
  for (int i = 0; i <= 4; ++i) {
    const double t = first + (last - first) * i / 4.0;
    const gp_Pnt2d uv = pcurve->Value(t);
    if (surface->Value(uv.X(), uv.Y()).Distance(curve->Value(t)) > tolerance) return false;
  }
  return true;
}

// Whether every edge of the face lies on the face's surface where its
// parameter-plane curve puts it, within the distance.
bool EdgesOnSurface(const TopoDS_Face& face, double within) {
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    if (BRep_Tool::Degenerated(edge)) continue;
    double first = 0, last = 0, p0 = 0, p1 = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, face, p0, p1);
    if (curve.IsNull() || pcurve.IsNull()) return false;
    const double tolerance = std::max(within, 2 * BRep_Tool::Tolerance(edge));
    for (int i = 0; i <= 4; ++i) {
      const double t = first + (last - first) * i / 4.0;
      const gp_Pnt2d uv = pcurve->Value(p0 + (p1 - p0) * i / 4.0);
      if (surface->Value(uv.X(), uv.Y()).Distance(curve->Value(t)) > tolerance) return false;
    }
  }
  return true;
}

// How many edges bound the face, seams and edges of no length left out.
int BoundingEdges(const TopoDS_Face& face) {
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(face, TopAbs_EDGE, edges);
  int n = 0;
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(edges(i));
    if (!BRep_Tool::Degenerated(e) && !BRep_Tool::IsClosed(e, face)) ++n;
  }
  return n;
}

// The curve in a parameter plane of a form (its z left out).
Handle(Geom2d_BSplineCurve) PlaneCurveOf(const NurbsCurve& form) {
  if (!NurbsProblem(form).empty()) return nullptr;
  const Handle(Geom_BSplineCurve) space = SplineOfForm(form);
  TColgp_Array1OfPnt2d poles(1, space->NbPoles());
  TColStd_Array1OfReal weights(1, space->NbPoles());
  for (int i = 1; i <= space->NbPoles(); ++i) {
    poles(i) = gp_Pnt2d(space->Pole(i).X(), space->Pole(i).Y());
    weights(i) = space->Weight(i);
  }
  TColStd_Array1OfReal knots(1, space->NbKnots());
  TColStd_Array1OfInteger multiplicities(1, space->NbKnots());
  space->Knots(knots);
  space->Multiplicities(multiplicities);
  return new Geom2d_BSplineCurve(poles, weights, knots, multiplicities, space->Degree());
}

class Builder {
 public:
  Builder(const Brep& brep, BrepShortfall& shortfall) : brep_(brep), shortfall_(shortfall) {}

  Outcome Run(BodyPtr& out);

 private:
  double Size() const { return size_; }
  void MeasureSize();
  void MakeVertices();
  void MakeEdges();
  EdgeMade MakeEdge(const BrepEdge& edge, std::string& why);
  TopoDS_Face MakeFace(const BrepFace& face, std::string& why);
  TopoDS_Shape MakeLump(const BrepLump& lump, TopTools_ListOfShape& sheets);
  void SetAttributes(Body& body, const Handle(ShapeBuild_ReShape)& context);

  const Brep& brep_;
  BrepShortfall& shortfall_;
  double size_ = 1;
  double resolution_ = 1e-6;
  BRep_Builder b_;
  std::vector<TopoDS_Vertex> vertices_;
  std::vector<EdgeMade> edges_;
  std::vector<TopoDS_Face> faces_;  // null when left out
  std::vector<bool> inSolid_;       // by face: in a solid made
  Handle(ShapeBuild_ReShape) context_ = new ShapeBuild_ReShape;
};

void Builder::MeasureSize() {
  double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
  for (const BrepVertex& v : brep_.vertices) {
    const double c[3] = {v.point.x, v.point.y, v.point.z};
    for (int i = 0; i < 3; ++i) {
      if (!std::isfinite(c[i])) continue;
      low[i] = std::min(low[i], c[i]);
      high[i] = std::max(high[i], c[i]);
    }
  }
  double diagonal = 0;
  for (int i = 0; i < 3; ++i)
    if (high[i] >= low[i]) diagonal += (high[i] - low[i]) * (high[i] - low[i]);
  size_ = std::max(std::sqrt(diagonal), 1.0);
  for (const BrepSurface& s : brep_.surfaces) {
    const double r = std::max(std::abs(s.radius) + std::abs(s.minorRadius),
                              std::sqrt(s.major.x * s.major.x + s.major.y * s.major.y + s.major.z * s.major.z));
    if (std::isfinite(r) && r < 1e12) size_ = std::max(size_, 2 * r);
  }
  resolution_ = std::max(ResAbs(), Precision::Confusion());
}

void Builder::MakeVertices() {
  vertices_.resize(brep_.vertices.size());
  for (std::size_t i = 0; i < brep_.vertices.size(); ++i) {
    const BrepVertex& v = brep_.vertices[i];
    if (!std::isfinite(v.point.x) || !std::isfinite(v.point.y) || !std::isfinite(v.point.z)) continue;
    const double tolerance = std::isfinite(v.tolerance) ? std::max(v.tolerance, resolution_) : resolution_;
    b_.MakeVertex(vertices_[i], ToPnt(v.point), tolerance);
  }
}

// The parameter of the point's foot on the curve.
bool FootOn(const Handle(Geom_Curve)& curve, const gp_Pnt& point, double& t) {
  if (Handle(Geom_Line) line = Handle(Geom_Line)::DownCast(curve); !line.IsNull()) {
    t = ElCLib::Parameter(line->Lin(), point);
    return true;
  }
  GeomAPI_ProjectPointOnCurve foot(point, curve);
  if (foot.NbPoints() == 0) return false;
  t = foot.LowerDistanceParameter();
  return true;
}

EdgeMade Builder::MakeEdge(const BrepEdge& edge, std::string& why) {
  const auto vertexOk = [&](int i) {
    return i >= 0 && static_cast<std::size_t>(i) < vertices_.size() && !vertices_[i].IsNull();
  };
  if (edge.curve < 0 || static_cast<std::size_t>(edge.curve) >= brep_.curves.size()) {
    why = "an edge without a curve";
    return {};
  }
  if (!vertexOk(edge.start) || !vertexOk(edge.end)) {
    why = "an edge without its vertices";
    return {};
  }
  double scale = 1, shift = 0;
  Handle(Geom_Curve) curve = CurveOfBrep(brep_.curves[edge.curve], scale, shift, why);
  if (curve.IsNull()) return {};
  const TopoDS_Vertex& v0 = vertices_[edge.start];
  const TopoDS_Vertex& v1 = vertices_[edge.end];
  const gp_Pnt p0 = BRep_Tool::Pnt(v0), p1 = BRep_Tool::Pnt(v1);
  const bool closed = edge.start == edge.end;
  const double widest = kWidestGap * Size();

  // The piece along the curve: [low, high] from the vertex at low to the
  // one at high; flipped when that is the description's end vertex.
  double low = 0, high = 0;
  bool flipped = edge.reversed;
  bool found = false;
  if (edge.hasRange && std::isfinite(edge.low) && std::isfinite(edge.high) && edge.low < edge.high) {
    const double a = edge.low * scale + shift, z = edge.high * scale + shift;
    const gp_Pnt ca = curve->Value(a), cz = curve->Value(z);
    const gp_Pnt& first = flipped ? p1 : p0;
    const gp_Pnt& last = flipped ? p0 : p1;
    if (ca.Distance(first) <= widest && cz.Distance(last) <= widest) {
      low = a;
      high = z;
      found = true;
    }
  }
  if (!found) {
    double t0 = 0, t1 = 0;
    if (!FootOn(curve, p0, t0) || !FootOn(curve, p1, t1)) {
      why = "an edge whose vertices have no foot on its curve";
      return {};
    }
    if (curve->IsPeriodic()) {
      const double period = curve->Period();
      if (closed) {
        low = t0;
        high = t0 + period;
      } else {
        // Along the curve from the start on to the end, or back.
        double from = flipped ? t1 : t0, to = flipped ? t0 : t1;
        while (to <= from + Precision::PConfusion()) to += period;
        while (to > from + period) to -= period;
        low = from;
        high = to;
      }
    } else if (closed) {
      low = curve->FirstParameter();
      high = curve->LastParameter();
    } else {
      // The vertices tell which way the edge runs.
      flipped = t0 > t1;
      low = std::min(t0, t1);
      high = std::max(t0, t1);
    }
  }
  if (!(high - low > Precision::PConfusion()) || !std::isfinite(low) || !std::isfinite(high)) {
    why = "an edge of no length";
    return {};
  }
  const TopoDS_Vertex& atLow = flipped ? v1 : v0;
  const TopoDS_Vertex& atHigh = flipped ? v0 : v1;
  const double gapLow = curve->Value(low).Distance(BRep_Tool::Pnt(atLow));
  const double gapHigh = curve->Value(high).Distance(BRep_Tool::Pnt(atHigh));
  if (gapLow > widest || gapHigh > widest) {
    why = "an edge whose vertices lie off its curve";
    return {};
  }
  const double tolerance = std::max(edge.tolerance > 0 && std::isfinite(edge.tolerance) ? edge.tolerance : 0.0,
                                    resolution_);
  EdgeMade made;
  made.flipped = flipped;
  made.sameParameter = scale == 1 && shift == 0;
  b_.MakeEdge(made.edge, curve, tolerance);
  b_.Add(made.edge, atLow.Oriented(TopAbs_FORWARD));
  b_.Add(made.edge, atHigh.Oriented(TopAbs_REVERSED));
  b_.Range(made.edge, low, high);
  b_.UpdateVertex(atLow, std::max(BRep_Tool::Tolerance(atLow), gapLow * 1.01));
  b_.UpdateVertex(atHigh, std::max(BRep_Tool::Tolerance(atHigh), gapHigh * 1.01));
  return made;
}

void Builder::MakeEdges() {
  edges_.resize(brep_.edges.size());
  for (std::size_t i = 0; i < brep_.edges.size(); ++i) {
    std::string why;
    edges_[i] = MakeEdge(brep_.edges[i], why);
  }
}

TopoDS_Face Builder::MakeFace(const BrepFace& face, std::string& why) {
  if (face.surface < 0 || static_cast<std::size_t>(face.surface) >= brep_.surfaces.size()) {
    why = "a face without a surface";
    return {};
  }
  bool surfaceFlipped = false;
  Handle(Geom_Surface) surface = SurfaceOfBrep(brep_.surfaces[face.surface], 2 * Size(), surfaceFlipped, why);
  if (surface.IsNull()) return {};
  const bool flipped = face.reversed != surfaceFlipped;
  TopoDS_Face made;
  b_.MakeFace(made, surface, resolution_);
  // The parameter-plane curves the description gives a spline face, by
  // edge: for the edge used along itself and against itself.
  const bool spline = brep_.surfaces[face.surface].kind == BrepSurfaceKind::Spline;
  std::map<int, std::pair<Handle(Geom2d_Curve), Handle(Geom2d_Curve)>> pcurves;
  bool allPcurves = spline;
  for (const BrepLoop& loop : face.loops) {
    if (loop.coedges.empty()) continue;
    std::vector<TopoDS_Edge> uses;
    for (const BrepCoedge& c : loop.coedges) {
      if (c.edge < 0 || static_cast<std::size_t>(c.edge) >= edges_.size() || edges_[c.edge].edge.IsNull()) {
        why = "a face whose loop has an edge that cannot be made";
        return {};
      }
      // The wires of the face are stored the way the surface's own normal
      // sees them: a face turned over takes them backwards.
      const bool along = (c.reversed != edges_[c.edge].flipped) != flipped;
      uses.push_back(TopoDS::Edge(edges_[c.edge].edge.Oriented(along ? TopAbs_FORWARD : TopAbs_REVERSED)));
      if (!spline) continue;
      Handle(Geom2d_BSplineCurve) pcurve =
          c.pcurve && edges_[c.edge].sameParameter ? PlaneCurveOf(*c.pcurve) : nullptr;
      if (pcurve.IsNull() || !Follows(pcurve, surface, edges_[c.edge].edge)) {
        allPcurves = false;
        continue;
      }
      auto& slot = pcurves[c.edge];
      (along ? slot.first : slot.second) = pcurve;
    }
    if (flipped) std::reverse(uses.begin(), uses.end());
    TopoDS_Wire wire;
    b_.MakeWire(wire);
    for (const TopoDS_Edge& e : uses) b_.Add(wire, e);
    // A loop whose ends do not meet cannot bound the face.
    TopoDS_Vertex first, last;
    TopExp::Vertices(wire, first, last);
    if (!first.IsNull() && !last.IsNull() && !first.IsSame(last) &&
        BRep_Tool::Pnt(first).Distance(BRep_Tool::Pnt(last)) > kWidestGap * Size()) {
      why = "a face whose loop does not close";
      return {};
    }
    wire.Closed(Standard_True);
    b_.Add(made, wire);
  }
  // Curves given for every use are kept; otherwise the fixing lays them
  // all on the surface alike.
  if (allPcurves)
    for (const auto& [edge, curves] : pcurves) {
      const TopoDS_Edge& e = edges_[static_cast<std::size_t>(edge)].edge;
      const double tolerance = BRep_Tool::Tolerance(e);
      if (!curves.first.IsNull() && !curves.second.IsNull())
        b_.UpdateEdge(e, curves.first, curves.second, made, tolerance);
      else
        b_.UpdateEdge(e, curves.first.IsNull() ? curves.second : curves.first, made, tolerance);
    }
  made.Orientation(flipped ? TopAbs_REVERSED : TopAbs_FORWARD);

  ShapeFix_Face fix;
  fix.Init(made);
  fix.SetContext(context_);
  fix.SetPrecision(resolution_);
  fix.SetMaxTolerance(std::max(kWidestGap * Size(), 10 * resolution_));
  fix.Perform();
  TopoDS_Face fixed = fix.Face();
  // A face whose edges do not lie on its surface, or that lost an edge in
  // the fixing, is no face of the body.
  if (fixed.IsNull() || !EdgesOnSurface(fixed, std::max(kWidestGap * Size(), 10 * resolution_)) ||
      BoundingEdges(fixed) < BoundingEdges(made)) {
    why = "a face whose loops cannot be laid on its surface";
    return {};
  }
  return fixed;
}

// Whether every edge of the shell bounds two of its faces (a seam counts
// twice), so that the shell encloses a volume.
bool Encloses(const TopoDS_Shape& shell) {
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(shell, TopAbs_EDGE, TopAbs_FACE, faces);
  if (faces.IsEmpty()) return false;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(faces.FindKey(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    int uses = 0;
    for (const TopoDS_Shape& f : faces(i)) {
      uses += 1;
      if (BRep_Tool::IsClosed(edge, TopoDS::Face(f))) uses += 1;
    }
    if (uses < 2) return false;
  }
  return true;
}

TopoDS_Shape Builder::MakeLump(const BrepLump& lump, TopTools_ListOfShape& sheets) {
  std::vector<TopoDS_Shell> shells;
  bool allClose = true;
  // Faces that each bound material on one side were meant to close round.
  bool singleSided = true;
  std::vector<int> made;
  for (const BrepShell& s : lump.shells) {
    TopoDS_Shell shell;
    b_.MakeShell(shell);
    int count = 0;
    for (int f : s.faces) {
      if (f < 0 || static_cast<std::size_t>(f) >= faces_.size()) continue;
      singleSided = singleSided && !brep_.faces[f].doubleSided;
      if (faces_[f].IsNull()) continue;
      b_.Add(shell, faces_[f]);
      made.push_back(f);
      ++count;
    }
    for (int e : s.wireEdges)
      if (e >= 0 && static_cast<std::size_t>(e) < edges_.size() && !edges_[e].edge.IsNull())
        sheets.Append(edges_[e].edge);
    if (count == 0) continue;
    const bool closes = Encloses(shell);
    shell.Closed(closes);
    allClose = allClose && closes;
    shells.push_back(shell);
  }
  if (shells.empty()) return {};
  if (allClose) {
    TopoDS_Solid solid;
    b_.MakeSolid(solid);
    for (const TopoDS_Shell& shell : shells) b_.Add(solid, shell);
    BRepLib::OrientClosedSolid(solid);
    const auto inSolid = [&](const TopoDS_Shape& s) {
      for (int f : made) inSolid_[static_cast<std::size_t>(f)] = true;
      return s;
    };
    if (BRepCheck_Analyzer(solid).IsValid()) return inSolid(solid);
    ShapeFix_Solid fix(solid);
    fix.SetContext(context_);
    fix.SetPrecision(resolution_);
    fix.Perform();
    if (!fix.Solid().IsNull() && fix.Solid().ShapeType() == TopAbs_SOLID && BRepCheck_Analyzer(fix.Solid()).IsValid())
      return inSolid(fix.Solid());
  }
  // Shells that enclose nothing, or no sound solid: sheets.
  if (allClose || singleSided) {
    ++shortfall_.solidsAsSheets;
    if (shortfall_.reason.empty())
      shortfall_.reason = allClose ? "a closed shell that does not check as a solid"
                                   : "a shell of faces bounding a solid that does not close";
  }
  for (const TopoDS_Shell& shell : shells) sheets.Append(shell);
  return {};
}

void Builder::SetAttributes(Body& body, const Handle(ShapeBuild_ReShape)& context) {
  BodyData& data = Data(body);
  data.colour = brep_.colour;
  auto set = [&](const TopoDS_Shape& original, int id, const std::optional<Rgb>& colour) {
    if (original.IsNull() || (id < 0 && !colour)) return;
    const TopoDS_Shape now = context->Apply(original);
    for (TopExp_Explorer item(now, original.ShapeType()); item.More(); item.Next()) {
      ItemAttributes& a = data.items.At(item.Current());
      if (id >= 0) a.id = id;
      if (colour) a.colour = colour;
    }
  };
  for (std::size_t i = 0; i < brep_.faces.size() && i < faces_.size(); ++i) {
    set(faces_[i], brep_.faces[i].id, brep_.faces[i].colour);
    // Sheets are double-sided by nature: only a face of a solid is marked so.
    if (brep_.faces[i].doubleSided && inSolid_[i] && !faces_[i].IsNull())
      for (TopExp_Explorer item(context->Apply(faces_[i]), TopAbs_FACE); item.More(); item.Next())
        data.items.At(item.Current()).sides = 2;
  }
  for (std::size_t i = 0; i < brep_.edges.size() && i < edges_.size(); ++i)
    set(edges_[i].edge, brep_.edges[i].id, brep_.edges[i].colour);
}

Outcome Builder::Run(BodyPtr& out) {
  MeasureSize();
  MakeVertices();
  MakeEdges();
  faces_.resize(brep_.faces.size());
  inSolid_.assign(brep_.faces.size(), false);
  for (std::size_t i = 0; i < brep_.faces.size(); ++i) {
    std::string why;
    faces_[i] = MakeFace(brep_.faces[i], why);
    if (faces_[i].IsNull()) shortfall_.LeaveOutFace(why.empty() ? "a face that cannot be made" : why);
  }
  // Edges the fixing of one face replaced (its seam split off) are replaced
  // in every face that holds them, each face once.
  for (TopoDS_Face& face : faces_) {
    if (face.IsNull()) continue;
    const TopoDS_Shape now = context_->Apply(face);
    if (!now.IsNull() && now.ShapeType() == TopAbs_FACE) face = TopoDS::Face(now);
  }
  TopoDS_Compound all;
  b_.MakeCompound(all);
  TopTools_ListOfShape sheets;
  int pieces = 0;
  TopoDS_Shape only;
  for (const BrepLump& lump : brep_.lumps) {
    const TopoDS_Shape solid = MakeLump(lump, sheets);
    if (solid.IsNull()) continue;
    b_.Add(all, solid);
    only = solid;
    ++pieces;
  }
  for (const TopoDS_Shape& sheet : sheets) {
    b_.Add(all, sheet);
    only = sheet;
    ++pieces;
  }
  for (int e : brep_.wireEdges) {
    if (e < 0 || static_cast<std::size_t>(e) >= edges_.size()) continue;
    if (edges_[e].edge.IsNull()) {
      shortfall_.LeaveOutEdge("a wire edge that cannot be made");
      continue;
    }
    b_.Add(all, edges_[e].edge);
    only = edges_[e].edge;
    ++pieces;
  }
  for (int v : brep_.points) {
    if (v < 0 || static_cast<std::size_t>(v) >= vertices_.size() || vertices_[v].IsNull()) continue;
    b_.Add(all, vertices_[v]);
    only = vertices_[v];
    ++pieces;
  }
  if (pieces == 0) return Fail(err::BadData, shortfall_.reason.empty() ? "The body holds nothing that can be made."
                                                                        : "The body cannot be made: " + shortfall_.reason + ".");
  const bool oneSolid = pieces == 1 && only.ShapeType() == TopAbs_SOLID;
  if (pieces == 1 && only.ShapeType() == TopAbs_VERTEX)
    out = MakeBody(only, BodyKind::Point);
  else
    out = MakeBody(oneSolid ? only : TopoDS_Shape(all));
  SetAttributes(*out, context_);
  return {};
}

}  // namespace

Outcome BodyFromBrep(const Brep& brep, BodyPtr& out, BrepShortfall& shortfall) {
  return Guard([&]() -> Outcome {
    BodyPtr made;
    Builder builder(brep, shortfall);
    if (Outcome o = builder.Run(made); !o.ok()) return o;
    out = std::move(made);
    return {};
  });
}

}  // namespace kern
