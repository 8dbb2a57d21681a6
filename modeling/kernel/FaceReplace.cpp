#include "kernel/FaceReplace.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_ModifyShape.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modification.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <GeomProjLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Vec2d.hxx>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/FaceModification.h"
#include "kernel/src/Guard.h"
#include "kernel/src/RoundSeams.h"
#include "kernel/src/SurfaceReplace.h"
#include "kernel/src/TurnedCuts.h"

namespace kern {

using namespace detail;

namespace {

Handle(Geom_Surface) UntrimmedSurface(Handle(Geom_Surface) surface) {
  for (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface); !t.IsNull();
       t = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
    surface = t->BasisSurface();
  return surface;
}

Handle(Geom_Curve) UntrimmedSurface(Handle(Geom_Curve) curve) {
  for (auto t = Handle(Geom_TrimmedCurve)::DownCast(curve); !t.IsNull(); t = Handle(Geom_TrimmedCurve)::DownCast(curve))
    curve = t->BasisCurve();
  return curve;
}

// The parameter of the curve's point nearest p, within the tolerance.
bool ParameterOf(const Handle(Geom_Curve)& curve, const gp_Pnt& p, double tolerance, double& u) {
  GeomAPI_ProjectPointOnCurve projection(p, curve);
  if (projection.NbPoints() == 0 || projection.LowerDistance() > tolerance) return false;
  u = projection.LowerDistanceParameter();
  return true;
}

// A periodic parameter moved by whole periods to lie nearest `near`.
double Nearest(const Handle(Geom_Curve)& curve, double u, double near) {
  if (!curve->IsPeriodic()) return u;
  const double period = curve->Period();
  return u + period * std::round((near - u) / period);
}

using NewEdge = PlannedCurve;
using EdgePlan = PlannedCurves;
using PointPlan = NCollection_DataMap<TopoDS_Shape, gp_Pnt, TopTools_ShapeMapHasher>;

// Everything the rebuild needs, worked out before it runs so that a face
// that cannot take the surface is refused with its reason.
struct Plan {
  TopoDS_Face face;
  Handle(Geom_Surface) surface;
  bool reverse = false;
  double tolerance = 0;
  // A face with a seam or a pole keeps its parameters: the new surface is
  // laid so that the old seam and poles fall on its own, and the face's
  // parameter box is the same on both surfaces.
  bool aligned = false;
  double seamU = 0;
  // A surface closed round whose seam cannot be turned (an extrusion of a
  // closed curve, a closed spline) keeps its own seam at u = ownSeamU: the
  // face's seam moves there, and its parameters are mapped along, a turn
  // of the old surface onto one of the new.
  bool ownSeam = false;
  double ownSeamU = 0;
  double oldPeriod = 2 * M_PI;
  // A torus face closed round its tube keeps that seam at v = seamV; a face
  // laid on a torus from a surface open in v has its v near vNear.
  double seamV = 0;
  double vNear = 0;
  // Where a pole of the face lands on the laid surface, when that is a
  // cone's apex rather than a sphere's pole: its v there and the old pole's.
  // Poles are told apart by their side of poleSideV, the seam's middle.
  bool apex = false;
  double apexV = 0;
  double oldPoleV = 0;
  double poleSideV = 0;
  EdgePlan edges;
  PointPlan points;
};

TopoDS_Face Neighbour(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const TopoDS_Edge& edge,
                      const TopoDS_Face& face) {
  for (const TopoDS_Shape& f : edgeFaces.FindFromKey(edge))
    if (!f.IsSame(face)) return TopoDS::Face(f);
  return {};
}

gp_Dir NaturalNormal(const Handle(Geom_Surface)& surface, double u, double v) {
  GeomLProp_SLProps props(surface, u, v, 1, Precision::Confusion());
  return props.IsNormalDefined() ? props.Normal() : gp_Dir(0, 0, 1);
}

// The new face turns round when the new surface's own normal opposes the old
// one's at the face's middle. A closed surface is turned about its axis so
// that its seam lies opposite the face rather than across it.
Outcome Facing(const TopoDS_Face& face, Handle(Geom_Surface)& surface, bool& reverse, double& vNear) {
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  const Handle(Geom_Surface) old = BRep_Tool::Surface(face);
  // A point inside the face with one nearest point on the new surface: the
  // middle of its parameter box first, which for a disc or a ring may lie on
  // the new surface's axis or off the face.
  double u = (u0 + u1) / 2, v = (v0 + v1) / 2, su = 0, sv = 0;
  bool found = false;
  BRepClass_FaceClassifier inside;
  for (int ring = 0; ring <= 4 && !found; ++ring)
    for (int k = 0; k < std::max(1, 8 * ring) && !found; ++k) {
      const double a = 2 * M_PI * k / std::max(1, 8 * ring), reach = ring / 9.0;
      u = (u0 + u1) / 2 + reach * (u1 - u0) * std::cos(a);
      v = (v0 + v1) / 2 + reach * (v1 - v0) * std::sin(a);
      inside.Perform(face, gp_Pnt2d(u, v), Precision::Confusion());
      if (inside.State() != TopAbs_IN) continue;
      GeomAPI_ProjectPointOnSurf projection(old->Value(u, v), surface);
      if (projection.NbPoints() == 0) continue;
      projection.LowerDistanceParameters(su, sv);
      // A point over a pole of the new surface tells nothing of its facing.
      found = GeomLProp_SLProps(surface, su, sv, 1, Precision::Confusion()).IsNormalDefined();
    }
  if (!found) return Fail(err::AlgorithmError, "The face cannot be laid onto the new surface.");
  const Handle(Geom_ElementarySurface) closed = Handle(Geom_ElementarySurface)::DownCast(surface);
  if (!closed.IsNull() && closed->IsUPeriodic()) {
    const Handle(Geom_ElementarySurface) turned = Handle(Geom_ElementarySurface)::DownCast(closed->Copy());
    gp_Ax3 position = turned->Position();
    const gp_Vec out(position.Location(), surface->Value(su, sv));
    if (turned->IsKind(STANDARD_TYPE(Geom_SphericalSurface)) && position.Direct() && out.Magnitude() > 0) {
      // A sphere's poles are kept off the face too: its axis is laid across.
      const gp_Dir towards(out);
      const gp_Dir across =
          towards.IsParallel(position.XDirection(), 0.1) ? position.YDirection() : position.XDirection();
      position = gp_Ax3(position.Location(), towards ^ across, towards.Reversed());
    } else {
      position.Rotate(position.Axis(), su - M_PI);
    }
    turned->SetPosition(position);
    surface = turned;
    su = M_PI;
  } else if (IsRound(surface)) {
    surface = TurnedRound(surface, su - M_PI);
    su = M_PI;
  }
  reverse = NaturalNormal(old, u, v).Dot(NaturalNormal(surface, su, sv)) < 0;
  if (reverse && IsRound(surface)) {
    // Run along the other way, the surface faces as the face does, and the
    // face's loops keep their sense round the axis (turned inside out on it,
    // a ring's loops would bound all but the ring).
    sv = surface->VReversedParameter(sv);
    surface = surface->VReversed();
    reverse = false;
  }
  vNear = sv;
  return {};
}

constexpr const char* kSeamKindsText =
    "A face with a seam can take a surface closed round only when it is a cylinder's, a cone's, a sphere's or a "
    "torus's.";
constexpr const char* kOpenText =
    "A face closed round by a seam needs a surface closed round as well: on this one the body would be left open.";
constexpr const char* kPoleKindsText =
    "A face with a pole needs a surface whose pole or apex can close it (a sphere's, a cone's, or one turned about "
    "an axis its curve meets): on this one the body would be left open.";
constexpr const char* kPoleFaceText =
    "Of the faces with a pole, only those on a surface turned about an axis can take a new surface.";
constexpr const char* kBothWaysText = "A face closed round its tube can take only the surface of a torus.";
constexpr const char* kLayText = "The face cannot be laid onto the new surface.";

bool IsSeam(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  return !BRep_Tool::Degenerated(edge) && BRep_Tool::IsClosed(edge, face);
}

// Whether a seam of the face lies at one u and runs along v, as a cylinder's
// does; the second seam of a torus lies at one v.
bool AlongV(const TopoDS_Edge& seam, const TopoDS_Face& face) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(seam, face, first, last);
  if (curve.IsNull()) return true;
  const gp_Pnt2d a = curve->Value(first), b = curve->Value(last);
  return std::fabs(a.X() - b.X()) <= std::fabs(a.Y() - b.Y());
}

// The lower of a seam's two lines across the parameters (u for a seam along
// v, v for one along u), and the other parameter at its middle.
bool SeamPlace(const TopoDS_Edge& seam, const TopoDS_Face& face, bool alongV, double& at, double& middle) {
  double first = 0, last = 0;
  at = 1e300;
  for (const TopAbs_Orientation side : {TopAbs_FORWARD, TopAbs_REVERSED}) {
    const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(TopoDS::Edge(seam.Oriented(side)), face, first, last);
    if (curve.IsNull()) return false;
    const gp_Pnt2d mid = curve->Value((first + last) / 2);
    const double place = alongV ? mid.X() : mid.Y();
    if (place < at) {
      at = place;
      middle = alongV ? mid.Y() : mid.X();
    }
  }
  return true;
}

// The torus turned and tipped about its own axis so that the point `at` of
// the old face, whose parameters ran du and dv, has u = seamU on it with u
// and v running the same ways; its v there is left in sv.
Outcome LayTorus(const Handle(Geom_ToroidalSurface)& torus, const gp_Pnt& at, const gp_Vec& du, const gp_Vec& dv,
                 double seamU, double tolerance, double& sv) {
  GeomAPI_ProjectPointOnSurf onNew(at, torus);
  if (onNew.NbPoints() == 0) return Fail(err::AlgorithmError, kLayText);
  const gp_Pnt origin = torus->Location();
  const gp_Dir axis = torus->Axis().Direction();
  gp_Vec out(origin, onNew.NearestPoint());
  out -= gp_Vec(axis) * out.Dot(gp_Vec(axis));
  if (out.Magnitude() < tolerance) return Fail(err::AlgorithmError, kLayText);
  gp_Ax3 position(origin, axis, gp_Dir(out));
  const auto derivatives = [&](double& u, double& v, gp_Vec& su, gp_Vec& svec) {
    torus->SetPosition(position);
    GeomAPI_ProjectPointOnSurf projection(at, torus);
    if (projection.NbPoints() == 0) return false;
    projection.LowerDistanceParameters(u, v);
    gp_Pnt p;
    torus->D1(u, v, p, su, svec);
    return true;
  };
  double u = 0, v = 0;
  gp_Vec su, svec;
  if (!derivatives(u, v, su, svec)) return Fail(err::AlgorithmError, kLayText);
  if (svec.Dot(dv) < 0) position.ZReverse();
  if (!derivatives(u, v, su, svec)) return Fail(err::AlgorithmError, kLayText);
  if (su.Dot(du) < 0) position.YReverse();
  if (!derivatives(u, v, su, svec)) return Fail(err::AlgorithmError, kLayText);
  // Turning the frame about its own axis moves a point's u against the turn
  // in a right-handed frame and with it in a left-handed one.
  position.Rotate(position.Axis(), position.Direct() ? u - seamU : seamU - u);
  if (!derivatives(u, sv, su, svec) || std::fabs(std::remainder(u - seamU, 2 * M_PI)) > 1e-6 ||
      su.Dot(du) < 0 || svec.Dot(dv) < 0)
    return Fail(err::AlgorithmError, kLayText);
  return {};
}

// Where the point `at` of the old face, whose parameters ran du and dv,
// lies on a new surface, and how its parameters run there.
struct Probe {
  gp_Pnt at;
  gp_Vec du, dv;
  double u = 0, v = 0;
  gp_Vec su, sv;

  bool On(const Handle(Geom_Surface)& surface) {
    GeomAPI_ProjectPointOnSurf projection(at, surface);
    if (projection.NbPoints() == 0) return false;
    projection.LowerDistanceParameters(u, v);
    gp_Pnt p;
    surface->D1(u, v, p, su, sv);
    return true;
  }
  bool RunsTheOldWays() const { return su.Dot(du) >= 0 && sv.Dot(dv) >= 0; }
};

// The surface run the other way round or along where needed, so that its u
// and v run the old ways at the probe's point.
bool RunTheOldWays(Handle(Geom_Surface)& surface, Probe& probe) {
  if (!probe.On(surface)) return false;
  if (probe.su.Dot(probe.du) < 0) surface = surface->UReversed();
  if (!probe.On(surface)) return false;
  if (probe.sv.Dot(probe.dv) < 0) surface = surface->VReversed();
  return probe.On(surface) && probe.RunsTheOldWays();
}

// The surface of revolution run the old ways and turned about its axis so
// that the probe's point has u = seamU on it.
Outcome LayRevolution(Handle(Geom_Surface)& surface, Probe& probe, double seamU, Plan& plan) {
  if (!RunTheOldWays(surface, probe)) return Fail(err::AlgorithmError, kLayText);
  surface = TurnedRound(surface, probe.u - seamU);
  if (!probe.On(surface) || std::fabs(std::remainder(probe.u - seamU, 2 * M_PI)) > 1e-6 || !probe.RunsTheOldWays())
    return Fail(err::AlgorithmError, kLayText);
  plan.aligned = true;
  plan.seamU = seamU;
  plan.vNear = probe.v;
  return {};
}

// A surface closed round run the old ways; its own seam is kept.
Outcome LayOwnSeam(Handle(Geom_Surface)& surface, Probe& probe, Plan& plan) {
  if (!RunTheOldWays(surface, probe)) return Fail(err::AlgorithmError, kLayText);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  surface->Bounds(u0, u1, v0, v1);
  plan.aligned = true;
  plan.ownSeam = true;
  plan.ownSeamU = u0;
  plan.vNear = probe.v;
  return {};
}

// The pole a degenerated edge of the face stands for: +1 at the top of the
// parameter box, -1 at the bottom.
double PoleV(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
  return curve.IsNull() ? 0 : curve->Value((first + last) / 2).Y();
}

// Where the pole of the old face at v = oldV lies on the laid surface: at the
// apex of a cone, or at the sphere's pole on its side.
double LaidPoleV(const Plan& plan, double oldV) {
  return plan.apex ? plan.apexV : oldV > plan.poleSideV ? M_PI / 2 : -M_PI / 2;
}

// The new surface turned, and for a cone or a sphere also tipped, so that
// the old seam at u = seamU lies on its seam, its u and v run the old ways
// there, and a pole of the face falls on its pole.
Outcome Align(const TopoDS_Face& face, Handle(Geom_Surface)& surface, Plan& plan) {
  const Handle(Geom_Surface) old = UntrimmedSurface(BRep_Tool::Surface(face));
  TopoDS_Edge seam, across, pole;
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    if (BRep_Tool::Degenerated(edge)) pole = edge;
    else if (IsSeam(edge, face)) (AlongV(edge, face) ? seam : across) = edge;
  }
  const Handle(Geom_ElementarySurface) target = Handle(Geom_ElementarySurface)::DownCast(surface);
  const bool sphere = !target.IsNull() && target->IsKind(STANDARD_TYPE(Geom_SphericalSurface));
  const bool torus = !target.IsNull() && target->IsKind(STANDARD_TYPE(Geom_ToroidalSurface));
  const bool oldTorus = old->IsKind(STANDARD_TYPE(Geom_ToroidalSurface));
  const bool cone = !target.IsNull() && target->IsKind(STANDARD_TYPE(Geom_ConicalSurface));
  if (!pole.IsNull() && !IsRound(old))
    return Fail(err::BadArgument, kPoleFaceText);
  const bool revolution = !Handle(Geom_SurfaceOfRevolution)::DownCast(surface).IsNull() && across.IsNull();
  if (!pole.IsNull() && !(sphere || cone || revolution)) return Fail(err::BadArgument, kPoleKindsText);
  if (!across.IsNull() && (!torus || !oldTorus)) return Fail(err::BadArgument, kBothWaysText);
  if (!old->IsUPeriodic() || (old->IsVPeriodic() && !oldTorus)) return Fail(err::BadArgument, kSeamKindsText);
  if (!surface->IsUPeriodic() && !surface->IsVPeriodic()) return Fail(err::BadArgument, kOpenText);
  const bool ownSeam = !revolution && target.IsNull() && surface->IsUPeriodic() && !surface->IsVPeriodic() &&
                       pole.IsNull() && across.IsNull() && !seam.IsNull();
  if (!revolution && !ownSeam &&
      (target.IsNull() || !(sphere || torus || cone || target->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)))))
    return Fail(err::BadArgument, kSeamKindsText);

  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  double seamU = seam.IsNull() && torus ? (u0 + u1) / 2 : u0, seamV = (v0 + v1) / 2;
  if (!seam.IsNull() && !SeamPlace(seam, face, true, seamU, seamV)) return Fail(err::AlgorithmError, kLayText);
  if (!across.IsNull()) {
    double middle = 0;
    if (!SeamPlace(across, face, false, seamV, middle)) return Fail(err::AlgorithmError, kLayText);
    if (seam.IsNull()) seamU = middle;
  }
  gp_Pnt at;
  gp_Vec du, dv;
  old->D1(seamU, seamV, at, du, dv);
  if (!pole.IsNull()) {
    plan.oldPoleV = PoleV(pole, face);
    plan.poleSideV = seamV;
  }
  if (ownSeam) {
    Probe probe{at, du, dv};
    if (Outcome laidOut = LayOwnSeam(surface, probe, plan); !laidOut.ok()) return laidOut;
    plan.seamU = seamU;
    plan.oldPeriod = old->UPeriod();
    plan.reverse = NaturalNormal(old, seamU, seamV).Dot(NaturalNormal(surface, plan.ownSeamU, plan.vNear)) < 0;
    if (plan.reverse) return Fail(err::AlgorithmError, "On the new surface the face would turn inside out.");
    return {};
  }
  if (revolution) {
    Probe probe{at, du, dv};
    if (Outcome laidOut = LayRevolution(surface, probe, seamU, plan); !laidOut.ok()) return laidOut;
    if (!pole.IsNull()) {
      // The pole goes to where the turned curve meets the axis on its side.
      const std::optional<double> laidPole = PoleBeyond(surface, plan.vNear, plan.oldPoleV > seamV);
      if (!laidPole) return Fail(err::BadArgument, kPoleKindsText);
      plan.apex = true;
      plan.apexV = *laidPole;
    }
    plan.reverse = NaturalNormal(old, seamU, seamV).Dot(NaturalNormal(surface, seamU, plan.vNear)) < 0;
    if (plan.reverse) return Fail(err::AlgorithmError, "On the new surface the face would turn inside out.");
    return {};
  }
  if (torus) {
    const Handle(Geom_ToroidalSurface) laid = Handle(Geom_ToroidalSurface)::DownCast(target->Copy());
    double sv = 0;
    if (Outcome laidOut = LayTorus(laid, at, du, dv, seamU, plan.tolerance, sv); !laidOut.ok()) return laidOut;
    // A seam round the tube goes onto the torus's own at the old v: the face
    // keeps its parameters both ways.
    surface = laid;
    plan.aligned = true;
    plan.seamU = seamU;
    plan.seamV = seamV;
    plan.vNear = sv;
    plan.reverse = NaturalNormal(old, seamU, seamV).Dot(NaturalNormal(surface, seamU, sv)) < 0;
    if (plan.reverse) return Fail(err::AlgorithmError, "On the new surface the face would turn inside out.");
    return {};
  }
  GeomAPI_ProjectPointOnSurf onNew(at, surface);
  if (onNew.NbPoints() == 0) return Fail(err::AlgorithmError, "The face cannot be laid onto the new surface.");
  const gp_Pnt p = onNew.NearestPoint();

  const Handle(Geom_ElementarySurface) laid = Handle(Geom_ElementarySurface)::DownCast(target->Copy());
  const gp_Pnt origin = laid->Location();
  gp_Dir axis = laid->Axis().Direction();
  if (!pole.IsNull() && cone) {
    // The pole goes to the apex: the cone is laid along its own axis, which
    // must narrow towards the pole's side.
    plan.apex = true;
  } else if (!pole.IsNull()) {
    const double poleSign = PoleV(pole, face) > seamV ? 1 : -1;
    GeomAPI_ProjectPointOnSurf poleOnNew(old->Value(seamU, PoleV(pole, face)), surface);
    if (poleOnNew.NbPoints() == 0 || poleOnNew.NearestPoint().Distance(origin) < plan.tolerance)
      return Fail(err::AlgorithmError, "The face cannot be laid onto the new surface.");
    axis = gp_Dir(gp_Vec(origin, poleOnNew.NearestPoint()) * poleSign);
  } else if (sphere) {
    const Handle(Geom_ElementarySurface) oldElementary = Handle(Geom_ElementarySurface)::DownCast(old);
    if (oldElementary.IsNull()) return Fail(err::BadArgument, kSeamKindsText);
    axis = oldElementary->Axis().Direction();
  }
  if (gp_Vec(axis).Dot(dv) < 0) {
    axis.Reverse();
    // A cone tipped end for end keeps its place with its angle negated.
    if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(laid); !cone.IsNull())
      cone->SetSemiAngle(-cone->SemiAngle());
  }
  gp_Vec out(origin, p);
  out -= gp_Vec(axis) * out.Dot(gp_Vec(axis));
  if (out.Magnitude() < plan.tolerance)
    return Fail(err::AlgorithmError, "The face cannot be laid onto the new surface.");
  gp_Ax3 position(origin, axis, gp_Dir(out));
  if (gp_Vec(axis ^ gp_Dir(out)).Dot(du) < 0) position.YReverse();
  position.Rotate(gp_Ax1(origin, axis), position.Direct() ? -seamU : seamU);
  laid->SetPosition(position);
  surface = laid;

  double su = 0, sv = 0;
  GeomAPI_ProjectPointOnSurf check(at, surface);
  if (check.NbPoints() == 0) return Fail(err::AlgorithmError, "The face cannot be laid onto the new surface.");
  check.LowerDistanceParameters(su, sv);
  if (std::fabs(std::remainder(su - seamU, 2 * M_PI)) > 1e-6)
    return Fail(err::AlgorithmError, "The face cannot be laid onto the new surface.");
  plan.aligned = true;
  plan.seamU = seamU;
  plan.reverse = NaturalNormal(old, seamU, seamV).Dot(NaturalNormal(surface, su, sv)) < 0;
  if (plan.apex) {
    const Handle(Geom_ConicalSurface) laidCone = Handle(Geom_ConicalSurface)::DownCast(surface);
    plan.apexV = -laidCone->RefRadius() / std::sin(laidCone->SemiAngle());
    if ((plan.apexV > sv) != (plan.oldPoleV > seamV))
      return Fail(err::AlgorithmError, "The new cone opens away from the face's pole: the face would have no end.");
  }
  if (plan.reverse) return Fail(err::AlgorithmError, "On the new surface the face would turn inside out.");
  return {};
}

constexpr const char* kMissesText = "A neighbouring face does not meet the new surface.";
constexpr const char* kJoinText = "The neighbouring faces could not be joined to the new surface.";

// The curve turned, where needed, to run the edge's way at the edge's middle.
void RunAlong(const TopoDS_Edge& edge, Handle(Geom_Curve)& curve) {
  BRepAdaptor_Curve old(edge);
  gp_Pnt at;
  gp_Vec along;
  old.D1((old.FirstParameter() + old.LastParameter()) / 2, at, along);
  GeomAPI_ProjectPointOnCurve projection(at, curve);
  if (projection.NbPoints() == 0) return;
  gp_Pnt p;
  gp_Vec d;
  curve->D1(projection.LowerDistanceParameter(), p, d);
  if (d.Dot(along) < 0) curve = curve->Reversed();
}

// The curve the new surface cuts from the neighbour across the edge, the
// branch nearest the edge, running the edge's way.
Outcome CutCurve(const Plan& plan, const TopoDS_Edge& edge, const TopoDS_Face& neighbour, Handle(Geom_Curve)& out) {
  const Handle(Geom_Surface) across = UntrimmedSurface(BRep_Tool::Surface(neighbour));
  // A surface of revolution cuts circles from a plane across its axis or a
  // cylinder about it: exact, and each a whole loop.
  std::vector<Handle(Geom_Curve)> lines = TurnedCuts(plan.surface, across);
  if (lines.empty()) {
    GeomAPI_IntSS cut(plan.surface, across, plan.tolerance);
    if (!cut.IsDone() || cut.NbLines() == 0) return Fail(err::AlgorithmError, kMissesText);
    for (int i = 1; i <= cut.NbLines(); ++i) lines.push_back(UntrimmedSurface(cut.Line(i)));
  }
  BRepAdaptor_Curve old(edge);
  const gp_Pnt at = old.Value((old.FirstParameter() + old.LastParameter()) / 2);
  double best = -1;
  for (const Handle(Geom_Curve)& line : lines) {
    GeomAPI_ProjectPointOnCurve projection(at, line);
    if (projection.NbPoints() == 0) continue;
    if (best < 0 || projection.LowerDistance() < best) {
      best = projection.LowerDistance();
      out = line;
    }
  }
  if (out.IsNull()) return Fail(err::AlgorithmError, kMissesText);
  // A loop cut round a torus comes as a spline closed on itself: made
  // periodic, the edge may run across the point where it closes.
  if (const auto spline = Handle(Geom_BSplineCurve)::DownCast(out);
      !spline.IsNull() && !spline->IsPeriodic() && spline->StartPoint().Distance(spline->EndPoint()) <= plan.tolerance) {
    const Handle(Geom_BSplineCurve) loop = Handle(Geom_BSplineCurve)::DownCast(spline->Copy());
    loop->SetPeriodic();
    out = loop;
  }
  RunAlong(edge, out);
  return {};
}

// The seam's line on the laid surface, running the old seam's way.
Outcome SeamCurve(const Plan& plan, const TopoDS_Edge& edge, Handle(Geom_Curve)& out) {
  out = AlongV(edge, plan.face) ? plan.surface->UIso(plan.ownSeam ? plan.ownSeamU : plan.seamU)
                                : plan.surface->VIso(plan.seamV);
  if (out.IsNull()) return Fail(err::AlgorithmError, "The face cannot be laid onto the new surface.");
  RunAlong(edge, out);
  return {};
}

// The edges of the face at one of its corners, and the neighbour across each
// (null across a seam or a pole).
struct CornerEdges {
  std::vector<TopoDS_Edge> onFace;
  std::vector<TopoDS_Face> across;
  std::vector<TopoDS_Edge> kept;
  bool pole = false;
  double poleV = 0;
};

bool Holds(const std::vector<TopoDS_Edge>& edges, const TopoDS_Shape& edge) {
  for (const TopoDS_Edge& e : edges)
    if (e.IsSame(edge)) return true;
  return false;
}

// Where a corner with no edge leaving the face goes: where the new curve of
// one of its edges meets the neighbour across another.
Outcome MeetCorner(Plan& plan, const TopoDS_Vertex& vertex, const CornerEdges& corner) {
  const gp_Pnt old = BRep_Tool::Pnt(vertex);
  bool found = false;
  gp_Pnt best;
  for (std::size_t a = 0; a < corner.onFace.size(); ++a) {
    const NewEdge* made = plan.edges.Seek(corner.onFace[a]);
    if (!made) continue;
    for (std::size_t b = 0; b < corner.onFace.size(); ++b) {
      if (b == a || corner.across[b].IsNull() ||
          (!corner.across[a].IsNull() && corner.across[b].IsSame(corner.across[a])))
        continue;
      GeomAPI_IntCS meet(made->curve, UntrimmedSurface(BRep_Tool::Surface(corner.across[b])));
      if (!meet.IsDone()) continue;
      for (int i = 1; i <= meet.NbPoints(); ++i)
        if (!found || meet.Point(i).Distance(old) < best.Distance(old)) {
          best = meet.Point(i);
          found = true;
        }
    }
  }
  if (!found) return Fail(err::AlgorithmError, "A corner of the face has no edge to slide along.");
  plan.points.Bind(vertex, best);
  return {};
}

// A corner slides along the edges that leave the face there: it goes to where
// the first of them meets the new surface, and every other edge at the corner
// must pass through that point.
Outcome PlaceCorner(Plan& plan, const TopoDS_Vertex& vertex, const CornerEdges& corner) {
  if (corner.pole) {
    plan.points.Bind(vertex, plan.surface->Value(plan.seamU, LaidPoleV(plan, corner.poleV)));
    return {};
  }
  const std::vector<TopoDS_Edge>& kept = corner.kept;
  bool seamsOnly = plan.aligned && kept.empty();
  for (const TopoDS_Face& across : corner.across) seamsOnly = seamsOnly && across.IsNull();
  if (seamsOnly) {
    // Where the two seams of a face closed both ways round cross.
    plan.points.Bind(vertex, plan.surface->Value(plan.seamU, plan.seamV));
    return {};
  }
  if (kept.empty()) return MeetCorner(plan, vertex, corner);
  const gp_Pnt old = BRep_Tool::Pnt(vertex);
  double first = 0, last = 0;
  const Handle(Geom_Curve) slide = UntrimmedSurface(BRep_Tool::Curve(kept.front(), first, last));
  if (slide.IsNull()) return Fail(err::BadArgument, "A corner of the face has no edge to slide along.");
  GeomAPI_IntCS meet(slide, plan.surface);
  if (!meet.IsDone() || meet.NbPoints() == 0) return Fail(err::AlgorithmError, kMissesText);
  gp_Pnt best = meet.Point(1);
  for (int i = 2; i <= meet.NbPoints(); ++i)
    if (meet.Point(i).Distance(old) < best.Distance(old)) best = meet.Point(i);
  double u = 0;
  for (const TopoDS_Edge& edge : kept) {
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (!ParameterOf(UntrimmedSurface(curve), best, plan.tolerance, u))
      return Fail(err::AlgorithmError, "The neighbouring faces at a corner do not meet on the new surface.");
    // The corner must stay on its side of the edge's other end.
    TopoDS_Vertex v1, v2;
    TopExp::Vertices(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), v1, v2);
    if (v1.IsSame(v2)) continue;
    u = Nearest(curve, u, BRep_Tool::Parameter(vertex, edge));
    if (vertex.IsSame(v1) ? u >= last - plan.tolerance : u <= first + plan.tolerance)
      return Fail(err::AlgorithmError, "The new surface lies past the far end of an edge that leaves the face.");
  }
  plan.points.Bind(vertex, best);
  return {};
}

Outcome PlanEdges(Plan& plan, const TopoDS_Shape& shape) {
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces, vertexEdges;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
  TopTools_IndexedMapOfShape faceEdges, faceVertices;
  TopExp::MapShapes(plan.face, TopAbs_EDGE, faceEdges);
  TopExp::MapShapes(plan.face, TopAbs_VERTEX, faceVertices);
  for (int i = 1; i <= faceEdges.Extent(); ++i) {
    const TopoDS_Edge edge = TopoDS::Edge(faceEdges(i).Oriented(TopAbs_FORWARD));
    if (BRep_Tool::Degenerated(edge)) continue;
    NewEdge made;
    if (IsSeam(edge, plan.face)) {
      if (Outcome laid = SeamCurve(plan, edge, made.curve); !laid.ok()) return laid;
      plan.edges.Bind(edge, made);
      continue;
    }
    const TopoDS_Face neighbour = Neighbour(edgeFaces, edge, plan.face);
    if (neighbour.IsNull())
      return Fail(err::BadArgument, "An open edge of the face has no neighbour to meet the new surface.");
    if (BRep_Tool::IsClosed(edge, neighbour))
      return Fail(err::BadArgument, "An edge of the face is a seam of its neighbour.");
    if (Outcome cut = CutCurve(plan, edge, neighbour, made.curve); !cut.ok()) return cut;
    plan.edges.Bind(edge, made);
  }
  for (int i = 1; i <= faceVertices.Extent(); ++i) {
    const TopoDS_Vertex vertex = TopoDS::Vertex(faceVertices(i));
    CornerEdges corner;
    for (const TopoDS_Shape& shape : vertexEdges.FindFromKey(vertex)) {
      const TopoDS_Edge edge = TopoDS::Edge(shape);
      if (faceEdges.Contains(edge)) {
        if (BRep_Tool::Degenerated(edge)) {
          corner.pole = true;
          corner.poleV = PoleV(edge, plan.face);
        } else if (!Holds(corner.onFace, edge)) {
          corner.onFace.push_back(edge);
          corner.across.push_back(IsSeam(edge, plan.face) ? TopoDS_Face() : Neighbour(edgeFaces, edge, plan.face));
        }
      } else if (!BRep_Tool::Degenerated(edge) && !Holds(corner.kept, edge)) {
        corner.kept.push_back(edge);
      }
    }
    if (Outcome placed = PlaceCorner(plan, vertex, corner); !placed.ok()) return placed;
  }
  // Each new edge runs between its corners' new places, the old way round.
  for (EdgePlan::Iterator it(plan.edges); it.More(); it.Next()) {
    NewEdge& made = it.ChangeValue();
    TopoDS_Vertex v1, v2;
    TopExp::Vertices(TopoDS::Edge(it.Key()), v1, v2);
    double u1 = 0, u2 = 0;
    if (!ParameterOf(made.curve, plan.points(v1), plan.tolerance, u1) ||
        !ParameterOf(made.curve, plan.points(v2), plan.tolerance, u2))
      return Fail(err::AlgorithmError, "The neighbouring faces at a corner do not meet on the new surface.");
    if (made.curve->IsPeriodic()) {
      const double period = made.curve->Period();
      while (u2 <= u1 + plan.tolerance) u2 += period;
      if (v1.IsSame(v2)) u2 = u1 + period;
    } else if (u2 <= u1 + plan.tolerance) {
      return Fail(err::AlgorithmError, "On the new surface the face would turn inside out.");
    }
    made.first = u1;
    made.last = u2;
  }
  return {};
}

// The face takes the planned surface, its edges the planned curves and its
// corners the planned points; the edges that leave the face keep their
// curves and are trimmed at the moved corners.
class ReplaceModification final : public FaceSurfaceModification {
 public:
  explicit ReplaceModification(const Plan& plan)
      : FaceSurfaceModification(plan.face, plan.surface, plan.reverse, plan.edges, plan.tolerance), plan_(plan) {}

  Standard_Boolean NewPoint(const TopoDS_Vertex& vertex, gp_Pnt& point, Standard_Real& tolerance) override {
    const gp_Pnt* placed = plan_.points.Seek(vertex);
    if (!placed) return Standard_False;
    point = *placed;
    tolerance = plan_.tolerance;
    return Standard_True;
  }

  Standard_Boolean NewCurve2d(const TopoDS_Edge& edge, const TopoDS_Face& face, const TopoDS_Edge&,
                              const TopoDS_Face&, Handle(Geom2d_Curve)& curve, Standard_Real& tolerance) override {
    const bool onFace = face.IsSame(plan_.face);
    const NewEdge* made = plan_.edges.Seek(edge);
    double first = 0, last = 0;
    if (!made) {
      // A pole keeps its line in the parameters the laid surface shares.
      if (!onFace || !plan_.aligned || !BRep_Tool::Degenerated(edge)) return Standard_False;
      const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, face, first, last);
      if (old.IsNull()) return Standard_False;
      curve = Handle(Geom2d_Curve)::DownCast(old->Copy());
      const double oldV = PoleV(edge, face);
      curve->Translate(gp_Vec2d(0, LaidPoleV(plan_, oldV) - oldV));
      tolerance = plan_.tolerance;
      return Standard_True;
    }
    const Handle(Geom_Surface) surface = onFace ? plan_.surface : BRep_Tool::Surface(face);
    tolerance = plan_.tolerance;
    curve = GeomProjLib::Curve2d(made->curve, made->first, made->last, surface, tolerance);
    tolerance = std::max(tolerance, plan_.tolerance);
    if (curve.IsNull()) return Standard_False;
    const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (old.IsNull()) return Standard_False;
    // On a neighbour closed round, the line starts where the old one did, so
    // that it meets the neighbour's seam from the same side.
    if (!onFace) {
      ShiftByPeriods(curve, made->first, old->Value(first), surface, true, true);
      return Standard_True;
    }
    // Whole turns put the line beside the old one where the parameters are
    // kept: the two sides of a seam apart, every other edge where the face's
    // parameters have it; on a torus laid from a surface open in v, its v
    // about the face's middle.
    const bool keptV = plan_.aligned && UntrimmedSurface(BRep_Tool::Surface(face))->IsVPeriodic();
    gp_Pnt2d near = old->Value(first);
    if (plan_.ownSeam)
      near.SetX(plan_.ownSeamU + (near.X() - plan_.seamU) * plan_.surface->UPeriod() / plan_.oldPeriod);
    ShiftByPeriods(curve, made->first, near, plan_.surface, plan_.aligned, keptV);
    if (!keptV) ShiftByPeriods(curve, (made->first + made->last) / 2, gp_Pnt2d(0, plan_.vNear), plan_.surface, false, true);
    return Standard_True;
  }

  Standard_Boolean NewParameter(const TopoDS_Vertex& vertex, const TopoDS_Edge& edge, Standard_Real& parameter,
                                Standard_Real& tolerance) override {
    const gp_Pnt* placed = plan_.points.Seek(vertex);
    if (!placed) return Standard_False;
    tolerance = plan_.tolerance;
    if (const NewEdge* made = plan_.edges.Seek(edge)) {
      parameter = EndParameter(vertex, edge, *made);
      return Standard_True;
    }
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull() || !ParameterOf(UntrimmedSurface(curve), *placed, plan_.tolerance, parameter)) return Standard_False;
    parameter = Nearest(curve, parameter, BRep_Tool::Parameter(vertex, edge));
    return Standard_True;
  }

 private:
  const Plan& plan_;
};

class ReplaceBuilder final : public BRepBuilderAPI_ModifyShape {
 public:
  ReplaceBuilder(const TopoDS_Shape& shape, const Handle(BRepTools_Modification)& modification)
      : BRepBuilderAPI_ModifyShape(modification) {
    DoModif(shape);
  }
};

// Whether a wire of the face closes in space but runs a whole turn round the
// surface's parameters; if so the surface is turned about its axis so that
// its seam passes through the first vertex of that wire.
bool SeamThroughCorner(const TopoDS_Face& made, Handle(Geom_Surface)& surface) {
  if (!IsRound(surface)) return false;
  for (TopExp_Explorer w(made, TopAbs_WIRE); w.More(); w.Next()) {
    double run = 0;
    TopoDS_Vertex corner;
    for (BRepTools_WireExplorer e(TopoDS::Wire(w.Current()), made); e.More(); e.Next()) {
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) line = BRep_Tool::CurveOnSurface(e.Current(), made, first, last);
      if (line.IsNull()) return false;
      const double du = line->Value(last).X() - line->Value(first).X();
      run += e.Current().Orientation() == TopAbs_REVERSED ? -du : du;
      if (corner.IsNull()) corner = e.CurrentVertex();
    }
    if (std::fabs(run) < M_PI || corner.IsNull()) continue;
    GeomAPI_ProjectPointOnSurf at(BRep_Tool::Pnt(corner), surface);
    if (at.NbPoints() == 0) return false;
    double u = 0, v = 0;
    at.LowerDistanceParameters(u, v);
    surface = TurnedRound(surface, u);
    return true;
  }
  return false;
}

// The face laid round the new surface's axis closed along the seam, in place
// in the carried shape.
bool CloseRound(const TopoDS_Face& made, double tolerance, BodyData& carried) {
  TopoDS_Face face = made;
  TopoDS_Edge edge, first, second;
  if (SeamSplit(made, tolerance, edge, first, second)) {
    // A loop with no corner on the seam gets one where the seam crosses it,
    // on the neighbour's side as well.
    TopoDS_Compound pieces;
    BRep_Builder builder;
    builder.MakeCompound(pieces);
    builder.Add(pieces, first);
    builder.Add(pieces, second);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(made);
    ReplaceFaceCarried(carried, edge, pieces, tolerance);
    face = {};
    for (TopExp_Explorer f(carried.shape, TopAbs_FACE); f.More() && face.IsNull(); f.Next())
      for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More() && face.IsNull(); e.Next())
        if (e.Current().IsSame(first) && BRep_Tool::Surface(TopoDS::Face(f.Current())) == surface)
          face = TopoDS::Face(f.Current());
    if (face.IsNull()) return false;
  }
  const TopoDS_Face closed = CloseRoundFace(face, tolerance);
  if (closed.IsNull()) return false;
  ReplaceFaceCarried(carried, face, closed, tolerance);
  return BRepCheck_Analyzer(carried.shape).IsValid();
}

bool IsFaceOf(const Ref& ref) { return ref.kind == RefKind::Face && !Resolve(ref).IsNull(); }

}  // namespace

Outcome ReplaceFace(const Body& body, const Ref& face, const Ref& target, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (face.owner != &body || !IsFaceOf(face)) return Fail(err::StaleReference, {}, face);
  if (!IsFaceOf(target)) return Fail(err::StaleReference, {}, target);
  if (Resolve(face).IsSame(Resolve(target))) return Fail(err::BadArgument, "A face cannot take its own surface.");
  Handle(Geom_Surface) surface;
  Outcome found = Guard([&]() -> Outcome {
    surface = UntrimmedSurface(BRep_Tool::Surface(TopoDS::Face(Resolve(target))));
    return surface.IsNull() ? Fail(err::BadArgument, "The target face has no surface.", target) : Outcome{};
  });
  if (!found.ok()) return found;
  return detail::ReplaceFaceSurface(body, source.Map(TopAbs_FACE).FindIndex(Resolve(face)), surface, out);
}

namespace detail {

Outcome ReplaceFaceSurface(const Body& body, int index, const Handle(Geom_Surface)& surface, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (index < 1 || index > source.Map(TopAbs_FACE).Extent() || surface.IsNull()) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    BodyPtr work;
    if (Outcome copied = Copy(body, work); !copied.ok()) return copied;
    if (Outcome folded = FoldTransform(*work); !folded.ok()) return folded;
    BodyData& data = Data(*work);
    Plan plan;
    plan.face = TopoDS::Face(data.Map(TopAbs_FACE)(index));
    plan.surface = UntrimmedSurface(surface);
    plan.tolerance = std::max(ResAbs(), 1e-7) * 10;
    bool keepsParameters = false;
    for (TopExp_Explorer it(plan.face, TopAbs_EDGE); it.More() && !keepsParameters; it.Next())
      keepsParameters = BRep_Tool::Degenerated(TopoDS::Edge(it.Current())) ||
                        IsSeam(TopoDS::Edge(it.Current()), plan.face);
    if (Outcome facing = keepsParameters ? Align(plan.face, plan.surface, plan)
                                         : Facing(plan.face, plan.surface, plan.reverse, plan.vNear);
        !facing.ok())
      return facing;
    if (Outcome planned = PlanEdges(plan, data.shape); !planned.ok()) return planned;

    BodyData carried;
    bool turned = false;
    for (;;) {
      Handle(ReplaceModification) modification = new ReplaceModification(plan);
      ReplaceBuilder builder(data.shape, modification);
      if (!builder.IsDone()) return Fail(err::AlgorithmError, kJoinText);
      carried = BodyData();
      CarryModified(data, data.shape, builder, carried);
      BRepLib::SameParameter(carried.shape, plan.tolerance, Standard_True);
      BRepLib::UpdateTolerances(carried.shape);
      if (BRepCheck_Analyzer(carried.shape).IsValid()) break;
      const TopoDS_Face made = TopoDS::Face(builder.ModifiedShape(plan.face));
      // A face laid round the new surface's axis is closed along the seam,
      // which is first turned to pass through a corner of the face.
      if (!turned && !plan.aligned && SeamThroughCorner(made, plan.surface)) {
        turned = true;
        continue;
      }
      if (!turned || !CloseRound(made, plan.tolerance, carried)) return Fail(err::AlgorithmError, kJoinText);
      break;
    }
    BodyPtr result = MakeBody(carried.shape, source.kind);
    GProp_GProps props;
    BRepGProp::VolumeProperties(carried.shape, props);
    if (IsClosed(*result) && props.Mass() <= 0)
      return Fail(err::AlgorithmError, "On the new surface the face would turn inside out.");
    Data(*result).items = std::move(carried.items);
    Data(*result).tag = source.tag;
    Data(*result).colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace detail

}  // namespace kern
