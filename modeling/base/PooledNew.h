#pragma once
// Class-level new and delete for objects made and freed by the hundred
// thousand, such as entities and their parts: an object takes its room from
// a pool of slots of its size (rounded up to 16 bytes), kept for the
// whole run, so that freeing one is a mark in the pool's map of free slots
// instead of a return to the heap, and objects made one after the other lie
// next to each other. A class opts in by deriving from PooledNew<Itself>; its derived
// classes share the pools, each size its own. Deleting through a base needs
// a virtual destructor, as always. Objects larger than the largest slot take
// heap room. Only for objects made and freed on the document's thread.
//
// Sanitizer builds take plain heap room for each object instead, so that a
// leaked or freed object is reported for itself.
#include <array>
#include <cstddef>
#include <new>

#include "base/BlockPool.h"

namespace pooled_new {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kSizeCount = kLargestPooled / kGrain;

// A pool for each size of slot, the smallest first.
class SizePools {
 public:
  SizePools();
  SlotPool& operator[](std::size_t index) { return pools_[index]; }
  SlotPool* begin() { return pools_.data(); }
  SlotPool* end() { return pools_.data() + pools_.size(); }

 private:
  std::array<SlotPool, kSizeCount> pools_;
};

// The pools of Owner's objects. Never destroyed: an object freed during
// exit, after the statics are gone, still finds its pool. The last object
// given back to a pool frees its room.
template <class Owner>
SizePools& PoolsOf() {
  static auto* pools = new SizePools;
  return *pools;
}

constexpr std::size_t SizeIndex(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

// Heap room for what no pool takes. Kept out of line: seeing the plain
// operators inside the class ones, the compiler would take a delete after a
// throwing constructor for a mismatched pair.
[[gnu::noinline]] inline void* HeapRoom(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }
[[gnu::noinline]] inline void FreeHeapRoom(void* room) noexcept { ::operator delete(room); }

}  // namespace pooled_new

template <class Owner>
class PooledNew {
 public:
  static void* operator new(std::size_t size) {
    if (void* room = Take(size)) return room;
    throw std::bad_alloc();
  }
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
  static void operator delete(void* room, std::size_t size) noexcept {
    if (!room) return;
    --live_;
#if defined(__SANITIZE_ADDRESS__)
    (void)size;
    pooled_new::FreeHeapRoom(room);
#else
    if (size > pooled_new::kLargestPooled)
      pooled_new::FreeHeapRoom(room);
    else
      pooled_new::PoolsOf<Owner>()[pooled_new::SizeIndex(size)].Give(room);
#endif
  }
  // Called when a constructor throws after the nothrow form, which tells no
  // size: the pool that holds the room is looked for.
  static void operator delete(void* room, const std::nothrow_t&) noexcept {
    if (!room) return;
    --live_;
#if !defined(__SANITIZE_ADDRESS__)
    for (SlotPool& pool : pooled_new::PoolsOf<Owner>()) {
      if (pool.Holds(room)) {
        pool.Give(room);
        return;
      }
    }
#endif
    pooled_new::FreeHeapRoom(room);
  }

  // Objects of the class and its derived classes alive now.
  static std::size_t Live() { return live_; }

 private:
  static void* Take(std::size_t size) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    void* room = pooled_new::HeapRoom(size);
#else
    void* room = size > pooled_new::kLargestPooled ? pooled_new::HeapRoom(size)
                                                   : pooled_new::PoolsOf<Owner>()[pooled_new::SizeIndex(size)].Take();
#endif
    if (room) ++live_;
    return room;
  }

  static inline std::size_t live_ = 0;
};
