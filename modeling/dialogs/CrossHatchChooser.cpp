/*
 * Drives a three-level choice over the global hatch library: the root list, the sublist of its
 * current item, and the sublist below that. The library owns the lists; groups_ and patterns_ just
 * point into it. A choice at one level forces a choice at the next until an item with a pattern is
 * reached, which is copied into pattern_ and shown as scale and rotation texts. Apply reads those
 * texts again and either stores the global default or hatches the selection. Open comes first,
 * since it loads the library when empty and then lets the selection decide what is shown.
 */
#include "dialogs/CrossHatchChooser.h"

#include <cmath>

#include "base/CLocaleNumbers.h"
#include "base/EvalValueText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/SelectSet.h"
#include "drafting/HatchCommands.h"
#include "drafting/HatchLibrary.h"

namespace {

constexpr std::uint32_t kTextApply = 2159;
constexpr std::uint32_t kTextSetDefault = 2196;
constexpr std::uint32_t kTextCaptionDefault = 2227;
constexpr std::uint32_t kTextCaptionSelection = 2228;
constexpr std::uint32_t kTextCaptionNoLibrary = 2950;

std::vector<std::string> TextsOf(const ItemList* list) {
  std::vector<std::string> out;
  if (list)
    for (const PatternItem& item : list->Items) out.push_back(item.DisplayText);
  return out;
}

// An empty or null list has no index in range. The Select methods therefore test twice: once to
// fall back to 0, once to catch a list where even 0 is missing.
bool InRange(const ItemList* list, int index) {
  return list && index >= 0 && index < static_cast<int>(list->Items.size());
}

}  // namespace

// Trims spaces and tabs at both ends, so " 12 " reads as 12, while a blank text is refused. On
// failure *value keeps what it held.
bool ReadHatchValue(const std::string& text, double* value) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos || !value) return false;
  const auto last = text.find_last_not_of(" \t");
  const std::string trimmed = text.substr(first, last - first + 1);
  const char* end = nullptr;
  double read = 0;
  // The end pointer must rest on the terminator, so a number followed by other characters is
  // refused, and so are infinities and NaN.
  if (EvalValueText(trimmed.c_str(), &end, &read, 0) != 1 || !end || *end != '\0' || !std::isfinite(read)) return false;
  *value = read;
  return true;
}

std::string HatchValueText(double value) {
  // Turns rounding residue and minus zero into a plain 0; -3e-10 would otherwise show as "-3e-10".
  // Six significant digits remain: 12.3456789 shows as 12.3457, and Apply reads that text back.
  if (std::fabs(value) < 5e-10) value = 0;
  return CFormatText("%.6g", value);
}

void CrossHatchChooser::Open(const std::string& libraryPath) {
  // The pointers lead into library lists, so they are dropped before the library may be loaded.
  groups_ = nullptr;
  patterns_ = nullptr;
  scaleText_.clear();
  rotationText_.clear();
  if (gHatchLibrary.Items.empty()) HatchLib_Load(libraryPath);
  // Force is needed because the index passed is already the current one, which would otherwise
  // return early.
  if (!gHatchLibrary.Items.empty()) SelectStandard(gHatchLibrary.CurrentIndex, true);
  RefreshFromSelection();
}

bool CrossHatchChooser::LibraryEmpty() const { return gHatchLibrary.Items.empty(); }

std::vector<std::string> CrossHatchChooser::Standards() const { return TextsOf(&gHatchLibrary); }
std::vector<std::string> CrossHatchChooser::Groups() const { return TextsOf(groups_); }
std::vector<std::string> CrossHatchChooser::Patterns() const { return TextsOf(patterns_); }
int CrossHatchChooser::StandardIndex() const { return gHatchLibrary.CurrentIndex; }
int CrossHatchChooser::GroupIndex() const { return groups_ ? groups_->CurrentIndex : -1; }
int CrossHatchChooser::PatternIndex() const { return patterns_ ? patterns_->CurrentIndex : -1; }

void CrossHatchChooser::SelectStandard(int index, bool force) {
  ItemList& root = gHatchLibrary;
  // An index outside the list falls back to the first item: with three standards, 7 and -1 both
  // become 0.
  if (!InRange(&root, index)) index = 0;
  if (!InRange(&root, index) || (index == root.CurrentIndex && !force)) return;
  PatternItem& item = root.Items[static_cast<std::size_t>(index)];
  root.CurrentIndex = index;
  if (item.SubList) {
    groups_ = item.SubList.get();
    SelectGroup(groups_->CurrentIndex, true);
    return;
  }
  groups_ = nullptr;
  patterns_ = nullptr;
  // A library of patterns only: the drop-down chooses the pattern.
  if (item.Pattern) {
    // A copy, so later scale and rotation edits leave the library's own pattern unchanged.
    pattern_ = *item.Pattern;
    ShowValues(pattern_.Scale, pattern_.Angle);
  }
}

void CrossHatchChooser::SelectGroup(int index, bool force) {
  if (!groups_) return;
  if (!InRange(groups_, index)) index = 0;
  if (!InRange(groups_, index) || (index == groups_->CurrentIndex && !force)) return;
  PatternItem& item = groups_->Items[static_cast<std::size_t>(index)];
  groups_->CurrentIndex = index;
  if (item.SubList) {
    patterns_ = item.SubList.get();
    SelectPattern(patterns_->CurrentIndex, true);
    return;
  }
  // The item is itself a pattern, or empty, so there is no third list and PatternIndex answers -1.
  patterns_ = nullptr;
  if (item.Pattern) {
    pattern_ = *item.Pattern;
    ShowValues(pattern_.Scale, pattern_.Angle);
  }
}

void CrossHatchChooser::SelectPattern(int index, bool force) {
  if (!patterns_) return;
  if (!InRange(patterns_, index)) index = 0;
  if (!InRange(patterns_, index) || (index == patterns_->CurrentIndex && !force)) return;
  const PatternItem& item = patterns_->Items[static_cast<std::size_t>(index)];
  // Unlike the two levels above, the current index moves after this test, so an item without a
  // pattern changes nothing.
  if (!item.Pattern) return;
  pattern_ = *item.Pattern;
  ShowValues(pattern_.Scale, pattern_.Angle);
  patterns_->CurrentIndex = index;
}

// Moves the list positions and the texts but leaves pattern_ alone. An unknown or empty name keeps
// the lists where they are, yet the values are still shown.
void CrossHatchChooser::SelectPatternByName(const std::string& name, double scale, double rotation) {
  const ItemList* holder = nullptr;
  const PatternItem* found = name.empty() ? nullptr : HatchLib_FindPattern(gHatchLibrary, name, &holder);
  if (found && holder) {
    auto* list = const_cast<ItemList*>(holder);
    patterns_ = list;
    // The index is the distance from the start of the holder's items: the fourth item gives 3.
    list->CurrentIndex = static_cast<int>(found - list->Items.data());
    if (list == &gHatchLibrary) {
      groups_ = nullptr;
      gHatchLibrary.CurrentIndex = list->CurrentIndex;
    } else if (ItemList* owner = list->Owner) {
      groups_ = owner;
      owner->CurrentIndex = list->IndexInOwner;
      // For a list two steps below the root, the standard is set as well, so the three indexes
      // agree on the found pattern.
      if (ItemList* root = owner->Owner) root->CurrentIndex = owner->IndexInOwner;
    }
  }
  ShowValues(scale, rotation);
}

void CrossHatchChooser::ShowValues(double scale, double rotation) {
  // A scale of 0 marks disagreeing hatches. The empty text is refused by ReadHatchValue, so Apply
  // waits for a typed value.
  scaleText_ = scale == 0.0 ? std::string() : HatchValueText(scale);
  rotationText_ = rotation == kMixedRotation ? std::string() : HatchValueText(rotation);
}

bool CrossHatchChooser::SetScaleText(const std::string& text) {
  // The text is kept even when refused. While "0.5" is being typed, "0" is below the smallest
  // scale, so pattern_ keeps its last good scale until "0.5" arrives.
  scaleText_ = text;
  double value = 0;
  if (!ReadHatchValue(text, &value) || value < kSmallestScale) return false;
  pattern_.Scale = value;
  return true;
}

bool CrossHatchChooser::SetRotationText(const std::string& text) {
  rotationText_ = text;
  double value = 0;
  // Both ends count as in range: 180 is taken, 180.5 is not.
  if (!ReadHatchValue(text, &value) || value < -180 || value > 180) return false;
  pattern_.Angle = value;
  return true;
}

void CrossHatchChooser::RefreshFromSelection() {
  const HatchSelectionSummary summary = SummarizeHatchSelection();
  defaultsMode_ = summary.DefaultsMode();
  if (defaultsMode_ || summary.hatches == 0) {
    pattern_ = gDefaultHatchPattern;
    // The default pattern keeps its scale in inches, while pattern_ holds it in the document unit.
    // Apply converts back when it stores a default.
    pattern_.Scale = InchesToUnit(pattern_.Scale, GetDocumentUnit());
  } else {
    pattern_ = summary.pattern;
    // With no name, SelectPatternByName skips its search and the lists keep their position.
    if (summary.namesDiffer) pattern_.Name.clear();
  }
  SelectPatternByName(pattern_.Name, summary.scalesDiffer ? 0.0 : pattern_.Scale,
                      summary.rotationsDiffer ? kMixedRotation : pattern_.Angle);
}

std::uint32_t CrossHatchChooser::CaptionText() const {
  if (LibraryEmpty()) return kTextCaptionNoLibrary;
  return defaultsMode_ ? kTextCaptionDefault : kTextCaptionSelection;
}

std::uint32_t CrossHatchChooser::ApplyButtonText() const { return defaultsMode_ ? kTextSetDefault : kTextApply; }

CrossHatchChooser::ApplyResult CrossHatchChooser::Apply() {
  if (!pattern_.HasName()) return ApplyResult::kNoPattern;
  double scale = 0, rotation = 0;
  if (!ReadHatchValue(scaleText_, &scale)) return ApplyResult::kBadScale;
  if (scale < kSmallestScale) return ApplyResult::kScaleTooSmall;
  if (!ReadHatchValue(rotationText_, &rotation)) return ApplyResult::kBadRotation;
  if (rotation < -180 || rotation > 180) return ApplyResult::kRotationOutOfRange;
  if (defaultsMode_) {
    RedrawBracket(1);
    // The whole pattern is copied first, then scale and angle are replaced by the values read from
    // the texts; the other order would overwrite the converted scale.
    gDefaultHatchPattern = pattern_;
    gDefaultHatchPattern.Scale = UnitToInches(scale, GetDocumentUnit());
    gDefaultHatchPattern.Angle = rotation;
    RedrawBracket(2);
    return ApplyResult::kDefaultSet;
  }
  return CrossHatch_ApplyToSelection(scale, rotation, pattern_, false) ? ApplyResult::kApplied
                                                                         : ApplyResult::kNothingDone;
}

std::uint32_t CrossHatchChooser::MessageText(ApplyResult result) {
  switch (result) {
    case ApplyResult::kNoPattern: return 2951;
    case ApplyResult::kBadScale: return 2953;
    case ApplyResult::kScaleTooSmall: return 2954;
    case ApplyResult::kBadRotation: return 2955;
    case ApplyResult::kRotationOutOfRange: return 2956;
    default: return 0;
  }
}
