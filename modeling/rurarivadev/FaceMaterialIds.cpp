/*
 * Builds the on/off list of a solid's faces for one face material, tells whether it was changed,
 * and writes it back. BuildEntries remembers the loaded state in each entry, HasChange compares
 * against it, and WriteEntries turns the entries into the new id list. Faces held by other
 * materials are settled during that write, which may shorten their lists as well.
 */
#include "rurarivadev/FaceMaterialIds.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace facematerial {

bool BuildEntries(const std::vector<std::int32_t>* solidIds, const std::vector<std::int32_t>& materialIds,
                  std::vector<FaceEntry>* entries) {
  entries->clear();
  if (!solidIds) return false;
  // Hash sets keep the work linear in the number of faces.
  const std::unordered_set<std::int32_t> covered(materialIds.begin(), materialIds.end());
  std::unordered_set<std::int32_t> listed;
  listed.reserve(solidIds->size());
  entries->reserve(solidIds->size());
  for (std::int32_t id : *solidIds) {
    if (!listed.insert(id).second) continue;
    const std::int16_t on = covered.count(id) ? 1 : 0;
    entries->push_back({id, on, on, 0});
  }
  return true;
}

// Word "Face" with id 7, switched on, gives "Face_0007  On". The buffer cuts the line at 159
// characters, so a very long word would lose the id and state.
std::string FaceLine(const std::string& word, std::int32_t id, bool on) {
  char text[160];
  std::snprintf(text, sizeof text, "%s_%04ld  %s", word.c_str(), static_cast<long>(id), on ? "On" : "Off");
  return text;
}

bool HasChange(bool built, const std::vector<FaceEntry>& entries, const std::vector<std::int32_t>& materialIds) {
  if (!built) return false;
  std::unordered_set<std::int32_t> listed;
  listed.reserve(entries.size());
  for (const FaceEntry& e : entries) {
    if (e.on != e.onAtLoad) return true;
    listed.insert(e.id);
  }
  // No entry was switched, but an id missing from the entries would be dropped by a write, which
  // is a change too.
  return std::any_of(materialIds.begin(), materialIds.end(),
                     [&](std::int32_t id) { return listed.count(id) == 0; });
}

// With entries 1, 2 and 3 on and 2 held by another material, yes gives {1, 2, 3} and takenOver 1,
// while no gives {1, 3} and leftWithOthers 1.
WriteResult WriteEntries(const std::vector<FaceEntry>& entries, std::vector<std::int32_t>* materialIds,
                         std::vector<OtherMaterial>& others, const std::function<bool()>& ask) {
  WriteResult result;
  // The list is emptied before the others are read, so it must not be one of their lists.
  materialIds->clear();
  std::unordered_map<std::int32_t, std::size_t> owner;
  std::size_t otherCount = 0;
  for (const OtherMaterial& o : others) otherCount += o.ids ? o.ids->size() : 0;
  owner.reserve(otherCount);
  // Later materials overwrite earlier ones in the map, so the last holder of an id counts as its
  // owner.
  for (std::size_t i = 0; i < others.size(); ++i)
    if (others[i].ids)
      for (std::int32_t id : *others[i].ids) owner[id] = i;
  std::vector<bool> recorded(others.size(), false);
  // Ids to take out of each other material, removed in one pass each.
  std::vector<std::unordered_map<std::int32_t, int>> removals(others.size());
  bool yes = false;
  std::unordered_set<std::int32_t> written;
  written.reserve(entries.size());
  for (const FaceEntry& e : entries) {
    if (!e.on || !written.insert(e.id).second) continue;
    const auto at = owner.find(e.id);
    if (at == owner.end()) {
      materialIds->push_back(e.id);
      continue;
    }
    if (!result.asked) {
      result.asked = true;
      // Without an ask function the answer is no, and contested faces stay where they are.
      yes = ask && ask();
    }
    if (!yes) {
      ++result.leftWithOthers;
      continue;
    }
    const std::size_t other = at->second;
    if (!recorded[other]) {
      recorded[other] = true;
      // The other list is still whole at this point, since ids are only removed in the last loop;
      // the undo record thus sees the state before the change.
      if (others[other].record) others[other].record();
    }
    if (removals[other].empty()) removals[other].reserve(others[other].ids->size());
    ++removals[other][e.id];
    materialIds->push_back(e.id);
    ++result.takenOver;
  }
  for (std::size_t i = 0; i < others.size(); ++i) {
    if (removals[i].empty()) continue;
    // The first occurrence of each taken id leaves; the rest keep their order.
    std::vector<std::int32_t>& ids = *others[i].ids;
    std::vector<std::int32_t> kept;
    kept.reserve(ids.size());
    for (std::int32_t id : ids) {
      auto r = removals[i].find(id);
      if (r != removals[i].end() && r->second > 0) {
        --r->second;
        continue;
      }
      kept.push_back(id);
    }
    ids.swap(kept);
  }
  return result;
}

}  // namespace facematerial
