// The text bar of the dimension tools and the dimension a tool made last.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/EntList.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "dimensions/tools/DimensionTools.h"

// Holds the text and tolerance bar shared by the dimension tools, along with the dimension made
// last. DimTextBar_SetFields remembers the kind of text it shows here, and DimTextBar_OnEdit uses
// it to decide which default template the typed text replaces. The tolerances go into
// DefaultDimStyle, and with a flag of 0 the edit also reaches the dimension bound to the bar. The
// liveness check and the number reader here serve other tools as well.
short gDimTextKind = kLinearText;

namespace {

constexpr std::uint32_t kDimTextBarTextLabel = 439, kUpperLabel = 440, kLowerLabel = 441;
constexpr int kBarFields = 3;

// The pointer alone would outlive an undone or deleted dimension (and may
// come back as another entity's address): the id is kept beside it and the
// dimension is taken only while it is a live member of the current list.
DimenClass* gLastToolDim = nullptr;
std::int32_t gLastToolDimId = 0;

// Returns a reference so that the edit handler can assign through it. An unknown kind gets the
// linear template.
std::string& TemplateOf(short kind) {
  switch (kind) {
    case kRadiusText: return gDimDefaultTexts.Radius;
    case kDiameterText: return gDimDefaultTexts.Diameter;
    case kAngularText: return gDimDefaultTexts.Angular;
    default: return gDimDefaultTexts.Linear;
  }
}



}  // namespace

bool IsLiveEntity(const EntData* entity, std::int32_t id) {
  if (!entity || !gEntList) return false;
  // The address is compared before anything is read through it, so a dangling pointer is not
  // dereferenced. The id then tells apart a new entity that was given the same address.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (e->GetEnt() == entity) return entity->Header.EntityId == id && !entity->Header.Deleted;
  return false;
}

bool ReadBarNumber(const char* text, double* value) {
  const char* first = text;
  const char* last = text + strnlen(text, kDataEntryTextSize);
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  // std::from_chars does not accept a leading plus, so it is stepped over here.
  if (first < last && *first == '+') ++first;
  double read = 0;
  const auto [end, error] = std::from_chars(first, last, read);
  // The whole field must be a number: "12.5 " passes, while "12.5mm" and an empty field fail. On
  // failure value keeps what it held.
  if (error != std::errc() || end != last || first == last || !std::isfinite(read)) return false;
  *value = read;
  return true;
}

// Forgets the dimension once it has left the list or been deleted, so callers get either a live
// one or null and must test for null.
DimenClass* LastToolDim() {
  if (gLastToolDim && !IsLiveEntity(gLastToolDim, gLastToolDimId)) gLastToolDim = nullptr;
  return gLastToolDim;
}

void SetLastToolDim(DimenClass* dimension) {
  gLastToolDim = dimension;
  gLastToolDimId = dimension ? dimension->Header.EntityId : 0;
}

void DimTextBar_SetFields(short kind) {
  gDimTextKind = kind;
  const std::string labels[kBarFields] = {LanguageText(kDimTextBarTextLabel), LanguageText(kUpperLabel),
                                          LanguageText(kLowerLabel)};
  const std::string& text = TemplateOf(kind);
  const char* entries[kBarFields * 2] = {labels[0].c_str(), labels[1].c_str(), labels[2].c_str(), text.c_str(),
                                         nullptr, nullptr};
  const double values[kBarFields] = {0, DefaultDimStyle.UpperTolerance, DefaultDimStyle.LowerTolerance};
  const std::uint8_t kinds[kBarFields] = {DataEntryKind::kText, DataEntryKind::kLength, DataEntryKind::kLength};
  DataEntryBar_SetFields(kBarFields, entries, values, kinds);
}

void DimTextBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                       std::int16_t flag) {
  (void)kinds;
  (void)changed;
  const std::string text(texts[0], strnlen(texts[0], kDataEntryTextSize));
  TemplateOf(gDimTextKind) = text;
  // A tolerance that cannot be read keeps its previous default, since ReadBarNumber writes only on
  // success. The text and the other tolerance are still taken.
  ReadBarNumber(texts[1], &DefaultDimStyle.UpperTolerance);
  ReadBarNumber(texts[2], &DefaultDimStyle.LowerTolerance);
  if (flag != 0) return;
  auto* dimension = dynamic_cast<DimenClass*>(DataEntryBar_GetEntity(1));
  if (!dimension) return;
  dimension->Draw(4);
  // The bound dimension has its own copy of the style, so the new defaults must be written into it
  // before it is regenerated.
  dimension->Style.UpperTolerance = DefaultDimStyle.UpperTolerance;
  dimension->Style.LowerTolerance = DefaultDimStyle.LowerTolerance;
  dimension->SetText(text.c_str());
  dimension->Regenerate();
  dimension->Draw(1);
}
