// Making one two-curve corner in its undo group, and a typed value redoing
// the last corner in one undo step.
#include <cstdint>
#include <string>

#include "base/IString.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/ConstraintRemoval.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "drafting/CornerConstruction.h"
#include "misc/DataEntryNumber.h"
#include "undo/UndoManager.h"

// Builds a two-curve corner inside one undo group and rebuilds it when a new value is typed.
// MakeCorner reads the shared radius, distance, angle and trim mode, then notes the corner's
// inputs in gLastCorner and the number of its undo group in gLastCornerGroup. A handler checks the
// typed text, stores the value and, unless storeOnly is set, has RedoLastCorner undo that group
// and call MakeCorner again. This works only while that group is the newest undo step.
double gCornerRadius = 0.5;
double gChamferDistance = 0.25;
double gChamferAngle = 45;

namespace {

constexpr int kCornerValuesFillet2 = 1, kCornerValuesChamfer = 2, kCornerValuesChamferAngle = 3;
constexpr int kRadiusLabel = 612, kDistanceLabel = 618, kAngleLabel = 623;

// String ids of the undo group's name, tool for a fresh corner and reEdit for one rebuilt from a
// typed value.
struct GroupNames {
  int tool;
  int reEdit;
};
GroupNames NamesOf(int tool) {
  switch (tool) {
    case kCornerValuesFillet2: return {616, 611};
    case kCornerValuesChamfer: return {621, 617};
    default: return {626, 622};
  }
}

// The undo group of the last corner made, to tell whether it is still the
// newest: a typed value takes back only that group.
struct CornerGroup {
  UndoManager* manager = nullptr;
  std::int32_t number = 0;
};
CornerGroup gLastCornerGroup;

// The manager is compared as well as the number, since two managers could hold groups of the same
// number.
bool LastCornerOnTop() {
  UndoManager* undo = gUndo;
  return undo && undo == gLastCornerGroup.manager && undo->TopUndoCmd() &&
         undo->TopUndoCmd()->Number() == gLastCornerGroup.number;
}

std::string CornerValuesText(int id) {
  const LocalString text(static_cast<std::uint32_t>(id));
  return text.c_str() ? text.c_str() : "";
}

void ShowFields(int tool) {
  if (tool == kCornerValuesFillet2) {
    // The string stays in a local because labels holds only a pointer into it, which must be valid
    // during the SetFields call.
    const std::string label = CornerValuesText(kRadiusLabel);
    const char* labels[1] = {label.c_str()};
    const double values[1] = {gCornerRadius};
    const std::uint8_t kinds[1] = {DataEntryKind::kLength};
    DataEntryBar_SetFields(1, labels, values, kinds);
  } else if (tool == kCornerValuesChamfer) {
    const std::string label = CornerValuesText(kDistanceLabel);
    const char* labels[1] = {label.c_str()};
    const double values[1] = {gChamferDistance};
    const std::uint8_t kinds[1] = {DataEntryKind::kLength};
    DataEntryBar_SetFields(1, labels, values, kinds);
  } else {
    const std::string distance = CornerValuesText(kDistanceLabel), angle = CornerValuesText(kAngleLabel);
    const char* labels[2] = {distance.c_str(), angle.c_str()};
    const double values[2] = {gChamferDistance, gChamferAngle};
    const std::uint8_t kinds[2] = {DataEntryKind::kLength, DataEntryKind::kAngle};
    DataEntryBar_SetFields(2, labels, values, kinds);
    DataEntryBar_SetFieldType(1, DataEntryKind::kAngle);
  }
}

// Takes the last corner back and builds it again with the values now set.
void RedoLastCorner(int tool) {
  // Tested before the undo, which would otherwise take back some other, later step.
  if (!DataEntryBar_GetEntity(1) || !LastCornerOnTop()) return;
  DoUndoCommand(0);
  CurveClass* first = FindCurveById(gLastCorner.curveIds[0]);
  CurveClass* second = FindCurveById(gLastCorner.curveIds[1]);
  if (!first || !second) return;
  // remember is false, so gLastCorner keeps the first inputs, while MakeCorner still stores the
  // new group's number. Typing 0.75 and then 1 thus replaces a 0.5 corner twice, each time from
  // the same picks.
  if (EntData* made = MakeCorner(tool, first, second, gLastCorner.reference, gLastCorner.picks, false, true))
    DataEntryBar_Update(made);
}

}  // namespace

void ShowCornerFields(int tool) { ShowFields(tool); }

EntData* MakeCorner(int tool, CurveClass* first, CurveClass* second, Pt3D reference, const Pt3D picks[2],
                    bool remember, bool reEdit) {
  if (!first || !second || !picks) return nullptr;
  UndoManager* undo = gUndo;
  const GroupNames names = NamesOf(tool);
  if (undo) undo->BeginGroup(CornerValuesText(reEdit ? names.reEdit : names.tool).c_str(), 1);
  // Lengthening to the corner changes the curves even where they stay.
  first->UndoAction(1, 0);
  second->UndoAction(1, 0);
  EntData* made = nullptr;
  if (tool == kCornerValuesFillet2)
    made = BuildFillet2(first, second, gCornerRadius, reference, picks, gCornerTrimMode);
  else
    made = BuildChamfer(first, second, gChamferDistance, tool == kCornerValuesChamferAngle ? gChamferAngle : 0, reference, picks,
                        gCornerTrimMode);
  if (made) {
    if (tool != kCornerValuesFillet2) {
      RemoveCurveConstraints(first, 1);
      RemoveCurveConstraints(second, 1);
    }
    // The new entity belongs to this function until Append succeeds, so a refused one is deleted
    // here and null is returned.
    if (!gEntList || !gEntList->Append(made)) {
      made->Draw(0);
      delete made;
      made = nullptr;
    }
  }
  if (made) {
    AttachToActiveView(made);
    made->UndoAction(3, 0);
    made->Draw(1);
    ShowFields(tool);
    if (remember) {
      gLastCorner.reference = reference;
      gLastCorner.curveIds[0] = first->Header.EntityId;
      gLastCorner.curveIds[1] = second->Header.EntityId;
      gLastCorner.picks[0] = picks[0];
      gLastCorner.picks[1] = picks[1];
    }
  }
  const bool kept = undo && undo->CloseGroup();
  const double value = tool == kCornerValuesFillet2 ? gCornerRadius : gChamferDistance;
  // With a nonzero value, a group that brought no new entity is dropped from the undo list. At
  // radius 0 it is kept, because the curves may have been changed to meet in a corner although no
  // arc came out.
  if (kept && !made && value != 0) {
    undo->DiscardTopGroup();
    undo->UpdateUndoMenu(false);
  }
  // Taken after CloseGroup, when the finished group is on top, and also on a re-edit so that the
  // next typed value finds it.
  if (made && kept && undo->TopUndoCmd()) gLastCornerGroup = {undo, undo->TopUndoCmd()->Number()};
  return made;
}

void Fillet2RadiusChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t storeOnly) {
  double radius = 0;
  // Radius 0 passes and a negative one is refused; on refusal gCornerRadius keeps its old value.
  if (!ReadDataEntryNumber(texts[0], &radius) || radius < 0) {
    Beep(0);
    return;
  }
  gCornerRadius = radius;
  // With storeOnly set, the value waits for the next corner and the last one stays as built.
  if (storeOnly) return;
  RedoLastCorner(kCornerValuesFillet2);
  ShowFields(kCornerValuesFillet2);
}

void ChamferDistanceChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t storeOnly) {
  double distance = 0;
  if (!ReadDataEntryNumber(texts[0], &distance) || distance == 0) {
    Beep(0);
    return;
  }
  gChamferDistance = distance;
  if (storeOnly) return;
  RedoLastCorner(kCornerValuesChamfer);
  ShowFields(kCornerValuesChamfer);
}

void ChamferAngleValuesChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t,
                               std::int16_t storeOnly) {
  double distance = 0, angle = 0;
  // Both fields are read before either is stored, so an unreadable angle leaves the distance
  // unchanged too.
  if (!ReadDataEntryNumber(texts[0], &distance) || !ReadDataEntryNumber(texts[1], &angle) || distance == 0) {
    Beep(0);
    return;
  }
  gChamferDistance = distance;
  gChamferAngle = angle;
  if (storeOnly) return;
  RedoLastCorner(kCornerValuesChamferAngle);
  ShowFields(kCornerValuesChamferAngle);
}
