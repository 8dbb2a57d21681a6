#pragma once
// The polylines an entity of the general kinds draws: its display points,
// or without them its defining points, strip by strip in drawing order.
// The sink takes (count, points, pen): the points are a scratch copy it may
// change; the pen is the entity's for the strips that take it, null for
// those drawn in the current pen alone.
#include <algorithm>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "display/view/View.h"

namespace entity_strips {

constexpr std::int16_t kDispPairsAlt = 6;
constexpr std::uint8_t kLinePairs = 2;
constexpr std::uint8_t kConstructionLine = 3;

// The shared point buffer of the application, or a local one.
class PointBuffer {
 public:
  PointBuffer() {
    if (globals && globals->PointBuffer && globals->PointBufferSize > 0) {
      data_ = globals->PointBuffer;
      capacity_ = globals->PointBufferSize;
    } else {
      own_.resize(kPointBufferSize);
      data_ = own_.data();
      capacity_ = kPointBufferSize;
    }
  }
  Pt3D* data() const { return data_; }
  int capacity() const { return capacity_; }

 private:
  std::vector<Pt3D> own_;
  Pt3D* data_ = nullptr;
  int capacity_ = 0;
};

inline int BufferCapacity() {
  return globals && globals->PointBuffer && globals->PointBufferSize > 0 ? globals->PointBufferSize
                                                                        : kPointBufferSize;
}

// A construction line spans the whole view: its strip follows the view.
inline bool IsConstructionLine(const EntData& e) {
  return e.Header.Kind == EntKind::kLine && e.Header.SubType == kConstructionLine;
}

inline bool DrawsDisplayPoints(const EntData& e) { return e.DispPts && e.NumDispPts > 0; }

template <class Sink>
void ForEachDisplayStrip(const EntData& e, Sink&& sink) {
  const int n = e.NumDispPts;
  const int capacity = BufferCapacity();
  if (e.DispPtsKind == kDispSegments || e.DispPtsKind == kDispPairsAlt) {
    for (int i = 0; i + 1 < n; i += 2) {
      Pt3D pair[2] = {Pt3D(&e.DispPts[i]), Pt3D(&e.DispPts[i + 1])};
      sink(2, pair, nullptr);
    }
  } else if (n < capacity) {
    if (e.DispPtsKind != kDispPolyline) return;
    PointBuffer buffer;
    for (int i = 0; i < n; ++i) buffer.data()[i].FromFloat(e.DispPts[i]);
    sink(n, buffer.data(), &e.Header.Pen);
  } else {
    for (int i = 0; i + 1 < n; ++i) {
      Pt3D pair[2] = {Pt3D(&e.DispPts[i]), Pt3D(&e.DispPts[i + 1])};
      sink(2, pair, nullptr);
    }
  }
}

template <class Sink>
void ForEachDefiningStrip(EntData& e, Sink&& sink) {
  if (!e.Pts || e.NumDefPts <= 0) return;
  if (e.Header.Kind == EntKind::kLine && e.Header.SubType == kLinePairs) {
    for (int i = 0; i + 1 < e.NumDefPts; i += 2) {
      Pt3D pair[2] = {e.Pts[i], e.Pts[i + 1]};
      sink(2, pair, nullptr);
    }
  } else if (IsConstructionLine(e)) {
    if (e.NumDefPts >= 2 && gCurView) {
      const double reach = 2 * (gCurView->ModelWindowWidth() + gCurView->depth);
      const Pt3D dir = (e.Pts[1] - e.Pts[0]).Normalized();
      Pt3D line[2] = {e.Pts[0] - reach * dir, e.Pts[0] + reach * dir};
      sink(2, line, nullptr);
    }
  } else {
    PointBuffer buffer;
    const int n = std::min({e.GetNumDefPoints(), e.NumDefPts, buffer.capacity()});
    std::copy(e.Pts, e.Pts + std::max(n, 0), buffer.data());
    sink(n, buffer.data(), &e.Header.Pen);
  }
}

template <class Sink>
void ForEachStrip(EntData& e, Sink&& sink) {
  if (DrawsDisplayPoints(e))
    ForEachDisplayStrip(e, sink);
  else
    ForEachDefiningStrip(e, sink);
}

}  // namespace entity_strips
