#pragma once
// Blends whose cross-section is a quarter of an ellipse: the blend leaves
// each face at its own distance from the edge and meets it tangentially.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// One blended edge and the blend's distance on each side (sides as for
// ChamferEdge: left is the face that uses the edge in its own direction).
struct EllipticalEdge {
  Ref edge;
  double left = 0;
  double right = 0;
  // How far the blend of a convex straight edge between flat faces runs on
  // along its line, its section the same, past the end at its start and at
  // its end (as EdgePointAt reads them): across an earlier blend the edge
  // ends on, to where the corner it ran into was. 0 ends the blend at that
  // end; any other edge asked to run on fails with NotDone.
  double runOnStart = 0;
  double runOnEnd = 0;
};

// The body with each edge blended into a new body; the body is unchanged. A
// convex edge loses the material outside the ellipse, a concave edge is
// filled up to it. Straight edges between two flat faces, circular edges
// whose faces run straight away from them (planes across the circle's
// axis, coaxial cylinders and cones), and other curved edges lying in a
// plane whose faces run straight away from them at one angle to that plane
// all along (the plane itself, faces swept across it, as round the rims of
// an extruded profile) take exact sections. On any other edge the
// distances are chords across the edge, in the plane normal to it, to the
// points where the ellipse meets each face tangentially; sections there
// are turned round a circle whose faces are turned about its axis, and
// lofted along any other edge (a straight one beside a curved face among
// them). Where a lofted section's distance reaches past the face beside
// the edge, the blend meets the face next to it there instead (at the same
// chord from the edge). On a circular edge whose faces run straight away
// from it, distances past its radius are taken too, alike or not: the
// section reaching across the axis is cut there and each side turned on
// its own, so that the blend is the union of all its sections, creased
// where the sections of neighbouring edges meet (a rounded corner's rim
// blended past its radius meets at a sharp corner). So is a distance
// across the face in the plane of a closed flat edge past the edge's
// tightest bend: at a convex edge whose other face runs straight away, its
// contact short of every bend's centre, and at a convex or concave one
// whose other face is measured at each place (an elliptic cone's side round
// its rim, or a conical pocket's wall round its floor); the sections of two
// stretches of the edge must meet alike at each crease. Elsewhere a
// distance reaching past the centre of a bend of the edge fails with
// NotDone (the sections would fold over one another), as does a blend that
// would take the whole body.
// Ids, colours and sides are carried as by the booleans; the blend faces
// get none.
Outcome EllipticalBlend(const Body& body, const std::vector<EllipticalEdge>& edges, BodyPtr& out);

// One distance of a bevel that changes along its edge: at the fraction of
// the edge (0 start, 1 end, along its own direction), the same on both
// faces.
struct BevelAt {
  double fraction = 0;
  double distance = 0;
  // The distance on the right face where it differs from the left's (sides
  // as for EllipticalEdge); 0 takes the one distance on both faces.
  double right = 0;
};

// The edge bevelled with a distance running straight from one given
// distance to the next (held before the first and after the last) into a
// new body; the body is unchanged. Any edge between two faces (its
// distances taken on curved faces as for the elliptical blend); where it
// cannot be made it fails with NotDone. Along a curved edge the fractions
// are of its parameter. A distance past a bend of the edge tighter than
// itself takes the union of the bevel's triangles, creased where they
// meet: exactly round a circle (one distance round at least half a turn,
// whose faces run straight away from it), and sewn from lofted sides along
// a closed flat edge (one distance, faces running straight away, or a face
// in its plane beside one measured at each place).
// It fails with NotDone where that union would pinch the body along a
// circle's axis (less than half a turn, or a distance that changes round
// it), and for other distances past a bend.
Outcome VariableBevel(const Body& body, const Ref& edge, const std::vector<BevelAt>& distances, BodyPtr& out);

// One edge of several bevelled at once and its distances.
struct BevelRun {
  Ref edge;
  std::vector<BevelAt> distances;
};

// The edges bevelled together into a new body, each by its distances as
// VariableBevel takes them, all regions measured on the body as it is (so
// that bevels meeting at a corner take their union there); the body is
// unchanged. Where the two faces of an edge take distances of their own, a
// straight edge between flat faces takes the exact ruled faces between its
// triangles, any other edge triangles lofted along it (within 1e-6 of
// them); such distances past a bend of the edge fail with NotDone.
Outcome VariableBevels(const Body& body, const std::vector<BevelRun>& runs, BodyPtr& out);

// The edges bevelled together with the same distance on both faces, that
// distance changing along each edge so that the chord between the bevel's
// contacts with the faces (in the plane across the edge) is the width
// everywhere: for faces whose angle changes along the edge. The triangles
// are lofted along the edges (chords within 1e-6 of the width); NotDone
// where the faces cannot take them.
Outcome ConstantChordBevel(const Body& body, const std::vector<Ref>& edges, double width, BodyPtr& out);

}  // namespace kern
