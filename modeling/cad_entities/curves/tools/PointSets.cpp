// "Along Curve" and "On Surface": sets of points under an owner point,
// spaced evenly along picked curves or in a grid on picked kernel
// surfaces; a new count typed into the bar remakes the sets just made.
#include <cmath>
#include <string>
#include <vector>

#include "acis/SurfaceOps.h"
#include "base/CLocaleNumbers.h"
#include "base/IString.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/tools/PointTools.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Builds evenly spaced points along picked curves and grids of points on picked kernel surfaces,
// each set linked under one hidden owner point. A tool loop waits for a pick, copies the picked
// entities out of the selection and hands them to the matching create function. The entry bar
// calls the handlers while a loop runs, so counts, curve ids and the undo step number are shared
// through globals. A new curve count replaces the last sets if their undo step is still the
// latest; new grid counts apply from the next pick on.
std::int16_t gAlongCurveCount = 5;
// Kept as typed, fraction included: an accepted 7.9 is stored as 7.9, shown as 7 by ShowGridFields
// and used as 7 by GridCountFrom.
double gSurfaceGridU = 5.0;
double gSurfaceGridV = 5.0;
// Entity ids, not pointers: FindLive looks each one up again when the sets are remade, so a curve
// deleted meanwhile is skipped.
std::vector<std::int32_t> gAlongCurveList;
// Number of the undo step that made the current sets; 0 means there is nothing a new count may
// take back.
std::int32_t gAlongCurveStep = 0;

namespace {

constexpr int kAlongCurvePrompt = 339;
constexpr int kOnSurfacePrompt = 342;
constexpr std::uint32_t kAlongCurveTitle = 336;
constexpr std::uint32_t kAlongCurveRedoTitle = 338;
constexpr std::uint32_t kSurfacePointsTitle = 343;
constexpr std::uint32_t kPointSetsCountLabel = 337;
constexpr std::uint32_t kGridLabels[2] = {340, 341};

std::string PointSetsText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// Entities marked deleted can still be in the list, so they are passed over here; id 0 counts as
// no entity.
EntData* FindLive(std::int32_t id) {
  if (id == 0 || !gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && entity->Header.EntityId == id && !entity->Header.Deleted)
      return entity;
  return nullptr;
}

void PointSetsShowCountField() {
  const std::string label = PointSetsText(kPointSetsCountLabel);
  const char* labels[] = {label.c_str()};
  const double values[] = {static_cast<double>(gAlongCurveCount)};
  const std::uint8_t kinds[] = {DataEntryKind::kInteger};
  DataEntryBar_SetFields(1, labels, values, kinds);
}

void ShowGridFields() {
  const std::string u = PointSetsText(kGridLabels[0]), v = PointSetsText(kGridLabels[1]);
  const char* labels[] = {u.c_str(), v.c_str()};
  const double values[] = {std::trunc(gSurfaceGridU), std::trunc(gSurfaceGridV)};
  const std::uint8_t kinds[] = {DataEntryKind::kInteger, DataEntryKind::kInteger};
  DataEntryBar_SetFields(2, labels, values, kinds);
}

// An owner point of the set, hidden, appended and linked from its parent.
PointClass* MakeOwner(EntData* parent, std::uint8_t subType, const Pt3D& at) {
  PointClass* owner = PointClass::ConstructAt(at);
  if (!owner) return nullptr;
  owner->Header.SetSubType(subType);
  owner->Header.Shown = 0;
  // Until Append succeeds the point belongs to this function and has to be deleted here.
  if (!gEntList->Append(owner)) {
    delete owner;
    return nullptr;
  }
  owner->UndoAction(3, 0);
  LINK_AddLink(parent, owner, LINK_PT_ALONG_CURVE, 0, 1);
  return owner;
}

PointClass* AddChild(PointClass* owner, const Pt3D& at) {
  PointClass* child = PointClass::ConstructAt(at);
  if (!child) return nullptr;
  if (!gEntList->Append(child)) {
    delete child;
    return nullptr;
  }
  LINK_AddLink(owner, child, LINK_PT_ALONG_CURVE, 0, 1);
  child->UndoAction(3, 0);
  return child;
}

std::vector<EntData*> PickedEntities() {
  std::vector<EntData*> out;
  CollectSelection(1, &out);
  return out;
}

}  // namespace

// The fraction is cut before the range test: 5.8 gives 5 without clamping, 0.9 becomes 0 and is
// clamped to 1, and infinity is clamped to the maximum. Only NaN gives 0, which means no count;
// clamped may be null.
int AlongCurveCountFrom(double typed, bool* clamped) {
  if (clamped) *clamped = false;
  if (std::isnan(typed)) return 0;
  const double whole = std::trunc(typed);
  if (whole < 1 || whole > kMaxAlongCurveCount) {
    if (clamped) *clamped = true;
    return whole < 1 ? 1 : kMaxAlongCurveCount;
  }
  return static_cast<int>(whole);
}

// 0 means refused; nothing is clamped. The upper test is against the maximum plus one, so the
// maximum plus 0.9 is still accepted and truncated to the maximum.
int GridCountFrom(double typed) {
  if (!std::isfinite(typed) || typed < kMinGridCount || typed >= kMaxGridCount + 1) return 0;
  return static_cast<int>(std::trunc(typed));
}

short CreatePointsAlongCurves(const std::vector<std::int32_t>& curveIds, int n, std::uint32_t title) {
  if (curveIds.empty() || n < 1 || n > kMaxAlongCurveCount || !gEntList) return 0;
  std::vector<CurveClass*> curves;
  for (std::int32_t id : curveIds)
    if (auto* curve = dynamic_cast<CurveClass*>(FindLive(id)); curve && curve->HasCurveBlock() == 1)
      curves.push_back(curve);
  if (curves.empty()) return 0;
  RedrawBracket(1);
  const std::string name = PointSetsText(title ? title : kAlongCurveTitle);
  const bool grouped = gUndo && gUndo->BeginGroup(name.c_str(), 1);
  const std::int32_t step = grouped && gUndo->TopUndoCmd() ? gUndo->TopUndoCmd()->Number() : 0;
  short made = 0;
  bool first = true;
  for (CurveClass* curve : curves) {
    Pt3D start;
    curve->Evaluate(0, 0, &start, nullptr);
    PointClass* owner = MakeOwner(curve, PointSubType::kAlongCurveOwner, start);
    if (!owner) {
      made = 0;
      break;
    }
    owner->countU = static_cast<std::int16_t>(n);
    const double length = curve->GetLength(0, 1);
    // n points leave n - 1 gaps: a length of 100 with n = 5 gives 25, so points fall at 0, 25, 50,
    // 75 and 100. With n = 1 the division by zero is avoided and only the start point is made.
    const double spacing = n > 1 && std::isfinite(length) ? length / (n - 1) : 0;
    for (int i = 0; i < n; ++i) {
      Pt3D at;
      double t = 0;
      if (i == 0) {
        at = start;
      } else if (!curve->PointAtDistance(i * spacing, &at, nullptr, &t)) {
        continue;
      }
      PointClass* child = AddChild(owner, at);
      if (!child) continue;
      // The first point made goes to the entry bar, where AlongCurveCountHandler must find an
      // entity before it remakes the sets; the later ones join the selection.
      if (first) {
        DataEntryBar_Update(child);
        first = false;
      } else if (gSelect) {
        gSelect->Select(child, 0, 1, 0);
      }
      child->Draw(1);
    }
    made = 1;
  }
  if (grouped) gUndo->CloseGroup();
  RedrawBracket(2);
  // Kept only if the group opened above is the top step after closing; otherwise 0, which stops
  // the handler from undoing some other step.
  gAlongCurveStep = made && gUndo && gUndo->TopUndoCmd() && gUndo->TopUndoCmd()->Number() == step ? step : 0;
  return made;
}

// Unreadable text changes nothing. A clamped count beeps but is used; NaN beeps and puts the old
// count back in the field. A nonzero flag stores the count without touching existing points.
void AlongCurveCountHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double typed = 0;
  if (CScan(texts[0], "%lf", &typed) != 1) return;
  bool clamped = false;
  const int count = AlongCurveCountFrom(typed, &clamped);
  if (count == 0 || clamped) BeepTimes(1);
  if (count == 0) {
    PointSetsShowCountField();
    return;
  }
  gAlongCurveCount = static_cast<std::int16_t>(count);
  PointSetsShowCountField();
  if (flag) return;
  // The previous sets are taken back only while their own step is the
  // latest; after any other step they stay, and the curves are forgotten.
  const bool ownStepOnTop =
      gAlongCurveStep != 0 && gUndo && gUndo->TopUndoCmd() && gUndo->TopUndoCmd()->Number() == gAlongCurveStep;
  if (DataEntryBar_GetEntity(1) && !gAlongCurveList.empty() && ownStepOnTop) {
    // The undo comes first, or the old sets would stay beside the new ones.
    // CreatePointsAlongCurves then stores its own step number, so the next typed count can replace
    // these sets in turn.
    DoUndoCommand(1);
    CreatePointsAlongCurves(gAlongCurveList, count, kAlongCurveRedoTitle);
  } else {
    gAlongCurveList.clear();
    gAlongCurveStep = 0;
  }
}

void PointsAlongCurveTool() {
  if (!gSelect) return;
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterRefuse);
  if (globals) globals->SetControlKeyHook(PointStyleCtrlHook);
  gAlongCurveCount = static_cast<std::int16_t>(AlongCurveCountFrom(gAlongCurveCount, nullptr));
  PointSetsShowCountField();
  DataEntryBar_SetHandler(AlongCurveCountHandler, 1);
  gAlongCurveList.clear();
  gAlongCurveStep = 0;
  while (ToolChanged == 0) {
    ShowStatusText(1, kAlongCurvePrompt);
    if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) continue;
    gAlongCurveList.clear();
    for (EntData* e : PickedEntities()) gAlongCurveList.push_back(e->Header.EntityId);
    // The ids are copied before this call because it empties the selection, and it runs before the
    // creation because that selects new points.
    gSelect->DeselectAll(1);
    CreatePointsAlongCurves(gAlongCurveList, gAlongCurveCount, 0);
  }
  gSelect->DeselectAll(1);
  gAlongCurveList.clear();
  gAlongCurveStep = 0;
  DataEntryBar_SetHandler(nullptr, 1);
  if (globals) globals->SetControlKeyHook(nullptr);
}

short CreateSurfaceGridPoints(EntData* surface, int n, int m) {
  if (!surface || !gEntList || n < kMinGridCount || m < kMinGridCount || n > kMaxGridCount || m > kMaxGridCount)
    return 0;
  // The whole grid is evaluated before an owner exists, so a failure here leaves no entity behind.
  // The second index runs fastest, and parameters go from 0 to 1: n = 5 gives 0, 0.25, 0.5, 0.75
  // and 1.
  std::vector<Pt3D> grid;
  grid.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < m; ++j) {
      Pt3D p, normal;
      if (EvaluateSurfaceEntity(surface, static_cast<double>(i) / (n - 1), static_cast<double>(j) / (m - 1), &p,
                                &normal, 1)) {
        grid.push_back(p);
      } else if (grid.empty()) {
        // A surface that cannot be evaluated at its first corner gives no grid.
        return 0;
      }
    }
  }
  if (grid.empty()) return 0;
  PointClass* owner = MakeOwner(surface, PointSubType::kSurfaceGridOwner, grid.front());
  if (!owner) return 0;
  owner->countU = static_cast<std::int16_t>(n);
  owner->countV = static_cast<std::int16_t>(m);
  for (const Pt3D& p : grid) AddChild(owner, p);
  // The owner's first regeneration hides the points beyond a trimmed face.
  owner->Regenerate();
  return 1;
}

void SurfaceGridCountHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double u = 0, v = 0;
  const bool read = CScan(texts[0], "%lf", &u) == 1 && CScan(texts[1], "%lf", &v) == 1;
  // Both counts must be accepted, or neither is stored. The fields are rewritten either way, so a
  // refused entry is replaced by the counts in force.
  if (read && GridCountFrom(u) && GridCountFrom(v)) {
    gSurfaceGridU = u;
    gSurfaceGridV = v;
  } else {
    BeepTimes(1);
  }
  ShowGridFields();
}

void PointsOnSurfaceTool() {
  if (!gSelect) return;
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kSurface, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  if (globals) globals->SetControlKeyHook(PointStyleCtrlHook);
  ShowGridFields();
  DataEntryBar_SetHandler(SurfaceGridCountHandler, 1);
  while (ToolChanged == 0) {
    ShowStatusText(1, kOnSurfacePrompt);
    if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) continue;
    const std::string name = PointSetsText(kSurfacePointsTitle);
    // One group surrounds the whole pick, so the grids of all surfaces picked together form a
    // single undo step. The filter also names kSurface, but only kKernelSurface entities get a
    // grid.
    const bool grouped = gUndo && gUndo->BeginGroup(name.c_str(), 1);
    for (EntData* e : PickedEntities())
      if (e->Header.Kind == EntKind::kKernelSurface)
        CreateSurfaceGridPoints(e, GridCountFrom(gSurfaceGridU), GridCountFrom(gSurfaceGridV));
    if (grouped) gUndo->CloseGroup();
    gSelect->DeselectAll(1);
    ShowGridFields();
  }
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
}
