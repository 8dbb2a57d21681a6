#pragma once
// A count per key in one flat array of slots (open addressing with linear
// probing): adding a key allocates nothing once the table has grown to the
// size in use, and emptying it takes constant time (the slots of an older
// generation count as empty). Meant for keys that are cheap to copy and
// compare, such as pointers and small structs of them.
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

// The hash of pointer keys. Objects made one after the other lie near each
// other in memory, and are mostly looked up in that order: within each 8 KB
// stretch the address keeps that order (so lookups stay in cache), while
// stretches are moved apart pseudo-randomly. Longer ordered runs would let
// objects made at a regular spacing share a few home slots once the run
// wraps around the table, and the probes grow long.
struct FlatPointerHash {
  template <class T>
  std::uint64_t operator()(const T* p) const noexcept {
    const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    return (a >> 4) + (a >> 13) * 0x9E3779B97F4A7C15ULL;
  }
};

// Hash answers a 64-bit value whose low bits pick the first slot tried.
template <class Key, class Hash>
class FlatCounter {
 public:
  // Adds one to the key's count. False, with nothing changed, only when the
  // table is full and could not grow.
  bool Add(const Key& key) {
    if (!Reserve(size_ + 1)) return false;
    std::size_t i = Home(key);
    for (;; i = Next(i)) {
      Slot& s = slots_[i];
      if (s.generation != generation_) {
        s = Slot{key, 1, generation_};
        ++size_;
        return true;
      }
      if (s.key == key) {
        ++s.count;
        return true;
      }
    }
  }

  // Adds the key with a count of one unless it is held: true when it was
  // added, false when it was held already (its count unchanged) or the table
  // could not grow. One probe does the check and the add.
  bool AddNew(const Key& key) {
    if (!Reserve(size_ + 1)) return false;
    for (std::size_t i = Home(key);; i = Next(i)) {
      Slot& s = slots_[i];
      if (s.generation != generation_) {
        s = Slot{key, 1, generation_};
        ++size_;
        return true;
      }
      if (s.key == key) return false;
    }
  }

  // Room for `keys` distinct keys, growing when needed; false when the table
  // could not grow that far (what it holds is kept). Adds of keys already
  // held and adds up to the number reserved then cannot fail.
  bool Reserve(std::size_t keys) {
    if (keys * 2 <= slots_.size()) return true;
    // One step to the size wanted: a large reservation ahead of a bulk add
    // fills and rehashes one table, not every size on the way to it.
    std::size_t size = slots_.empty() ? kFirstSize : slots_.size() * 2;
    while (keys * 2 > size && size <= (static_cast<std::size_t>(-1) >> 2)) size *= 2;
    // When that much cannot be had, the steps below go as far as they can.
    Grow(size);
    while (keys * 2 > slots_.size())
      if (!Grow(slots_.empty() ? kFirstSize : slots_.size() * 2)) return keys < slots_.size();
    return true;
  }

  // Takes one from the key's count; the key goes at zero. Nothing for a key
  // not held.
  void Remove(const Key& key) {
    const std::size_t at = Find(key);
    if (at == kNone) return;
    if (--slots_[at].count > 0) return;
    Erase(at);
  }

  std::int32_t CountOf(const Key& key) const {
    const std::size_t at = Find(key);
    return at == kNone ? 0 : slots_[at].count;
  }
  bool Contains(const Key& key) const { return Find(key) != kNone; }
  // The number of distinct keys held.
  std::size_t Size() const { return size_; }
  // Asks for the key's home slot ahead of an add or lookup; reads nothing.
  void Prefetch(const Key& key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(key)], 1);
  }

  // Drops every key; the slots stay for the next use.
  void Clear() {
    size_ = 0;
    if (++generation_ != 0) return;
    // After a full turn of generations old slots could look current again.
    for (Slot& s : slots_) s.generation = 0;
    generation_ = 1;
  }

 private:
  struct Slot {
    Key key{};
    std::int32_t count = 0;
    std::uint32_t generation = 0;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::size_t kFirstSize = 64;

  std::size_t Home(const Key& key) const {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(Hash{}(key)) & (slots_.size() - 1));
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  std::size_t Find(const Key& key) const {
    if (size_ == 0) return kNone;
    for (std::size_t i = Home(key);; i = Next(i)) {
      const Slot& s = slots_[i];
      if (s.generation != generation_) return kNone;
      if (s.key == key) return i;
    }
  }

  // Empties slot `hole` and moves later slots of the same run back, so that
  // every key stays reachable from its home without markers.
  void Erase(std::size_t hole) {
    --size_;
    for (std::size_t j = Next(hole);; j = Next(j)) {
      Slot& s = slots_[j];
      if (s.generation != generation_) break;
      const std::size_t home = Home(s.key);
      // The slot may move back when its home does not lie in (hole, j].
      const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      slots_[hole] = s;
      hole = j;
    }
    slots_[hole].generation = generation_ - 1;
  }

  bool Grow(std::size_t size) {
    std::vector<Slot> grown;
    try {
      grown.resize(size);
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    std::swap(grown, slots_);
    const std::uint32_t old = generation_;
    generation_ = 1;
    size_ = 0;
    for (const Slot& s : grown) {
      if (s.generation != old) continue;
      std::size_t i = Home(s.key);
      while (slots_[i].generation == generation_) i = Next(i);
      slots_[i] = Slot{s.key, s.count, generation_};
      ++size_;
    }
    return true;
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::uint32_t generation_ = 1;
};
