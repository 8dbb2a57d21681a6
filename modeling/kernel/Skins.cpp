#include "kernel/Skins.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BSplCLib.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Shell.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kNoMagnitude = 1e-9;

// The wire a section body stands for; false when it has none.
bool SectionWire(const TopoDS_Shape& shape, TopoDS_Wire& wire) {
  TopExp_Explorer faces(shape, TopAbs_FACE);
  if (faces.More()) {
    wire = BRepTools::OuterWire(TopoDS::Face(faces.Current()));
    return !wire.IsNull();
  }
  TopExp_Explorer wires(shape, TopAbs_WIRE);
  if (wires.More()) {
    wire = TopoDS::Wire(wires.Current());
    return true;
  }
  BRepBuilderAPI_MakeWire made;
  for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
    made.Add(TopoDS::Edge(edges.Current()));
    if (!made.IsDone()) return false;
  }
  if (!made.IsDone()) return false;
  wire = made.Wire();
  return true;
}

// The skin's solids turned outward (a skin may come out inside out).
TopoDS_Shape Outward(const TopoDS_Shape& shape) {
  TopoDS_Shape result = shape;
  for (TopExp_Explorer ex(result, TopAbs_SOLID); ex.More(); ex.Next()) {
    TopoDS_Solid solid = TopoDS::Solid(ex.Current());
    BRepLib::OrientClosedSolid(solid);
  }
  GProp_GProps props;
  BRepGProp::VolumeProperties(result, props);
  if (props.Mass() < 0) result.Reverse();
  return result;
}

Outcome Skin(const std::vector<TopoDS_Wire>& wires, const SkinOptions& options, BodyPtr& out) {
  BRepOffsetAPI_ThruSections skin(options.solid && !options.closed, options.ruled);
  skin.CheckCompatibility(options.align);
  for (const TopoDS_Wire& wire : wires) skin.AddWire(wire);
  // The same wire again at the end makes the loft run back into the first.
  if (options.closed) skin.AddWire(wires.front());
  skin.Build();
  if (!skin.IsDone() || skin.Shape().IsNull()) return Fail(err::NotDone, "The skin could not be made through the sections.");
  TopoDS_Shape result = skin.Shape();
  if (options.solid && options.closed) {
    TopExp_Explorer shells(result, TopAbs_SHELL);
    if (!shells.More()) return Fail(err::NotDone, "The closed skin gave no shell.");
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, shells.Current());
    result = solid;
  }
  if (options.solid) result = Outward(result);
  if (!BRepCheck_Analyzer(result).IsValid()) return Fail(err::AlgorithmError, "The skin fails the body check.");
  out = MakeBody(result);
  return {};
}

// ---- lofts leaving and reaching planar faces along their normals

using Curves = std::vector<Handle(Geom_BSplineCurve)>;

// The wire's edges in order along it, as B-splines running with the wire,
// each reparametrised to [0, 1].
bool WireCurves(const TopoDS_Wire& wire, const TopoDS_Face& face, Curves& out) {
  for (BRepTools_WireExplorer ex(wire, face); ex.More(); ex.Next()) {
    const TopoDS_Edge& edge = ex.Current();
    double first = 0, last = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) return false;
    Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
    if (spline.IsNull()) return false;
    if (edge.Orientation() == TopAbs_REVERSED) spline->Reverse();
    TColStd_Array1OfReal knots = spline->Knots();
    BSplCLib::Reparametrize(0, 1, knots);
    spline->SetKnots(knots);
    out.push_back(spline);
  }
  return !out.empty();
}

// The second outline turned and shifted so that its curves start nearest to
// the first's, in the same running sense.
Curves Matched(const Curves& a, const Curves& b) {
  const std::size_t n = a.size();
  Curves best;
  double bestCost = std::numeric_limits<double>::max();
  for (int sense = 0; sense < 2; ++sense) {
    Curves run;
    for (const Handle(Geom_BSplineCurve)& c : b) {
      Handle(Geom_BSplineCurve) copy = Handle(Geom_BSplineCurve)::DownCast(c->Copy());
      if (sense) copy->Reverse();
      TColStd_Array1OfReal knots = copy->Knots();
      BSplCLib::Reparametrize(0, 1, knots);
      copy->SetKnots(knots);
      run.push_back(copy);
    }
    if (sense) std::reverse(run.begin(), run.end());
    for (std::size_t shift = 0; shift < n; ++shift) {
      double cost = 0;
      for (std::size_t i = 0; i < n; ++i)
        cost += a[i]->StartPoint().Distance(run[(i + shift) % n]->StartPoint());
      if (cost < bestCost) {
        bestCost = cost;
        best.clear();
        for (std::size_t i = 0; i < n; ++i) best.push_back(run[(i + shift) % n]);
      }
    }
  }
  return best;
}

// Gives both curves the same degree and knots.
void MakeCompatible(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b) {
  const int degree = std::max(a->Degree(), b->Degree());
  a->IncreaseDegree(degree);
  b->IncreaseDegree(degree);
  const TColStd_Array1OfReal ka = a->Knots(), kb = b->Knots();
  const TColStd_Array1OfInteger ma = a->Multiplicities(), mb = b->Multiplicities();
  a->InsertKnots(kb, mb, Precision::PConfusion(), false);
  b->InsertKnots(ka, ma, Precision::PConfusion(), false);
}

// The side face from curve a (v = 0) to curve b (v = 1), cubic across with
// the derivatives ta at a and tb at b.
TopoDS_Face SideFace(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b, const gp_Vec& ta,
                     const gp_Vec& tb) {
  MakeCompatible(a, b);
  const int n = a->NbPoles();
  if (b->NbPoles() != n) return {};
  TColgp_Array2OfPnt poles(1, n, 1, 4);
  TColStd_Array2OfReal weights(1, n, 1, 4);
  for (int i = 1; i <= n; ++i) {
    const gp_Pnt p0 = a->Pole(i), p3 = b->Pole(i);
    poles(i, 1) = p0;
    poles(i, 2) = p0.Translated(ta / 3);
    poles(i, 3) = p3.Translated(-tb / 3);
    poles(i, 4) = p3;
    weights(i, 1) = weights(i, 2) = a->Weight(i);
    weights(i, 3) = weights(i, 4) = b->Weight(i);
  }
  TColStd_Array1OfReal vKnots(1, 2);
  vKnots(1) = 0;
  vKnots(2) = 1;
  TColStd_Array1OfInteger vMults(1, 2);
  vMults(1) = vMults(2) = 4;
  Handle(Geom_BSplineSurface) surface = new Geom_BSplineSurface(poles, weights, a->Knots(), vKnots,
                                                                 a->Multiplicities(), vMults, a->Degree(), 3);
  BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
  return face.IsDone() ? face.Face() : TopoDS_Face{};
}

bool PlanarFace(const TopoDS_Face& face, gp_Dir& outward) {
  BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() != GeomAbs_Plane) return false;
  outward = surface.Plane().Axis().Direction();
  if (face.Orientation() == TopAbs_REVERSED) outward.Reverse();
  return true;
}

gp_Pnt Centre(const TopoDS_Face& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return props.CentreOfMass();
}

Outcome TangentLoft(const TopoDS_Face& fa, double ma, const TopoDS_Face& fb, double mb, BodyPtr& out) {
  gp_Dir na, nb;
  if (!PlanarFace(fa, na) || !PlanarFace(fb, nb))
    return Fail(err::Failed, "Lofts with a tangent magnitude are available between planar faces only.");
  Curves ca, cb;
  if (!WireCurves(BRepTools::OuterWire(fa), fa, ca) || !WireCurves(BRepTools::OuterWire(fb), fb, cb))
    return Fail(err::BadArgument, "A face of the loft has no boundary.");
  if (ca.size() != cb.size())
    return Fail(err::Failed, "Lofts with a tangent magnitude need faces with as many edges each.");
  cb = Matched(ca, cb);
  // The loft leaves the first face along its outward normal and enters the
  // second against it; the pull is the magnitude times the faces' distance.
  const double length = Centre(fa).Distance(Centre(fb));
  const gp_Vec ta = gp_Vec(na) * (ma * length), tb = gp_Vec(nb) * (-mb * length);
  BRepBuilderAPI_Sewing sewing(1e-6);
  sewing.Add(fa);
  sewing.Add(fb);
  for (std::size_t i = 0; i < ca.size(); ++i) {
    const TopoDS_Face side = SideFace(ca[i], cb[i], ta, tb);
    if (side.IsNull()) return Fail(err::NotDone, "A side of the loft could not be made.");
    sewing.Add(side);
  }
  sewing.Perform();
  TopExp_Explorer shells(sewing.SewedShape(), TopAbs_SHELL);
  if (!shells.More()) return Fail(err::NotDone, "The sides of the loft do not join.");
  const TopoDS_Shell shell = TopoDS::Shell(shells.Current());
  if (!BRep_Tool::IsClosed(shell)) return Fail(err::NotDone, "The sides of the loft do not close.");
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  const TopoDS_Shape result = Outward(solid);
  if (!BRepCheck_Analyzer(result).IsValid()) return Fail(err::AlgorithmError, "The loft fails the body check.");
  out = MakeBody(result);
  return {};
}

}  // namespace

Outcome SkinWires(const std::vector<const Body*>& sections, const SkinOptions& options, BodyPtr& out) {
  if (sections.size() < 2) return Fail(err::BadArgument, "A skin needs at least two sections.");
  if (options.closed && sections.size() < 3) return Fail(err::BadArgument, "A closed skin needs at least three sections.");
  return Guard([&]() -> Outcome {
    std::vector<TopoDS_Wire> wires;
    wires.reserve(sections.size());
    for (const Body* section : sections) {
      TopoDS_Wire wire;
      if (!section || !SectionWire(Data(*section).shape, wire)) return Fail(err::BadArgument, "A section has no wire.");
      if (options.solid && !wire.Closed() && !BRep_Tool::IsClosed(wire))
        return Fail(err::BadArgument, "A solid skin needs closed sections.");
      wires.push_back(wire);
    }
    return Skin(wires, options, out);
  });
}

Outcome IsClosedSection(const Body& section, bool& closed) {
  return Guard([&]() -> Outcome {
    TopoDS_Wire wire;
    closed = SectionWire(Data(section).shape, wire) && (wire.Closed() || BRep_Tool::IsClosed(wire));
    return {};
  });
}

Outcome LoftFaces(const Ref& first, double firstMagnitude, const Ref& second, double secondMagnitude,
                  BodyPtr& out) {
  if (first.IsNull() || first.kind != RefKind::Face || second.IsNull() || second.kind != RefKind::Face)
    return Fail(err::BadArgument, "A loft needs two faces.");
  if (!std::isfinite(firstMagnitude) || !std::isfinite(secondMagnitude))
    return Fail(err::BadArgument, "The loft's tangent magnitudes must be numbers.");
  const TopoDS_Shape a = Resolve(first), b = Resolve(second);
  if (a.IsNull() || b.IsNull()) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    if (std::fabs(firstMagnitude) > kNoMagnitude || std::fabs(secondMagnitude) > kNoMagnitude)
      return TangentLoft(TopoDS::Face(a), firstMagnitude, TopoDS::Face(b), secondMagnitude, out);
    const TopoDS_Wire wa = BRepTools::OuterWire(TopoDS::Face(a)), wb = BRepTools::OuterWire(TopoDS::Face(b));
    if (wa.IsNull() || wb.IsNull()) return Fail(err::BadArgument, "A face of the loft has no boundary.");
    return Skin({wa, wb}, SkinOptions{}, out);
  });
}

}  // namespace kern
