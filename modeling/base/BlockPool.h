#pragma once
// Room for many small objects of one type, carved from blocks in the order it
// is asked for: objects made one after the other lie next to each other, so a
// walk in that order reads memory straight through. A slot given back goes on
// a free list and is handed out again before a block is touched; a slot's
// address never changes while it is in use. Blocks grow from a few slots to a
// fixed largest size, so that small pools stay small.
//
// The pool hands out raw room only: the owner constructs into it and, before
// giving a slot back, ends its object's life (a trivially destructible type
// needs nothing).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZOL_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZOL_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ZOL_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ZOL_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

template <class T, std::size_t FirstBlockSlots = 16, std::size_t LargestBlockSlots = 1024>
class BlockPool {
  static_assert(FirstBlockSlots > 0 && FirstBlockSlots <= LargestBlockSlots);

 public:
  BlockPool() = default;
  ~BlockPool() { Release(); }
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // Room for one T, or null when memory ran out (nothing changed then).
  void* Take() {
    if (free_) {
      FreeSlot* slot = free_;
      ZOL_POOL_UNPOISON(slot, kSlotBytes);
      free_ = slot->next;
      ++inUse_;
      return slot;
    }
    if (next_ == end_ && !AddBlock()) return nullptr;
    std::byte* slot = next_;
    next_ += kSlotBytes;
    ZOL_POOL_UNPOISON(slot, kSlotBytes);
    ++inUse_;
    return slot;
  }

  // Takes back a slot this pool handed out; its object's life has ended.
  // The last slot given back frees every block.
  void Give(void* room) {
    if (!room) return;
    auto* slot = ::new (room) FreeSlot{free_};
    free_ = slot;
    ZOL_POOL_POISON(room, kSlotBytes);
    if (--inUse_ == 0) Release();
  }

  // Frees every block: each slot handed out becomes invalid.
  void Release() {
    for (std::size_t i = 0; i < blocks_.size(); ++i) ZOL_POOL_UNPOISON(blocks_[i].get(), BlockSlots(i) * kSlotBytes);
    blocks_.clear();
    free_ = nullptr;
    next_ = end_ = nullptr;
    inUse_ = 0;
  }

  std::size_t InUse() const { return inUse_; }
  // Whether room lies in one of this pool's blocks.
  bool Holds(const void* room) const {
    const auto* p = static_cast<const std::byte*>(room);
    const std::less<const std::byte*> before;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      const std::byte* start = blocks_[i].get();
      if (!before(p, start) && before(p, start + BlockSlots(i) * kSlotBytes)) return true;
    }
    return false;
  }
  // Slots in all blocks, used or not.
  std::size_t Capacity() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < blocks_.size(); ++i) n += BlockSlots(i);
    return n;
  }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  static constexpr std::size_t kSlotAlign = std::max(alignof(T), alignof(FreeSlot));
  static constexpr std::size_t kSlotBytes = (std::max(sizeof(T), sizeof(FreeSlot)) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;
  static_assert(kSlotAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  struct BlockFree {
    void operator()(std::byte* p) const { ::operator delete(static_cast<void*>(p)); }
  };
  using Block = std::unique_ptr<std::byte, BlockFree>;

  static std::size_t BlockSlots(std::size_t index) {
    std::size_t n = FirstBlockSlots;
    for (std::size_t i = 0; i < index && n < LargestBlockSlots; ++i) n *= 2;
    return std::min(n, LargestBlockSlots);
  }

  bool AddBlock() {
    if (blocks_.size() == blocks_.capacity()) {
      try {
        blocks_.reserve(std::max<std::size_t>(8, blocks_.size() * 2));
      } catch (const std::bad_alloc&) {
        return false;
      } catch (const std::length_error&) {
        return false;
      }
    }
    const std::size_t bytes = BlockSlots(blocks_.size()) * kSlotBytes;
    auto* room = static_cast<std::byte*>(::operator new(bytes, std::nothrow));
    if (!room) return false;
    blocks_.emplace_back(room);
    ZOL_POOL_POISON(room, bytes);
    next_ = room;
    end_ = room + bytes;
    return true;
  }

  std::vector<Block> blocks_;
  FreeSlot* free_ = nullptr;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t inUse_ = 0;
};

#undef ZOL_POOL_POISON
#undef ZOL_POOL_UNPOISON
