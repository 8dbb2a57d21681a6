/*
 * Hands out slots of one size and tracks those given back in a bit map. Fresh room between next_
 * and end_ is used only while no returned slot is waiting, which is when carved_ equals inUse_.
 * blocks_ keeps the order of creation, which is also the order of the blocks' words in freeBits_,
 * while byAddress_ leads from a pointer to its block.
 */
#include "base/BlockPool.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

std::size_t Words(std::size_t slots) { return (slots + 63) / 64; }

// The inverse of an odd number modulo 2^64, by Newton's steps: each doubles
// the bits that are right, and x itself is right in the lowest three.
std::size_t OddInverse(std::size_t odd) {
  // The right bits go 3, 6, 12, 24, 48, 96, so five steps cover 64.
  std::size_t inverse = odd;
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

}  // namespace

void SlotPool::BlockFree::operator()(std::byte* p) const { ::operator delete(static_cast<void*>(p)); }

// The slot size is split into a power of two and an odd part, so that Give can divide by a shift
// and a multiplication. 24 bytes give shift 3 and odd part 3; offset 48 becomes 6 times the
// inverse of 3, which is slot 2.
SlotPool::SlotPool(std::size_t slotBytes, std::size_t firstBlockSlots, std::size_t largestBlockSlots)
    : slotBytes_(slotBytes),
      firstBlockSlots_(firstBlockSlots),
      largestBlockSlots_(largestBlockSlots),
      slotShift_(static_cast<unsigned>(std::countr_zero(slotBytes))),
      slotLowMask_((std::uintptr_t{1} << slotShift_) - 1),
      slotInverse_(OddInverse(slotBytes >> slotShift_)) {
  if (slotBytes == 0 || firstBlockSlots == 0 || firstBlockSlots > largestBlockSlots)
    throw std::invalid_argument("SlotPool: no slot size or block sizes out of order");
}

void SlotPool::Release() {
  for (const Block& block : blocks_) ZOL_POOL_UNPOISON(block.room.get(), block.slots * slotBytes_);
  blocks_.clear();
  byAddress_.clear();
  freeBits_.clear();
  next_ = end_ = nullptr;
  inUse_ = carved_ = 0;
  firstFreeWord_ = 0;
  // With givenBytes_ at 0 no address passes Give's quick range test, so the next Give has to
  // search the blocks.
  givenStart_ = givenBytes_ = givenSlots_ = givenFirstWord_ = 0;
  takenBlock_ = 0;
}

bool SlotPool::Holds(const void* room) const {
  return BlockOf(Address(static_cast<const std::byte*>(room))) != blocks_.size();
}

std::size_t SlotPool::Capacity() const {
  std::size_t n = 0;
  for (const Block& block : blocks_) n += block.slots;
  return n;
}

// The block that holds p, or blocks_.size().
std::size_t SlotPool::BlockOf(std::uintptr_t p) const {
  // The last block starting at or before p is the only one that can hold it.
  const auto after = std::upper_bound(byAddress_.begin(), byAddress_.end(), p, Before());
  if (after == byAddress_.begin()) return blocks_.size();
  const std::size_t index = *(after - 1);
  const Block& block = blocks_[index];
  return p - Address(block.room.get()) < block.slots * slotBytes_ ? index : blocks_.size();
}

bool SlotPool::FindGivenBlock(std::uintptr_t p) {
  const std::size_t index = BlockOf(p);
  if (index == blocks_.size()) return false;
  const Block& block = blocks_[index];
  givenStart_ = Address(block.room.get());
  givenBytes_ = block.slots * slotBytes_;
  givenSlots_ = block.slots;
  givenFirstWord_ = block.firstWord;
  return true;
}

// Needs a set bit somewhere in freeBits_, or the scan would not stop; Take calls this only when
// carved_ and inUse_ differ.
void* SlotPool::TakeFree() {
  std::size_t word = firstFreeWord_;
  while (freeBits_[word] == 0) ++word;
  firstFreeWord_ = word;
  const auto holdsWord = [word](const Block& block) {
    return word >= block.firstWord && word < block.firstWord + Words(block.slots);
  };
  if (!holdsWord(blocks_[takenBlock_]))
    takenBlock_ = static_cast<std::size_t>(
        std::upper_bound(blocks_.begin(), blocks_.end(), word,
                         [](std::size_t w, const Block& block) { return w < block.firstWord; }) -
        blocks_.begin() - 1);
  const Block& block = blocks_[takenBlock_];
  // With firstWord 2, word 3 and lowest set bit 5, this is slot 64 + 5 = 69 of the block.
  const std::size_t slot = (word - block.firstWord) * 64 + static_cast<std::size_t>(std::countr_zero(freeBits_[word]));
  freeBits_[word] &= freeBits_[word] - 1;
  ++inUse_;
  std::byte* room = block.room.get() + slot * slotBytes_;
  ZOL_POOL_UNPOISON(room, slotBytes_);
  return room;
}

bool SlotPool::AddBlock() {
  std::size_t slots = firstBlockSlots_;
  for (std::size_t i = 0; i < blocks_.size() && slots < largestBlockSlots_; ++i) slots *= 2;
  slots = std::min(slots, largestBlockSlots_);
  const std::size_t words = freeBits_.size();
  try {
    // The vectors grow before the block is allocated, so no later step can throw and leave the
    // pool half changed.
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(std::max<std::size_t>(8, blocks_.size() * 2));
    if (byAddress_.size() == byAddress_.capacity()) byAddress_.reserve(std::max<std::size_t>(8, byAddress_.size() * 2));
    // The new words are zero: fresh slots do not count as given back and are reached through next_
    // alone.
    freeBits_.resize(words + Words(slots));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  auto* room = static_cast<std::byte*>(::operator new(slots * slotBytes_, std::nothrow));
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
  ZOL_POOL_POISON(room, slots * slotBytes_);
  next_ = room;
  end_ = room + slots * slotBytes_;
  return true;
}
