#pragma once
// What a blend (quarter ellipse) or a chamfer (chord) takes along the rim
// of an upright prism on an ellipse under a cylindrical roof, when its
// distance across the roof passes the centre of the rim's tightest bends,
// worked out apart from the kernel. (Worked out in optimised code:
// saddled_rim_bands.cpp.)
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace kerntest {

// The ellipse's half axes (along x and y) and the roof's radius about the
// line along x through the origin.
inline constexpr double kSaddleMajor = 5, kSaddleMinor = 2.5, kSaddleRoof = 8;

// The material the blend takes, worked out apart: the sections in the
// planes across the exact rim (by the ellipse's angle), each the part
// between the faces' traces and the quarter ellipse through the contacts at
// their chords (its middle pole where the traces' tangents there meet),
// weighted by how the planes spread (1 - the bend times the reach towards
// its centre), integrated along the rim. The body is mirrored in y = 0, so
// that partners across a crease meet on that plane: each section keeps its
// own side of it. Along the rim from the angle first to the angle last of
// the ellipse; with bevel, the sections are triangles (the contacts joined
// by a line); with a law, both distances are its distance at the
// ellipse's angle, and the pieces integrated are split at its kinks.
struct AngleLaw {
  std::function<double(double)> at;
  std::vector<double> kinks;
};
// With an angle, the plane across the rim there in place of y = 0: each
// section keeps its own side of it (the side of its angle).
// With whole, each section is kept whole (its area weighted by how the
// planes spread, below zero past the bend's centre).
struct Parting {
  double angle = std::numeric_limits<double>::quiet_NaN();
  bool whole = false;
};
double RemovedApart(double top, double side, double first = 0, double last = 2 * std::numbers::pi,
                    bool bevel = false, const AngleLaw& law = {}, const Parting& parting = {});

// What an elliptical fill adds round the whole rim where the wall runs up
// from the roof, worked out apart as RemovedApart works out a blend: with
// pocket, the floor of a pocket the prism cuts down to the roof (its
// sections reach in across the roof and up the wall), else the foot of a
// boss the prism stands on the roof (out across the roof and up the wall).
double FilledApart(double top, double side, bool pocket);

// What a chamfer by a law takes along the rim from the angle first to the
// angle last, worked out apart without the mirror, where the law may differ
// either side of the bend at angle 0: short of the crease the triangles of
// either side keep apart of any plane across the rim near the bend, and
// past it any such plane but one through the crease leaves out a wedge
// between the two sides' triangles; so the union takes the most that the
// triangles kept on their sides of such a plane take (sought over the
// plane's angle; a crease bowed out of every plane leaves wedges of the
// second order in its bow).
double ChamferUnionApart(double first, double last, const AngleLaw& law);

// What a chamfer by a law takes along the rim from the angle first to the
// angle last, worked out apart as the union of its caps (each the part of
// the body in the plane across the rim on the corner's side of the chord
// between its contacts), however they fold or cross near the bend at angle
// 0: the caps whole, each weighted by how the planes spread (as RemovedApart
// works them out; below zero past the bend's centre), and between the
// angles -middle and middle (beyond which a cap meets none but its
// neighbours) what lines parallel to y add to that: each line's points that
// lie in the cap of a plane through them (the crossing moves along the
// line as the plane turns, so that each run of planes holding it covers the
// stretch between its lowest and highest crossings), less the crossings'
// travel the weighted caps count, integrated over x and z.
double ChamferCapsApart(double first, double last, const AngleLaw& law, double middle = 0.5);

}  // namespace kerntest
