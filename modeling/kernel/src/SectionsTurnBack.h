#pragma once
// Whether a skin's sections run one way along it.
#include <TopoDS_Shape.hxx>

#include <vector>

namespace kern::detail {

// True where a section between two others of an open skin does not have
// its neighbours' centres on either side of its plane: the skin runs on and
// then back, and its side would fold over itself. Sections without a plane
// (a point, a line, a wire enclosing nothing and not flat) are not judged,
// nor are those of a closed skin, which may run round through stacked
// sections as a ring.
bool SectionsTurnBack(const std::vector<TopoDS_Shape>& sections);

}  // namespace kern::detail
