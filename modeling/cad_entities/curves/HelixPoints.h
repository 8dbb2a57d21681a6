#pragma once
// Points along a helix, a flat spiral or a tapered spring, from the
// construction values of a winding kernel curve: the kernel curve is the
// smooth cubic through them.
#include <string>
#include <vector>

#include "math/pt3d.h"

struct HelixValues {
  double pitch = 0;     // thread distance; the spiral's width per turn
  double diameter = 0;  // at the start of a helix or spring; the spiral's outer diameter
  double taper = 0;     // degrees, below 90 in absolute value
  double height = 0;    // along the axis; 0 gives a flat spiral
  short hand = 1;       // 1 right-handed about the axis start to end, 0 left
};

// Why the values make no winding (empty when they do): pitch and diameter
// positive and finite, |taper| < 90, height not negative, a spiral's
// diameter above twice its pitch, at most 1000 turns.
std::string HelixProblem(const HelixValues& values);

// The points of the winding around the axis from axisStart towards axisEnd,
// starting in the direction of startDir (perpendicular to the axis; any
// other direction is made perpendicular). Empty with why set when the
// values or the axis make none.
std::vector<Pt3D> HelixPoints(const Pt3D& axisStart, const Pt3D& axisEnd, const Pt3D& startDir,
                              const HelixValues& values, std::string* why = nullptr);
