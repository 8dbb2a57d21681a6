#pragma once
// Sections of unlike edge counts split to match corner for corner.
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

namespace kern::detail {

// Each closed section split where it is crossed by the ray from its centre
// at the angle (about `normal`) of each corner of the other section, so that
// the two have as many edges, matched in turn by angle. False when a ray
// finds no point on the section or the section does not run round its
// centre once.
bool SplitAtEachOthersCorners(TopoDS_Wire& a, const gp_Pnt& ca, TopoDS_Wire& b, const gp_Pnt& cb,
                              const gp_Dir& normal);

}  // namespace kern::detail
