#pragma once
// Room for many small objects of one type, carved from blocks in the order it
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
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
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
    if (carved_ != inUse_) return TakeFree();
    if (next_ == end_ && !AddBlock()) return nullptr;
    std::byte* slot = next_;
    next_ += kSlotBytes;
    ZOL_POOL_UNPOISON(slot, kSlotBytes);
    ++carved_;
    ++inUse_;
    return slot;
  }

  // Takes back a slot this pool handed out; its object's life has ended.
  // Room that is not this pool's, or a slot already given back, is left
  // alone. The last slot given back frees every block.
  void Give(void* room) {
    if (!room) return;
    const std::uintptr_t p = Address(static_cast<const std::byte*>(room));
    if (p - givenStart_ >= givenBytes_ && !FindGivenBlock(p)) return;
    const std::size_t slot = (p - givenStart_) / kSlotBytes;
    const std::size_t word = givenFirstWord_ + slot / 64;
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (freeBits_[word] & bit) return;
    freeBits_[word] |= bit;
    firstFreeWord_ = std::min(firstFreeWord_, word);
    ZOL_POOL_POISON(room, kSlotBytes);
    if (--inUse_ == 0) Release();
  }

  // Frees every block: each slot handed out becomes invalid.
  [[gnu::noinline]] void Release() {
    for (const Block& block : blocks_) ZOL_POOL_UNPOISON(block.room.get(), block.slots * kSlotBytes);
    blocks_.clear();
    byAddress_.clear();
    freeBits_.clear();
    next_ = end_ = nullptr;
    inUse_ = carved_ = 0;
    firstFreeWord_ = 0;
    givenStart_ = givenBytes_ = givenFirstWord_ = 0;
    takenBlock_ = 0;
  }

  std::size_t InUse() const { return inUse_; }
  // Whether room lies in one of this pool's blocks.
  bool Holds(const void* room) const { return BlockOf(Address(static_cast<const std::byte*>(room))) != kNoBlock; }
  // Slots in all blocks, used or not.
  std::size_t Capacity() const {
    std::size_t n = 0;
    for (const Block& block : blocks_) n += block.slots;
    return n;
  }

 private:
  static constexpr std::size_t kSlotAlign = alignof(T);
  static constexpr std::size_t kSlotBytes = (sizeof(T) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;
  static_assert(kSlotAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  static constexpr std::size_t kNoBlock = ~std::size_t{0};

  struct BlockFree {
    void operator()(std::byte* p) const { ::operator delete(static_cast<void*>(p)); }
  };
  struct Block {
    std::unique_ptr<std::byte, BlockFree> room;
    std::size_t slots = 0;
    // Where the block's map of free slots starts in freeBits_.
    std::size_t firstWord = 0;
  };

  static std::size_t BlockSlots(std::size_t index) {
    std::size_t n = FirstBlockSlots;
    for (std::size_t i = 0; i < index && n < LargestBlockSlots; ++i) n *= 2;
    return std::min(n, LargestBlockSlots);
  }
  static std::size_t Words(std::size_t slots) { return (slots + 63) / 64; }
  static std::uintptr_t Address(const std::byte* p) { return reinterpret_cast<std::uintptr_t>(p); }
  static std::uintptr_t Start(const Block& block) { return Address(block.room.get()); }

  // For searches of byAddress_: whether an address lies before a block.
  auto Before() const {
    return [this](std::uintptr_t a, std::size_t block) { return a < Start(blocks_[block]); };
  }

  // The block that holds p, or kNoBlock.
  std::size_t BlockOf(std::uintptr_t p) const {
    const auto after = std::upper_bound(byAddress_.begin(), byAddress_.end(), p, Before());
    if (after == byAddress_.begin()) return kNoBlock;
    const std::size_t index = *(after - 1);
    return p - Start(blocks_[index]) < blocks_[index].slots * kSlotBytes ? index : kNoBlock;
  }

  [[gnu::noinline]] bool FindGivenBlock(std::uintptr_t p) {
    const std::size_t index = BlockOf(p);
    if (index == kNoBlock) return false;
    givenStart_ = Start(blocks_[index]);
    givenBytes_ = blocks_[index].slots * kSlotBytes;
    givenFirstWord_ = blocks_[index].firstWord;
    return true;
  }

  [[gnu::noinline]] void* TakeFree() {
    std::size_t word = firstFreeWord_;
    while (freeBits_[word] == 0) ++word;
    firstFreeWord_ = word;
    if (!HoldsWord(blocks_[takenBlock_], word))
      takenBlock_ = static_cast<std::size_t>(
          std::upper_bound(blocks_.begin(), blocks_.end(), word,
                           [](std::size_t w, const Block& block) { return w < block.firstWord; }) -
          blocks_.begin() - 1);
    const Block& block = blocks_[takenBlock_];
    const std::size_t slot = (word - block.firstWord) * 64 + static_cast<std::size_t>(std::countr_zero(freeBits_[word]));
    freeBits_[word] &= freeBits_[word] - 1;
    ++inUse_;
    std::byte* room = block.room.get() + slot * kSlotBytes;
    ZOL_POOL_UNPOISON(room, kSlotBytes);
    return room;
  }
  static bool HoldsWord(const Block& block, std::size_t word) {
    return word >= block.firstWord && word < block.firstWord + Words(block.slots);
  }

  bool AddBlock() {
    const std::size_t slots = BlockSlots(blocks_.size());
    const std::size_t words = freeBits_.size();
    try {
      if (blocks_.size() == blocks_.capacity()) blocks_.reserve(std::max<std::size_t>(8, blocks_.size() * 2));
      if (byAddress_.size() == byAddress_.capacity()) byAddress_.reserve(std::max<std::size_t>(8, byAddress_.size() * 2));
      freeBits_.resize(words + Words(slots));
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    auto* room = static_cast<std::byte*>(::operator new(slots * kSlotBytes, std::nothrow));
    if (!room) {
      freeBits_.resize(words);
      return false;
    }
    Block& block = blocks_.emplace_back();
    block.room.reset(room);
    block.slots = slots;
    block.firstWord = words;
    const std::size_t index = blocks_.size() - 1;
    byAddress_.insert(std::upper_bound(byAddress_.begin(), byAddress_.end(), Address(room), Before()), index);
    ZOL_POOL_POISON(room, slots * kSlotBytes);
    next_ = room;
    end_ = room + slots * kSlotBytes;
    return true;
  }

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
  std::size_t givenFirstWord_ = 0;
  std::size_t takenBlock_ = 0;
};

#undef ZOL_POOL_POISON
#undef ZOL_POOL_UNPOISON
