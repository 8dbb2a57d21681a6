// The label of the next derived view and the data-entry bars of the
// Auxiliary, Section and Detail tools.
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "base/TextCopy.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/views/AuxViewClass.h"

namespace {

constexpr std::uint32_t kLabelText = 3418, kAuxiliaryLabelText = 5103, kFactorText = 4961;

// Subtypes 99 to 102 and 106 count; 103 to 105 do not.
bool IsLabelCallout(const EntData* e) {
  if (!e || e->Header.Kind != EntKind::kDimension || e->Header.Deleted) return false;
  const std::uint8_t s = e->Header.SubType;
  return (s >= 99 && s <= 102) || s == 106;
}

// Only addresses are compared and e is never read, so the pointer may belong to a view that has
// since left the list.
bool Listed(const EntData* e) {
  if (!e || !gEntList) return false;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next())
    if (el->GetEnt() == e) return true;
  return false;
}

// Null when the view has no such link or the linked entity is not a DimenClass.
DimenClass* CalloutOf(AuxViewClass* view) {
  EntData* callout = nullptr;
  if (!view || !LINK_GetPLink(view->Links, LINK_AUXVIEW_DIMENSION, 1, &callout)) return nullptr;
  return dynamic_cast<DimenClass*>(callout);
}

void AuxViewLabelsRedrawSheet() {
  if (gWinView) gWinView->DoCommand(ViewClass::kRedrawCommand);
}

// The view made last renamed with the label, and its callout's labels.
void RelabelLastView(int labelItems) {
  AuxViewClass* view = Listed(gLastAuxView) ? gLastAuxView : nullptr;
  if (!view) return;
  view->SetDefaultName(gAuxViewLabel);
  if (DimenClass* callout = CalloutOf(view)) {
    // labelItems is how many of the callout's texts take the label: two for Auxiliary and Section,
    // one for Detail.
    for (int i = 0; i < labelItems; ++i) callout->SetItem(i, gAuxViewLabel);
    callout->Regenerate();
  }
  AuxViewLabelsRedrawSheet();
}

void LabelBar(std::uint32_t labelText, bool withFactor) {
  // These strings own the characters the arrays below point to, so they must outlive the
  // DataEntryBar_SetFields call.
  const std::string label = LanguageText(labelText), factor = LanguageText(kFactorText);
  // The labels, then the first text of each text field.
  const char* texts[4] = {label.c_str(), factor.c_str(), gAuxViewLabel, nullptr};
  // Values and kinds are indexed by field: the text field has an unused 0.0, and the number field
  // takes its value here, hence the nullptr among the texts.
  const double values[2] = {0.0, gDetailFactor};
  const std::uint8_t kinds[2] = {DataEntryKind::kText, DataEntryKind::kNumber};
  if (withFactor) {
    DataEntryBar_SetFields(2, texts, values, kinds);
  } else {
    // With one field the first text sits at index 1, right after the single label, so the
    // four-entry array cannot be reused.
    const char* one[2] = {label.c_str(), gAuxViewLabel};
    DataEntryBar_SetFields(1, one, values, kinds);
  }
}

}  // namespace

void SetAuxViewLabel(const char* text) {
  // One byte is held back for the terminator, which the copy below includes. A null text gives an
  // empty label.
  const std::string cut = CutText(text ? text : "", kAuxViewLabelSize - 1);
  std::memcpy(gAuxViewLabel, cut.c_str(), cut.size() + 1);
}

void NextAuxViewLabel() {
  // 64 is the code just before "A", so a drawing without callouts gets "A"; if the highest label
  // is "C", the next is "D".
  signed char highest = 64;
  if (gEntList)
    for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
      EntData* e = el->GetEnt();
      if (!IsLabelCallout(e)) continue;
      const std::string label = static_cast<DimenClass*>(e)->ItemText(0);
      // Longer labels such as "AB" are passed over. Characters above 127 are negative as signed
      // char and never become the highest.
      if (label.size() == 1 && static_cast<signed char>(label[0]) > highest) highest = static_cast<signed char>(label[0]);
    }
  // Nothing wraps after "Z"; past the last character the label stays there.
  const char next[2] = {static_cast<char>(highest == 127 ? highest : highest + 1), '\0'};
  SetAuxViewLabel(next);
}

// Accepts a whole number text with blanks around it: " +2.5 " gives 2.5, while "2x", "0" and an
// empty text are refused. On failure *out is left untouched.
bool ParseDetailFactor(const char* text, double* out) {
  if (!text || !out) return false;
  const char* begin = text;
  const char* end = text + std::strlen(text);
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
  // std::from_chars does not accept a leading plus sign.
  if (begin < end && *begin == '+') ++begin;
  double value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || begin == end) return false;
  // from_chars can also read "nan" and "inf". The negated comparisons refuse NaN, which fails
  // every comparison, and the upper limit refuses infinity.
  if (!(value > 0) || !(value < 1e12)) return false;
  *out = value;
  return true;
}

void ShowAuxiliaryBar() {
  LabelBar(kAuxiliaryLabelText, false);
  DataEntryBar_SetHandler(OnAuxiliaryBar, 1);
}

void ShowSectionBar() {
  LabelBar(kLabelText, false);
  DataEntryBar_SetHandler(OnSectionBar, 1);
}

void ShowDetailBar() {
  LabelBar(kLabelText, true);
  DataEntryBar_SetHandler(OnDetailBar, 1);
}

// The label is stored whatever the flag is, ready for the next view; only flag 0 also renames the
// last view.
void OnAuxiliaryBar(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  SetAuxViewLabel(texts[0]);
  if (flag == 0) RelabelLastView(2);
}

void OnSectionBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag) {
  OnAuxiliaryBar(texts, kinds, changed, flag);
}

void OnDetailBar(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  SetAuxViewLabel(texts[0]);
  double factor = 0;
  if (!ParseDetailFactor(texts[1], &factor)) {
    // The factor stays as it was; the label is taken all the same.
    BeepTimes(1);
    return;
  }
  // Kept even when no view is changed below, so ShowDetailBar offers it next time.
  gDetailFactor = factor;
  AuxViewClass* view = Listed(gLastAuxView) ? gLastAuxView : nullptr;
  if (flag != 0 || !view) return;
  // Draw(0) must come before SetScale, while the view still has its old size; Draw(1) follows once
  // the content is rebuilt at the new scale.
  view->Draw(0);
  view->SetScale(factor);
  view->Regenerate();
  view->Draw(1);
  // Relabelling comes last because it also redraws the sheet, which then shows the rescaled view.
  RelabelLastView(1);
}
