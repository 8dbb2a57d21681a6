#pragma once
// The exact curves a surface of revolution cuts from a surface turned about
// the same axis.
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

#include <vector>

namespace kern::detail {

// The circles the surface of revolution cuts from a plane across its axis
// or a cylinder about it, one through each point where the turned curve
// meets the other surface; none for other surfaces.
std::vector<Handle(Geom_Curve)> TurnedCuts(const Handle(Geom_Surface)& surface, const Handle(Geom_Surface)& other);

}  // namespace kern::detail
