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
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/Pieces.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/CoonsPatch.h"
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
TopoDS_Edge BentEdge(const TopoDS_Edge& edge, const MovedPoints& moved) {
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
