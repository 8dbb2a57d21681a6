/*
 * Moves the selected entities so that their boxes line up with a picked point, or spaces them
 * evenly along an axis of the work plane. AlignTool loops over the method chosen in the status
 * line and passes it to AlignSelection, which hands methods 8 and 9 to DistributeSelection. Both
 * paths collect the selection, wait for a confirming click and then move the entities one by one
 * inside a single undo group. Each shift is worked out from boxes measured at that moment, because
 * earlier moves change them.
 */
#include "misc/xform_tools/AlignTools.h"

#include <cmath>

#include "base/LastToolOptions.h"
#include "base/IString.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "math/Pt3DGeometry.h"
#include "misc/transform/XformEntities.h"
#include "misc/xform_tools/XformToolShared.h"
#include "misc/xform_tools/XformToolTexts.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

using namespace xformtools;

namespace {

constexpr short kFullExtents = 17;
constexpr std::uint8_t kAlignMethodList = 10;
constexpr int kDistributeY = 8;
// Also the highest method number: ShowAlignPrompt and AlignTool use it as their upper limit, so a
// method added above it would be turned away there.
constexpr int kDistributeX = 9;

// Without a work plane the world axes stand in.
Pt3D XAxisOf(const CPClass* plane) { return plane ? plane->GetXAxis() : Pt3D{1, 0, 0}; }
Pt3D YAxisOf(const CPClass* plane) { return plane ? plane->GetYAxis() : Pt3D{0, 1, 0}; }
Pt3D DistributeAxis(int method, const CPClass* plane) {
  return method == kDistributeY ? YAxisOf(plane) : XAxisOf(plane);
}

bool Centre(EntData* entity, Pt3D* centre) {
  Pt3D lo, hi;
  if (!GetEntityBox(entity, &lo, &hi)) return false;
  Pt3DLerp(0.5, lo, hi, centre);
  return true;
}

Xform3D Shift(const Pt3D& d) {
  Xform3D t;
  t.SetIdentity();
  t.Translate(d.x, d.y, d.z);
  t.SetType(XformType::kTranslation);
  t.SetOrigin(d);
  return t;
}

// Moves one entity inside the open group; the entity that now stands for it.
EntData* MoveEntity(EntData* entity, const Xform3D& move) {
  EntData* replacement = nullptr;
  XformEntity(entity, move, 0, 0, &replacement, nullptr);
  // XformEntity may hand back another entity in place of the one given. Callers that measure it
  // later must go on with the returned pointer, as DistributeSelection does.
  EntData* now = replacement ? replacement : entity;
  now->Draw(1);
  return now;
}

void ShowAlignPrompt(int method) {
  if (method >= 1 && method <= kDistributeX) Prompt(text::kAlignPrompts[method - 1]);
}

// Returns false and leaves the point untouched if the user breaks off or gives no point. The point
// is read before Destroy, which runs on both paths.
bool PickConfirmingPoint(Pt3D* point) {
  ShowStatusMessage(4, 0, Text(text::kAlignHint).c_str());
  InputEvent event;
  event.Init(1, 1);
  event.GetInputEvent(kInputUntilMinimum);
  const bool got = !Interrupted() && event.count >= 1;
  if (got) *point = event.GetPt(0);
  event.Destroy();
  return got;
}

void PickSelection() {
  if (!gSelect) return;
  const SelectRequest request = gSelect->Mask;
  gSelect->SelectEntities(request, 0, 0);
}

}  // namespace

// The outputs are written only on success, so callers may not read them after false.
bool GetEntityBox(EntData* entity, Pt3D* minimum, Pt3D* maximum) {
  if (!entity) return false;
  // Extents may be missing or out of date after an earlier move: they are
  // computed for the question.
  entity->ComputeExtents(kFullExtents);
  if (!entity->Extents) return false;
  const Pt3D lo = entity->Extents->Min, hi = entity->Extents->Max;
  // Written as a negated test so that a NaN coordinate, for which every comparison is false, is
  // rejected along with an inside-out box.
  if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return false;
  // One infinite or NaN coordinate makes the whole sum infinite or NaN, so a single check covers
  // all six.
  if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) return false;
  *minimum = lo;
  *maximum = hi;
  return true;
}

// Methods 1 to 4 carry one box corner to its projection, the minimum for 1 and 4 and the maximum
// for 2 and 3. A method outside 1 to 7 gives a zero shift.
Xform3D ComputeAlignXform(int method, const Pt3D& minimum, const Pt3D& maximum, const Pt3D& point,
                          const CPClass* plane) {
  const Pt3D x = XAxisOf(plane), y = YAxisOf(plane);
  Pt3D d{0, 0, 0};
  Pt3D onPlane;
  switch (method) {
    case 1: Pt3DProjectToPlane(&onPlane, minimum, x, point); d = onPlane - minimum; break;
    case 2: Pt3DProjectToPlane(&onPlane, maximum, x, point); d = onPlane - maximum; break;
    case 3: Pt3DProjectToPlane(&onPlane, maximum, y, point); d = onPlane - maximum; break;
    case 4: Pt3DProjectToPlane(&onPlane, minimum, y, point); d = onPlane - minimum; break;
    case 5:
    case 6: {
      // The box centre slides along one axis only. With method 5, no plane, a box from (0, 0, 0)
      // to (4, 2, 0) and the point (10, 7, 0), the centre is (2, 1, 0), the foot (10, 1, 0) and
      // the shift (8, 0, 0).
      Pt3D c, foot;
      Pt3DLerp(0.5, minimum, maximum, &c);
      Pt3DFootOnLine(point, c, c + (method == 5 ? x : y), &foot);
      d = foot - c;
      break;
    }
    // The picked point plays no part here: the minimum corner goes to the grid, and without a
    // plane nothing moves.
    case 7: {
      Pt3D snapped = minimum;
      if (plane) plane->SnapToGrid(&snapped.x, &snapped.y, &snapped.z);
      d = snapped - minimum;
      break;
    }
    default: break;
  }
  return Shift(d);
}

// The spacing is the distance along the axis between the first and last centres in list order,
// divided by the gaps. Centres at x 0, 9 and 12 give 12 / 2 = 6. Entities without a box are not
// counted.
bool ComputeDistributeSpacing(const std::vector<EntData*>& entities, int method, const CPClass* plane,
                              double* spacing) {
  std::vector<Pt3D> centres;
  for (EntData* e : entities)
    if (Pt3D c; Centre(e, &c)) centres.push_back(c);
  if (centres.size() < 2) return false;
  const Pt3D axis = DistributeAxis(method, plane);
  Pt3D p, q;
  Pt3DFootOnLine(centres.front(), {0, 0, 0}, axis, &p);
  Pt3DFootOnLine(centres.back(), {0, 0, 0}, axis, &q);
  *spacing = Pt3DDistance(p, q) / static_cast<double>(centres.size() - 1);
  return true;
}

Xform3D ComputeDistributeStep(EntData* entity, EntData* previous, int method, double spacing, const CPClass* plane) {
  Pt3D c, cp;
  if (!Centre(entity, &c) || !Centre(previous, &cp)) return Shift({0, 0, 0});
  Pt3D p;
  Pt3DFootOnLine(cp, c, c + DistributeAxis(method, plane), &p);
  // b is the present distance from the previous centre along the axis. With spacing 6, previous at
  // x 0 and the entity at 9, b is 9 and the shift is 3 towards previous, ending at 6. With b zero
  // there is no direction to scale, so the shift stays zero.
  const double b = Pt3DDistance(p, c);
  Pt3D d{0, 0, 0};
  if (b > 0) Pt3DScaleTo(&d, p - c, b - spacing);
  return Shift(d);
}

std::int16_t DistributeSelection(int method) {
  std::vector<EntData*> entities;
  CollectSelection(0, &entities);
  if (entities.size() < 3 || Interrupted()) {
    Prompt(entities.empty() ? text::kSelectFirst : text::kDistributeTooFew);
    PickSelection();
    return 0;
  }
  Pt3D unused;
  // The click only confirms; its position is not used.
  if (!PickConfirmingPoint(&unused)) return 0;
  double spacing = 0;
  // Worked out before the group is opened, so this early return leaves no undo group open.
  if (!ComputeDistributeSpacing(entities, method, gWorkPlane, &spacing)) return 0;
  const LocalString name(text::kAlignGroup);
  if (gUndo) gUndo->BeginGroup(name.c_str() ? name.c_str() : "", 1);
  std::int16_t moved = 0;
  EntData* previous = entities.front();
  // The first and last entities stay put. The walk must go in order, as each entity is placed from
  // its predecessor's new position.
  for (std::size_t i = 1; i + 1 < entities.size(); ++i) {
    EntData* e = entities[i];
    e->Draw(-1);
    previous = MoveEntity(e, ComputeDistributeStep(e, previous, method, spacing, gWorkPlane));
    moved = 1;
  }
  if (gUndo) gUndo->CloseGroup();
  ShowStatusMessage(5, 0, "");
  return moved;
}

void AlignSelection(int method) {
  ShowAlignPrompt(method);
  if (CountSelected(1) == 0) PickSelection();
  // Tested before the empty check below, because DistributeSelection does its own counting and
  // prompting.
  if ((method == kDistributeY || method == kDistributeX) && !Interrupted()) {
    DistributeSelection(method);
    return;
  }
  if (CountSelected(1) == 0 || Interrupted()) {
    if (CountSelected(1) == 0) Prompt(text::kSelectFirst);
    return;
  }
  Pt3D point;
  if (!PickConfirmingPoint(&point)) return;
  std::vector<EntData*> entities;
  CollectSelection(0, &entities);
  const LocalString name(text::kAlignGroup);
  if (gUndo) gUndo->BeginGroup(name.c_str() ? name.c_str() : "", 1);
  for (EntData* e : entities) {
    Pt3D lo, hi;
    // An entity without a box has nothing to line up.
    if (!GetEntityBox(e, &lo, &hi)) continue;
    // Each entity is shifted by its own box, not by one box around the whole selection.
    MoveEntity(e, ComputeAlignXform(method, lo, hi, point, gWorkPlane));
  }
  if (gUndo) gUndo->CloseGroup();
  ShowStatusMessage(5, 0, "");
}

void AlignTool() {
  StatusLine* line = GetStatusLine();
  if (line) {
    line->Init();
    const std::string help = Text(text::kAlignMethodHelp);
    line->SetField(kStatusChoiceBox, 0, 1, AlignMethod, kAlignMethodList, "", help.c_str());
    line->ClearSelection();
    line->Draw();
  }
  while (!Interrupted()) {
    if (line) line->GetField(0, &AlignMethod, nullptr);
    // A stored value out of range falls back to the first method.
    if (!(AlignMethod >= 1 && AlignMethod < kDistributeX + 1)) AlignMethod = 1;
    // The range check lets through values below 10 and the cast drops any fraction, so the method
    // passed on is 1 to 9.
    if (!Interrupted()) AlignSelection(static_cast<int>(AlignMethod));
    // Still nothing to align: the next pass waits for the user first.
    if (!Interrupted() && CountSelected(1) == 0)
      GetToolEvent(nullptr, nullptr, nullptr, nullptr, kToolEventOne, nullptr);
    StatusLine::PollFieldChange();
  }
  if (line) line->Clear();
}
