// The values typed into the extrusion fields for a cutout or add-on, and
// the binding of a selected extrusion, cutout or add-on to the bar.
#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidProfileCuts.h"
#include "cad_entities/solids/tools/CutoutTool.h"
#include "cad_entities/solids/tools/ExtrudeTool.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kCutModifyUndo = 1032, kAddModifyUndo = 1033;
constexpr std::uint32_t kBadDraftText = 4125, kBadDraftTitle = 1038;
constexpr int kProfileFeatureValuesLengthField = 3, kProfileFeatureValuesDraftField = 4;
constexpr std::int16_t kDirectionFromProfile1 = 1, kDirectionFromProfile4 = 4;

double& DraftOf(ProfileFeatureAngle angleOf) {
  return angleOf == ProfileFeatureAngle::Cutout ? gCutoutDraft : gAddOnDraft;
}

// 90 degrees, or 90 plus a multiple of 180.
bool ProfileFeatureValuesDraftAcrossProfile(double draft) {
  const double a = std::fabs(draft);
  const double k = std::floor(a / 180.0);
  return std::fabs(a - 180.0 * k - 90.0) < 0.0001;
}

bool IsProfileFeature(const SolidClass* solid) {
  const std::uint8_t subtype = solid->Header.SubType;
  return subtype == kExtrudeSubtype || subtype == kCutoutSubtype || subtype == kAddOnSubtype;
}

SolidClass* EditedSolid() {
  auto* solid = dynamic_cast<SolidClass*>(gExtrudeSolid ? gExtrudeSolid : DataEntryBar_GetEntity(0));
  return solid && !solid->Header.Deleted && IsProfileFeature(solid) ? solid : nullptr;
}

}  // namespace

void CutoutTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t pending) {
  ProfileFeature_ApplyValues(texts, kinds, changed, pending, kCutModifyUndo, ProfileFeatureAngle::Cutout);
}

void AddOnTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t pending) {
  ProfileFeature_ApplyValues(texts, kinds, changed, pending, kAddModifyUndo, ProfileFeatureAngle::AddOn);
}

void ProfileFeature_ApplyValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t changed,
                                std::int16_t pending, std::uint32_t undoName, ProfileFeatureAngle angleOf) {
  double& draft = DraftOf(angleOf);
  // A text that reads as no number keeps the value it replaces.
  Pt3D v = gExtrudeVector;
  double length = gExtrudeLength, angle = draft;
  double* fields[5] = {&v.x, &v.y, &v.z, &length, &angle};
  for (int i = 0; i < 5; ++i) ParseBarNumber(texts[i], kDataEntryTextSize, fields[i]);
  gExtrudeVector = v;
  gExtrudeLength = length;
  draft = angle;
  if (ProfileFeatureValuesDraftAcrossProfile(angle)) {
    draft = 0;
    ShowExtrudeFields(v, 0);
    gExtrudeLength = length;
    ShowMessageBox(kMessageBoxInformation, LanguageText(kBadDraftText).c_str(), LanguageText(kBadDraftTitle).c_str());
    return;
  }
  if ((v.x == 0 && v.y == 0 && v.z == 0) || (changed == kProfileFeatureValuesLengthField && length == 0)) {
    BeepTimes(1);
    return;
  }
  if (pending) return;
  const bool typedLength = changed == kProfileFeatureValuesLengthField || changed == kProfileFeatureValuesDraftField;
  const double distance = typedLength ? length : v.Length();
  SolidClass* solid = EditedSolid();
  if (!solid) {
    if (gExtrudeToolActive == 1) {
      gExtrudeLength = distance;
      ExtrudeTool_CreateFromValues(draft);
    }
    return;
  }
  solid->Draw(4);
  if (gUndo) gUndo->BeginGroup(LanguageText(undoName).c_str(), 1);
  solid->UndoAction(6, 0);
  if (gUndo) gUndo->CloseGroup();
  const Pt3D unit = v.Normalized();
  gExtrudeLength = distance;
  auto& params = solid->data.params;
  params[0] = distance;
  params[1] = draft;
  params[4] = unit.x, params[5] = unit.y, params[6] = unit.z;
  bool built = solid->Regenerate();
  // A feature that a later one took over takes its dependants along.
  if (built && solid->Header.Member != 0) built = RegenerateOutOfDate(false);
  if (!built) {
    DoUndoCommand(1);
    return;
  }
  solid->Draw(5);
  ShowExtrudeFields(distance * unit, draft);
}

bool BindProfileSolidToBar(SolidClass* solid) {
  if (!solid || !IsProfileFeature(solid)) return false;
  const auto& params = solid->data.params;
  const Pt3D shown = params[0] * Pt3D{params[4], params[5], params[6]};
  switch (solid->Header.SubType) {
    case kExtrudeSubtype:
      gExtrudeDraft = params[1];
      gExtrudeLength = params[0];
      ShowExtrudeFields(shown, params[1]);
      if (solid->data.S2 == kDirectionFromProfile1 || solid->data.S2 == kDirectionFromProfile4) {
        static constexpr std::int32_t kVectorFields[3] = {0, 1, 2};
        DataEntryBar_SetHandlerEx(ExtrudeTool_OnValues, kVectorFields, 3, 1);
      } else {
        DataEntryBar_SetHandler(ExtrudeTool_OnValues, 1);
      }
      break;
    case kAddOnSubtype:
      gAddOnDraft = params[1];
      gExtrudeLength = params[0];
      ShowExtrudeFields(shown, params[1]);
      DataEntryBar_SetHandler(AddOnTool_OnValues, 1);
      break;
    default:
      gCutoutDraft = params[1];
      gExtrudeLength = params[0];
      ShowExtrudeFields(shown, params[1]);
      DataEntryBar_SetHandler(CutoutTool_OnValues, 1);
      break;
  }
  DataEntryBar_SetMode(kProfileFeatureValuesLengthField);
  gExtrudeSolid = solid;
  return true;
}
