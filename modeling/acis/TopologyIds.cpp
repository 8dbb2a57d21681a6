/*
 * Reads, sets, repairs, transfers and finds the ids that faces, edges and bare vertices carry in
 * the kernel. Every id is written through SetTopologyId, which decides whether an item keeps its
 * id, takes the given one or draws a new one. Items have no other key than their position in the
 * kernel's lists, so transferring or applying ids relies on both sides having the same order. The
 * functions taking an entity fetch its body and work on that.
 */
#include "acis/TopologyIds.h"

#include <algorithm>
#include <set>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIdCodes.h"
#include "kernel/Attributes.h"
#include "kernel/Topology.h"

namespace {

std::vector<kern::Ref> Items(kern::Body& body, std::int16_t kind) {
  if (kind == kIdFaces) return kern::Faces(body);
  if (kind == kIdEdges) return kern::Edges(body);
  // Any other kind, kIdFacesAndEdges included, gives an empty list, so faces and edges have to be
  // asked for separately.
  return {};
}

std::vector<int> IdsOf(const std::vector<kern::Ref>& items) {
  std::vector<int> ids;
  ids.reserve(items.size());
  for (const kern::Ref& item : items) ids.push_back(GetTopologyId(item));
  return ids;
}

// The first generation of the id's base that no item holds, or a fresh plain
// id when all are taken (or the id has no base).
int DerivedId(int id, const std::set<int>& taken) {
  const int base = DecodeTopologyId(id).base;
  if (base > 0)
    for (int g = 1; g <= kTopologyIdMaxGeneration; ++g) {
      // With 42 and 100042 taken, an item repeating 42 gets 200042. Starting from the base gives a
      // repeated 100042 the same result, so derived ids never nest.
      const int candidate = EncodeTopologyId(base, g);
      if (candidate > 0 && !taken.contains(candidate)) return candidate;
    }
  return TakeTopologyId();
}

// Whether some id other than -1 is held twice.
bool HeldTwice(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end(), [](int a, int b) { return a == b && a != -1; }) != ids.end();
}

void RepairItems(const std::vector<kern::Ref>& items) {
  std::vector<int> ids = IdsOf(items);
  if (!HeldTwice(ids)) return;
  // Holds the ids of the whole list from the start, so a derived id cannot collide with one that
  // an item further on already has.
  std::set<int> taken(ids.begin(), ids.end());
  std::set<int> seen;
  for (size_t i = 0; i < items.size(); ++i) {
    // The insert succeeds for the first holder, which keeps its id; only later ones go on. Ids 7,
    // 7, 7 become 7, 100007, 200007. Items without an id stay without one.
    if (ids[i] == -1 || seen.insert(ids[i]).second) continue;
    const int derived = DerivedId(ids[i], taken);
    // A derived id counts as used only once the kernel has accepted it; after a failure it remains
    // free for the next item.
    if (SetTopologyId(items[i], derived) == derived) {
      taken.insert(derived);
      seen.insert(derived);
    }
  }
}

void AssignItems(const std::vector<kern::Ref>& items, bool renumber) {
  // Passing -1 lets an item keep the id it has, so without renumber only items lacking one draw
  // from the counter.
  for (const kern::Ref& item : items) SetTopologyId(item, renumber ? TakeTopologyId() : -1);
}

void FillMissingIds(const std::vector<kern::Ref>& oldItems, const std::vector<kern::Ref>& newItems) {
  const std::vector<int> oldIds = IdsOf(oldItems);
  std::vector<int> newIds = IdsOf(newItems);
  // Equal counts are taken to mean that the items correspond one to one, and the old id is copied
  // without a search. With unequal counts it is copied only if no new item holds it, which avoids
  // a duplicate.
  const bool sameCount = oldIds.size() == newIds.size();
  for (size_t i = 0; i < newItems.size(); ++i) {
    if (newIds[i] != -1) continue;
    int id = -1;
    if (i < oldIds.size() && oldIds[i] != -1 &&
        (sameCount || std::find(newIds.begin(), newIds.end(), oldIds[i]) == newIds.end()))
      id = oldIds[i];
    // With old ids 5, 6, 7 and new ids -1, 5, the first new item draws a fresh id because 5 is
    // held. The result is stored back so that the search for later items sees it.
    newIds[i] = SetTopologyId(newItems[i], id);
  }
}

void TransferByPosition(const std::vector<kern::Ref>& oldItems, const std::vector<kern::Ref>& newItems) {
  const std::vector<int> oldIds = IdsOf(oldItems);
  // Overwrites ids the new items already had. Items beyond the old list, or whose old partner had
  // no id, get -1 and so keep theirs or draw one.
  for (size_t i = 0; i < newItems.size(); ++i) SetTopologyId(newItems[i], i < oldIds.size() ? oldIds[i] : -1);
}

kern::Ref FindById(const std::vector<kern::Ref>& items, int id, bool derivedToo) {
  // The first match in kernel order wins, so with derivedToo a derived item can be returned ahead
  // of an exact match further on.
  for (const kern::Ref& item : items)
    if (TopologyIdsMatch(GetTopologyId(item), id, derivedToo)) return item;
  return {};
}

void RaiseFor(const std::vector<kern::Ref>& items) {
  // An item without an id passes -1, which decodes to base -1 and leaves the counter alone.
  for (const kern::Ref& item : items) RaiseTopologyIdCounter(GetTopologyId(item));
}

}  // namespace

int GetTopologyId(const kern::Ref& item) { return item.IsNull() ? -1 : kern::GetId(item); }

int SetTopologyId(const kern::Ref& item, int id) {
  if (item.IsNull()) return -1;
  const int current = kern::GetId(item);
  if (id == -1) {
    if (current != -1) return current;
    id = TakeTopologyId();
  }
  // An unchanged id is not written to the kernel again.
  if (id == current) return id;
  return kern::SetId(item, id).ok() ? id : -1;
}

short AssignEntityIds(kern::Body* body, std::int16_t renumber) {
  if (!body) return 0;
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  AssignItems(faces, renumber != 0);
  AssignItems(edges, renumber != 0);
  // Vertices are numbered only in a body that has neither faces nor edges, such as a bare point.
  if (faces.empty() && edges.empty()) AssignItems(kern::Vertices(*body), renumber != 0);
  return 1;
}

void RepairEntityIds(kern::Body* body) {
  if (!body) return;
  // Each kind is repaired against its own list, so an edge and a face may share an id.
  RepairItems(kern::Edges(*body));
  RepairItems(kern::Faces(*body));
}

int RaiseIdCounterForEntity(EntData* entity) {
  if (kern::Body* body = GetAcisEntity(entity)) {
    RaiseFor(kern::Edges(*body));
    RaiseFor(kern::Faces(*body));
    RaiseFor(kern::Vertices(*body));
  }
  return PeekTopologyIdCounter();
}

void TransferEntityIds(kern::Body* oldBody, kern::Body* newBody, std::int16_t mode) {
  if (!oldBody || !newBody) return;
  for (std::int16_t kind : {kIdEdges, kIdFaces}) {
    const std::vector<kern::Ref> oldItems = Items(*oldBody, kind);
    const std::vector<kern::Ref> newItems = Items(*newBody, kind);
    if (mode == kTransferByPosition)
      TransferByPosition(oldItems, newItems);
    else
      FillMissingIds(oldItems, newItems);
  }
}

void TransferDocumentEntityIds(EntData* oldEntity, EntData* newEntity, std::int16_t mode) {
  TransferEntityIds(GetAcisEntity(oldEntity), GetAcisEntity(newEntity), mode);
}

int TopologyIdBase(int id) {
  // Plain ids are their own base, and 0 and negative values also come back unchanged.
  if (id < kTopologyIdBlock) return id;
  const TopologyIdParts parts = DecodeTopologyId(id);
  // 300042 gives 42. In the extended range 10000507 has base 100005 and generation 7, so its base
  // id is 10000500.
  return parts.base < 0 ? -1 : EncodeTopologyId(parts.base, 0);
}

bool TopologyIdsMatch(int a, int b, bool derivedToo) {
  if (a == b) return true;
  // Two ids below the block both have generation 0, so unequal ones cannot be related and need no
  // decoding.
  if (!derivedToo || (a < kTopologyIdBlock && b < kTopologyIdBlock)) return false;
  const int base = TopologyIdBase(a);
  // The test for a positive base keeps two values that are no ids from matching through their
  // common -1.
  return base > 0 && base == TopologyIdBase(b);
}

kern::Ref FindFaceById(kern::Body* body, int id, bool derivedToo) {
  return body ? FindById(kern::Faces(*body), id, derivedToo) : kern::Ref{};
}

kern::Ref FindEdgeById(kern::Body* body, int id, bool derivedToo) {
  return body ? FindById(kern::Edges(*body), id, derivedToo) : kern::Ref{};
}

short FindEntityEdgeById(EntData* entity, int id) {
  return FindEdgeById(GetAcisEntity(entity), id, false).IsNull() ? 0 : 1;
}

kern::Ref FindVertexByIndex(kern::Body* body, int position) {
  if (!body || position < 0) return {};
  const std::vector<kern::Ref> vertices = kern::Vertices(*body);
  return position < static_cast<int>(vertices.size()) ? vertices[static_cast<size_t>(position)] : kern::Ref{};
}

bool EntityHasTopologyId(EntData* entity, int id, bool derivedToo, std::int16_t kind) {
  kern::Body* body = GetAcisEntity(entity);
  // A negative id is refused because -1 would otherwise match the first item that has no id.
  if (!body || id < 0) return false;
  if ((kind == kIdFaces || kind == kIdFacesAndEdges) && !FindFaceById(body, id, derivedToo).IsNull()) return true;
  return (kind == kIdEdges || kind == kIdFacesAndEdges) && !FindEdgeById(body, id, derivedToo).IsNull();
}

void CollectTopologyIds(kern::Body* body, std::int16_t kind, std::vector<int>& ids) {
  if (!body) return;
  const std::vector<int> found = IdsOf(Items(*body, kind));
  ids.insert(ids.end(), found.begin(), found.end());
}

void GetEntityTopologyIds(EntData* entity, std::int16_t kind, std::vector<int>& ids) {
  ids.clear();
  CollectTopologyIds(GetAcisEntity(entity), kind, ids);
}

void ApplyTopologyIds(kern::Body* body, std::int16_t kind, const std::vector<int>& ids) {
  if (!body) return;
  const std::vector<kern::Ref> items = Items(*body, kind);
  // Stops at the shorter list: surplus ids are ignored and surplus items keep what they have. An
  // entry of -1 leaves an existing id in place or draws a new one.
  for (size_t i = 0; i < items.size() && i < ids.size(); ++i) SetTopologyId(items[i], ids[i]);
}

void ApplyEntityTopologyIds(EntData* entity, std::int16_t kind, const std::vector<int>& ids) {
  ApplyTopologyIds(GetAcisEntity(entity), kind, ids);
}

void RemoveFaceIds(kern::Body* body) {
  if (body) kern::RemoveIds(*body, true);
}

void RemoveTopologyIds(kern::Body* body) {
  if (body) kern::RemoveIds(*body, false);
}
