/*
 * Sorts outline vertices into a grid of cells so that Any visits only those near a triangle. The
 * constructor gives each cell a fixed run in items_, and Remove shortens the live part of that run
 * without moving other cells. The points are held by reference and cells are recomputed from them,
 * so they must outlive the grid and keep their coordinates.
 */
#include "math/VertexGrid.h"

#include <utility>

VertexGrid::VertexGrid(const std::vector<PlanePoint>& pts, const std::vector<int>& members) : pts_(pts) {
  slot_.assign(pts.size(), -1);
  if (members.empty()) return;
  minU_ = maxU_ = pts[static_cast<size_t>(members[0])].u;
  minV_ = maxV_ = pts[static_cast<size_t>(members[0])].v;
  for (int m : members) {
    const PlanePoint& p = P(m);
    minU_ = std::min(minU_, p.u), maxU_ = std::max(maxU_, p.u);
    minV_ = std::min(minV_, p.v), maxV_ = std::max(maxV_, p.v);
  }
  // About one member per cell, the cells as square as the extent allows.
  const double w = maxU_ - minU_, h = maxV_ - minV_, count = static_cast<double>(members.size());
  double cols = 1, rows = 1;
  if (w > 0 && h > 0) {
    // Eight members over a 4 by 2 extent give sqrt(8 * 4 / 2) = 4 columns and 2 rows.
    cols = std::clamp(std::round(std::sqrt(count * w / h)), 1.0, count);
    rows = std::clamp(std::ceil(count / cols), 1.0, count);
  } else if (w > 0) {
    cols = count;
  } else if (h > 0) {
    rows = count;
  }
  cols_ = static_cast<int>(cols), rows_ = static_cast<int>(rows);
  // A flat extent keeps size 1, so Slot never divides by zero.
  cellU_ = w > 0 ? w / cols : 1;
  cellV_ = h > 0 ? h / rows : 1;

  const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
  start_.assign(cells + 1, 0);
  // Counts go one place up so that the running sum yields starts: cells holding 2, 0 and 3 give 0,
  // 2, 2, 5.
  for (int m : members) ++start_[CellOf(P(m)) + 1];
  for (size_t c = 1; c <= cells; ++c) start_[c] += start_[c - 1];
  live_.assign(cells, 0);
  items_.resize(members.size());
  for (int m : members) {
    const size_t c = CellOf(P(m));
    // live_ serves as the fill cursor and ends as the cell's member count.
    const int k = start_[c] + live_[c]++;
    items_[static_cast<size_t>(k)] = m;
    slot_[static_cast<size_t>(m)] = k;
  }
}

void VertexGrid::Remove(int v) {
  const int k = slot_[static_cast<size_t>(v)];
  if (k < 0) return;
  const size_t cell = CellOf(P(v));
  const int last = start_[cell] + --live_[cell];
  const int moved = items_[static_cast<size_t>(last)];
  // The cell's last live member fills the gap. If that is v itself, clearing its slot must come
  // last, or v would still count as present.
  items_[static_cast<size_t>(k)] = moved;
  slot_[static_cast<size_t>(moved)] = k;
  slot_[static_cast<size_t>(v)] = -1;
}

int VertexGrid::Slot(double offset, double size, int count) {
  const double s = offset / size;
  // Negative and NaN offsets land in the first cell, and the far edge, where s equals count, in
  // the last.
  if (!(s > 0)) return 0;
  return s >= count ? count - 1 : static_cast<int>(s);
}

// Widens [u0, u1] by the part of the side p-q within the band of v.
void VertexGrid::SpanInBand(const PlanePoint& p, const PlanePoint& q, double low, double high, double* u0, double* u1) {
  double t0 = 0, t1 = 1;
  const double dv = q.v - p.v;
  if (dv == 0) {
    // A level side inside the band counts with its whole length, t from 0 to 1.
    if (p.v < low || p.v > high) return;
  } else {
    t0 = (low - p.v) / dv, t1 = (high - p.v) / dv;
    if (t0 > t1) std::swap(t0, t1);
    t0 = std::max(t0, 0.0), t1 = std::min(t1, 1.0);
    if (t0 > t1) return;
  }
  const double ua = p.u + t0 * (q.u - p.u), ub = p.u + t1 * (q.u - p.u);
  *u0 = std::min({*u0, ua, ub});
  *u1 = std::max({*u1, ua, ub});
}

size_t VertexGrid::CellOf(const PlanePoint& p) const {
  return static_cast<size_t>(Slot(p.v - minV_, cellV_, rows_)) * static_cast<size_t>(cols_) +
         static_cast<size_t>(Slot(p.u - minU_, cellU_, cols_));
}
