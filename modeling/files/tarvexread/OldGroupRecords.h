#pragma once
// The container records of the older format whose bodies are counted runs
// of further records: "clump" (45), a group with an optional placement,
// and "volume" (74), a solid given by its edges and trimmed faces, which
// becomes trimmed surfaces, healed into one solid when the import asks.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "files/tarvexread/GObjectHeader.h"

class EntData;
class zolList;

namespace tarvex {

struct OldFormatStream;

struct ClumpRecord {
  GObjectHeader header;
  // Writing: the member records, their count and the placement rows (the
  // first three rows of a 4 x 4 matrix, translation in the last column).
  std::int32_t memberCount = 0;
  std::function<void(OldFormatStream&)> writeMembers;
  double matrix[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

  static void Init(std::int16_t code, ClumpRecord& record);
  // Reading makes the "Tarvex Group" of the members and places it.
  static bool Exchange(ClumpRecord& record, OldFormatStream& stream);
};

struct VolumeRecord {
  GObjectHeader header;
  std::int32_t valueA = 0, valueB = 0;
  std::int32_t cleared = 0;
  // Writing: each entry's edge flag and its record.
  std::vector<std::pair<bool, std::function<void(OldFormatStream&)>>> entries;

  static void Init(std::int16_t code, VolumeRecord& record);
  // Reading runs the whole conversion.
  static bool Exchange(VolumeRecord& record, OldFormatStream& stream);
};

// The trimmed faces of a volume, added to the import and to bodies: each
// face whose trims all lie on edges is bound by those edges (hidden and
// linked to it); one with a trim on no edge is bound by its trims; an
// untrimmed kernel surface is copied. trims[p] belongs to faces[p].
void BuildVolume(zolList* edges, zolList* faces, const std::vector<zolList*>& trims, zolList* bodies);
// The first edge on which the trim lies at t = 0.5 and at 0, 0.1 ... 0.9;
// null when none does.
EntData* FindMatchingEdge(zolList* edges, EntData* trim, EntData* surface);
// Whether the surface point at the trim's (x, y) at t lies within 1e-6 of
// the edge in x, y and z.
bool TrimCurveOnEdge(double t, EntData* trim, EntData* edge, EntData* surface);
// The bodies healed into one solid added to the import, the bodies hidden
// and linked to it, the solid with the volume record's import tag word;
// false (nothing made) when the heal fails.
bool HealVolume(zolList* bodies, std::int32_t tagWord);

}  // namespace tarvex
