// Lookups run on every press, hover and command: with a full table, finding
// a palette and hit-testing its buttons allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "ui/commands/PopUpClass.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// The address sanitizer keeps its own books on every allocation: under it
// the count is not taken. GCC names it with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZOL_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOL_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ZOL_UNDER_ADDRESS_SANITIZER
#define ZOL_COUNT_ALLOCATIONS 1
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

TEST(PaletteLookups, FindAndHitTestAllocateNothing) {
#ifndef ZOL_COUNT_ALLOCATIONS
  GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
  std::vector<std::unique_ptr<PopUpClass>> palettes;
  for (short g = 0; g < kPaletteTableSize; ++g) {
    auto p = std::make_unique<PopUpClass>(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
    p->SetButtonSize(0, 30, 24);
    for (short i = 0; i < 13; ++i) p->AddTool(129, "name", "tip", "Name");
    for (short i = 0; i < 13; ++i) p->SetItemValue(i, static_cast<short>(-i));
    p->SetMenuId(static_cast<short>(g + 100));
    PaletteTable[static_cast<std::size_t>(g)] = p.get();
    palettes.push_back(std::move(p));
  }
  const long before = gAllocations.load();
  long found = 0;
  for (short g = 100; g < 100 + kPaletteTableSize; ++g) {
    PopUpClass* p = nullptr;
    found += PopUpClass::Find(g, &p);
    found += PopUpClass::FindItemByValue(g, 12) == 12;
    for (short y = 0; y < 320; y += 3) found += p->HitTest(10, y) >= 0;
  }
  found += PopUpClass::FindByWindow(-5) == nullptr;
  EXPECT_EQ(gAllocations.load(), before);
  EXPECT_GT(found, 2 * kPaletteTableSize);
  PaletteTable.fill(nullptr);
}

}  // namespace
