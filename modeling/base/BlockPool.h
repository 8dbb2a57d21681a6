#pragma once
// Room for many small objects of one size, carved from blocks in the order it
// is asked for: objects made one after the other lie next to each other, so a
// walk in that order reads memory straight through. A slot given back is
// marked in its block's map of free slots, never written itself, and the
// lowest free slot of the first block with one is handed out again before a
// block is touched; a slot's address never changes while it is in use.
// Blocks grow from a few slots to a fixed largest size, so that small pools
// stay small.
//
// Giving back writes nothing into the slot because objects are freed by the
// hundred thousand from memory the cache no longer holds: writing a free-list
// link into each would read and write back every slot.
//
// The pool hands out raw room only: the owner constructs into it and, before
// giving a slot back, ends its object's life (a trivially destructible type
// needs nothing).
//
// SlotPool does the work for a slot size given when it is made; BlockPool<T>
// is a SlotPool sized for T. Taking and giving back stay inline, the rest is
// out of line, so that a file using pools of many sizes compiles one pool.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZOL_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZOL_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ZOL_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ZOL_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

class SlotPool {
 public:
  // Slots of slotBytes (a multiple of the alignment of what they hold, at
  // most that of plain new); blocks of firstBlockSlots, doubling up to
  // largestBlockSlots.
  SlotPool(std::size_t slotBytes, std::size_t firstBlockSlots, std::size_t largestBlockSlots);
  ~SlotPool() { Release(); }
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  // Room for one slot, or null when memory ran out (nothing changed then).
  void* Take() {
    if (carved_ != inUse_) return TakeFree();
    if (next_ == end_ && !AddBlock()) return nullptr;
    std::byte* slot = next_;
    next_ += slotBytes_;
    ZOL_POOL_UNPOISON(slot, slotBytes_);
    ++carved_;
    ++inUse_;
    return slot;
  }

  // Takes back a slot this pool handed out; its object's life has ended.
  // Room that is not this pool's, or is not the start of a slot, or a slot
  // already given back, is left alone. The last slot given back frees every
  // block.
  void Give(void* room) {
    if (!room) return;
    const std::uintptr_t p = Address(static_cast<const std::byte*>(room));
    if (p - givenStart_ >= givenBytes_ && !FindGivenBlock(p)) return;
    const std::uintptr_t offset = p - givenStart_;
    // The slot's index by an exact division: the odd part of the slot size
    // has an inverse modulo 2^64. An offset that is no multiple of the size
    // lands outside the block.
    const std::size_t slot = (offset >> slotShift_) * slotInverse_;
    if ((offset & slotLowMask_) != 0 || slot >= givenSlots_) return;
    const std::size_t word = givenFirstWord_ + slot / 64;
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (freeBits_[word] & bit) return;
    freeBits_[word] |= bit;
    if (word < firstFreeWord_) firstFreeWord_ = word;
    ZOL_POOL_POISON(room, slotBytes_);
    if (--inUse_ == 0) Release();
  }

  // Frees every block: each slot handed out becomes invalid.
  void Release();

  std::size_t InUse() const { return inUse_; }
  // Whether room lies in one of this pool's blocks.
  bool Holds(const void* room) const;
  // Slots in all blocks, used or not.
  std::size_t Capacity() const;

 private:
  struct BlockFree {
    void operator()(std::byte* p) const;
  };
  struct Block {
    std::unique_ptr<std::byte, BlockFree> room;
    std::size_t slots = 0;
    // Where the block's map of free slots starts in freeBits_.
    std::size_t firstWord = 0;
  };

  static std::uintptr_t Address(const std::byte* p) { return reinterpret_cast<std::uintptr_t>(p); }
  // For searches of byAddress_: whether an address lies before a block.
  auto Before() const {
    return [this](std::uintptr_t a, std::size_t block) { return a < Address(blocks_[block].room.get()); };
  }

  std::size_t BlockOf(std::uintptr_t p) const;
  bool FindGivenBlock(std::uintptr_t p);
  void* TakeFree();
  bool AddBlock();

  std::size_t slotBytes_;
  std::size_t firstBlockSlots_;
  std::size_t largestBlockSlots_;
  unsigned slotShift_;
  std::uintptr_t slotLowMask_;
  std::size_t slotInverse_;

  std::vector<Block> blocks_;
  // Block indices in the order of their addresses.
  std::vector<std::size_t> byAddress_;
  // A bit per slot, set while the slot is given back; each block's bits in
  // turn, in the order the blocks were made.
  std::vector<std::uint64_t> freeBits_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t inUse_ = 0;
  // Slots ever handed out of the blocks' fresh room: those not in use are
  // given back.
  std::size_t carved_ = 0;
  // No word before this one has a bit set.
  std::size_t firstFreeWord_ = 0;
  // The block of the last slot given back (slots are mostly given back in
  // the order they were taken: the next one is likely in it), and that of
  // the last slot taken again.
  std::uintptr_t givenStart_ = 0;
  std::size_t givenBytes_ = 0;
  std::size_t givenSlots_ = 0;
  std::size_t givenFirstWord_ = 0;
  std::size_t takenBlock_ = 0;
};

template <class T, std::size_t FirstBlockSlots = 16, std::size_t LargestBlockSlots = 1024>
class BlockPool : public SlotPool {
  static_assert(FirstBlockSlots > 0 && FirstBlockSlots <= LargestBlockSlots);
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

 public:
  BlockPool() : SlotPool((sizeof(T) + alignof(T) - 1) / alignof(T) * alignof(T), FirstBlockSlots, LargestBlockSlots) {}
};
