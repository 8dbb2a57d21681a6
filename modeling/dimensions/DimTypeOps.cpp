#include "dimensions/DimTypeOps.h"

#include "dimensions/GDTDim.h"

// Each kind's row comes from its own source; list new kinds here by their
// subtype range.
const DimTypeOps* FindDimTypeOps(int subtype) {
  if (subtype == DimenClass::kSubtypeFrame) return &GDTDim::Ops();
  return nullptr;
}
