#include "dialogs/DuplicateDlgs.h"

#include <utility>

#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/DuplicateFormDlg.h"

namespace {

constexpr int kOkStyle = 1;
constexpr std::uint32_t kLinearTitle = 2740;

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
  RunMessageBoxDlg(text.c_str() ? text.c_str() : "", "Error", kOkStyle);
}

// The answerer edits a copy; the values change only when it says OK and
// the copy passes the check. A disabled linked switch keeps its value.
std::int16_t RunLinearDupDlg(LinearDupValues& values, const DuplicateDlgOptions& options) {
  namespace L = DuplicateLabel;
  LinearDupValues edited = values;
  DuplicateFormRow linked = FlagRow(L::kLinked, &edited.linked);
  linked.enabled = options.linkedEnabled;
  const std::int16_t ok =
      gLinearAnswerer ? gLinearAnswerer(edited, options)
                      : RunDuplicateForm(LanguageText(kLinearTitle),
                                         {CountRow(L::kCopies, &edited.count1), PointRow(L::kFirst, &edited.vector1),
                                          CountRow(L::kRows, &edited.count2), PointRow(L::kSecond, &edited.vector2),
                                          linked});
  if (!ok) return 0;
  if (!options.linkedEnabled) edited.linked = values.linked;
  if (const std::uint32_t refusal = CheckLinearDupValues(edited)) {
    ShowDuplicateRefusal(refusal);
    return 0;
  }
  values = edited;
  return 1;
}

void SetLinearDupDlgAnswerer(LinearDupDlgAnswerer answerer) { gLinearAnswerer = std::move(answerer); }
