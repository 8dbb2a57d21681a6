#include "cad_entities/solids/tools/HoleTool.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/solids/FeaturePlacements.h"
#include "cad_entities/solids/HoleClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/BossTool.h"
#include "cad_entities/solids/tools/HolePass.h"
#include "cad_entities/solids/tools/HoleTexts.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "cad_entities/solids/tools/PlacementPicks.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kPlainForm = 0;
constexpr std::uint8_t kCounterboreForm = 1;
constexpr std::uint8_t kCountersinkForm = 2;
constexpr std::uint8_t kInnerEndField = 3;
constexpr std::uint8_t kOuterEndField = 4;
constexpr std::uint8_t kDirectionField = 5;
constexpr std::uint8_t kPlacementField = 6;
constexpr std::int16_t kUpToNext = 2;
constexpr std::int16_t kHoleToolUpToFace = 3;
constexpr std::uint32_t kHoleToolFacePicks = 0x4;
constexpr std::uint32_t kHoleToolBodyPicks = 0x20;
constexpr std::int16_t kMostPlacements = 1000;
constexpr std::uint8_t kInnerEndList = 20, kInnerEndListAtPoints = 76, kOuterEndList = 73;
constexpr std::uint8_t kHoleToolDirectionList = 25, kDirectionListAtPoints = 75, kPlacementList = 74;
constexpr std::uint8_t kCtrlCursor = 38;

using BarFn = void (*)(SolidClass*);

struct HoleMember {
  std::uint8_t subtype;
  HolePrompts prompts;
  BarFn bar;
  DataEntryBarHandler handler;
};

const HoleMember kMembers[] = {
    {212, kPlainHolePrompts, SetPlainHoleBarFields, PlainHoleValueHandler},
    {213, kCounterboreHolePrompts, ShowCounterboreFields, OnCounterboreValuesChanged},
    {214, kCountersinkHolePrompts, ShowCountersinkFields, OnCountersinkValuesChanged},
};

std::uint8_t SavedCursor = kDefaultToolCursor;
std::int16_t SavedSnapCandidate = 0;

bool CircleCentre(EntData* entity, Pt3D* centre) {
  auto* circle = dynamic_cast<CircleClass*>(entity);
  return circle && circle->GetCenter(centre);
}

double FieldValue(std::uint8_t field) {
  double value = 0;
  if (gStatusLine) gStatusLine->GetField(field, &value, nullptr);
  return value;
}

std::int16_t StoredChoice(double shown, std::int16_t fallback) {
  if (!std::isfinite(shown) || shown < 1 || shown > 32767) return fallback;
  return static_cast<std::int16_t>(shown - 1);
}

// A typed length or angle: its size; false for text that is no number.
bool HoleToolReadSize(const char* text, double& value) {
  double read = 0;
  if (!ReadToolValue(text, read)) return false;
  value = std::fabs(read);
  return true;
}

void SetBar(const std::vector<std::uint32_t>& labels, const std::vector<double>& values,
            const std::vector<std::uint8_t>& kinds) {
  if (!DataEntryBarExists()) return;
  std::vector<std::string> texts;
  for (std::uint32_t id : labels) texts.push_back(LanguageText(id));
  std::vector<const char*> pointers;
  for (const std::string& t : texts) pointers.push_back(t.c_str());
  DataEntryBar_SetFields(static_cast<int>(values.size()), pointers.data(), values.data(), kinds.data());
}

SolidClass* EditedHole() {
  if (gEditedFeature) return gEditedFeature;
  return dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
}

// The fields common to the three bars: depth, outer depth, diameter, taper;
// then the two counter fields; the offset last.
void ReadCommon(const DataEntryTexts& texts, int first) {
  HoleSettings& v = HoleValues();
  HoleToolReadSize(texts[first], v.depth);
  HoleToolReadSize(texts[first + 1], v.outerDepth);
  double diameter = 0;
  if (HoleToolReadSize(texts[first + 2], diameter)) v.radius = diameter / 2;
  HoleToolReadSize(texts[first + 3], v.taper);
}

void ReadOffset(const DataEntryTexts& texts, int field) {
  if (gHoleLocType == 1) ReadToolValue(texts[field], HoleValues().startOffset);
}

// The pick of one solid with a face (none with the direction by points).
SolidClass* PickSolid(const HolePrompts& prompts, std::int32_t& faceId) {
  if (!gSelect) return nullptr;
  SelectRequest request = gSelect->Mask;
  const bool byPoints = gHoleDirType == kDirectionByPoints;
  request.PickFlags = byPoints ? kHoleToolBodyPicks : kHoleToolFacePicks;
  request.MaxCount = 1;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  const bool again = HoleFamily().lastHole != nullptr;
  ShowStatusText(1, static_cast<int>(byPoints ? (again ? prompts.againByPoints : prompts.firstByPoints)
                                              : (again ? prompts.again : prompts.first)));
  gSelect->DeselectAll(1);
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return nullptr;
  const PickRecord& pick = gSelect->SelList()[0];
  faceId = byPoints || pick.Hits.empty() ? -1 : pick.Hits[0];
  return dynamic_cast<SolidClass*>(pick.Entity);
}

// Point entities picked as placements, in pick order.
std::vector<Pt3D> PickPlacementPoints() {
  std::vector<Pt3D> points;
  if (!gSelect) return points;
  SelectRequest request = gSelect->Mask;
  request.MaxCount = kMostPlacements;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kPoint] = 1;
  ShowStatusText(1, static_cast<int>(kPickPointsPrompt));
  gSelect->DeselectAll(1);
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged) return points;
  for (const PickRecord& pick : gSelect->SelList())
    if (pick.Entity) points.push_back(PlacementLocation(pick.Entity));
  return points;
}

// One pass: the pick, the placements and the feature they build.
std::int16_t HolePassOnce(const HoleMember& member, SolidClass*& hole) {
  if (hole && DataEntryBarExists()) DataEntryBar_Update(hole);
  std::int32_t faceId = -1;
  SolidClass* solid = PickSolid(member.prompts, faceId);
  if (!solid) return -1;
  HoleFamilyState& family = HoleFamily();
  family.lastFaceId = faceId;
  family.lastSolid = solid;
  ShowStatusText(1, static_cast<int>(member.prompts.place));
  FeaturePass pass;
  pass.subtype = member.subtype;
  pass.solid = solid;
  pass.faceId = faceId;
  pass.directionMode = gHoleDirType;
  pass.placementMode = gHoleLocType == 1 ? 1 : 0;
  if (pass.placementMode == 1) {
    pass.points = PickPlacementPoints();
    AskDirection(&pass.direction, 0, gHoleDirType);
  } else {
    Pt3D point;
    double u = 0, v = 0;
    if (FacePlacementPoint(solid, faceId, gHoleDirType, &point, &u, &v, 0, &pass.direction)) pass.points.push_back(point);
  }
  if (pass.points.empty() || ToolChanged) return -1;
  std::int16_t inner = StoredChoice(FieldValue(kInnerEndField), gHoleThruType);
  // The shorter list of point placements has no up-to-next entry.
  if (pass.placementMode == 1 && inner == kUpToNext) inner = kHoleToolUpToFace;
  const std::int16_t outer = StoredChoice(FieldValue(kOuterEndField), gHoleOptType);
  pass.innerEnd = inner >= 0 && inner <= 3 ? inner : 0;
  pass.outerEnd = outer >= 0 && outer <= 3 ? outer : 0;
  if (pass.innerEnd == kHoleToolUpToFace) pass.innerTarget = PickFaceOfSolid(solid, 1);
  if (pass.outerEnd == kHoleToolUpToFace && !ToolChanged) pass.outerTarget = PickFaceOfSolid(solid, 2);
  if (ToolChanged) return -1;
  SolidClass* made = BuildFeaturePass(pass);
  if (!made) return 0;
  hole = made;
  family.lastHole = made;
  member.bar(made);
  return 1;
}

void RunMember(const HoleMember& member) {
  member.bar(nullptr);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(member.handler, 1);
  ForgetLastHole();
  if (globals) globals->SetControlKeyHook(HoleCtrlHook);
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    SolidClass* hole = nullptr;
    while (ToolChanged == 0) {
      HolePassOnce(member, hole);
      if (gSelect) gSelect->DeselectAll(1);
    }
  }
  if (globals) globals->SetControlKeyHook(nullptr);
  ForgetLastHole();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
}

}  // namespace

std::int16_t HolePass(std::uint8_t form, SolidClass*& hole) {
  return HolePassOnce(kMembers[form <= kCountersinkForm ? form : kPlainForm], hole);
}

void PlainHoleTool() { RunMember(kMembers[kPlainForm]); }
void CounterboreHoleTool() { RunMember(kMembers[kCounterboreForm]); }
void CountersinkHoleTool() { RunMember(kMembers[kCountersinkForm]); }

void ApplyHoleStatusChoice(std::uint8_t field, double number) {
  switch (field) {
    case kInnerEndField: gHoleThruType = StoredChoice(number, gHoleThruType); break;
    case kOuterEndField: gHoleOptType = StoredChoice(number, gHoleOptType); break;
    case kDirectionField: gHoleDirType = StoredChoice(number, gHoleDirType); break;
    case kPlacementField:
      gHoleLocType = StoredChoice(number, gHoleLocType);
      HoleFamily().locationChanged = true;
      break;
    default: LastHoleSelect = field <= kCountersinkForm ? field : kPlainForm; break;
  }
}

void SetupHoleStatusLine() {
  if (LastHoleSelect > kCountersinkForm) LastHoleSelect = kPlainForm;
  HoleFamilyState& family = HoleFamily();
  std::uint8_t innerList = kInnerEndList;
  if (gHoleLocType == 1) {
    if (gHoleThruType == kHoleToolUpToFace) gHoleThruType = kUpToNext;
    innerList = kInnerEndListAtPoints;
  } else if (family.locationChanged && gHoleThruType == kUpToNext) {
    gHoleThruType = kHoleToolUpToFace;
  }
  family.locationChanged = false;
  double shownDirection = gHoleDirType + 1;
  std::uint8_t directionList = kHoleToolDirectionList;
  if (gHoleLocType == 1) {
    shownDirection = 1;
    directionList = kDirectionListAtPoints;
    gHoleDirType = kDirectionByPoints;
  }
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  line.PressedField = LastHoleSelect;
  const std::string plain = LanguageText(kPlainHoleHelp), bored = LanguageText(kCounterboreHoleHelp),
                    sunk = LanguageText(kCountersinkHoleHelp);
  line.SetField(kStatusIconButton, 0, 1, kPlainHolePicture, 0, "", plain.c_str());
  line.SetField(kStatusIconButton, 1, 1, kCounterboreHolePicture, 0, "", bored.c_str());
  line.SetField(kStatusIconButton, 2, 1, kCountersinkHolePicture, 0, "", sunk.c_str());
  const std::string inner = LanguageText(kInnerEndLabel), outer = LanguageText(kOuterEndLabel),
                    direction = LanguageText(kDirectionLabel), placement = LanguageText(kPlacementLabel);
  line.SetField(kStatusChoiceBox, kInnerEndField, 1, gHoleThruType + 1, innerList, inner.c_str(), inner.c_str());
  line.SetField(kStatusChoiceBox, kOuterEndField, 1, gHoleOptType + 1, kOuterEndList, outer.c_str(), outer.c_str());
  line.SetField(kStatusChoiceBox, kDirectionField, 1, shownDirection, directionList, direction.c_str(),
                direction.c_str());
  line.SetField(kStatusChoiceBox, kPlacementField, 1, gHoleLocType + 1, kPlacementList, placement.c_str(),
                placement.c_str());
  line.ClearSelection();
  line.Draw();
}

void HoleToolLoop() {
  SetCircleCentreHook(CircleCentre);
  SetupHoleStatusLine();
  for (;;) {
    switch (LastHoleSelect) {
      case kCounterboreForm: CounterboreHoleTool(); break;
      case kCountersinkForm: CountersinkHoleTool(); break;
      default: PlainHoleTool(); break;
    }
    if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
    if (ToolChanged) break;
    if (gStatusLine) {
      const std::uint8_t field = gStatusLine->PressedField;
      ApplyHoleStatusChoice(field, field >= kInnerEndField ? FieldValue(field) : 0);
    }
    SetupHoleStatusLine();
  }
  if (gStatusLine) gStatusLine->Clear();
}

void SetPlainHoleBarFields(SolidClass* hole) {
  const HoleSettings& v = HoleValues();
  Pt3D at{0, 0, 0};
  if (hole && hole->HasPoints()) hole->GetPts(&at, 0);
  std::vector<std::uint32_t> labels{134, 135, 136, kDepthLabel, kOuterDepthLabel, kDiameterLabel, kTaperLabel};
  std::vector<double> values{at.x, at.y, at.z,
                             hole ? hole->data.params[1] : v.depth,
                             hole ? hole->data.params[8] : v.outerDepth,
                             2 * (hole ? hole->data.params[0] : v.radius),
                             hole ? hole->data.params[2] : v.taper};
  std::vector<std::uint8_t> kinds{DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ,
                                  DataEntryKind::kLength, DataEntryKind::kLength, DataEntryKind::kLength,
                                  DataEntryKind::kAngle};
  if (gHoleLocType == 1) {
    labels.push_back(kOffsetLabel);
    values.push_back(hole ? hole->data.params[7] : v.startOffset);
    kinds.push_back(DataEntryKind::kLength);
  }
  SetBar(labels, values, kinds);
}

namespace {
void CounterFields(SolidClass* hole, bool sunk) {
  const HoleSettings& v = HoleValues();
  std::vector<std::uint32_t> labels{kDepthLabel, kOuterDepthLabel, kDiameterLabel, kTaperLabel};
  std::vector<double> values{hole ? hole->data.params[1] : v.depth, hole ? hole->data.params[8] : v.outerDepth,
                             2 * (hole ? hole->data.params[0] : v.radius), hole ? hole->data.params[2] : v.taper};
  std::vector<std::uint8_t> kinds{DataEntryKind::kLength, DataEntryKind::kLength, DataEntryKind::kLength,
                                  DataEntryKind::kAngle};
  if (sunk) {
    labels.insert(labels.end(), {kCountersinkDiameterLabel, kCountersinkAngleLabel});
    values.insert(values.end(), {2 * (hole ? hole->data.params[3] : v.countersinkRadius),
                                 hole ? hole->data.params[4] : v.countersinkAngle});
    kinds.insert(kinds.end(), {DataEntryKind::kLength, DataEntryKind::kAngle});
  } else {
    labels.insert(labels.end(), {kCounterboreDepthLabel, kCounterboreDiameterLabel});
    values.insert(values.end(), {hole ? hole->data.params[4] : v.counterboreDepth,
                                 2 * (hole ? hole->data.params[3] : v.counterboreRadius)});
    kinds.insert(kinds.end(), {DataEntryKind::kLength, DataEntryKind::kLength});
  }
  if (gHoleLocType == 1) {
    labels.push_back(kOffsetLabel);
    values.push_back(hole ? hole->data.params[7] : v.startOffset);
    kinds.push_back(DataEntryKind::kLength);
  }
  SetBar(labels, values, kinds);
}
}  // namespace

void ShowCounterboreFields(SolidClass* hole) { CounterFields(hole, false); }
void ShowCountersinkFields(SolidClass* hole) { CounterFields(hole, true); }

std::int16_t ApplyHoleEdit(SolidClass* hole, std::uint32_t undoText, const Pt3D* newPlace) {
  if (!hole) return 0;
  FeaturePass values;
  values.subtype = hole->Header.SubType;
  values.directionMode = hole->data.S1;
  values.direction = hole->data.yDir;
  values.innerEnd = hole->data.S4;
  values.outerEnd = hole->data.S3;
  values.innerTarget = hole->data.auxValue;
  values.outerTarget = hole->data.auxId1;
  values.placementMode = static_cast<std::uint8_t>(hole->data.S6 == 1 ? 1 : 0);
  return ApplyFeatureEdit(hole, values, undoText, newPlace);
}

void PlainHoleValueHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t changed,
                           std::int16_t flag) {
  ReadCommon(texts, 3);
  ReadOffset(texts, 7);
  if (flag) return;
  const bool moved = changed <= 2;
  // A face picked and its placement not yet clicked: the point typed places
  // the new hole there.
  if (moved) {
    Pt3D typed;
    if (SolidClass* last = EditedHole()) last->GetPts(&typed, 0);
    double* parts[] = {&typed.x, &typed.y, &typed.z};
    for (int i = 0; i < 3; ++i) ReadToolValue(texts[i], *parts[i]);
    if (OfferTypedPlacement(typed)) return;
  }
  SolidClass* hole = EditedHole();
  if (!hole) return;
  Pt3D place;
  if (moved) {
    Pt3D typed;
    hole->GetPts(&typed, 0);
    double* parts[] = {&typed.x, &typed.y, &typed.z};
    for (int i = 0; i < 3; ++i) ReadToolValue(texts[i], *parts[i]);
    if (!PlaceOnFeatureFace(hole, typed, place)) {
      ShowMessageBox(kMessageBoxInformation, LanguageText(kOffFaceText).c_str(), LanguageText(kOffFaceTitle).c_str());
      return;
    }
  }
  ApplyHoleEdit(hole, kEditHoleUndo, moved ? &place : nullptr);
}

void OnCounterboreValuesChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  ReadCommon(texts, 0);
  HoleSettings& v = HoleValues();
  HoleToolReadSize(texts[4], v.counterboreDepth);
  double diameter = 0;
  if (HoleToolReadSize(texts[5], diameter)) v.counterboreRadius = diameter / 2;
  ReadOffset(texts, 6);
  if (!flag) ApplyHoleEdit(EditedHole(), kEditCounterboreUndo);
}

void OnCountersinkValuesChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  ReadCommon(texts, 0);
  HoleSettings& v = HoleValues();
  double diameter = 0;
  if (HoleToolReadSize(texts[4], diameter)) v.countersinkRadius = diameter / 2;
  HoleToolReadSize(texts[5], v.countersinkAngle);
  ReadOffset(texts, 6);
  if (!flag) ApplyHoleEdit(EditedHole(), kEditCountersinkUndo);
}

bool BindHoleFeatureToBar(SolidClass* feature) {
  if (!feature) return false;
  const std::uint8_t subtype = feature->Header.SubType;
  BarFn bar = nullptr;
  DataEntryBarHandler handler = nullptr;
  for (const HoleMember& member : kMembers)
    if (member.subtype == subtype) bar = member.bar, handler = member.handler;
  if (subtype == 215) bar = SetBossBarFields, handler = OnBossValuesChanged;
  if (!bar) return false;
  gEditedFeature = feature;
  bar(feature);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(handler, 1);
  return true;
}

short HoleCtrlHook(short) {
  HoleFamilyState& family = HoleFamily();
  if (!globals) return 1;
  if (globals->CtrlDownTime == -1) return 1;
  if (globals->CtrlDownTime == family.ctrlStamp || !family.lastHole) return 1;
  family.ctrlStamp = globals->CtrlDownTime;
  globals->SetControlKeyHook(nullptr);
  if (family.ctrlReleased) {
    SavedCursor = kDefaultToolCursor;
    SavedSnapCandidate = gSCData ? gSCData->IsFlagSet(5) : 0;
    family.ctrlReleased = false;
  }
  SetToolCursorMode(1, kCtrlCursor, 0);
  if (gSCData) gSCData->SetOn(0, 1);
  const HolePrompts& prompts =
      family.bossMode ? kBossPrompts : kMembers[LastHoleSelect <= kCountersinkForm ? LastHoleSelect : 0].prompts;
  ShowStatusText(4, static_cast<int>(prompts.place));
  AddHolePlacements();
  globals->SetControlKeyHook(HoleCtrlHook);
  return 1;
}

short AddHolePlacementsHook(short) {
  HoleFamilyState& family = HoleFamily();
  if (!globals) return 0;
  if (globals->CtrlDownTime == -1 || globals->CtrlDownTime == 0) {
    family.placementsDone = true;
    if (gSCData) gSCData->SetOn(0, 0);
    SetToolCursorMode(1, SavedCursor, 0);
    if (gSCData) gSCData->SetFlag(5, SavedSnapCandidate, 1);
    family.ctrlReleased = true;
  } else if (globals->CtrlDownTime != family.ctrlStamp) {
    family.ctrlStamp = globals->CtrlDownTime;
    family.placementsDone = false;
  }
  return 0;
}

void AddHolePlacements() {
  HoleFamilyState& family = HoleFamily();
  if (globals) globals->SetControlKeyHook(AddHolePlacementsHook);
  family.ctrlStamp = -2;
  family.placementsDone = false;
  while (!ToolChanged && !family.placementsDone) {
    std::array<Pt3D, 2> points{};
    int count = 1;
    short button = 0;
    ToolTracking(&count, points, 2, &button, 0, nullptr);
    if (ToolChanged || family.placementsDone) break;
    if (count < 1) continue;
    Pt3D point = points[0];
    if (gSCData) point = gSCData->GetPoint();
    AddPlacementToLastHole(point);
  }
}
