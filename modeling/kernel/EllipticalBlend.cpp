#include "kernel/EllipticalBlend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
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

// The solid between the edge's corner and the elliptical arc, along the
// whole edge; convex tells whether it lies in the material.
Outcome CornerRegion(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                     const EllipticalEdge& spec, BodyPtr& region, bool& convex) {
  const TopoDS_Edge edge = TopoDS::Edge(Resolve(spec.edge));
  BRepAdaptor_Curve curve(edge);
  if (curve.GetType() != GeomAbs_Line)
    return Fail(err::NotDone, "Elliptical blends are made only on straight edges between flat faces.", spec.edge);
  const int index = edgeFaces.FindIndex(edge);
  if (index == 0 || edgeFaces(index).Extent() != 2)
    return Fail(err::BadArgument, "The edge does not join two faces.", spec.edge);
  TopoDS_Face left = TopoDS::Face(edgeFaces(index).First()), right = TopoDS::Face(edgeFaces(index).Last());
  for (TopExp_Explorer it(right, TopAbs_EDGE); it.More(); it.Next())
    if (it.Current().IsSame(edge) && it.Current().Orientation() == edge.Orientation()) std::swap(left, right);
  const gp_Pnt start = curve.Value(curve.FirstParameter());
  const gp_Pnt end = curve.Value(curve.LastParameter());
  const double length = start.Distance(end);
  if (!(length > 0)) return Fail(err::BadArgument, {}, spec.edge);
  const gp_Dir along(gp_Vec(start, end));
  const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
  gp_Dir intoLeft, intoRight, normalLeft, normalRight;
  if (!IntoFace(left, middle, along, kStep * length, intoLeft, normalLeft) ||
      !IntoFace(right, middle, along, kStep * length, intoRight, normalRight))
    return Fail(err::NotDone, "Elliptical blends are made only on straight edges between flat faces.", spec.edge);
  if (intoLeft.IsParallel(intoRight, 1e-9))
    return Fail(err::NotDone, "The faces at the edge meet flat.", spec.edge);
  convex = gp_Vec(normalLeft).Dot(gp_Vec(intoRight)) < 0;

  // The arc is the affine image of a quarter circle: a rational quadratic
  // with the corner as its middle control point.
  const gp_Pnt onLeft = start.Translated(gp_Vec(intoLeft) * spec.left);
  const gp_Pnt onRight = start.Translated(gp_Vec(intoRight) * spec.right);
  TColgp_Array1OfPnt poles(1, 3);
  poles(1) = onLeft;
  poles(2) = start;
  poles(3) = onRight;
  TColStd_Array1OfReal weights(1, 3);
  weights(1) = 1;
  weights(2) = std::sqrt(0.5);
  weights(3) = 1;
  Handle(Geom_BezierCurve) arc = new Geom_BezierCurve(poles, weights);
  BRepBuilderAPI_MakeWire wire;
  wire.Add(BRepBuilderAPI_MakeEdge(onRight, start).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(start, onLeft).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(arc).Edge());
  if (!wire.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", spec.edge);
  BRepBuilderAPI_MakeFace section(wire.Wire(), Standard_True);
  if (!section.IsDone()) return Fail(err::NotDone, "The blend's section could not be made.", spec.edge);
  BRepPrimAPI_MakePrism prism(section.Face(), gp_Vec(start, end));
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

}  // namespace kern
