/*
 * Runs a loop in which each pass picks a target solid and then a splitter, and cuts the target
 * into separate solids. SplitPass sorts the splitter by kind and passes it to SplitSolidBy, which
 * gets the bodies from the kernel, allocates a solid for each, and only then creates the feature,
 * links and undo records. The feature sits between inputs and pieces: target and splitter link to
 * it, and it links to each piece. SplitSolidBy opens no undo group itself; SplitPass puts one
 * around it.
 */
#include "cad_entities/solids/tools/SolidSplitTool.h"

#include <memory>
#include <new>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidSplitSource.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kTargetLink = 4;
constexpr std::uint8_t kSolidSplitToolInputLink = 1;
constexpr std::uint8_t kHiddenFeature = 1;
constexpr std::uint8_t kSolidSplitToolDroppedByTool = 2;
constexpr std::int16_t kKeepCellsOfTarget = 1;
constexpr int kSurfaceKind = 2;

// Gives null instead of throwing when memory runs out, which is the failure SplitSolidBy tests
// for.
SolidClass* PlainPiece() { return new (std::nothrow) SolidClass; }

SplitPieceMaker gPieceMaker = PlainPiece;

// Turns one allocated solid into a finished piece. The body's pointer is released into
// ReplaceAcisEntity, and the creation is recorded for undo only after the body, the link and the
// target's copied properties are in place.
void AddPiece(EntData* target, SolidClass* feature, SolidClass* piece, kern::BodyPtr body) {
  if (gEntList) gEntList->Append(piece);
  piece->Header.SubType = kSplitPieceSubtype;
  ReplaceAcisEntity(piece, body.release(), 0);
  LINK_AddLink(feature, piece, LINK_SOLID_SPLIT, 0, kSolidSplitToolInputLink);
  CopyEntityData(target, piece);
  piece->UndoAction(3, 0);
  piece->SyncAttachedLists(1);
  piece->Draw(1);
}

// One pass; false when the tool changed or nothing could be picked.
bool SplitPass() {
  // A copy, so the filter and counts set here leave the shared mask as it was.
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  request.RequiredCount = 1;
  request.MaxCount = 1;
  request.SelectValue = 1;
  request.CountPrompt = 0;
  ShowStatusText(1, static_cast<int>(kSplitTargetPrompt));
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return false;
  EntData* target = gSelect->SelList()[0].Entity;

  SelectRequest second = gSelect->Mask;
  // The first call narrows the filter to one kind and the next two widen it again, so their order
  // matters.
  SetPickFilter(second.KindFilter, kSurfaceKind, kFilterOnly);
  SetPickFilter(second.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  SetPickFilter(second.KindFilter, EntKind::kSolid, kFilterAllow);
  second.RequiredCount = 1;
  second.MaxCount = 1;
  second.SelectValue = 2;
  second.CountPrompt = 0;
  ShowStatusText(1, static_cast<int>(kSplitToolPrompt));
  gSelect->SelectEntities(second, 0, 0);
  // The second pick adds to the selection: entry 0 is the target and entry 1 the splitter. A count
  // of 1 therefore means that no splitter was picked.
  if (ToolChanged == 0 && gSelect->Count() >= 2 && target) {
    // Remembers whether a group was really opened, so that the close below never ends one that
    // this pass did not begin.
    const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kSplitUndoText).c_str(), 1);
    EntData* splitter = gSelect->SelList()[1].Entity;
    // Solids pass both filters, so the same solid could come back twice; it cannot split itself.
    if (splitter && splitter != target) {
      if (splitter->Header.IsType(kSurfaceKind)) {
        SplitSolidBy(target, nullptr, splitter, nullptr);
      } else if (splitter->Header.IsType(EntKind::kKernelSurface)) {
        SplitSolidBy(target, splitter, nullptr, nullptr);
      } else if (splitter->Header.IsType(EntKind::kSolid)) {
        // Must be asked before the call with 1, which may make the container. Asked afterwards, a
        // container that was there before would look new, or the other way round.
        const bool existed = SolidFeatureRebuild(splitter, 0) != nullptr;
        EntData* container = SolidFeatureRebuild(splitter, 1);
        // A container made only for this split goes again when it fails.
        if (container && !SplitSolidBy(target, nullptr, nullptr, container) && !existed) {
          LINK_RemoveLinks(container, false, false);
          container->Header.SetDeleted(kSolidSplitToolDroppedByTool);
        }
      }
    }
    if (grouped) gUndo->CloseGroup();
  }
  gSelect->DeselectAll(1);
  return ToolChanged == 0;
}

}  // namespace

SolidClass* NewSplitFeatureSolid() {
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return nullptr;
  feature->Header.SubType = kSolidSubtypeSplitSource;
  feature->Header.Member = kHiddenFeature;
  if (gEntList) gEntList->Append(feature);
  feature->UndoAction(3, 0);
  return feature;
}

short SplitSolidBy(EntData* target, EntData* kernelSurface, EntData* surface, EntData* container) {
  EntData* splitter = surface ? surface : kernelSurface ? kernelSurface : container;
  if (!target || !splitter) return 0;
  std::vector<kern::BodyPtr> bodies;
  if (!SplitBodiesBy(target, splitter, kKeepCellsOfTarget, true, bodies)) return 0;
  // One body means the splitter did not divide the target, so there is nothing to replace it with.
  if (bodies.size() < 2) return 0;
  // Every solid is made before anything changes, so that running out of
  // room leaves the target as it was.
  std::vector<std::unique_ptr<SolidClass>> pieces;
  // The unique pointers free the earlier solids on an early return: with three bodies and no room
  // for the third, the first two are deleted.
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    pieces.emplace_back(gPieceMaker());
    if (!pieces.back()) return 0;
  }
  // The last step that can fail. It also appends the feature to the entity list, so it has to
  // follow the piece allocations.
  SolidClass* feature = NewSplitFeatureSolid();
  if (!feature) return 0;
  target->UndoAction(5, UndoFlag::kMakeMember);
  feature->data.S1 = 1;
  // A split into n pieces makes n + 2 links: a plane that halves the target gives two into the
  // feature and two out to the pieces.
  LINK_AddLink(target, feature, LINK_SOLID_SPLIT, 0, kTargetLink);
  LINK_AddLink(splitter, feature, LINK_SOLID_SPLIT, 0, kSolidSplitToolInputLink);
  for (std::size_t i = 0; i < bodies.size(); ++i)
    AddPiece(target, feature, pieces[i].release(), std::move(bodies[i]));
  return 1;
}

// Null is replaced by PlainPiece, so gPieceMaker is never null and SplitSolidBy can call it
// untested.
void SetSplitPieceMaker(SplitPieceMaker maker) { gPieceMaker = maker ? maker : PlainPiece; }

// Without a selection set or the pick loop hooks no pick can be made, so the tool only waits to be
// replaced. Otherwise an empty pick just starts another pass; only ToolChanged and QuitRequested
// end the loop.
void SolidSplitTool() {
  if (!gSelect || !GetPickLoopHooks().nextEvent || !GetPickLoopHooks().dragRect) {
    WaitForToolChange();
    return;
  }
  while (ToolChanged == 0 && QuitRequested == 0) SplitPass();
}
