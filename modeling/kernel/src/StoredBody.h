#pragma once
// A body taken apart for storage: its shape and its attribute table by
// kernel order, which both data forms write and read.
#include <TopoDS_Shape.hxx>

#include <array>
#include <optional>
#include <vector>

#include "kernel/Body.h"

namespace kern::detail {

// Items that carry attributes, in the order their tables are stored.
inline constexpr std::array<TopAbs_ShapeEnum, 3> kStoredTypes{TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX};

struct StoredColour {
  int type = 0;   // position in kStoredTypes
  int index = 0;  // kernel order, 0-based
  Rgb colour;
};

struct StoredBody {
  BodyKind kind = BodyKind::Body;
  int tag = -1;
  std::optional<Rgb> colour;
  TopoDS_Shape shape;
  std::array<std::vector<int>, kStoredTypes.size()> ids;
  std::vector<StoredColour> colours;
  std::vector<int> doubleSided;  // face indices
};

StoredBody Collect(const Body& body);
// Rebuilds a body; fails when the tables do not fit the shape.
Outcome Rebuild(const StoredBody& stored, BodyPtr& out);

}  // namespace kern::detail
