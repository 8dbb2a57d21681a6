#pragma once
// A set of pointers kept in one open-addressed table: no allocation per
// member, so that filling and emptying it for a selection of a whole
// document costs little more than a walk over the members.
#include <cstddef>
#include <cstdint>
#include <vector>

class PointerSet {
 public:
  bool Contains(const void* p) const { return p && Find(p) != kNone; }
  // True when the pointer was not a member yet. Null is never a member.
  bool Insert(const void* p) {
    if (!p) return false;
    if ((used_ + 1) * 4 > slots_.size() * 3) Grow((count_ + 1) * 2);
    std::size_t i = Home(p), tomb = kNone;
    for (;; i = (i + 1) & (slots_.size() - 1)) {
      const void* s = slots_[i];
      if (s == p) return false;
      if (s == Tombstone()) {
        if (tomb == kNone) tomb = i;
        continue;
      }
      if (!s) break;
    }
    if (tomb != kNone) {
      i = tomb;
    } else {
      ++used_;
    }
    slots_[i] = p;
    ++count_;
    return true;
  }
  // True when the pointer was a member.
  bool Erase(const void* p) {
    const std::size_t i = p ? Find(p) : kNone;
    if (i == kNone) return false;
    slots_[i] = Tombstone();
    --count_;
    return true;
  }
  // A large table that was little used is given back rather than wiped.
  void Clear() {
    if (slots_.size() > kKeptSlots && count_ < slots_.size() / 16)
      std::vector<const void*>().swap(slots_);
    else
      slots_.assign(slots_.size(), nullptr);
    count_ = used_ = 0;
  }
  // Room for that many members without growing.
  void Reserve(std::size_t n) {
    if ((n + 1) * 4 > slots_.size() * 3) Grow(n);
  }
  std::size_t Size() const { return count_; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::size_t kKeptSlots = 4096;
  static const void* Tombstone() { return reinterpret_cast<const void*>(std::uintptr_t{1}); }

  std::size_t Home(const void* p) const {
    // Fibonacci hashing of the address without its alignment bits.
    const std::uint64_t h = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) >> 3) *
                            0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (slots_.size() - 1);
  }
  std::size_t Find(const void* p) const {
    if (slots_.empty()) return kNone;
    for (std::size_t i = Home(p);; i = (i + 1) & (slots_.size() - 1)) {
      const void* s = slots_[i];
      if (s == p) return i;
      if (!s) return kNone;
    }
  }
  // A table for at least n members at three quarters full; tombstones go.
  void Grow(std::size_t n) {
    std::size_t size = 16;
    while (size * 3 < (n + 1) * 4) size *= 2;
    std::vector<const void*> old;
    old.swap(slots_);
    slots_.assign(size, nullptr);
    count_ = used_ = 0;
    for (const void* s : old)
      if (s && s != Tombstone()) Insert(s);
  }

  std::vector<const void*> slots_;
  std::size_t count_ = 0;  // members
  std::size_t used_ = 0;   // members and tombstones
};
