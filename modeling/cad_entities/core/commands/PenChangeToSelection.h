#pragma once
// Copying parts of the default pen onto the shown, selected entities.
#include <cstdint>

struct PenChange {
  bool pattern = false;
  bool weight = false;
  bool patternScale = false;
};

constexpr std::int16_t kPenChangeParts = 2;

// Mode kPenChangeParts copies the parts the record names. Each entity is
// recorded in one undo group (text 893 + mode), unselected and redrawn.
// Answers the number of selected entities found; 0 when nothing was done.
int ApplyPenChangeToSelection(std::int16_t mode, const PenChange& change);
