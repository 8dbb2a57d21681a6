#pragma once
// The global selection. What the user picked is held twice and kept in step:
// in the entities (the selected byte, the selected-by-all header bit and the
// reference list of picked sub-items) and in the records of `SelList`, one
// per picked entity or sub-item group, in the order of picking, with the hit
// indices and points the pick tests produced.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/FlatCounter.h"
#include "cad_entities/core/EntPick.h"
#include "math/pt3d.h"

class EntData;

class SelectSet {
 public:
  static constexpr std::int32_t kInitialRecords = 1000;
  static constexpr int kCandidateCount = 10;

  SelectSet();
  SelectSet(const SelectSet&) = delete;
  SelectSet& operator=(const SelectSet&) = delete;
  ~SelectSet();

  // The records in use, in picking order.
  std::span<const PickRecord> SelList() const { return {records_.data(), static_cast<std::size_t>(count_)}; }
  std::int32_t Count() const { return count_; }
  // The slots of the list; every slot, used or not, holds a hit array.
  std::int32_t MaxRecords() const { return static_cast<std::int32_t>(records_.size()); }
  // Whether a record of the entity stands in the list. The entity must be
  // alive (or null): its selection mark answers first.
  bool Contains(const EntData* entity) const;

  // Copies the record into the list and writes the select value into its
  // entity. Unless forced, a record with the same entity and first hit is
  // refused (0). The list grows as soon as it nears its capacity; 0 when that
  // growth failed (the record itself was added).
  std::int16_t AddRecord(const PickRecord& record, std::uint8_t selectValue, std::int16_t force);
  // AddRecord of a record of the entity with the kind and no hits,
  // highlighted, made in place.
  std::int16_t AddWholeRecord(EntData* entity, std::uint8_t kind, std::uint8_t selectValue, std::int16_t force);
  // AddWholeRecord of an entity that has no record in the list, such as an
  // entity just made: nothing is checked for a duplicate, and the record
  // enters the indices only when a later lookup needs them, as those of a
  // bulk walk do.
  std::int16_t AddNewWholeRecord(EntData* entity, std::uint8_t kind, std::uint8_t selectValue);
  // While one lives, the whole-entity records AddWholeRecord adds enter the
  // duplicate and membership indices only when a later lookup needs them:
  // a walk selecting thousands of entities does not wait for an index slot
  // per entity, and one followed by deselecting never builds them. The walk
  // must add each entity at most once; duplicates of records from before it
  // are still refused.
  class BulkAdd {
   public:
    explicit BulkAdd(SelectSet& set) : set_(set) {
      set_.CatchUp();
      ++set_.bulkDepth_;
    }
    ~BulkAdd() { --set_.bulkDepth_; }
    BulkAdd(const BulkAdd&) = delete;
    BulkAdd& operator=(const BulkAdd&) = delete;

   private:
    SelectSet& set_;
  };
  // Asks for the index slots a whole-entity record of the entity would use,
  // ahead of a walk reaching it; reads nothing.
  void PrefetchWhole(const EntData* entity) const;
  // Triples the capacity; 0, with every record kept, when memory runs out.
  std::int16_t Grow();
  // With a negative hit index drops the entity's first record; else removes
  // that index from the first record holding it and drops the record when no
  // hit remains. 1 when a record was dropped.
  std::int16_t RemoveRecord(EntData* entity, std::int32_t hitIndex);
  void RemoveEntityRecord(EntData* entity, std::int16_t bracket);
  // Drops every record of the entity without touching it (before it is
  // destroyed).
  void Forget(const EntData* entity, std::int16_t bracket);
  // The same for many entities at once, in one pass over the list: the
  // entities are not read, and the other records keep their order.
  void Forget(std::span<const EntData* const> entities);
  // Drops every record without reading its entity: the document they
  // belong to is going.
  void ForgetAll();
  // Drops the records of entities whose selected byte is clear.
  void DropUnselected();
  // The same, for a caller that has just cleared the selected byte of the
  // entities given, in the order their records most likely stand (list
  // order for a selection made by a walk): a record whose entity is the one
  // at its own place there is dropped without reading the entity.
  void DropUnselected(std::span<EntData* const> cleared);

  // Adds a whole-entity record of the entity (none when null or deleted),
  // first deselecting everything when asked.
  void Select(EntData* entity, std::int16_t deselectFirst, std::uint8_t selectValue, std::int16_t bracket);
  // Select, without deselecting first, of an entity that has no record in
  // the list (AddNewWholeRecord).
  void SelectNew(EntData* entity, std::uint8_t selectValue);
  // Selects the last entity of the current list when it is visible.
  void SelectLast();
  // Clears the entity's selection: nothing for an unselected entity without
  // references unless forced; force 2 redraws it even when hidden.
  void Unselect(EntData* entity, std::int16_t force, std::int16_t removeRecord, std::int16_t bracket);
  // Empties the list and clears the selection of every entity of the
  // current list, also of entities without a record.
  void DeselectAll(std::int16_t bracket);
  // Mode 1 always, modes 0 and 2 only while a selection tool runs (mode 2
  // first takes the mask as the request in force). Category 0 takes every
  // visible entity that passes the request, 1, 4, 15, 33 and 39 only those of
  // that curve-block category, any other nothing.
  void SelectAll(std::int16_t mode, std::int16_t category);
  // The list made again from the entities' flags, as whole-entity records.
  void RebuildFromFlags();
  // Appends every strictly positive hit index of the entity's records.
  std::int32_t CollectHits(const EntData* entity, std::vector<std::int32_t>* out) const;

  // Tools working on curves call these before they read the list. Records
  // of solids (kind 4, edge records), kernel surfaces (15, edge or geometry
  // records) or groups (22) become records of their curves: the first curve
  // replaces the record, further ones are appended (kind 2, first hit 0).
  // Other kinds are left alone. Always 1.
  int ExpandToCurves(std::int16_t kind);
  // Appends one record per further hit of every record (the record itself
  // keeps all its hits), so that each face or edge is also a record of its
  // own. Always 1.
  int SplitHits();

  // Empties the list (nothing is unselected) and, while Shift is held,
  // waits for one click; the curves that may be picked are then listed
  // nearest to the click first. The second argument is not read. 1 when
  // curves were listed; 0 when Shift was released first, the tool was
  // interrupted or no curve was found.
  std::uint8_t PickNearestCurves(const SelectRequest& request, std::int16_t unused);
  // Lists every curve the request may take, nearest to the screen point
  // (x, y) first; equal distances keep list order from the tail.
  void CollectCurvesByDistance(double x, double y, const SelectRequest& request);
  // While Shift is held, clicks and dragged windows add to the selection
  // under the request in force.
  void ShiftSelectLoop();

  void SetSubItemMode(std::int16_t mode) { SubItemMode = mode; }
  std::int16_t GetSubItemMode() const { return SubItemMode; }
  static void SetCurrentRequest(const SelectRequest& request);

  // 0 admits every kind, else only that kind (the Select tools' filter).
  void SetPickFilter(int kind) { pickFilter_ = kind; }
  int PickFilter() const { return pickFilter_; }
  bool Admits(const EntData* entity) const;

  // Window picks in screen pixels of the current view. With pointPick the
  // entities the centre of the window hits (inside a pick square as large as
  // the window), else those whose screen rectangle lies inside it. The
  // entities are visible, admitted by the filter, in list order, each with
  // the model point it was hit at (point picks).
  std::vector<std::pair<EntData*, Pt3D>> FindInWindow(const SelectRequest& request, short left, short top,
                                                      short right, short bottom, bool pointPick) const;
  // Selects what FindInWindow finds; the number of records added.
  int SelectInScreenBox(const SelectRequest& request, short left, short top, short right, short bottom,
                        bool pointPick);

  // The modal pick loop: reads tool events (polling when immediate) and
  // picks at every press until the request is met, Shift is released past
  // its count or the tool is interrupted. 1 when it ended normally with a
  // result (or none was required); 0 when another loop runs, it was
  // interrupted (the records of before are given back when it left none)
  // or the drawing window changed meanwhile.
  std::uint8_t SelectEntities(const SelectRequest& request, std::int16_t unused, std::uint8_t immediate);
  // One pick for one mouse event: the click pick at the pick square
  // (x1, y1)-(x2, y2) when single, else the window pick. 1 unless the tool
  // was interrupted; 0 while a loop runs.
  std::uint8_t SelectByWindow(const SelectRequest& request, short x1, short y1, short x2, short y2,
                              std::int16_t single, std::int16_t selectValue, std::int32_t chooserFlag,
                              const char* title);
  // Waits for a press and drags a window from it, then picks with the
  // request (the click pick when the drag stayed small), after emptying the
  // selection. The window's corners in screen pixels go to rect when given.
  // A cancel flag, when given, ends the wait for the press once it is set.
  // 1 when the selection then holds entities; 0 when the tool was
  // interrupted, the wait cancelled, no window was had, or nothing was picked.
  std::uint8_t SelectByDrag(const SelectRequest& request, short rect[4], const std::int16_t* cancel);
  // The entities under the pick square, the most recently created first,
  // without changing the selection; 0 while a loop runs. PickedAtHit holds
  // the first hit of the last one found.
  std::uint8_t PickEntitiesAt(const SelectRequest& request, short x1, short y1, short x2, short y2,
                              std::vector<EntData*>* list);
  // Writes a kind and first hit into record slot i (the marking pick),
  // whether the slot is in use or not; Count stays.
  void MarkSlot(int i, std::uint8_t kind, std::int32_t firstHit);
  // The record slot i, in use or not (clean when not); null outside the
  // list.
  const PickRecord* Slot(int i);

  // 1 while a selection tool or a pick loop runs.
  std::int16_t SelectActive = 1;
  // A press on a sheet may activate the drawing view under it.
  std::uint8_t PickDrawingViews = 1;
  // The default request: every pick passes its kind and colour filters.
  SelectRequest Mask;
  PickRecord Candidates[kCandidateCount];
  std::int16_t CandidateCount = 0;
  std::int16_t ChooserShown = 0;
  std::int16_t FeatureFacesMode = 0;
  std::vector<std::int32_t> DEFeatureFaces;
  std::int16_t SubItemMode = 1;
  std::int16_t Busy = 0;
  std::int32_t PickedAtHit = -1;

 private:
  struct Key {
    const EntData* entity;
    std::int32_t firstHit;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::uint64_t operator()(const Key& k) const noexcept;
  };
  static Key KeyOf(const PickRecord& r);
  // The common part of the adds: fill writes the record into its slot
  // (false when it could not).
  // A new record (one whose entity has no record) is not checked for a
  // duplicate and waits to be indexed like those of a bulk walk.
  template <class Fill>
  std::int16_t Add(const Key& key, std::uint8_t kind, bool highlight, std::uint8_t selectValue, std::int16_t force,
                   bool isNew, Fill fill);
  // Room in the indices for one more record, counting those not entered
  // yet; in the per-entity index only for a record with a first hit (the
  // only ones it holds).
  bool CanIndexOneMore(bool withHit = true);
  // Whether the entity certainly has no record in the list: its mark is
  // older than the list's generation. A marked entity may still have none.
  bool Unrecorded(const EntData* entity) const;
  // Marks the entity as one that may have a record, before one is written.
  void Mark(EntData* entity) const;
  // Enters the records not in the indices yet.
  void CatchUp() const;
  void Index(const PickRecord& r) const;
  void Unindex(const PickRecord& r);
  void ClearRecords();
  void DropAt(std::int32_t i);
  // The end of a drop that moved the kept records to the front: gives back
  // the slots from kept on and brings the indices in step.
  void KeepFirst(std::int32_t kept);
  // Called before count_ shrinks: the slots given back keep what they held
  // until ClearLeftovers.
  void LeaveDropped() { leftoverEnd_ = std::max(leftoverEnd_, count_); }
  // Clears the slots given back without clearing; what writes only part of
  // a slot not in use, or shows one, calls it first.
  void ClearLeftovers();
  PickRecord& Scratch(EntData* entity);
  void StartFromSelection();
  // Writes the entity and first hit point into slot i, keeping the indices
  // in step when the slot is in use.
  void PlaceCurve(std::int32_t i, EntData* curve, const Pt3D& point);
  void InsertByDistance(EntData* curve, const Pt3D& nearest, double x, double y);
  // Writes a curve record for a hit: into record i itself when replace is
  // set, else appended while there is room.
  void ReplaceHitByCurve(std::int32_t i, EntData* curve, bool replace);
  std::int16_t AppendRecord(EntData* entity, std::uint8_t kind, std::int32_t firstHit, std::int32_t hitCount);

  std::vector<PickRecord> records_;
  std::int32_t count_ = 0;
  // Slots from count_ up to here may still hold records given back without
  // clearing (a drop of a large selection would otherwise write all of them
  // once more); every slot past it is clean. An add writes its whole slot.
  std::int32_t leftoverEnd_ = 0;
  // (entity, first hit) of every record in use, and per entity its records
  // with a first hit other than -1 (those with -1 are found by their key):
  // duplicate checks and membership without a walk of the list. The records
  // before indexed_ are in them; those after it (added by a bulk walk) are
  // entered by CatchUp.
  mutable FlatCounter<Key, KeyHash> keys_;
  mutable FlatCounter<const EntData*, FlatPointerHash> perEntity_;
  mutable std::int32_t indexed_ = 0;
  // The generation of the list: every record in use was written after it
  // began, and each write raised its entity's mark to at least it (marks
  // only grow), so an entity marked below it has no record and an add of it
  // needs no duplicate check. 0 once the generations ran out: then no entity
  // counts as unrecorded.
  std::uint32_t generation_ = 0;
  int bulkDepth_ = 0;
  int pickFilter_ = 0;
};

extern SelectSet* gSelect;
// The candidate records of a click pick (those of `gSelect`).
extern PickRecord* gCandidates;
// The request in force; a copy of the mask when the set is made.
extern SelectRequest gCurrentRequest;

// From the list (fromList set): the entity of every record that is not
// deleted, answering the record count. Else every visible entity of the
// current list that is selected or carries references, answering 0.
std::int32_t CollectSelection(std::int16_t fromList, std::vector<EntData*>* out);
// Edit menu item 5: grows the selection along curves that meet end to end
// (within 1e-6), each selected curve adding the first touching curve of the
// list, and the added ones walked in turn. Always 1.
std::int16_t SelectConnectedCurves();
// Whether an end of a lies within 1e-6 of an end of b.
bool CurvesTouch(EntData* a, EntData* b);
// The visible selected curves (and texts when includeTexts is set) in list
// order, appended to out when given. 1 when the last visible selected
// entity is such a curve or text, else 0.
std::int16_t CollectSelectedCurves(std::int16_t includeTexts, std::vector<EntData*>* out);
// The point of the curve nearest on screen to the screen point (x, y): on
// its display polyline when it has one, else the nearer end (the start on
// equal distances).
Pt3D NearestCurvePoint(EntData* curve, double x, double y);

// The curve lists of a solid or kernel surface whose curves stand for its
// edges, in the order they are searched: the solid's own list, then (with
// extraList) the list its curve pick adds. The solids library installs it;
// without it bodies offer no curves.
using EdgeCurveListsFn = void (*)(EntData* body, bool extraList, std::vector<EntData*>* first,
                                  std::vector<EntData*>* second);
void SetEdgeCurveListsSource(EdgeCurveListsFn source);

// The Shift hooks of selection inside other tools (a tool installs
// ShiftSelectHook while it waits for input): a new press of Shift runs
// SelectSet::ShiftSelectLoop on gSelect and answers 2, a release brings the
// tool's prompt back. The loop's own hook and the nearest-curves pick's end
// them when Shift is released.
short ShiftSelectHook(short state);
short ShiftSelectLoopHook(short state);
short NearestCurvesShiftHook(short state);

// Clears the selected byte of a group's members.
void UnselectGroupMembers(EntData* group);

// The visible entities of the current list that are selected or carry
// references; with countAll 0 only whether there is one (0 or 1).
std::int32_t CountSelected(std::int16_t countAll);

// The selection-change notification: 1 opens a bracket, 2 closes one and,
// at depth 0, tells every listener (also when unbalanced); 3 drops the depth
// without telling.
void RedrawBracket(short action);
int RedrawBracketDepth();

// Who is told when the selection changed, in this order. Each may be null
// (nothing done); the window ones run only while a drawing window is current.
struct SelectionRefreshHooks {
  void (*redrawWindow)() = nullptr;
  void (*updateDocumentMenus)(short mode) = nullptr;
  void (*rebuildFeatureTree)(short flag) = nullptr;
  void (*refreshEntEditDlg)(short flag) = nullptr;
  void (*refreshPenPopup)(short reselect) = nullptr;
  void (*crossHatchRefresh)() = nullptr;
  void (*refreshBomAttributeDlg)() = nullptr;
  void (*refreshEquationDlg)(short mode) = nullptr;
  // Shows the one selected entity in the data-entry bar.
  void (*bindEntryBar)() = nullptr;
  // Whether a drawing window is current; null: when the context says so.
  bool (*drawingWindowCurrent)() = nullptr;
};
SelectionRefreshHooks GetSelectionRefreshHooks();
void SetSelectionRefreshHooks(const SelectionRefreshHooks& hooks);

// What the set draws for an entity whose selection changes; null draws
// nothing. `repaint` asks for the entity to be drawn again, `refPoints`
// draws (mode 10) or erases (0) its referenced-point markers, `handles`
// draws the handle markers at its ends.
struct SelectionDrawHooks {
  void (*repaint)(EntData* entity) = nullptr;
  void (*refPoints)(EntData* entity, short mode) = nullptr;
  void (*handles)(EntData* entity, short mode) = nullptr;
  // The "SelectMode" preference: selected entities drawn in the selection
  // colour (true) or marked with handles (false).
  bool (*selectMode)() = nullptr;
  // Clears the drafting assistant's feedback.
  void (*clearFeedback)() = nullptr;
  // Makes the current drawing window the target of the drawing that
  // follows.
  void (*drawTarget)() = nullptr;
  // A status-line message by text id: type 4 shows it for a while, type 5
  // brings the stored prompt back.
  void (*statusMessage)(short type, int textId) = nullptr;
  // Raises the running tool's interrupt byte (101: the selection was
  // replaced).
  void (*raiseInterrupt)(std::uint8_t value) = nullptr;
};
SelectionDrawHooks GetSelectionDrawHooks();
void SetSelectionDrawHooks(const SelectionDrawHooks& hooks);
