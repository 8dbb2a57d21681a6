/*
 * Checks how a selection set keeps its list of picked entities, the selection flags on those
 * entities and the redraw and dialog notifications in step. The base fixture swaps the
 * process-wide globals and hooks for its own, so that whatever the set does lands in a text log
 * which Take hands over and empties. Tests add entities, drive the set through adds, removals,
 * drops and walks, then compare records, flags and that log. The drop and forget suites run one
 * case through different paths and compare the resulting text. The last part checks PickRecord by
 * itself: copying, hit removal and the storage of hits and points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"

namespace {

// The hook lambdas capture nothing, so they reach the running fixture's log through this pointer.
// It is null outside SetUp and TearDown, and an event arriving then is dropped.
std::vector<std::string>* gSeen = nullptr;
void Saw(const std::string& what) {
  if (gSeen) gSeen->push_back(what);
}

// A document of a few entities with a selection set whose hooks record
// what they are asked to do, in order.
class SelectSetTest : public ::testing::Test {
 protected:
  // The globals and both hook sets outlive a test, so their earlier values are kept for TearDown
  // before anything is replaced. gEntList is the exception: it is not saved, and TearDown leaves
  // it null.
  void SetUp() override {
    savedGlobals_ = globals;
    globals = &context_;
    // Window 0 stands for a current drawing window. Tests set -1 to have none, which silences the
    // window's own notifications and the drawing target.
    context_.CurDrawWindow = 0;
    gEntList = &list_;
    savedSelect_ = gSelect;
    gSelect = &set_;
    gSeen = &seen_;
    savedRefresh_ = GetSelectionRefreshHooks();
    savedDraw_ = GetSelectionDrawHooks();
    // Each refresh hook logs a short word and its argument. The word is not the hook's name:
    // rebuildFeatureTree(0) logs "explorer 0", and refreshEquationDlg(2) logs "equations 2".
    SelectionRefreshHooks refresh;
    refresh.redrawWindow = [] { Saw("redraw"); };
    refresh.updateDocumentMenus = [](short m) { Saw("menus " + std::to_string(m)); };
    refresh.rebuildFeatureTree = [](short f) { Saw("explorer " + std::to_string(f)); };
    refresh.refreshEntEditDlg = [](short f) { Saw("edit " + std::to_string(f)); };
    refresh.refreshPenPopup = [](short r) { Saw("pen " + std::to_string(r)); };
    refresh.crossHatchRefresh = [] { Saw("hatch"); };
    refresh.refreshBomAttributeDlg = [] { Saw("bom"); };
    refresh.refreshEquationDlg = [](short m) { Saw("equations " + std::to_string(m)); };
    SetSelectionRefreshHooks(refresh);
    SelectionDrawHooks draw;
    draw.repaint = [](EntData* e) { Saw("repaint " + std::to_string(e->Header.EntityId)); };
    draw.handles = [](EntData* e, short m) { Saw("handles " + std::to_string(e->Header.EntityId) + " " + std::to_string(m)); };
    // This hook answers instead of logging. Its value decides whether an unselect repaints the
    // entity or erases its handles.
    draw.selectMode = [] { return gSelectMode; };
    draw.statusMessage = [](short type, int id) { Saw("status " + std::to_string(type) + " " + std::to_string(id)); };
    draw.raiseInterrupt = [](std::uint8_t v) { Saw("interrupt " + std::to_string(v)); };
    SetSelectionDrawHooks(draw);
    // Drops any bracket depth still open from before without sending notifications. A leftover
    // depth would make the first close in a test an inner one.
    RedrawBracket(3);
  }
  // Restores the hooks before the log pointer goes null, and clears the list while gEntList still
  // points to it.
  void TearDown() override {
    SetSelectionRefreshHooks(savedRefresh_);
    SetSelectionDrawHooks(savedDraw_);
    // A test may end inside an open bracket, for instance after a failed ASSERT, so the depth is
    // dropped here too.
    RedrawBracket(3);
    gSeen = nullptr;
    list_.Clear(true);
    gEntList = nullptr;
    gSelect = savedSelect_;
    globals = savedGlobals_;
    // This flag is static and so survives the fixture object; a test that turned it off would
    // otherwise change the next one.
    gSelectMode = true;
  }
  // Ids count up from 1 within one test and go on rising when the list is cleared, so the first
  // entity added logs as "repaint 1". The two points give each entity some geometry of its own.
  EntData* Add(int kind) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    e->Header.EntityId = ++ids_;
    const Pt3D points[2] = {{0, 0, 0}, {1, 0, 0}};
    e->AssignPoints(points, 2);
    list_.Append(e);
    return e;
  }
  // Writes hits straight into the places a new record starts with and reserves no more, so it
  // suits short hit lists only. No hits means the whole entity is picked.
  static PickRecord Record(EntData* e, const std::vector<std::int32_t>& hits, std::uint8_t kind = 1) {
    PickRecord r;
    r.Entity = e;
    r.Kind = kind;
    for (std::int32_t h : hits) r.Hits[static_cast<std::size_t>(r.HitCount++)] = h;
    return r;
  }
  // What a set holds after records were taken out of it, as text: its records
  // (entity index, the kind when asked for, hits), any slot given back
  // unclean, then membership and the answer to a whole-entity add of each
  // entity, which enters those records.
  static std::string LeftState(SelectSet& set, const std::vector<EntData*>& e, bool withKinds) {
    // Entities are named by their position in e rather than by id or address, because two runs of
    // one case build different entities and their texts must still be equal.
    const auto index = [&](const EntData* x) { return std::find(e.begin(), e.end(), x) - e.begin(); };
    std::string out;
    for (const PickRecord& r : set.SelList()) {
      out += std::to_string(index(r.Entity)) + (withKinds ? "/" + std::to_string(r.Kind) : std::string()) + ":";
      for (int h = 0; h < r.HitCount; ++h) out += std::to_string(r.Hits[static_cast<std::size_t>(h)]) + ",";
      out += " ";
    }
    // Slots behind the last record must read as empty: no entity, no hits, kind 0 and a first hit
    // of -1. Anything else goes into the text and makes the comparison fail.
    for (int i = set.Count(); i < set.MaxRecords(); ++i) {
      const PickRecord* slot = set.Slot(i);
      if (slot->Entity || slot->HitCount || slot->Kind || slot->FirstHit() != -1)
        out += "unclean slot " + std::to_string(i);
    }
    out += "|";
    // Membership is read for all entities before the first add below, since those adds would
    // change the answer.
    for (EntData* x : e) out += set.Contains(x) ? "in " : "out ";
    // A 0 means a whole-entity record is already held. With one whole record of entity 4 left
    // among six, and no kinds asked for, the text is "4: |out out out out in out 111101".
    for (EntData* x : e) out += std::to_string(set.AddRecord(Record(x, {}), 1, 0));
    return out;
  }
  // Hands over the log and leaves it empty, so the next call returns only what happened in
  // between. Tests also call it just to discard the events of their preparation.
  std::vector<std::string> Take() { return std::exchange(seen_, {}); }

  // Static so that the captureless selectMode hook can read it.
  static inline bool gSelectMode = true;
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<std::string> seen_;
  SelectionRefreshHooks savedRefresh_;
  SelectionDrawHooks savedDraw_;
  int ids_ = 0;
};

// One add made onto a list that already holds a record of the same entity. The result is what
// AddRecord returns, 1 for added and 0 for refused, and count is the length of the list
// afterwards.
struct AddCase {
  const char* what;
  std::vector<std::int32_t> firstHits;  // of the record already in the list
  std::vector<std::int32_t> hits;       // of the record added
  std::int16_t force;
  std::int16_t result;
  std::int32_t count;
};

class SelectSetAdd : public SelectSetTest, public ::testing::WithParamInterface<AddCase> {};

// A duplicate is a record of the same entity with the same first hit, where a whole-entity record
// counts as first hit -1. Later hits play no part in the comparison.
TEST_P(SelectSetAdd, RefusesDuplicatesUnlessForced) {
  const AddCase& c = GetParam();
  EntData* e = Add(EntKind::kLine);
  ASSERT_EQ(set_.AddRecord(Record(e, c.firstHits), 1, 0), 1);
  EXPECT_EQ(set_.AddRecord(Record(e, c.hits), 1, c.force), c.result) << c.what;
  EXPECT_EQ(set_.Count(), c.count) << c.what;
  EXPECT_TRUE(set_.Contains(e));
}

// {3} followed by {3, 4} is refused because both lead with 3, while {4} or a whole entity (-1)
// beside {3} is accepted. Force 1 skips the comparison, so the same whole entity is then listed
// twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectSetAdd,
    ::testing::Values(AddCase{"whole entity twice", {}, {}, 0, 0, 1},
                      AddCase{"whole entity twice, forced", {}, {}, 1, 1, 2},
                      AddCase{"same first point", {3}, {3, 4}, 0, 0, 1},
                      AddCase{"another point of the entity", {3}, {4}, 0, 1, 2},
                      AddCase{"whole entity beside a point record", {3}, {}, 0, 1, 2}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The second argument of AddRecord becomes the entity's Selected value, here 2, and an ordinary
// add takes away the mark that SelectAll leaves. The caller's record is copied, hits and points
// included, and the entity is repainted once.
TEST_F(SelectSetTest, AnAddWritesTheEntityAndCopiesTheRecord) {
  EntData* e = Add(EntKind::kLine);
  e->Header.BitFlags |= EntBits::kSelectedByAll;
  PickRecord r = Record(e, {0, 1}, 1);
  r.HitPoints[1] = {2, 3, 4};
  r.ClickPick = 1;
  ASSERT_EQ(set_.AddRecord(r, 2, 0), 1);
  EXPECT_EQ(e->Header.Selected, 2);
  EXPECT_EQ(e->Header.BitFlags & EntBits::kSelectedByAll, 0u);
  const PickRecord& stored = set_.SelList()[0];
  EXPECT_EQ(stored.HitCount, 2);
  EXPECT_EQ(stored.Hits[1], 1);
  EXPECT_EQ(stored.HitPoints[1].z, 4);
  EXPECT_EQ(stored.ClickPick, 0) << "the click flag belongs to the pick, not the list";
  EXPECT_EQ(Take(), std::vector<std::string>{"repaint 1"});
}

// Slots are reused after the list is emptied. The first record fills hits, points, parameters and
// Highlight, so a field left over from it would show up in the smaller whole-entity record that
// follows.
TEST_F(SelectSetTest, ASlotUsedBeforeKeepsNothingOfItsEarlierRecord) {
  EntData* first = Add(EntKind::kLine);
  EntData* second = Add(EntKind::kLine);
  PickRecord earlier = Record(first, {5, 6, 7}, 1);
  earlier.HitPoints[2] = {1, 2, 3};
  earlier.HitParams[0] = 0.25;
  earlier.Highlight = 0;
  ASSERT_EQ(set_.AddRecord(earlier, 1, 0), 1);
  set_.DeselectAll(0);
  ASSERT_EQ(set_.AddRecord(Record(second, {}, 3), 1, 0), 1);
  const PickRecord& stored = set_.SelList()[0];
  EXPECT_EQ(stored.Entity, second);
  EXPECT_EQ(stored.Kind, 3);
  EXPECT_EQ(stored.Highlight, 1);
  EXPECT_EQ(stored.HitCount, 0);
  EXPECT_TRUE(std::all_of(stored.Hits.begin(), stored.Hits.end(), [](std::int32_t h) { return h == -1; }));
  EXPECT_TRUE(std::all_of(std::begin(stored.HitPoints), std::end(stored.HitPoints),
                          [](const Pt3D& p) { return p.x == 0 && p.y == 0 && p.z == 0; }));
  EXPECT_EQ(stored.HitParams[0], 0);
  EXPECT_EQ(stored.ClickPick, 0);
}

// A slot given back, by a deselect or a drop, is written in part by the
// marking pick: what it shows then is the mark on a clean slot.
TEST_F(SelectSetTest, ASlotMarkedAfterItWasGivenBackKeepsNothingOfItsEarlierRecord) {
  // Deselecting and dropping empty a slot in different ways, so both are followed by the same mark
  // and must end in the same slot contents.
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "dropped" : "deselected");
    EntData* first = Add(EntKind::kLine);
    PickRecord earlier = Record(first, {5, 6, 7}, 1);
    earlier.HitPoints[1] = {1, 2, 3};
    earlier.HitParams[1] = 0.75;
    earlier.Highlight = 0;
    ASSERT_EQ(set_.AddRecord(earlier, 1, 0), 1);
    if (drop) {
      // DropUnselected goes by the flag on the entity, so it has to be cleared before the call for
      // the record to go.
      first->Header.Selected = 0;
      set_.DropUnselected();
    } else {
      set_.DeselectAll(0);
    }
    ASSERT_EQ(set_.Count(), 0);
    // The mark sets only a kind and one hit. The entity, the other hits, the points and the
    // parameters must therefore already be clean from when the slot was given back.
    set_.MarkSlot(0, 2, 9);
    const PickRecord& slot = *set_.Slot(0);
    EXPECT_EQ(slot.Entity, nullptr);
    EXPECT_EQ(slot.Kind, 2);
    EXPECT_EQ(slot.HitCount, 1);
    EXPECT_EQ(slot.FirstHit(), 9);
    EXPECT_EQ(slot.Hits[1], -1);
    EXPECT_EQ(slot.HitPoints[1].x, 0);
    EXPECT_EQ(slot.HitParams[1], 0);
    EXPECT_EQ(slot.Highlight, 1);
    EXPECT_EQ(set_.Slot(1)->Entity, nullptr);
  }
}

// A whole-entity record takes the place of earlier sub-item records only while the entity is
// unselected. With Selected at 1 the two stand side by side, as the case "whole entity beside a
// point record" shows.
TEST_F(SelectSetTest, AWholeRecordReplacesTheSubItemsOfAnUnselectedEntity) {
  EntData* e = Add(EntKind::kLine);
  // Adds with a selected value of 0, so the entity has a record but still counts as unselected.
  ASSERT_EQ(set_.AddRecord(Record(e, {1}, 1), 0, 0), 1);
  e->AddPointRef(1, 1);
  ASSERT_EQ(set_.AddRecord(Record(e, {}, 3), 1, 0), 1);
  EXPECT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].Kind, 3);
  EXPECT_EQ(e->NumPointRefs, 0);
}

// Growth comes before the list is full: 998 records fit in 1000 slots, and the 999th add raises
// the capacity to 3 * 1000 = 3000. The two status messages come with that growth and not with the
// add after it.
TEST_F(SelectSetTest, TheListGrowsThreefoldBeforeItFills) {
  std::vector<EntData*> lines;
  for (int i = 0; i < 1000; ++i) lines.push_back(Add(EntKind::kLine));
  for (int i = 0; i < 998; ++i) ASSERT_EQ(set_.AddRecord(Record(lines[static_cast<std::size_t>(i)], {}), 1, 0), 1);
  EXPECT_EQ(set_.MaxRecords(), 1000);
  // Throws away the 998 repaints logged so far, so the next Take shows only the add that grows the
  // list.
  Take();
  ASSERT_EQ(set_.AddRecord(Record(lines[998], {}), 1, 0), 1);
  EXPECT_EQ(set_.MaxRecords(), 3000) << "the 999th record grows the list at once";
  EXPECT_EQ(Take(), (std::vector<std::string>{"repaint 999", "status 4 910", "status 5 0"}));
  ASSERT_EQ(set_.AddRecord(Record(lines[999], {}), 1, 0), 1);
  EXPECT_TRUE(Take() == std::vector<std::string>{"repaint 1000"}) << "no message until the list nears 3000";
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(set_.SelList()[static_cast<std::size_t>(i)].Entity, lines[static_cast<std::size_t>(i)]);
  // Samples the free slots 1000, 1500, 2000 and 2500, all created by the growth. They must have
  // the starting hit capacity and be filled with -1 just like the original ones.
  for (std::int32_t i = set_.Count(); i < set_.MaxRecords(); i += 500) {
    EXPECT_GE(set_.SelList().data()[i].HitCapacity(), PickRecord::kInitialHits) << "slot " << i;
    EXPECT_EQ(set_.SelList().data()[i].Hits[0], -1) << "slot " << i;
  }
}

// The result is 1 when a whole record leaves the list, and 0 when only a hit went or nothing
// matched. The count and the hits left tell those last two apart.
struct RemoveCase {
  const char* what;
  std::int32_t hit;
  std::int16_t result;
  std::int32_t count;
  std::int32_t hitsLeft;  // in the entity's first record
};

class SelectSetRemove : public SelectSetTest, public ::testing::WithParamInterface<RemoveCase> {};

// The entity has two records: points 4 and 7, then point 9.
TEST_P(SelectSetRemove, RemovesAHitOrTheRecord) {
  const RemoveCase& c = GetParam();
  EntData* other = Add(EntKind::kLine);
  EntData* e = Add(EntKind::kLine);
  // The record of another entity comes first to show that removal picks records by entity and
  // leaves the ones before it in place.
  set_.AddRecord(Record(other, {}), 1, 0);
  set_.AddRecord(Record(e, {4, 7}), 1, 0);
  set_.AddRecord(Record(e, {9}), 1, 0);
  EXPECT_EQ(set_.RemoveRecord(e, c.hit), c.result) << c.what;
  EXPECT_EQ(set_.Count(), c.count) << c.what;
  EXPECT_EQ(set_.SelList()[0].Entity, other) << c.what;
  EXPECT_EQ(set_.SelList()[1].Entity, e) << c.what;
  EXPECT_EQ(set_.SelList()[1].HitCount, c.hitsLeft) << c.what;
}

// Removing -1 takes the {4, 7} record, so the {9} record moves up with its 1 hit. Removing 4
// leaves {7} and all 3 records. Removing 9 empties the second record, which goes, and {4, 7} keeps
// its 2 hits.
INSTANTIATE_TEST_SUITE_P(Cases, SelectSetRemove,
                         ::testing::Values(RemoveCase{"-1 drops the first record", -1, 1, 2, 1},
                                           RemoveCase{"one of two hits", 4, 0, 3, 1},
                                           RemoveCase{"the last hit of a record", 9, 1, 2, 2},
                                           RemoveCase{"a hit no record holds", 5, 0, 3, 2}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Duplicates are judged by a record's present first hit. Once 4 is taken out of {4, 7}, the record
// leads with 7, so a new {4} is accepted and a new {7} refused. An index that kept the old key
// would give the opposite answers.
TEST_F(SelectSetTest, ARemovedHitNoLongerBlocksItsRecord) {
  EntData* e = Add(EntKind::kLine);
  set_.AddRecord(Record(e, {4, 7}), 1, 0);
  set_.RemoveRecord(e, 4);
  EXPECT_EQ(set_.AddRecord(Record(e, {4}), 1, 0), 1) << "point 4 was removed";
  EXPECT_EQ(set_.AddRecord(Record(e, {7}), 1, 0), 0) << "point 7 leads the first record now";
}

// An entity can be selected through a record, through its flag alone or through sub-item
// references. Clearing must reach all three kinds, so it cannot just walk the records.
TEST_F(SelectSetTest, DeselectAllClearsEveryEntityAlsoWithoutARecordOrAWindow) {
  EntData* listed = Add(EntKind::kLine);
  EntData* flagged = Add(EntKind::kCircle);
  EntData* referenced = Add(EntKind::kSpline);
  set_.Select(listed, 0, 1, 0);
  flagged->Header.Selected = 1;
  referenced->AddPointRef(0, 1);
  // Without a drawing window there is nothing to draw into, yet flags, references and records must
  // still be cleared.
  context_.CurDrawWindow = -1;
  set_.DeselectAll(1);
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_FALSE(set_.Contains(listed));
  for (EntData* e : {listed, flagged, referenced}) {
    EXPECT_EQ(e->Header.Selected, 0) << e->Header.EntityId;
    EXPECT_EQ(e->NumPointRefs, 0) << e->Header.EntityId;
  }
  EXPECT_EQ(CountSelected(1), 0);
}

// The second argument sets how eagerly Unselect draws: 0 draws only when the selection changes, 1
// leaves a hidden entity undrawn, and 2 draws even a hidden one.
TEST_F(SelectSetTest, UnselectDrawsOnlyWhatItChanges) {
  EntData* idle = Add(EntKind::kLine);
  EntData* hidden = Add(EntKind::kLine);
  hidden->Header.Shown = 0;
  set_.Unselect(idle, 0, 1, 0);
  EXPECT_TRUE(Take().empty()) << "an unselected entity without references";
  set_.Unselect(hidden, 1, 1, 0);
  EXPECT_TRUE(Take().empty()) << "forced 1 does not draw a hidden entity";
  set_.Unselect(hidden, 2, 1, 0);
  EXPECT_EQ(Take(), std::vector<std::string>{"repaint 2"});
  // With the mode off, unselecting calls the handles hook with mode -2 in place of the repaint
  // hook.
  gSelectMode = false;
  idle->Header.Selected = 1;
  set_.Unselect(idle, 0, 1, 0);
  EXPECT_EQ(Take(), std::vector<std::string>{"handles 1 -2"}) << "handles are erased when SelectMode is off";
}

// Selecting draws into the current window: the set makes it the drawing
// target first; clearing the selection does so only while one is current.
TEST_F(SelectSetTest, SelectionChangesFirstMakeTheWindowTheDrawingTarget) {
  // Starts from the recording hooks and adds drawTarget, which SetUp leaves unset, so the other
  // events are still logged and their order can be compared.
  SelectionDrawHooks draw = GetSelectionDrawHooks();
  draw.drawTarget = [] { Saw("target"); };
  SetSelectionDrawHooks(draw);
  EntData* e = Add(EntKind::kLine);
  struct Case {
    const char* what;
    short window;
    void (*run)(SelectSet&, EntData*);
    bool target;
  };
  // The cases share one entity and one set, and each starts from the selection the previous one
  // left. Only the log is emptied in between.
  const Case cases[] = {
      {"select", 0, [](SelectSet& s, EntData* x) { s.Select(x, 0, 1, 1); }, true},
      {"select last", 0, [](SelectSet& s, EntData*) { s.SelectLast(); }, true},
      {"select all", 0, [](SelectSet& s, EntData*) { s.SelectAll(1, 0); }, true},
      {"deselect all", 0, [](SelectSet& s, EntData*) { s.DeselectAll(1); }, true},
      {"deselect all without a window", -1, [](SelectSet& s, EntData*) { s.DeselectAll(1); }, false},
  };
  for (const Case& c : cases) {
    context_.CurDrawWindow = c.window;
    Take();
    c.run(set_, e);
    const std::vector<std::string> seen = Take();
    const auto targets = std::count(seen.begin(), seen.end(), "target");
    EXPECT_EQ(targets, c.target ? 1 : 0) << c.what;
    // The log is checked for being empty first, as front() on an empty vector is undefined. A
    // missing target has already failed the count above.
    if (c.target && !seen.empty()) {
      EXPECT_EQ(seen.front(), "target") << c.what;
    }
  }
}

// An entity counts when its flag is set or when it has sub-item references, so a and b make 2.
// Argument 1 asks for the full number, while 0 asks only whether there is one and answers 1 here.
TEST_F(SelectSetTest, CountSelectedCountsVisibleSelectedEntities) {
  EntData* a = Add(EntKind::kLine);
  EntData* b = Add(EntKind::kLine);
  EntData* hidden = Add(EntKind::kLine);
  EXPECT_EQ(CountSelected(0), 0);
  hidden->Header.Selected = 1;
  hidden->Header.Shown = 0;
  EXPECT_EQ(CountSelected(1), 0) << "hidden entities are not counted";
  a->Header.Selected = 1;
  b->AddPointRef(1, 1);
  EXPECT_EQ(CountSelected(1), 2);
  EXPECT_EQ(CountSelected(0), 1) << "0 only tells whether there is one";
}

struct SelectAllCase {
  const char* what;
  std::int16_t category;
  std::vector<int> taken;  // entity ids
};

class SelectSetAll : public SelectSetTest, public ::testing::WithParamInterface<SelectAllCase> {};

TEST_P(SelectSetAll, TakesTheCategory) {
  const SelectAllCase& c = GetParam();
  Add(EntKind::kLine);
  Add(EntKind::kDimension);
  Add(EntKind::kPolygon);
  Add(EntKind::kLine)->Header.Member = 1;
  Add(EntKind::kCircle)->Header.Shown = 0;
  // The solid is selected beforehand to show that SelectAll replaces the selection. If its record
  // had stayed, 6 would lead the list for category 0 and would also appear for the narrower
  // categories.
  EntData* earlier = Add(EntKind::kSolid);
  set_.Select(earlier, 0, 1, 0);
  Take();
  set_.SelectAll(1, c.category);
  std::vector<int> taken;
  for (const PickRecord& r : set_.SelList()) {
    taken.push_back(r.Entity->Header.EntityId);
    // This bit tells records made by SelectAll from single picks; an ordinary add clears it again.
    EXPECT_NE(r.Entity->Header.BitFlags & EntBits::kSelectedByAll, 0u) << c.what;
  }
  EXPECT_EQ(taken, c.taken) << c.what;
  const std::vector<std::string> seen = Take();
  // Guards back() below and expects at least two events, even for a category that takes no entity.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_TRUE(std::find(seen.begin(), seen.end(), "interrupt 101") != seen.end()) << c.what;
  EXPECT_EQ(seen.back(), "equations 2") << "one notification at the end";
}

// Category 0 takes 1, 2, 3 and 6 in list order. Category 1 takes the line but not the polygon, 33
// takes the dimension, and 7 matches nothing and leaves the set empty.
INSTANTIATE_TEST_SUITE_P(Cases, SelectSetAll,
                         ::testing::Values(SelectAllCase{"everything visible", 0, {1, 2, 3, 6}},
                                           SelectAllCase{"curves", 1, {1}},
                                           SelectAllCase{"dimensions", 33, {2}},
                                           SelectAllCase{"a kind that is no category", 7, {}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// With SelectActive at 0 the call ends after two status messages: no record, no flag and no
// repaint.
TEST_F(SelectSetTest, SelectAllOutsideASelectionToolOnlySaysSo) {
  EntData* e = Add(EntKind::kLine);
  set_.SelectActive = 0;
  set_.SelectAll(0, 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"status 4 911", "status 5 0"}));
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_EQ(e->Header.Selected, 0);
}

// The mask applies to entities that are already selected too. The circle's kind is switched off in
// the filter, so it gets no record and also loses the flag it had.
TEST_F(SelectSetTest, SelectAllLeavesOutWhatTheMaskRefuses) {
  EntData* line = Add(EntKind::kLine);
  EntData* circle = Add(EntKind::kCircle);
  circle->Header.Selected = 1;
  set_.Mask.KindFilter[EntKind::kCircle] = 0;
  set_.SelectAll(2, 0);
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].Entity, line);
  EXPECT_EQ(circle->Header.Selected, 0) << "a refused entity is unselected";
  // The request is a global that TearDown does not restore, so it is put back to its default here
  // for the tests that follow.
  gCurrentRequest = SelectRequest{};
}

// Argument 1 opens a bracket, 2 closes one and sends the notifications, and 3 resets the depth to
// 0 in silence. Inside a bracket a select still repaints its entity at once; only the
// notifications wait.
TEST_F(SelectSetTest, NotificationsRunInOrderOncePerOutermostBracket) {
  EntData* a = Add(EntKind::kLine);
  EntData* b = Add(EntKind::kLine);
  RedrawBracket(1);
  set_.Select(a, 0, 1, 1);
  set_.Select(b, 0, 1, 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"repaint 1", "repaint 2"}));
  RedrawBracket(2);
  const std::vector<std::string> order = {"redraw", "menus 1", "explorer 0", "edit 0",
                                          "pen 1",  "hatch",   "bom",        "equations 2"};
  EXPECT_EQ(Take(), order);
  // No bracket is open at this point. The close still sends the full set, and the depth must stay
  // at 0 instead of going negative.
  RedrawBracket(2);
  EXPECT_EQ(Take(), order) << "an unbalanced close still tells";
  EXPECT_EQ(RedrawBracketDepth(), 0);
  RedrawBracket(1);
  RedrawBracket(1);
  RedrawBracket(3);
  EXPECT_TRUE(Take().empty()) << "3 drops the depth without telling";
  EXPECT_EQ(RedrawBracketDepth(), 0);
  // Without a window the redraw, menus, pen and hatch hooks are skipped, while the four that do
  // not depend on one still run in the same order.
  context_.CurDrawWindow = -1;
  RedrawBracket(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"explorer 0", "edit 0", "bom", "equations 2"}))
      << "without a drawing window the window's menus and palettes stay";
}

// The entity flags can differ from the records. RebuildFromFlags makes the list anew from the
// flags and references, giving one whole-entity record for each entity that counts as selected.
TEST_F(SelectSetTest, RebuildFromFlagsAndCollect) {
  EntData* a = Add(EntKind::kLine);
  EntData* b = Add(EntKind::kLine);
  EntData* c = Add(EntKind::kLine);
  // The 0 in the middle is a valid stored hit, but CollectHits passes over it. The hits of both
  // records come back joined in list order as 2, 5, 3.
  set_.AddRecord(Record(a, {2, 0, 5}), 1, 0);
  set_.AddRecord(Record(a, {3}), 1, 0);
  std::vector<std::int32_t> hits;
  EXPECT_EQ(set_.CollectHits(a, &hits), 3);
  EXPECT_EQ(hits, (std::vector<std::int32_t>{2, 5, 3})) << "strictly positive hits only";
  b->AddPointRef(1, 1);
  // The entity c is selected but also deleted, so the rebuild must leave it out.
  c->Header.Selected = 1;
  c->Header.Deleted = 1;
  set_.RebuildFromFlags();
  std::vector<EntData*> fromList, fromFlags;
  EXPECT_EQ(CollectSelection(1, &fromList), 2);
  EXPECT_EQ(fromList, (std::vector<EntData*>{a, b}));
  EXPECT_EQ(set_.SelList()[1].HitCount, 0) << "sub-item references come back as whole entities";
  EXPECT_EQ(b->NumPointRefs, 0);
  // With 0 the entities are gathered from their flags. The vector is filled as before, but the
  // return value is 0, so it cannot be used as a count.
  EXPECT_EQ(CollectSelection(0, &fromFlags), 0);
  EXPECT_EQ(fromFlags, (std::vector<EntData*>{a, b}));
}

// Forget takes out all records of an entity, whereas RemoveRecord with -1 takes only the first.
// The records of a stand on both sides of b, so b has to move down to slot 0.
TEST_F(SelectSetTest, ForgetDropsEveryRecordOfTheEntity) {
  EntData* a = Add(EntKind::kLine);
  EntData* b = Add(EntKind::kLine);
  set_.AddRecord(Record(a, {1}), 1, 0);
  set_.AddRecord(Record(b, {}), 1, 0);
  set_.AddRecord(Record(a, {2}), 1, 0);
  set_.Forget(a, 0);
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].Entity, b);
  EXPECT_FALSE(set_.Contains(a));
  EXPECT_EQ(set_.AddRecord(Record(a, {1}), 1, 0), 1) << "nothing of the forgotten records is left";
}

// Gaps at 0, 2 and 3 make the kept records move by different distances: 1 goes to slot 0, 4 to
// slot 1 and 5 to slot 2. The last two adds check that the duplicate index followed those moves.
TEST_F(SelectSetTest, DropUnselectedKeepsTheOrderOfTheRest) {
  std::vector<EntData*> e;
  for (int i = 0; i < 6; ++i) {
    e.push_back(Add(EntKind::kLine));
    set_.Select(e.back(), 0, 1, 0);
  }
  e[0]->Header.Selected = 0;
  e[2]->Header.Selected = 0;
  e[3]->Header.Selected = 0;
  set_.DropUnselected();
  ASSERT_EQ(set_.Count(), 3);
  EXPECT_EQ(set_.SelList()[0].Entity, e[1]);
  EXPECT_EQ(set_.SelList()[1].Entity, e[4]);
  EXPECT_EQ(set_.SelList()[2].Entity, e[5]);
  EXPECT_FALSE(set_.Contains(e[2]));
  EXPECT_EQ(set_.AddRecord(Record(e[4], {}), 1, 0), 0) << "kept records still guard against duplicates";
  EXPECT_EQ(set_.AddRecord(Record(e[2], {}), 1, 0), 1);
}

// Dropping with the entities a caller has just unselected passed along
// must leave what the drop that reads every entity leaves, however the
// records stand against that list.
struct DropCase {
  const char* what;
  std::vector<std::pair<int, std::vector<std::int32_t>>> records;  // entity, hits
  // These entities are both unselected and handed to DropUnselected. Repeats are allowed, as are
  // entities that have no record.
  std::vector<int> cleared;  // unselected and passed along, in this order
  // Their flags are cleared without the call being told. Their records must go as well, so the
  // list passed along cannot be taken as the full set of what to drop.
  std::vector<int> alsoUnselected;  // unselected, not passed along
};

// Run builds the same case in four ways, with or without the passed list and with or without a
// walk, and returns text that must be equal for all of them.
class SelectSetDrop : public SelectSetTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  // Builds the case on fresh entities and a fresh set, and drops; what the
  // set then holds, slots given back included. Records made by a walk
  // (whole-entity records waiting to be indexed) are dropped on another
  // path than indexed ones.
  std::string Run(const DropCase& c, bool passCleared, bool byWalk = false) {
    list_.Clear(true);
    SelectSet set;
    // The local set becomes the current selection for this run and has to be replaced again before
    // it goes out of scope.
    gSelect = &set;
    std::vector<EntData*> e;
    for (int i = 0; i < 6; ++i) e.push_back(Add(EntKind::kLine));
    {
      std::optional<SelectSet::BulkAdd> walk;
      // The walk exists only when asked for and ends with the enclosing block, before any flag is
      // cleared or any record dropped.
      if (byWalk) walk.emplace(set);
      for (const auto& [at, hits] : c.records) {
        EntData* x = e[static_cast<std::size_t>(at)];
        // Records with hits go through AddRecord even during a walk. Both calls force the add, so
        // the list has exactly the records of the case, repeated entities included.
        if (byWalk && hits.empty())
          set.AddWholeRecord(x, 3, 1, 1);
        else
          set.AddRecord(Record(x, hits), 1, 1);
      }
    }
    std::vector<EntData*> cleared;
    for (int at : c.cleared) cleared.push_back(e[static_cast<std::size_t>(at)]);
    for (EntData* x : cleared) x->Header.Selected = 0;
    for (int at : c.alsoUnselected) e[static_cast<std::size_t>(at)]->Header.Selected = 0;
    if (passCleared)
      set.DropUnselected(cleared);
    else
      set.DropUnselected();
    // Kinds are left out because they differ by construction: AddWholeRecord is given kind 3 here,
    // while Record defaults to 1.
    std::string out = LeftState(set, e, false);
    // Points the global back to the fixture's set, as the local one is destroyed on return.
    gSelect = &set_;
    return out;
  }
};

// The drop that reads every entity after plain adds gives the reference text. The other three
// combinations are compared with it, and no expected text is written out by hand.
TEST_P(SelectSetDrop, LeavesWhatTheDropReadingEveryEntityLeaves) {
  const DropCase& c = GetParam();
  const std::string expected = Run(c, false);
  EXPECT_EQ(Run(c, true), expected) << c.what;
  EXPECT_EQ(Run(c, false, true), expected) << c.what << ", selected by a walk";
  EXPECT_EQ(Run(c, true, true), expected) << c.what << ", selected by a walk";
}

// The cases vary how the passed list lines up with the records: same order, other order, shorter,
// longer, empty or repeated. For "two records of one entity" only {4} of entity 5 is left, so the
// text begins with "5:4, |".
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectSetDrop,
    ::testing::Values(
        DropCase{"every record, in the order given", {{0, {}}, {1, {}}, {2, {}}, {3, {}}}, {0, 1, 2, 3}, {}},
        DropCase{"nothing given", {{0, {}}, {1, {}}, {2, {}}}, {}, {1}},
        DropCase{"the records in another order", {{2, {}}, {0, {}}, {1, {}}}, {0, 1, 2}, {}},
        DropCase{"a record of a selected entity between", {{0, {}}, {4, {}}, {1, {}}}, {0, 1}, {}},
        DropCase{"more records than entities given", {{0, {}}, {1, {}}, {2, {}}, {3, {}}}, {0, 1}, {3}},
        DropCase{"more entities given than records", {{0, {}}, {1, {}}}, {0, 1, 2, 3, 4}, {}},
        DropCase{"two records of one entity", {{0, {1}}, {0, {2}}, {1, {}}, {5, {4}}}, {0, 1}, {}},
        DropCase{"sub-item records kept and dropped", {{0, {3, 4}}, {5, {1}}, {1, {}}, {5, {2}}}, {0, 1}, {}},
        DropCase{"the same entity given twice", {{0, {}}, {0, {7}}, {2, {}}}, {0, 0}, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct ForgetCase {
  const char* what;
  std::vector<std::pair<int, std::vector<std::int32_t>>> records;  // entity, hits
  std::vector<int> forgotten;  // in this order; -1 for null
  bool bulk = false;  // the records added by a bulk walk, not indexed yet
};

// Forgetting many entities at once leaves what forgetting them one by one
// leaves: the same records in the same order with their hits, clean slots
// behind them, and indices that answer membership and duplicates alike.
class SelectSetForgetMany : public SelectSetTest, public ::testing::WithParamInterface<ForgetCase> {
 protected:
  // Builds the case on new entities, then forgets either with one call for the whole list or with
  // one call per entity. Everything else is the same, so a difference in the text comes from the
  // forgetting.
  std::string Run(const ForgetCase& c, bool atOnce) {
    list_.Clear(true);
    SelectSet set;
    gSelect = &set;
    std::vector<EntData*> e;
    for (int i = 0; i < 6; ++i) e.push_back(Add(EntKind::kLine));
    {
      std::optional<SelectSet::BulkAdd> bulk;
      if (c.bulk) bulk.emplace(set);
      for (const auto& [at, hits] : c.records) {
        EntData* x = e[static_cast<std::size_t>(at)];
        // Bulk records are added without force. The bulk cases name each entity once and have no
        // hits, so none of these adds is refused.
        if (hits.empty())
          set.AddWholeRecord(x, 3, 1, c.bulk ? 0 : 1);
        else
          set.AddRecord(Record(x, hits), 1, 1);
      }
    }
    std::vector<const EntData*> forgotten;
    // -1 becomes a null pointer, and both forms of Forget have to accept it.
    for (int at : c.forgotten) forgotten.push_back(at < 0 ? nullptr : e[static_cast<std::size_t>(at)]);
    if (atOnce) {
      set.Forget(forgotten);
    } else {
      for (const EntData* x : forgotten) set.Forget(x, 0);
    }
    // Kinds can be compared here because both runs add their records in the same way.
    std::string out = LeftState(set, e, true);
    // Asks about first hit 1, which the whole-entity adds in LeftState do not cover. In "one of
    // many kept" entity 3 still has {1, 4}, so the last six digits are 111011.
    for (EntData* x : e) out += std::to_string(set.AddRecord(Record(x, {1}), 1, 0));
    gSelect = &set_;
    return out;
  }
};

TEST_P(SelectSetForgetMany, LeavesWhatForgettingOneByOneLeaves) {
  const ForgetCase& c = GetParam();
  const std::string expected = Run(c, false);
  EXPECT_EQ(Run(c, true), expected) << c.what;
}

// The cases differ in how much is forgotten: all records, a few among many, none, or records
// scattered through the list. Repeated, null and unlisted entities are mixed in because they must
// not disturb the kept records.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectSetForgetMany,
    ::testing::Values(
        ForgetCase{"every record, whole entities", {{0, {}}, {1, {}}, {2, {}}, {3, {}}}, {0, 1, 2, 3}},
        ForgetCase{"whole entities among kept ones", {{0, {}}, {4, {}}, {1, {}}, {5, {}}, {2, {}}}, {1, 2}},
        ForgetCase{"records with hits", {{0, {3, 4}}, {1, {1}}, {2, {2}}, {3, {5, 6, 7}}}, {0, 3}},
        ForgetCase{"one of many kept", {{0, {}}, {1, {2}}, {2, {}}, {3, {1, 4}}, {4, {}}}, {2}},
        ForgetCase{"several records of one entity", {{0, {1}}, {1, {}}, {0, {2}}, {0, {}}, {5, {4}}}, {0}},
        ForgetCase{"given twice, null and without a record", {{0, {}}, {1, {7}}, {2, {}}}, {1, -1, 4, 1}},
        ForgetCase{"nothing given", {{0, {}}, {1, {}}}, {}},
        ForgetCase{"nothing held", {}, {0, 1}},
        ForgetCase{"added by a bulk walk", {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}}, {3, 0}, true},
        ForgetCase{"bulk records, one of many", {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}}, {2}, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The set's indices answer duplicates and membership without a walk of the
// list; a long mixed run checks every answer against a scan of SelList.
TEST_F(SelectSetTest, DuplicatesAndMembershipAgreeWithTheListThroughAMixedRun) {
  // Few entities and a small range of hits make duplicates and repeated removals common in the
  // run.
  std::vector<EntData*> e;
  for (int i = 0; i < 7; ++i) e.push_back(Add(EntKind::kLine));
  // The key by which duplicates are judged, with -1 for a record without hits.
  const auto firstHitOf = [](const PickRecord& r) { return r.HitCount > 0 ? r.Hits[0] : -1; };
  const auto held = [&](const EntData* x, std::int32_t firstHit) {
    for (const PickRecord& r : set_.SelList())
      if (r.Entity == x && firstHitOf(r) == firstHit) return true;
    return false;
  };
  const auto inList = [&](const EntData* x) {
    for (const PickRecord& r : set_.SelList())
      if (r.Entity == x) return true;
    return false;
  };
  // A xorshift generator with a fixed start value, so a failing step comes back at the same place
  // on each run. The start must not be 0, because the shifts and xors would then give 0 for ever.
  std::uint32_t random = 2463534242u;
  const auto next = [&](std::uint32_t n) {
    random ^= random << 13;
    random ^= random >> 17;
    random ^= random << 5;
    return random % n;
  };
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    EntData* x = e[next(static_cast<std::uint32_t>(e.size()))];
    const std::uint32_t action = next(100);
    // Out of 100 draws, 50 add, 20 remove, 8 forget, 8 drop, 7 walk, 6 mark a slot and 1 clears
    // everything. Clearing is rare so that the list has time to build up.
    if (action < 50) {
      std::vector<std::int32_t> hits;
      for (std::uint32_t h = next(3); h > 0; --h) hits.push_back(static_cast<std::int32_t>(next(4)));
      const std::int16_t force = next(5) == 0 ? 1 : 0;
      // The scan is made before the add; afterwards the new record would be found and look like a
      // duplicate of itself.
      const bool duplicate = held(x, hits.empty() ? -1 : hits[0]);
      const std::int32_t before = set_.Count();
      const std::int16_t added = set_.AddRecord(Record(x, hits, hits.empty() ? 3 : 1), 1, force);
      ASSERT_EQ(added, force || !duplicate ? 1 : 0);
      ASSERT_EQ(set_.Count(), before + added);
    } else if (action < 70) {
      set_.RemoveRecord(x, next(3) == 0 ? -1 : static_cast<std::int32_t>(next(4)));
    } else if (action < 78) {
      set_.Forget(x, 0);
    } else if (action < 86) {
      // The flag is cleared right before the drop, so this step removes all the records of one
      // entity.
      x->Header.Selected = 0;
      set_.DropUnselected();
    } else if (action < 93) {
      // A walk adding whole records of entities without one, the index
      // entered later.
      const SelectSet::BulkAdd bulk(set_);
      for (EntData* y : e) {
        // Entities that already have a whole record are skipped, since the add below is not forced
        // and would be refused.
        if (next(2) != 0 || held(y, -1)) continue;
        ASSERT_EQ(set_.AddWholeRecord(y, 3, 1, 0), 1);
      }
    } else if (action < 99) {
      // The slot ranges from 0 to Count inclusive, so a mark may land on a held record or on the
      // first free slot behind the last one. The answers must stay right in both cases.
      set_.MarkSlot(static_cast<int>(next(static_cast<std::uint32_t>(set_.Count() + 1))), 1,
                    static_cast<std::int32_t>(next(4)));
    } else {
      set_.DeselectAll(0);
    }
    // Every entity is checked after every step, because a stale index entry may concern another
    // entity than the one just handled.
    for (const EntData* y : e) ASSERT_EQ(set_.Contains(y), inList(y)) << "entity " << y->Header.EntityId;
  }
}

// A record with the given hits, each hit h picked at (h, 2h, 3h).
PickRecord PickedAt(EntData* e, const std::vector<std::int32_t>& hits) {
  // The point is derived from the hit, so a point that ends up with the wrong hit or record can be
  // recognised. Hit 4, for instance, is picked at (4, 8, 12).
  PickRecord r;
  r.Entity = e;
  r.Kind = hits.empty() ? 3 : 1;
  for (std::int32_t h : hits) {
    // The point is written first, as the count is raised only with the hit and both need the same
    // index. Without hits this loop does not touch HitPoints, so the record keeps no point
    // storage.
    r.HitPoints[static_cast<std::size_t>(r.HitCount)] = {1.0 * h, 2.0 * h, 3.0 * h};
    r.Hits[static_cast<std::size_t>(r.HitCount++)] = h;
  }
  return r;
}

// The points of r are exactly those PickedAt wrote, the origin elsewhere.
void ExpectPointsOf(const PickRecord& r, const std::string& what) {
  for (std::int32_t i = 0; i < PickRecord::kHitPoints; ++i) {
    // Places from HitCount on are compared with hit 0, which gives (0, 0, 0), the value expected
    // of an unused point. The record is const, so the check only reads.
    const std::int32_t h = i < r.HitCount ? r.Hits[static_cast<std::size_t>(i)] : 0;
    const Pt3D& p = r.HitPoints[static_cast<std::size_t>(i)];
    EXPECT_TRUE(p.x == h && p.y == 2.0 * h && p.z == 3.0 * h) << what << " point " << i;
  }
}

// What the destination held before matters as much as the source: a copy that writes only the
// source's points would leave older ones behind them.
struct PointsCopyCase {
  const char* what;
  std::vector<std::int32_t> source;       // hits of the record copied
  std::vector<std::int32_t> destination;  // hits the destination held before
};

class PickRecordPoints : public ::testing::TestWithParam<PointsCopyCase> {};

// Runs the same source through Copy, assignment, copy construction and move, and then through
// Init. Except for the construction, each destination starts with points of its own.
TEST_P(PickRecordPoints, EveryCopyCarriesThePointsAndNothingOfBefore) {
  const PointsCopyCase& c = GetParam();
  const PickRecord source = PickedAt(nullptr, c.source);

  PickRecord copied = PickedAt(nullptr, c.destination);
  ASSERT_TRUE(PickRecord::Copy(source, &copied));
  ExpectPointsOf(copied, std::string(c.what) + ", Copy");

  PickRecord assigned = PickedAt(nullptr, c.destination);
  assigned = source;
  ExpectPointsOf(assigned, std::string(c.what) + ", assignment");

  PickRecord constructed(source);
  ExpectPointsOf(constructed, std::string(c.what) + ", copy construction");

  PickRecord moved = PickedAt(nullptr, c.destination);
  // The constructed record is given up here and not read again.
  moved = std::move(constructed);
  ExpectPointsOf(moved, std::string(c.what) + ", move");

  // Changing the copy must not reach the source, so the two cannot share point storage.
  copied.HitPoints[0] = {-1, -1, -1};
  ExpectPointsOf(source, std::string(c.what) + ", source after its copy changed");
  // Storage exists only when the source has hits. Being copied and read must not have given a
  // whole-entity record any.
  EXPECT_EQ(source.HitPoints.Allocated(), !c.source.empty()) << c.what;

  PickRecord::Init(&assigned);
  // as_const selects the const begin and end, so the points are read without asking for writable
  // access.
  EXPECT_TRUE(std::all_of(std::begin(std::as_const(assigned).HitPoints), std::end(std::as_const(assigned).HitPoints),
                          [](const Pt3D& p) { return p.x == 0 && p.y == 0 && p.z == 0; }))
      << c.what << ", after Init";
}

// "hits over more hits" copies one hit over ten, so points 1 to 9 of the destination must return
// to the origin. "ten hits over one" goes the other way and needs more points than were there.
INSTANTIATE_TEST_SUITE_P(Cases, PickRecordPoints,
                         ::testing::Values(PointsCopyCase{"whole over whole", {}, {}},
                                           PointsCopyCase{"whole over hits", {}, {4, 5}},
                                           PointsCopyCase{"hits over whole", {1, 2, 3}, {}},
                                           PointsCopyCase{"hits over more hits", {7}, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}},
                                           PointsCopyCase{"ten hits over one", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Records with and without hits through growth of the list, drops that move
// later records down and slots used again: each keeps its own points, and a
// whole-entity record never holds point storage of its own.
TEST_F(SelectSetTest, RecordsKeepTheirPointsThroughGrowthDropsAndReuse) {
  constexpr int kRecords = 1200;  // past the first capacity
  std::vector<EntData*> entities;
  for (int i = 0; i < kRecords; ++i) {
    entities.push_back(Add(EntKind::kLine));
    // Every third record has two hits and the others none, so records with and without point
    // storage are neighbours and a drop moves them over each other's slots.
    const std::vector<std::int32_t> hits = i % 3 == 0 ? std::vector<std::int32_t>{i + 1, i + 2} : std::vector<std::int32_t>{};
    ASSERT_EQ(set_.AddRecord(PickedAt(entities.back(), hits), 1, 0), 1) << i;
  }
  ASSERT_GT(set_.MaxRecords(), SelectSet::kInitialRecords);
  // Takes out 172 records spread over the list. With entities 1 and 3, which are unselected next,
  // 1200 - 172 - 2 = 1026 records remain.
  for (int i = 0; i < kRecords; i += 7) ASSERT_EQ(set_.RemoveRecord(entities[static_cast<std::size_t>(i)], -1), 1);
  entities[1]->Header.Selected = 0;
  entities[3]->Header.Selected = 0;
  set_.DropUnselected();
  for (const PickRecord& r : set_.SelList()) {
    // The position in entities gives back the number the record was built from, and with it the
    // hits it should have.
    const int i = static_cast<int>(std::find(entities.begin(), entities.end(), r.Entity) - entities.begin());
    ASSERT_EQ(r.HitCount, i % 3 == 0 ? 2 : 0) << i;
    ExpectPointsOf(r, "record " + std::to_string(i));
    EXPECT_EQ(r.HitPoints.Allocated(), r.HitCount > 0) << i;
  }
  set_.DeselectAll(0);
  for (EntData* e : entities) ASSERT_EQ(set_.AddRecord(PickedAt(e, {}), 1, 0), 1);
  // All slots up to the capacity are checked, not just the held ones. With whole-entity records in
  // front and cleared slots behind, no point other than the origin may be left.
  for (int i = 0; i < set_.MaxRecords(); ++i) ExpectPointsOf(*set_.Slot(i), "slot " + std::to_string(i));
}

// Records with more hits than a record holds inline, among others, through
// growth of the list, drops that move later records down, a drop of the
// unselected and slots used again by smaller records: each keeps exactly its
// own hits.
TEST_F(SelectSetTest, RecordsOfManyHitsKeepThemThroughGrowthDropsAndReuse) {
  constexpr int kRecords = 1200;  // past the first capacity
  // The hits can be worked out again from i alone. For i = 8 there are 3 * kInline + 1 of them
  // starting at 800, and for i = 5 there is just 500.
  const auto hitsOf = [](int i) {
    std::vector<std::int32_t> hits(i % 4 == 0 ? PickHits::kInline * 3 + static_cast<std::size_t>(i % 7) : 1);
    for (std::size_t j = 0; j < hits.size(); ++j) hits[j] = i * 100 + static_cast<std::int32_t>(j);
    return hits;
  };
  std::vector<EntData*> entities;
  for (int i = 0; i < kRecords; ++i) {
    entities.push_back(Add(EntKind::kLine));
    const std::vector<std::int32_t> hits = hitsOf(i);
    PickRecord r;
    r.Entity = entities.back();
    r.Kind = 1;
    // Long records need more places than a record starts with, so the room is reserved before the
    // hits are written by index.
    ASSERT_TRUE(r.ReserveHits(hits.size()));
    for (std::int32_t h : hits) r.Hits[static_cast<std::size_t>(r.HitCount++)] = h;
    ASSERT_EQ(set_.AddRecord(r, 1, 0), 1) << i;
  }
  ASSERT_GT(set_.MaxRecords(), SelectSet::kInitialRecords);
  // The removals hit long and short records alike, and so does the unselecting below: 8 is long
  // and 2 is short. Later records of either size therefore move into slots that held the other.
  for (int i = 0; i < kRecords; i += 5) ASSERT_EQ(set_.RemoveRecord(entities[static_cast<std::size_t>(i)], -1), 1);
  for (int i = 2; i < kRecords; i += 6) entities[static_cast<std::size_t>(i)]->Header.Selected = 0;
  set_.DropUnselected();
  ASSERT_GT(set_.Count(), 0);
  for (const PickRecord& r : set_.SelList()) {
    const int i = static_cast<int>(std::find(entities.begin(), entities.end(), r.Entity) - entities.begin());
    ASSERT_TRUE(i % 5 != 0 && i % 6 != 2) << i;
    const std::vector<std::int32_t> hits = hitsOf(i);
    ASSERT_EQ(r.HitCount, static_cast<std::int32_t>(hits.size())) << i;
    EXPECT_TRUE(std::equal(hits.begin(), hits.end(), r.Hits.begin())) << i;
    EXPECT_TRUE(std::all_of(r.Hits.begin() + r.HitCount, r.Hits.end(), [](std::int32_t h) { return h == -1; })) << i;
    // A null vector asks for the number only. CollectHits skips hits that are not positive, but
    // record 0, the one with a hit of 0, was removed above, so the full number is expected.
    EXPECT_EQ(set_.CollectHits(r.Entity, nullptr), static_cast<std::int32_t>(hits.size())) << i;
  }
  set_.DeselectAll(0);
  // One hit now goes into slots that may have held long records, so anything beyond the first
  // place must have been reset to -1.
  for (EntData* e : entities) ASSERT_EQ(set_.AddRecord(Record(e, {5}), 1, 0), 1);
  for (const PickRecord& r : set_.SelList()) {
    ASSERT_EQ(r.HitCount, 1);
    EXPECT_TRUE(std::all_of(r.Hits.begin() + 1, r.Hits.end(), [](std::int32_t h) { return h == -1; }))
        << "a slot used again keeps no hit of its earlier record";
  }
}

// The result is 1 when a hit was taken out and 0 when the record was left as it was.
struct RecordHitCase {
  const char* what;
  std::vector<std::int32_t> hits;
  std::int32_t remove;
  std::int16_t result;
  std::vector<std::int32_t> left;
};

class PickRecordRemoveHit : public ::testing::TestWithParam<RecordHitCase> {};

TEST_P(PickRecordRemoveHit, MovesLaterHitsDown) {
  const RecordHitCase& c = GetParam();
  PickRecord r;
  for (std::int32_t h : c.hits) r.Hits[static_cast<std::size_t>(r.HitCount++)] = h;
  EXPECT_EQ(PickRecord::RemoveHit(&r, c.remove), c.result) << c.what;
  EXPECT_EQ(std::vector<std::int32_t>(r.Hits.begin(), r.Hits.begin() + r.HitCount), c.left) << c.what;
  // The place freed behind the last hit must read -1 again, as unused places do. For the
  // unsuccessful removals it shows that nothing was written there.
  EXPECT_EQ(r.Hits[static_cast<std::size_t>(r.HitCount)], -1) << c.what;
}

// Of {4, 4} just one 4 goes. Removing -1 must fail although unused places hold -1, and removing 0
// from an empty record finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, PickRecordRemoveHit,
                         ::testing::Values(RecordHitCase{"middle", {1, 2, 3}, 2, 1, {1, 3}},
                                           RecordHitCase{"first of two equal", {4, 4}, 4, 1, {4}},
                                           RecordHitCase{"absent", {1}, 2, 0, {1}},
                                           RecordHitCase{"negative", {1}, -1, 0, {1}},
                                           RecordHitCase{"empty record", {}, 0, 0, {}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PickRecordCopy, GrowsTheDestinationAndLeavesTheClickFlag) {
  PickRecord source;
  // The source has 40 places with 30 in use, so the copy has to take over the capacity, which is
  // more than the hits alone would need.
  source.Hits.assign(40, -1);
  source.HitCount = 30;
  for (int i = 0; i < 30; ++i) source.Hits[static_cast<std::size_t>(i)] = i;
  source.ClickPick = 1;
  source.Kind = 6;
  PickRecord destination;
  destination.Hits[35 % 10] = 99;
  ASSERT_TRUE(PickRecord::Copy(source, &destination));
  EXPECT_EQ(destination.HitCapacity(), 40);
  EXPECT_EQ(destination.HitCount, 30);
  EXPECT_EQ(destination.Hits[29], 29);
  // The first place after the 30 copied hits must be unused in the destination too.
  EXPECT_EQ(destination.Hits[30], -1);
  EXPECT_EQ(destination.Kind, 6);
  // The click flag is the one field set here that a copy leaves alone: the source has 1 and the
  // destination keeps its 0.
  EXPECT_EQ(destination.ClickPick, 0);
}

}  // namespace
