#include "ui/commands/EntityAtPoint.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "display/view/View.h"

EntData* FirstEntityAt(short x, short y, short aperture) {
  if (!gEntList || !gCurView) return nullptr;
  SelectRequest request;
  request.X = x;
  request.Y = y;
  request.Aperture = aperture;
  double rect[4];
  PickRectAt(gCurView, request.X, request.Y, request.Aperture, rect);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Deleted || !entity->IsVisible() || !entity->PickScreenRect(x, y, aperture)) continue;
    PickRecord record;
    if (entity->Pick(&request, rect, &record)) return entity;
  }
  return nullptr;
}
