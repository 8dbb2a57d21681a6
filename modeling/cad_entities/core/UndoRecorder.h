#pragma once
// What entity code records for undo. The undo manager of the current
// document implements it; while there is none, nothing is recorded.
class EntData;

// Sub-types of the flag action.
namespace UndoFlag {
constexpr int kDelete = 1;
constexpr int kMakeMember = 2;
constexpr int kHide = 3;
constexpr int kShow = 4;
constexpr int kReleaseMember = 5;
constexpr int kUnselect = 6;
constexpr int kShowPoints = 7;
constexpr int kHidePoints = 8;
constexpr int kReverse = 9;
constexpr int kSubType = 10;
constexpr int kLayer = 11;
constexpr int kSetBit4 = 12;
constexpr int kClearBit4 = 13;
constexpr int kTransparency = 14;
constexpr int kSurfaceDisplay = 15;
constexpr int kSetBit2 = 16;
constexpr int kClearBit2 = 17;
}  // namespace UndoFlag

// Class data saved by an entity's own undo action: restore puts it back
// (the data stays the action's), release frees it, capture takes the
// entity's current data so that a replay can swap the two.
using UndoRestoreFn = void (*)(EntData* entity, void* data, int length);
using UndoReleaseFn = void (*)(void* data);
using UndoCaptureFn = bool (*)(EntData* entity, void** data, int* length);

class UndoRecorder {
 public:
  virtual bool RecordPoints(EntData* entity) = 0;
  virtual bool RecordChange(EntData* entity) = 0;
  virtual bool RecordCreate(EntData* entity, int mode) = 0;
  virtual bool RecordFlag(EntData* entity, int subType) = 0;
  virtual bool RecordLinks(EntData* entity) = 0;
  // The data block is copied (MemAlloc); release, when given, frees it.
  virtual bool RecordCustom(EntData* entity, const void* data, int length, UndoRestoreFn restore,
                            UndoReleaseFn release, UndoCaptureFn capture) = 0;
  // A kernel surface before a transform changes it (once per group), and
  // before its body changes with its control points; false when the
  // recorder keeps no such actions.
  virtual bool RecordXform(EntData* surface) {
    (void)surface;
    return false;
  }
  virtual bool RecordSurfaceChange(EntData* surface) {
    (void)surface;
    return false;
  }
  // A whole copy of a curve whose class data the points alone cannot give
  // back; a replay hands it to the curve's ClearCurveCache. False when the
  // recorder keeps no such copies.
  virtual bool RecordCurveCopy(EntData* curve) {
    (void)curve;
    return false;
  }
  // Empties the undo and redo histories.
  virtual void ClearAll() = 0;

 protected:
  ~UndoRecorder() = default;
};

// The current document's recorder; null while it has none.
extern UndoRecorder* gUndoRecorder;

// The undo actions every entity records the same way: 1 its points, 2 the
// whole entity, 3 its creation (data: the creation mode), 5 a flag change
// (data: the flag). False for any other command, which the entity records
// itself; nothing is recorded while there is no recorder.
inline bool RecordCommonUndo(EntData* entity, int command, long data) {
  UndoRecorder* undo = gUndoRecorder;
  switch (command) {
    case 1:
      if (undo) undo->RecordPoints(entity);
      return true;
    case 2:
      if (undo) undo->RecordChange(entity);
      return true;
    case 3:
      if (undo) undo->RecordCreate(entity, static_cast<int>(data));
      return true;
    case 5:
      if (undo) undo->RecordFlag(entity, static_cast<int>(data));
      return true;
    default:
      return false;
  }
}

