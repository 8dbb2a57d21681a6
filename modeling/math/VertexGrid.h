#pragma once
// Grid of outline vertices for the ear tests of the triangulation.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "math/PlanePoint.h"

// Buckets of the vertices that may lie inside an ear, so that a candidate
// ear is tested against the vertices near it instead of the whole outline.
class VertexGrid {
 public:
  VertexGrid(const std::vector<PlanePoint>& pts, const std::vector<int>& members);

  // True as soon as visit answers true for a member in a cell that the
  // triangle overlaps.
  template <class Visit>
  bool Any(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, Visit&& visit) const {
    const double v0 = std::min({a.v, b.v, c.v}), v1 = std::max({a.v, b.v, c.v});
    if (items_.empty() || v1 < minV_ || v0 > maxV_) return false;
    // A little slack so that members on the triangle's sides are not missed
    // through rounding.
    const double slackU = cellU_ * 1e-6, slackV = cellV_ * 1e-6;
    const int r0 = Slot(v0 - minV_, cellV_, rows_), r1 = Slot(v1 - minV_, cellV_, rows_);
    for (int r = r0; r <= r1; ++r) {
      // Where the triangle lies across this row of cells.
      const double bandLow = std::max(v0, minV_ + r * cellV_) - slackV;
      const double bandHigh = std::min(v1, minV_ + (r + 1) * cellV_) + slackV;
      double u0 = HUGE_VAL, u1 = -HUGE_VAL;
      const PlanePoint* corners[4] = {&a, &b, &c, &a};
      for (int e = 0; e < 3; ++e) SpanInBand(*corners[e], *corners[e + 1], bandLow, bandHigh, &u0, &u1);
      if (u1 < minU_ - slackU || u0 > maxU_ + slackU) continue;
      const int c0 = Slot(u0 - slackU - minU_, cellU_, cols_), c1 = Slot(u1 + slackU - minU_, cellU_, cols_);
      for (int col = c0; col <= c1; ++col) {
        const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
        const int first = start_[cell], end = first + live_[cell];
        for (int k = first; k < end; ++k)
          if (visit(items_[static_cast<size_t>(k)])) return true;
      }
    }
    return false;
  }

  // Takes the member out; nothing for a vertex that is none.
  void Remove(int v);

 private:
  static int Slot(double offset, double size, int count);
  static void SpanInBand(const PlanePoint& p, const PlanePoint& q, double low, double high, double* u0, double* u1);

  const PlanePoint& P(int i) const { return pts_[static_cast<size_t>(i)]; }

  size_t CellOf(const PlanePoint& p) const;

  const std::vector<PlanePoint>& pts_;
  double minU_ = 0, maxU_ = 0, minV_ = 0, maxV_ = 0, cellU_ = 1, cellV_ = 1;
  int cols_ = 0, rows_ = 0;
  std::vector<int> start_;  // first item of each cell, cells row by row
  std::vector<int> live_;   // members still in each cell
  std::vector<int> items_;
  std::vector<int> slot_;  // where each member is in items_, -1 for none
};
