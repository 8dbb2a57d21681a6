/*
 * Places copies of the selected entities at equal steps of arc length along a curve, turning each
 * from a reference direction to the tangent at its place. PathCopyTool gathers the curve, base
 * point and direction and hands them to PathCopyStep, which stores them in globals and runs
 * CopyAlongPath inside an undo group. PathBarHandler reads the same globals to undo that step and
 * make it again with a typed count, so they have to describe the last step run.
 */
#include "misc/xform_tools/PathCopyTool.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/XformState.h"
#include "misc/transform/FeatureXform.h"
#include "misc/transform/XformEntities.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformToolGeometry.h"
#include "misc/xform_tools/XformToolShared.h"
#include "misc/xform_tools/XformToolTexts.h"
#include "misc/xform_tools/XformTools.h"
#include "ui/commands/InputEvent.h"

using namespace xformtools;

std::int16_t gPathCopyCount = 3;
Pt3D gPathDirection{1, 0, 0};

namespace {

// The curve of the running tool and of the last path copy.
EntData* gPathCurve = nullptr;

void ShowCountBar() {
  const std::string label = Text(text::kPathCount);
  const char* labels[1] = {label.c_str()};
  const double value = gPathCopyCount;
  DataEntryBar_SetFields(1, labels, &value, nullptr);
  DataEntryBar_SetFieldType(0, DataEntryKind::kInteger);
}

Xform3D PathShift(const Pt3D& d) {
  Xform3D t;
  t.SetIdentity();
  t.Translate(d.x, d.y, d.z);
  return t;
}

// The curve is selected with the value 2 and found again by that value, so entities selected with
// another value are passed over; if several curves qualify, the last in the list wins. It is
// unselected afterwards so that it does not stay in the selection as a source.
bool PickPathCurve() {
  gPathCurve = nullptr;
  if (!gSelect) return false;
  Prompt(text::kPathCurve);
  SelectRequest request = gSelect->Mask;
  request.SelectValue = 2;
  request.CountPrompt = 0;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  if (!gSelect->SelectEntities(request, 0, 0)) return false;
  for (const PickRecord& record : gSelect->SelList())
    if (EntData* e = record.Entity; e && e->Header.Selected == 2 && CurveClass::IsCurve(e)) gPathCurve = e;
  if (!gPathCurve) return false;
  gSelect->Unselect(gPathCurve, 1, 1, 1);
  return true;
}

bool InputPoints(int count, Pt3D* points) {
  InputEvent event;
  event.Init(static_cast<short>(count), static_cast<short>(count));
  event.GetInputEvent(kInputUntilMinimum);
  const bool got = !Interrupted() && event.count >= count;
  for (int i = 0; got && i < count; ++i) points[i] = event.GetPt(i);
  event.Destroy();
  return got;
}

}  // namespace

int CopyAlongPath(const std::vector<EntData*>& sources, int count, EntData* curve, const Pt3D& base,
                  const Pt3D& direction) {
  // The length tests are written as negated comparisons so that a NaN fails them as well as a
  // value that is too small.
  if (!curve || count < 1 || count > kMostPathCopies || !(direction.Length() > 1e-4)) return 0;
  const double length = CurveClass::GetLength(curve);
  if (!std::isfinite(length) || !(length > 0)) return 0;
  // Two or more copies reach both ends: 5 copies on a length of 100 give a step of 25 and places
  // at 0, 25, 50, 75 and 100. A single copy uses only place 0; its divisor of 2 avoids dividing by
  // zero.
  const double step = length / (count >= 2 ? count - 1 : 2);
  Pt3D dir = direction;
  dir.Normalize();
  zolList list;
  list.SetGrowStep(-1);
  for (EntData* e : sources)
    if (e && e != curve && !e->Header.Deleted) list.Add(e);
  if (list.Count() == 0) return 0;
  zolList made;
  made.SetGrowStep(-1);
  int copies = 0;
  for (int i = 0; i < count; ++i) {
    Pt3D at, tangent;
    // Rounding can carry the last i * step just past the end, hence the clamp. A place without a
    // point or a usable tangent is skipped, so the number returned can be lower than count.
    if (!CurveClass::PointAtDistance(curve, std::min(i * step, length), &at, &tangent)) continue;
    if (tangent.Normalize() == 0 || !(tangent.Length() > 0)) continue;
    const Xform3D turn = Xform3D::FromAxes(dir, tangent);
    // Read from left to right: the base goes to the origin, the turn happens there, and the result
    // moves to the curve. With base (10,0,0), direction X, tangent Y and the place (50,50,0), a
    // source point (12,0,0) becomes (2,0,0), then (0,2,0), then (50,52,0).
    Xform3D x = Xform3D::Multiply(Xform3D::Multiply(PathShift(-1.0 * base), turn), PathShift(at));
    x.SetType(XformType::kFromAxes);
    // One failed transform makes the whole call return 0, even after earlier copies, so the
    // callers' step reports failure to its undo group.
    if (!XformEntities(&list, x, 1, 0, &made)) return 0;
    ++copies;
  }
  // Every copy made is the new selection.
  if (gSelect)
    for (int i = 0; i < made.Count(); ++i) gSelect->Select(static_cast<EntData*>(made.Get(i)), i == 0 ? 1 : 0, 1, 0);
  return copies;
}

std::int16_t PathCopyStep(EntData* curve, const Pt3D& base, const Pt3D& direction) {
  if (gPathCopyCount > kMostPathCopies) {
    Tell(text::kTooManyCopies, text::kPathGroup);
    return 0;
  }
  CollectXformList();
  gPathCurve = curve;
  gXformRefPoint = base;
  gPathDirection = direction;
  if (FeatureXform().FeatureMode) {
    // The marker the copies start from stays a member: the faces keep their
    // own place as the entities do, and copies follow the path.
    return RunFeatureStep(1, text::kPathGroup, [&]() -> std::int16_t {
      return CopyAlongPath(StepSources(), gPathCopyCount, curve, base, direction) > 0 ? 1 : 0;
    });
  }
  // The sources are taken once, so the grouped step and the copying work on the same list.
  const std::vector<EntData*> sources = StepSources();
  return RunGroupedStep(sources, 1, text::kPathGroup, [&]() -> std::int16_t {
    return CopyAlongPath(sources, gPathCopyCount, curve, base, direction) > 0 ? 1 : 0;
  });
}

// The typed number is truncated, so 4.7 means 4 copies. One below 1 or above the limit leaves the
// count alone, and a redo then uses the old count. Only flag 0 redoes, and only while the last
// step can be replaced; the sources come from the undone step, not from the current selection. The
// bar is refilled at the end to show the count really in force.
void PathBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  const double typed = BarNumber(texts[0]);
  if (typed >= 1 && typed <= kMostPathCopies) {
    gPathCopyCount = static_cast<std::int16_t>(typed);
  } else if (typed > kMostPathCopies) {
    Tell(text::kTooManyCopies, text::kPathGroup);
  }
  if (flag == 0 && LastStep == kLastStepReplaceable) {
    std::vector<EntData*> sources;
    if (UndoLastXformStep(&sources)) {
      RunGroupedStep(sources, 1, text::kPathGroup, [&]() -> std::int16_t {
        return CopyAlongPath(sources, gPathCopyCount, gPathCurve, gXformRefPoint, gPathDirection) > 0 ? 1 : 0;
      });
    }
  }
  ShowCountBar();
}

void PathCopyTool() {
  gPathCurve = nullptr;
  ShowCountBar();
  DataEntryBar_SetHandler(PathBarHandler, 1);
  ForgetXformStep();
  if (!StartXformTool(text::kPathSelect)) {
    EndXformTool();
    return;
  }
  while (!Interrupted()) {
    // A pick that ended without a curve ends the tool rather than asking again at once.
    if (!PickPathCurve()) break;
    Pt3D base, ends[2];
    Prompt(text::kPathBase);
    if (!InputPoints(1, &base)) break;
    Prompt(text::kPathDirection);
    if (!InputPoints(2, ends)) break;
    PathCopyStep(gPathCurve, base, ends[1] - ends[0]);
  }
  EndXformTool();
}
