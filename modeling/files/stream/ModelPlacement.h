#pragma once
// The containers of the PDF options block: placement records, their lists,
// and ordered sets of 16-bit values with their lists.
#include <cstdint>
#include <set>
#include <vector>

#include "files/stream/ModelStream.h"

struct PlacementRecord {
  double values[6] = {};
  bool flagA = false;
  bool flagB = true;
  std::int32_t number = 0;

  bool operator==(const PlacementRecord&) const = default;
};

using ShortSet = std::set<std::int16_t>;

short ModelWritePlacement(ModelStream* stream, short kind, const PlacementRecord& record);
// A record whose tag is not 1 leaves the record as it was and reads no further.
short ModelReadPlacement(ModelStream* stream, short kind, PlacementRecord& record);
short ModelWritePlacementList(ModelStream* stream, short kind, const std::vector<PlacementRecord>& list);
short ModelReadPlacementList(ModelStream* stream, short kind, std::vector<PlacementRecord>& list);
short ModelWriteShortSet(ModelStream* stream, short kind, const ShortSet& set);
short ModelReadShortSet(ModelStream* stream, short kind, ShortSet& set);
short ModelWriteShortSetList(ModelStream* stream, short kind, const std::vector<ShortSet>& list);
short ModelReadShortSetList(ModelStream* stream, short kind, std::vector<ShortSet>& list);
