#include "kernel/EllipticalBlend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <gp_Circ.hxx>
#include <gp_Trsf.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom_BezierCurve.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <Precision.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Simplify.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kStep = 1e-3;  // of the edge's length, to tell a face's side

bool Positive(double v) { return v > 0 && std::isfinite(v); }

// The face's outward normal and the direction across the edge into the face.
bool IntoFace(const TopoDS_Face& face, const gp_Pnt& middle, const gp_Dir& along, double step, gp_Dir& into,
              gp_Dir& normal) {
  BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() != GeomAbs_Plane) return false;
  gp_Dir n = surface.Plane().Axis().Direction();
  if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
  normal = n;
  gp_Vec across = gp_Vec(n).Crossed(gp_Vec(along));
  if (across.Magnitude() < 1e-12) return false;
  across.Normalize();
  const gp_Pln plane = surface.Plane();
  for (int sign : {1, -1}) {
    const gp_Pnt probe = middle.Translated(across * (sign * step));
    double u = 0, v = 0;
    ElSLib::Parameters(plane, probe, u, v);
    BRepClass_FaceClassifier classifier(face, gp_Pnt2d(u, v), Precision::Confusion());
    if (classifier.State() == TopAbs_IN) {
      into = gp_Dir(across * sign);
      return true;
    }
  }
  return false;
}

// The straight edge's ends, the directions across it into its left and
// right faces, and whether the material lies between them.
struct EdgeFrame {
  gp_Pnt start, end;
  gp_Dir intoLeft, intoRight;
  bool convex = true;
};

Outcome FrameOf(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const Ref& ref, EdgeFrame& frame) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(ref));
  BRepAdaptor_Curve curve(edge);
  if (curve.GetType() != GeomAbs_Line)
    return Fail(err::NotDone, "Only straight edges between flat faces can be blended this way.", ref);
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2) return Fail(err::BadArgument, "The edge does not join two faces.", ref);
  TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  for (TopExp_Explorer it(right, TopAbs_EDGE); it.More(); it.Next())
    if (it.Current().IsSame(edge) && it.Current().Orientation() == edge.Orientation()) std::swap(left, right);
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  frame.start = curve.Value(reversed ? curve.LastParameter() : curve.FirstParameter());
  frame.end = curve.Value(reversed ? curve.FirstParameter() : curve.LastParameter());
  const double length = frame.start.Distance(frame.end);
  if (!(length > 0)) return Fail(err::BadArgument, {}, ref);
  const gp_Dir along(gp_Vec(frame.start, frame.end));
  const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
  gp_Dir normalLeft, normalRight;
  if (!IntoFace(left, middle, along, kStep * length, frame.intoLeft, normalLeft) ||
      !IntoFace(right, middle, along, kStep * length, frame.intoRight, normalRight))
    return Fail(err::NotDone, "Only straight edges between flat faces can be blended this way.", ref);
  if (frame.intoLeft.IsParallel(frame.intoRight, 1e-9)) return Fail(err::NotDone, "The faces at the edge meet flat.", ref);
  frame.convex = gp_Vec(normalLeft).Dot(gp_Vec(frame.intoRight)) < 0;
  return {};
}

// The direction across the edge at the point, in the face's tangent plane,
// into the face, and the face's outward normal there.
bool IntoCurvedFace(const TopoDS_Face& face, const gp_Pnt& at, const gp_Dir& along, double step, gp_Dir& into,
                    gp_Dir& normal) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return false;
  GeomAPI_ProjectPointOnSurf foot(at, surface);
  if (!foot.IsDone() || foot.NbPoints() == 0) return false;
  double u = 0, v = 0;
  foot.LowerDistanceParameters(u, v);
  gp_Pnt p;
  gp_Vec n;
  BRepGProp_Face(face).Normal(u, v, p, n);
  if (n.Magnitude() < 1e-12) return false;
  normal = gp_Dir(n);
  gp_Vec across = n.Crossed(gp_Vec(along));
  if (across.Magnitude() < 1e-12) return false;
  across.Normalize();
  for (int sign : {1, -1}) {
    GeomAPI_ProjectPointOnSurf probe(at.Translated(across * (sign * step)), surface);
    if (!probe.IsDone() || probe.NbPoints() == 0) continue;
    double pu = 0, pv = 0;
    probe.LowerDistanceParameters(pu, pv);
    BRepClass_FaceClassifier classifier(face, gp_Pnt2d(pu, pv), Precision::Confusion());
    if (classifier.State() == TopAbs_IN) {
      into = gp_Dir(across * sign);
      return true;
    }
  }
  return false;
}

// True when the point lies on the face's surface.
bool OnSurface(const TopoDS_Face& face, const gp_Pnt& point, double tolerance) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return false;
  GeomAPI_ProjectPointOnSurf foot(point, surface);
  return foot.IsDone() && foot.NbPoints() > 0 && foot.LowerDistance() <= tolerance;
}

// The section at the start of the edge: between the corner, the points at
// the two distances across each face and the elliptical arc joining them.
Outcome Section(const gp_Pnt& corner, const gp_Pnt& onLeft, const gp_Pnt& onRight, const Ref& ref, TopoDS_Face& face) {
  // The arc is the affine image of a quarter circle: a rational quadratic
  // with the corner as its middle control point.
  TColgp_Array1OfPnt poles(1, 3);
  poles(1) = onLeft;
  poles(2) = corner;
  poles(3) = onRight;
  TColStd_Array1OfReal weights(1, 3);
  weights(1) = 1;
  weights(2) = std::sqrt(0.5);
  weights(3) = 1;
  Handle(Geom_BezierCurve) arc = new Geom_BezierCurve(poles, weights);
  BRepBuilderAPI_MakeWire wire;
  wire.Add(BRepBuilderAPI_MakeEdge(onRight, corner).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(corner, onLeft).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(arc).Edge());
  if (!wire.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", ref);
  BRepBuilderAPI_MakeFace section(wire.Wire(), Standard_True);
  if (!section.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", ref);
  face = section.Face();
  return {};
}

// The region of a circular edge: the section at its start turned about the
// circle's axis through the edge's angle. The faces must run straight away
// from the edge (planes across the axis, coaxial cylinders and cones), so
// that each side of the section lies on its face all round.
Outcome CircularRegion(const TopoDS_Face& left, const TopoDS_Face& right, const BRepAdaptor_Curve& curve,
                       const EllipticalEdge& spec, BodyPtr& region, bool& convex) {
  // Measured half way along, clear of a seam at the ends; the section is
  // then turned back to the start.
  const double first = curve.FirstParameter(), last = curve.LastParameter(), middle = (first + last) / 2;
  gp_Pnt start;
  gp_Vec tangent;
  curve.D1(middle, start, tangent);
  const gp_Circ circle = curve.Circle();
  const double step = kStep * circle.Radius();
  if (tangent.Magnitude() < 1e-12) return Fail(err::BadArgument, {}, spec.edge);
  const gp_Dir along(tangent);
  gp_Dir intoLeft, intoRight, normalLeft, normalRight;
  if (!IntoCurvedFace(left, start, along, step, intoLeft, normalLeft) ||
      !IntoCurvedFace(right, start, along, step, intoRight, normalRight))
    return Fail(err::NotDone, "The faces at the curved edge could not be measured.", spec.edge);
  if (intoLeft.IsParallel(intoRight, 1e-9))
    return Fail(err::NotDone, "The faces at the edge meet flat.", spec.edge);
  convex = gp_Vec(normalLeft).Dot(gp_Vec(intoRight)) < 0;
  const gp_Pnt onLeft = start.Translated(gp_Vec(intoLeft) * spec.left);
  const gp_Pnt onRight = start.Translated(gp_Vec(intoRight) * spec.right);
  const double tolerance = 1e-7 * std::max({1.0, spec.left, spec.right});
  if (!OnSurface(left, onLeft, tolerance) || !OnSurface(right, onRight, tolerance))
    return Fail(err::NotDone,
                "Elliptical blends on curved edges need faces that run straight away from the edge.", spec.edge);
  TopoDS_Face section;
  if (Outcome made = Section(start, onLeft, onRight, spec.edge, section); !made.ok()) return made;
  gp_Trsf back;
  back.SetRotation(circle.Axis(), first - middle);
  BRepBuilderAPI_Transform atStart(section, back, Standard_True);
  if (!atStart.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", spec.edge);
  BRepPrimAPI_MakeRevol turned(atStart.Shape(), circle.Axis(), last - first, Standard_True);
  if (!turned.IsDone() || turned.Shape().IsNull())
    return Fail(err::NotDone, "The blend's solid could not be made.", spec.edge);
  region = MakeBody(turned.Shape());
  return {};
}

// The solid between the edge's corner and the elliptical arc, along the
// whole edge; convex tells whether it lies in the material.
Outcome CornerRegion(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                     const EllipticalEdge& spec, BodyPtr& region, bool& convex) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(spec.edge));
  BRepAdaptor_Curve curve(edge);
  if (curve.GetType() != GeomAbs_Line && curve.GetType() != GeomAbs_Circle)
    return Fail(err::NotDone, "Elliptical blends are made only on straight and circular edges.", spec.edge);
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2)
    return Fail(err::BadArgument, "The edge does not join two faces.", spec.edge);
  TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  for (TopExp_Explorer it(right, TopAbs_EDGE); it.More(); it.Next())
    if (it.Current().IsSame(edge) && it.Current().Orientation() == edge.Orientation()) std::swap(left, right);
  if (curve.GetType() == GeomAbs_Circle) return CircularRegion(left, right, curve, spec, region, convex);
  const gp_Pnt start = curve.Value(curve.FirstParameter());
  const gp_Pnt end = curve.Value(curve.LastParameter());
  const double length = start.Distance(end);
  if (!(length > 0)) return Fail(err::BadArgument, {}, spec.edge);
  const gp_Dir along(gp_Vec(start, end));
  const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
  gp_Dir intoLeft, intoRight, normalLeft, normalRight;
  if (!IntoFace(left, middle, along, kStep * length, intoLeft, normalLeft) ||
      !IntoFace(right, middle, along, kStep * length, intoRight, normalRight))
    return Fail(err::NotDone, "Elliptical blends on straight edges need flat faces.", spec.edge);
  if (intoLeft.IsParallel(intoRight, 1e-9))
    return Fail(err::NotDone, "The faces at the edge meet flat.", spec.edge);
  convex = gp_Vec(normalLeft).Dot(gp_Vec(intoRight)) < 0;
  TopoDS_Face section;
  if (Outcome made = Section(start, start.Translated(gp_Vec(intoLeft) * spec.left),
                             start.Translated(gp_Vec(intoRight) * spec.right), spec.edge, section);
      !made.ok())
    return made;
  BRepPrimAPI_MakePrism prism(section, gp_Vec(start, end));
  if (!prism.IsDone()) return Fail(err::NotDone, "The blend's solid could not be made.", spec.edge);
  region = MakeBody(prism.Shape());
  return {};
}

}  // namespace

Outcome EllipticalBlend(const Body& body, const std::vector<EllipticalEdge>& edges, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (edges.empty()) return Fail(err::BadArgument, "There are no edges to blend.");
  for (const EllipticalEdge& spec : edges) {
    if (spec.edge.owner != &body || spec.edge.kind != RefKind::Edge) return Fail(err::BadArgument);
    if (Resolve(spec.edge).IsNull()) return Fail(err::StaleReference);
    if (!Positive(spec.left) || !Positive(spec.right))
      return Fail(err::BadArgument, "A blend distance must be above zero.", spec.edge);
  }
  std::vector<std::pair<BodyPtr, bool>> regions;
  Outcome outcome = Guard([&]() -> Outcome {
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(source.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    for (const EllipticalEdge& spec : edges) {
      BodyPtr region;
      bool convex = true;
      if (Outcome made = CornerRegion(edgeFaces, spec, region, convex); !made.ok()) return made;
      regions.emplace_back(std::move(region), convex);
    }
    return {};
  });
  if (!outcome.ok()) return outcome;
  BodyPtr work;
  if (!(outcome = Copy(body, work)).ok()) return outcome;
  bool filled = false;
  for (auto& [region, convex] : regions) {
    outcome = convex ? Subtract(*region, *work) : Unite(*region, *work);
    if (!outcome.ok()) return outcome;
    filled = filled || !convex;
  }
  // A filled corner leaves the faces beside it cut where the fill's flat
  // sides met them; they become whole again.
  if (filled) {
    FaceTypeCounts before, after;
    SimplifyBody(*work, ResAbs(), before, after);
  }
  out = std::move(work);
  return {};
}

Outcome VariableBevel(const Body& body, const Ref& edge, const std::vector<BevelAt>& distances, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (edge.owner != &body || edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  if (Resolve(edge).IsNull()) return Fail(err::StaleReference);
  if (distances.empty()) return Fail(err::BadArgument, "There are no bevel distances.", edge);
  for (const BevelAt& d : distances)
    if (!Positive(d.distance) || !std::isfinite(d.fraction))
      return Fail(err::BadArgument, "A bevel distance must be above zero.", edge);
  std::vector<BevelAt> law(distances);
  for (BevelAt& d : law) d.fraction = std::clamp(d.fraction, 0.0, 1.0);
  std::stable_sort(law.begin(), law.end(), [](const BevelAt& a, const BevelAt& b) { return a.fraction < b.fraction; });
  if (law.front().fraction > 0) law.insert(law.begin(), {0.0, law.front().distance});
  if (law.back().fraction < 1) law.push_back({1.0, law.back().distance});
  // A place where the distance runs straight on through needs no section of
  // its own: the bevel keeps one face there.
  for (size_t i = 1; i + 1 < law.size();) {
    const BevelAt& a = law[i - 1];
    const BevelAt& b = law[i + 1];
    const double span = b.fraction - a.fraction;
    const double straight = span > 0 ? a.distance + (b.distance - a.distance) * (law[i].fraction - a.fraction) / span
                                     : a.distance;
    if (std::fabs(straight - law[i].distance) <= 1e-12 * std::max(1.0, law[i].distance))
      law.erase(law.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  BodyPtr region;
  bool convex = true;
  Outcome outcome = Guard([&]() -> Outcome {
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(source.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    EdgeFrame frame;
    if (Outcome found = FrameOf(edgeFaces, edge, frame); !found.ok()) return found;
    convex = frame.convex;
    const gp_Vec run(frame.start, frame.end);
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
    double last = -1;
    for (const BevelAt& d : law) {
      if (d.fraction - last < 1e-9) continue;  // one section per place
      last = d.fraction;
      const gp_Pnt corner = frame.start.Translated(run * d.fraction);
      BRepBuilderAPI_MakePolygon triangle(corner, corner.Translated(gp_Vec(frame.intoLeft) * d.distance),
                                          corner.Translated(gp_Vec(frame.intoRight) * d.distance), Standard_True);
      if (!triangle.IsDone()) return Fail(err::NotDone, "The bevel's section could not be made.", edge);
      loft.AddWire(triangle.Wire());
    }
    loft.Build();
    if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::NotDone, "The bevel's solid could not be made.", edge);
    region = MakeBody(loft.Shape());
    return {};
  });
  if (!outcome.ok()) return outcome;
  BodyPtr work;
  if (!(outcome = Copy(body, work)).ok()) return outcome;
  outcome = convex ? Subtract(*region, *work) : Unite(*region, *work);
  if (!outcome.ok()) return outcome;
  if (!convex) {
    FaceTypeCounts before, after;
    SimplifyBody(*work, ResAbs(), before, after);
  }
  out = std::move(work);
  return {};
}

}  // namespace kern
