#include "kernel/src/DraftedSweeps.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <LocOpe_DPrism.hxx>
#include <BRepTools.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/src/FreshItems.h"

namespace kern::detail {

namespace {

// The largest turn between two sections of a drafted revolve, and the
// sections along a path. A drafted revolve's sides are spirals, which no
// surface here holds exactly: five degrees keeps a profile 10 across at 20
// from the axis within 1e-7 of them.
constexpr double kRevolveStep = std::numbers::pi / 36;
constexpr int kPathStations = 24;

double FaceArea(const TopoDS_Face& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return std::abs(props.Mass());
}

int WireCount(const TopoDS_Face& face) {
  int n = 0;
  for (TopExp_Explorer ex(face, TopAbs_WIRE); ex.More(); ex.Next()) ++n;
  return n;
}

// The face's outline moved inwards by the distance (outwards when it is
// negative), in the face's plane; false when the outline closes up.
bool OffsetOutline(const TopoDS_Face& face, double inwards, TopoDS_Wire& out) {
  if (std::abs(inwards) < 1e-12) {
    out = BRepTools::OuterWire(face);
    return !out.IsNull();
  }
  const double area = FaceArea(face);
  // Which sign moves inwards depends on how the face is oriented: the one
  // that gives the smaller area for a narrowing draft.
  for (const double sign : {-1.0, 1.0}) {
    BRepOffsetAPI_MakeOffset offset(face, GeomAbs_Intersection);
    offset.Perform(sign * inwards);
    if (!offset.IsDone()) continue;
    TopExp_Explorer wires(offset.Shape(), TopAbs_WIRE);
    if (!wires.More()) continue;
    const TopoDS_Wire wire = TopoDS::Wire(wires.Current());
    wires.Next();
    if (wires.More()) continue;  // split into pieces
    BRepBuilderAPI_MakeFace made(wire, Standard_True);
    if (!made.IsDone()) continue;
    const double moved = FaceArea(made.Face());
    if (moved < 1e-12) continue;
    if ((inwards > 0) == (moved < area)) {
      out = wire;
      return true;
    }
  }
  return false;
}

Outcome Loft(const std::vector<TopoDS_Wire>& sections, TopoDS_Shape& out) {
  BRepOffsetAPI_ThruSections loft(Standard_True, Standard_False, 1e-6);
  for (const TopoDS_Wire& w : sections) loft.AddWire(w);
  loft.Build();
  if (!loft.IsDone()) return Fail(err::NotDone, "The drafted sections could not be joined into a solid.");
  out = loft.Shape();
  return {};
}

Outcome CheckProfile(const TopoDS_Face& profile, double draft) {
  if (!std::isfinite(draft) || std::abs(draft) >= std::numbers::pi / 2)
    return Fail(err::BadArgument, "The draft angle must lie between -90 and 90 degrees.");
  BRepAdaptor_Surface surface(profile, Standard_False);
  if (surface.GetType() != GeomAbs_Plane) return Fail(err::BadArgument, "Only a planar face can be swept with a draft.");
  if (WireCount(profile) != 1) return Fail(err::BadArgument, "A profile with holes cannot be swept with a draft.");
  return {};
}

// The direction and length of a spine of straight edges running on along
// one line; false for any other spine.
bool StraightSpine(const TopoDS_Wire& spine, gp_Dir& direction, double& length) {
  gp_Pnt start, end;
  double walked = 0;
  bool first = true;
  for (BRepTools_WireExplorer ex(spine); ex.More(); ex.Next()) {
    BRepAdaptor_Curve curve(ex.Current());
    if (curve.GetType() != GeomAbs_Line) return false;
    const bool reversed = ex.Current().Orientation() == TopAbs_REVERSED;
    const gp_Pnt a = curve.Value(reversed ? curve.LastParameter() : curve.FirstParameter());
    const gp_Pnt b = curve.Value(reversed ? curve.FirstParameter() : curve.LastParameter());
    if (first) start = a;
    first = false;
    end = b;
    walked += a.Distance(b);
  }
  length = start.Distance(end);
  if (first || !(length > ResAbs()) || std::abs(walked - length) > 1e-9 * walked) return false;
  direction = gp_Dir(gp_Vec(start, end));
  return true;
}

}  // namespace

Outcome DraftedRevolveShape(const TopoDS_Face& profile, const gp_Ax1& axis, double angle, double draft,
                            TopoDS_Shape& out) {
  if (Outcome checked = CheckProfile(profile, draft); !checked.ok()) return checked;
  if (std::abs(angle) >= 2 * std::numbers::pi - 1e-9)
    return Fail(err::BadArgument, "A full turn cannot be made with a draft angle.");
  GProp_GProps props;
  BRepGProp::SurfaceProperties(profile, props);
  const gp_Pnt centroid = props.CentreOfMass();
  const gp_Vec fromAxis = gp_Vec(axis.Location(), centroid) -
                          gp_Vec(axis.Direction()) * gp_Vec(axis.Location(), centroid).Dot(gp_Vec(axis.Direction()));
  const double radius = fromAxis.Magnitude();
  if (radius < 1e-9) return Fail(err::BadArgument, "The profile's centre lies on the axis.");
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(angle) / kRevolveStep)));
  std::vector<TopoDS_Wire> sections;
  for (int i = 0; i <= steps; ++i) {
    const double turn = angle * i / steps;
    TopoDS_Wire wire;
    if (!OffsetOutline(profile, radius * std::abs(turn) * std::tan(draft), wire))
      return Fail(err::BadArgument, "The draft closes the profile before the end of the revolve.");
    gp_Trsf rotation;
    rotation.SetRotation(axis, turn);
    BRepBuilderAPI_Transform placed(wire, rotation, Standard_True);
    if (!placed.IsDone()) return Fail(err::NotDone, "The drafted sections could not be placed.");
    sections.push_back(TopoDS::Wire(placed.Shape()));
  }
  return Loft(sections, out);
}

Outcome DraftedPathShape(const TopoDS_Face& profile, const TopoDS_Wire& spine, double draft, TopoDS_Shape& out) {
  if (Outcome checked = CheckProfile(profile, draft); !checked.ok()) return checked;
  // Straight on along the profile's normal the sweep is a drafted prism,
  // whose sides are exact: planes, or ruled over the profile's curves. It
  // measures its height along its slanted sides.
  gp_Dir direction;
  double straight = 0;
  if (StraightSpine(spine, direction, straight)) {
    gp_Dir normal = BRepAdaptor_Surface(profile, Standard_False).Plane().Axis().Direction();
    if (profile.Orientation() == TopAbs_REVERSED) normal.Reverse();
    if (direction.IsParallel(normal, 1e-9)) {
      const double along = direction.Dot(normal) > 0 ? straight : -straight;
      LocOpe_DPrism prism(TopoDS::Face(FreshItems(profile)), along / std::cos(draft), along > 0 ? draft : -draft);
      if (prism.IsDone() && !prism.Shape().IsNull()) {
        out = prism.Shape();
        return {};
      }
    }
  }
  BRepAdaptor_CompCurve path(spine);
  const double length = GCPnts_AbscissaPoint::Length(path);
  if (!(length > ResAbs())) return Fail(err::BadArgument, "The path has no length.");
  const double from = path.FirstParameter();
  std::vector<TopoDS_Wire> sections;
  gp_Ax3 start;
  gp_Dir side;
  for (int i = 0; i <= kPathStations; ++i) {
    const double s = length * i / kPathStations;
    const double u = i == 0 ? from : GCPnts_AbscissaPoint(path, s, from).Parameter();
    gp_Pnt p;
    gp_Vec t;
    path.D1(u, p, t);
    if (t.Magnitude() < 1e-12) return Fail(err::BadArgument, "The path has no direction at a point.");
    const gp_Dir along(t);
    if (i == 0) {
      // Any direction across the path starts the frame; it is then carried
      // along without turning about the path.
      side = std::abs(along.Z()) < 0.9 ? along.Crossed(gp::DZ()) : along.Crossed(gp::DX());
      start = gp_Ax3(p, along, side);
    } else {
      gp_Vec carried = gp_Vec(side) - gp_Vec(along) * gp_Vec(side).Dot(gp_Vec(along));
      if (carried.Magnitude() < 1e-9) return Fail(err::BadArgument, "The path turns back on itself.");
      side = gp_Dir(carried);
    }
    TopoDS_Wire wire;
    if (!OffsetOutline(profile, s * std::tan(draft), wire))
      return Fail(err::BadArgument, "The draft closes the profile before the end of the path.");
    gp_Trsf move;
    move.SetDisplacement(start, gp_Ax3(p, along, side));
    BRepBuilderAPI_Transform placed(wire, move, Standard_True);
    if (!placed.IsDone()) return Fail(err::NotDone, "The drafted sections could not be placed.");
    sections.push_back(TopoDS::Wire(placed.Shape()));
  }
  return Loft(sections, out);
}

}  // namespace kern::detail
