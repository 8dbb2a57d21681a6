/*
 * Stores placement records and sets of 16-bit values as plain sequences of typed values, in
 * whatever form the kind selects. A list or set is a 32-bit count followed by its members, and the
 * list functions hand each member to the function for a single one. Nothing in the stream names a
 * field, so each reader must take the values in its writer's order and with the same kind. Readers
 * weigh a count against the bytes left before they loop, and add to the container they are given
 * without clearing it.
 */
#include "files/stream/ModelPlacement.h"

#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kPlacementTag = 1;
// The smallest stored member of each list, in bytes: a count that promises
// more than the file holds is damage, not a reason to allocate.
constexpr long kMinPlacementBytes = 2;
constexpr long kMinSetBytes = 1;

// The product is taken in long long so that a large count cannot overflow where long has 32 bits.
// With 1000 bytes left and a minimum of 2, a count of 500 passes and 501 is refused.
bool CountFits(ModelStream* stream, std::int32_t count, long minBytes) {
  return count >= 0 && static_cast<long long>(count) * minBytes <= ModelBytesLeft(stream);
}

}  // namespace

short ModelWritePlacement(ModelStream* stream, short kind, const PlacementRecord& record) {
  if (!stream) return 0;
  short ok = ModelWriteShort(stream, kind, kPlacementTag);
  // A failed write clears ok, yet the remaining fields are still written.
  for (double value : record.values) ok &= ModelWriteDouble(stream, kind, value);
  ok &= ModelWriteBool(stream, kind, record.flagA);
  ok &= ModelWriteBool(stream, kind, record.flagB);
  ok &= ModelWriteInt(stream, kind, record.number);
  return ok;
}

short ModelReadPlacement(ModelStream* stream, short kind, PlacementRecord& record) {
  if (!stream) return 0;
  if (ModelReadShort(stream, kind) != kPlacementTag) return 0;
  // From here on the result is 1: it tells that the tag matched, while ModelReadPastEnd tells
  // whether the stream ended within the fields.
  for (double& value : record.values) value = ModelReadDouble(stream, kind);
  record.flagA = ModelReadBool(stream, kind);
  record.flagB = ModelReadBool(stream, kind);
  record.number = ModelReadInt(stream, kind);
  return 1;
}

short ModelWritePlacementList(ModelStream* stream, short kind, const std::vector<PlacementRecord>& list) {
  if (!stream) return 0;
  short ok = ModelWriteInt(stream, kind, static_cast<std::int32_t>(list.size()));
  for (const PlacementRecord& record : list) ok &= ModelWritePlacement(stream, kind, record);
  return ok;
}

short ModelReadPlacementList(ModelStream* stream, short kind, std::vector<PlacementRecord>& list) {
  if (!stream) return 0;
  const std::int32_t count = ModelReadInt(stream, kind);
  if (!CountFits(stream, count, kMinPlacementBytes)) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    PlacementRecord record;
    // A record of another form leaves the rest of the list unreadable.
    if (!ModelReadPlacement(stream, kind, record)) return 0;
    // Records appended before a later one fails stay in the list, so a result of 0 does not mean
    // an unchanged list.
    list.push_back(record);
  }
  return 1;
}

short ModelWriteShortSet(ModelStream* stream, short kind, const ShortSet& set) {
  if (!stream) return 0;
  short ok = ModelWriteInt(stream, kind, static_cast<std::int32_t>(set.size()));
  // Members travel as 32-bit values although the set holds 16 bits; the reader must use
  // ModelReadLong to stay in step.
  for (std::int16_t member : set) ok &= ModelWriteLong(stream, kind, member);
  return ok;
}

short ModelReadShortSet(ModelStream* stream, short kind, ShortSet& set) {
  if (!stream) return 0;
  const std::int32_t count = ModelReadInt(stream, kind);
  if (!CountFits(stream, count, kMinSetBytes)) return 0;
  // Narrowing keeps the low 16 bits, so a stored 70000 would arrive as 4464. Equal members
  // collapse, which can leave the set smaller than count.
  for (std::int32_t i = 0; i < count; ++i) set.insert(static_cast<std::int16_t>(ModelReadLong(stream, kind)));
  return 1;
}

short ModelWriteShortSetList(ModelStream* stream, short kind, const std::vector<ShortSet>& list) {
  if (!stream) return 0;
  short ok = ModelWriteInt(stream, kind, static_cast<std::int32_t>(list.size()));
  for (const ShortSet& set : list) ok &= ModelWriteShortSet(stream, kind, set);
  return ok;
}

short ModelReadShortSetList(ModelStream* stream, short kind, std::vector<ShortSet>& list) {
  if (!stream) return 0;
  const std::int32_t count = ModelReadInt(stream, kind);
  // Even an empty set stores its own count, so one byte per set is a true lower bound.
  if (!CountFits(stream, count, kMinSetBytes)) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    ShortSet set;
    if (!ModelReadShortSet(stream, kind, set)) return 0;
    list.push_back(std::move(set));
  }
  return 1;
}
