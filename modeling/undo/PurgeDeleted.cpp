#include "undo/PurgeDeleted.h"

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"

int PurgeDeletedEntities(short, EntData* start) {
  if (!gEntList) return 0;
  int purged = 0;
  EntListElement* e = gEntList->NextAfter(start);
  while (e) {
    EntListElement* next = e->Next();
    EntData* entity = e->GetEnt();
    if (entity && entity->Header.Deleted) {
      gEntList->Remove(e);
      LINK_RemoveLinks(entity, false, false);
      entity->Header.Selected = 0;
      delete entity;
      ++purged;
    }
    e = next;
  }
  return purged;
}
