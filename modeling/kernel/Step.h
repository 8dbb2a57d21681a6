#pragma once
// STEP files: bodies written to and read from the exchange format. Model
// lengths are inches; the file carries its own unit, converted on reading.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct StepReadOptions {
  // Mends small gaps and orientation faults of what was read.
  bool repair = true;
};

// Writes the bodies' shapes into one file; bodies without a shape are left
// out, and a list without any fails.
Outcome WriteStep(const std::vector<const Body*>& bodies, const std::string& path);
// Appends the bodies read, one per solid (or one for whatever the file holds
// besides solids). A file that cannot be read, or holds nothing, fails and
// appends nothing.
Outcome ReadStep(const std::string& path, const StepReadOptions& options, std::vector<BodyPtr>& out);

}  // namespace kern
