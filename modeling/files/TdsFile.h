#pragma once
// 3D Studio mesh files read into tables of materials, vertices and faces
// (all meshes of the file sharing them), and pairs of faces merged into
// convex quadrilaterals. A damaged object (its lists, counts or indices do
// not fit) is left out with its faces counted; a file cut short, or one whose
// chunks stop fitting, is refused, as what it lost cannot be counted; nothing
// is read outside the bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ImportLosses.h"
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
  // Objects that could not be read, and the faces they held at most.
  int damagedObjects = 0;
  ImportLosses losses;
  // Cut or Damaged: where the file stops being readable.
  std::size_t damageAt = 0;
};

enum class TdsReadStatus {
  Read,
  NotTds,
  NoEditorData,
  Cut,      // shorter than its main chunk says
  Damaged,  // a chunk stops fitting at damageAt: the rest can be neither read nor counted
};

constexpr char kTdsDefaultMaterial[] = "Default Material";

// Reads the bytes of a whole file; vertices (x, y, z) become model points
// (x / s, -z / s, y / s) with s the master scale (1 when missing, zero,
// negative or not finite). Faces without material get "Default Material".
TdsReadStatus ReadTds(std::string_view bytes, TdsModel& out);

// Merges each face i with face i + 1 when they share the material, their
// normals differ by at most 0.01 (sum of the component differences), they
// run one edge in opposite directions and the quadrilateral is convex by
// 0.1; a face takes part in one merge at most.
void MergeTdsFaces(TdsModel& model);

// The largest file the reader takes.
constexpr std::size_t kTdsMaxFileSize = 1u << 30;
