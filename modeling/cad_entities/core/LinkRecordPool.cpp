#include <cstddef>
#include <new>

#include "cad_entities/core/LinkRecord.h"

// Address-sanitized builds keep one allocation a record, so that a record
// used after it was freed or never freed is still found.
#if defined(__SANITIZE_ADDRESS__)
#define ZOL_LINK_RECORDS_ONE_BY_ONE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOL_LINK_RECORDS_ONE_BY_ONE 1
#endif
#endif

#ifndef ZOL_LINK_RECORDS_ONE_BY_ONE
namespace {

constexpr std::size_t kSlotsPerBlock = 4096;

union Slot {
  Slot* next;
  alignas(LinkRecord) unsigned char bytes[sizeof(LinkRecord)];
};

// Each thread takes records from blocks of its own; a record freed on
// another thread joins that thread's free slots. Blocks are never given
// back, and each holds the one taken before it in its first slot. Nothing
// here is destroyed at exit: entities held in statics drop their links at
// exit.
struct RecordPool {
  Slot* free;
  Slot* fresh;
  Slot* freshEnd;
  Slot* blocks;

  void* Take() {
    if (free) {
      Slot* slot = free;
      free = slot->next;
      // Slots freed by a deletion lie scattered: the next one is fetched
      // while this one is filled, not when it is taken.
      if (free) __builtin_prefetch(free, 1);
      return slot;
    }
    if (fresh == freshEnd) {
      auto* block = static_cast<Slot*>(::operator new(sizeof(Slot) * kSlotsPerBlock, std::nothrow));
      if (!block) return nullptr;
      block->next = blocks;
      blocks = block;
      fresh = block + 1;
      freshEnd = block + kSlotsPerBlock;
    }
    return fresh++;
  }

  void Give(void* record) {
    auto* slot = static_cast<Slot*>(record);
    slot->next = free;
    free = slot;
  }
};

thread_local constinit RecordPool gPool{};

}  // namespace
#endif

void* LinkRecord::operator new(std::size_t size, const std::nothrow_t&) noexcept {
#ifdef ZOL_LINK_RECORDS_ONE_BY_ONE
  return ::operator new(size, std::nothrow);
#else
  (void)size;
  return gPool.Take();
#endif
}

void* LinkRecord::operator new(std::size_t size) {
  void* record = operator new(size, std::nothrow);
  if (!record) throw std::bad_alloc();
  return record;
}

void LinkRecord::operator delete(void* record) noexcept {
  if (!record) return;
#ifdef ZOL_LINK_RECORDS_ONE_BY_ONE
  ::operator delete(record);
#else
  gPool.Give(record);
#endif
}
