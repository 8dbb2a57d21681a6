#include "dialogs/SymbolManagerDlg.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/TextEncoding.h"
#include "cad_entities/core/draw/SymbolDraw.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "drafting/SymbolClass.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "undo/UndoManager.h"

namespace {

SymbolManagerDlgRunner gRunner;
SymbolManagerHooks gSymbolManagerDlgHooks;

constexpr std::uint32_t kRenameUndoText = 1617;
constexpr std::size_t kTypedMax = 255;
constexpr int kPreviewRect[4] = {310, 50, 490, 230};

zolListControl* List(zolDialog& dialog) {
  return dynamic_cast<zolListControl*>(dialog.FindControlById(zolSymManagerDlgC::kList));
}

std::string SymbolManagerDlgTyped(zolDialog& dialog) {
  char text[kTypedMax + 1] = {};
  dialog.GetControlText(zolSymManagerDlgC::kNameEdit, text, static_cast<int>(sizeof text));
  return text;
}

}  // namespace

void SetSymbolManagerHooks(const SymbolManagerHooks& hooks) { gSymbolManagerDlgHooks = hooks; }

std::string SymbolManagerEntry(const std::string& name, int instances) {
  return name + " (" + std::to_string(instances) + ")";
}

zolSymManagerDlgC::zolSymManagerDlgC(std::uint32_t flags, std::uint32_t moreFlags)
    : zolDialog(kIdDialog, kName, DialogRect(80, 80, 600, 390), kDlgModal | DialogOwnerFlag() | (flags & ~kDlgModal),
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(moreFlags)), kName) {
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  new zolPushBtnControl(this, kNew, 0, "New", DialogRect(10, 40, 80, 64));
  new zolPushBtnControl(this, kEdit, 0, "Edit", DialogRect(10, 72, 80, 96));
  new zolPushBtnControl(this, kDelete, 0, "Delete", DialogRect(10, 104, 80, 128));
  AddStaticText(this, kHeading, DialogRect(90, 20, 290, 36), " Symbol Name (Num) ");
  new zolListControl(this, kList, 0, DialogRect(90, 40, 290, 240));
  new zolPushBtnControl(this, kRename, 0, " Rename ", DialogRect(10, 252, 80, 276));
  new zolEditControl(this, kNameEdit, 0, "", DialogRect(90, 252, 290, 276));
  new zolPushBtnControl(this, kOk, 0, "Ok", DialogRect(420, 276, 510, 300));
  AddGroupBox(this, 109, DialogRect(310, 50, 490, 230), "");
  AddStaticText(this, kPreviewText, DialogRect(360, 234, 440, 250), " Preview ");
  DisableControl(kRename);
  FillList();
}

void zolSymManagerDlgC::FillList() {
  zolListControl* list = List(*this);
  if (!list) return;
  list->Clear();
  const short count = SymbolClass::CountDefinitions();
  for (short i = 0; i < count; ++i) {
    SymbolClass* definition = SymbolClass::DefinitionAt(i);
    if (!definition) continue;
    list->AddItem(SymbolManagerEntry(definition->SymbolName(), SymbolClass::CountInstances(definition)).c_str());
  }
  list->SetSelection(SymbolClass::GetDefinitionIndex());
}

void zolSymManagerDlgC::OnListSelect() {
  zolListControl* list = List(*this);
  std::int32_t at = -1;
  char text[129] = {};
  if (!list || !list->GetSelection(&at, text, static_cast<int>(sizeof text)) || at < 0) return;
  SymbolClass::SetDefinitionIndex(static_cast<short>(at));
  // The preview shows the new current definition at once.
  plat::InvalidateRect(GetSysObj(), nullptr, true);
  plat::UpdateWindow(GetSysObj());
  FillList();
}

void zolSymManagerDlgC::PaintPreview() {
  const plat::Dc dc = plat::GetDC(GetSysObj());
  if (!dc) return;
  const plat::Dc previous = SetCurrentDC(dc);
  DrawDefinitionPreview(kPreviewRect, 0);
  SetCurrentDC(previous);
  plat::ReleaseDC(GetSysObj(), dc);
}

void zolSymManagerDlgC::OnNameEdited() {
  zolListControl* list = List(*this);
  std::int32_t count = 0;
  if (list && list->GetCount(&count) && count > 0 && !SymbolManagerDlgTyped(*this).empty()) EnableControl(kRename, 1);
}

void zolSymManagerDlgC::Rename() {
  current_ = nullptr;
  if (SymbolClass::GetDefinitionAt(&current_) && current_) {
    std::string name = SymbolManagerDlgTyped(*this);
    name.resize(Utf8CutLength(name, SymbolClass::kNameSize - 1));
    const bool grouped = gUndo && gUndo->BeginGroup(UndoGroupName(LanguageText(kRenameUndoText)).c_str(), 1);
    current_->UndoAction(6, 0);
    current_->SetSymbolName(name.c_str());
    if (grouped) gUndo->CloseGroup();
  }
  FillList();
}

void zolSymManagerDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const bool clicked = event->reason == BTN_CLICKED;
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    FillList();
  } else if (controlId == kIdDialog && event->reason == DLG_PAINT) {
    PaintPreview();
  } else if (clicked && controlId == kOk) {
    EndDialog(1);
  } else if (clicked && (controlId == kNew || controlId == kEdit)) {
    bool (*command)() =
        controlId == kNew ? gSymbolManagerDlgHooks.newDefinition : gSymbolManagerDlgHooks.editDefinition;
    if (command && command() && gSymbolManagerDlgHooks.selectionTool) gSymbolManagerDlgHooks.selectionTool();
    EndDialog(0);
  } else if (clicked && controlId == kDelete) {
    if (gSymbolManagerDlgHooks.deleteDefinition) gSymbolManagerDlgHooks.deleteDefinition();
    FillList();
  } else if (event->reason == LIST_SELCHANGE && controlId == kList) {
    OnListSelect();
  } else if (clicked && controlId == kRename) {
    Rename();
  } else if (event->reason == EDIT_TEXTCHANGE && controlId == kNameEdit) {
    OnNameEdited();
  } else {
    return;
  }
  event->handled = 1;
}

void SetSymbolManagerDlgRunner(SymbolManagerDlgRunner runner) { gRunner = std::move(runner); }

short RunSymbolManagerDlg() {
  if (gRunner) return gRunner();
  zolSymManagerDlgC dialog(0, 1);
  if (!dialog.GetSysObj()) return 0;
  dialog.RunLoop();
  return dialog.GetResult();
}
