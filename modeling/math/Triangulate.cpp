#include <array>
#include <new>
#include <vector>

#include "math/CurveGeometry.h"
#include "math/EarClipping.h"
#include "math/Pt3DGeometry.h"

namespace {

// The outline's corners: a point that coincides with the one before it (or
// a last point that repeats the first) is the same corner.
std::vector<int> DistinctCorners(const Pt3D* points, int count) {
  std::vector<int> corners;
  corners.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    if (corners.empty() || !Pt3DCoincide(points[i], points[corners.back()])) corners.push_back(i);
  while (corners.size() > 1 && Pt3DCoincide(points[corners.back()], points[corners.front()])) corners.pop_back();
  return corners;
}

// The point in the coordinate plane across the axis (1 x, 2 y, 3 z).
PlanePoint Projected(const Pt3D& p, short axis) {
  switch (axis) {
    case 1: return {p.y, p.z};
    case 2: return {p.x, p.z};
    default: return {p.x, p.y};
  }
}

}  // namespace

short TriangulatePolygon(const Pt3D* points, int count, const Pt3D& normal, std::vector<FacetRecord>* facets) {
  if (!facets) return 0;
  facets->clear();
  if (!points || count < 3) return 1;
  try {
    const short axis = Pt3DDominantAxis(normal.x, normal.y, normal.z);
    const std::vector<int> corners = DistinctCorners(points, count);
    std::vector<PlanePoint> outline;
    outline.reserve(corners.size());
    for (int i : corners) outline.push_back(Projected(points[i], axis));
    const std::vector<std::array<int, 3>> triangles = EarClipOutline(outline);
    facets->reserve(triangles.size());
    for (const std::array<int, 3>& t : triangles) {
      FacetRecord f;
      for (size_t k = 0; k < 3; ++k) f.vertex[k] = corners[static_cast<size_t>(t[k])];
      facets->push_back(f);
    }
  } catch (const std::bad_alloc&) {
    facets->clear();
    return 0;
  }
  return 1;
}
