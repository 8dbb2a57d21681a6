#pragma once
// 3D Studio mesh files read into tables of materials, vertices and faces
// (all meshes of the file sharing them), and pairs of faces merged into
// convex quadrilaterals. Damaged chunks, counts and indices stop the read
// where they are met; nothing is read outside the bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "math/pt3d.h"

struct TdsMaterial {
  std::string name;
  int r = 0, g = 0, b = 0;
};

struct TdsFace {
  int material = -1;
  Pt3D normal;
  int count = 3;  // 4 after a merge
  int corner[4] = {0, 0, 0, 0};
};

struct TdsModel {
  std::vector<TdsMaterial> materials;
  std::vector<Pt3D> vertices;
  std::vector<TdsFace> faces;
  // Objects of a damaged file that could not be read: the one the damage is
  // in and those after it that could still be found.
  int damagedObjects = 0;
};

enum class TdsReadStatus { Read, NotTds, NoEditorData };

constexpr char kTdsDefaultMaterial[] = "Default Material";

// Reads the bytes of a whole file; vertices (x, y, z) become model points
// (x / s, -z / s, y / s) with s the master scale (1 when missing, zero,
// negative or not finite). Faces without material get "Default Material".
// A damaged object (a chunk whose length does not fit, a mesh whose lists
// do not) ends the reading: what was read before it is kept.
TdsReadStatus ReadTds(std::string_view bytes, TdsModel& out);

// Merges each face i with face i + 1 when they share the material, their
// normals differ by at most 0.01 (sum of the component differences), they
// run one edge in opposite directions and the quadrilateral is convex by
// 0.1; a face takes part in one merge at most.
void MergeTdsFaces(TdsModel& model);

// The largest file the reader takes.
constexpr std::size_t kTdsMaxFileSize = 1u << 30;
