#pragma once
// What a bevel of triangles across an upright wall takes along the rim of
// an ellipse when its distance changes along the rim, worked out apart
// from the kernel by slices: at the depth z below the top, each triangle
// reaches d - z along its inner normal, and the slice takes what those
// segments cover, the ellipse less the region inside the curve of their
// ends, where that curve loops back past a bend (the loop lies within the
// segments) cut off at its crossing. Each slice's area by Green's theorem
// along the curve's smooth pieces, the slices by Gauss's rule over z.
#include <utility>
#include <vector>

namespace kerntest {

class LawBevelBand {
 public:
  // The ellipse of semi-axes a > b, the distance straight between the law's
  // points in its angle (rising over one turn, ending as it starts).
  LawBevelBand(double a, double b, std::vector<std::pair<double, double>> law) : a_(a), b_(b), law_(std::move(law)) {}

  double Taken() const;

 private:
  double a_, b_;
  std::vector<std::pair<double, double>> law_;
};

}  // namespace kerntest
