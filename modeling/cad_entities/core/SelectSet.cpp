#include "cad_entities/core/SelectSet.h"

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>

#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectLookahead.h"

SelectSet* gSelect = nullptr;
PickRecord* gCandidates = nullptr;
SelectRequest gCurrentRequest;

namespace {

constexpr int kGrowingText = 910;
constexpr int kSelectAllRefusedText = 911;
constexpr short kStatusTemporary = 4;
constexpr short kStatusRestore = 5;
constexpr std::uint8_t kSelectionReplaced = 101;
// How many record slots ahead a run of adds asks for.
constexpr std::int32_t kSlotLookahead = 4;

// The last list generation handed out, to any set: generations only grow,
// so a mark one set raised never reads as older than another set's list.
std::uint32_t gLastGeneration = 0;

std::uint32_t NextGeneration() {
  if (gLastGeneration == UINT32_MAX) return 0;
  return ++gLastGeneration;
}

int gBracketDepth = 0;
SelectionRefreshHooks gRefresh;
SelectionDrawHooks gDraw;

bool DrawingWindowCurrent() {
  if (gRefresh.drawingWindowCurrent) return gRefresh.drawingWindowCurrent();
  return globals && globals->CurDrawWindow != -1;
}

void MakeDrawTarget() {
  if (gDraw.drawTarget) gDraw.drawTarget();
}

void ShowStatus(short type, int textId) {
  if (gDraw.statusMessage) gDraw.statusMessage(type, textId);
}

bool HasReferences(const EntData* e) { return e->NumPointRefs > 0; }

// Visible and either selected or carrying sub-item references.
bool ShowsSelection(const EntData* e) {
  return e && (e->Header.Selected || HasReferences(e)) && !e->Header.Deleted && e->IsVisible();
}

short UnselectMember(EntData* member, void*) {
  if (member && !member->Header.Deleted && member->Header.Selected) {
    member->Header.Selected = 0;
    if (gDraw.repaint) gDraw.repaint(member);
  }
  return 1;
}


bool TakesCategory(const EntData* e, std::int16_t category) {
  switch (category) {
    case 0: return true;
    case 1:
    case 4:
    case 15:
    case 33:
    case 39: return e->HasCurveBlock() == category;
    default: return false;
  }
}

}  // namespace

// Members of a group are linked to it as its children.
void UnselectGroupMembers(EntData* group) {
  if (group) LINK_ForEachCLink(group->Links, LINK_GROUP, UnselectMember, nullptr);
}

std::uint64_t SelectSet::KeyHash::operator()(const Key& k) const noexcept {
  return FlatPointerHash{}(k.entity) +
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.firstHit) + 1) * 0x9E3779B97F4A7C15ULL;
}

SelectSet::Key SelectSet::KeyOf(const PickRecord& r) { return {r.Entity, r.HitCount > 0 ? r.FirstHit() : -1}; }

bool SelectSet::CanIndexOneMore(bool withHit) {
  const auto keys = static_cast<std::size_t>(count_) + 1;
  return keys_.Reserve(keys) && (!withHit || perEntity_.Reserve(keys));
}

void SelectSet::CatchUp() const {
  // The room was reserved as each record was added, so no add fails here.
  for (; indexed_ < count_; ++indexed_) Index(records_[static_cast<std::size_t>(indexed_)]);
}

void SelectSet::Index(const PickRecord& r) const {
  const Key key = KeyOf(r);
  keys_.Add(key);
  if (key.firstHit != -1) perEntity_.Add(r.Entity);
}

void SelectSet::Unindex(const PickRecord& r) {
  const Key key = KeyOf(r);
  keys_.Remove(key);
  if (key.firstHit != -1) perEntity_.Remove(r.Entity);
}

bool SelectSet::Unrecorded(const EntData* entity) const { return entity->SelectionMark < generation_; }

void SelectSet::Mark(EntData* entity) const {
  if (entity && entity->SelectionMark < generation_) entity->SelectionMark = generation_;
}

void SelectSet::ClearRecords() {
  LeaveDropped();
  count_ = 0;
  indexed_ = 0;
  generation_ = NextGeneration();
  keys_.Clear();
  perEntity_.Clear();
}

SelectSet::SelectSet() : records_(kInitialRecords), generation_(NextGeneration()) {
  gCurrentRequest = Mask;
  gCandidates = Candidates;
}

SelectSet::~SelectSet() {
  if (gCandidates == Candidates) gCandidates = nullptr;
}

bool SelectSet::Contains(const EntData* entity) const {
  // The entity's mark answers for most entities without a look at the
  // indices (a purge asks this of every entity it removes).
  if (entity && Unrecorded(entity)) return false;
  CatchUp();
  return keys_.Contains(Key{entity, -1}) || perEntity_.Contains(entity);
}

bool SelectSet::Admits(const EntData* entity) const {
  if (!entity || entity->Header.Deleted) return false;
  return pickFilter_ == 0 || entity->Header.Kind == pickFilter_;
}

template <class Fill>
std::int16_t SelectSet::Add(const Key& key, std::uint8_t kind, bool highlight, std::uint8_t selectValue,
                            std::int16_t force, bool isNew, Fill fill) {
  // A record of an entity whose mark shows it without one is no duplicate:
  // it waits to be indexed, so the add waits for nothing but the entity,
  // which it writes anyway. So do the whole-entity records of a bulk walk or
  // of entities without a record; a walk adds no entity twice, so checking
  // against the records from before it suffices.
  if (const EntData* e = key.entity) {
    // What the add reads and writes of the entity lies on up to three
    // lines: asked for together, they arrive as one wait, not one each.
    __builtin_prefetch(&e->NumPointRefs, 1);
    __builtin_prefetch(&e->Header.Selected, 1);
    __builtin_prefetch(&e->SelectionMark, 1);
  }
  const bool unrecorded = key.entity && Unrecorded(key.entity);
  const bool defer = unrecorded ||
                     ((bulkDepth_ > 0 || isNew) && key.firstHit == -1 && kind != 1 && kind != 5 && kind != 6);
  if (!defer) CatchUp();
  if (count_ < MaxRecords()) {
    if (!CanIndexOneMore(key.firstHit != -1)) return 0;
    // Unless deferred, the duplicate check enters the key in the same probe;
    // it is taken out again when the record cannot be written.
    if (defer) {
      if (!force && !unrecorded && keys_.Contains(key)) return 0;
    } else if (force) {
      keys_.Add(key);
    } else if (!keys_.AddNew(key)) {
      return 0;
    }
    PickRecord* slot = &records_[static_cast<std::size_t>(count_)];
    // A run of adds fills the slots in order; the later ones are asked for
    // while this one is written.
    if (const std::int32_t ahead = count_ + kSlotLookahead; ahead < MaxRecords()) {
      const auto* bytes = reinterpret_cast<const char*>(records_.data() + ahead);
      for (std::size_t at = 0; at < sizeof(PickRecord); at += 64) __builtin_prefetch(bytes + at, 1);
    }
    if (!fill(*slot)) {
      if (!defer) keys_.Remove(key);
      PickRecord::Init(slot);
      return 0;
    }
    slot->ClickPick = 0;
    if (EntData* e = slot->Entity) {
      Mark(e);
      if (kind != 1 && kind != 5 && kind != 6 && !e->Header.Selected && HasReferences(e)) {
        RemoveRecord(e, -1);
        e->SetPointRefs(0, nullptr, 0);
        // The drop moved the records in use down one slot.
        PickRecord& placed = records_[static_cast<std::size_t>(count_)];
        if (&placed != slot) std::swap(placed, *slot);
        slot = &placed;
      }
      e->Header.Selected = selectValue;
      e->Header.BitFlags &= ~EntBits::kSelectedByAll;
      if (highlight) {
        if (selectValue && gDraw.repaint) gDraw.repaint(e);
        if (!selectValue && gDraw.refPoints) gDraw.refPoints(e, 10);
      }
    }
    if (!defer) {
      const Key placed = KeyOf(*slot);
      if (!(placed == key)) {
        keys_.Remove(key);
        keys_.Add(placed);
      }
      if (placed.firstHit != -1) perEntity_.Add(placed.entity);
      ++indexed_;
    }
    ++count_;
  }
  if (count_ > MaxRecords() - 2) return Grow();
  return 1;
}

std::int16_t SelectSet::AddRecord(const PickRecord& record, std::uint8_t selectValue, std::int16_t force) {
  // The copy writes every field of the slot but the click flag, so a slot
  // left over from an earlier selection needs no clearing first.
  return Add(KeyOf(record), record.Kind, record.Highlight != 0, selectValue, force, false,
             [&](PickRecord& slot) { return PickRecord::Copy(record, &slot); });
}

namespace {

auto WholeRecordFill(EntData* entity, std::uint8_t kind) {
  return [entity, kind](PickRecord& slot) {
    PickRecord::Init(&slot);
    slot.Entity = entity;
    slot.Kind = kind;
    return true;
  };
}

}  // namespace

std::int16_t SelectSet::AddWholeRecord(EntData* entity, std::uint8_t kind, std::uint8_t selectValue,
                                       std::int16_t force) {
  return Add(Key{entity, -1}, kind, true, selectValue, force, false, WholeRecordFill(entity, kind));
}

std::int16_t SelectSet::AddNewWholeRecord(EntData* entity, std::uint8_t kind, std::uint8_t selectValue) {
  // Forced: there is no record to find.
  return Add(Key{entity, -1}, kind, true, selectValue, 1, true, WholeRecordFill(entity, kind));
}

void SelectSet::PrefetchWhole(const EntData* entity) const {
  // A bulk walk only looks the key up, and only while older records are
  // indexed.
  if (bulkDepth_ == 0 || keys_.Size() > 0) keys_.Prefetch(Key{entity, -1});
}

std::int16_t SelectSet::Grow() {
  ShowStatus(kStatusTemporary, kGrowingText);
  std::int16_t grown = 1;
  try {
    records_.resize(records_.size() * 3);
  } catch (const std::bad_alloc&) {
    grown = 0;
  } catch (const std::length_error&) {
    grown = 0;
  }
  ShowStatus(kStatusRestore, 0);
  return grown;
}

void SelectSet::DropAt(std::int32_t i) {
  if (i < indexed_) {
    Unindex(records_[static_cast<std::size_t>(i)]);
    --indexed_;
  }
  // Rotating keeps every slot's hit array: the dropped one moves behind the
  // records in use.
  std::rotate(records_.begin() + i, records_.begin() + i + 1, records_.begin() + count_);
  PickRecord::Init(&records_[static_cast<std::size_t>(count_ - 1)]);
  --count_;
}

std::int16_t SelectSet::RemoveRecord(EntData* entity, std::int32_t hitIndex) {
  if (!entity) return 0;
  CatchUp();
  for (std::int32_t i = 0; i < count_; ++i) {
    PickRecord& r = records_[static_cast<std::size_t>(i)];
    if (r.Entity != entity) continue;
    if (hitIndex < 0) {
      DropAt(i);
      return 1;
    }
    Unindex(r);
    const bool removed = PickRecord::RemoveHit(&r, hitIndex) != 0;
    Index(r);
    if (removed && r.HitCount == 0) {
      DropAt(i);
      return 1;
    }
  }
  return 0;
}

void SelectSet::RemoveEntityRecord(EntData* entity, std::int16_t bracket) {
  if (bracket) RedrawBracket(1);
  RemoveRecord(entity, -1);
  if (bracket) RedrawBracket(2);
}

void SelectSet::Forget(const EntData* entity, std::int16_t bracket) {
  if (!entity || !Contains(entity)) return;
  if (bracket) RedrawBracket(1);
  while (Contains(entity)) RemoveRecord(const_cast<EntData*>(entity), -1);
  if (bracket) RedrawBracket(2);
}

void SelectSet::ForgetAll() {
  CandidateCount = 0;
  ClearRecords();
}

void SelectSet::DropUnselected() { DropUnselected({}); }

void SelectSet::DropUnselected(std::span<EntData* const> cleared) {
  const auto known = [&](std::int32_t i) {
    const auto at = static_cast<std::size_t>(i);
    return at < cleared.size() && records_[at].Entity == cleared[at];
  };
  // One pass over the entities: kept records move up by swapping slots, so
  // the dropped ones end up behind them with every slot keeping a hit array.
  // The records that stand where the caller said go without a look at their
  // entities (all of them, when a walk's selection is deleted).
  std::int32_t kept = 0;
  for (std::int32_t i = 0; i < count_; ++i) {
    if (const std::int32_t ahead = i + kEntityLookahead; ahead < count_ && !known(ahead))
      PrefetchEntity(records_[static_cast<std::size_t>(ahead)].Entity);
    PickRecord& r = records_[static_cast<std::size_t>(i)];
    if (known(i) || !r.Entity || !r.Entity->Header.Selected) continue;
    if (kept != i) std::swap(records_[static_cast<std::size_t>(kept)], r);
    ++kept;
  }
  KeepFirst(kept);
}

void SelectSet::Forget(std::span<const EntData* const> entities) {
  if (entities.empty() || count_ == 0) return;
  FlatCounter<const EntData*, FlatPointerHash> doomed;
  if (!doomed.Reserve(entities.size())) {
    for (const EntData* e : entities) Forget(e, 0);
    return;
  }
  for (const EntData* e : entities)
    if (e) doomed.Add(e);
  std::int32_t kept = 0;
  for (std::int32_t i = 0; i < count_; ++i) {
    PickRecord& r = records_[static_cast<std::size_t>(i)];
    if (r.Entity && doomed.Contains(r.Entity)) continue;
    if (kept != i) std::swap(records_[static_cast<std::size_t>(kept)], r);
    ++kept;
  }
  KeepFirst(kept);
}

void SelectSet::KeepFirst(std::int32_t kept) {
  // When most records go, or some were never indexed, indexing the ones that
  // stay again is cheaper than taking each dropped one out of the indices;
  // they enter when a lookup needs them (at once inside a bulk walk, whose
  // duplicate checks look only at what is indexed).
  if (kept < count_ / 2 || indexed_ < count_) {
    keys_.Clear();
    perEntity_.Clear();
    indexed_ = 0;
  } else {
    for (std::int32_t i = kept; i < count_; ++i) Unindex(records_[static_cast<std::size_t>(i)]);
  }
  LeaveDropped();
  count_ = kept;
  indexed_ = std::min(indexed_, kept);
  if (bulkDepth_ > 0) CatchUp();
}

PickRecord& SelectSet::Scratch(EntData* entity) {
  PickRecord& r = Candidates[0];
  PickRecord::Init(&r);
  r.Entity = entity;
  return r;
}

void SelectSet::Select(EntData* entity, std::int16_t deselectFirst, std::uint8_t selectValue,
                       std::int16_t bracket) {
  MakeDrawTarget();
  if (bracket) RedrawBracket(1);
  if (deselectFirst) DeselectAll(1);
  if (entity && !entity->Header.Deleted) {
    Scratch(entity);
    AddWholeRecord(entity, 0, selectValue, 0);
  }
  if (bracket) RedrawBracket(2);
}

void SelectSet::SelectNew(EntData* entity, std::uint8_t selectValue) {
  MakeDrawTarget();
  if (entity && !entity->Header.Deleted) AddNewWholeRecord(entity, 0, selectValue);
}

void SelectSet::SelectLast() {
  EntData* last = gEntList ? gEntList->LastEntity() : nullptr;
  MakeDrawTarget();
  if (!last || !last->IsVisible()) return;
  RedrawBracket(1);
  AddRecord(Scratch(last), 1, 0);
  RedrawBracket(2);
}

void SelectSet::Unselect(EntData* entity, std::int16_t force, std::int16_t removeRecord, std::int16_t bracket) {
  if (!entity) return;
  if (!entity->Header.Selected && !force && !HasReferences(entity)) return;
  if (removeRecord) RemoveEntityRecord(entity, bracket);
  // Without a drawing window the state is still cleared, only nothing is
  // drawn: the entity and the list never disagree.
  const bool redraw = DrawingWindowCurrent() && (entity->IsVisible() || force == 2);
  if (gDraw.clearFeedback) gDraw.clearFeedback();
  if (redraw && gDraw.refPoints) gDraw.refPoints(entity, 0);
  // The reference array is held exactly while the count is positive, so the
  // count alone tells: the array pointer lies apart from the state bytes.
  if (HasReferences(entity)) entity->SetPointRefs(0, nullptr, 1);
  entity->Header.Selected = 0;
  if (entity->Header.Kind == EntKind::kGroup) UnselectGroupMembers(entity);
  if (!redraw) return;
  if (!gDraw.selectMode || gDraw.selectMode()) {
    if (gDraw.repaint) gDraw.repaint(entity);
  } else if (gDraw.handles) {
    gDraw.handles(entity, -2);
  }
}

void SelectSet::DeselectAll(std::int16_t bracket) {
  CandidateCount = 0;
  ClearRecords();
  if (DrawingWindowCurrent()) MakeDrawTarget();
  if (!gEntList) return;
  if (bracket) RedrawBracket(1);
  const EntLayerPass layers;
  // Unselecting reads and writes only the front of an entity.
  EntListLookahead ahead(gEntList->Head(), EntListLookahead::Fetch::kFront);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next(), ahead.Step())
    if (EntData* x = e->GetEnt()) Unselect(x, 0, 0, bracket);
  if (bracket) RedrawBracket(2);
}

void SelectSet::SelectAll(std::int16_t mode, std::int16_t category) {
  if (!gEntList || !(SelectActive || mode == 1)) {
    ShowStatus(kStatusTemporary, kSelectAllRefusedText);
    ShowStatus(kStatusRestore, 0);
    return;
  }
  RedrawBracket(1);
  if (mode == 2) gCurrentRequest = Mask;
  MakeDrawTarget();
  ClearRecords();
  const BulkAdd bulk(*this);
  const EntLayerPass layers;
  const PickFilterPass filter;
  SelectLookahead ahead(gEntList->Head(), *this);
  for (EntListElement* el = gEntList->Head(); el; el = el->Next(), ahead.Step()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Deleted || !IsEntityInActiveContext(e)) continue;
    if (!PassesPickFilter(e, gCurrentRequest, 0)) {
      Unselect(e, 0, 0, 1);
      continue;
    }
    if (e->Header.Member || !e->IsVisible() || !TakesCategory(e, category)) continue;
    Scratch(e);
    if (HasReferences(e)) e->SetPointRefs(0, nullptr, 1);
    const bool added = AddWholeRecord(e, 0, 1, 1) != 0;
    e->Header.BitFlags |= EntBits::kSelectedByAll;
    if (!added) break;
  }
  if (gDraw.raiseInterrupt) gDraw.raiseInterrupt(kSelectionReplaced);
  RedrawBracket(2);
}

void SelectSet::RebuildFromFlags() {
  if (!gEntList) return;
  ClearRecords();
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!ShowsSelection(e)) continue;
    PickRecord& r = Scratch(e);
    e->SetPointRefs(0, nullptr, 1);
    if (!AddRecord(r, 1, 1)) break;
  }
}

std::int32_t SelectSet::CollectHits(const EntData* entity, std::vector<std::int32_t>* out) const {
  std::int32_t count = 0;
  for (const PickRecord& r : SelList()) {
    if (r.Entity != entity) continue;
    const std::int32_t n = std::min(r.HitCount, r.HitCapacity());
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t hit = r.Hits[static_cast<std::size_t>(i)];
      if (hit <= 0) continue;
      if (out) out->push_back(hit);
      ++count;
    }
  }
  return count;
}

void SelectSet::SetCurrentRequest(const SelectRequest& request) { gCurrentRequest = request; }

std::int32_t CollectSelection(std::int16_t fromList, std::vector<EntData*>* out) {
  if (!gSelect || !gEntList) return 0;
  if (fromList) {
    for (const PickRecord& r : gSelect->SelList())
      if (r.Entity && !r.Entity->Header.Deleted && out) out->push_back(r.Entity);
    return gSelect->Count();
  }
  for (EntListElement* el = gEntList->Head(); el; el = el->Next())
    if (EntData* e = el->GetEnt(); ShowsSelection(e) && out) out->push_back(e);
  return 0;
}

std::int32_t CountSelected(std::int16_t countAll) {
  if (!gEntList) return 0;
  const EntLayerPass layers;
  std::int32_t count = 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    if (!ShowsSelection(el->GetEnt())) continue;
    if (!countAll) return 1;
    ++count;
  }
  return count;
}

SelectionRefreshHooks GetSelectionRefreshHooks() { return gRefresh; }
void SetSelectionRefreshHooks(const SelectionRefreshHooks& hooks) { gRefresh = hooks; }
SelectionDrawHooks GetSelectionDrawHooks() { return gDraw; }
void SetSelectionDrawHooks(const SelectionDrawHooks& hooks) { gDraw = hooks; }

namespace {

void NotifySelectionChanged() {
  const bool window = DrawingWindowCurrent();
  if (window && gRefresh.redrawWindow) gRefresh.redrawWindow();
  if (window && gRefresh.updateDocumentMenus) gRefresh.updateDocumentMenus(1);
  if (gRefresh.rebuildFeatureTree) gRefresh.rebuildFeatureTree(0);
  if (gRefresh.refreshEntEditDlg) gRefresh.refreshEntEditDlg(0);
  if (window && gRefresh.refreshPenPopup) gRefresh.refreshPenPopup(1);
  if (window && gRefresh.crossHatchRefresh) gRefresh.crossHatchRefresh();
  if (gRefresh.refreshBomAttributeDlg) gRefresh.refreshBomAttributeDlg();
  if (gRefresh.refreshEquationDlg) gRefresh.refreshEquationDlg(2);
  if (gRefresh.bindEntryBar) gRefresh.bindEntryBar();
}

}  // namespace

void RedrawBracket(short action) {
  switch (action) {
    case 1: ++gBracketDepth; return;
    case 2:
      gBracketDepth = gBracketDepth > 0 ? gBracketDepth - 1 : 0;
      if (gBracketDepth == 0) NotifySelectionChanged();
      return;
    case 3: gBracketDepth = 0; return;
    default: return;
  }
}

int RedrawBracketDepth() { return gBracketDepth; }

void SelectSet::MarkSlot(int i, std::uint8_t kind, std::int32_t firstHit) {
  if (i < 0 || i >= MaxRecords()) return;
  CatchUp();
  const bool inUse = i < count_;
  if (!inUse) ClearLeftovers();
  PickRecord& r = records_[static_cast<std::size_t>(i)];
  if (inUse) Unindex(r);
  r.Kind = kind;
  r.Hits[0] = firstHit;
  if (r.HitCount < 1) r.HitCount = 1;
  if (inUse) Index(r);
}

const PickRecord* SelectSet::Slot(int i) {
  if (i < 0 || i >= MaxRecords()) return nullptr;
  if (i >= count_) ClearLeftovers();
  return &records_[static_cast<std::size_t>(i)];
}

void SelectSet::ClearLeftovers() {
  for (std::int32_t i = count_; i < leftoverEnd_; ++i) PickRecord::Init(&records_[static_cast<std::size_t>(i)]);
  leftoverEnd_ = count_;
}

void SelectSet::StartFromSelection() {
  ClearRecords();
  if (!gEntList) return;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Deleted || !e->Header.Selected) continue;
    if (!e->IsVisible()) {
      e->Header.Selected = 0;
      continue;
    }
    PickRecord& r = Scratch(e);
    r.Highlight = 0;
    AddRecord(r, 1, 0);
  }
}
