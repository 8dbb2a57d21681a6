#pragma once
// One typed action of an undo group: what it saved when it was recorded and
// its replay in both directions. Replays swap the saved state with the
// current one, so that an action serves undo and redo alike.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/UndoRecorder.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

class EntData;
class UndoCommand;

// Called after a replay has put saved defining points back into an entity,
// so that classes whose own data follows the points bring it in line (the
// curve classes install it; none by default).
using UndoPointsRestoredHook = void (*)(EntData* entity);
void SetUndoPointsRestoredHook(UndoPointsRestoredHook hook);

enum UndoActionType : std::int32_t {
  UNDO_MIN_ACTION_TYPE = 0,
  UNDO_PTS = 1,
  UNDO_FLAGS = 2,
  UNDO_REMOVE = 3,
  UNDO_XFORM = 4,
  UNDO_FLAG = 5,
  UNDO_MISC_DATA = 6,
  UNDO_LINKS = 7,
  UNDO_UNGROUP = 8,
  UNDO_REPLACE_LINKS = 9,
  UNDO_VIEW = 10,
  UNDO_REDO_DELETE = 11,
  UNDO_LAYER_VISIBLE = 12,
  UNDO_LAYER_WORK = 13,
  UNDO_LAYER_REMOVE = 14,
  UNDO_ACURVE_COPY = 15,
  // Recorded by the manager only: no entity class is asked for it.
  UNDO_USER_VIEWS = 16,
  UNDO_MAX_ACTION_TYPE = 17,
};

// Sub-types of UNDO_FLAG: UndoFlag of the entity core's recorder.

// Creation modes of UNDO_REMOVE.
namespace UndoCreate {
constexpr int kKeepDependants = 0x01;
constexpr int kNoPenScale = 0x02;
constexpr int kQuiet = 0x10;
}  // namespace UndoCreate

// UndoRestoreFn, UndoReleaseFn and UndoCaptureFn: the entity core's recorder.

// An action keeps only what most kinds need; a kind with more to keep hangs
// it on data (released by release, or MemFree without one). Saved points of
// a few lie in the group's own room, so that the actions of a large group
// stay small and side by side.
class UndoActionRecord {
 public:
  // As many saved points as go to the group's room; more go to a block of
  // the action's own.
  static constexpr int kPointsInRecord = 4;

  ~UndoActionRecord();
  UndoActionRecord(const UndoActionRecord&) = delete;
  UndoActionRecord& operator=(const UndoActionRecord&) = delete;

  // Keeps a copy of n points as the saved points (none for n <= 0); false,
  // with nothing saved, when memory ran out. Only an UNDO_PTS action keeps
  // points.
  bool KeepPoints(const Pt3D* from, int n);
  // Takes over a block of n points from MemAlloc (null for none).
  void AdoptPoints(Pt3D* block, int n);
  void DropPoints();

  // One action of a group replayed whole (undo or redo); traced says
  // whether the trace log wants the steps, asked once for the group.
  static void Replay(UndoActionRecord* action, bool* repaintNeeded, bool undo, bool traced);

  // False once a replay has used up what the action saved: its group can
  // then be undone but not redone.
  bool CanReplayAgain() const;
  // Whether the action holds memory or objects of its own that DeleteAction
  // must give back; set by whatever hands it such a thing.
  bool Owns() const { return owns; }
  void NoteOwned();
  UndoActionRecord* Next() const { return next; }

  UndoActionRecord* next = nullptr;
  UndoCommand* command = nullptr;
  EntData* entity = nullptr;
  union {
    // UNDO_PTS: the saved points.
    Pt3D* points = nullptr;
    // UNDO_REMOVE, UNDO_UNGROUP, UNDO_REPLACE_LINKS, UNDO_ACURVE_COPY.
    EntData* secondEntity;
  };
  void* data = nullptr;
  UndoReleaseFn release = nullptr;
  std::int32_t count = 0;
  std::int32_t value = 0;
  std::int16_t subType = 0;
  std::int16_t layerId = 0;
  std::uint8_t type = 0;
  bool spent : 1 = false;
  bool dependantsRecorded : 1 = false;
  bool owns : 1 = false;
  // The saved points are a block of the action's own, not the group's room.
  bool pointsOwned : 1 = false;

 private:
  // Made only through UndoCommand::MakeAction, which gives it room beside
  // the group's other actions and appends it to the group.
  friend class UndoCommand;
  UndoActionRecord(UndoCommand* command, std::int32_t type);
};

// The entity's header as an UNDO_FLAGS action saved it (its data).
inline EntHeader* SavedHeader(const UndoActionRecord* action) { return static_cast<EntHeader*>(action->data); }

// The class data an UNDO_MISC_DATA action saved (its data): without restore
// the block is the entity's own misc-data block.
struct UndoCustomData {
  UndoCustomData() = default;
  ~UndoCustomData();
  UndoCustomData(const UndoCustomData&) = delete;
  UndoCustomData& operator=(const UndoCustomData&) = delete;
  void* block = nullptr;
  std::int32_t length = 0;
  UndoRestoreFn restore = nullptr;
  UndoReleaseFn release = nullptr;
  UndoCaptureFn capture = nullptr;
};

// The link chains of many entities, saved one after the other, as the data
// of one UNDO_LINKS action without an entity of its own. A replay swaps
// each entity's chain with its saved one.
struct UndoLinkSet {
  struct Entry {
    EntData* entity = nullptr;
    LinkRecord* saved = nullptr;
  };
  UndoLinkSet() = default;
  ~UndoLinkSet();
  UndoLinkSet(const UndoLinkSet&) = delete;
  UndoLinkSet& operator=(const UndoLinkSet&) = delete;
  std::vector<Entry> entries;
};

// Releases what the action saved and gives its room back to its group.
void DeleteAction(UndoActionRecord* action);
// DeleteAction for every action of a chain from first on.
void DeleteActions(UndoActionRecord* first);
// Whether the trace log keeps the undo steps (ask once for many actions).
bool UndoTraceWanted();
