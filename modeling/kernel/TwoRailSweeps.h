#pragma once
// A section swept along two rails.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// How the sweep pairs the points of the second rail with those of the first.
enum class RailPairing {
  ByLength,  // the same fraction of each rail's length
  ByPlane,   // where the plane across the first rail meets the second
};

// The section (the outer wire of its first face, else its first wire) swept
// along the first rail while it turns and stretches so as to keep touching
// the second rail. A closed section makes a solid, an open one a sheet. The
// result must pass along both rails; a sweep that leaves either is refused
// (NotDone), never given as made. Only the pairing by length can be swept
// yet: the pairing by plane is refused with a report.
Outcome SweepAlongTwoRails(const Body& section, const Body& rail1, const Body& rail2, RailPairing pairing,
                           BodyPtr& out);

}  // namespace kern
