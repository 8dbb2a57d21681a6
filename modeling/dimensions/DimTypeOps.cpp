#include "dimensions/DimTypeOps.h"

#include "dimensions/AngularDimen.h"
#include "dimensions/CenterMark.h"
#include "dimensions/HVPDim.h"
#include "dimensions/RadialDimen.h"
#include "dimensions/GDTDim.h"

// Each kind's row comes from its own source; list new kinds here by their
// subtype range.
const DimTypeOps* FindDimTypeOps(int subtype) {
  if (HVPDim::IsLinear(subtype)) return LinearDimTypeOps();
  if (subtype == CenterMark::kSubtype) return &CenterMark::Ops();
  if (subtype == AngularDimen::kSubtype) return &AngularDimen::Ops();
  if (RadialDimen::IsRadialSubtype(subtype)) return &RadialDimen::Ops();
  if (subtype == DimenClass::kSubtypeFrame) return &GDTDim::Ops();
  return nullptr;
}
