/*
 * Turns a body into plain attribute tables and back. Collect names each face, edge and vertex by
 * its position in the shape's item maps, and Rebuild looks the same positions up in the maps of
 * the stored shape. The two therefore agree only while both shapes list their items in the same
 * order. Stored positions count from 0, the maps from 1.
 */
#include "kernel/src/StoredBody.h"

#include <algorithm>

#include "kernel/src/BodyData.h"

namespace kern::detail {

StoredBody Collect(const Body &body) {
  const BodyData &data = Data(body);
  StoredBody stored;
  stored.kind = data.kind;
  stored.tag = data.tag;
  stored.colour = data.colour;
  stored.shape = data.shape;
  for (size_t t = 0; t < kStoredTypes.size(); ++t) {
    const auto &map = data.Map(kStoredTypes[t]);
    for (int i = 1; i <= map.Extent(); ++i) {
      const ItemAttributes *value = data.items.Find(map(i));
      // An item without attributes still takes a place, as -1, so that later ids keep their
      // positions and Rebuild can compare the table's length.
      stored.ids[t].push_back(value ? value->id : -1);
      if (value == nullptr)
        continue;
      if (value->colour)
        stored.colours.push_back({static_cast<int>(t), i - 1, *value->colour});
      if (value->sides == 2 && kStoredTypes[t] == TopAbs_FACE)
        stored.doubleSided.push_back(i - 1);
    }
  }
  return stored;
}

Outcome Rebuild(const StoredBody &stored, BodyPtr &out) {
  BodyPtr body = MakeBody(stored.shape, stored.kind);
  BodyData &data = Data(*body);
  data.tag = stored.tag;
  data.colour = stored.colour;
  data.lumpsUnchecked = true;
  for (size_t t = 0; t < kStoredTypes.size(); ++t)
    data.itemCounts[t] = static_cast<int>(std::min<size_t>(stored.ids[t].size(), 1 << 24));
  std::array<const TopTools_IndexedMapOfShape *, kStoredTypes.size()> maps{};
  size_t withIds = 0;
  // An upper bound: one face with an id, a colour and two sides counts three times but needs one
  // entry.
  for (const auto &ids : stored.ids)
    withIds += static_cast<size_t>(
        std::count_if(ids.begin(), ids.end(), [](int id) { return id >= 0; }));
  data.items.Reserve(withIds + stored.colours.size() +
                     stored.doubleSided.size());
  for (size_t t = 0; t < kStoredTypes.size(); ++t) {
    maps[t] = &data.Map(kStoredTypes[t]);
    const auto &ids = stored.ids[t];
    // Equal lengths also keep every lookup in the loop below within the map.
    if (ids.size() != static_cast<size_t>(maps[t]->Extent()))
      return Fail(err::BadData,
                  "The attribute table does not fit the stored shape.");
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] >= 0)
        data.items.At((*maps[t])(static_cast<int>(i) + 1)).id = ids[i];
  }
  for (const StoredColour &c : stored.colours) {
    // The type is tested first because it indexes maps; this also refuses the -1 of an unknown
    // type name.
    if (c.type < 0 || c.type >= static_cast<int>(kStoredTypes.size()) ||
        c.index < 0 || c.index >= maps[c.type]->Extent())
      return Fail(err::BadData, "A stored colour names a missing item.");
    data.items.At((*maps[c.type])(c.index + 1)).colour = c.colour;
  }
  for (int face : stored.doubleSided) {
    if (face < 0 || face >= maps[0]->Extent())
      return Fail(err::BadData, "A stored sidedness names a missing face.");
    data.items.At((*maps[0])(face + 1)).sides = 2;
  }
  // Handed over only now, so a failed rebuild leaves out untouched.
  out = std::move(body);
  return {};
}

} // namespace kern::detail
