// What the curve editing tools share: the curves-only pick request.
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/CurveEditTools.h"

SelectRequest CurveEditRequest() {
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterRefuse);
  return request;
}
