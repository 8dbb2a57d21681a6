/*
 * Flips the direction of the selected, visible entities, choosing the steps by what HasCurveBlock
 * answers. ReverseSelection wraps the work in an undo group and regenerates dependents afterwards
 * if the preferences ask for it; ReverseSelectedEntities does the walk alone and opens no group.
 * Kernel surfaces and lights have helpers of their own, because decals or emitting parents must
 * follow. Undo data is recorded before an entity is changed.
 */
#include "cad_entities/core/commands/ReverseSelection.h"

#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "misc/SelectSet.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kReverseSelectionTextNothingSelected = 696;
constexpr std::uint32_t kTextReverseGroup = 900;
constexpr std::uint32_t kTextLightTitle = 3986;
constexpr std::uint32_t kTextLightQuestion[] = {5695, 5696, 5697, 5698};
constexpr std::uint8_t kSurfaceLightSubtype = 6;
constexpr int kAskYesNoStyle = 4;
constexpr int kAnswerYes = 6;

void RecordReversal(EntData* e) {
  if (UndoManager* undo = gUndo) {
    undo->RecordChange(e);
    undo->RecordFlag(e, UndoFlag::kReverse);
  }
}

// A surface light with parents is not reversed itself: after a confirmed question its parents are,
// and any other answer leaves everything as it was. Other lights, and surface lights without
// parents, are reversed directly.
void ReverseLight(EntData* light) {
  std::vector<EntData*> parents;
  EntData* parent = nullptr;
  // Links are counted from 1 and the walk ends at the first number without one. The parents are
  // gathered first so that the question is asked once for the whole set.
  if (light->Header.SubType == kSurfaceLightSubtype)
    for (int n = 1; LINK_GetPLink(light->Links, LINK_LIGHT_ATTACHED, n, &parent); ++n)
      if (parent) parents.push_back(parent);
  if (!parents.empty()) {
    std::string text;
    for (const std::uint32_t id : kTextLightQuestion) {
      if (!text.empty()) text += '\n';
      text += LanguageText(id);
    }
    const int answer = RunMessageBoxDlg(text.c_str(), LanguageText(kTextLightTitle).c_str(), kAskYesNoStyle);
    if (answer == kAnswerYes || answer == 1)
      for (EntData* p : parents) ReverseLightSource(p);
    return;
  }
  if (light->Header.SubType == kSurfaceLightSubtype) RecordReversal(light);
  if (UndoManager* undo = gUndo) undo->RecordPoints(light);
  light->ReverseDirection();
  LINK_MarkOutOfDate(0, light);
}

}  // namespace

// Decals depend on the surface, so they are regenerated after it has been reversed, not before.
// Nothing is recorded here; the callers do that first.
void ReverseKernelSurface(EntData* surface) {
  if (!surface) return;
  surface->ReverseDirection();
  EntData* decal = nullptr;
  for (int n = 1; LINK_GetCLink(surface->Links, LINK_RENDER_DECAL, n, &decal); ++n) {
    if (!decal) continue;
    decal->Draw(0);
    decal->Regenerate();
    decal->Draw(1);
  }
}

void ReverseLightSource(EntData* source) {
  if (!source) return;
  RecordReversal(source);
  const short block = source->HasCurveBlock();
  if (block == EntKind::kMesh)
    source->ReverseDirection();
  else if (block == EntKind::kKernelSurface)
    ReverseKernelSurface(source);
}

void ReverseSelectedEntities() {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->Header.Selected || !x->IsVisible()) continue;
    const short block = x->HasCurveBlock();
    // Surface lights are left out because ReverseLight records them itself, and only when the
    // light and not its parents is reversed. Recording here as well would leave a reversal in the
    // undo group for a light that may not change.
    if (!(block == EntKind::kLight && x->Header.SubType == kSurfaceLightSubtype)) RecordReversal(x);
    x->Draw(0);
    switch (block) {
      case 1:
        x->ReverseDirection();
        x->Draw(1);
        break;
      case EntKind::kSurface:
        x->ReverseDirection();
        LINK_MarkOutOfDate(0, x);
        break;
      case EntKind::kMesh: x->ReverseDirection(); break;
      case EntKind::kPolygon:
        // Polygons record their points in addition to the reversal recorded above.
        if (UndoManager* undo = gUndo) undo->RecordPoints(x);
        x->ReverseDirection();
        LINK_MarkOutOfDate(0, x);
        break;
      case EntKind::kKernelSurface: ReverseKernelSurface(x); break;
      case EntKind::kLight: ReverseLight(x); break;
      default: break;
    }
    x->Draw(1);
  }
}

short ReverseSelection() {
  if (CountSelected(0) == 0) {
    ShowStatusText(1, kReverseSelectionTextNothingSelected);
    return 0;
  }
  UndoManager* undo = gUndo;
  const bool grouped = undo && undo->BeginGroup(LanguageText(kTextReverseGroup).c_str(), 1);
  ReverseSelectedEntities();
  if (grouped) undo->CloseGroup();
  // Regeneration waits until the group is closed and the whole selection is reversed, so
  // dependents are rebuilt once from the final directions.
  if (CurrentGeneralPrefs().AutoRegen) RegenerateOutOfDate(false);
  return 1;
}
