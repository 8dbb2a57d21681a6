#pragma once
// The face that closes sewn sides whose free edges make one closed wire
// lying in one plane: a hole left flat by the way the sides were cut.
#include <TopoDS_Face.hxx>

#include <optional>
#include <vector>

namespace kern::detail {

// The sides sewn within the tolerance; where their free edges join into a
// single closed wire lying within the tolerance of one plane, the plane's
// face bounded by it. None where they close already, or leave any other
// opening.
std::optional<TopoDS_Face> FlatHole(const std::vector<TopoDS_Face>& sides, double tolerance);

}  // namespace kern::detail
