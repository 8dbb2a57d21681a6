#pragma once
// A growable array of plain values for mesh geometry. It grows in place
// where the allocator can extend its block (large blocks are remapped rather
// than copied), which keeps appending a million faces one at a time close to
// the cost of filling an array sized in advance. Allocation failures throw
// std::bad_alloc, as the standard containers do.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <typename T>
class MeshArray {
  static_assert(std::is_trivially_copyable_v<T>, "mesh arrays hold plain values");

 public:
  MeshArray() = default;
  ~MeshArray() { std::free(data_); }
  MeshArray(const MeshArray& other) { *this = other; }
  MeshArray& operator=(const MeshArray& other) {
    if (this == &other) return *this;
    MeshArray copy;
    copy.reserve(other.size_);
    if (other.size_) std::memcpy(copy.data_, other.data_, other.size_ * sizeof(T));
    copy.size_ = other.size_;
    swap(copy);
    return *this;
  }
  MeshArray(MeshArray&& other) noexcept { swap(other); }
  MeshArray& operator=(MeshArray&& other) noexcept {
    swap(other);
    return *this;
  }

  void swap(MeshArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  void reserve(std::size_t n) {
    if (n <= capacity_) return;
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* grown = std::realloc(data_, n * sizeof(T));
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    capacity_ = n;
  }
  // New entries are value-initialised.
  void resize(std::size_t n) {
    reserve(n);
    for (std::size_t i = size_; i < n; ++i) new (data_ + i) T();
    size_ = n;
  }
  void clear() { size_ = 0; }
  void push_back(const T& value) {
    if (size_ == capacity_) reserve(capacity_ ? 2 * capacity_ : 16);
    data_[size_++] = value;
  }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
