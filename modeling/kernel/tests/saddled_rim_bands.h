#pragma once
// What a blend (quarter ellipse) or a chamfer (chord) takes along the rim
// of an upright prism on an ellipse under a cylindrical roof, when its
// distance across the roof passes the centre of the rim's tightest bends,
// worked out apart from the kernel. (Worked out in optimised code:
// saddled_rim_bands.cpp.)
#include <functional>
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
double RemovedApart(double top, double side, double first = 0, double last = 2 * std::numbers::pi,
                    bool bevel = false, const AngleLaw& law = {});

}  // namespace kerntest
