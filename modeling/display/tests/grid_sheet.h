#pragma once
// A one-face sheet over a square grid of side x side corners, each cell a
// quad: corner(i, j, point, normal) places corner (i, j) and its normal.
#include <cstddef>

#include "math/FaceList.h"

namespace zoltest {

template <class Corner>
FaceListClass GridSheet(int side, Corner corner) {
  FaceListClass faces;
  const std::size_t at = faces.AppendFace(1, side * side, side * side, (side - 1) * (side - 1));
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      DPt3D point, normal;
      corner(i, j, point, normal);
      faces.AddVertexAt(at, point.x, point.y, point.z);
      faces.AddNormalAt(at, normal.x, normal.y, normal.z);
    }
  for (int i = 0; i + 1 < side; ++i)
    for (int j = 0; j + 1 < side; ++j) {
      const int c[4] = {i * side + j, (i + 1) * side + j, (i + 1) * side + j + 1, i * side + j + 1};
      faces.AddFacetAt(at, c, c);
    }
  return faces;
}

}  // namespace zoltest
