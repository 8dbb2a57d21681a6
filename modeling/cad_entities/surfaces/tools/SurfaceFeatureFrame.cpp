/*
 * Gives the feature tools their common steps, from the pick request to an undoable result.
 * KeepFeatureSurface puts a newly built surface into the entity list, and EditBoundSurface later
 * changes the one bound to the data-entry bar in place; each wraps its work in a single undo
 * group. Selection, entity list and undo manager are globals that may be null, and the functions
 * check for that before using them.
 */
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"

#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kMostFields = 4;
// Status message kinds: a note that stays, and the clearing of it.
constexpr short kStatusNote = 4, kStatusClear = 5;
// Ctrl-key state words: released (as the hook sees it) and up.
constexpr int kCtrlReleased = -1, kCtrlUp = 0;

}  // namespace

SelectRequest FeatureRequest(std::initializer_list<int> kinds, std::initializer_list<int> refused,
                             std::uint32_t pickFlags, std::int16_t count) {
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  // The order matters: everything is cleared, then the wanted kinds are allowed, and refusals come
  // last so they can take single kinds out of a broad one such as 1 for every curve.
  SetPickFilter(request.KindFilter, 0, kFilterClearAll);
  for (const int kind : kinds) SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  for (const int kind : refused) SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterRefuse);
  request.PickFlags = pickFlags;
  request.RequiredCount = count;
  request.CountPrompt = 0;
  return request;
}

std::vector<PickRecord> SelectedRecords() {
  if (!gSelect) return {};
  // Returns copies, so a caller can deselect while still walking the records.
  return {gSelect->SelList().begin(), gSelect->SelList().end()};
}

void DeselectAllEntities() {
  if (gSelect) gSelect->DeselectAll(1);
}

void ShowFeatureFields(std::initializer_list<FeatureField> fields) {
  // Owns the label strings, because labels holds only pointers into them; both must live until the
  // bar has been filled.
  std::string texts[kMostFields];
  const char* labels[kMostFields];
  double values[kMostFields];
  std::uint8_t kinds[kMostFields];
  int n = 0;
  for (const FeatureField& f : fields) {
    // Fields beyond the fourth are dropped, as the arrays have no room for them.
    if (n == kMostFields) break;
    texts[n] = LanguageText(f.label);
    labels[n] = texts[n].c_str();
    values[n] = f.value;
    kinds[n] = f.kind;
    ++n;
  }
  DataEntryBar_SetFields(n, labels, values, kinds);
}

ASurfClass* BoundSurface() {
  // The cast gives null when the bound entity is of another class.
  return DataEntryBarExists() ? dynamic_cast<ASurfClass*>(DataEntryBar_GetEntity(1)) : nullptr;
}

bool EditBoundSurface(std::int16_t code, std::uint32_t undoText, const std::function<void(ASurfClass&)>& change) {
  ASurfClass* surface = code == 0 ? BoundSurface() : nullptr;
  if (!surface || !gUndo) return false;
  surface->Draw(4);
  gUndo->BeginGroup(LanguageText(undoText).c_str(), 1);
  const UndoCommand* step = gUndo->TopUndoCmd();
  // Must precede the change, so that undo holds the old construction data.
  surface->UndoAction(UNDO_MISC_DATA, 0);
  change(*surface);
  const bool built = surface->Regenerate();
  gUndo->CloseGroup();
  // Undoes only if this edit's own command is still on top; otherwise an earlier step of the user
  // would be taken back.
  if (!built && step && gUndo->TopUndoCmd() == step) DoUndoCommand(1);
  surface->Draw(1);
  return built;
}

void KeepFeatureSurface(ASurfClass* surface, std::uint32_t undoText, const std::function<void()>& alsoRecord) {
  if (!surface || !gEntList) return;
  gEntList->Append(surface);
  surface->Draw(1);
  if (gUndo) gUndo->BeginGroup(LanguageText(undoText).c_str(), 1);
  surface->UndoAction(UNDO_REMOVE, 0);
  if (alsoRecord) alsoRecord();
  if (gUndo) gUndo->CloseGroup();
}

// A release, and the end of Ctrl alone when it joins another key (the hook
// then runs with the press time -1 too), clear the flag.
short FollowCtrlKey(short, CtrlFlag& flag) {
  const int stamp = globals ? globals->CtrlDownTime : kCtrlUp;
  if (stamp == kCtrlReleased || stamp == kCtrlUp) {
    ShowStatusMessage(kStatusClear, 0, "");
    *flag.on = 0;
    // Forgetting the press time lets the next press count as new.
    flag.stamp = kCtrlReleased;
    return 1;
  }
  // Repeated calls during one press carry the same time, so the text is not shown again.
  if (stamp == flag.stamp) return 1;
  flag.stamp = stamp;
  *flag.on = 1;
  ShowStatusMessage(kStatusNote, 0, LanguageText(flag.text).c_str());
  return 1;
}
