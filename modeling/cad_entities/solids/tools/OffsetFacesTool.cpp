/*
 * Turns each face pick into an offset feature linked from the picked solid, and keeps the
 * data-entry bar tied to the feature made last. One remembered distance is shared: a pass copies
 * it into the new feature, and the bar's handler overwrites it. The handler is installed before
 * the first pick and cleared once the passes end.
 */
#include "cad_entities/solids/tools/OffsetFacesTool.h"

#include <new>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kOffsetFacesToolBaseLink = 4;

}  // namespace

short OffsetFacesPass() {
  if (!gSelect) return -1;
  ShowFaceOptsPrompt(kOffsetFacesPrompt);
  if (!gSelect->SelectEntities(FaceListRequest(), 0, 0) || gSelect->Count() == 0 || ToolChanged) return -1;
  // The first record alone decides the base solid and the feature's own face id; the faces
  // recorded below are asked for by that same base.
  auto* base = dynamic_cast<SolidClass*>(gSelect->SelList()[0].Entity);
  if (!base) return -1;
  const std::int32_t firstFace = gSelect->SelList()[0].FirstHit();
  auto* feature = new (std::nothrow) TaperSolidClass;
  if (!feature) return 0;
  LINK_AddLink(base, feature, LINK_SOLID_OFFSET_FACE, 0, kOffsetFacesToolBaseLink);
  feature->Header.SubType = kOffsetSubtype;
  feature->FeatureValue() = gOffsetDistance;
  feature->FeatureFaceId() = firstFace;
  RecordFaceValues(*feature, PickedFacesOf(base));
  const bool made = CommitLocalFeature(base, feature, kOffsetUndoText);
  // Only a feature that was built is handed to the bar, where a later commit finds it.
  if (made && DataEntryBarExists()) DataEntryBar_Update(feature);
  return made ? 1 : 0;
}

void OffsetFacesTool() {
  ShowFaceOptsFields({{kOffsetDistanceLabel, gOffsetDistance, DataEntryKind::kLength}}, OffsetDistanceEntered);
  if (FaceOptsPicksReady())
    while (ToolChanged == 0) OffsetFacesPass();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
}

void OffsetDistanceEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t interim) {
  ReadFaceOptsValue(texts[0], gOffsetDistance);
  // An interim text only changes the remembered distance; the feature waits for the commit.
  if (interim) return;
  ReeditLocalFeature(kOffsetSubtype, kOffsetDistanceUndoText,
                     [](SolidClass& feature) { RewriteFaceValues(feature, gOffsetDistance); });
}
