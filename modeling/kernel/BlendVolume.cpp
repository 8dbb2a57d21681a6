#include "kernel/src/BlendVolume.h"

#include <BRepBndLib.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kern::detail {

namespace {

// Of each face's term: the plain measure of a spline face strays by far
// more than a blend along a small edge takes.
constexpr double kAccuracy = 1e-10;
// Of a region's, which bounds the change as a whole: its error widens the
// bound by as much.
constexpr double kRegionAccuracy = 1e-7;

// The faces of one shape that the other lacks, or holds the other way round.
std::vector<TopoDS_Face> FacesNotIn(const TopoDS_Shape& shape, const TopoDS_Shape& other) {
  TopTools_IndexedMapOfShape others;
  std::vector<TopoDS_Face> otherSenses;
  for (TopExp_Explorer it(other, TopAbs_FACE); it.More(); it.Next())
    if (others.Add(it.Current()) > static_cast<int>(otherSenses.size()))
      otherSenses.push_back(TopoDS::Face(it.Current()));
  std::vector<TopoDS_Face> faces;
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    const int index = others.FindIndex(face);
    if (index == 0 || otherSenses[static_cast<std::size_t>(index - 1)].Orientation() != face.Orientation())
      faces.push_back(face);
  }
  return faces;
}

// The volume of the cone from the point to the face, signed by the face's
// sense (the faces of a closed shell sum to its volume), integrated to the
// relative accuracy as the volume measure integrates each face; and the
// error the integration reached.
double ConeVolume(const TopoDS_Face& face, const gp_Pnt& apex, double accuracy, double& error) {
  error = 0;
  if (face.Orientation() != TopAbs_FORWARD && face.Orientation() != TopAbs_REVERSED) return 0;
  BRepGProp_Face surface(Standard_True);
  BRepGProp_Vinert cone;
  cone.SetLocation(apex);
  surface.Load(face);
  double reached = 0;
  if (BRep_Tool::NaturalRestriction(face)) {
    reached = cone.Perform(surface, accuracy);
  } else {
    BRepGProp_Domain domain(face);
    reached = cone.Perform(surface, domain, accuracy);
  }
  error = std::fabs(reached * cone.Mass());
  return cone.Mass();
}

// The change from the faces gone to those come, measured about the middle
// of their box, where the terms are least, and once more from a corner of it;
// with corners, from the middle moved by half the box along each axis
// instead: the measure moves with the point it is taken from as a linear
// function of it, so that those three give its largest difference over all
// eight corners.
VolumeChange Measure(const std::vector<TopoDS_Face>& gone, const std::vector<TopoDS_Face>& come, double accuracy,
                     bool corners = false) {
  VolumeChange change;
  if (gone.empty() && come.empty()) return change;
  Bnd_Box box;
  for (const TopoDS_Face& face : gone) BRepBndLib::Add(face, box);
  for (const TopoDS_Face& face : come) BRepBndLib::Add(face, box);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  box.Get(x0, y0, z0, x1, y1, z1);
  const gp_Pnt middle((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
  std::vector<gp_Pnt> others{gp_Pnt(x0, y0, z0)};
  if (corners)
    others = {gp_Pnt(x1, middle.Y(), middle.Z()), gp_Pnt(middle.X(), y1, middle.Z()),
              gp_Pnt(middle.X(), middle.Y(), z1)};
  std::vector<double> fromOthers(others.size(), 0.0);
  double reached = 0, unused = 0;
  for (const auto& [faces, sign] : {std::pair{&come, 1.0}, std::pair{&gone, -1.0}})
    for (const TopoDS_Face& face : *faces) {
      double error = 0;
      const double v = ConeVolume(face, middle, accuracy, error);
      change.change += sign * v;
      change.scale += std::fabs(v);
      reached += error;
      for (std::size_t i = 0; i < others.size(); ++i)
        fromOthers[i] += sign * ConeVolume(face, others[i], accuracy, unused);
    }
  double apart = 0;
  for (const double from : fromOthers) apart += std::fabs(change.change - from);
  change.error = std::max(reached, apart);
  return change;
}

}  // namespace

VolumeChange ChangeOfVolume(const TopoDS_Shape& before, const TopoDS_Shape& after) {
  return Measure(FacesNotIn(before, after), FacesNotIn(after, before), kAccuracy);
}

VolumeChange ChangeOfVolumeFromCorners(const TopoDS_Shape& before, const TopoDS_Shape& after) {
  return Measure(FacesNotIn(before, after), FacesNotIn(after, before), kAccuracy, true);
}

VolumeChange RoughChangeOfVolume(const TopoDS_Shape& before, const TopoDS_Shape& after) {
  return Measure(FacesNotIn(before, after), FacesNotIn(after, before), kRegionAccuracy);
}

VolumeChange VolumeHeld(const TopoDS_Shape& region) {
  std::vector<TopoDS_Face> faces;
  for (TopExp_Explorer it(region, TopAbs_FACE); it.More(); it.Next()) faces.push_back(TopoDS::Face(it.Current()));
  return Measure({}, faces, kRegionAccuracy);
}

Outcome MovesVolume(const TopoDS_Shape& before, const TopoDS_Shape& after, bool takes, bool strict, const Ref& edge) {
  return MovesVolume(ChangeOfVolume(before, after), takes, strict, edge);
}

Outcome MovesVolume(const VolumeChange& measured, bool takes, bool strict, const Ref& edge) {
  // Past twice the measure's error, and its rounding.
  const double least = 2 * measured.error + 1e-10 * measured.scale;
  const double gained = takes ? -measured.change : measured.change;
  if (gained > least || (!strict && gained >= -least)) return {};
  if (gained < -least)
    return Fail(err::NotDone,
                takes ? "The blend adds material at a convex edge." : "The blend takes material at a concave edge.", edge);
  return Fail(err::NotDone,
              takes ? "The blend takes no material off the convex edge." : "The blend adds no material at the concave edge.",
              edge);
}

Outcome WithinRegion(const VolumeChange& step, const VolumeChange& region, bool takes, const Ref& edge) {
  // Past twice both measures' errors, and their rounding; a region bounded
  // the wrong way round holds its volume all the same.
  const double least = 2 * (step.error + region.error) + 1e-10 * (step.scale + region.scale);
  const double gained = takes ? -step.change : step.change;
  if (gained <= std::fabs(region.change) + least) return {};
  return Fail(err::NotDone,
              takes ? "The blend takes more material off the convex edge than its region holds."
                    : "The blend adds more material at the concave edge than its region holds.",
              edge);
}

}  // namespace kern::detail
