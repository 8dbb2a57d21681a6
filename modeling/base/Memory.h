#pragma once
// Allocation wrappers and the low-memory guard. Failed allocations are
// reported through the memory hooks (the application context records them as
// ErrorCode -100); an emergency reserve is given back once when memory runs
// low.
#include <cstdint>

// Tags that callers pass to MemAlloc and MemRealloc; the wrappers ignore them.
constexpr int kMemTagGeneral = 12345;
constexpr int kMemTagList = 54321;
constexpr int kMemTagOther = 23456;

constexpr int kMemMinimumBlock = 16;
constexpr int kMemReserveSize = 250000;
constexpr std::uint64_t kMemCriticalBytes = 150000;

extern std::uint64_t gLowMemThreshold;
extern std::uint8_t gMemFailState;        // 0, or 2 once MemCheckPtr saw a failed allocation
extern std::uint8_t gMemReserveReleased;  // 0, or 1 once CheckLowMemory released the reserve

void* MemAlloc(int size, int tag);
// On failure the old block stays valid and null is returned.
void* MemRealloc(void* block, int size, int tag);
void MemFree(void* block);
bool MemCheckPtr(const void* result, const char* label);

void MemReserveInit();
void CheckLowMemory(short redraw);
std::uint8_t MemGetState();

// What the memory services tell the layers above. Unset, a failed allocation
// is only answered with null and the status is not shown.
struct MemoryHooks {
  void (*allocationFailed)() = nullptr;
  // Shows the memory status after a check that asked for a redraw.
  void (*showStatus)() = nullptr;
};

void MemSetHooks(const MemoryHooks& hooks);
const MemoryHooks& MemHooks();
