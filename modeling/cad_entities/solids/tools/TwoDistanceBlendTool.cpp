/*
 * Builds two kinds of blend on a picked solid: edges with two distances, and the edges meeting at
 * a corner with one radius. Both tools loop over Pass, which selects on solids and hands the picks
 * to a builder; the builder fills a new feature from SolidTools() and finishes it through
 * CreateFeatureSolid. The feature then goes to the data-entry bar, where BoundFeature finds it for
 * later typed values and Ctrl flips. The bar handlers write the same SolidTools() values, so a
 * typed number serves the next blend as well as the existing one.
 */
#include "cad_entities/solids/tools/TwoDistanceBlendTool.h"

#include <cmath>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "acis/BlendEdgeQueries.h"
#include "acis/EdgeFaceIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFillet.h"
#include "cad_entities/solids/tools/BlendPicks.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/EdgeOrientation.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

constexpr std::uint8_t kFilletSubtype = 235;
constexpr std::uint8_t kCornerSubtype = 222;
constexpr int kSecondValueCode = 2;
constexpr double kEllipticalSection = 0.5;
constexpr double kSmallest = 1e-6;
constexpr double kFlipSet = 0.0001;
constexpr std::uint32_t kTwoDistanceBlendToolEdgesAndFaces = 0x2 | 0x4;
constexpr std::uint32_t kTwoDistanceBlendToolVertices = 0x1;
constexpr std::int16_t kTwoDistanceBlendToolMostPicks = 1000;

// The value of a typed field, non-negative; false for text that is no number.
bool TwoDistanceBlendToolReadNonNegative(const char* text, double& value) {
  double read = 0;
  if (!ReadToolValue(text, read)) return false;
  value = std::fabs(read);
  return true;
}

SolidClass* BoundFeature() {
  return dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
}

// Pass uses gSelect without a check, so both tools call this first and just wait for a tool change
// when it fails.
bool PickInput() {
  const PickLoopHooks hooks = GetPickLoopHooks();
  return gSelect && hooks.nextEvent && hooks.dragRect;
}

// One pick pass: the request for solids only, the prompt, the build.
short Pass(std::uint32_t pickFlags, std::uint32_t prompt, short (*build)(std::span<const PickRecord>)) {
  SelectRequest request = gSelect->Mask;
  request.PickFlags = pickFlags;
  request.MaxCount = kTwoDistanceBlendToolMostPicks;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  ShowStatusText(1, static_cast<int>(prompt));
  gSelect->SelectEntities(request, 0, 0);
  // The result is -1 for no pick or a tool change, 1 for a built blend and 0 for a failed build;
  // only the failed build clears the selection here.
  if (ToolChanged || gSelect->Count() == 0) return -1;
  if (build(gSelect->SelList())) return 1;
  gSelect->DeselectAll(1);
  return 0;
}

void ShowTwoDistances(double first, double second) {
  if (!DataEntryBarExists()) return;
  const std::string firstLabel = LanguageText(kTwoDistanceFirstLabel);
  const std::string secondLabel = LanguageText(kTwoDistanceSecondLabel);
  const char* labels[] = {firstLabel.c_str(), secondLabel.c_str()};
  const double values[] = {first, second};
  const std::uint8_t kinds[] = {DataEntryKind::kLength, DataEntryKind::kLength};
  DataEntryBar_SetFields(2, labels, values, kinds);
}

short TwoDistanceBlendToolFinish(SolidClass* feature, EntData* target, std::uint8_t subtype) {
  if (!CreateFeatureSolid(feature, target, nullptr, subtype, LINK_SOLID_FILLET)) return 0;
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  return 1;
}

}  // namespace

short WriteTwoDistanceBlendRecords(EntData* target, SolidClass* feature, std::span<const PickRecord> picks) {
  if (!target || !feature) return 0;
  // A set, so an edge reached twice is written once: picking edge 7 and a face with edges 3, 7 and
  // 9 gives records for 3, 7 and 9, in that order.
  std::set<int> ids;
  CollectPickedEdgeIds(picks, target, ids, false);
  // The id -1 names no edge; picks that gave nothing else leave the set empty, and the call fails
  // before a record is written.
  ids.erase(-1);
  if (ids.empty()) return 0;
  std::map<int, bool> reversed;
  // Run over the whole set before the loop, since the edges are to run head to tail and that
  // cannot be settled one edge at a time.
  OrientFeatureEdges(target, ids, reversed);
  const SolidToolState& tools = SolidTools();
  for (int id : ids) {
    int face1 = -1, face2 = -1;
    GetEntityEdgeFaceIds(target, id, &face1, &face2);
    SetBlendEdge(feature, id, face1, face2, tools.chainDist, tools.smoothChain);
    feature->SetFeatureParam(kSecondValueCode, id, 0, tools.chainDist2);
    // An id missing from the map reads as false here, since operator[] adds a missing key with
    // that value.
    feature->SetFeatureFlag(id, reversed[id] ? 1 : 0);
  }
  return 1;
}

short CreateTwoDistanceBlend(std::span<const PickRecord> picks) {
  if (picks.empty() || !picks[0].Entity) return 0;
  EntData* target = picks[0].Entity;
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return 0;
  if (!WriteTwoDistanceBlendRecords(target, feature, picks)) {
    delete feature;
    return 0;
  }
  SolidData& d = feature->data;
  d.S2 = 0;
  d.S3 = SolidTools().remoteInts;
  d.params[0] = SolidTools().chainDist;
  // The second distance is kept in the records, under code 2; this slot starts at 0 and takes the
  // second value only when SetTwoDistances edits the blend.
  d.params[1] = 0;
  d.params[2] = kEllipticalSection;
  if (SolidTools().smoothChain) {
    std::vector<int> chain;
    CollectSmoothChainIds(target, 1, picks[0].FirstHit(), &chain);
  }
  return TwoDistanceBlendToolFinish(feature, target, kFilletSubtype);
}

short CreateCornerBlend(std::span<const PickRecord> picks) {
  if (picks.empty() || !picks[0].Entity) return 0;
  EntData* target = picks[0].Entity;
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return 0;
  if (!BlendCornerEdges(target, feature, picks[0].HitPoints[0], SolidTools().chainDist)) {
    delete feature;
    return 0;
  }
  feature->data.params[0] = SolidTools().chainDist;
  feature->data.S3 = SolidTools().remoteInts;
  return TwoDistanceBlendToolFinish(feature, target, kCornerSubtype);
}

short FlipBlendSides(SolidClass* feature) {
  if (!feature) return 0;
  return ApplyFeatureChange(feature, LanguageText(kFlipSidesUndoText).c_str(), [](SolidClass& s) {
    // A toggle by tolerance: a stored value under 0.0001 in size counts as 0 and becomes 1, and 1
    // becomes 0, so two flips restore the side.
    s.data.params[6] = std::fabs(s.data.params[6]) < kFlipSet ? 1 : 0;
  });
}

short FlipBlendSidesHook(short state) {
  if (!globals || !globals->CtrlTapped(state)) return 0;
  SolidClass* feature = BoundFeature();
  // The bar may still hold a feature that is no longer selected; the tap then does nothing.
  if (!feature || !gSelect || !gSelect->Contains(feature)) return 0;
  if (!FlipBlendSides(feature)) return 0;
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  return 1;
}

void SetTwoDistanceBarFields() { ShowTwoDistances(SolidTools().chainDist, SolidTools().chainDist2); }

// The subtype alone does not settle it, as the start-and-end blend in VariableBlendTools.cpp also
// uses 235; IsTwoDistanceFillet makes the finer test.
bool IsTwoDistanceBlend(const SolidClass& blend) {
  return blend.Header.SubType == kFilletSubtype && IsTwoDistanceFillet(blend);
}

// The blend must not be null. The second value starts as the first, so a blend without records and
// with 0.25 in params[0] shows 0.25 twice. Reading the front record is enough for this tool's
// blends, as it gives the same second distance to each record.
void ShowTwoDistanceBlendFields(SolidClass* blend) {
  double second = blend->data.params[0];
  if (const std::vector<SolidFeature>* records = blend->FeatureRecords(); records && !records->empty()) {
    std::int32_t unused = 0;
    records->front().GetParam(kSecondValueCode, &unused, &second);
  }
  ShowTwoDistances(blend->data.params[0], second);
}

void SetCornerBlendBarFields() {
  if (!DataEntryBarExists()) return;
  const std::string radius = LanguageText(kBlendRadiusLabel);
  const char* labels[] = {radius.c_str()};
  const double values[] = {SolidTools().chainDist};
  const std::uint8_t kinds[] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, labels, values, kinds);
}

void TwoDistanceBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double first = 0, second = 0;
  // Both texts must read as numbers and both must reach the minimum before either is stored, so
  // the pair never changes by half: -0.5 and 0.25 are taken as 0.5 and 0.25, but 0 and 0.25 are
  // dropped together.
  if (!TwoDistanceBlendToolReadNonNegative(texts[0], first) || !TwoDistanceBlendToolReadNonNegative(texts[1], second)) return;
  if (first < kSmallest || second < kSmallest) return;
  SolidTools().chainDist = first;
  SolidTools().chainDist2 = second;
  if (flag) return;
  SolidClass* feature = gEditedFeature;
  if (!feature) feature = BoundFeature();
  if (feature) SetTwoDistances(feature, first, second);
}

short SetTwoDistances(SolidClass* feature, double first, double second) {
  return ApplyFeatureChange(feature, LanguageText(kBlendEditText).c_str(), [first, second](SolidClass& s) {
    // The values go to the feature and to every record because both are read back:
    // ShowTwoDistanceBlendFields takes the first from params[0] and the second from the front
    // record.
    s.data.params[0] = first;
    s.data.params[1] = second;
    if (std::vector<SolidFeature>* records = s.FeatureRecords()) {
      for (SolidFeature& record : *records) {
        record.SetParam(1, 0, first);
        record.SetParam(kSecondValueCode, 0, second);
      }
    }
  });
}

void CornerBlendBarHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double radius = 0;
  if (!TwoDistanceBlendToolReadNonNegative(texts[0], radius) || radius < kSmallest) return;
  // Stored before the edit below, whose call carries no radius of its own.
  SolidTools().chainDist = radius;
  if (flag) return;
  if (SolidClass* feature = BoundFeature()) ApplyBlendEdit(feature, LanguageText(kBlendEditText).c_str());
}

void TwoDistanceBlendTool() {
  if (globals) globals->SetControlKeyHook(BlendOptionsHook);
  SetTwoDistanceBarFields();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(TwoDistanceBarHandler, 0);
  if (!PickInput()) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) {
      // Asked anew on each pass, because a blend built by the last pass may now be bound; Ctrl
      // then flips its sides instead of running the options hook, and the prompt changes with it.
      const bool bound = BoundFeature() != nullptr;
      if (bound && globals) globals->SetControlKeyHook(FlipBlendSidesHook);
      Pass(kTwoDistanceBlendToolEdgesAndFaces, bound ? kTwoDistanceFlipPrompt : kTwoDistancePrompt, CreateTwoDistanceBlend);
    }
  }
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 0);
  if (gSelect) gSelect->DeselectAll(1);
  if (globals) globals->SetControlKeyHook(nullptr);
}

void CornerBlendTool() {
  if (globals) globals->SetControlKeyHook(nullptr);
  SetCornerBlendBarFields();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(CornerBlendBarHandler, 0);
  // This is shared tool state and is not restored when the tool ends, so other tools find it off
  // until it is set again.
  SolidTools().smoothChain = 0;
  if (!PickInput()) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) Pass(kTwoDistanceBlendToolVertices, kCornerBlendPrompt, CreateCornerBlend);
  }
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 0);
  if (gSelect) gSelect->DeselectAll(1);
  if (globals) globals->SetControlKeyHook(nullptr);
}
