/*
 * Chooses the data-entry fields and handler that fit a selected solid, so that typed values change
 * the feature behind the picked face. The solid is first swapped for that feature, then tried
 * against profile solids, blocks, the special blends and finally a table by subtype. Except for
 * profile solids and blocks, which their own tools bind, gEditedFeature is set before the fields
 * are filled and the handler attached.
 */
#include "cad_entities/solids/tools/SolidFeatureEdit.h"

#include <cstdint>

#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidProfileCuts.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/CutoutTool.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/TwoDistanceBlendTool.h"
#include "cad_entities/solids/tools/VariableBlendTools.h"
#include "misc/DataEntryBar.h"

namespace {

constexpr short kFaceIds = 1;

// Ties a subtype to the function that shows its values, the handler for typed ones and the field
// made current.
struct FeatureBar {
  std::uint8_t subtype;
  void (*fill)(SolidClass* feature);
  DataEntryBarHandler handler;
  int currentField;
};

constexpr FeatureBar kFeatureBars[] = {
    {235, SetConstBlendBarFields, ConstBlendBarHandler, 0},
    {211, EditChamferFeature, ChamferValueEntered, 0},
    {212, SetPlainHoleBarFields, PlainHoleValueHandler, 4},
    {213, ShowCounterboreFields, OnCounterboreValuesChanged, 4},
    {214, ShowCountersinkFields, OnCountersinkValuesChanged, 4},
};

// The feature of the face the first record hit on the solid; the solid
// itself for any other record, or when no feature holds the face.
SolidClass* PickedFeature(SolidClass* solid) {
  if (!gSelect || gSelect->Count() == 0) return solid;
  const PickRecord& first = gSelect->SelList()[0];
  if (first.Entity != solid || first.Kind != kHitFaces || first.HitCount <= 0) return solid;
  EntData* found = nullptr;
  if (!FindFeatureSolid(solid, first.FirstHit(), &found, kFaceIds)) return solid;
  // A found entity that is no SolidClass falls back to the whole solid.
  auto* feature = dynamic_cast<SolidClass*>(found);
  return feature ? feature : solid;
}

}  // namespace

// From here on the feature stands in for the solid, so every later test looks at the feature's
// subtype and not at that of the solid passed in.
bool EditSolidFeature(SolidClass* solid) {
  if (!solid) return false;
  solid = PickedFeature(solid);
  const std::uint8_t subtype = solid->Header.SubType;
  if (subtype == kExtrudeSubtype || subtype == kCutoutSubtype || subtype == kAddOnSubtype)
    return BindProfileSolidToBar(solid);
  if (PrimitiveFamily(subtype) == primitive_subtypes::kBlock) {
    BlockTool_EditSelected(solid);
    // The block tool returns no result that is used here, so success is read from which block it
    // now holds.
    return BlockTool_EditedBlock() == solid;
  }
  // This test and the next look at the solid itself and come before the table, so a blend they
  // accept never reaches the plain subtype rows.
  if (IsTwoDistanceBlend(*solid)) {
    gEditedFeature = solid;
    ShowTwoDistanceBlendFields(solid);
    DataEntryBar_SetHandler(TwoDistanceBarHandler, 1);
    DataEntryBar_SetMode(0);
    return true;
  }
  // The returned handler doubles as the answer: null means no variable blend, and the search goes
  // on.
  if (const DataEntryBarHandler handler = ShowVariableBlendFields(*solid)) {
    gEditedFeature = solid;
    DataEntryBar_SetHandler(handler, 1);
    DataEntryBar_SetMode(0);
    return true;
  }
  for (const FeatureBar& bar : kFeatureBars) {
    if (bar.subtype != subtype) continue;
    gEditedFeature = solid;
    bar.fill(solid);
    DataEntryBar_SetHandler(bar.handler, 1);
    DataEntryBar_SetMode(bar.currentField);
    return true;
  }
  return false;
}
