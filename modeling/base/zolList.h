#pragma once
// The program's growable array: one block of equal slots holding either
// pointers (a pointer list) or byte copies of fixed-size items (a value list).
// A pointer list never owns, copies or compares its pointees.
#include <cstdint>

class zolList {
 public:
  using Compare = int (*)(const void* first, const void* second);

  zolList();
  zolList(int elemSize, int grow);
  zolList(const zolList& other);
  zolList& operator=(const zolList& other);
  virtual ~zolList();
  virtual void Hook(void* /*unused*/) {}

  // Pointer list: the stored pointer; value list: the slot's address.
  // Null for an index outside 0 .. itemCount-1.
  void* Get(int index) const;
  bool Add(const void* item, int* outIndex = nullptr);
  bool Set(int index, const void* item);
  bool RemoveAt(int index);
  bool Remove(const void* item);
  bool Find(const void* item, int* outIndex = nullptr) const;
  void Sort(Compare compare);
  void Clear(short fill = 0, short fillValue = 0);
  void* GetData(int* outElemSize = nullptr) const;
  bool SetGrowStep(int step);

  int Count() const { return itemCount; }
  int FreeSlots() const { return freeSlots; }
  int GrowStep() const { return growStep; }
  int ElemSize() const { return elemSize; }
  bool IsPointerList() const { return byPointer != 0; }

 protected:
  std::int16_t byPointer;
  std::int32_t growStep;
  std::int32_t elemSize;
  std::int32_t itemCount;
  std::int32_t freeSlots;
  std::uint8_t* slotData;

 private:
  static constexpr int kDefaultStep = 10;
  std::uint8_t* Slot(int index) const { return slotData + static_cast<std::ptrdiff_t>(index) * elemSize; }
  bool Grow();
};
