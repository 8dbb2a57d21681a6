/*
 * Carries a curve-based surface tool from pick to recorded result. A pick request yields selection
 * records, which become input entities; a picked surface edge is turned into a temporary curve
 * owned by the pass's PassEdgeCurves. The inputs are linked to a new surface, which is rebuilt and
 * then added to the entity list together with the temporary curves it uses, whose ownership passes
 * over at that moment. Typed values can afterwards be applied to finished surfaces, with a way
 * back when a rebuild fails. The ToolChanged flag ends picks, point reads and the pass loop alike.
 */
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"

#include <algorithm>
#include <new>
#include <span>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kPickEdges = 0x2;
constexpr std::uint8_t kSurfaceToolFrameInputLink = 1;

constexpr short kPointsCursor = 87;

SurfacePickRunner gPickRunner = nullptr;
SurfacePointsRunner gPointsRunner = nullptr;

// Links go first, while the curve still exists, so that none is left pointing at freed memory.
void Destroy(EntData* curve) {
  LINK_RemoveLinks(curve, false, false);
  delete curve;
}

}  // namespace

SelectRequest SurfaceToolRequest(std::initializer_list<int> allowed, std::initializer_list<int> refused,
                                 std::int16_t count) {
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  // The order of the filter calls matters: curves alone are let in, then the allowed kinds, then
  // the refusals, so a kind named in both lists ends up refused.
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  for (const int kind : allowed) SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  for (const int kind : refused) SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterRefuse);
  // Tested after the refusals, so edge picking is switched on just when kernel surfaces really
  // pass the filter.
  if (request.KindFilter[EntKind::kKernelSurface]) request.PickFlags = kPickEdges;
  request.RequiredCount = count;
  return request;
}

void SetSurfacePickRunner(SurfacePickRunner runner) { gPickRunner = runner; }

bool PickSurfaceInputs(const SelectRequest& request, std::uint32_t prompt) {
  if (!gSelect) return false;
  ShowStatusText(1, static_cast<int>(prompt));
  const bool picked = gPickRunner ? gPickRunner(request) : gSelect->SelectEntities(request, 1, 0) != 0;
  // A pick can succeed and the tool still have been changed meanwhile; such a pick counts as
  // failed so that the pass does not build from it.
  return picked && ToolChanged == 0;
}

// Each call on a kernel surface makes a fresh curve, even for an edge seen before, and made_ owns
// it until Keep. Call it once per record and use the returned pointer from then on.
EntData* PassEdgeCurves::InputOf(const PickRecord& record) {
  EntData* entity = record.Entity;
  if (!entity || !entity->Header.IsType(EntKind::kKernelSurface)) return entity;
  EntData* curve = MakeSolidEdgeCurve(entity, record.FirstHit());
  if (curve) made_.push_back(curve);
  return curve;
}

bool PassEdgeCurves::Made(const EntData* entity) const {
  return std::find(made_.begin(), made_.end(), entity) != made_.end();
}

// Forgets the curve without deleting it. The caller must already have given it another owner, as
// AddCurveSurface does by appending it to the entity list first.
void PassEdgeCurves::Keep(const EntData* curve) { std::erase(made_, curve); }

void PassEdgeCurves::DestroyAll() {
  for (EntData* curve : made_) Destroy(curve);
  made_.clear();
}

std::vector<EntData*> SelectedInputs(PassEdgeCurves& edges) {
  std::vector<EntData*> inputs;
  if (!gSelect) return inputs;
  // The records are copied: making an edge curve may touch the selection.
  const std::vector<PickRecord> records(gSelect->SelList().begin(), gSelect->SelList().end());
  for (const PickRecord& record : records)
    if (EntData* input = edges.InputOf(record)) inputs.push_back(input);
  // Records that yield no input are skipped, so the result can be shorter than the selection and
  // positions in the two need not match.
  return inputs;
}

EntData* PickSurfaceInput(const SelectRequest& request, std::uint32_t prompt, PassEdgeCurves& edges) {
  if (!PickSurfaceInputs(request, prompt)) return nullptr;
  const std::vector<EntData*> inputs = SelectedInputs(edges);
  // The result may be a curve owned by `edges`, so `edges` has to outlive its use.
  return inputs.empty() ? nullptr : inputs.front();
}

// The returned surface is linked but not yet in the entity list: the caller owns it until
// AddCurveSurface or CommitCurveSurface appends it.
ASurfClass* BuildCurveSurface(std::uint8_t type, std::initializer_list<SurfaceInputs> inputs,
                              const std::function<void(ASurfClass&)>& fill) {
  auto* surface = new (std::nothrow) ASurfClass;
  if (!surface) return nullptr;
  surface->Header.SetSubType(type);
  if (fill) fill(*surface);
  // Parameters and links must both be in place before Regenerate, which builds the shape from
  // them. Groups and their entities are linked in the order given.
  for (const SurfaceInputs& group : inputs)
    for (EntData* input : group.entities) LINK_AddLink(input, surface, group.linkKind, 0, kSurfaceToolFrameInputLink);
  if (surface->Regenerate()) return surface;
  // The inputs outlive a failed build, so their links to the surface are removed before it is
  // deleted.
  LINK_RemoveLinks(surface, false, false);
  delete surface;
  return nullptr;
}

void CommitCurveSurface(ASurfClass* surface, std::uint32_t undoText, std::initializer_list<SurfaceInputs> inputs,
                        PassEdgeCurves& edges) {
  if (!surface || !gEntList) return;
  // The group is opened around the whole addition, so one undo step takes back the surface and its
  // edge curves together.
  if (gUndo) gUndo->BeginGroup(LanguageText(undoText).c_str(), 1);
  AddCurveSurface(surface, inputs, edges);
  if (gUndo) gUndo->CloseGroup();
}

void AddCurveSurface(ASurfClass* surface, std::initializer_list<SurfaceInputs> inputs, PassEdgeCurves& edges) {
  if (!surface || !gEntList) return;
  gEntList->Append(surface);
  surface->Draw(1);
  surface->UndoAction(UNDO_REMOVE, 0);
  for (const SurfaceInputs& group : inputs)
    for (EntData* input : group.entities) {
      // Entities that were picked directly are in the document already and are passed over. An
      // edge curve listed twice is appended once, since Keep makes Made answer false the second
      // time.
      if (!edges.Made(input)) continue;
      gEntList->Append(input);
      input->UndoAction(UNDO_REMOVE, 0);
      edges.Keep(input);
    }
}

std::vector<ASurfClass*> gLastCreatedSurfaces;

void SelectLastCreatedSurfaces() {
  if (!gSelect) return;
  gSelect->DeselectAll(1);
  for (ASurfClass* surface : gLastCreatedSurfaces) gSelect->Select(surface, 0, 1, 1);
}

// The run's list holds plain pointers and is passed on as it stands.
bool ReapplyToLastCreated(std::uint32_t undoText, const std::function<void(ASurfClass&)>& change) {
  return ReapplyToSurfaces(gLastCreatedSurfaces, undoText, change);
}

bool ReapplyToSurfaces(const std::vector<ASurfClass*>& surfaces, std::uint32_t undoText,
                       const std::function<void(ASurfClass&)>& change) {
  // With no surfaces or no undo manager nothing is changed, and the answer is still true.
  if (surfaces.empty() || !gUndo) return true;
  const bool opened = gUndo->BeginGroup(LanguageText(undoText).c_str(), 1);
  // Remembers the group just opened, to recognise it again after it is closed.
  const UndoCommand* step = opened ? gUndo->TopUndoCmd() : nullptr;
  bool built = true;
  std::vector<std::vector<std::uint8_t>> before;
  for (ASurfClass* surface : surfaces) {
    surface->Draw(4);
    // The snapshot and the undo record must both be taken before `change` overwrites the
    // parameters.
    before.push_back(surface->ConstructionSnapshot());
    surface->UndoAction(UNDO_MISC_DATA, 0);
    change(*surface);
    // Regenerate stands first in the condition so that every surface is rebuilt even after one has
    // failed.
    built = surface->Regenerate() && built;
  }
  // An empty group is dropped as it closes; the step below it is not ours.
  const bool kept = opened && gUndo->CloseGroup();
  // Undoing is right only while our own group is on top; otherwise an earlier, unrelated step
  // would be taken back.
  if (!built && kept && gUndo->TopUndoCmd() == step) {
    DoUndoCommand(1);
  } else if (!built) {
    // Nothing was recorded to take back: the values go back by hand, so
    // that they describe the shape the surfaces keep.
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      ASurfClass::RestoreUndoSnapshot(surfaces[i], before[i].data(), static_cast<int>(before[i].size()));
      surfaces[i]->Regenerate();
    }
  }
  // Draws the surfaces again after the Draw(4) above, whether the change held or was taken back.
  for (ASurfClass* surface : surfaces) surface->Draw(1);
  return built;
}

void SetSurfacePointsRunner(SurfacePointsRunner runner) { gPointsRunner = runner; }

namespace {

// One or two points; a script hands out a pair, of which one point takes
// the first.
bool ReadPoints(std::uint32_t prompt, Pt3D* points, int wanted) {
  ShowStatusText(1, static_cast<int>(prompt));
  if (gPointsRunner) {
    Pt3D pair[2]{};
    if (!gPointsRunner(pair) || ToolChanged != 0) return false;
    // `wanted` is 1 or 2 and must not exceed the pair or the caller's array.
    std::copy(pair, pair + wanted, points);
    return true;
  }
  SetCursorIndex(kPointsCursor);
  // The count goes in as the number of points wanted and is compared afterwards, so an input that
  // stops after one of two clicks is refused.
  int count = wanted;
  short button = 0;
  ToolTracking(&count, std::span<Pt3D>(points, static_cast<std::size_t>(wanted)), 1, &button, 0, nullptr);
  SetCursorIndex(kDefaultToolCursor);
  return count == wanted && ToolChanged == 0;
}

}  // namespace

bool ReadSurfacePoints(std::uint32_t prompt, Pt3D points[2]) { return ReadPoints(prompt, points, 2); }

bool ReadSurfacePoint(std::uint32_t prompt, Pt3D* point) { return ReadPoints(prompt, point, 1); }

bool HasSelectedCurves() {
  if (!gSelect) return false;
  const auto records = gSelect->SelList();
  return std::any_of(records.begin(), records.end(),
                     [](const PickRecord& r) { return r.Entity && CurveClass::IsCurve(r.Entity); });
}

// `pressed` is the position of a button in the list, counted from 0, as the fields are numbered in
// that order.
void ShowSurfaceModeButtons(std::initializer_list<SurfaceModeButton> buttons, std::uint8_t pressed) {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  std::int16_t field = 0;
  for (const SurfaceModeButton& button : buttons) {
    const std::string help = LanguageText(button.help);
    line.SetField(kStatusIconButton, field++, 1, button.picture, 0, "", help.c_str());
  }
  line.PressedField = pressed;
  line.ClearSelection();
  line.Draw();
}

void EndSurfacePass(ASurfClass* made) {
  if (gSelect) gSelect->DeselectAll(1);
  if (made && DataEntryBarExists()) DataEntryBar_Update(made);
}

void RunSurfacePasses(const std::function<void()>& pass) {
  const PickLoopHooks hooks = GetPickLoopHooks();
  // A pass without pick input would return at once and the loop below would spin, so the tool
  // waits instead. A scripted runner needs no hooks.
  if (!gSelect || !pass || (!gPickRunner && (!hooks.nextEvent || !hooks.dragRect))) {
    WaitForToolChange();
    return;
  }
  while (ToolChanged == 0) pass();
}
