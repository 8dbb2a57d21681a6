/*
 * Packs a base and a generation into one int, unpacks it again, and draws new bases from a
 * process-wide counter. Encoding and decoding must stay exact inverses, as stored ids are read
 * back through them. The counter holds a base rather than an id, so raising it decodes the id
 * first.
 */
#include "acis/TopologyIdCodes.h"

#include <limits>

namespace {

constexpr int kExtendedSlot = kTopologyIdMaxGeneration + 1;
// Works out to 21474835, the last base whose generation 99 still fits a 32-bit int.
constexpr int kLargestBase =
    kTopologyIdBlock - 1 + (std::numeric_limits<int>::max() - kTopologyIdExtended) / kExtendedSlot;

int gNextBase = 1;

}  // namespace

int EncodeTopologyId(int base, int generation) {
  if (base < 1 || base > kLargestBase || generation < 0 || generation > kTopologyIdMaxGeneration) return -1;
  // Base 42 with generation 3 gives 300042, which decodes by remainder and quotient to 42 and 3.
  if (base < kTopologyIdBlock) return base + generation * kTopologyIdBlock;
  return kTopologyIdExtended + (base - kTopologyIdBlock) * kExtendedSlot + generation;
}

TopologyIdParts DecodeTopologyId(int id) {
  if (id < 1) return {};
  if (id < kTopologyIdBlock) return {id, 0};
  if (id < kTopologyIdExtended) {
    const int base = id % kTopologyIdBlock;
    // A multiple of the block, such as 300000, has no base and is no id.
    if (base == 0) return {};
    return {base, id / kTopologyIdBlock};
  }
  const int offset = id - kTopologyIdExtended;
  return {kTopologyIdBlock + offset / kExtendedSlot, offset % kExtendedSlot};
}

int PeekTopologyIdCounter() { return EncodeTopologyId(gNextBase, 0); }

int TakeTopologyId() { return EncodeTopologyId(gNextBase++, 0); }

void ResetTopologyIdCounter() { gNextBase = 1; }

void RaiseTopologyIdCounter(int id) {
  const TopologyIdParts parts = DecodeTopologyId(id);
  if (parts.base >= gNextBase) gNextBase = parts.base + 1;
}
