/*
 * Brings a layout into the document and reduces it to its title block, on the current sheet or on
 * a new one. TitleBlockCommand gets the choice from the dialog or an installed chooser and passes
 * it to BringTitleBlock. That function remembers the last entity in the list beforehand, so
 * whatever follows this marker came from the layout, and the helpers work on that tail alone. The
 * changes run in one undo group, which a failure closes and then undoes.
 */
#include "cad_entities/core/commands/TitleBlock.h"

#include <cctype>
#include <set>
#include <string>
#include <utility>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/ModelToSheet.h"
#include "dialogs/SheetSetup.h"
#include "dialogs/zolTitleBlockDlgC.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "drafting/SheetLayers.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kSheetGroupText = 3740, kTitleBlockUndoText = 9523;
constexpr short kTitleBlockBySubtype = 1, kTitleBlockSheetView = 3, kTitleBlockZoomAll = 25;

std::function<bool(TitleBlockChoice&)> gTitleBlockChooser;

// The number of a sheet's layer group ("Sheet 3" gives 3), 0 for a layer
// that names no sheet.
long SheetNumber(LayerId id) {
  char name[256] = {};
  if (!gLayers->GetLayerName(id, name, sizeof name)) return 0;
  const std::string prefix = LanguageText(kSheetGroupText) + " ";
  const std::string text = name;
  if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return 0;
  long n = 0;
  for (std::size_t i = prefix.size(); i < text.size(); ++i) {
    // The limit is tested before each multiplication, so n never passes 10000009 and cannot
    // overflow a long.
    if (!std::isdigit(static_cast<unsigned char>(text[i])) || n > 1000000) return 0;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

// The sheet group holding the current layer, or none.
LayerId CurrentSheet(long* number) {
  for (LayerId id = gLayers->CurrentLayerId(); id != kNoLayer && id != kRootLayer && gLayers->LayerExists(id);
       id = gLayers->GetParentLayer(id))
    if ((*number = SheetNumber(id)) > 0) return id;
  return kNoLayer;
}

// The title-block layer of the sheet, made (and recorded) when it has none.
LayerId TitleBlockLayerOf(LayerId sheet, long number) {
  const std::string name = CFormatText("%s %ld", kTitleBlockLayerName, number);
  LayerId layer = gLayers->FindLayerByName(name.c_str(), true, sheet);
  if (layer != kNoLayer) return layer;
  layer = gLayers->CreateLayer(name.c_str(), sheet, true, 1);
  if (layer != kNoLayer) gUndo->RecordLayerRemove(static_cast<std::int16_t>(layer));
  return layer;
}

// A title block is the layout without its drawing views and what they own.
void DropDrawingViews(EntData* lastOld) {
  EntListElement* first = gEntList->NextAfter(lastOld);
  std::set<std::int32_t> views;
  for (EntListElement* e = first; e; e = e->Next())
    if (EntData* x = e->GetEnt(); x && x->Header.Kind == EntKind::kAuxView) views.insert(x->Header.EntityId);
  if (views.empty()) return;
  gEntList->DeleteWhere(first, [&](const EntData* x) {
    return x && (x->Header.Kind == EntKind::kAuxView || (x->Header.Owner && views.count(x->Header.Owner)));
  });
}

}  // namespace

void SetTitleBlockChooser(std::function<bool(TitleBlockChoice&)> chooser) { gTitleBlockChooser = std::move(chooser); }

std::int16_t BringTitleBlock(const char* layout, bool newSheet) {
  if (!gEntList || !gLayers || !gUndo || !layout || !*layout) return 0;
  // Must be read before the layout is opened, because it marks where the old entities end.
  EntData* lastOld = gEntList->LastEntity();
  SheetSetup setup;
  InitSheetSetup(&setup);

  long number = 0;
  const LayerId sheet = newSheet ? kNoLayer : CurrentSheet(&number);
  // A new sheet is made as Model To Sheet makes one: in a layer preset of
  // its own, on which the model is not drawn.
  std::string previousPreset, preset;
  // The preset name stays empty when an existing sheet is used, and the failure path below tests
  // just that. The preset is begun ahead of the undo group and has its own call to take it back.
  if (sheet == kNoLayer) preset = BeginSheetPreset(&previousPreset);
  gUndo->BeginGroup(LanguageText(kTitleBlockUndoText).c_str(), 1);
  gUndo->RecordView();
  gUndo->RecordLayerVisibility();
  bool ok = true;
  if (sheet != kNoLayer) {
    setup.GroupLayer = static_cast<std::int16_t>(sheet);
    setup.TitleBlockLayer = static_cast<std::int16_t>(TitleBlockLayerOf(sheet, number));
    ok = static_cast<LayerId>(setup.TitleBlockLayer) != kNoLayer;
  } else {
    ok = CreateSheetLayers(&setup);
    if (ok) gLayers->SetCurrentLayer(static_cast<LayerId>(setup.DrawingLayer));
  }
  // The layout is opened only when its layers exist; after a failure above, the call is skipped.
  ok = ok && OpenSheetLayout(layout);
  if (ok) {
    DropDrawingViews(lastOld);
    ReplaceLayoutText(lastOld, "Company Name", setup.CompanyName);
    ReplaceLayoutText(lastOld, "Drawing Title", setup.DrawingTitle);
    PutOnSheetLayer(lastOld, setup.TitleBlockLayer);
    // A new sheet is shown alone. On an existing sheet only its group and title block layers are
    // switched on, and the other layers keep their state.
    if (sheet == kNoLayer) {
      ShowSheetLayersAlone(setup);
    } else {
      for (std::int16_t id : {setup.GroupLayer, setup.TitleBlockLayer})
        gLayers->SetLayerShown(static_cast<LayerId>(id), true);
    }
    // Recorded last, when the views are gone and the remaining entities have their final texts and
    // layers.
    RecordNewEntities(lastOld);
  }
  // Closed on both paths. The undo below takes back one step, which has to be this finished group.
  gUndo->CloseGroup();
  if (!ok) {
    // The layers made for it go again; the reader has said why.
    Log::Warning(std::string("The title block of \"") + layout + "\" could not be brought in.");
    DoUndoCommand(1);
    if (!preset.empty()) TakeBackSheetPreset(previousPreset, preset);
    return 0;
  }
  NotifyLayerChange(8, false);
  SwitchView(kTitleBlockBySubtype, kTitleBlockSheetView, "");
  if (gWinView) gWinView->DoCommand(kTitleBlockZoomAll);
  return 1;
}

void TitleBlockCommand() {
  if (!gEntList || !gLayers || !gUndo) return;
  TitleBlockChoice choice;
  const bool chosen = gTitleBlockChooser ? gTitleBlockChooser(choice) : RunTitleBlockDialog(choice);
  if (chosen) BringTitleBlock(choice.layout.c_str(), choice.newSheet != 0);
}
