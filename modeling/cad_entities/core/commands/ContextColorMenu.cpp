/*
 * Builds the colour sub-menu for a set of target entities and carries out the item chosen from it.
 * MakeColorMenu and OnColorMenu share one numbering: 1 to 8 are the Pen menu's colours, converted
 * both ways by StandardMenuColor and StandardColorIndex, and 9 asks the user. That question goes
 * to the installed chooser if there is one, otherwise to the system dialog. OnColorMenu changes
 * the targets inside a redraw and records them for undo before the new colour is set.
 */
#include "cad_entities/core/commands/ContextColorMenu.h"

#include <utility>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "dialogs/SelectMaskDlg.h"
#include "display/Win2D.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextTitle = 1968;
constexpr std::uint32_t kTextFirstColor = 1969;
constexpr std::uint32_t kTextGroup = 937;

ContextColorChooser gChooser;

bool Choose(RGBColor* color) {
  if (gChooser) return gChooser(color);
  return ChooseColorDialog(-1, color, 0);
}

}  // namespace

void SetContextColorChooser(ContextColorChooser chooser) { gChooser = std::move(chooser); }

// The context menu shows the Pen menu's eight colours in the same order.
RGBColor StandardMenuColor(int item) {
  // Black stands for any item outside 1 to 8, including the dialog item, whose colour OnColorMenu
  // replaces afterwards.
  RGBColor color{0, 0, 0};
  if (item >= 1 && item <= 8) ColorOfMenuItem(static_cast<short>(item), &color);
  return color;
}

int StandardColorIndex(RGBColor color) { return ColorMenuItem(color); }

// The caller owns the returned menu. Without targets the answer is null, which also keeps the
// front() call below valid.
zolMenu* MakeColorMenu(const ContextTargets& targets) {
  if (targets.empty()) return nullptr;
  auto* menu = new zolMenu(LanguageText(kTextTitle).c_str(), ContextMenuId::kColor * 256);
  // Text ids and item numbers run in step: i = 2 takes text 1971 and becomes item 3. OnColorMenu
  // relies on these numbers.
  for (int i = 0; i < kColorDialogItem; ++i)
    menu->AddItem(new zolMenuItem(LanguageText(kTextFirstColor + static_cast<std::uint32_t>(i)).c_str(),
                                  ContextMenuId::kColor * 256 + i + 1, 0, 0, nullptr, 0, 0));
  const RGBColor first = targets.front()->Header.Pen.GetColor();
  bool same = true;
  for (const EntData* e : targets) same = same && RGBColor::Compare(e->Header.Pen.GetColor(), first);
  // A colour none of the eight items has leaves every item unchecked.
  if (zolMenuItem* item = same ? menu->GetItem(StandardColorIndex(first)) : nullptr) item->SetChecked(1);
  return menu;
}

void AddColorMenu(const ContextTargets& targets, PopupMenuBuilder& builder) {
  zolMenu* menu = MakeColorMenu(targets);
  // A sub-menu the native menu refused still belongs to the pop-up.
  if (menu && !builder.AddSubMenu(menu) && !menu->GetParent()) delete menu;
}

bool OnColorMenu(const ContextTargets& targets, int item) {
  if (targets.empty()) return false;
  RGBColor color = StandardMenuColor(item);
  if (item == kColorDialogItem) {
    // The dialog starts from the first target's colour. Dismissing it returns before any target
    // has been redrawn or recorded.
    color = targets.front()->GetColor();
    if (!Choose(&color)) return false;
  }
  // Selection states are kept by position in `targets`, so both loops must walk the list in the
  // same order.
  std::vector<std::uint8_t> states(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // This draw has to come before the selected flag and the colour change, while the entity still
    // has its old look.
    targets[i]->Draw(0);
    states[i] = targets[i]->Header.Selected;
    targets[i]->Header.Selected = 0;
  }
  // The targets are recorded with the selected flag cleared and the old colour in place. If there
  // is no undo manager or no group opens, the colour is still changed, just without a record.
  if (gUndo && gUndo->BeginGroup(LanguageText(kTextGroup).c_str(), 1)) {
    for (EntData* e : targets) gUndo->RecordChange(e);
    gUndo->CloseGroup();
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // The selected flag goes back before Draw(1), so the entity is redrawn with its former
    // selection and its new colour.
    targets[i]->Header.Selected = states[i];
    targets[i]->SetColor(color);
    targets[i]->Draw(1);
  }
  SelectMaskDlgCommand(4);
  return true;
}
