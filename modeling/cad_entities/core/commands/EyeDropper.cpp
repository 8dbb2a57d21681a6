/*
 * Runs the pick loops of the eye dropper and copies attributes between entities. EyeDropperTool
 * takes one source, then applies it to pick after pick of targets until the wait is interrupted;
 * each non-empty pick goes through ApplyEyeDropperToPick, which opens the undo group and hands the
 * targets on one by one. The four switches are shared with the filter dialog by pointer, so a
 * change there counts from the next target on. ToolChanged is what ends the waiting, and the Ctrl
 * hook found at the start is put back at the end.
 */
#include "cad_entities/core/commands/EyeDropper.h"

#include <memory>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/commands/RenderStyleCopy.h"
#include "dialogs/zolEyeDropperFiltersDlgC.h"
#include "dimensions/DimenClass.h"
#include "drafting/TextClass.h"
#include "misc/SelectSet.h"
#include "misc/SelectionTool.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kTextTargetPrompt = 3098;
constexpr int kTextSourcePrompt = 3099;
constexpr std::uint32_t kTextAllOff = 3100;
constexpr std::uint32_t kTextAllOff2 = 3101;
constexpr std::uint32_t kEyeDropperTextGroup = 3102;
constexpr std::size_t kMaxTargets = 1000;

std::array<short, 4> gFlags{1, 1, 1, 1};
std::unique_ptr<zolEyeDropperFiltersDlgC> gDialog;
bool gDocumentClosed = false;

// One pick in the current drawing window: the entity under a click, or the
// entities inside a dragged rectangle. False when the tool was interrupted.
bool PickEntities(int prompt, std::size_t most, std::vector<EntData*>* picked) {
  // An empty result with true means that the click or rectangle met nothing; false means that no
  // pick was made. Callers have to tell the two apart.
  picked->clear();
  ShowStatusText(1, prompt);
  while (!ToolChanged) {
    short x = 0, y = 0, button = 0, window = -1;
    std::uint8_t key = kNoKey;
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    if (ToolChanged) return false;
    // Events of other buttons or from windows other than the current drawing window are dropped
    // and the wait goes on.
    if (button != kButtonPrimary || !globals || window != globals->CurDrawWindow || !gSelect) continue;
    short left = 0, top = 0, right = 0, bottom = 0;
    bool point = false;
    if (!TrackPickRect(x, y, &left, &top, &right, &bottom, &point)) return false;
    auto found = gSelect->FindInWindow(gSelect->Mask, left, top, right, bottom, point);
    // A click takes the entity drawn last, the one on top.
    if (point && found.size() > 1) found.erase(found.begin(), found.end() - 1);
    for (const auto& hit : found) {
      if (picked->size() >= most) break;
      picked->push_back(hit.first);
    }
    return true;
  }
  return false;
}

}  // namespace

std::array<short, 4>& EyeDropperFlags() { return gFlags; }

void MarkDocumentClosed() { gDocumentClosed = true; }

short OpenEyeDropperFilters(short state) {
  // Any state but Ctrl alone is answered with 1 and leaves the dialog as it is.
  if (state != 0) return 1;
  if (!gDialog) gDialog = std::make_unique<zolEyeDropperFiltersDlgC>(&gFlags);
  if (!gDialog->IsVisible()) gDialog->Show();
  return 1;
}

void CloseEyeDropperFilters() {
  if (!gDialog) return;
  gDialog->Hide();
  gDialog.reset();
}

short CheckEyeDropperFilters() {
  // Without an open dialog the tool goes on even with every switch off, since the message needs
  // the dialog as its parent.
  if (!gDialog) return 1;
  for (const short f : gFlags)
    if (f) return 1;
  if (!gDialog->IsVisible()) gDialog->Show();
  gDialog->MessageBox(LanguageText(kTextAllOff), LanguageText(kTextAllOff2));
  return 0;
}

short CopyDimensionStyle(EntData* source, EntData* target) {
  const auto* from = dynamic_cast<const DimenClass*>(source);
  auto* to = dynamic_cast<DimenClass*>(target);
  if (!from || !to || source->Header.Kind != EntKind::kDimension || target->Header.Kind != EntKind::kDimension)
    return 0;
  // The undo state is taken before the style is overwritten; the other way round it would hold the
  // new style.
  to->UndoAction(6, 0);
  to->CopyStyleFrom(*from);
  to->Regenerate();
  return 1;
}

void ApplyEyeDropper(EntData* source, EntData* target) {
  if (!source || !target || source == target) return;
  target->Draw(0);
  bool restyled = false;
  if (gFlags[kDropPen]) {
    // The pen is copied whole, colour included, so the target's colour is saved and put back:
    // colour has its own switch. With a red dashed source and a blue solid target, the pen switch
    // alone gives blue dashed; with the colour switch too, the next step makes it red dashed.
    const RGBColor kept = target->Header.Pen.GetColor();
    target->Header.Pen = source->Header.Pen;
    target->Header.Pen.SetColor(kept);
    restyled = CopyDimensionStyle(source, target) != 0;
  }
  if (gFlags[kDropColor]) target->SetColor(source->Header.Pen.GetColor());
  if (gFlags[kDropRenderProps]) CopyRenderStyle(source, target);
  if (gFlags[kDropLayer]) target->SetLayer(source->GetLayer(), nullptr);
  auto* sourceText = dynamic_cast<TextClass*>(source);
  auto* targetText = dynamic_cast<TextClass*>(target);
  // Text style is tested by no switch: between two texts it is copied whatever the flags say. Both
  // the class and the kind have to match.
  if (sourceText && targetText && source->Header.Kind == EntKind::kText && target->Header.Kind == EntKind::kText) {
    target->UndoAction(6, 0);
    // Font, style bits and height; the target keeps its angle.
    const TextStyle& from = sourceText->Own.Style;
    targetText->SetFontId(from.fontId);
    targetText->SetStyleBits(from.styleBits);
    targetText->SetSize(from.height, true);
    restyled = true;
  }
  if (restyled) target->Regenerate();
  target->Draw(1);
}

void ApplyEyeDropperToPick(EntData* source, const std::vector<EntData*>& targets) {
  if (!source || targets.empty()) return;
  UndoManager* undo = gUndo;
  // Without an undo manager, or when the group does not open, the attributes are still copied, but
  // RecordChange and CloseGroup are left out.
  const bool grouped = undo && undo->BeginGroup(LanguageText(kEyeDropperTextGroup).c_str(), 1);
  for (EntData* target : targets) {
    // ApplyEyeDropper ignores the source among its targets, so no change is recorded for it.
    if (grouped && target != source) undo->RecordChange(target);
    ApplyEyeDropper(source, target);
  }
  if (grouped) undo->CloseGroup();
  if (gSelect) gSelect->DeselectAll(1);
}

void EyeDropperTool() {
  if (!globals) return;
  const AppContext::KeyHook savedCtrl = globals->GetControlKeyHook();
  std::vector<EntData*> picked;
  while (!ToolChanged) {
    // Cleared for each source, so that a close carried out earlier does not count against the
    // window test below.
    gDocumentClosed = false;
    globals->CtrlShiftDownTime = globals->CtrlDownTime = 0;
    globals->SetControlKeyHook(OpenEyeDropperFilters);
    globals->SetShiftKeyHook(nullptr);
    if (!PickEntities(kTextSourcePrompt, 1, &picked)) break;
    // A click on empty space asks for the source again.
    if (picked.empty()) continue;
    EntData* source = picked.front();
    short window = globals->CurDrawWindow;
    if (!CheckEyeDropperFilters()) break;
    // The source stays in use for pick after pick. When a pick fails without ToolChanged set, as
    // when the rectangle tracking gives up, this loop ends and the outer one asks for a new
    // source.
    for (;;) {
      if (PickEntities(kTextTargetPrompt, kMaxTargets, &picked) && !ToolChanged) {
        ApplyEyeDropperToPick(source, picked);
        continue;
      }
      // Another drawing window made current while the tool waits: go on
      // picking targets there with the same source.
      if (!gDocumentClosed && ToolChanged && globals->CurDrawWindow != window && globals->CommandGroup == 100 &&
          globals->CommandItem == 0) {
        // Clearing the flag resumes the wait. If the source was picked with window 2 current and
        // window 3 is current now, 3 becomes the window to compare with, so that a later switch is
        // noticed as well. After a document was closed this is not done and the tool ends.
        ToolChanged = 0;
        window = globals->CurDrawWindow;
        continue;
      }
      break;
    }
  }
  globals->SetShiftKeyHook(nullptr);
  globals->SetControlKeyHook(savedCtrl);
  CloseEyeDropperFilters();
}
