#pragma once
// The face lists of face materials: which faces of a solid a face material
// covers, as the persistent face ids of the solid's body. The face list is
// built from the solid's own ids, so a face the solid no longer has drops
// out at the next write; faces covered by another face material of the
// same solid are taken over only when the user agrees, once per write.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace facematerial {

struct FaceEntry {
  std::int32_t id = 0;
  // Covered as edited, covered as loaded, and chosen in the list.
  std::int16_t on = 0;
  std::int16_t onAtLoad = 0;
  std::int16_t marked = 0;
};

// One entry per id of the solid, in its order (an id given twice is listed
// once), on where the material covers it. False, with no entries, when the
// solid gives no id list.
bool BuildEntries(const std::vector<std::int32_t>* solidIds, const std::vector<std::int32_t>& materialIds,
                  std::vector<FaceEntry>* entries);

// "<word>_<id, at least four digits>  On" (or "Off").
std::string FaceLine(const std::string& word, std::int32_t id, bool on);

// Whether a write would change the material: an entry switched, or an id of
// the material that the solid no longer lists. Never without a built list
// (built false): an empty list then says nothing about the faces, and a
// write would empty the material.
bool HasChange(bool built, const std::vector<FaceEntry>& entries, const std::vector<std::int32_t>& materialIds);

// Another face material of the same solid.
struct OtherMaterial {
  std::vector<std::int32_t>* ids = nullptr;
  // Records the material for undo; called once before its first change.
  std::function<void()> record;
};

struct WriteResult {
  bool asked = false;
  int takenOver = 0;
  int leftWithOthers = 0;
};

// Rewrites the material's ids from the on entries, in list order. An id
// that another material covers (the last of them in the given order) goes
// by the answer of ask, which is called at most once: yes moves it (out of
// that material's list), no leaves it there.
WriteResult WriteEntries(const std::vector<FaceEntry>& entries, std::vector<std::int32_t>* materialIds,
                         std::vector<OtherMaterial>& others, const std::function<bool()>& ask);

}  // namespace facematerial
