#include "acis/BodySubPicks.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

constexpr std::uint8_t kASurfPickShowControlNet = 0x01;

}  // namespace

short ASurfClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record) return 0;
  // A shown control net is picked by its points before the body.
  if (request->PickPoints && Header.SubType == ASURF_BODY && (Header.DisplayFlags & kASurfPickShowControlNet)) {
    EnsureNurbData();
    if (PickEntPoints(this, request, rect, record)) return 1;
  }
  // A surface not drawn yet (one just imported) has its display made now.
  if (!DispPts) BuildDisplayPoints(2, 0, 0);
  const short items = PickBodyItems(this, Body, IsoCurves, SilhouetteCurves, request, rect, record);
  if (items >= 0) return items;
  if (PickDisplayCurveLists(this, IsoCurves, SilhouetteCurves, request, rect, record)) return 1;
  if (EntData::Pick(request, rect, record)) return 1;
  return PickBodyInterior(this, Body, request, rect, record);
}
