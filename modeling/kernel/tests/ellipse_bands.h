#pragma once
// Areas within an ellipse measured from its outline, worked out apart
// from the kernel (in optimised code: ellipse_bands.cpp).
#include <functional>

namespace kerntest {

// Simpson's rule of f over n (even) steps from low to high.
double Simpson(const std::function<double(double)>& f, double low, double high, int n);

// The area of the ellipse of semi-axes a > b farther than t from its
// outline: bounded by the points t in from the outline up to where their
// normals meet the major axis (the crease), four times the integral of
// y dx along that stretch of the curve in the first quadrant.
double FartherThan(double a, double b, double t);

// What an elliptical blend of the distances flat (across the top) and side
// (down the wall) takes along the rim of an upright elliptic cylinder: at
// the depth where the quarter ellipse is w in from the wall, the points
// within w of the outline. By Simpson's rule over the quarter ellipse's
// angle, split where w passes the tightest bend.
double EllipticRimBlend(double a, double b, double flat, double side);

}  // namespace kerntest
