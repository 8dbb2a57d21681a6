#include "base/Memory.h"

#include <cstdlib>

#include "base/SystemMemory.h"

namespace {

MemoryHooks gMemoryHooks;

void RecordAllocationFailure() {
  if (gMemoryHooks.allocationFailed) gMemoryHooks.allocationFailed();
}

std::size_t BlockSize(int size) { return size < kMemMinimumBlock ? kMemMinimumBlock : static_cast<std::size_t>(size); }

}  // namespace

void MemSetHooks(const MemoryHooks& hooks) { gMemoryHooks = hooks; }

const MemoryHooks& MemHooks() { return gMemoryHooks; }

void* MemAlloc(int size, int /*tag*/) {
  void* block = std::malloc(BlockSize(size));
  if (!block) RecordAllocationFailure();
  return block;
}

void* MemRealloc(void* block, int size, int /*tag*/) {
  void* result = block ? std::realloc(block, BlockSize(size)) : std::malloc(BlockSize(size));
  if (!result) RecordAllocationFailure();
  return result;
}

void MemFree(void* block) {
  if (block) std::free(block);
}

bool MemCheckPtr(const void* result, const char* /*label*/) {
  if (result) return true;
  FreeMemoryReserve();
  gMemFailState = 2;
  return false;
}
