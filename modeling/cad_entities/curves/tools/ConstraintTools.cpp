/*
 * Runs interactive loops that pick sketch geometry and turn it into constraints. A loop goes round
 * while Going() holds, so a changed tool or a failed pick ends it, while an unusable pick just
 * brings back the first prompt. Requests are built from a copy of the selection's mask, picks are
 * read back as Picked values, and ToolUndo brackets the changes and tells the sketch hooks. The
 * Offset tool also shares its default distance with the data entry bar, whose handler may change
 * an existing offset and regenerate the solid it drives.
 */
#include "cad_entities/curves/tools/ConstraintTools.h"

#include <cstdlib>
#include <vector>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/AutoConstraints.h"
#include "cad_entities/curves/ConstraintPlacement.h"
#include "dialogs/zolDcmVcrDlgC.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/LinePattern.h"
#include "misc/DataEntryNumber.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kOffsetLabelText = 222;
constexpr std::uint32_t kSymmetricMismatchText = 4846, kSymmetricMismatchTitle = 4847;
constexpr double kDefaultOffset = 0.25;
// Both are the same length: 10 mm and 1 cm convert to about 0.3937 inches.
constexpr double kMetricOffsetMm = 10.0, kMetricOffsetCm = 1.0;
constexpr float kCentreLineWidth = 1.0f;
// Solids and surfaces are picked by their edges.
constexpr std::uint32_t kEdgePicks = 0x2 | 0x20;
constexpr std::uint8_t kLengthField = 11;

ConstraintPickRunner gPickRunner = nullptr;
ConstraintPointRunner gPointRunner = nullptr;
ConstraintToolHooks gHooks;
double gOffsetDefault = kDefaultOffset;
// The Ctrl stamp OnConstraintCtrlKey last acted on. AxisTool sets it back to -1 so that a new run
// does not compare with a stamp from an earlier one.
int gLastCtrl = -1;
// Raised by a pick that could not be had: the running tool ends.
bool gPickFailed = false;

// One pick, copied out of the selection so that it outlasts Deselect(). The hit goes into a
// constraint's GeomIdA or GeomIdB; the point serves FixedPart.
struct Picked {
  EntData* entity = nullptr;
  std::int32_t hit = 0;
  Pt3D point;
};

// A negative first hit means none was recorded and becomes 0: -1 gives 0, while 7 stays 7.
Picked FromRecord(const PickRecord& r) { return {r.Entity, r.FirstHit() < 0 ? 0 : r.FirstHit(), r.HitPoints[0]}; }

// Deleted entities are left out, so the list can be shorter than the selection, or empty after a
// successful pick. Callers therefore test its size before they use front() or back().
std::vector<Picked> Selection() {
  std::vector<Picked> out;
  if (gSelect)
    for (const PickRecord& r : gSelect->SelList())
      if (r.Entity && r.Entity->Header.Deleted == 0) out.push_back(FromRecord(r));
  return out;
}

void Deselect() {
  if (gSelect) gSelect->DeselectAll(1);
}

// A copy of the global request taking only the kind, then the others
// allowed.
SelectRequest Request(int only, std::initializer_list<int> also = {}) {
  SelectRequest r = gSelect ? gSelect->Mask : SelectRequest{};
  SetPickFilter(r.KindFilter, static_cast<std::int16_t>(only), kFilterOnly);
  for (const int kind : also) SetPickFilter(r.KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  return r;
}
// The count is a minimum, not a limit: with 1 the user may still pick several, which EqualTool and
// CoincidentTool make use of.
SelectRequest TwoEntity(SelectRequest r, std::int16_t count) {
  r.PickFlags = kEdgePicks;
  r.RequiredCount = count;
  return r;
}

// False has two meanings that the loops must tell apart. A pick that fails raises gPickFailed and
// ends the tool through Going(); a tool change met before the pick leaves the flag as it was,
// since ToolChanged ends the loop by itself.
bool Pick(std::uint32_t prompt, const SelectRequest& request) {
  if (!gSelect || ToolChanged) return false;
  ShowStatusText(1, static_cast<int>(prompt));
  const bool picked = gPickRunner ? gPickRunner(request) : gSelect->SelectEntities(request, 1, 0) != 0;
  gPickFailed = !picked;
  return picked && ToolChanged == 0;
}

// Whether a tool goes on: until the tool changes or a pick fails.
bool Going() { return gSelect && ToolChanged == 0 && !gPickFailed; }
// A tool's first pass.
bool Starting() {
  // Without this, a failure left over from the previous tool would end the new one before its
  // first prompt.
  gPickFailed = false;
  return Going();
}

// One pick; the last entity picked, the selection cleared for the next.
bool PickOne(std::uint32_t prompt, SelectRequest request, Picked* out) {
  // The request is held by value, so forcing the count here does not touch the caller's copy,
  // which may serve further picks.
  request.RequiredCount = 1;
  if (!Pick(prompt, request)) return false;
  const std::vector<Picked> picked = Selection();
  // Nothing usable was selected, but gPickFailed stays false, so the calling tool prompts again
  // instead of ending.
  if (picked.empty()) return false;
  *out = picked.back();
  Deselect();
  return true;
}

// A false result does not raise gPickFailed, so the caller starts over unless the tool changed. In
// the fallback the button and key are read and dropped; a tool change is the one way to fail
// there.
bool ConstraintToolsReadPoint(std::uint32_t prompt, Pt3D* point) {
  ShowStatusText(1, static_cast<int>(prompt));
  if (gPointRunner) return gPointRunner(point) && ToolChanged == 0;
  short button = 0;
  std::uint8_t key = 0;
  GetInputPoint(0, &button, &key, point);
  return ToolChanged == 0;
}

// The undo group of one use of a tool.
class ToolUndo {
 public:
  // Keeps the undo manager found at the start, so the group is closed on the manager that opened
  // it. Without a manager the grouping is skipped and the hooks still run.
  explicit ToolUndo(std::uint32_t name) : undo_(gUndo) {
    if (undo_) undo_->BeginGroup(LanguageText(name).c_str(), 1);
  }
  // Covers a scope left without Close(); after Close() the pointer is null and nothing is closed
  // twice.
  ~ToolUndo() {
    if (undo_) undo_->CloseGroup();
  }
  ToolUndo(const ToolUndo&) = delete;
  ToolUndo& operator=(const ToolUndo&) = delete;
  // Closes the group around the sketch's notices of the change.
  void Close(EntData* geometry) {
    // Runs while the group is still open, so what this hook records belongs to the same undo step.
    // constraintDone is called after the group is closed.
    if (gHooks.afterConstraint) gHooks.afterConstraint(geometry);
    if (undo_) undo_->CloseGroup();
    undo_ = nullptr;
    if (gHooks.constraintDone) gHooks.constraintDone(geometry);
  }

 private:
  UndoManager* undo_;
};

DCMClass* Between(std::int16_t code, const Picked& a, const Picked& b) {
  auto* c = new DCMClass(code);
  c->GeomIdA = a.hit;
  c->GeomIdB = b.hit;
  return AddConstraint(c, {a.entity, b.entity}, true);
}

// Ends the axis tool on a new Ctrl press. With gLastCtrl at -1, a stamp of 5000 raises
// ToolChanged; further calls with 5000 do nothing. A call with state 0 and no press stamp just
// clears the status message.
short OnConstraintCtrlKey(short state) {
  const int ctrl = globals ? globals->CtrlDownTime : 0;
  if (state == 0 && (ctrl == -1 || ctrl == 0)) {
    ShowStatusMessage(5, 0, "");
  } else if (ctrl != gLastCtrl) {
    gLastCtrl = ctrl;
    ToolChanged = 1;
  }
  return 0;
}

// Horizontal and Vertical: every picked line, in one group per pick.
void AxisTool(std::uint32_t prompt, std::uint32_t undoName, DCMClass* (*apply)(EntData*)) {
  gLastCtrl = -1;
  if (globals) globals->SetControlKeyHook(OnConstraintCtrlKey);
  for (bool go = Starting(); go; go = Going()) {
    // The continue goes through Going(), so a failed pick leaves the loop here and does not prompt
    // again.
    if (!Pick(prompt, Request(EntKind::kLine))) continue;
    const std::vector<Picked> picked = Selection();
    if (picked.empty()) continue;
    ToolUndo undo(undoName);
    for (const Picked& p : picked) apply(p.entity);
    undo.Close(picked.front().entity);
    Deselect();
  }
  // The hook must go with the tool, or a Ctrl press in the next tool would raise ToolChanged
  // there.
  if (globals) globals->SetControlKeyHook(nullptr);
}

// Two successive single picks of different entities.
bool PickPair(std::uint32_t first, std::uint32_t second, const SelectRequest& a, const SelectRequest& b, Picked* pa,
              Picked* pb) {
  // Evaluated left to right: a failed first pick skips the second prompt. Picking the same entity
  // twice gives false without raising gPickFailed, so the caller begins again with the first
  // prompt.
  return PickOne(first, a, pa) && PickOne(second, b, pb) && pa->entity && pb->entity && pa->entity != pb->entity;
}

// Serves the constraints that need nothing but a code and two picks. Offset has a loop of its own
// because it also carries a value, Perpendicular because its two picks take different kinds.
void PairTool(std::uint32_t first, std::uint32_t second, std::uint32_t undoName, std::int16_t code,
              const SelectRequest& request) {
  for (bool go = Starting(); go; go = Going()) {
    Picked a, b;
    if (!PickPair(first, second, request, request, &a, &b)) continue;
    ToolUndo undo(undoName);
    Between(code, a, b);
    undo.Close(a.entity);
  }
}

// Where on a line the pick lies: 0.0 at its start, 1.0 at its end (this
// test wins), else -1.0, the whole curve.
double FixedPart(const Picked& p) {
  EntData* e = p.entity;
  if (e->Header.Kind != EntKind::kLine || !e->Pts || e->NumDefPts < 2 || !gCurView || !gSCData) return -1.0;
  short x = 0, y = 0;
  // The ends are compared on the screen, so how near a click must be depends on the zoom. A click
  // near the middle of a long line gives -1.0; on a line so short that both ends lie in the
  // aperture, the result is 1.0.
  gCurView->ModelToScreenPt(p.point.x, p.point.y, p.point.z, &x, &y);
  double part = -1.0;
  if (gSCData->IsInAperture(x, y, &e->Pts[0])) part = 0.0;
  if (gSCData->IsInAperture(x, y, &e->Pts[1])) part = 1.0;
  return part;
}

// The line is erased with its old pen before the pen changes, then drawn with the new one. A
// negative pattern index leaves the pattern alone and changes just the width.
void ShowAsCentreLine(EntData* axis) {
  axis->Draw(0);
  const short pattern = LinePattern::SketchIndex;
  if (pattern >= 0) axis->Header.Pen.SetPattern(static_cast<std::uint8_t>(pattern));
  axis->Header.Pen.SetWidth(kCentreLineWidth);
  axis->Draw(1);
}

bool SameShape(const EntData* a, const EntData* b) {
  return a->Header.Kind == b->Header.Kind && a->Header.SubType == b->Header.SubType &&
         a->GetNumDefPoints() == b->GetNumDefPoints();
}

// Tangent and Concentric: two picked entities get one constraint; more
// selected, the pass over all their pairs.
void PickedPairOrPass(std::uint32_t prompt, std::uint32_t undoName, const SelectRequest& request,
                      void (*pass)(EntityList&, bool), DCMClass* (*create)(EntData*, EntData*, std::int32_t, std::int32_t)) {
  for (bool go = Starting(); go; go = Going()) {
    if (!Pick(prompt, request)) continue;
    const std::vector<Picked> picked = Selection();
    if (picked.size() < 2) continue;
    ToolUndo undo(undoName);
    // Three or more picks go to the pass as a list and lose their hit ids; exactly two keep
    // theirs. Two records of one entity create nothing.
    if (picked.size() > 2) {
      EntityList list;
      for (const Picked& p : picked) list.push_back(p.entity);
      pass(list, true);
    } else if (picked[0].entity != picked[1].entity) {
      create(picked[0].entity, picked[1].entity, picked[0].hit, picked[1].hit);
    }
    undo.Close(picked[0].entity);
    Deselect();
  }
}

}  // namespace

void SetConstraintPickRunners(ConstraintPickRunner picks, ConstraintPointRunner points) {
  gPickRunner = picks;
  gPointRunner = points;
}

void SetConstraintToolHooks(const ConstraintToolHooks& hooks) { gHooks = hooks; }

// Gives access to the variable itself: a value written through the reference is the distance the
// next offset gets.
double& OffsetDefault() { return gOffsetDefault; }

void InitOffsetDefault() {
  SketchState& state = CurrentSketchState();
  // The value is set up once per sketch state; a second run would overwrite a distance the user
  // has typed since.
  if (state.OffsetDefaultSet) return;
  const LengthUnit unit = GetDocumentUnit();
  gOffsetDefault = kDefaultOffset;
  if (unit == kUnitMillimetre) gOffsetDefault = UnitToInches(kMetricOffsetMm, unit);
  if (unit == kUnitCentimetre) gOffsetDefault = UnitToInches(kMetricOffsetCm, unit);
  state.OffsetDefaultSet = 1;
}

void OffsetValueHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double value = 0;
  // Text that is no number leaves both the default and the shown offset as they were.
  if (!ReadDataEntryNumber(texts[0], &value)) return;
  gOffsetDefault = value;
  DataEntryBar* bar = GetDataEntryBar();
  auto* offset = bar ? dynamic_cast<DCMClass*>(bar->Entity) : nullptr;
  // The new default is already stored at this point, so leaving here still affects the next
  // offset.
  if (flag == 1 || !offset || offset->ConstraintCode != ConstraintCode::kOffset) return;
  // Erased while it still has the old value; changing the value first would erase a different
  // figure from the one on the screen.
  offset->Draw(0);
  offset->Value = value;
  offset->Regenerate();
  offset->Draw(1);
  if (EntData* sketch = FindDrivenSolid(offset)) {
    // The mark is set in either case. Without automatic regeneration the solid stays out of date
    // until something else regenerates it.
    LINK_MarkOutOfDate(1, sketch);
    if (gGeneralPrefs && gGeneralPrefs->AutoRegen) {
      RegenerateOutOfDate(false);
      if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
    }
  }
  // Reached with or without a driven solid, so the offset is rebuilt after any regeneration above
  // and before the bar shows it.
  offset->Regenerate();
  DataEntryBar_Update(offset);
}

void HorizontalTool() { AxisTool(4832, 4833, ApplyHorizontal); }
void VerticalTool() { AxisTool(4834, 4835, ApplyVertical); }

void FixedTool() {
  for (bool go = Starting(); go; go = Going()) {
    if (!Pick(4836, Request(kFilterCurves))) continue;
    const std::vector<Picked> picked = Selection();
    if (picked.empty()) continue;
    const Picked& p = picked.front();
    // Where the constraint is not allowed no undo group is opened; the pick is dropped and the
    // tool goes on.
    if (ConstraintAllowed(p.entity, nullptr, ConstraintCode::kFixed)) {
      ToolUndo undo(4837);
      auto* c = new DCMClass(ConstraintCode::kFixed);
      // The value tells which part is held: 0.0 the start, 1.0 the end, -1.0 the whole curve.
      c->Value = FixedPart(p);
      AddConstraint(c, {p.entity}, true);
      undo.Close(p.entity);
    }
    Deselect();
  }
}

void TangentTool() {
  PickedPairOrPass(4838, 4839, TwoEntity(Request(kFilterCurves, {EntKind::kSolid}), 2), TangentPass, CreateTangent);
}

void ConcentricTool() {
  PickedPairOrPass(4840, 4841, TwoEntity(Request(EntKind::kCircle, {EntKind::kPoint, EntKind::kSolid}), 2),
                   ConcentricPass, CreateConcentric);
}

void SymmetricTool() {
  for (bool go = Starting(); go; go = Going()) {
    // Built anew on every pass because the picks below change its filter: lines and solids for the
    // axis, curves without solids for the first shape, curves and solids for the second.
    SelectRequest request = Request(EntKind::kLine, {EntKind::kSolid});
    Picked axis, a, b;
    if (!PickOne(4842, request, &axis)) continue;
    SetPickFilter(request.KindFilter, kFilterCurves, kFilterAllow);
    SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterRefuse);
    if (!PickOne(4843, request, &a)) continue;
    SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterAllow);
    if (!PickOne(4844, request, &b)) continue;
    // Tested before the axis is restyled and the group opened, so a mismatch leaves the drawing
    // unchanged and the tool asks for an axis again.
    if (!SameShape(a.entity, b.entity)) {
      ShowMessageBox(kMessageBoxInformation, LanguageText(kSymmetricMismatchText).c_str(),
                     LanguageText(kSymmetricMismatchTitle).c_str());
      continue;
    }
    ShowAsCentreLine(axis.entity);
    ToolUndo undo(4845);
    if (DCMClass* c = CreateSymmetric(axis.entity, a.entity, b.entity, axis.hit, b.hit)) {
      c->UndoAction(UNDO_REMOVE, 0);
      if (c->IsVisible()) c->Draw(1);
    }
    undo.Close(a.entity);
  }
}

void ParallelTool() {
  PairTool(4848, 4849, 4850, ConstraintCode::kParallel, TwoEntity(Request(kFilterCurves, {EntKind::kSolid}), 1));
}

void ColinearTool() {
  PairTool(4851, 4852, 4853, ConstraintCode::kColinear, TwoEntity(Request(EntKind::kLine, {EntKind::kSolid}), 1));
}

// The first pick must be a line, while the second may be any curve or a solid's edge; hence two
// requests.
void PerpendicularTool() {
  const SelectRequest first = TwoEntity(Request(EntKind::kLine), 1);
  const SelectRequest second = TwoEntity(Request(kFilterCurves, {EntKind::kSolid}), 1);
  for (bool go = Starting(); go; go = Going()) {
    Picked a, b;
    if (!PickPair(4857, 4858, first, second, &a, &b)) continue;
    ToolUndo undo(4859);
    CreatePerpendicular(a.entity, b.entity, a.hit, b.hit);
    undo.Close(a.entity);
  }
}

void EqualTool() {
  const SelectRequest request = TwoEntity(Request(kFilterCurves, {EntKind::kSolid}), 1);
  for (bool go = Starting(); go; go = Going()) {
    if (!Pick(4860, request)) continue;
    const std::vector<Picked> entities = Selection();
    // The picks are already copied, so clearing the selection keeps them apart from the reference
    // picked next.
    Deselect();
    SelectRequest single = request;
    single.MaxCount = 1;
    Picked reference;
    if (entities.empty() || !PickOne(4861, single, &reference)) continue;
    ToolUndo undo(4862);
    for (const Picked& p : entities) {
      // The reference may be among the picks and is not tied to itself: lines A, B and C with
      // reference C give two constraints, A to C and B to C.
      if (p.entity == reference.entity) continue;
      const bool line = p.entity->Header.Kind == EntKind::kLine;
      Between(line ? ConstraintCode::kEqualLength : ConstraintCode::kEqualRadius, p, reference);
    }
    undo.Close(reference.entity);
  }
}

void OffsetTool() {
  const std::string label = LanguageText(kOffsetLabelText);
  const char* labels[] = {label.c_str()};
  const std::uint8_t kinds[] = {kLengthField};
  DataEntryBar_SetFields(1, labels, &gOffsetDefault, kinds);
  DataEntryBar_SetHandler(OffsetValueHandler, 1);
  const SelectRequest request = TwoEntity(Request(kFilterCurves, {EntKind::kSolid}), 1);
  for (bool go = Starting(); go; go = Going()) {
    Picked a, b;
    if (!PickPair(4863, 4864, request, request, &a, &b)) continue;
    ToolUndo undo(4865);
    auto* c = new DCMClass(ConstraintCode::kOffset);
    // Read when the offset is made, so a distance typed between the two picks already counts for
    // this one.
    c->Value = gOffsetDefault;
    c->GeomIdA = a.hit;
    c->GeomIdB = b.hit;
    DCMClass* made = AddConstraint(c, {a.entity, b.entity}, true);
    undo.Close(a.entity);
    if (made) DataEntryBar_Update(made);
  }
  // Takes the handler off the bar so that values typed after the tool has ended no longer change
  // the offset default.
  DataEntryBar_SetHandler(nullptr, 0);
}

void CoincidentTool() {
  auto allPairs = [] {
    EntityList list;
    for (const Picked& p : Selection()) list.push_back(p.entity);
    CoincidentPass(list, true, kAutoTolerance);
    Deselect();
  };
  // More than one entity selected beforehand is handled as a whole, and the tool ends without
  // prompting.
  if (gSelect && gSelect->Count() > 1) return allPairs();
  SelectRequest request = TwoEntity(Request(kFilterCurves, {EntKind::kSurface, EntKind::kSolid}), 1);
  for (bool go = Starting(); go; go = Going()) {
    if (!Pick(4869, request)) continue;
    // Several entities caught by the first pick also take the all-pairs way and end the tool; a
    // single one goes on to the point prompts.
    if (gSelect->Count() > 1) return allPairs();
    const std::vector<Picked> first = Selection();
    Deselect();
    Picked b;
    Pt3D pa, pb;
    // The order is entity, its point, other entity, its point. The chain stops at the first step
    // that fails, and the next pass begins with the first entity.
    if (first.empty() || !ConstraintToolsReadPoint(4870, &pa) || !PickOne(4871, request, &b) || !ConstraintToolsReadPoint(4872, &pb)) continue;
    const Picked& a = first.front();
    if (a.entity == b.entity) continue;
    ToolUndo undo(4873);
    CreateCoincident(a.entity, b.entity, pa, pb, nullptr, nullptr, a.hit, b.hit);
    undo.Close(a.entity);
  }
}

void AutoTool() {
  SelectRequest request = Request(kFilterCurves);
  request.RequiredCount = 2;
  for (bool go = Starting(); go; go = Going()) {
    if (!Pick(4877, request)) continue;
    EntityList list;
    CollectSelection(1, &list);
    if (list.empty()) continue;
    ToolUndo undo(4878);
    for (EntData* e : list) {
      // Data and points are recorded before the passes run, while they still hold the values an
      // undo has to bring back.
      e->UndoAction(UNDO_MISC_DATA, 0);
      e->UndoAction(UNDO_PTS, 0);
    }
    RunAutoPasses(list);
    undo.Close(list.front());
    Deselect();
  }
}

// Makes no constraint and opens no undo group; it hands picked dimensions to the dialog. The
// dialog is a local, so it lives until the pick loop ends. Of several picked dimensions the last
// is used.
void AnimateTool() {
  zolDcmVcrDlgC dialog(nullptr, kDlgSystemMenu);
  dialog.RunLoop();
  SelectRequest request = Request(EntKind::kDimension);
  for (bool go = Starting(); go; go = Going()) {
    if (!Pick(4875, request)) continue;
    const std::vector<Picked> picked = Selection();
    if (!picked.empty()) dialog.SetDimension(picked.back().entity, true);
    Deselect();
  }
}
