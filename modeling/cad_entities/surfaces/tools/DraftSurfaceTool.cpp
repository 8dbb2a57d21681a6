/*
 * Makes draft surfaces from a surface edge, or from a curve or solid together with a reference
 * face. Each pass turns one or two picks into a DraftInputs, builds the surface from it and the
 * current angle, distance and alternative, and keeps the result under an undo text. Those three
 * values are globals: the data entry handler writes the angle and distance, and the Ctrl hook
 * works on the alternative while the tool runs. Both are taken down when the passes end.
 */
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/curves/SurfaceFeatureBuilders.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureTools.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "windows/system/ShellGlobals.h"

double gDraftSurfaceAngle = 0;
std::int16_t gDraftAlternative = 0;

namespace {

constexpr std::uint32_t kAngleLabel = 623, kLengthLabel = 618, kDraftSurfaceToolPrompt = 1498, kReferencePrompt = 2076;
constexpr std::uint32_t kAlternativeText = 1497, kDraftSurfaceToolUndoText = 1456, kDraftSurfaceToolEditUndoText = 1455;
constexpr double kDraftTolerance = 0.005;

CtrlFlag gDraftCtrl{&gDraftAlternative, -1, kAlternativeText};

void SetDraftBarFields() {
  ShowFeatureFields({{kAngleLabel, gDraftSurfaceAngle, kAngleField}, {kLengthLabel, gDraftDistance, kLengthField}});
}

// Filled in one of two ways: a surface pick sets main and edgeId and leaves second null, while the
// two-pick way sets main and faceId from the reference and second from the first pick.
struct DraftInputs {
  EntData* main = nullptr;
  EntData* second = nullptr;
  int edgeId = 0, faceId = 0;
};

// A surface edge stands alone; a curve (or a solid) needs the reference
// face picked next, which becomes the main input.
bool PickDraftInputs(DraftInputs& in) {
  const SelectRequest request = FeatureRequest({EntKind::kKernelSurface, 1}, {}, kPickEdgeFlags, 1);
  if (!PickSurfaceInputs(request, kDraftSurfaceToolPrompt)) return false;
  const std::vector<PickRecord> records = SelectedRecords();
  if (records.empty() || !records.front().Entity) return false;
  // This refers into the local records vector, so it stays valid after the selection is cleared
  // for the second pick.
  const PickRecord& first = records.front();
  if (!CurveClass::IsCurve(first.Entity) && first.Entity->Header.Kind != EntKind::kSolid) {
    in.main = first.Entity;
    in.edgeId = first.FirstHit();
    return true;
  }
  const SelectRequest reference =
      FeatureRequest({EntKind::kKernelSurface, EntKind::kSolid}, {}, kPickEdgeFlags | kPickFaceFlags, 1);
  DeselectAllEntities();
  if (!PickSurfaceInputs(reference, kReferencePrompt)) return false;
  const std::vector<PickRecord> refs = SelectedRecords();
  if (refs.empty() || !refs.front().Entity) return false;
  in.main = refs.front().Entity;
  in.faceId = refs.front().FirstHit();
  in.second = first.Entity;
  return true;
}

void DraftPass() {
  DraftInputs in;
  if (PickDraftInputs(in) && ToolChanged == 0) {
    // The order counts: the main input is linked first, and the curve or solid follows only when a
    // reference face was picked.
    std::vector<EntData*> inputs{in.main};
    if (in.second) inputs.push_back(in.second);
    ASurfClass* made = BuildCurveSurface(ASURF_DRAFT, {{inputs, LINK_TANGENT_SURF}}, [&](ASurfClass& s) {
      s.RealParams[0] = gDraftDistance;
      s.RealParams[1] = kDraftTolerance;
      s.RealParams[2] = gDraftSurfaceAngle;
      s.RealParams[3] = gDraftAlternative;
      // One id slot is filled per build: a lone surface stores its edge id with face id 0, and the
      // two-pick way stores edge 0 with the face id.
      s.RealParams[4] = in.second ? 0 : in.edgeId;
      s.RealParams[5] = in.faceId;
    });
    if (made) {
      KeepFeatureSurface(made, kDraftSurfaceToolUndoText);
      if (DataEntryBarExists()) DataEntryBar_Update(made);
    }
  }
  // Runs after a cancelled pick too, so the next pass starts with nothing selected.
  DeselectAllEntities();
}

}  // namespace

short DraftCtrlHook(short state) { return FollowCtrlKey(state, gDraftCtrl); }

void DraftValueHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t code) {
  double v[2] = {0, 0};
  if (!ReadSurfaceFields(texts, 2, v)) return;
  // The fields come in the order of the bar, angle then length, but the surface keeps them the
  // other way round: the length in RealParams[0] and the angle in RealParams[2]. The tolerance and
  // the alternative are left as built.
  gDraftSurfaceAngle = v[0];
  gDraftDistance = v[1];
  EditBoundSurface(code, kDraftSurfaceToolEditUndoText, [&](ASurfClass& s) {
    s.RealParams[0] = gDraftDistance;
    s.RealParams[2] = gDraftSurfaceAngle;
  });
}

void DraftSurfaceTool() {
  SetDraftBarFields();
  DataEntryBar_SetHandler(DraftValueHandler, 1);
  // Cleared before the hook goes in, so that a choice left from an earlier run does not carry
  // over.
  gDraftAlternative = 0;
  if (globals) globals->SetControlKeyHook(DraftCtrlHook);
  RunSurfacePasses(DraftPass);
  if (globals) globals->SetControlKeyHook(nullptr);
  DeselectAllEntities();
  DataEntryBar_SetHandler(nullptr, 1);
}
