/*
 * Builds 64 pools with slots of 16, 32 and so on up to 1024 bytes, in the order SizeIndex counts.
 */
#include "base/PooledNew.h"

#include <utility>

namespace pooled_new {
namespace {

template <std::size_t... I>
std::array<SlotPool, kSizeCount> MakePools(std::index_sequence<I...>) {
  return {SlotPool((I + 1) * kGrain, 16, 1024)...};
}

}  // namespace

SizePools::SizePools() : pools_(MakePools(std::make_index_sequence<kSizeCount>{})) {}

}  // namespace pooled_new
