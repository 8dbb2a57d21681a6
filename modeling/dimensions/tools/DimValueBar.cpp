// The dimension value bar.
#include "dimensions/tools/DimValueBar.h"

#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "base/TextEncoding.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SketchHooks.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/commands/EntryBarBinding.h"
#include "dialogs/EquationDlg.h"
#include "dimensions/DimenClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "preferences/DrawingPrefs.h"
#include "undo/UndoManager.h"

namespace {

// Shows a dimension's text in a one-field bar and applies what is typed there.
// BindDimensionToValueBar fills the field and installs ModifyDimensionValue, which records the old
// state, sets the text and rebuilds the dimension and then the solid it drives. If a rebuild
// fails, the change is taken back through undo or by restoring the old text.
// InstallDimensionValueBarBinder registers the binding for the dimension kind.
constexpr std::uint32_t kValueLabel = 439;
constexpr std::size_t kShownText = 254;
constexpr std::size_t kLongestTypedText = 250;
constexpr const char* kModifyValue = "Modify Value";

DimenClass* AsDimension(EntData* entity) {
  return entity && entity->Header.Kind == EntKind::kDimension ? dynamic_cast<DimenClass*>(entity) : nullptr;
}

// The group only counts when it holds the dimension's state: an empty group
// is dropped when it closes, and undoing then would take an earlier step.
bool RecordState(DimenClass* dimension) {
  if (!gUndo || !gUndo->BeginGroup(kModifyValue, 1)) return false;
  dimension->UndoAction(6, 0);
  return gUndo->CloseGroup();
}

// True means nothing failed, which includes a dimension that drives no solid. With automatic
// regeneration switched off, only the driven solid itself is rebuilt; otherwise the equations and
// whatever else is out of date follow.
bool RebuildDriven(DimenClass* dimension) {
  EntData* solid = FindDrivenSolid(dimension);
  if (!solid) return true;
  if (!solid->Regenerate()) return false;
  if (!gGeneralPrefs || !gGeneralPrefs->AutoRegen) return true;
  SketchHookEquationEntity(dimension);
  const bool updated = RegenerateOutOfDate(false);
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
  return updated;
}

}  // namespace

void FillDimensionValueBar(EntData* entity) {
  const DimenClass* dimension = AsDimension(entity);
  // A null entity or one of another kind shows "0.0".
  std::string value = dimension ? dimension->GetText() : std::string("0.0");
  if (value.size() > kShownText) value.resize(kShownText);
  const std::string label = LanguageText(kValueLabel);
  const char* entries[2] = {label.c_str(), value.c_str()};
  const double values[1] = {0};
  const std::uint8_t kinds[1] = {DataEntryKind::kText};
  DataEntryBar_SetFields(1, entries, values, kinds);
}

short BindDimensionToValueBar(EntData* entity) {
  DimenClass* dimension = AsDimension(entity);
  // Null is allowed and differs from a wrong kind: the bar is filled and the handler installed,
  // but no entity is handed to DataEntryBar_Update.
  if (entity && !dimension) return 0;
  FillDimensionValueBar(dimension);
  DataEntryBar_SetHandler(ModifyDimensionValue, 1);
  if (dimension) DataEntryBar_Update(dimension);
  return 1;
}

void ModifyDimensionValue(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (flag != 0) return;
  DimenClass* dimension = AsDimension(DataEntryBar_GetEntity(1));
  if (!dimension) return;
  dimension->Draw(5);
  // Must come before SetText, so that the recorded state holds the old text. The result decides
  // below how a failure is taken back.
  const bool recorded = RecordState(dimension);
  const std::string before = dimension->GetText();
  std::string text(texts[0], strnlen(texts[0], kDataEntryTextSize));
  text.resize(Utf8CutLength(text, kLongestTypedText));
  dimension->SetText(text.c_str());
  bool ok = dimension->Regenerate();
  dimension->Draw(5);
  // The solid is rebuilt only when the dimension itself regenerated, as it depends on the new
  // value.
  if (ok) ok = RebuildDriven(dimension);
  if (!ok) {
    // Without a step of its own the former text is put back by hand.
    if (recorded) {
      // This must run only when the step was really recorded; otherwise it would undo the user's
      // previous action instead.
      DoUndoCommand(1);
    } else {
      dimension->SetText(before.c_str());
      dimension->Regenerate();
    }
    dimension->Draw(1);
  }
  // Runs on success and failure alike, so the equation dialog reflects whichever value was kept.
  RefreshEquationDlg(1);
}

void InstallDimensionValueBarBinder() {
  SetEntryBarBinder(EntKind::kDimension, [](EntData* entity) { BindDimensionToValueBar(entity); });
}
