#include "cad_entities/core/commands/EntryBarBinding.h"

#include <map>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "misc/DataEntryBar.h"

namespace {

std::map<int, EntryBarBinder>& Binders() {
  static std::map<int, EntryBarBinder> binders;
  return binders;
}

bool gActive = false;
bool gBinding = false;

// The one selected visible entity, or null when none or several are.
EntData* SoleSelected() {
  if (!gEntList) return nullptr;
  EntData* found = nullptr;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Deleted || !e->Header.Selected || !e->IsVisible()) continue;
    if (found) return nullptr;
    found = e;
  }
  return found;
}

bool TypedIntoBar() {
  for (int field = 0; field < kDataEntryFields; ++field)
    if (DataEntryBar_IsFieldHeld(field)) return true;
  return false;
}

}  // namespace

void SetEntryBarBinder(int kind, EntryBarBinder binder) {
  if (binder)
    Binders()[kind] = binder;
  else
    Binders().erase(kind);
}

void BindEntryBarToSelection() {
  // Binding selects the entity alone, which tells the listeners again.
  if (!gActive || gBinding || !DataEntryBarExists()) return;
  EntData* entity = SoleSelected();
  if (!entity) return;
  const auto binder = Binders().find(entity->Header.Kind);
  if (binder == Binders().end()) return;
  // The entity bound already is shown again as it is now (an edit elsewhere
  // may have changed it), unless the user typed into the bar.
  const DataEntryBar* bar = GetDataEntryBar();
  if (bar && bar->Entity == entity && bar->Handler && TypedIntoBar()) return;
  gBinding = true;
  DataEntryBar_SetHandler(nullptr, 1);
  binder->second(entity);
  gBinding = false;
}

EntryBarBindingScope::EntryBarBindingScope() : previous_(gActive) { gActive = true; }
EntryBarBindingScope::~EntryBarBindingScope() { gActive = previous_; }
