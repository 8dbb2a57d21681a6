/*
 * Tells whether a row of sections doubles back on itself. Place gives each section a centre and,
 * where it has one, a plane normal. SectionsTurnBack then checks that the neighbours of each inner
 * section lie on opposite sides of its plane. Sections without a normal, such as points, are not
 * tested themselves but still serve as neighbours.
 */
#include "kernel/src/SectionsTurnBack.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <cstddef>
#include <optional>

namespace kern::detail {

namespace {

constexpr int kWindingSamples = 256;
// Of the section's size: an area vector shorter than this squared encloses
// nothing, a neighbour's centre nearer its plane than this lies in it.
constexpr double kFlat = 1e-9;

struct Placed {
  gp_Pnt centre;
  std::optional<gp_Dir> normal;
};

Placed Place(const TopoDS_Shape& section) {
  Placed placed;
  if (section.ShapeType() == TopAbs_VERTEX) {
    placed.centre = BRep_Tool::Pnt(TopoDS::Vertex(section));
    return placed;
  }
  GProp_GProps props;
  BRepGProp::LinearProperties(section, props);
  // Weighted by length along the edges, so this is the centre of the outline, not of the area
  // inside.
  placed.centre = props.CentreOfMass();
  Bnd_Box box;
  BRepBndLib::Add(section, box);
  const double size = box.IsVoid() ? 0.0 : std::sqrt(box.SquareExtent());
  if (!(size > 0)) return placed;
  // The area vector of the closed wire points across the area it encloses.
  if (section.ShapeType() == TopAbs_WIRE) {
    BRepAdaptor_CompCurve curve(TopoDS::Wire(section));
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    gp_XYZ area(0, 0, 0);
    gp_XYZ previous = curve.Value(first).XYZ() - placed.centre.XYZ();
    for (int k = 1; k <= kWindingSamples; ++k) {
      const gp_XYZ p = curve.Value(first + (last - first) * k / kWindingSamples).XYZ() - placed.centre.XYZ();
      // The cross products add up to twice the enclosed area, so a flat unit square gives a vector
      // of length 2.
      area += previous.Crossed(p);
      previous = p;
    }
    // An open wire, or one whose loops cancel out, goes on to the plane search below.
    if (curve.Value(first).Distance(curve.Value(last)) < kFlat * size && area.Modulus() > kFlat * size * size) {
      placed.normal = gp_Dir(area);
      return placed;
    }
  }
  // Standard_True accepts planes only; a straight line fixes no single plane and may be left
  // without a normal.
  BRepLib_FindSurface plane(section, kFlat * size, Standard_True);
  if (plane.Found())
    if (const Handle(Geom_Plane) flat = Handle(Geom_Plane)::DownCast(plane.Surface()); !flat.IsNull())
      placed.normal = flat->Pln().Axis().Direction();
  return placed;
}

}  // namespace

bool SectionsTurnBack(const std::vector<TopoDS_Shape>& sections) {
  const std::size_t n = sections.size();
  if (n < 3) return false;
  std::vector<Placed> placed;
  placed.reserve(n);
  double size = 0;
  for (const TopoDS_Shape& section : sections) {
    placed.push_back(Place(section));
    // Distance from the origin counts towards the size, because rounding errors grow with the
    // coordinates.
    size = std::max(size, placed.back().centre.XYZ().Modulus());
  }
  for (const TopoDS_Shape& section : sections) {
    Bnd_Box box;
    BRepBndLib::Add(section, box);
    if (!box.IsVoid()) size = std::max(size, std::sqrt(box.SquareExtent()));
  }
  const double flat = kFlat * std::max(size, 1.0);
  // The first and last sections have only one neighbour, so they are not tested.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (!placed[i].normal) continue;
    const gp_Vec normal(*placed[i].normal);
    const double before = gp_Vec(placed[i].centre, placed[i - 1].centre).Dot(normal);
    const double after = gp_Vec(placed[i].centre, placed[i + 1].centre).Dot(normal);
    // The sign of the normal does not matter, only that the sides differ. Centres at heights 0, 5,
    // 9 give -5 and +4 and pass; 0, 5, 3 give -5 and -2 and turn back. A neighbour lying in the
    // plane also counts as turning back.
    if (!((before < -flat && after > flat) || (before > flat && after < -flat))) return true;
  }
  return false;
}

}  // namespace kern::detail
