#pragma once
// One record of an entity's chain of links. Links come in pairs: a
// direction-1 record on the parent pointing to the child and a direction-2
// record on the child pointing to the parent, sharing kind, id and flag.
#include <cstddef>
#include <cstdint>
#include <new>

class EntData;

namespace LinkDirection {
constexpr std::uint8_t kToChild = 1;
constexpr std::uint8_t kToParent = 2;
}  // namespace LinkDirection

namespace LinkFlag {
constexpr std::uint8_t kDependency = 1;
constexpr std::uint8_t kReference = 2;
constexpr std::uint8_t kSharedReference = 3;
constexpr std::uint8_t kFeatureHistory = 4;
}  // namespace LinkFlag

struct LinkRecord {
  std::uint8_t kind = 0;
  std::uint8_t direction = 0;
  std::uint8_t flag = 1;
  // Run-time only, never written: set on the first record of a chain whose
  // end the link manager keeps (LinkChainEnd.h).
  bool endKept = false;
  std::int16_t linkId = 0;
  EntData* other = nullptr;
  std::int32_t otherId = 0;
  std::int16_t dataLength = 0;
  std::uint8_t* data = nullptr;
  LinkRecord* next = nullptr;

  // Records come from blocks of many rather than one allocation each: a
  // group of many pieces holds two records a piece (LinkRecordPool.cpp).
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* record) noexcept;
};
