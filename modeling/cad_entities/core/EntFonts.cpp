#include "cad_entities/core/EntFonts.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/FontTable.h"

bool GetEntityFont(const EntData* entity, short* font) {
  (void)entity;
  if (font) *font = -1;
  return false;
}

int MarkFontsInUse() {
  const short textFont = globals ? globals->GetDefaultTextFont() : -1;
  for (int i = 1; i < FontTable::Count(); ++i) FontTable::SetInUse(i, FontTable::At(i)->id == textFont);
  int marked = 0;
  if (!gEntList) return marked;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    short font = -1;
    if (!entity || !entity->IsVisible() || !GetEntityFont(entity, &font)) continue;
    for (int i = 1; i < FontTable::Count(); ++i)
      if (FontTable::At(i)->id == font) FontTable::SetInUse(i, true);
    ++marked;
  }
  return marked;
}
