#include "dialogs/DuplicateDlgs.h"

#include <utility>

#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/Log.h"
#include "dialogs/zolLinearDupDlgC.h"

namespace {

constexpr int kDuplicateDlgsOkStyle = 1;

LinearDupDlgAnswerer gLinearAnswerer;
DuplicateRefusalFn gRefusal = nullptr;

}  // namespace

void SetDuplicateRefusal(DuplicateRefusalFn refusal) { gRefusal = refusal; }

void ShowDuplicateRefusal(std::uint32_t textId) {
  if (gRefusal) {
    gRefusal(textId);
    return;
  }
  const LocalString text(textId);
  RunMessageBoxDlg(text.c_str() ? text.c_str() : "", "Error", kDuplicateDlgsOkStyle);
}

namespace {

std::uint32_t DialogCount(std::int64_t count, std::uint32_t fallback) {
  return count >= 1 && count <= kMaxDuplicateCopies ? static_cast<std::uint32_t>(count) : fallback;
}

// The dialog over the values: it opens with its kept settings and writes
// them back only on OK.
std::int16_t RunLinearDupWindow(LinearDupValues& values, const DuplicateDlgOptions& options) {
  zolLinearDupDlgC dialog(DialogCount(values.count1, 5), values.vector1, DialogCount(values.count2, 3),
                          values.vector2, values.linked, 0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The linear duplicate dialog cannot be shown; nothing is duplicated.");
    return 0;
  }
  dialog.EnableAssoc(options.linkedEnabled ? 1 : 0);
  if (dialog.RunLoop() != 1) return 0;
  values.count1 = dialog.NumCols;
  values.vector1 = dialog.DeltaCol;
  values.count2 = dialog.NumRows;
  values.vector2 = dialog.DeltaRow;
  if (options.linkedEnabled) values.linked = dialog.AssocDups;
  return 1;
}

}  // namespace

// A scripted answer edits a copy; the values change only when it says OK
// and the copy passes the check. A disabled linked switch keeps its value.
std::int16_t RunLinearDupDlg(LinearDupValues& values, const DuplicateDlgOptions& options) {
  if (!gLinearAnswerer) return RunLinearDupWindow(values, options);
  LinearDupValues edited = values;
  if (!gLinearAnswerer(edited, options)) return 0;
  if (!options.linkedEnabled) edited.linked = values.linked;
  if (const std::uint32_t refusal = CheckLinearDupValues(edited)) {
    ShowDuplicateRefusal(refusal);
    return 0;
  }
  values = edited;
  return 1;
}

void SetLinearDupDlgAnswerer(LinearDupDlgAnswerer answerer) { gLinearAnswerer = std::move(answerer); }
