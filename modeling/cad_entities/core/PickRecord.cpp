/*
 * Grows, copies and edits the hit list of a pick record. Failure to allocate is answered with
 * false, so callers need no exception handling.
 */
#include <algorithm>
#include <new>
#include <stdexcept>

#include "cad_entities/core/EntPick.h"

bool PickRecord::ReserveHits(std::size_t slots) {
  if (Hits.size() >= slots) return true;
  try {
    Hits.resize(slots, -1);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Both allocating steps come before the plain assignments, so a false answer leaves the
// destination's entity, kind and count as they were, though its hit list may have grown.
bool PickRecord::Copy(const PickRecord& source, PickRecord* destination) {
  if (!destination || destination == &source) return destination != nullptr;
  if (!destination->ReserveHits(source.Hits.size())) return false;
  try {
    destination->HitPoints.Assign(source.HitPoints);
  } catch (const std::bad_alloc&) {
    return false;
  }
  destination->Entity = source.Entity;
  destination->HitParams[0] = source.HitParams[0];
  destination->HitParams[1] = source.HitParams[1];
  destination->Kind = source.Kind;
  destination->Highlight = source.Highlight;
  // A count that disagrees with the stored slots is clamped: 5 with 3 slots copies 3 hits and
  // stores 3.
  const std::size_t used =
      std::min(static_cast<std::size_t>(std::max(source.HitCount, 0)), source.Hits.size());
  std::copy_n(source.Hits.begin(), used, destination->Hits.begin());
  std::fill(destination->Hits.begin() + static_cast<std::ptrdiff_t>(used), destination->Hits.end(), -1);
  destination->HitCount = static_cast<std::int32_t>(used);
  return true;
}

// The index is a value to search for, not a position: removing 7 from {4, 7, 9} leaves {4, 9, -1}
// and a count of 2.
std::int16_t PickRecord::RemoveHit(PickRecord* record, std::int32_t index) {
  if (!record || index < 0 || record->HitCount <= 0) return 0;
  const auto end = record->Hits.begin() + std::min<std::ptrdiff_t>(record->HitCount, std::ssize(record->Hits));
  const auto at = std::find(record->Hits.begin(), end, index);
  if (at == end) return 0;
  std::move(at + 1, end, at);
  *(end - 1) = -1;
  --record->HitCount;
  return 1;
}
