/*
 * Builds a symbol definition from copies of the visible selected entities and opens the Symbol
 * Manager with it. MakeSymbolFromTargets makes the definition, saves the layer state, collects the
 * sources, links their copies as members, moves everything to the store layer and restores the
 * layers. While this runs, gUnderConstruction names the definition, and PlaceSymbolMembers acts on
 * nothing else. SaveShownLayers and RestoreShownLayers form a pair that symbol edit mode uses as
 * well.
 */
#include "cad_entities/core/commands/SymbolFromTargets.h"

#include "base/LanguageText.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/SymbolManagerDlg.h"
#include "drafting/SymbolClass.h"
#include "math/Xform3D.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kSymbolFromTargetsTextPasteGroup = 902;

SymbolClass* gUnderConstruction = nullptr;

// Turns a negative id into kNoLayer, so callers have one value to test for a missing layer.
LayerId DisplayLayer() {
  const short id = GetSymbolDisLayer();
  return id < 0 ? kNoLayer : static_cast<LayerId>(id);
}

struct PlaceRequest {
  short layer;
  std::uint8_t owned;
};

short PlaceSymbolMember(EntData* member, void* data) {
  const auto* request = static_cast<const PlaceRequest*>(data);
  if (member && !member->Header.Deleted) {
    member->Header.LayerId = request->layer;
    member->Header.Member = request->owned;
  }
  return 1;
}

// The visible selected entities.
std::vector<const EntData*> Targets() {
  std::vector<const EntData*> sources;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (const EntData* x = e->GetEnt(); x && x->Header.Selected && x->IsVisible()) sources.push_back(x);
  return sources;
}

// Copies of the sources, appended to the current list on the current layer
// as one undo group.
std::vector<EntData*> CopyInPlace(const std::vector<const EntData*>& sources) {
  std::vector<EntData*> copies;
  if (sources.empty()) return copies;
  const Xform3D identity = Xform3D().SetIdentity();
  const short layer = static_cast<short>(gLayers->CurrentLayerId());
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kSymbolFromTargetsTextPasteGroup).c_str(), 1);
  // The sources were gathered before the first copy is appended, so this loop cannot come upon its
  // own copies.
  for (const EntData* x : sources) {
    EntData* copy = x->Copy(identity);
    if (!copy) continue;
    // A refused copy belongs to nobody else and is deleted here; an accepted one stays with the
    // list.
    if (!gEntList->Append(copy)) {
      delete copy;
      continue;
    }
    copy->SetLayer(layer, nullptr);
    copy->Header.Owner = 0;
    // Cleared in case the flag came along from the selected source, so that the selection stays
    // with the targets.
    copy->Header.Selected = 0;
    copy->EnsureExtents();
    if (grouped) gUndo->RecordCreate(copy, 0);
    copies.push_back(copy);
  }
  if (grouped) gUndo->CloseGroup();
  return copies;
}

}  // namespace

SymbolClass* SymbolUnderConstruction() { return gUnderConstruction; }

// Only the shown layers are listed; a layer missing from the list counts as hidden. The two symbol
// layers get flags of their own. Without a layer table the state is left untouched.
void SaveShownLayers(SavedLayerState* state) {
  if (!state || !gLayers) return;
  state->current = gLayers->CurrentLayerId();
  state->shown.clear();
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kRootLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kRootLayer))
    if (gLayers->TestLayerState(id, LAYER_SHOWN)) state->shown.push_back(id);
  const LayerId construction = static_cast<LayerId>(GetSymbolConLayer());
  state->constructionShown = gLayers->TestLayerState(construction, LAYER_SHOWN);
  state->displayShown = gLayers->TestLayerState(DisplayLayer(), LAYER_SHOWN);
}

// Hides the user layers first, then shows the saved ones. If layers 1 and 3 of 1 to 3 were shown,
// all three go off, 1 and 3 come back and 2 stays hidden. The symbol layers come last, so their
// own flags decide.
void RestoreShownLayers(const SavedLayerState& state) {
  if (!gLayers) return;
  gLayers->SetCurrentLayer(state.current);
  gLayers->ShowAllLayers(false, kUserLayers, true, kRootLayer);
  for (const LayerId id : state.shown) gLayers->SetLayerShown(id, true);
  gLayers->SetLayerShown(static_cast<LayerId>(GetSymbolConLayer()), state.constructionShown);
  gLayers->SetLayerShown(DisplayLayer(), state.displayShown);
}

// The request lives on the stack and is only lent to the walk. The definition is placed directly,
// its linked members through the callback.
void PlaceSymbolMembers(short show) {
  if (!gUnderConstruction) return;
  PlaceRequest request{show ? static_cast<short>(DisplayLayer()) : kSymbolStoreLayer,
                       static_cast<std::uint8_t>(show ? 0 : 1)};
  gUnderConstruction->Header.LayerId = request.layer;
  gUnderConstruction->Header.Member = request.owned;
  LINK_ForEachPLink(gUnderConstruction, LINK_SYMBOL, PlaceSymbolMember, &request);
}

bool MakeSymbolFromTargets() {
  if (!gEntList || !gLayers) return false;
  const std::int16_t construction = GetSymbolConLayer();
  const LayerId display = DisplayLayer();
  // Both layers are checked before the definition is made, so a refusal here leaves nothing
  // behind.
  if (construction < 0 || display == kNoLayer) return false;
  SymbolClass* definition = nullptr;
  if (!SymbolClass::NewDefinition(&definition, Pt3D{0, 0, 0}, nullptr)) return false;
  gUnderConstruction = definition;
  definition->Header.LayerId = construction;

  SavedLayerState saved;
  SaveShownLayers(&saved);
  // Taken before the layers change: the targets may lie on layers hidden next.
  const std::vector<const EntData*> sources = Targets();
  // CopyInPlace reads the current layer to place its copies, so this must come before that call.
  gLayers->SetCurrentLayer(static_cast<LayerId>(construction));
  gLayers->ShowAllLayers(false, kUserLayers, true, kRootLayer);
  gLayers->SetLayerShown(display, true);
  gLayers->SetLayerShown(static_cast<LayerId>(construction), true);
  const std::int32_t formerMask = DELayerMgr_Select(0, 1);

  // Exactly the copies become members: entities the user keeps on the
  // construction layer stay the user's.
  for (EntData* copy : CopyInPlace(sources)) LINK_AddLink(copy, definition, LINK_SYMBOL, 0, 3);
  definition->ComputeExtents(17);
  // Must follow the linking, since only linked copies are moved, and must precede the reset of
  // gUnderConstruction, without which it would do nothing.
  PlaceSymbolMembers(0);

  RestoreShownLayers(saved);
  gUnderConstruction = nullptr;
  DELayerMgr_Select(formerMask, 1);

  // Indices start at 0, so with four definitions this makes number 3, the last, the current one
  // before the dialog opens.
  SymbolClass::SetDefinitionIndex(static_cast<short>(SymbolClass::CountDefinitions() - 1));
  RunSymbolManagerDlg();
  return true;
}
