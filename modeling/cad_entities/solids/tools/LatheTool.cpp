#include "cad_entities/solids/tools/LatheTool.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

double gLatheAngle = 360.0;
double gLatheDraft = 0.0;

namespace {

constexpr std::uint8_t kLatheSubtype = 1;
constexpr std::uint32_t kAngleLabel = 1040, kDraftLabel = 1030;
constexpr std::uint32_t kProfilePrompt = 1041, kAxisPrompt = 1042;
constexpr std::uint32_t kLatheToolCreateUndo = 1043, kLatheToolModifyUndo = 1039;
constexpr std::uint32_t kFullTurnDraftText = 1037, kFullTurnDraftTitle = 1038;
constexpr std::uint8_t kAngleKind = 4;
constexpr double kLeastAngle = 0.0001;

bool LatheToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

void LatheToolPrompt(std::uint32_t text) {
  const std::string shown = LanguageText(text);
  ShowStatusMessage(1, 0, shown.c_str());
}

void LatheToolDeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

void ShowAngles(const std::uint8_t* kinds) {
  static constexpr std::uint8_t kKinds[2] = {kAngleKind, kAngleKind};
  const std::string angle = LanguageText(kAngleLabel), draft = LanguageText(kDraftLabel);
  const char* labels[2] = {angle.c_str(), draft.c_str()};
  const double values[2] = {gLatheAngle, gLatheDraft};
  DataEntryBar_SetFields(2, labels, values, kinds ? kinds : kKinds);
}

// The line the profile turns about; null when the pick gave none.
EntData* PickAxis() {
  if (!gSelect) return nullptr;
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kLine, kFilterOnly);
  LatheToolPrompt(kAxisPrompt);
  if (!gSelect->SelectEntities(request, 1, 0) || gSelect->Count() == 0) return nullptr;
  EntData* axis = gSelect->SelList().front().Entity;
  return axis && axis->Header.IsType(EntKind::kLine) ? axis : nullptr;
}

// Makes, links and rebuilds the lathe; recorded as one undo group with a
// profile the pick created. Null when it could not be built: the profile
// is then discarded and the solid unlinked and marked deleted.
SolidClass* CreateLathe(EntData* profile, EntData* axis, std::int32_t faceId) {
  auto* solid = new (std::nothrow) SolidClass();
  if (!solid) {
    DiscardProfile(profile);
    return nullptr;
  }
  solid->Header.SetSubType(kLatheSubtype);
  solid->data.params[0] = gLatheAngle;
  solid->data.params[1] = gLatheDraft;
  solid->data.auxIndex = faceId;
  LINK_AddLink(profile, solid, LINK_SOLID_LATHE_AXIS, 0, 1);
  LINK_AddLink(axis, solid, LINK_SOLID_LATHE_AXIS, 0, 1);
  const bool listed = gEntList && gEntList->Append(solid);
  if (!listed || !solid->Regenerate()) {
    DiscardProfile(profile);
    LINK_RemoveLinks(solid, false, false);
    solid->Header.SetDeleted(2);
    if (!listed) delete solid;
    return nullptr;
  }
  if (gUndo) gUndo->BeginGroup(LanguageText(kLatheToolCreateUndo).c_str(), 1);
  // Texts and sketch solids were there before; a made profile goes with
  // the lathe's undo.
  if (!profile->Header.IsType(EntKind::kText) && !profile->Header.IsType(EntKind::kSolid) && gUndoRecorder)
    gUndoRecorder->RecordCreate(profile, 0);
  solid->UndoAction(3, 0);
  solid->Draw(1);
  gLatheAngle = solid->data.params[0];
  gLatheDraft = solid->data.params[1];
  ShowAngles(nullptr);
  if (gUndo) gUndo->CloseGroup();
  return solid;
}

void LatheOnce(SolidClass*& last) {
  LatheToolPrompt(kProfilePrompt);
  EntData* profile = nullptr;
  std::int32_t faceId = 0;
  SelectRequest request;
  if (!PickProfile(&request, &profile, &faceId, 1, 1)) {
    DiscardProfile(profile);
    LatheToolDeselectAll();
    return;
  }
  std::vector<EntData*> sources;
  LinkProfileSources(profile, &sources);
  // Left selected, the profile's lines could be taken for the axis.
  LatheToolDeselectAll();
  EntData* axis = PickAxis();
  if (!axis || LatheToolStopped() || !LatheTool_CheckAngles()) {
    // No lathe uses the profile made for it.
    DiscardProfile(profile);
    LatheToolDeselectAll();
    return;
  }
  if (std::fabs(gLatheAngle) < kLeastAngle) gLatheAngle = 1.0;
  last = CreateLathe(profile, axis, faceId);
  LatheToolDeselectAll();
}

}  // namespace

void LatheTool() {
  ShowAngles(nullptr);
  DataEntryBar_SetHandler(LatheTool_OnValues, 1);
  SolidClass* last = nullptr;
  while (!LatheToolStopped()) {
    if (last && !last->Header.Deleted) DataEntryBar_Update(last);
    LatheOnce(last);
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

short LatheTool_CheckAngles() {
  if (gLatheAngle == 360.0 && gLatheDraft != 0.0) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kFullTurnDraftText).c_str(),
                   LanguageText(kFullTurnDraftTitle).c_str());
    return 0;
  }
  return 1;
}

void LatheTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t, std::int16_t pending) {
  // A text that reads as no number keeps the value it replaces.
  ParseBarNumber(texts[0], kDataEntryTextSize, &gLatheAngle);
  ParseBarNumber(texts[1], kDataEntryTextSize, &gLatheDraft);
  if (pending) return;
  auto* solid = dynamic_cast<SolidClass*>(DataEntryBar_GetEntity(1));
  if (!solid || solid->Header.Deleted || solid->Header.SubType != kLatheSubtype) return;
  if (!LatheTool_CheckAngles()) return;
  // Values the lathe already has change nothing and make no undo group.
  if (solid->data.params[0] == gLatheAngle && solid->data.params[1] == gLatheDraft) {
    ShowAngles(kinds);
    return;
  }
  solid->Draw(4);
  if (gUndo) gUndo->BeginGroup(LanguageText(kLatheToolModifyUndo).c_str(), 1);
  solid->UndoAction(6, 0);
  if (gUndo) gUndo->CloseGroup();
  solid->data.params[0] = gLatheAngle;
  solid->data.params[1] = gLatheDraft;
  bool built = solid->Regenerate();
  // A lathe that a later feature took over takes its dependants along.
  if (built && solid->Header.Member != 0) built = RegenerateOutOfDate(false);
  if (!built) {
    DoUndoCommand(1);
    return;
  }
  solid->Draw(1);
  gLatheAngle = solid->data.params[0];
  gLatheDraft = solid->data.params[1];
  ShowAngles(kinds);
}
