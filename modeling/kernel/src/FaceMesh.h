#pragma once
// One face's mesh while faceting works on it; included only by the kernel
// layer.
#include <gp_XY.hxx>
#include <gp_XYZ.hxx>

#include <array>
#include <vector>

namespace kern::detail {

struct FaceMesh {
  std::vector<gp_XYZ> nodes;
  std::vector<gp_XYZ> normals;
  // Surface parameters of the nodes; empty when the mesh has none.
  std::vector<gp_XY> uv;
  std::vector<std::array<int, 3>> triangles;
  // Quadrilaterals, wound as the triangles are.
  std::vector<std::array<int, 4>> cells;
};

// Moves every pair of neighbouring triangles that together cover one cell
// of the surface's parameter grid (two parameter values in u, two in v)
// and lie flat to within the tolerance into the cells. Without surface
// parameters nothing is paired.
void FindCells(FaceMesh& mesh, double flatness);

// Divides cells whose long side exceeds the ratio times their short side.
// Cells sharing a side are divided alike, and triangles beside a divided
// side are fanned to its new nodes, so the mesh stays without cracks. New
// nodes lie on the old cells (positions and normals interpolated).
void LimitCellAspect(FaceMesh& mesh, double ratio);

// Every cell back into two triangles.
void DissolveCells(FaceMesh& mesh);

}  // namespace kern::detail
