#pragma once
// Simplification of a body: heal it, then merge neighbouring faces that lie
// on one plane, cylinder, cone, sphere or torus. Free-form faces are counted;
// this kernel offers no conversion of free-form faces to analytic ones, so a
// body's free-form count only drops where merging removes such faces.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct FaceTypeCounts {
  int freeForm = 0;
  int analytic = 0;
};

// Faces of analytic type (plane, cylinder, cone, sphere, torus) and the others.
FaceTypeCounts CountFaceTypes(const Body& body);

// Heals and simplifies the body in place with the absolute tolerance set to
// `tolerance` for the call; ids and colours follow the faces they were on.
// before and after count the faces; on failure the body is left as it was
// and after equals before.
Outcome SimplifyBody(Body& body, double tolerance, FaceTypeCounts& before, FaceTypeCounts& after);

}  // namespace kern
