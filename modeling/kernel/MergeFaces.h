#pragma once
// Merging neighbouring faces that lie on one analytic surface.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Joins neighbouring faces that lie on one plane, cylinder, cone, sphere or
// torus into one face, in place; edges touching a free-form face stay, so
// free-form faces are left as they are. Ids and colours follow the faces
// they were on (a merged face keeps one of its parts'). On failure the body
// is unchanged.
Outcome MergeFaces(Body& body);

}  // namespace kern
