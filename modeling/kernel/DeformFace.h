#pragma once
// Faces deformed as thin plates: the face's surface bends and stretches as
// little as it can while loads push it and constraints hold it.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A place on the face by the fractions of its parameter box (0 to 1 each
// way) and the model point it is drawn to.
struct DeformPoint {
  double u = 0, v = 0;
  Pt target;
};

// Springs of the gain drawing points of the face to their targets.
struct DeformCurveLoad {
  std::vector<DeformPoint> samples;
  double gain = 1;
};

// Stiffness and pressure are measured on the face's parameters scaled to a
// unit square, so that a face deforms alike whatever its size: a square face
// held round its edges bulges by about 0.004 pressure / beta in its middle.
struct DeformSettings {
  // Resistance to stretching and to bending; both above 0.
  double alpha = 100, beta = 100;
  // Pushes the face along its outward normal (negative: inward).
  double pressure = 0;
  // The surface is split into at least this many spans each way (1 to 60).
  int parts = 2;
  // Holds every edge of the face where it is; edges the face shares with
  // other faces are held always, so a solid stays closed.
  bool fixBoundary = false;
  // The face passes through each target, at its place.
  std::vector<DeformPoint> points;
  std::vector<DeformCurveLoad> curveLoads;
};

// What a deformation came to: the energy of the displacement (stretching
// and bending), and the largest distance of a point constraint from its
// target and of a held edge from where it was.
struct DeformReport {
  double energy = 0;
  double pointResidual = 0;
  double edgeResidual = 0;
  // With neighbours: how far apart two faces moved at most along an edge
  // they share (a gap they had before stays as it was), and the largest
  // angle (radians) between their normals along shared edges where they met
  // tangentially before.
  double seamGap = 0;
  double seamAngle = 0;
};

// The body with the face deformed into a new body; the body is unchanged.
// The body's faces become splines; the deformed face's displacement is the
// one of least energy under the loads and constraints (found on the
// surface's control net, refined to the parts asked). Ids, colours and
// sides are carried. Fails with BadArgument for settings out of range,
// NotDone when no deformation meets the constraints.
Outcome DeformFace(const Body& body, const Ref& face, const DeformSettings& settings, BodyPtr& out,
                   DeformReport* report = nullptr);

// How the faces across the edges of a deformed face take part: they deform
// with it or are held where they are; along the edges the faces share they
// stay joined, and with the tangent modes they also stay tangent where they
// met tangentially (where they meet at a crease, joined is all there is).
enum class NeighbourMode { Follow = 1, FollowTangent = 2, Held = 3, HeldTangent = 4 };

// The body with the face and its neighbours deformed as one plate into a
// new body; the body is unchanged. The settings' loads, targets and
// boundary flag act on the face; the neighbours deforming with it are split
// into as many parts. Edges of the faces shared with faces outside them are
// held, so a solid stays closed. A face with more than one loop deforms
// alone, its shared edges held. Fails as DeformFace does.
Outcome DeformFaceWithNeighbours(const Body& body, const Ref& face, NeighbourMode mode, const DeformSettings& settings,
                                 BodyPtr& out, DeformReport* report = nullptr);

}  // namespace kern
