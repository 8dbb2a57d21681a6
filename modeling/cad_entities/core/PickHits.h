#pragma once
// The hit indices of a pick record. The first kInline lie in the record
// itself, so that a list of records of a few hits each is one block of
// memory: making, clearing and moving records allocates nothing and reads
// no second place. Only a record grown past them keeps its hits on the
// heap. Used as a vector of indices whose iterators are pointers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

class PickHits {
 public:
  static constexpr std::size_t kInline = 10;

  PickHits() noexcept = default;
  // Throws std::bad_alloc or std::length_error, as the operations below that
  // grow.
  PickHits(std::size_t count, std::int32_t value) : PickHits() { assign(count, value); }
  PickHits(const PickHits& other) : PickHits() { CopyFrom(other); }
  PickHits(PickHits&& other) noexcept : PickHits() { Take(other); }
  PickHits& operator=(const PickHits& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  PickHits& operator=(PickHits&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  ~PickHits() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  static constexpr std::size_t max_size() { return std::numeric_limits<std::uint32_t>::max(); }

  std::int32_t* data() { return OnHeap() ? heap_ : inline_; }
  const std::int32_t* data() const { return OnHeap() ? heap_ : inline_; }
  std::int32_t* begin() { return data(); }
  std::int32_t* end() { return data() + size_; }
  const std::int32_t* begin() const { return data(); }
  const std::int32_t* end() const { return data() + size_; }
  std::int32_t& operator[](std::size_t i) { return data()[i]; }
  const std::int32_t& operator[](std::size_t i) const { return data()[i]; }
  std::int32_t& front() { return data()[0]; }
  const std::int32_t& front() const { return data()[0]; }

  // Every hit set to value; the size stays.
  void fill(std::int32_t value) {
    // The inline room is filled whole: a fixed length needs no library call.
    if (OnHeap())
      std::fill_n(heap_, size_, value);
    else
      std::fill_n(inline_, kInline, value);
  }

  // `count` copies of value. When it has to grow and cannot, it throws and
  // the hits are unchanged.
  void assign(std::size_t count, std::int32_t value) {
    if (count > capacity_) Replace(Allocate(count), count, 0);
    size_ = static_cast<std::uint32_t>(count);
    std::fill_n(data(), count, value);
  }
  // Keeps the first `count` hits; new ones are value. When it has to grow
  // and cannot, it throws and the hits are unchanged.
  void resize(std::size_t count, std::int32_t value) {
    if (count > capacity_) Replace(Allocate(count), count, size_);
    if (count > size_) std::fill(data() + size_, data() + count, value);
    size_ = static_cast<std::uint32_t>(count);
  }

 private:
  bool OnHeap() const { return heap_ != nullptr; }

  static std::int32_t* Allocate(std::size_t count) {
    if (count > max_size()) throw std::length_error("PickHits");
    return new std::int32_t[count];
  }

  // Moves to the buffer of `capacity` slots, keeping the first `kept` hits
  // (the size becomes kept).
  void Replace(std::int32_t* buffer, std::size_t capacity, std::size_t kept) noexcept {
    std::copy_n(data(), kept, buffer);
    Release();
    heap_ = buffer;
    capacity_ = static_cast<std::uint32_t>(capacity);
    size_ = static_cast<std::uint32_t>(kept);
  }

  void CopyFrom(const PickHits& other) {
    if (other.size_ > capacity_) Replace(Allocate(other.size_), other.size_, 0);
    std::copy_n(other.data(), other.size_, data());
    size_ = other.size_;
  }

  // Expects this released; leaves other empty and inline.
  void Take(PickHits& other) noexcept {
    if (other.OnHeap())
      heap_ = std::exchange(other.heap_, nullptr);
    else
      std::copy_n(other.inline_, other.size_, inline_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, kInlineCapacity);
  }

  // Back to empty inline storage.
  void Release() noexcept {
    delete[] std::exchange(heap_, nullptr);
    capacity_ = kInlineCapacity;
    size_ = 0;
  }

  static constexpr std::uint32_t kInlineCapacity = static_cast<std::uint32_t>(kInline);

  std::int32_t* heap_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInlineCapacity;
  std::int32_t inline_[kInline];
};
