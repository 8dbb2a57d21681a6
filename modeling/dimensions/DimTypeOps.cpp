#include "dimensions/DimTypeOps.h"

// Each kind's row comes from its own source; list new kinds here by their
// subtype range.
const DimTypeOps* FindDimTypeOps(int subtype) {
  (void)subtype;
  return nullptr;
}
