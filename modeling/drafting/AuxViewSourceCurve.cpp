#include "drafting/AuxViewSourceCurve.h"

int AuxView_SourceCurveKind(const EntData*, Pt3D*, double*, Pt3D*, double*) { return 0; }
