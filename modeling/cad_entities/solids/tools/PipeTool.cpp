/*
 * Makes pipes from picked curves and edits the last one through the data-entry bar. A pick is
 * flattened into single curves, split into connected chains, and each chain is linked to a new
 * solid that is then regenerated. The remembered radii feed new pipes and are rewritten by the
 * bar's handler, which also rebuilds the bound pipe. Radii are stored while the bar shows
 * diameters, so values are doubled on the way out and halved on the way in.
 */
#include "cad_entities/solids/tools/PipeTool.h"

#include <cmath>
#include <new>
#include <string>
#include <unordered_set>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidPipe.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kPrompt = 1016, kPipeToolCreateUndo = 1017, kPipeToolModifyUndo = 1013;
constexpr std::uint32_t kOuterLabel = 1014, kInnerLabel = 1015;
constexpr std::uint32_t kInnerTooWideText = 5019, kInnerTooWideTitle = 5020;
constexpr double kChainTolerance = 0.0001;

// Lets the metric default be applied once only, so that starting the tool again keeps the radii
// the user last set.
bool gFirstRun = true;

bool PipeToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

void ShowDiameters(const double values[2], const std::uint8_t* kinds) {
  static constexpr std::uint8_t kLengthKinds[2] = {11, 11};
  const std::string texts[2] = {LanguageText(kOuterLabel), LanguageText(kInnerLabel)};
  const char* labels[2] = {texts[0].c_str(), texts[1].c_str()};
  // Null kinds mean both fields are shown as kind 11; the handler passes the kinds it was given
  // instead.
  DataEntryBar_SetFields(2, labels, values, kinds ? kinds : kLengthKinds);
}

void ShowRemembered() {
  const double values[2] = {2 * gPipeRadius, 2 * gPipeInnerRadius};
  ShowDiameters(values, nullptr);
}

// Radii are kept in inches whatever the document's unit: 5 mm becomes 5 / 25.4, about 0.197, and
// the bar then shows twice that, 10 mm. Both branches give the same length; in other units the
// radius stays as it was.
void ApplyMetricDefault() {
  const LengthUnit unit = GetDocumentUnit();
  if (unit == kUnitMillimetre) gPipeRadius = UnitToInches(5, kUnitMillimetre);
  if (unit == kUnitCentimetre) gPipeRadius = UnitToInches(0.5, kUnitCentimetre);
}

// The curves the picked entities stand for, each once, groups opened.
void Collect(EntData* entity, zolList& curves, std::unordered_set<EntData*>& seen) {
  // Groups enter the seen set too, so a group reached again through its own members ends the
  // recursion, and a curve picked both alone and within its group is added once.
  if (!entity || entity->Header.Deleted || !seen.insert(entity).second) return;
  if (!entity->Header.IsType(EntKind::kGroup)) {
    curves.Add(entity);
    return;
  }
  EntData* member = nullptr;
  for (int n = 1; LINK_GetPLink(entity->Links, LINK_GROUP, n, &member); ++n) Collect(member, curves, seen);
}

// A pipe along the chain, listed and built; null (unlinked and marked
// deleted) when it cannot be built.
SolidClass* MakePipe(zolList& chain) {
  auto* pipe = new (std::nothrow) SolidClass();
  if (!pipe) return nullptr;
  pipe->Header.SetSubType(kPipeSubtype);
  pipe->data.params[0] = gPipeRadius;
  pipe->data.params[1] = gPipeInnerRadius;
  // The links go in before the rebuild because the pipe is regenerated from its linked curves;
  // they follow the order of the sorted chain.
  for (int i = 0; i < chain.Count(); ++i)
    LINK_AddLink(static_cast<EntData*>(chain.Get(i)), pipe, LINK_SOLID_PIPE, 0, 1);
  const bool listed = gEntList && gEntList->Append(pipe);
  if (listed && pipe->Regenerate()) return pipe;
  LINK_RemoveLinks(pipe, false, false);
  pipe->Header.SetDeleted(2);
  // Once appended, the entity list still holds the pointer, so a failed pipe is only marked
  // deleted there; one that was not listed is freed here.
  if (!listed) delete pipe;
  return nullptr;
}

// The bar may be bound to another entity, so type, deletion mark and subtype are checked before
// the handler changes anything.
SolidClass* BoundPipe() {
  auto* pipe = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  return pipe && !pipe->Header.Deleted && pipe->Header.SubType == kPipeSubtype ? pipe : nullptr;
}

SolidClass* gLastPipe = nullptr;

}  // namespace

int PipeTool_MakePipes(const std::vector<EntData*>& picked) {
  zolList curves;
  std::unordered_set<EntData*> seen;
  for (EntData* entity : picked) Collect(entity, curves, seen);
  int made = 0;
  SolidClass* last = nullptr;
  // Each round takes one chain out of the remaining curves: with five curves forming a chain of
  // three and one of two, the count goes 5, 2, 0 and two pipes are tried.
  while (curves.Count() > 0) {
    zolList chain;
    CurveChain::Sort(&curves, &chain, kChainTolerance, 1);
    if (chain.Count() == 0) break;
    const int before = curves.Count();
    for (int i = 0; i < chain.Count(); ++i) curves.Remove(chain.Get(i));
    // A round that removes nothing would repeat forever, so it ends the loop.
    if (curves.Count() == before) break;
    SolidClass* pipe = MakePipe(chain);
    // The curves of a failed chain are already removed, so the loop moves on to the next chain.
    if (!pipe) continue;
    // The undo group opens with the first pipe that was built, so a pick that yields none leaves
    // no empty group; the close below is reached only when one was opened.
    if (made == 0 && gUndo) gUndo->BeginGroup(LanguageText(kPipeToolCreateUndo).c_str(), 1);
    ++made;
    pipe->UndoAction(3, 0);
    pipe->Draw(1);
    last = pipe;
  }
  if (made == 0) return 0;
  if (gUndo) gUndo->CloseGroup();
  gPipeRadius = last->data.params[0];
  gPipeInnerRadius = last->data.params[1];
  ShowRemembered();
  gLastPipe = last;
  return made;
}

void PipeTool() {
  if (gFirstRun) {
    gFirstRun = false;
    ApplyMetricDefault();
  }
  ShowRemembered();
  DataEntryBar_SetHandler(PipeTool_OnValues, 1);
  gLastPipe = nullptr;
  while (!PipeToolStopped() && gSelect) {
    const std::string prompt = LanguageText(kPrompt);
    ShowStatusMessage(1, 0, prompt.c_str());
    // Bound again before each pick, unless the pipe has been deleted meanwhile, so that the bar
    // edits the pipe made last.
    if (gLastPipe && !gLastPipe->Header.Deleted) DataEntryBar_Update(gLastPipe);
    SelectRequest request = gSelect->Mask;
    SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
    SetPickFilter(request.KindFilter, EntKind::kGroup, kFilterAllow);
    request.UseSelection = SelectionHoldsProfileKind() == 1 ? 1 : 0;
    // An empty or cancelled pick does not end the tool; the loop condition alone decides that.
    if (!gSelect->SelectEntities(request, 1, 0) || gSelect->Count() == 0 || PipeToolStopped()) continue;
    std::vector<EntData*> picked;
    for (const PickRecord& record : gSelect->SelList())
      if (record.Entity) picked.push_back(record.Entity);
    PipeTool_MakePipes(picked);
    // The picked curves are used up: taken again by the next pick they
    // would be piped once more without the user's doing.
    gSelect->DeselectAll(1);
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

void PipeTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t, std::int16_t pending) {
  double values[2] = {0.0, 0.0};
  // An unreadable text counts as 0 and a sign is dropped: 0.5 and -0.3 give radii 0.25 and 0.15.
  // An outer diameter of 0 is refused below, since no inner radius is less than 0.
  for (int i = 0; i < 2; ++i)
    if (!ParseBarNumber(texts[i], kDataEntryTextSize, &values[i])) values[i] = 0.0;
  const double outer = std::fabs(values[0]) / 2, inner = std::fabs(values[1]) / 2;
  // Written as a negation so that a value that is not a number is refused too.
  if (!(inner < outer)) {
    // A bore as wide as the pipe leaves no wall: refused, for the bound
    // pipe and for the next pick alike.
    ShowMessageBox(kMessageBoxError, LanguageText(kInnerTooWideText).c_str(), LanguageText(kInnerTooWideTitle).c_str());
    ShowRemembered();
    return;
  }
  gPipeRadius = outer;
  gPipeInnerRadius = inner;
  if (pending) return;
  SolidClass* pipe = BoundPipe();
  if (!pipe) return;
  // Drawing and undo recording come before the new radii are stored, while the pipe still holds
  // its old state.
  pipe->Draw(4);
  if (gUndo) gUndo->BeginGroup(LanguageText(kPipeToolModifyUndo).c_str(), 1);
  pipe->UndoAction(6, 0);
  if (gUndo) gUndo->CloseGroup();
  pipe->data.params[0] = gPipeRadius;
  pipe->data.params[1] = gPipeInnerRadius;
  if (!pipe->Regenerate()) {
    // Takes back the group closed just above, which returns the pipe to its old radii.
    DoUndoCommand(1);
    return;
  }
  pipe->Draw(1);
  ShowDiameters(values, kinds);
}
