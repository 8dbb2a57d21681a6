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
// (NotDone), never given as made. Paired by plane, the section is carried
// to stations along the first rail, turned and scaled to span the rails
// there, and lofted through them.
Outcome SweepAlongTwoRails(const Body& section, const Body& rail1, const Body& rail2, RailPairing pairing,
                           BodyPtr& out);

}  // namespace kern
