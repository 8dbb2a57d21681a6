/*
 * Copies the selection into the application's clipboard list and pastes it back, with the system
 * clipboard as second source. The two are told apart by the list alone: an area copy empties it,
 * so the next ClipboardPaste finds no head and turns to the installed system hook. An entity copy
 * fills the list and arms the anchor, which ComputePasteTransform reads together with the last
 * cursor position to place the paste. ToolChanged is set after a successful paste and is also
 * checked to see whether a prompt was abandoned.
 */
#include "cad_entities/core/commands/SelectionClipboard.h"

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/ListExtents.h"
#include "display/ClipboardPictures.h"
#include "display/view/View.h"
#include "math/Xform3D.h"
#include "misc/SelectSet.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kTextPasteGroup = 902;
constexpr int kTextAreaPrompt = 906;
constexpr int kTextPastePointPrompt = 907;

bool gAnchorArmed = false;
SystemClipboardPasteFn gSystemPaste = nullptr;
AuxViewPasteFn gAuxViewPaste = nullptr;

// Copies made while the clipboard list is current land there.
class CurrentListSwap {
 public:
  explicit CurrentListSwap(EntListClass* list) : saved_(gEntList) { gEntList = list; }
  ~CurrentListSwap() { gEntList = saved_; }
  CurrentListSwap(const CurrentListSwap&) = delete;
  CurrentListSwap& operator=(const CurrentListSwap&) = delete;

 private:
  EntListClass* saved_;
};

EntListClass* ClipboardList() { return globals ? globals->Clipboard : nullptr; }

int PasteFromSystemClipboard() {
  if (!gSystemPaste || !gEntList) return 0;
  EntData* entity = gSystemPaste();
  if (!entity) return 0;
  UndoManager* undo = gUndo;
  if (undo && undo->BeginGroup(LanguageText(kTextPasteGroup).c_str(), 1)) {
    undo->RecordCreate(entity, 0);
    undo->CloseGroup();
  }
  if (gSelect) {
    RedrawBracket(1);
    gSelect->DeselectAll(0);
    gSelect->Select(entity, 0, 1, 0);
    RedrawBracket(2);
  }
  ToolChanged = 1;
  return 1;
}

}  // namespace

bool PasteAnchorArmed() { return gAnchorArmed; }
void SetPasteAnchorArmed(bool armed) { gAnchorArmed = armed; }

void SetSystemClipboardPaste(SystemClipboardPasteFn paste) { gSystemPaste = paste; }
void SetAuxViewPaste(AuxViewPasteFn paste) { gAuxViewPaste = paste; }

bool CanPaste() {
  const EntListClass* list = ClipboardList();
  return (list && list->Head()) || (gSystemPaste && ClipboardHoldsPicture());
}

void ClipboardCopy(short mode) {
  EntListClass* clip = ClipboardList();
  if (!clip) return;
  if (mode == 2) {
    ShowStatusText(1, kTextAreaPrompt);
    short left = 0, top = 0, right = 0, bottom = 0, single = 0;
    if (!GetRubberBandRect(&left, &top, &right, &bottom, 0, &single) || ToolChanged) return;
    if (!CopyScreenRectToClipboard(left, top, right, bottom)) return;
    clip->Clear(true);
    MenuEnableItem(kEditMenuId, kPasteItem, true);
    return;
  }
  clip->Clear(true);
  if (!gEntList) return;
  const Xform3D identity = Xform3D().SetIdentity();
  int copied = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (!x || !x->Header.Selected || !x->IsVisible()) continue;
    EntData* copy = nullptr;
    {
      const CurrentListSwap swap(clip);
      copy = x->Copy(identity);
    }
    if (!copy) continue;
    copy->EnsureExtents();
    copy->TagId = x->Header.EntityId;
    if (clip->Append(copy))
      ++copied;
    else
      delete copy;
  }
  if (copied) {
    gAnchorArmed = true;
    if (globals) globals->LastCursorX = globals->LastCursorY = -1;
  }
  if (CanPaste()) MenuEnableItem(kEditMenuId, kPasteItem, true);
}

short ComputePasteTransform(short mode, Xform3D* xform) {
  xform->SetIdentity();
  const short anchorX = globals ? globals->LastCursorX : -1;
  const short anchorY = globals ? globals->LastCursorY : -1;
  if (mode != 2 && (anchorX == -1 || !gAnchorArmed)) return 1;
  Pt3D target;
  if (mode == 2) {
    ShowStatusText(1, kTextPastePointPrompt);
    Pt3D picked[1];
    int count = 1;
    short button = 0;
    ToolTracking(&count, picked, 0, &button, 0, nullptr);
    if (ToolChanged || count < 1) return 0;
    target = picked[0];
  } else {
    if (!gCurView) return 1;
    Pt3D model;
    ViewClass::ScreenToModel(gCurView, anchorX, anchorY, &model.x, &model.y, &model.z);
    target = model;
    if (gWorkPlane) gWorkPlane->ProjectAlongView(model, &target);
  }
  Pt3D min, max;
  {
    const CurrentListSwap swap(ClipboardList());
    GetEntityListExtents(-1, &min.x, &min.y, &min.z, &max.x, &max.y, &max.z, 0);
  }
  if (min.x > max.x) return 1;
  Pt3D centre;
  Pt3DLerp(0.5, min, max, &centre);
  xform->Translate(target.x - centre.x, target.y - centre.y, target.z - centre.z);
  return 1;
}

int ClipboardPaste(short mode) {
  EntListClass* clip = ClipboardList();
  if (!clip || !gEntList) return 0;
  if (!clip->Head()) return PasteFromSystemClipboard();
  if (gAuxViewPaste && globals && globals->ActiveAuxView) {
    UndoManager* undo = gUndo;
    const bool grouped = undo && undo->BeginGroup(LanguageText(kTextPasteGroup).c_str(), 1);
    const bool taken = gAuxViewPaste();
    if (grouped) undo->CloseGroup();
    if (taken) {
      ToolChanged = 1;
      return 1;
    }
  }
  Xform3D place;
  if (!ComputePasteTransform(mode, &place)) return 0;
  if (gSelect) gSelect->DeselectAll(1);
  UndoManager* undo = gUndo;
  const bool grouped = undo && undo->BeginGroup(LanguageText(kTextPasteGroup).c_str(), 1);
  const short layer = gLayers ? static_cast<short>(gLayers->CurrentLayerId()) : 0;
  int pasted = 0;
  RedrawBracket(1);
  for (EntListElement* e = clip->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (!x) continue;
    EntData* copy = x->Copy(place);
    if (!copy) continue;
    if (!gEntList->Append(copy)) {
      delete copy;
      continue;
    }
    copy->EnsureExtents();
    copy->SetLayer(layer, nullptr);
    copy->Header.Drawn = 1;
    copy->Header.Owner = 0;
    copy->TagId = 0;
    if (gSelect)
      gSelect->Select(copy, 0, 1, 0);
    else
      copy->Header.Selected = 1;
    if (grouped) undo->RecordCreate(copy, 0);
    ToolChanged = 1;
    ++pasted;
  }
  RedrawBracket(2);
  if (grouped) undo->CloseGroup();
  return pasted;
}
