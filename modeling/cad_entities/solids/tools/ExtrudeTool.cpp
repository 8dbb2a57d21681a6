#include "cad_entities/solids/tools/ExtrudeTool.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "acis/SurfaceOps.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "acis/ProfileBodies.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::int16_t kExtrudeToolDefaultMode = 2;
constexpr std::uint8_t kModeChoices = 56;
constexpr std::uint32_t kModeHelp = 1044;
constexpr std::uint32_t kModePrompts[5] = {5217, 1035, 5218, 5219, 0};
constexpr std::uint32_t kPointsPrompt = 1036, kUpToPrompt = 4747;
constexpr std::uint32_t kExtrudeToolCreateUndo = 1031, kModifyUndo = 1034;
constexpr std::uint32_t kDraftFaceText = 2046, kDraftTitle = 1038, kBadDirectionText = 4125, kBadDirectionTitle = 1;
constexpr short kExtrudeToolPointsCursor = 87, kExtrudeToolIdleCursor = 38;
constexpr int kExtrudeToolLengthField = 3, kDraftField = 4;
constexpr double kLeastDirection = 0.0001;
// The draft-face frame query answers 0 or 1 for a face that takes a draft.
constexpr short kFrameOfDraftFace = 1;

bool ExtrudeToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

// The profile surfaces record nothing of their own: their creation goes
// into the solid's undo group here, so that one undo takes both away.
void RecordCreated(EntData* profile) {
  if (gUndoRecorder) gUndoRecorder->RecordCreate(profile, 0);
}

void ExtrudeToolMessage(std::uint32_t text, std::uint32_t title) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(title).c_str());
}

void ExtrudeToolDeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

void ExtrudeToolPrompt(std::uint32_t text) {
  const std::string shown = LanguageText(text);
  ShowStatusMessage(1, 0, shown.c_str());
}

// Registers the value handler; modes 1 and 4 take the direction from the
// profile, so their vector fields are disabled.
void AttachHandler(std::int16_t mode) {
  if (mode == 1 || mode == 4) {
    static constexpr std::int32_t kVectorFields[3] = {0, 1, 2};
    DataEntryBar_SetHandlerEx(ExtrudeTool_OnValues, kVectorFields, 3, 1);
  } else {
    DataEntryBar_SetHandler(ExtrudeTool_OnValues, 1);
  }
}

// Two points from the user; false when input ended without both.
bool ReadTwoPoints(Pt3D* direction) {
  SetCursorIndex(kExtrudeToolPointsCursor);
  ExtrudeToolPrompt(kPointsPrompt);
  std::array<Pt3D, 2> points{};
  int count = 2;
  short button = 0;
  ToolTracking(&count, points, 1, &button, 0, nullptr);
  SetCursorIndex(kExtrudeToolIdleCursor);
  if (count < 2) {
    // Input that ended without its points ends the tool.
    if (!ExtrudeToolStopped()) ToolChanged = 1;
    return false;
  }
  *direction = points[1] - points[0];
  return true;
}

// The solid or surface to extrude up to; null when none was picked.
EntData* PickUpToBody() {
  if (!gSelect) return nullptr;
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  ExtrudeToolPrompt(kUpToPrompt);
  if (!gSelect->SelectEntities(request, 1, 0) || gSelect->Count() == 0) return nullptr;
  return gSelect->SelList().front().Entity;
}

EntData* FirstSelected() {
  return gSelect && gSelect->Count() > 0 ? gSelect->SelList().front().Entity : nullptr;
}

// The typed values, each starting from the value it replaces: a text that
// reads as no number keeps the old value.
struct Typed {
  Pt3D v;
  double length = 0, draft = 0;
};
Typed ReadTyped(const DataEntryTexts& texts) {
  Typed t{gExtrudeVector, gExtrudeLength, gExtrudeDraft};
  double* fields[5] = {&t.v.x, &t.v.y, &t.v.z, &t.length, &t.draft};
  for (int i = 0; i < 5; ++i) {
    double value = 0;
    if (ParseBarNumber(texts[i], kDataEntryTextSize, &value)) *fields[i] = value;
  }
  return t;
}

// 90 degrees, or 90 plus a multiple of 180.
bool DraftAcrossProfile(double draft) {
  const double a = std::fabs(draft);
  const double k = std::floor(a / 180.0);
  return std::fabs(a - 180.0 * k - 90.0) < 0.0001;
}

// The profile a running pass picked and now extrudes once its direction is
// given; typed values and Enter take it instead of a new one from the
// selection, so that a profile the user accepted as it is (not planar) is
// the one extruded. Null once a solid took it.
EntData* gHeldProfile = nullptr;
bool gHeldProfileTaken = false;

SolidClass* ExtrusionTarget() {
  EntData* target = gExtrudeSolid ? gExtrudeSolid : DataEntryBar_GetEntity(0);
  auto* solid = dynamic_cast<SolidClass*>(target);
  return solid && !solid->Header.Deleted && solid->Header.SubType == kExtrudeSubtype ? solid : nullptr;
}

// One repetition of a pass: a profile, its direction, one solid.
void ExtrudeOnce(std::int16_t mode, SolidClass*& last) {
  bool failed = false;
  EntData* profile = nullptr;
  std::int32_t faceId = 0;
  SelectRequest request;
  std::vector<EntData*> sources;
  if (!PickProfile(&request, &profile, &faceId, 1, 1)) {
    failed = true;
  } else if (!ExtrudeTool_CheckDraftFace(FirstSelected(), faceId)) {
    DiscardProfile(profile);
    failed = true;
  } else {
    LinkProfileSources(profile, &sources);
    Pt3D direction{1, 0, 0};
    EntData* upTo = nullptr;
    if (mode == 1 || mode == 4) {
      Pt3D normal;
      if (PlanarSurfaceNormal(profile, &normal)) direction = normal;
      if (direction.Length() >= 1e-14) direction = (gExtrudeLength / direction.Length()) * direction;
    } else {
      gHeldProfile = profile;
      gHeldProfileTaken = false;
      ReadTwoPoints(&direction);
      gHeldProfile = nullptr;
    }
    if (mode == 3 && !ExtrudeToolStopped()) upTo = PickUpToBody();
    if (gHeldProfileTaken) {
      // Typed values extruded it; the interrupt below binds their solid.
      gHeldProfileTaken = false;
    } else if (ExtrudeToolStopped()) {
      DiscardProfile(profile);
    } else if (!ExtrudeTool_CheckDirection(profile, direction, mode)) {
      DiscardProfile(profile);
    } else {
      SolidClass* solid = nullptr;
      NewExtrudeSolid(&solid, direction);
      if (!solid) {
        DiscardProfile(profile);
      } else {
        if (mode == 2 || mode == 3) gExtrudeLength = direction.Length();
        // Without a body to reach, mode 3 extrudes along the vector, as
        // mode 2 does; its rebuild would otherwise look for the body.
        solid->data.S2 = mode == 3 && !upTo ? 2 : mode;
        solid->data.params[0] = gExtrudeLength;
        solid->data.S1 = 1;
        if (ExtrudeTool_Commit(solid, profile, upTo, direction)) {
          last = solid;
        } else {
          last = nullptr;
          failed = true;
        }
      }
    }
  }
  // The picked curves are used up: taken again by the next pick they would
  // be extruded once more without the user's doing.
  if (failed || profile) ExtrudeToolDeselectAll();
  if (ToolChanged == kSolidFromValuesInterrupt) {
    last = gEntList ? dynamic_cast<SolidClass*>(gEntList->LastEntity()) : nullptr;
    ToolChanged = 0;
  }
}

}  // namespace

bool PlanarSurfaceNormal(EntData* profile, Pt3D* normal) {
  if (!profile || !normal || !profile->Header.IsType(EntKind::kKernelSurface)) return false;
  if (!IsPlanarSurfaceEntity(profile)) return false;
  Pt3D point, n;
  if (!EvaluateSurfaceEntity(profile, 0.5, 0.5, &point, &n, 1) || n.Length() < 1e-14) return false;
  *normal = n.Normalized();
  return true;
}

void ExtrudeTool() {
  ShowExtrudeFields(gExtrudeVector, gExtrudeDraft);
  DataEntryBar_SetMode(kExtrudeToolLengthField);
  DataEntryBar_SetHandler(ExtrudeTool_OnValues, 1);
  // A remembered mode outside the list (an edited INI value) takes the
  // key's default, or no pass would wait for input.
  if (LastExtrudeSelect < 1 || LastExtrudeSelect > 5) LastExtrudeSelect = kExtrudeToolDefaultMode;
  StatusLine* line = GetStatusLine();
  if (line) {
    line->Init();
    const std::string help = LanguageText(kModeHelp);
    line->SetField(kStatusChoiceBox, 0, 1, LastExtrudeSelect, kModeChoices, "", help.c_str());
    line->ClearSelection();
    line->Draw();
  }
  while (!ExtrudeToolStopped()) {
    if (line) {
      line->Draw();
      double value = LastExtrudeSelect;
      line->GetField(0, &value, nullptr);
      const double whole = std::isfinite(value) ? std::trunc(value) : 0;
      LastExtrudeSelect = whole >= 1 && whole <= 5 ? static_cast<std::uint8_t>(whole) : kExtrudeToolDefaultMode;
    }
    if (LastExtrudeSelect <= 4) {
      ExtrudeTool_Run(LastExtrudeSelect);
    } else if (const SolidToolFn thin = SolidToolFor(SolidFamily::Profiles, 8)) {
      thin();
    } else {
      WaitForToolChange();
    }
    StatusLine::PollFieldChange();
  }
  if (line) line->Clear();
  DataEntryBar_SetHandler(nullptr, 1);
}

void ExtrudeTool_Run(std::int16_t mode) {
  if (mode < 1 || mode > 4) return;
  ShowExtrudeFields(gExtrudeVector, gExtrudeDraft);
  DataEntryBar_SetMode(kExtrudeToolLengthField);
  AttachHandler(mode);
  gExtrudeToolActive = 1;
  SolidClass* last = nullptr;
  while (!ExtrudeToolStopped()) {
    ExtrudeToolPrompt(kModePrompts[mode - 1]);
    if (last && !last->Header.Deleted) DataEntryBar_Update(last);
    ExtrudeOnce(mode, last);
  }
  gExtrudeToolActive = 0;
  DataEntryBar_SetHandler(nullptr, 1);
}

short ExtrudeTool_CheckDraftFace(EntData* entity, std::int32_t faceId) {
  if (gExtrudeDraft == 0.0 || !entity) return 1;
  if (!entity->Header.IsType(EntKind::kSolid) && !entity->Header.IsType(EntKind::kKernelSurface)) return 1;
  Pt3D point, direction;
  double size1 = 0, size2 = 0;
  int faces = 0;
  const short frame = GetFaceReferenceFrame(entity, faceId, &point, &direction, &size1, &size2, &faces);
  if (frame == 0 || frame == kFrameOfDraftFace) return 1;
  ExtrudeToolMessage(kDraftFaceText, kDraftTitle);
  return 0;
}

short ExtrudeTool_CheckDirection(EntData* profile, const Pt3D& direction, std::int16_t mode) {
  if (mode != 2) return 1;
  bool refused = !(direction.Length() >= kLeastDirection);
  Pt3D normal;
  if (!refused && (PlanarSurfaceNormal(profile, &normal) || ProfilePlaneNormal(profile, &normal)))
    refused = std::fabs(Pt3DDot(direction.Normalized(), normal)) < kLeastDirection;
  if (!refused) return 1;
  ExtrudeToolMessage(kBadDirectionText, kBadDirectionTitle);
  return 0;
}

short ExtrudeTool_Commit(SolidClass* solid, EntData* profile, EntData* bound, const Pt3D& direction) {
  if (!solid || !profile) return 0;
  LINK_AddLink(profile, solid, LINK_SOLID_EXTRUDE_VEC, 0, 1);
  if (bound) LINK_AddLink(bound, solid, LINK_SOLID_EXTRUDE_VEC, 0, 1);
  const bool listed = gEntList && gEntList->Append(solid);
  if (!listed || !solid->Regenerate()) {
    LINK_RemoveLinks(solid, false, false);
    solid->Header.SetDeleted(2);
    if (!listed) delete solid;
    DiscardProfile(profile);
    return 0;
  }
  if (gUndo) gUndo->BeginGroup(LanguageText(kExtrudeToolCreateUndo).c_str(), 1);
  solid->UndoAction(3, 0);
  if (profile->Header.IsType(EntKind::kSolid))
    profile->Draw(0);
  else if (!profile->Header.IsType(EntKind::kText))
    RecordCreated(profile);
  solid->Draw(1);
  if (gUndo) gUndo->CloseGroup();
  ShowExtrudeFields(direction, gExtrudeDraft);
  return 1;
}

void ExtrudeTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t pending) {
  ExtrudeTool_ApplyValues(texts, kinds, changed, pending, kModifyUndo);
}

void ExtrudeTool_ApplyValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t changed,
                             std::int16_t pending, std::uint32_t undoName) {
  const Typed t = ReadTyped(texts);
  gExtrudeVector = t.v;
  gExtrudeLength = t.length;
  gExtrudeDraft = t.draft;
  if (DraftAcrossProfile(t.draft)) {
    gExtrudeDraft = 0;
    ShowExtrudeFields(t.v, 0);
    gExtrudeLength = t.length;
    ExtrudeToolMessage(kBadDirectionText, kDraftTitle);
    return;
  }
  if ((t.v.x == 0 && t.v.y == 0 && t.v.z == 0) || (changed == kExtrudeToolLengthField && t.length == 0)) {
    BeepTimes(1);
    return;
  }
  if (pending) return;
  const bool typedLength = changed == kExtrudeToolLengthField || changed == kDraftField;
  const double length = typedLength ? t.length : t.v.Length();
  SolidClass* target = ExtrusionTarget();
  if (!target) {
    if (gExtrudeToolActive == 1) {
      gExtrudeLength = length;
      ExtrudeTool_CreateFromValues(gExtrudeDraft);
    }
    return;
  }
  target->Draw(4);
  if (gUndo) gUndo->BeginGroup(LanguageText(undoName).c_str(), 1);
  target->UndoAction(6, 0);
  if (gUndo) gUndo->CloseGroup();
  const Pt3D unit = t.v.Normalized();
  gExtrudeLength = length;
  auto& params = target->data.params;
  params[0] = length;
  params[1] = gExtrudeDraft;
  params[4] = unit.x, params[5] = unit.y, params[6] = unit.z;
  bool built = target->Regenerate();
  // An extrusion that is the input of another feature takes its dependants along.
  if (built && target->Header.Member != 0) built = RegenerateOutOfDate(false);
  if (!built) {
    DoUndoCommand(1);
    return;
  }
  target->Draw(5);
  ShowExtrudeFields(length * unit, gExtrudeDraft);
}

void ExtrudeTool_CreateFromValues(double draft) {
  EntData* profile = gHeldProfile && !gHeldProfile->Header.Deleted ? gHeldProfile : nullptr;
  const bool held = profile != nullptr;
  if (!held) {
    if (CountSelected(1) <= 0) return;
    std::int32_t faceId = 0;
    if (!MakeProfileFromSelection(&profile, &faceId, 0, 0) || !profile) return;
  }
  Pt3D d = gExtrudeVector;
  if (d.Length() >= 1e-14) d = (gExtrudeLength / d.Length()) * d;
  SolidClass* solid = nullptr;
  NewExtrudeSolid(&solid, d);
  // A held profile stays with its pass, which may still extrude it.
  if (!solid) {
    if (!held) DiscardProfile(profile);
    return;
  }
  solid->data.S1 = 1;
  LINK_AddLink(profile, solid, LINK_SOLID_EXTRUDE_VEC, 0, 1);
  const bool listed = gEntList && gEntList->Append(solid);
  if (!listed || !solid->Regenerate()) {
    LINK_RemoveLinks(solid, false, false);
    solid->Header.SetDeleted(2);
    if (!listed) delete solid;
    // A profile made for a solid that could not be built goes with it.
    if (!held) DiscardProfile(profile);
    return;
  }
  std::vector<EntData*> sources;
  if (held) {
    gHeldProfile = nullptr;
    gHeldProfileTaken = true;
  } else {
    LinkProfileSources(profile, &sources);
  }
  if (gUndo) gUndo->BeginGroup(LanguageText(kExtrudeToolCreateUndo).c_str(), 1);
  solid->UndoAction(3, 0);
  if (!profile->Header.IsType(EntKind::kText) && !profile->Header.IsType(EntKind::kSolid)) RecordCreated(profile);
  solid->Draw(1);
  if (gUndo) gUndo->CloseGroup();
  ShowExtrudeFields(d, draft);
  DataEntryBar_Update(solid);
  ToolChanged = kSolidFromValuesInterrupt;
}
