#pragma once
#include <gp_Pnt.hxx>

#include "kernel/Body.h"

namespace setbacktest {

// The body's volume measured apart from the library's: the sum over its
// faces of (1/3) the integral of (p - c).n dA, c the set-back corner's
// vertex, each face's integral taken over its domain in its surface's
// parameters as the integral round the domain's boundary (its edges' curves
// on the face) of the integral across it, (1/3)(S - c).(Su x Sv) integrated
// along u from the face's first u (Green's theorem), both by Gauss's rule.
// (Worked out in optimised code: setback_volume_apart.cpp.)
double VolumeApart(kern::Body& body, const gp_Pnt& c);

}  // namespace setbacktest
