#include "cad_entities/solids/tools/CutoutTool.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidProfileCuts.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/PlacementPicks.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

double gCutoutDraft = 0.0;
double gAddOnDraft = 0.0;

namespace {

constexpr std::uint32_t kCutTargetPrompt = 1051, kCutProfilePrompt = 1052, kCutPointsPrompt = 1053;
constexpr std::uint32_t kAddTargetPrompt = 1045, kAddProfilePrompt = 1046, kAddToFacePointsPrompt = 1047,
                        kAddPointsPrompt = 1048, kEndFacePrompt = 5907;
constexpr std::uint32_t kCutUndo = 1050, kAddUndo = 1049;
constexpr std::uint32_t kProtrudeLabel = 1044;
constexpr std::uint8_t kProtrudeChoices = 21;
constexpr std::uint8_t kByDistance = 1, kUpToFace = 2;
constexpr short kPointsCursor = 87, kIdleCursor = 38;
constexpr int kLengthField = 3;
constexpr std::uint8_t kCutoutToolStateLink = 4, kInputLink = 1;
constexpr std::int16_t kNoFacePrompt = 3;
constexpr std::int16_t kProfileFeatureS1 = 4;

bool CutoutToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

void CutoutToolPrompt(std::uint32_t text) {
  const std::string shown = LanguageText(text);
  ShowStatusMessage(1, 0, shown.c_str());
}

void CutoutToolDeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

// One solid picked as the target; null when none was.
SolidClass* CutoutToolPickTarget(std::uint32_t prompt, SolidClass* last) {
  if (!gSelect) return nullptr;
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  request.RequiredCount = 1;
  request.MaxCount = 1;
  CutoutToolPrompt(prompt);
  if (last && !last->Header.Deleted) DataEntryBar_Update(last);
  if (!gSelect->SelectEntities(request, 1, 0) || gSelect->Count() == 0) return nullptr;
  auto* target = dynamic_cast<SolidClass*>(gSelect->SelList().front().Entity);
  // Left selected, the target would be taken as the profile by the pick
  // that follows.
  gSelect->DeselectAll(1);
  return target;
}

// The second of two points less the first; false when input ended first.
bool ReadDirection(std::uint32_t prompt, Pt3D* direction) {
  SetCursorIndex(kPointsCursor);
  CutoutToolPrompt(prompt);
  InputEvent event;
  event.Init(2, 2);
  event.GetInputEvent(kInputUntilMinimum);
  const bool read = !CutoutToolStopped() && event.count >= 2;
  if (read) *direction = event.GetPt(1) - event.GetPt(0);
  event.Destroy();
  SetCursorIndex(kIdleCursor);
  return read;
}

SolidClass* MakeFeature(EntData* target, const Pt3D& direction, EntData* profile, std::uint8_t subtype,
                        double draft, std::int32_t endFace) {
  if (!target || !profile || !(direction.Length() > 0)) {
    DiscardProfile(profile);
    return nullptr;
  }
  auto* feature = new (std::nothrow) SolidClass();
  if (!feature) {
    DiscardProfile(profile);
    return nullptr;
  }
  const bool cutout = subtype == kCutoutSubtype;
  const std::uint8_t kind = cutout ? LINK_SOLID_CUTOUT : LINK_SOLID_ADDON;
  feature->Header.SetSubType(subtype);
  LINK_AddLink(target, feature, kind, 0, kCutoutToolStateLink);
  LINK_AddLink(profile, feature, kind, 0, kInputLink);
  target->Draw(0);
  SolidData& d = feature->data;
  const Pt3D unit = direction.Normalized();
  d.params[0] = direction.Length();
  d.params[1] = draft;
  d.params[4] = unit.x, d.params[5] = unit.y, d.params[6] = unit.z;
  d.S1 = kProfileFeatureS1;
  if (!cutout) d.auxIndex = endFace;
  // The rebuild ends an add-on at the face its face reference names.
  if (!cutout && endFace > 0) d.auxId1 = endFace;
  const bool listed = gEntList && gEntList->Append(feature);
  if (!listed || !feature->Regenerate()) {
    target->Draw(1);
    LINK_RemoveLinks(feature, false, false);
    feature->Header.SetDeleted(2);
    if (!listed) delete feature;
    // No feature uses the profile made for it.
    DiscardProfile(profile);
    return nullptr;
  }
  if (gUndo) gUndo->BeginGroup(LanguageText(cutout ? kCutUndo : kAddUndo).c_str(), 0);
  CopyEntityAttributes(target, feature);
  target->UndoAction(5, 2);
  if (!profile->Header.IsType(EntKind::kText) && !profile->Header.IsType(EntKind::kSolid) && gUndoRecorder)
    gUndoRecorder->RecordCreate(profile, 0);
  feature->UndoAction(3, 0);
  if (gUndo) gUndo->CloseGroup();
  feature->SelectFeatureFaces();
  feature->Draw(1);
  (cutout ? gCutoutDraft : gAddOnDraft) = d.params[1];
  ShowExtrudeFields(d.params[0] * unit, d.params[1]);
  return feature;
}

void CutoutOnce(SolidClass*& last) {
  SolidClass* target = CutoutToolPickTarget(kCutTargetPrompt, last);
  if (!target) {
    CutoutToolDeselectAll();
    return;
  }
  CutoutToolPrompt(kCutProfilePrompt);
  EntData* profile = nullptr;
  std::int32_t faceId = 0;
  SelectRequest request;
  if (PickProfile(&request, &profile, &faceId, 1, 1)) {
    std::vector<EntData*> sources;
    LinkProfileSources(profile, &sources);
    Pt3D direction;
    const bool read = ReadDirection(kCutPointsPrompt, &direction);
    if (!read || CutoutToolStopped() || !(direction.Length() > 0))
      DiscardProfile(profile);
    else
      last = CutoutTool_Create(target, direction, profile);
  } else {
    DiscardProfile(profile);
  }
  CutoutToolDeselectAll();
}

std::uint8_t ProtrudeTypeOfLine() {
  StatusLine* line = GetStatusLine();
  double value = gProtrudeType;
  if (line) line->GetField(0, &value, nullptr);
  return value == kUpToFace ? kUpToFace : kByDistance;
}

}  // namespace

void CutoutTool() {
  ShowExtrudeFields(gExtrudeVector, gCutoutDraft);
  DataEntryBar_SetMode(kLengthField);
  DataEntryBar_SetHandler(CutoutTool_OnValues, 1);
  SolidClass* last = nullptr;
  do {
    CutoutOnce(last);
  } while (!CutoutToolStopped());
  DataEntryBar_SetHandler(nullptr, 1);
}

SolidClass* CutoutTool_Create(EntData* target, const Pt3D& direction, EntData* profile) {
  return MakeFeature(target, direction, profile, kCutoutSubtype, gCutoutDraft, -1);
}

SolidClass* AddOnTool_Create(EntData* target, const Pt3D& direction, EntData* profile, std::int32_t endFace) {
  return MakeFeature(target, direction, profile, kAddOnSubtype, gAddOnDraft, endFace > 0 ? endFace : 0);
}

void AddOnTool_SetupStatusLine() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  if (gProtrudeType != kByDistance && gProtrudeType != kUpToFace) gProtrudeType = kByDistance;
  line->Init();
  const std::string label = LanguageText(kProtrudeLabel);
  line->SetField(kStatusChoiceBox, 0, 1, gProtrudeType, kProtrudeChoices, "", label.c_str());
  line->ClearSelection();
  line->Draw();
}

short AddOnTool_Pick(EntData** target, EntData** profile, Pt3D* direction, std::int32_t* endFace) {
  if (!target || !profile || !direction || !endFace) return 0;
  *target = nullptr;
  *profile = nullptr;
  *direction = {0, 0, 1};
  *endFace = 0;
  short result = 0;
  SolidClass* solid = CutoutToolPickTarget(kAddTargetPrompt, nullptr);
  if (solid) {
    *target = solid;
    CutoutToolPrompt(kAddProfilePrompt);
    std::int32_t faceId = 0;
    SelectRequest request;
    if (PickProfile(&request, profile, &faceId, 1, 1)) {
      std::vector<EntData*> sources;
      LinkProfileSources(*profile, &sources);
      gProtrudeType = ProtrudeTypeOfLine();
      if (gProtrudeType == kUpToFace) {
        CutoutToolPrompt(kEndFacePrompt);
        *endFace = PickFaceOfSolid(solid, kNoFacePrompt);
      }
      Pt3D d;
      const bool read = !CutoutToolStopped() && ReadDirection(*endFace ? kAddToFacePointsPrompt : kAddPointsPrompt, &d);
      if (!read || CutoutToolStopped() || !(d.Length() > 0)) {
        DiscardProfile(*profile);
        *profile = nullptr;
      } else {
        *direction = d;
        result = 1;
      }
    } else {
      DiscardProfile(*profile);
      *profile = nullptr;
    }
  }
  CutoutToolDeselectAll();
  return CutoutToolStopped() ? 0 : result;
}

void AddOnTool() {
  ShowExtrudeFields(gExtrudeVector, gAddOnDraft);
  DataEntryBar_SetMode(kLengthField);
  DataEntryBar_SetHandler(AddOnTool_OnValues, 1);
  SolidClass* last = nullptr;
  do {
    AddOnTool_SetupStatusLine();
    if (last && !last->Header.Deleted) DataEntryBar_Update(last);
    EntData *target = nullptr, *profile = nullptr;
    Pt3D direction;
    std::int32_t endFace = 0;
    if (AddOnTool_Pick(&target, &profile, &direction, &endFace))
      last = AddOnTool_Create(target, direction, profile, endFace);
    gProtrudeType = ProtrudeTypeOfLine();
    StatusLine::PollFieldChange();
  } while (!CutoutToolStopped());
  if (StatusLine* line = GetStatusLine()) line->Clear();
  DataEntryBar_SetHandler(nullptr, 1);
}
