#include "kernel/src/BodyData.h"

#include <NCollection_IncAllocator.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <atomic>

namespace kern::detail {

namespace {

std::uint64_t NextGeneration() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

const ItemAttributes* AttributeTable::Find(const TopoDS_Shape& item) const {
  if (item.IsNull()) return nullptr;
  auto it = entries_.find(item.TShape().get());
  return it == entries_.end() ? nullptr : &it->second.value;
}

ItemAttributes& AttributeTable::At(const TopoDS_Shape& item) {
  auto [it, added] = entries_.try_emplace(item.TShape().get());
  if (added) it->second.keep = item.TShape();
  return it->second.value;
}

void AttributeTable::Set(const TopoDS_Shape& item, const ItemAttributes& value) {
  At(item) = value;
}

void AttributeTable::Erase(const TopoDS_Shape& item) {
  if (!item.IsNull()) entries_.erase(item.TShape().get());
}

void AttributeTable::Compact() {
  std::erase_if(entries_, [](const auto& e) { return e.second.value.IsEmpty(); });
}

namespace {

// One walk in the order the library's explorer takes, filling the faces,
// edges and vertices at once: each list comes out exactly as a walk for its
// type alone would give it. A face or edge met again at the same place holds
// nothing new, and is not walked again.
void MapItems(const TopoDS_Shape& shape, TopTools_IndexedMapOfShape& faces, TopTools_IndexedMapOfShape& edges,
              TopTools_IndexedMapOfShape& vertices) {
  const auto added = [&shape](TopTools_IndexedMapOfShape& map) {
    const int before = map.Extent();
    return map.Add(shape) > before;
  };
  switch (shape.ShapeType()) {
    case TopAbs_FACE:
      if (!added(faces)) return;
      break;
    case TopAbs_EDGE:
      if (!added(edges)) return;
      break;
    case TopAbs_VERTEX: vertices.Add(shape); return;
    default: break;
  }
  for (TopoDS_Iterator it(shape); it.More(); it.Next()) MapItems(it.Value(), faces, edges, vertices);
}

// The size of the lists' blocks: the library's default suits a solid of
// many faces, but a curve's edge or one face would take a fresh 24 KB for a
// few entries (drawings hold thousands of such bodies).
std::size_t ListBlockSize(const TopoDS_Shape& shape, const std::array<int, 3>& counts) {
  constexpr std::size_t kBytesPerItem = 64, kSmallest = 1024;
  // A copy: the library declares the size without defining it, so it cannot
  // be bound by reference.
  const std::size_t largest = static_cast<std::size_t>(NCollection_IncAllocator::DefaultBlockSize);
  const std::size_t known = static_cast<std::size_t>(counts[0]) + counts[1] + counts[2];
  if (known > 0) return std::clamp(known * kBytesPerItem, kSmallest, largest);
  if (shape.IsNull() || shape.ShapeType() >= TopAbs_WIRE) return kSmallest;
  if (shape.ShapeType() == TopAbs_FACE) return 4 * kSmallest;
  return largest;
}

}  // namespace

const TopTools_IndexedMapOfShape& BodyData::Map(TopAbs_ShapeEnum type) const {
  auto& slot = maps_[type];
  const bool item = type == TopAbs_FACE || type == TopAbs_EDGE || type == TopAbs_VERTEX;
  if (!slot && item && !maps_[TopAbs_FACE] && !maps_[TopAbs_EDGE] && !maps_[TopAbs_VERTEX]) {
    // The lists only grow until the shape is replaced, and then go at once:
    // their entries come from one block of memory, freed together.
    const Handle(NCollection_BaseAllocator) block = new NCollection_IncAllocator(ListBlockSize(shape, itemCounts));
    const TopAbs_ShapeEnum types[3] = {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX};
    for (size_t k = 0; k < 3; ++k) {
      auto& list = maps_[types[k]];
      list = std::make_unique<TopTools_IndexedMapOfShape>(1, block);
      if (itemCounts[k] > 0) list->ReSize(itemCounts[k]);
    }
    if (!shape.IsNull()) MapItems(shape, *maps_[TopAbs_FACE], *maps_[TopAbs_EDGE], *maps_[TopAbs_VERTEX]);
  }
  if (!slot) {
    slot = std::make_unique<TopTools_IndexedMapOfShape>();
    if (!shape.IsNull()) TopExp::MapShapes(shape, type, *slot);
  }
  return *slot;
}

namespace {

// The 1-based places of the holders of each part (0-based), in order.
std::unique_ptr<std::vector<std::vector<int>>> HolderLists(const TopTools_IndexedMapOfShape& parts,
                                                           const TopTools_IndexedMapOfShape& holders,
                                                           TopAbs_ShapeEnum partType) {
  auto lists = std::make_unique<std::vector<std::vector<int>>>(static_cast<std::size_t>(parts.Extent()));
  for (int i = 1; i <= holders.Extent(); ++i)
    for (TopExp_Explorer ex(holders(i), partType); ex.More(); ex.Next()) {
      const int at = parts.FindIndex(ex.Current());
      if (at <= 0) continue;
      std::vector<int>& list = (*lists)[static_cast<std::size_t>(at - 1)];
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  return lists;
}

}  // namespace

const std::vector<std::vector<int>>& BodyData::EdgeFaceLists() const {
  if (!edgeFaces_) edgeFaces_ = HolderLists(Map(TopAbs_EDGE), Map(TopAbs_FACE), TopAbs_EDGE);
  return *edgeFaces_;
}

const std::vector<std::vector<int>>& BodyData::VertexEdgeLists() const {
  if (!vertexEdges_) vertexEdges_ = HolderLists(Map(TopAbs_VERTEX), Map(TopAbs_EDGE), TopAbs_VERTEX);
  return *vertexEdges_;
}

void BodyData::SetShape(const TopoDS_Shape& newShape) {
  shape = newShape;
  for (auto& m : maps_) m.reset();
  edgeFaces_.reset();
  vertexEdges_.reset();
  itemCounts = {};
  lumpBoxes.Clear();
  generation = NextGeneration();
}

void BodyData::TakeFrom(BodyData& other) {
  if (&other == this) return;
  shape = other.shape;
  maps_ = std::move(other.maps_);
  edgeFaces_ = std::move(other.edgeFaces_);
  vertexEdges_ = std::move(other.vertexEdges_);
  items = std::move(other.items);
  lumpsUnchecked = lumpsUnchecked || other.lumpsUnchecked;
  lumpBoxes.Exchange(other.lumpBoxes);
  generation = NextGeneration();
  other.SetShape(TopoDS_Shape());
  other.items.Clear();
}

BodyPtr MakeBody(const TopoDS_Shape& shape, BodyKind kind) {
  BodyPtr body = Access::New();
  BodyData& data = Data(*body);
  data.kind = kind;
  data.SetShape(shape);
  return body;
}

TopAbs_ShapeEnum ShapeTypeOf(RefKind kind) {
  switch (kind) {
    case RefKind::Face: return TopAbs_FACE;
    case RefKind::Edge: return TopAbs_EDGE;
    case RefKind::Vertex: return TopAbs_VERTEX;
    case RefKind::Wire: return TopAbs_WIRE;
    case RefKind::Shell: return TopAbs_SHELL;
    case RefKind::Lump: return TopAbs_SOLID;
    case RefKind::None: break;
  }
  return TopAbs_SHAPE;
}

RefKind RefKindOf(TopAbs_ShapeEnum type) {
  switch (type) {
    case TopAbs_FACE: return RefKind::Face;
    case TopAbs_EDGE: return RefKind::Edge;
    case TopAbs_VERTEX: return RefKind::Vertex;
    case TopAbs_WIRE: return RefKind::Wire;
    case TopAbs_SHELL: return RefKind::Shell;
    case TopAbs_SOLID: return RefKind::Lump;
    default: return RefKind::None;
  }
}

Ref MakeRef(Body& body, TopAbs_ShapeEnum type, int mapIndex) {
  return Ref{&body, RefKindOf(type), mapIndex - 1, Data(body).generation};
}

TopoDS_Shape Resolve(const Ref& ref) {
  if (!IsValid(ref)) return {};
  const auto& map = Data(*ref.owner).Map(ShapeTypeOf(ref.kind));
  if (ref.index < 0 || ref.index >= map.Extent()) return {};
  return map(ref.index + 1);
}

}  // namespace kern::detail
