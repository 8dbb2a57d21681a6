#pragma once
// Drives the document out of every cache before a timed step, so that a small
// and a large document are both read from main memory: their times then
// compare the work done per entity, not whether the whole document happens
// to fit in the last-level cache. Call it with the timer paused.
#include <cstddef>
#include <vector>

namespace bench {

// Each cold step first writes the whole eviction buffer, so a cold benchmark
// runs a fixed number of steps rather than as many as its time allows.
constexpr int kColdSteps = 30;

inline void EvictCaches() {
  // Four times the largest last-level cache of the machines these run on.
  constexpr std::size_t kBytes = std::size_t{128} << 20;
  static std::vector<unsigned char> buffer(kBytes);
  static unsigned char round = 0;
  ++round;
  for (std::size_t i = 0; i < kBytes; i += 64) buffer[i] = static_cast<unsigned char>(buffer[i] + round);
  asm volatile("" : : "r"(buffer.data()) : "memory");
}

// For a benchmark body run both warm and cold: evicts only in its cold form.
// The first form is for a stretch already paused, the second pauses itself.
template <bool Cold>
void EvictIfCold() {
  if constexpr (Cold) EvictCaches();
}

template <bool Cold, class State>
void EvictIfCold(State& state) {
  if constexpr (Cold) {
    state.PauseTiming();
    EvictCaches();
    state.ResumeTiming();
  }
}

}  // namespace bench
