#include "dialogs/ChangeLayerDlg.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/TextCopy.h"
#include "cad_entities/core/LayerClass.h"
#include "dialogs/zolChangeLayerDlgC.h"
#include "plat/window.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kOkText = 4, kCancelText = 5;

ChangeLayerDlgAnswerer gAnswerer;

zolRect Rect(int left, int top, int right, int bottom) {
  zolRect r;
  r.Set(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
        static_cast<std::int16_t>(bottom));
  return r;
}

bool HasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

void AddLayers(zolDropDownControl* list, std::vector<std::uint16_t>* ids, LayerId parent, int depth) {
  for (LayerId id = gLayers->FirstLayer(kUserLayers, false, parent); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, false, parent)) {
    char name[256] = "";
    gLayers->GetLayerName(id, name, static_cast<int>(sizeof name));
    const std::string text = CutText(std::string(static_cast<std::size_t>(depth) * 3, ' ') + name,
                                  zolChangeLayerDlgC::kItemLimit);
    if (list) list->AddItem(text.c_str());
    ids->push_back(id);
    AddLayers(list, ids, id, depth + 1);
  }
}

}  // namespace

zolChangeLayerDlgC::zolChangeLayerDlgC(const char* title, std::uint16_t layer)
    : zolDialog(0, title ? title : "", Rect(160, 140, 420, 250), kDlgModal | (HasFrame() ? 0 : kDlgNoOwner)),
      start_(layer) {
  if (!sysObj) return;
  auto* list = new zolDropDownControl(this, kListId, 0, Rect(10, 12, 250, 34));
  if (gLayers) AddLayers(list, &layers_, kRootLayer, 0);
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == layer) list->SetSelection(static_cast<int>(i));
  const std::string ok = LanguageText(kOkText), cancel = LanguageText(kCancelText);
  new zolPushBtnControl(this, kOkId, 0, ok.c_str(), Rect(90, 70, 165, 95));
  new zolPushBtnControl(this, kCancelId, 0, cancel.c_str(), Rect(175, 70, 250, 95));
}

std::uint16_t zolChangeLayerDlgC::Chosen() const {
  auto* list = static_cast<zolDropDownControl*>(FindControlById(kListId));
  std::int32_t index = -1;
  char text[8] = {};
  if (list && list->GetSelection(&index, text, sizeof text) && index >= 0 &&
      index < static_cast<std::int32_t>(layers_.size()))
    return layers_[static_cast<std::size_t>(index)];
  return start_;
}

void zolChangeLayerDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && (controlId == kOkId || controlId == kCancelId)) {
    accepted_ = controlId == kOkId && !layers_.empty();
    EndDialog(accepted_ ? 1 : 0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetChangeLayerDlgAnswerer(ChangeLayerDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

short RunChangeLayerDlg(const char* title, std::uint16_t* layer) {
  if (!layer) return 0;
  if (gAnswerer) return gAnswerer(title ? title : "<null>", layer);
  if (!HasFrame() || !gLayers) {
    Log::Warning("The Change Layer dialog is not available.");
    return 0;
  }
  zolChangeLayerDlgC dialog(title, *layer);
  if (!dialog.GetSysObj()) return 0;
  dialog.RunLoop();
  if (!dialog.Accepted()) return 0;
  *layer = dialog.Chosen();
  return 1;
}
