// Translate: moves or copies the selection by the vector between two picked
// points, or by the offset typed in the bar in place of the last step.
#include <array>

#include "cad_entities/core/XformState.h"
#include "misc/transform/XformEntities.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformToolGeometry.h"
#include "misc/xform_tools/XformToolShared.h"
#include "misc/xform_tools/XformToolTexts.h"
#include "misc/xform_tools/XformTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/ToolCursor.h"

using namespace xformtools;

namespace {

constexpr std::array<std::uint8_t, 3> kOffsetKinds = {DataEntryKind::kDirectionX, DataEntryKind::kDirectionY,
                                                       DataEntryKind::kDirectionZ};

// X, Y and Z stand in the order in which TranslateBarHandler reads them back.
void ShowOffset(const Pt3D& d) {
  const std::string x = Text(text::kOffsetX), y = Text(text::kOffsetY), z = Text(text::kOffsetZ);
  const char* labels[3] = {x.c_str(), y.c_str(), z.c_str()};
  const double values[3] = {d.x, d.y, d.z};
  DataEntryBar_SetFields(3, labels, values, kOffsetKinds.data());
}

std::uint32_t GroupText(std::int16_t copy) { return copy ? text::kCopyGroup : text::kMoveGroup; }

// Nothing happens until the first point is down. CopyFlag is read on each preview move, so the
// prompt and cursor follow a change between moving and copying during the input.
void PointHook(InputEvent* event, Pt3D, short reason) {
  if (!event || event->count < 1) return;
  if (reason != kPreviewMoved && reason != kPreviewMovedHeld) return;
  Prompt(CopyFlag ? text::kCopySecond : text::kMoveSecond);
  SetCursorIndex(CopyFlag ? cursor::kTranslateCopy : cursor::kTranslateMove);
}

}  // namespace

std::int16_t TranslateStep(const Pt3D& p0, const Pt3D& p1) {
  CollectXformList();
  // Read once, so the step and the name of its undo group agree even if the flag changes while the
  // step runs.
  const std::int16_t copy = CopyFlag;
  const std::int16_t result = RunXformStep(StepSources(), TranslationXform(p0, p1), copy, GroupText(copy));
  // The bar gets the vector just used: from (1,2,0) to (4,6,0) it shows 3, 4, 0, ready to be
  // edited into a replacement.
  ShowOffset(p1 - p0);
  return result;
}

void TranslateBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const Pt3D offset{BarNumber(texts[0]), BarNumber(texts[1]), BarNumber(texts[2])};
  // With Ctrl held a typed offset adds a copy and keeps the last step.
  if (CopyFlag) ForgetXformStep();
  if (flag != 0) return;
  const Xform3D move = TranslationXform({0, 0, 0}, offset);
  // Replacing a copy makes a copy again even without the flag, so the group's name depends on the
  // last step as well.
  const std::int16_t copy = LastWasCopy || CopyFlag ? 1 : 0;
  // Without a step to replace, the offset is applied to the current selection as a new step,
  // provided the collected list is not empty.
  if (!ReplaceLastXformStep(move, CopyFlag, GroupText(copy))) {
    CollectXformList();
    if (gXformList.Count() > 0) RunXformStep(StepSources(), move, CopyFlag, GroupText(CopyFlag));
  }
  ShowOffset(offset);
}

void TranslateTool() {
  if (!StartXformTool(text::kTranslateSelect)) {
    EndXformTool();
    return;
  }
  ShowOffset({0, 0, 0});
  DataEntryBar_SetHandler(TranslateBarHandler, 1);
  ForgetXformStep();
  // Cleared so that a copy made by an earlier run does not give the first typed offset the copy
  // group's name.
  LastWasCopy = 0;
  InstallStepHooks();
  while (!Interrupted()) {
    CollectXformList();
    InputEvent event;
    event.Init(2, 2);
    event.callback = PointHook;
    Prompt(CopyFlag ? text::kCopyFirst : text::kMoveFirst);
    SetCursorIndex(cursor::kTranslateFirst);
    event.GetInputEvent(kInputUntilMinimum);
    // Both ways out of the input destroy the event; on the normal path the points are read first.
    if (Interrupted() || event.count < 2) {
      event.Destroy();
      break;
    }
    const Pt3D p0 = event.GetPt(0), p1 = event.GetPt(1);
    event.Destroy();
    TranslateStep(p0, p1);
  }
  EndXformTool();
}
