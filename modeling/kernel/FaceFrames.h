#pragma once
// The characteristic frame of a face, in model space: the placement of a
// moved body is applied to every kind alike.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// code 1 plane: the surface point at the low corner of the face's parameter
//   box and the outward normal;
// code 2 cone or cylinder: the centre of its base circle and its axis;
// code 3 sphere, 4 torus: the centre, direction zero;
// code 5 any other surface: point and direction zero.
struct FaceFrame {
  int code = 0;
  Pt point, direction;
};
Outcome DescribeFaceFrame(const Ref& face, FaceFrame& out);

}  // namespace kern
