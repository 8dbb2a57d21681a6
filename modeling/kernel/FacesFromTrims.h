#pragma once
// Faces of a NURBS surface bounded by loops whose trims carry their curves
// in the surface's parameter plane, as files of other systems keep them:
// the edges are made from those curves on the surface at once, with no
// projection of model-space curves.
#include <vector>

#include "kernel/Body.h"
#include "kernel/NurbsCurve.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Outcome.h"

namespace kern {

// One trim of a loop: its curve in the parameter plane (x = u, y = v, z
// ignored), of which [first, last] runs along the trim; the model-space
// curve of its edge (whole, running along the trim or, with
// modelReversed, against it), which a trim shrunk to a point (singular:
// a pole) has none of; its edge's number, two trims of one edge in a face
// making a seam; the numbers of its end vertices, shared within the face.
struct FaceTrim {
  NurbsCurve uv;
  double first = 0, last = 0;
  bool singular = false;
  NurbsCurve model;
  bool modelReversed = false;
  int edge = -1;
  int startVertex = -1, endVertex = -1;
};

// A sheet of one face of the surface within the loops, each running as
// the face keeps them: the outer one first, anticlockwise in the parameter
// plane, then the holes, clockwise. Each edge keeps its model-space curve; its parameter
// curves are matched to it, and worked over only where they do not follow
// it within the tolerance. Refused with the reason (and nothing made) when
// a form is bad, a trim lacks what it needs, an edge has more than two
// trims in the face, a loop runs the wrong way or crosses itself, or the
// face made is not sound: the caller then has the model-space road.
Outcome TrimmedFaceFromTrims(const NurbsSurface& surface, const std::vector<std::vector<FaceTrim>>& loops,
                             double tolerance, BodyPtr& out);

}  // namespace kern
