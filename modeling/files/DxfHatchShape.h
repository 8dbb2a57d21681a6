#pragma once
// What a group made of a drawing's hatch keeps of it beside its members, so
// that the hatch goes out as one again: whether it is a solid fill, its
// pattern (name, kind, angle, scale and definition lines as the file gave
// them), its style, its plane, and how its members divide: the boundary
// paths first (their kind and how many members each), then the pattern's
// lines, then the fill polygon of a solid one. It is kept in the group's
// class-data block, which the model file, copies and undo carry.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/dxf/DxfHatchRecord.h"
#include "math/pt3d.h"

class EntData;

struct DxfHatchShape : DxfHatchPattern {
  Pt3D normal{0, 0, 1};
  // The boundary's measure (DxfHatchBoundaryMeasure) in the file's lengths,
  // against which the pattern scales when the group is scaled.
  double chords = 0.0;
  struct Path {
    int flags = 0;
    std::size_t members = 0;
  };
  std::vector<Path> paths;
  std::size_t patternMembers = 0;
  std::size_t fillMembers = 0;
  std::size_t MemberCount() const;
};

// The chords of the members' curves plus their arcs' radii (groups through
// their members): a length that scales with them, 0 for none.
double DxfHatchBoundaryMeasure(const std::vector<EntData*>& members);

// False when the block cannot be had or a value is not sound.
bool KeepDxfHatchShape(EntData* group, const DxfHatchShape& shape);
// The shape a group keeps; none for any other entity or a block of other data.
std::optional<DxfHatchShape> DxfHatchShapeOf(const EntData* group);
