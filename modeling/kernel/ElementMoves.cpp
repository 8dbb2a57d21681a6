#include "kernel/ElementMoves.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_MakeFilling.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRepTools_Modification.hxx>
#include <BRepTools_Modifier.hxx>
#include <BRepLib.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomProjLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>
#include <gp_Vec2d.hxx>
#include <BRep_Tool.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <ShapeFix_Face.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <utility>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/Pieces.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/CoonsPatch.h"
#include "kernel/src/FaceModification.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

struct MovedPoints {
  std::vector<gp_Pnt> points;
  gp_Vec shift;
  double tolerance = 0;

  bool Moves(const gp_Pnt& p) const {
    for (const gp_Pnt& q : points)
      if (p.Distance(q) <= tolerance) return true;
    return false;
  }
  gp_Pnt Moved(const gp_Pnt& p) const { return Moves(p) ? p.Translated(shift) : p; }
};

// A curved edge with one end moved: the spline through its poles, each pole
// moved by the share of the shift that its place along the curve gives, so
// that the curve runs from its kept end to the moved one.
Handle(Geom_BSplineCurve) BentCurve(const TopoDS_Edge& edge, const MovedPoints& moved) {
  double first = 0, last = 0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return {};
  Handle(Geom_BSplineCurve) spline = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
  if (spline.IsNull()) return {};
  if (spline->IsPeriodic()) spline->SetNotPeriodic();
  const bool endMoves = moved.Moves(spline->EndPoint());
  const int degree = spline->Degree();
  TColStd_Array1OfReal knots(1, spline->NbPoles() + degree + 1);
  spline->KnotSequence(knots);
  const double low = spline->FirstParameter(), span = spline->LastParameter() - low;
  for (int i = 1; i <= spline->NbPoles(); ++i) {
    double place = 0;
    for (int k = i + 1; k <= i + degree; ++k) place += knots(k);
    const double share = (place / degree - low) / span;
    spline->SetPole(i, spline->Pole(i).Translated(moved.shift * (endMoves ? share : 1 - share)));
  }
  return spline;
}

TopoDS_Edge BentEdge(const TopoDS_Edge& edge, const MovedPoints& moved) {
  const Handle(Geom_BSplineCurve) spline = BentCurve(edge, moved);
  if (spline.IsNull()) return {};
  BRepBuilderAPI_MakeEdge made(spline);
  return made.IsDone() ? TopoDS::Edge(made.Edge().Oriented(edge.Orientation())) : TopoDS_Edge();
}

TopoDS_Edge Shifted(const TopoDS_Edge& edge, const MovedPoints& moved) {
  gp_Trsf shift;
  shift.SetTranslation(moved.shift);
  return TopoDS::Edge(BRepBuilderAPI_Transform(edge, shift, Standard_True).Shape());
}

bool Touches(const TopoDS_Face& face, const MovedPoints& moved) {
  for (TopExp_Explorer ex(face, TopAbs_VERTEX); ex.More(); ex.Next())
    if (moved.Moves(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())))) return true;
  return false;
}

// One wire of a face with the moved positions applied.
Outcome RemakeWire(const TopoDS_Wire& wire, const TopoDS_Face& face, const TopoDS_Shape& element,
                   const MovedPoints& moved, TopoDS_Wire& out) {
  BRepBuilderAPI_MakeWire made;
  int edges = 0;
  for (BRepTools_WireExplorer ex(wire, face); ex.More(); ex.Next()) {
    const TopoDS_Edge& edge = ex.Current();
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last, Standard_True);
    if (first.IsNull() || last.IsNull()) return Fail(err::BadArgument, "An edge of a face around the element has no ends.");
    const gp_Pnt p1 = BRep_Tool::Pnt(first), p2 = BRep_Tool::Pnt(last);
    const bool m1 = moved.Moves(p1), m2 = moved.Moves(p2);
    if (!m1 && !m2) {
      made.Add(edge);
    } else if (edge.IsSame(element) || (m1 && m2 && BRepAdaptor_Curve(edge).GetType() != GeomAbs_Line)) {
      made.Add(Shifted(edge, moved));
    } else if (BRepAdaptor_Curve(edge).GetType() != GeomAbs_Line) {
      const TopoDS_Edge bent = BentEdge(edge, moved);
      if (bent.IsNull()) return Fail(err::AlgorithmError, "A curved edge meeting the moved element cannot be bent.");
      made.Add(bent);
    } else {
      const gp_Pnt q1 = moved.Moved(p1), q2 = moved.Moved(p2);
      if (q1.Distance(q2) <= moved.tolerance) continue;  // drawn together into a point
      made.Add(BRepBuilderAPI_MakeEdge(q1, q2).Edge());
    }
    if (!made.IsDone()) return Fail(err::AlgorithmError, "The edges of a face around the element do not join.");
    ++edges;
  }
  if (edges == 0 || !made.IsDone()) return Fail(err::AlgorithmError, "The edges of a face around the element do not join.");
  out = made.Wire();
  return {};
}

// Faces on a cylinder, cone, sphere or torus whose moved edges all lie on one
// surface of that kind (their own surface, it moved with the element, or for
// a cylinder or cone the one through its two round edges) are laid onto it
// with their parameters, seams and poles kept, rather than bent.
using MovedCurve = PlannedCurve;
using CurvePlan = PlannedCurves;

struct ClosedFormPlan {
  TopoDS_Face face;
  Handle(Geom_Surface) surface;
  // The new surface shares the old one's parameters (the old surface moved
  // or kept): poles keep their lines.
  bool sameParameters = false;
  CurvePlan curves;
  const MovedPoints* moved = nullptr;
  double tolerance = 0;
};

Handle(Geom_Surface) Untrimmed(Handle(Geom_Surface) surface) {
  while (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
    surface = trimmed->BasisSurface();
  return surface;
}

// The new curve of each edge of the face that a moved position touches, the
// way the remade wire would draw it, running the edge's forward way. False
// where an edge would be drawn together into a point.
bool PlanCurves(const TopoDS_Face& face, const TopoDS_Shape& element, const MovedPoints& moved, CurvePlan& curves) {
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge edge = TopoDS::Edge(ex.Current().Oriented(TopAbs_FORWARD));
    if (BRep_Tool::Degenerated(edge) || curves.IsBound(edge)) continue;
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last);
    if (first.IsNull() || last.IsNull()) return false;
    const gp_Pnt p1 = BRep_Tool::Pnt(first), p2 = BRep_Tool::Pnt(last);
    const bool m1 = moved.Moves(p1), m2 = moved.Moves(p2);
    if (!m1 && !m2) continue;
    MovedCurve made;
    const bool line = BRepAdaptor_Curve(edge).GetType() == GeomAbs_Line;
    if (edge.IsSame(element) || (m1 && m2 && !line)) {
      const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, made.first, made.last);
      if (curve.IsNull()) return false;
      made.curve = Handle(Geom_Curve)::DownCast(curve->Translated(moved.shift));
    } else if (!line) {
      made.curve = BentCurve(edge, moved);
      if (made.curve.IsNull()) return false;
      made.first = made.curve->FirstParameter();
      made.last = made.curve->LastParameter();
    } else {
      const gp_Pnt q1 = moved.Moved(p1), q2 = moved.Moved(p2);
      if (q1.Distance(q2) <= moved.tolerance) return false;
      made.curve = new Geom_Line(q1, gp_Dir(gp_Vec(q1, q2)));
      made.last = q1.Distance(q2);
    }
    curves.Bind(edge, made);
  }
  return true;
}

// Whether every edge of the face, moved or kept, lies on the surface.
bool EdgesLieOn(const TopoDS_Face& face, const CurvePlan& curves, const Handle(Geom_Surface)& surface,
                double tolerance) {
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge edge = TopoDS::Edge(ex.Current().Oriented(TopAbs_FORWARD));
    if (BRep_Tool::Degenerated(edge)) continue;
    MovedCurve at;
    if (const MovedCurve* made = curves.Seek(edge)) {
      at = *made;
    } else {
      at.curve = BRep_Tool::Curve(edge, at.first, at.last);
      if (at.curve.IsNull()) return false;
    }
    constexpr int kSamples = 8;
    for (int i = 0; i <= kSamples; ++i) {
      GeomAPI_ProjectPointOnSurf onto(at.curve->Value(at.first + (at.last - at.first) * i / kSamples), surface);
      if (onto.NbPoints() == 0 || onto.LowerDistance() > tolerance) return false;
    }
  }
  return true;
}

// The cylinder or cone about the old surface's axis through the face's two
// round edges about that axis, with the old surface's frame; null without
// two such edges at different heights.
Handle(Geom_Surface) ThroughCircles(const TopoDS_Face& face, const CurvePlan& curves,
                                    const Handle(Geom_ElementarySurface)& old, double tolerance) {
  const gp_Ax1 axis = old->Axis();
  std::vector<std::pair<double, double>> rings;  // height along the axis, radius
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge edge = TopoDS::Edge(ex.Current().Oriented(TopAbs_FORWARD));
    if (BRep_Tool::Degenerated(edge)) continue;
    Handle(Geom_Curve) curve;
    double first = 0, last = 0;
    if (const MovedCurve* made = curves.Seek(edge)) curve = made->curve;
    else curve = BRep_Tool::Curve(edge, first, last);
    const GeomAdaptor_Curve adaptor(curve);
    if (curve.IsNull() || adaptor.GetType() != GeomAbs_Circle) continue;
    const gp_Circ circle = adaptor.Circle();
    if (!circle.Axis().IsParallel(axis, 1e-9) || gp_Lin(axis).Distance(circle.Location()) > tolerance) continue;
    const double height = gp_Vec(axis.Location(), circle.Location()).Dot(gp_Vec(axis.Direction()));
    bool known = false;
    for (const auto& [h, r] : rings) known = known || std::fabs(h - height) <= tolerance;
    if (!known) rings.push_back({height, circle.Radius()});
  }
  if (rings.size() != 2) return {};
  const auto [h1, r1] = rings[0];
  const auto [h2, r2] = rings[1];
  gp_Ax3 position = old->Position();
  position.SetLocation(axis.Location().Translated(gp_Vec(axis.Direction()) * h1));
  if (std::fabs(r1 - r2) <= tolerance) return new Geom_CylindricalSurface(position, r1);
  const double angle = std::atan((r2 - r1) / (h2 - h1));
  if (std::fabs(angle) < 1e-9 || std::fabs(angle) > M_PI / 2 - 1e-9) return {};
  return new Geom_ConicalSurface(position, angle, r1);
}

class ClosedFormModification final : public FaceSurfaceModification {
 public:
  explicit ClosedFormModification(const ClosedFormPlan& plan)
      : FaceSurfaceModification(plan.face, plan.surface, false, plan.curves, plan.tolerance), plan_(plan) {}

  Standard_Boolean NewPoint(const TopoDS_Vertex& vertex, gp_Pnt& point, Standard_Real& tolerance) override {
    const gp_Pnt at = BRep_Tool::Pnt(vertex);
    if (!plan_.moved->Moves(at)) return Standard_False;
    point = plan_.moved->Moved(at);
    tolerance = plan_.tolerance;
    return Standard_True;
  }

  Standard_Boolean NewCurve2d(const TopoDS_Edge& edge, const TopoDS_Face& face, const TopoDS_Edge&,
                              const TopoDS_Face&, Handle(Geom2d_Curve)& curve, Standard_Real& tolerance) override {
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (old.IsNull()) return Standard_False;
    tolerance = plan_.tolerance;
    if (BRep_Tool::Degenerated(edge)) {
      // A pole keeps its line where the parameters are shared.
      if (!plan_.sameParameters) return Standard_False;
      curve = Handle(Geom2d_Curve)::DownCast(old->Copy());
      return Standard_True;
    }
    MovedCurve at;
    if (const MovedCurve* made = plan_.curves.Seek(edge)) {
      at = *made;
    } else {
      at.curve = BRep_Tool::Curve(edge, at.first, at.last);
      if (at.curve.IsNull()) return Standard_False;
    }
    curve = GeomProjLib::Curve2d(at.curve, at.first, at.last, plan_.surface, tolerance);
    tolerance = std::max(tolerance, plan_.tolerance);
    if (curve.IsNull()) return Standard_False;
    // Whole turns put the line where the face's parameters had it: the two
    // sides of a seam apart.
    ShiftByPeriods(curve, at.first, old->Value(first), plan_.surface, true, true);
    return Standard_True;
  }

  Standard_Boolean NewParameter(const TopoDS_Vertex& vertex, const TopoDS_Edge& edge, Standard_Real& parameter,
                                Standard_Real& tolerance) override {
    const MovedCurve* made = plan_.curves.Seek(edge);
    if (!made) return Standard_False;
    tolerance = plan_.tolerance;
    parameter = EndParameter(vertex, edge, *made);
    return Standard_True;
  }

 private:
  const ClosedFormPlan& plan_;
};

// The face laid onto the surface of its own kind that holds its moved edges;
// null when none does or the face comes out invalid.
TopoDS_Face ClosedFormFace(const TopoDS_Face& face, const TopoDS_Shape& element, const MovedPoints& moved) {
  const Handle(Geom_ElementarySurface) old =
      Handle(Geom_ElementarySurface)::DownCast(Untrimmed(BRep_Tool::Surface(face)));
  if (old.IsNull() || old->IsKind(STANDARD_TYPE(Geom_Plane))) return {};
  ClosedFormPlan plan;
  plan.face = face;
  plan.moved = &moved;
  plan.tolerance = moved.tolerance * 10;
  if (!PlanCurves(face, element, moved, plan.curves)) return {};
  bool poles = false;
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next())
    poles = poles || BRep_Tool::Degenerated(TopoDS::Edge(ex.Current()));
  std::vector<std::pair<Handle(Geom_Surface), bool>> candidates{
      {Handle(Geom_Surface)::DownCast(old->Translated(moved.shift)), true}, {old, true}};
  const bool turned = old->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)) || old->IsKind(STANDARD_TYPE(Geom_ConicalSurface));
  if (turned && !poles)
    if (const Handle(Geom_Surface) through = ThroughCircles(face, plan.curves, old, plan.tolerance); !through.IsNull())
      candidates.push_back({through, false});
  for (const auto& [surface, same] : candidates) {
    if (!EdgesLieOn(face, plan.curves, surface, plan.tolerance)) continue;
    plan.surface = surface;
    plan.sameParameters = same;
    Handle(ClosedFormModification) modification = new ClosedFormModification(plan);
    BRepTools_Modifier modifier(face, modification);
    if (!modifier.IsDone()) continue;
    TopoDS_Face made = TopoDS::Face(modifier.ModifiedShape(face));
    BRepLib::SameParameter(made, plan.tolerance, Standard_True);
    BRepLib::UpdateTolerances(made);
    if (BRepCheck_Analyzer(made).IsValid()) return made;
  }
  return {};
}

constexpr const char* kNotFlatText =
    "A face around the moved element would no longer be flat, and no surface could be filled between its edges.";

int SideCount(const TopoDS_Wire& wire) {
  int n = 0;
  for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next()) ++n;
  return n;
}

// A face of more than four sides, or with holes, that is no longer flat: a
// plate filled within its outer edges and through the edges of its holes,
// the holes then cut into it along those edges laid onto it.
TopoDS_Face FilledFace(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& holes) {
  BRepOffsetAPI_MakeFilling fill;
  for (BRepTools_WireExplorer ex(outer); ex.More(); ex.Next()) fill.Add(ex.Current(), GeomAbs_C0, Standard_True);
  for (const TopoDS_Wire& hole : holes)
    for (BRepTools_WireExplorer ex(hole); ex.More(); ex.Next()) fill.Add(ex.Current(), GeomAbs_C0, Standard_False);
  fill.Build();
  if (!fill.IsDone()) return {};
  TopExp_Explorer faces(fill.Shape(), TopAbs_FACE);
  if (!faces.More()) return {};
  const TopoDS_Face plate = TopoDS::Face(faces.Current());
  if (holes.empty()) return plate;
  BRepBuilderAPI_MakeFace maker(plate);
  for (const TopoDS_Wire& hole : holes) maker.Add(hole);
  if (!maker.IsDone()) return {};
  ShapeFix_Face fix(maker.Face());
  fix.FixOrientation();
  fix.Perform();
  return BRepCheck_Analyzer(fix.Face()).IsValid() ? fix.Face() : TopoDS_Face();
}

bool HasHoles(const TopoDS_Face& face, const TopoDS_Wire& outer) {
  for (TopoDS_Iterator it(face); it.More(); it.Next())
    if (it.Value().ShapeType() == TopAbs_WIRE && !it.Value().IsSame(outer)) return true;
  return false;
}

Outcome RemakeFace(const TopoDS_Face& face, const TopoDS_Shape& element, const MovedPoints& moved,
                   TopoDS_Face& out) {
  if (const TopoDS_Face laid = ClosedFormFace(face, element, moved); !laid.IsNull()) {
    out = laid;
    return {};
  }
  const TopoDS_Wire outer = BRepTools::OuterWire(face);
  if (outer.IsNull()) return Fail(err::BadArgument, "A face around the element has no outer boundary.");
  TopoDS_Wire newOuter;
  if (Outcome made = RemakeWire(outer, face, element, moved, newOuter); !made.ok()) return made;
  BRepBuilderAPI_MakeFace maker(newOuter, Standard_True);
  if (!maker.IsDone()) {
    // No longer flat: a face of three or four sides is blended between them,
    // others filled within them.
    const bool holed = HasHoles(face, outer);
    TopoDS_Face patch = holed || SideCount(newOuter) > 4 ? TopoDS_Face() : CoonsPatch(newOuter, TopoDS_Face());
    if (patch.IsNull()) {
      std::vector<TopoDS_Wire> holes;
      for (TopoDS_Iterator it(face); it.More(); it.Next()) {
        if (it.Value().ShapeType() != TopAbs_WIRE || it.Value().IsSame(outer)) continue;
        TopoDS_Wire inner;
        if (Outcome made = RemakeWire(TopoDS::Wire(it.Value()), face, element, moved, inner); !made.ok()) return made;
        holes.push_back(inner);
      }
      patch = FilledFace(newOuter, holes);
    }
    if (patch.IsNull()) return Fail(err::AlgorithmError, kNotFlatText);
    out = patch;
    return {};
  }
  for (TopoDS_Iterator it(face); it.More(); it.Next()) {
    if (it.Value().ShapeType() != TopAbs_WIRE || it.Value().IsSame(outer)) continue;
    TopoDS_Wire inner;
    if (Outcome made = RemakeWire(TopoDS::Wire(it.Value()), face, element, moved, inner); !made.ok()) return made;
    maker.Add(inner);
  }
  if (!maker.IsDone()) return Fail(err::AlgorithmError, kNotFlatText);
  ShapeFix_Face fix(maker.Face());
  fix.FixOrientation();
  fix.Perform();
  out = fix.Face();
  return out.IsNull() ? Fail(err::NotDone) : Outcome{};
}

}  // namespace

Outcome MovedElementFaces(const Body& body, const Ref& element, const Pt& vector, std::vector<BodyPtr>& sheets) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (element.owner != &body || (element.kind != RefKind::Edge && element.kind != RefKind::Vertex))
    return Fail(err::BadArgument, "Only an edge or a vertex of the body can be moved.");
  const TopoDS_Shape item = Resolve(element);
  if (item.IsNull()) return Fail(err::StaleReference, {}, element);
  if (!std::isfinite(vector.x) || !std::isfinite(vector.y) || !std::isfinite(vector.z))
    return Fail(err::BadArgument, "The move vector is not a number.");
  return Guard([&]() -> Outcome {
    MovedPoints moved;
    moved.shift = gp_Vec(vector.x, vector.y, vector.z);
    moved.tolerance = std::max(ResAbs(), 1e-7);
    for (TopExp_Explorer ex(item, TopAbs_VERTEX); ex.More(); ex.Next())
      moved.points.push_back(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())));
    if (moved.points.empty()) return Fail(err::BadArgument, "The element has no end to move.");
    std::vector<BodyPtr> made;
    const TopTools_IndexedMapOfShape& faces = source.Map(TopAbs_FACE);
    for (int i = 1; i <= faces.Extent(); ++i) {
      const TopoDS_Face& face = TopoDS::Face(faces(i));
      BodyPtr sheet;
      if (!Touches(face, moved)) {
        if (Outcome copied = PieceBody(MakeRef(const_cast<Body&>(body), TopAbs_FACE, i), sheet); !copied.ok())
          return copied;
      } else {
        TopoDS_Face remade;
        if (Outcome outcome = RemakeFace(face, item, moved, remade); !outcome.ok()) return outcome;
        sheet = MakeBody(remade);
        BodyData& data = Data(*sheet);
        CarryAttributes({&source}, nullptr, data);
        if (const ItemAttributes* value = source.items.Find(face)) data.items.Set(remade, *value);
      }
      made.push_back(std::move(sheet));
    }
    for (BodyPtr& sheet : made) sheets.push_back(std::move(sheet));
    return {};
  });
}

}  // namespace kern
