/*
 * Lets the user pick a layer from an indented list or make a new one, and hands its id back
 * through RunChangeLayerDlg. The rows of the list and the ids in layers_ are filled in step, first
 * by the constructor and then by NewLayer, so a row's index is also the index of its id; Chosen
 * relies on this. The caller's layer is written only after OK.
 */
#include "dialogs/ChangeLayerDlg.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/TextCopy.h"
#include "cad_entities/core/LayerClass.h"
#include "dialogs/DELayerMgrCtlPg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolChangeLayerDlgC.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr const char* kSettingsName = "Change Layer";
constexpr std::uint32_t kOkText = 128, kNewLayerText = 2157;
constexpr std::uint32_t kPlacement = 0x10000000;
// The Layer Manager lists user layers below the top until told otherwise.
constexpr int kDefaultKinds = 6;

ChangeLayerDlgAnswerer gAnswerer;

bool HasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

// The listing's root and kinds: the Layer Manager's (made hidden when the
// explorer is not open yet), else the whole tree of user layers.
zolDELayerMgrCtlPgC* Page() { return DesignExplorerOpen(0); }

// Walks the tree depth first, each layer directly ahead of its children and indented three spaces
// a level, so a layer at depth 2 starts with six. The id is pushed before the recursion, which
// keeps rows and ids in the same order. gLayers must be set; the constructor tests it.
void AddLayers(zolDropDownControl* list, std::vector<std::uint16_t>* ids, LayerId parent, int kinds, int depth) {
  for (LayerId id = gLayers->FirstLayer(kinds, false, parent); id != kNoLayer;
       id = gLayers->NextLayer(id, kinds, false, parent)) {
    char name[256] = "";
    gLayers->GetLayerName(id, name, static_cast<int>(sizeof name));
    const std::string text = CutText(std::string(static_cast<std::size_t>(depth) * 3, ' ') + name,
                                     zolChangeLayerDlgC::kItemLimit);
    if (list) list->AddItem(text.c_str());
    ids->push_back(id);
    AddLayers(list, ids, id, kinds, depth + 1);
  }
}

}  // namespace

zolChangeLayerDlgC::zolChangeLayerDlgC(const char* title, std::uint16_t layer)
    : zolDialog(kIdDialog, title ? title : "<null>", DialogRect(300, 131, 570, 207),
                kDlgModal | (HasFrame() ? 0 : kDlgNoOwner), nullptr, kSettingsName),
      start_(layer) {
  // Without a system object no control is made and layers_ stays empty; RunChangeLayerDlg tests
  // for this and returns 0.
  if (!sysObj) return;
  // The frame goes first so that it lies below the list and the button it
  // frames, which then take the clicks.
  AddGroupBox(this, 103, DialogRect(7, 6, 175, 69), "");
  auto* list = new zolDropDownControl(this, kListId, 0, DialogRect(13, 12, 167, 205));
  new zolPushBtnControl(this, kNewLayerId, 0, LanguageText(kNewLayerText).c_str(), DialogRect(22, 43, 158, 63));
  new zolPushBtnControl(this, kOkId, 0, LanguageText(kOkText).c_str(), DialogRect(185, 11, 260, 34));
  new zolPushBtnControl(this, kCancelId, 0, LanguageText(kCancelText).c_str(), DialogRect(185, 42, 260, 64));
  LoadLayout(kPlacement, 0);
  if (gLayers) {
    const zolDELayerMgrCtlPgC* page = Page();
    const LayerId root = page ? page->GetNewLayerParent() : kRootLayer;
    const int kinds = page ? page->GetNewLayerArg() : kDefaultKinds;
    AddLayers(list, &layers_, root, kinds, 0);
  }
  // A layer that is not among those listed leaves the first row chosen.
  int chosen = 0;
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == layer) chosen = static_cast<int>(i);
  if (!layers_.empty()) list->SetSelection(chosen);
}

zolChangeLayerDlgC::~zolChangeLayerDlgC() {
  if (sysObj) SaveLayout();
}

// Only the index identifies the layer, since the row's text is indented and may be cut. Without a
// usable selection the layer the dialog was opened with is returned.
std::uint16_t zolChangeLayerDlgC::Chosen() const {
  auto* list = static_cast<zolDropDownControl*>(FindControlById(kListId));
  std::int32_t index = -1;
  char text[8] = {};
  if (list && list->GetSelection(&index, text, sizeof text) && index >= 0 &&
      index < static_cast<std::int32_t>(layers_.size()))
    return layers_[static_cast<std::size_t>(index)];
  return start_;
}

// Makes the layer through the Layer Manager's tree when it exists, else directly in the layer
// table. A failure on either way leaves id at -1, and the list and layers_ are then unchanged.
bool zolChangeLayerDlgC::NewLayer() {
  auto* list = static_cast<zolDropDownControl*>(FindControlById(kListId));
  if (!list || !gLayers) return false;
  zolDELayerMgrCtlPgC* page = Page();
  const LayerId root = page ? page->GetNewLayerParent() : kRootLayer;
  std::int32_t id = -1;
  if (page && page->GetTree()) {
    if (!DELayerMgr_CreateLayer(page->GetTree(), root, nullptr, 1, &id)) id = -1;
    page->UpdatePresetButtons(1);
    page->Repaint();
  } else if (gLayers->LayerExists(root)) {
    // The Layer Manager has not made its tree yet: the layer is made in the
    // table, and the tree shows it when it is made.
    const int kind = root == kRootLayer ? kLayerKindUser : gLayers->GetLayerKind(root);
    const LayerId made = gLayers->NewLayer(kind, nullptr, root, true, false, nullptr, 0);
    // kNoLayer becomes -1 so that one test of the sign serves both ways of making the layer.
    id = made == kNoLayer ? -1 : made;
    if (page && id >= 0) page->RebuildTree(1);
  }
  if (id < 0) return false;
  char name[256] = "";
  gLayers->GetLayerName(static_cast<LayerId>(id), name, static_cast<int>(sizeof name));
  // The new row goes to the end without indentation, wherever the layer stands in the tree,
  // because its id is appended to layers_ as well.
  list->AddItem(CutText(name, kItemLimit).c_str());
  layers_.push_back(static_cast<std::uint16_t>(id));
  list->SetSelection(static_cast<int>(layers_.size()) - 1);
  return true;
}

void zolChangeLayerDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kNewLayerId) {
    NewLayer();
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kOkId) {
    // With no layer listed there is nothing to choose: the dialog stays.
    if (!layers_.empty()) {
      accepted_ = true;
      EndDialog(1);
    }
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kCancelId) {
    // This only ends the dialog: a layer already made with the New Layer button stays.
    EndDialog(0);
    event->handled = 1;
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetChangeLayerDlgAnswerer(ChangeLayerDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

short RunChangeLayerDlg(const char* title, std::uint16_t* layer) {
  if (!layer) return 0;
  // Asked before the test for a frame window, so a scripted answer works without one.
  if (gAnswerer) return gAnswerer(title ? title : "<null>", layer);
  if (!HasFrame() || !gLayers) {
    Log::Warning("The Change Layer dialog is not available.");
    return 0;
  }
  zolChangeLayerDlgC dialog(title, *layer);
  if (!dialog.GetSysObj()) return 0;
  dialog.RunLoop();
  // The flag set by OK decides, not the result of the loop. Chosen reads the list control, so it
  // has to be called while the dialog still exists.
  if (!dialog.Accepted()) return 0;
  *layer = dialog.Chosen();
  return 1;
}
