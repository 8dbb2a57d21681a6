#pragma once
// Counting the entities of the current document by kind, for the object
// counts dialog: five count modes, 19 rows of kinds and the memory that the
// counted entities' display data take.
#include <array>
#include <cstdint>
#include <string>

constexpr int kObjectCountModes = 5;
constexpr int kObjectCountRows = 19;

struct ObjectCountBlock {
  static constexpr int kAvailableMemory = 19, kFacetBytes = 20, kPointBytes = 21, kFacets = 22, kPoints = 23;
  // -1 in counter 0: not counted yet.
  std::array<std::int64_t, 30> counters;
  ObjectCountBlock() { counters.fill(-1); }
  bool Counted() const { return counters[0] != -1; }
};

// The row of an entity kind, -1 for a kind in no row.
int ObjectCountRow(int kind);
// Counts the current entity list in a mode (0 every entity, 1 shown on the
// current layer, 2 shown on a shown layer, 3 shown and selected, 4 hidden);
// deleted entities never count.
ObjectCountBlock CountObjects(int mode);
// "512.0 Bytes", "  2.9 K(7)", "  3.0 M": bytes in a five-wide number with
// its unit, and the count in brackets when it is above 0.
std::string FormatMemorySize(std::int64_t bytes, std::int64_t count);

// The figures the dialog shows: each mode counted once, on first choice.
class ObjectCountModel {
 public:
  // Chooses a mode (out-of-range choices are ignored) and counts it when
  // it has not been counted yet.
  void Choose(int mode);
  int Mode() const { return mode_; }
  const ObjectCountBlock& Block() const { return blocks_[static_cast<std::size_t>(mode_ < 0 ? 0 : mode_)]; }

 private:
  int mode_ = -1;
  std::array<ObjectCountBlock, kObjectCountModes> blocks_;
};
