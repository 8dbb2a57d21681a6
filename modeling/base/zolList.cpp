#include "base/zolList.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/Memory.h"

// Slots of a pointer list hold a whole pointer, so their size is the
// platform's pointer size.
zolList::zolList()
    : byPointer(1),
      growStep(kDefaultStep),
      elemSize(static_cast<std::int32_t>(sizeof(void*))),
      itemCount(0),
      freeSlots(kDefaultStep),
      slotData(nullptr) {}

zolList::zolList(int size, int grow)
    : byPointer(0),
      growStep(grow != 0 ? grow : kDefaultStep),
      elemSize(size),
      itemCount(0),
      freeSlots(grow > 0 ? grow : kDefaultStep),
      slotData(nullptr) {}

zolList::zolList(const zolList& other) : zolList() { *this = other; }

zolList& zolList::operator=(const zolList& other) {
  if (this == &other) return *this;
  MemFree(slotData);
  slotData = nullptr;
  byPointer = other.byPointer;
  elemSize = other.elemSize;
  growStep = other.growStep;
  freeSlots = other.freeSlots;
  itemCount = other.itemCount;
  if (!other.slotData) return *this;
  const int capacity = other.itemCount + other.freeSlots;
  const int bytes = capacity * other.elemSize;
  slotData = static_cast<std::uint8_t*>(MemAlloc(bytes, kMemTagList));
  if (!slotData) {
    // Without a block the list holds nothing; the next append allocates the
    // source's capacity again.
    itemCount = 0;
    freeSlots = capacity;
    return *this;
  }
  std::memcpy(slotData, other.slotData, static_cast<std::size_t>(bytes));
  return *this;
}

zolList::~zolList() {
  MemFree(slotData);
  slotData = nullptr;
  itemCount = 0;
  freeSlots = 0;
}

void* zolList::Get(int index) const {
  if (!slotData || index < 0 || index >= itemCount) return nullptr;
  if (byPointer) {
    void* pointer;
    std::memcpy(&pointer, Slot(index), sizeof pointer);
    return pointer;
  }
  return Slot(index);
}

bool zolList::Grow() {
  const long long n = growStep > 0 ? growStep : static_cast<long long>(itemCount) * -static_cast<long long>(growStep);
  const long long slots = itemCount + (n > 0 ? n : 1);
  if (slots * elemSize > INT_MAX) return false;
  void* grown = MemRealloc(slotData, static_cast<int>(slots * elemSize), kMemTagList);
  if (!grown) return false;
  slotData = static_cast<std::uint8_t*>(grown);
  freeSlots = static_cast<std::int32_t>(slots - itemCount);
  return true;
}

bool zolList::Add(const void* item, int* outIndex) {
  if (!slotData) {
    if (static_cast<long long>(freeSlots) * elemSize > INT_MAX) return false;
    const int bytes = freeSlots * elemSize;
    slotData = static_cast<std::uint8_t*>(MemAlloc(bytes, kMemTagList));
    if (!slotData) return false;
    std::memset(slotData, 0, static_cast<std::size_t>(bytes));
  } else if (freeSlots <= 0 && !Grow()) {
    return false;
  }
  ++itemCount;
  --freeSlots;
  if (outIndex) *outIndex = itemCount - 1;
  return Set(itemCount - 1, item);
}

bool zolList::Set(int index, const void* item) {
  if (!slotData || index < 0 || index >= itemCount) return false;
  if (byPointer)
    std::memcpy(Slot(index), &item, sizeof item);
  else if (item)
    std::memcpy(Slot(index), item, static_cast<std::size_t>(elemSize));
  else
    std::memset(Slot(index), 0, static_cast<std::size_t>(elemSize));
  return true;
}

bool zolList::RemoveAt(int index) {
  if (!slotData || index < 0 || index >= itemCount) return false;
  const int after = itemCount - index - 1;
  if (after > 0) std::memmove(Slot(index), Slot(index + 1), static_cast<std::size_t>(after) * elemSize);
  --itemCount;
  ++freeSlots;
  return true;
}

bool zolList::Remove(const void* item) {
  if (!item) return false;
  int index = 0;
  return Find(item, &index) && RemoveAt(index);
}

bool zolList::Find(const void* item, int* outIndex) const {
  if (!slotData) return false;
  for (int i = 0; i < itemCount; ++i) {
    const bool equal = byPointer ? Get(i) == item
                                 : item && std::memcmp(Slot(i), item, static_cast<std::size_t>(elemSize)) == 0;
    if (equal) {
      if (outIndex) *outIndex = i;
      return true;
    }
  }
  return false;
}

void zolList::Sort(Compare compare) {
  if (itemCount > 1 && compare) std::qsort(slotData, static_cast<std::size_t>(itemCount), static_cast<std::size_t>(elemSize), compare);
}

void zolList::Clear(short fill, short fillValue) {
  freeSlots += itemCount;
  itemCount = 0;
  if (fill && slotData)
    std::memset(slotData, fillValue & 0xFF, static_cast<std::size_t>(freeSlots) * elemSize);
}

void* zolList::GetData(int* outElemSize) const {
  if (outElemSize) *outElemSize = elemSize;
  return slotData;
}

bool zolList::SetGrowStep(int step) {
  if (step == 0) return false;
  growStep = step;
  if (!slotData && step > 0) freeSlots = step;
  return true;
}
