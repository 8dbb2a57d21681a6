#pragma once
// Point questions on the surfaces of faces: derivatives, principal
// curvatures and whether an edge runs on a face's surface. Results are in
// model space: the placement of a moved body is applied.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The point of the face's surface at (u, v) and its first derivatives along
// u and v, as the surface itself runs (the face's sense is not applied).
Outcome FaceDerivatives(const Ref& face, double u, double v, Pt& point, Pt& du, Pt& dv);

// The principal curvatures of the face's surface at (u, v), signed against
// the surface's own normal du x dv (a surface bending towards that normal
// has positive curvature), the larger in magnitude first, with their unit
// directions.
// Where the surface has no normal (a cone's apex) both are 0 and the
// directions zero; at an umbilic point the directions follow du.
struct Curvatures {
  double first = 0, second = 0;
  Pt firstDirection, secondDirection;
};
Outcome FaceCurvatures(const Ref& face, double u, double v, Pt& point, Curvatures& out);

// Whether the edge runs on the face's surface (the whole surface, not only
// the face's region): six points evenly along its curve lie within the
// tolerance of it.
bool EdgeLiesOnSurface(const Ref& edge, const Ref& face, double tolerance);

}  // namespace kern
