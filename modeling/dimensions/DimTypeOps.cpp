#include "dimensions/DimTypeOps.h"

#include "dimensions/AlignedSectionDimen.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/CenterMark.h"
#include "dimensions/DetailDimen.h"
#include "dimensions/GDTDim.h"
#include "dimensions/HVPDim.h"
#include "dimensions/LengthDimen.h"
#include "dimensions/OrdinateDim.h"
#include "dimensions/RadialDimen.h"
#include "dimensions/SectionDimen.h"

// Each kind's row comes from its own source; list new kinds here by their
// subtype range.
const DimTypeOps* FindDimTypeOps(int subtype) {
  if (HVPDim::IsLinear(subtype)) return LinearDimTypeOps();
  if (subtype == CenterMark::kSubtype) return &CenterMark::Ops();
  if (subtype == AngularDimen::kSubtype) return &AngularDimen::Ops();
  if (RadialDimen::IsRadialSubtype(subtype)) return &RadialDimen::Ops();
  if (OrdinateDim::IsOrdinateSubtype(subtype)) return &OrdinateDim::Ops();
  if (subtype == LengthDimen::kSubtype) return &LengthDimen::Ops();
  if (BalloonDim::IsBalloonSubtype(subtype)) return &BalloonDim::Ops();
  if (subtype == DimenClass::kSubtypeFrame) return &GDTDim::Ops();
  if (SectionDimen::IsSectionSubtype(subtype)) return &SectionDimen::Ops();
  if (subtype == DetailDimen::kSubtype) return &DetailDimen::Ops();
  if (subtype == AlignedSectionDimen::kSubtype) return &AlignedSectionDimen::Ops();
  return nullptr;
}
