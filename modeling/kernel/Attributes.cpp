/*
 * Reads and writes the attributes a body keeps for its items in one table, looked up by the shape
 * a reference resolves to, while the body's own colour and tag sit beside that table. Each
 * function that takes a reference resolves it first. A null shape makes getters answer with their
 * default and setters fail with StaleReference before the owner is used.
 */
#include "kernel/Attributes.h"

#include "kernel/src/BodyData.h"

namespace kern {

using namespace detail;

namespace {

// Gates the setters for ids and colours, so that a reference of another kind gets no entry in the
// table.
bool CarriesItems(const Ref& ref) {
  return ref.kind == RefKind::Face || ref.kind == RefKind::Edge || ref.kind == RefKind::Vertex;
}

// The first item, in kernel order, that contains the item: the first face
// of an edge, the first edge of a vertex (from the body's lists of holders,
// made once, rather than a search of every face for each item asked about).
TopoDS_Shape FirstOwner(BodyData& data, const TopoDS_Shape& item, TopAbs_ShapeEnum ownerType) {
  // FindIndex counts from 1 and gives 0 for a shape not in the map, while the lists count from 0:
  // index 1 reads lists[0].
  const int at = data.Map(item.ShapeType()).FindIndex(item);
  if (at <= 0) return {};
  // Anything but an edge is taken for a vertex, so callers pass only those two, with the matching
  // ownerType.
  const auto& lists = item.ShapeType() == TopAbs_EDGE ? data.EdgeFaceLists() : data.VertexEdgeLists();
  const std::vector<int>& holders = lists[static_cast<std::size_t>(at - 1)];
  return holders.empty() ? TopoDS_Shape() : data.Map(ownerType)(holders.front());
}

}  // namespace

int GetId(const Ref& item) {
  const TopoDS_Shape shape = Resolve(item);
  if (shape.IsNull()) return NoId;
  const ItemAttributes* value = Data(*item.owner).items.Find(shape);
  return value ? value->id : NoId;
}

Outcome SetId(const Ref& item, int id) {
  const TopoDS_Shape shape = Resolve(item);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (!CarriesItems(item)) return Fail(err::BadArgument, "Only faces, edges and vertices carry ids.");
  // Every negative id is stored as NoId, so -7 reads back as -1.
  Data(*item.owner).items.At(shape).id = id < 0 ? NoId : id;
  return {};
}

void RemoveIds(Body& body, bool facesOnly) {
  BodyData& data = Data(body);
  for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    if (facesOnly && type != TopAbs_FACE) continue;
    const auto& map = data.Map(type);
    for (int i = 1; i <= map.Extent(); ++i) {
      if (data.items.Find(map(i))) data.items.At(map(i)).id = NoId;
    }
  }
  data.items.Compact();
}

std::optional<Rgb> GetColour(const Ref& item, bool inherit) {
  TopoDS_Shape shape = Resolve(item);
  if (shape.IsNull()) return std::nullopt;
  BodyData& data = Data(*item.owner);
  // Climbs from vertex to first edge to first face until a colour turns up. If a vertex and its
  // first edge have none and that edge's first face is red, the answer is red; the edge's second
  // face is not asked.
  while (!shape.IsNull()) {
    // An entry may exist for an id or sidedness alone, so finding one does not mean it has a
    // colour.
    if (const ItemAttributes* value = data.items.Find(shape); value && value->colour) return value->colour;
    if (!inherit) return std::nullopt;
    switch (shape.ShapeType()) {
      case TopAbs_VERTEX: shape = FirstOwner(data, shape, TopAbs_EDGE); break;
      case TopAbs_EDGE: shape = FirstOwner(data, shape, TopAbs_FACE); break;
      // A null shape ends the loop, which leaves the body's colour as the last resort.
      default: shape.Nullify(); break;
    }
  }
  return data.colour;
}

Outcome SetColour(const Ref& item, std::optional<Rgb> colour) {
  const TopoDS_Shape shape = Resolve(item);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (!CarriesItems(item)) return Fail(err::BadArgument, "Only faces, edges and vertices carry colours.");
  // An empty colour clears the item's own, after which it inherits again.
  Data(*item.owner).items.At(shape).colour = colour;
  return {};
}

std::optional<Rgb> BodyColour(const Body& body) { return Data(body).colour; }
void SetBodyColour(Body& body, std::optional<Rgb> colour) { Data(body).colour = colour; }

int Sides(const Ref& face) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return 1;
  const ItemAttributes* value = Data(*face.owner).items.Find(shape);
  return value ? value->sides : 1;
}

Outcome SetSides(const Ref& face, int sides) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (face.kind != RefKind::Face || (sides != 1 && sides != 2))
    return Fail(err::BadArgument, "A face is single-sided (1) or double-sided (2).");
  Data(*face.owner).items.At(shape).sides = sides;
  return {};
}

int BodyTag(const Body& body) { return Data(body).tag; }
void SetBodyTag(Body& body, int tag) { Data(body).tag = tag < 0 ? NoId : tag; }

}  // namespace kern
