#include "dimensions/DimTypeOps.h"

#include "dimensions/HVPDim.h"

// Each kind's row comes from its own source; list new kinds here by their
// subtype range.
const DimTypeOps* FindDimTypeOps(int subtype) {
  if (HVPDim::IsLinear(subtype)) return LinearDimTypeOps();
  return nullptr;
}
