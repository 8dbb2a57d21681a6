#include "cad_entities/core/EntFonts.h"

#include <cstdint>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/FontTable.h"

namespace {

EntityFontQuery gFontQuery = nullptr;

}  // namespace

void SetEntityFontQuery(EntityFontQuery query) { gFontQuery = query; }

bool GetEntityFont(const EntData* entity, short* font) {
  const short id = entity && gFontQuery ? gFontQuery(const_cast<EntData*>(entity)) : -1;
  if (font) *font = id;
  return id >= 0;
}

int MarkFontsInUse() {
  const short textFont = globals ? globals->GetDefaultTextFont() : -1;
  const short dimensionFont = globals ? globals->DefaultDimensionFont : -1;
  // The ids met, gathered in one walk, then marked in one pass over the table.
  std::vector<bool> used(1u << 16, false);
  auto note = [&used](short id) {
    if (id >= 0) used[static_cast<std::uint16_t>(id)] = true;
  };
  note(textFont);
  note(dimensionFont);
  int marked = 0;
  if (gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      short font = -1;
      if (!entity || !entity->IsVisible() || !GetEntityFont(entity, &font)) continue;
      note(font);
      ++marked;
    }
  }
  for (int i = 1; i < FontTable::Count(); ++i) {
    const short id = FontTable::At(i)->id;
    FontTable::SetInUse(i, id >= 0 && used[static_cast<std::uint16_t>(id)]);
  }
  return marked;
}
