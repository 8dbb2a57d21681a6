#pragma once
// What a bevel of triangles across an upright wall takes along the rim of
// an ellipse when its distance changes along the rim, worked out apart
// from the kernel by columns: the triangle standing on the rim at the
// angle t covers, over a point q of the top face on its inner normal at u,
// the column from the top down to d(t) - u. So the union is the region
// under the top down to D(q), the most of d(t) - u over the feet t of q's
// normals (u >= 0), and the volume it takes is the integral of D over the
// top face. That holds wherever the triangles fold over one another, and
// wherever the union's boundary follows no curve of the segments' ends
// (where the triangles' parts past their centres of curvature reach
// deepest), which the slices of law_bevel_bands.h cannot see.
#include <utility>
#include <vector>

namespace kerntest {

class LawBevelColumns {
 public:
  // The ellipse of semi-axes a > b, the distance straight between the law's
  // points in its angle (rising over one turn, ending as it starts).
  LawBevelColumns(double a, double b, std::vector<std::pair<double, double>> law)
      : a_(a), b_(b), law_(std::move(law)) {}

  // The volume, within about tolerance of itself (relative).
  double Taken(double tolerance = 1e-10) const;

 private:
  double a_, b_;
  std::vector<std::pair<double, double>> law_;
};

}  // namespace kerntest
