#pragma once
// Sheets united in one pass.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The union of the sheets (their faces split where they cross and merged
// where they share edges), the inputs' attributes carried; the inputs are
// not changed. One boolean for all of them: uniting a long list pair by
// pair would grow the work with the square of its length.
Outcome UniteSheets(const std::vector<const Body*>& sheets, BodyPtr& out);

}  // namespace kern
