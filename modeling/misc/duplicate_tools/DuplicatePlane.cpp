/*
 * Swaps the work plane while a duplicate runs and puts the user's back afterwards.
 * SetDuplicatePlane copies gWorkPlane into the step before it makes another plane current, and
 * RestoreDuplicatePlane makes that copy current and frees it, so the same step has to go through
 * both calls in this order. The step also carries the picked face, the axis points and the
 * interrupted flag to the caller.
 */
#include "misc/duplicate_tools/DuplicatePlane.h"

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/CPInput.h"
#include "dialogs/DuplicateDlgs.h"
#include "math/DuplicateGeometry.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kAxisPointsPrompt = 1458;
constexpr short kPlaneStatusKept = 1;
constexpr short kAxisCursor = 87, kArrowCursor = kDefaultToolCursor;

WorkPlanePickFn gPlanePick = nullptr;
AxisPointsFn gAxisPoints = nullptr;

bool ReadAxisPoints(Pt3D* first, Pt3D* second) {
  ShowStatusText(kPlaneStatusKept, static_cast<int>(kAxisPointsPrompt));
  SetCursorIndex(kAxisCursor);
  InputEvent input;
  input.Init(2, 2);
  input.GetInputEvent(1);
  SetCursorIndex(kArrowCursor);
  // Two points alone are not enough: a tool change or quit request during the input makes it count
  // as interrupted, and the outputs stay unwritten.
  const bool complete = input.count >= 2 && ToolChanged == 0 && QuitRequested == 0;
  if (complete) {
    *first = input.GetPt(0);
    *second = input.GetPt(1);
  }
  input.Destroy();
  return complete;
}

void MakeCurrent(const DuplicateFrame& frame) {
  CPClass plane(PlaneSubType::kCustom);
  plane.SetFrame(frame.xAxis, frame.yAxis, frame.normal, frame.origin);
  CPClass::SetCurrentFrom(&plane, true);
}

}  // namespace

void SetWorkPlanePick(WorkPlanePickFn pick) { gPlanePick = pick; }
void SetDuplicateAxisPoints(AxisPointsFn input) { gAxisPoints = input; }

std::int32_t PickWorkPlaneFromEntity(EntData* entity, double* param1, double* param2) {
  if (gPlanePick) return gPlanePick(entity, param1, param2);
  // The work-plane tools' pick says itself when the pick gives no plane.
  return entity ? PlaneFromSolidFaces(entity, param1, param2) : -1;
}

void SetDuplicatePlane(std::int16_t type, DuplicatePlaneStep* step) {
  // Here saved stays null, which turns the later restore into a no-op.
  if (type == kDupPlaneCurrent || !gWorkPlane) return;
  step->saved = std::make_unique<CPClass>(gWorkPlane->Header.SubType);
  step->saved->CopyFrame(gWorkPlane);
  step->saved->Header.EntityId = gWorkPlane->Header.EntityId;

  if (type == kDupPlaneOnEntity) {
    EntData* entity = nullptr;
    if (gSelect && gSelect->Count() > 0) entity = gSelect->SelList()[0].Entity;
    // Nothing was changed yet, so the copy is dropped and there is nothing to restore.
    if (!entity) {
      step->saved.reset();
      return;
    }
    step->faceId = PickWorkPlaneFromEntity(entity, &step->param1, &step->param2);
    return;
  }
  if (const auto frame = FixedDuplicateFrame(type)) {
    MakeCurrent(*frame);
    return;
  }
  if (type != kDupPlaneTwoPoints) return;
  const AxisPointsFn input = gAxisPoints ? gAxisPoints : ReadAxisPoints;
  // The saved plane is kept even now; the caller reads interrupted, skips the dialog and still
  // restores.
  if (!input(&step->first, &step->second)) {
    step->interrupted = true;
    return;
  }
  if (const auto frame = TwoPointDuplicateFrame(step->first, step->second))
    MakeCurrent(*frame);
  else
    ShowDuplicateRefusal(DuplicateText::kCoincidentPoints);
}

void RestoreDuplicatePlane(DuplicatePlaneStep* step) {
  if (!step->saved) return;
  CPClass::SetCurrentFrom(step->saved.get(), true);
  step->saved.reset();
}
