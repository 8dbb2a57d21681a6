/*
 * Turns the candidates of an ambiguous pick into chooser rows and previews a choice on the
 * entities themselves, through their selected state and, for faces and edges, their point
 * references. The constructor copies the records into slots, Open saves the states and builds the
 * rows, Highlight may then run repeatedly, and Finish undoes the preview and maps the row to a
 * candidate index. That index links rows_ to slots_, so a slot with a null entity keeps its place
 * and is skipped. The entities are borrowed and must outlive an open chooser.
 */
#include "dialogs/PickObjectChoice.h"

#include <algorithm>
#include <utility>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"

namespace {

constexpr std::uint32_t kFacesText = 2270, kEdgesText = 2487;
constexpr short kRepaint = 5;
// Solids of this subtype never get a feature row of their own.
constexpr int kNoFeatureRowSubtype = 16;
constexpr short kPickObjectChoiceFaceIds = 1;
constexpr int kPickObjectChoiceNameSize = 256;

bool PickObjectChoiceIsSolid(const EntData* e) { return e->Header.Kind == EntKind::kSolid; }
bool PickObjectChoiceIsBody(const EntData* e) {
  return PickObjectChoiceIsSolid(e) || e->Header.Kind == EntKind::kKernelSurface;
}

std::string PickObjectChoiceNameOf(EntData* e) {
  char buffer[kPickObjectChoiceNameSize] = "";
  // A solid is listed by the name it shows, which may come from its history.
  const char* name = e->Header.Kind == EntKind::kSolid ? e->GetSolidName(buffer, kPickObjectChoiceNameSize)
                                                       : e->GetName(buffer, kPickObjectChoiceNameSize);
  return name && *name ? std::string(name) : std::string("?????");
}

std::string DefaultTypeName(const EntData* e) {
  char buffer[kPickObjectChoiceNameSize] = "";
  const char* name = e->GetDefaultName(buffer, kPickObjectChoiceNameSize, 0);
  return name ? std::string(name) : std::string();
}

bool HasReference(const EntData* e, std::int32_t id, std::uint8_t kind) {
  for (int i = 0; i < e->NumPointRefs && e->PointRefs; ++i)
    if (e->PointRefs[i].index == id && e->PointRefs[i].kind == kind) return true;
  return false;
}

}  // namespace

PickObjectChoice::PickObjectChoice(const PickRecord* candidates, int count, const SelectRequest& request,
                                   std::vector<EntData*> extras, std::string label)
    : pickFlags_(request.PickFlags), extras_(std::move(extras)), label_(std::move(label)) {
  // A null array counts as empty and the count is forced into 0 to 10, so 15 records give ten
  // slots and a count of -1 gives none.
  const int n = candidates ? std::clamp(count, 0, kMaxCandidates) : 0;
  for (int i = 0; i < n; ++i) {
    const PickRecord& r = candidates[i];
    // FirstHit is read only when the record has a hit; -1 stands for none.
    slots_.push_back({r.Entity, r.Kind, r.HitCount > 0 ? r.FirstHit() : -1, false});
  }
  // Later loops dereference the extras without a check, so nulls have to go here.
  std::erase(extras_, nullptr);
}

// A chooser dropped while still open puts the saved states back, as a cancel does.
PickObjectChoice::~PickObjectChoice() {
  if (open_) Finish(-1, false);
}

bool PickObjectChoice::ShowsSubItem(const Slot& s) const {
  if (!s.entity || !PickObjectChoiceIsBody(s.entity)) return false;
  if (s.kind == kHitFaces) return (pickFlags_ & (kPickFaces | kPickEdgesAndFaces)) != 0;
  if (s.kind == kHitEdges) return (pickFlags_ & (kPickEdges | kPickEdgesAndFaces)) != 0;
  return false;
}

void PickObjectChoice::AddRow(std::string text, int candidate) {
  if (text.size() > kMaxRowText) text.resize(kMaxRowText);
  rows_.push_back({std::move(text), candidate});
}

// The feature row's text of a solid's face or edge ("part:feature"), or
// nothing when the hit lies on no feature of its own (a primitive).
std::string PickObjectChoice::FeatureText(const Slot& s) const {
  // For an edge the feature stays the solid itself. Only a face is looked up, and a failed lookup
  // ends in an empty text.
  EntData* feature = s.entity;
  if (s.kind == kHitFaces && !FindFeatureSolid(s.entity, s.hit, &feature, kPickObjectChoiceFaceIds)) feature = nullptr;
  if (!feature || SolidClass::IsPrimitive(feature) || feature->Header.SubType == kNoFeatureRowSubtype) return {};
  std::string text = PickObjectChoiceNameOf(s.entity) + ":" + DefaultTypeName(feature);
  // Cut here as well as in AddRow, so that AddRows compares the texts in the form in which they
  // are listed.
  if (text.size() > kMaxRowText) text.resize(kMaxRowText);
  return text;
}

// Gives one candidate one or two rows, an optional feature row and then the face, edge or whole
// entity. Both carry index i, so choosing either highlights and reports the same candidate.
void PickObjectChoice::AddRows(int i, const Slot& s, std::vector<std::string>* featureTexts, bool* subItemRow) {
  *subItemRow = false;
  EntData* e = s.entity;
  const std::string name = PickObjectChoiceNameOf(e);
  // A kernel surface offers its edges only.
  if (!ShowsSubItem(s) || (!PickObjectChoiceIsSolid(e) && s.kind != kHitEdges)) {
    AddRow(name, i);
    return;
  }
  const bool featureRows = PickObjectChoiceIsSolid(e) && (pickFlags_ & kPickEdgesAndFaces);
  if (featureRows) {
    const std::string text = FeatureText(s);
    // Faces with the same feature text share the first one's row: with candidates 0 and 2 on one
    // feature, the feature row reports 0 and candidate 2 gets only its face row.
    if (!text.empty() && std::find(featureTexts->begin(), featureTexts->end(), text) == featureTexts->end()) {
      featureTexts->push_back(text);
      AddRow(text, i);
    }
  }
  const std::uint32_t word = s.kind == kHitFaces ? kFacesText : kEdgesText;
  // Where faces alone are picked the face row names its feature as the
  // feature row would.
  std::string owner = name;
  if (!featureRows && PickObjectChoiceIsSolid(e) && s.kind == kHitFaces)
    if (std::string text = FeatureText(s); !text.empty()) owner = text;
  AddRow(owner + ": " + LanguageText(word) + " " + std::to_string(s.hit), i);
  *subItemRow = true;
}

const std::vector<PickObjectRow>& PickObjectChoice::Open() {
  // A second call while open must not save again, since it would take the preview's states for the
  // original ones.
  if (open_) return rows_;
  rows_.clear();
  saved_.assign(slots_.size(), 0);
  // All states are saved before the loop further down clears any. One entity can fill several
  // slots, say with two of its faces, and saving and clearing in one pass would store 0 for the
  // second slot.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.entity) continue;
    saved_[i] = s.entity->Header.Selected;
    s.hadReference = HasReference(s.entity, s.hit, s.kind);
  }
  extrasSaved_.clear();
  for (const EntData* e : extras_) extrasSaved_.push_back(e->Header.Selected);
  open_ = true;
  if (!label_.empty()) AddRow(label_, -1);
  std::vector<std::string> featureTexts;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.entity) continue;
    bool subItemRow = false;
    AddRows(static_cast<int>(i), s, &featureTexts, &subItemRow);
    if (PickObjectChoiceIsSolid(s.entity) && ShowsSubItem(s) && !subItemRow) continue;
    s.entity->Header.Selected = 0;
    s.entity->Draw(kRepaint);
  }
  return rows_;
}

// A label without extras still takes row 0 but stands for nothing; its candidate of -1 then makes
// it count as no choice.
bool PickObjectChoice::LabelChosen(int row) const { return row == 0 && !label_.empty() && !extras_.empty(); }

void PickObjectChoice::SetSubItem(const Slot& s, bool on) {
  // A face or edge the entity held before the chooser is never taken away.
  if (!ShowsSubItem(s) || s.hadReference) return;
  if (on)
    s.entity->AddPointRef(s.hit, s.kind);
  else if (HasReference(s.entity, s.hit, s.kind))
    s.entity->RemovePointRef(s.hit, s.kind);
}

// Sets the whole preview anew on each call instead of undoing the previous row, so rows may be
// visited in any order.
void PickObjectChoice::Highlight(int row) {
  if (!open_) return;
  const bool inList = row >= 0 && row < static_cast<int>(rows_.size());
  highlighted_ = inList ? row : -1;
  const int c = inList ? rows_[static_cast<std::size_t>(row)].candidate : -1;
  const bool label = LabelChosen(row);
  const EntData* chosen = c >= 0 ? slots_[static_cast<std::size_t>(c)].entity : nullptr;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.entity) continue;
    const bool mine = !label && static_cast<int>(i) == c;
    SetSubItem(s, mine);
    if (!mine) s.entity->Header.Selected = 0;
  }
  // Set after the loop, because another slot holding the same entity would have cleared it again
  // in there.
  if (chosen && !label) slots_[static_cast<std::size_t>(c)].entity->Header.Selected = 1;
  for (EntData* e : extras_) e->Header.Selected = label ? 1 : 0;
  // Highlighted objects are drawn last, over the others.
  for (const Slot& s : slots_)
    if (s.entity && !s.entity->Header.Selected) s.entity->Draw(kRepaint);
  for (EntData* e : extras_) e->Draw(kRepaint);
  for (const Slot& s : slots_)
    if (s.entity && s.entity->Header.Selected) s.entity->Draw(kRepaint);
}

// The rows stay readable afterwards, but a further call returns -1 until Open has run again.
int PickObjectChoice::Finish(int row, bool commit) {
  if (!open_) return -1;
  open_ = false;
  highlighted_ = -1;
  const bool label = LabelChosen(row);
  const bool inList = row >= 0 && row < static_cast<int>(rows_.size());
  // Row and candidate numbers differ: behind a label row, candidate 0 starts at row 1.
  const int c = inList && !label ? rows_[static_cast<std::size_t>(row)].candidate : -1;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.entity) continue;
    SetSubItem(s, false);
    // An entity in several slots is redrawn once here, as the first slot restores it and the later
    // ones find nothing changed.
    const bool changed = s.entity->Header.Selected != saved_[i];
    s.entity->Header.Selected = saved_[i];
    if (changed) s.entity->Draw(kRepaint);
  }
  // A cancelled chooser leaves the extras as they were, label row or not.
  if (label && commit) {
    for (EntData* e : extras_) {
      e->Header.Selected = 1;
      e->Draw(kRepaint);
    }
  } else {
    for (std::size_t i = 0; i < extras_.size(); ++i) {
      EntData* e = extras_[i];
      if (e->Header.Selected == extrasSaved_[i]) continue;
      e->Header.Selected = extrasSaved_[i];
      e->Draw(kRepaint);
    }
  }
  return commit ? c : -1;
}
