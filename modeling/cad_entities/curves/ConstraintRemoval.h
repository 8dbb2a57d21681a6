#pragma once
// Taking the constraints off a curve whose shape a command changes.
#include <cstdint>

class EntData;

// Deletes every live constraint that holds the curve (its children by
// LINK_CONSTRAINTS), recording each deletion for undo when record is set.
// The number removed.
int RemoveCurveConstraints(EntData* curve, std::int16_t record);
