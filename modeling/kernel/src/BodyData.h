#pragma once
// Inside of a body; included only by the kernel layer and its tests.
#include <TopAbs_ShapeEnum.hxx>
#include <TopTools_DataMapOfShapeBox.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "kernel/Body.h"

namespace kern {
struct Refinement;
}

namespace kern::detail {

struct ItemAttributes {
  int id = -1;
  std::optional<Rgb> colour;
  int sides = 1;

  bool IsEmpty() const { return id == -1 && !colour && sides == 1; }
};

// Keyed by TShape: an item occurs at one location only inside a body, and
// moving a body changes locations, never TShapes.
class AttributeTable {
 public:
  const ItemAttributes* Find(const TopoDS_Shape& item) const;
  // The record of the item, created empty when missing.
  ItemAttributes& At(const TopoDS_Shape& item);
  void Set(const TopoDS_Shape& item, const ItemAttributes& value);
  void Erase(const TopoDS_Shape& item);
  void Clear() { entries_.clear(); }
  void Reserve(std::size_t count) { entries_.reserve(count); }
  // Drops records that hold nothing.
  void Compact();

 private:
  struct Entry {
    Handle(TopoDS_TShape) keep;
    ItemAttributes value;
  };
  std::unordered_map<const TopoDS_TShape*, Entry> entries_;
};

// The refinements attached to a body and to its faces, faces keyed as in
// the attribute table. Not stored with the body and not copied with it.
struct RefinementLinks {
  struct FaceLink {
    Handle(TopoDS_TShape) keep;
    std::shared_ptr<Refinement> refinement;
  };
  std::shared_ptr<Refinement> body;
  std::unordered_map<const TopoDS_TShape*, FaceLink> faces;
};

struct BodyData {
  BodyKind kind = BodyKind::Body;
  TopoDS_Shape shape;
  AttributeTable items;
  int tag = -1;
  std::optional<Rgb> colour;
  std::uint64_t generation = 0;
  RefinementLinks refinements;
  // How many faces, edges and vertices the shape is expected to hold, when
  // known before the item lists are made (a restored body); 0 unknown.
  std::array<int, 3> itemCounts{};
  // Read from a file and not yet through a boolean: its solids may overlap
  // one another where their boxes do not tell.
  bool lumpsUnchecked = false;
  // The boxes of its solids the booleans found, without fuzzy value.
  TopTools_DataMapOfShapeBox lumpBoxes;

  // The items of one type in kernel order (1-based, as the map counts).
  const TopTools_IndexedMapOfShape& Map(TopAbs_ShapeEnum type) const;
  // For each edge (vertex) by its place in Map, the places in Map of the
  // faces (edges) that hold it, in kernel order; made on first use.
  const std::vector<std::vector<int>>& EdgeFaceLists() const;
  const std::vector<std::vector<int>>& VertexEdgeLists() const;
  // Replaces the shape; the attribute table is left for the caller to fill.
  void SetShape(const TopoDS_Shape& newShape);
  // Takes the other's shape, its item lists as far as made and its
  // attributes; the other is left empty.
  void TakeFrom(BodyData& other);

 private:
  mutable std::array<std::unique_ptr<TopTools_IndexedMapOfShape>, TopAbs_SHAPE> maps_;
  mutable std::unique_ptr<std::vector<std::vector<int>>> edgeFaces_, vertexEdges_;
};

struct Access {
  static BodyData& Data(Body& body) { return *body.data_; }
  static const BodyData& Data(const Body& body) { return *body.data_; }
  static BodyPtr New() { return BodyPtr(new Body); }
};

inline BodyData& Data(Body& body) { return Access::Data(body); }
inline const BodyData& Data(const Body& body) { return Access::Data(body); }

// A new body holding the shape, without attributes.
BodyPtr MakeBody(const TopoDS_Shape& shape, BodyKind kind = BodyKind::Body);

TopAbs_ShapeEnum ShapeTypeOf(RefKind kind);
RefKind RefKindOf(TopAbs_ShapeEnum type);
Ref MakeRef(Body& body, TopAbs_ShapeEnum type, int mapIndex);
// The item a valid reference names; a null shape for a stale or null one.
TopoDS_Shape Resolve(const Ref& ref);

}  // namespace kern::detail
