/*
 * Makes a blend surface between two picked edges, pass after pass until the tool ends. Each pass
 * gathers the picked entities with their edge and face ids, writes them with the current blend
 * value into a new surface, and keeps that surface as an undoable step. The value is shared with
 * the data entry handler, so a number typed between passes applies to the next blend. The handler
 * is installed before the first pass and removed after the last.
 */
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/SurfaceFeatureBuilders.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureTools.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "windows/system/ShellGlobals.h"

double gBlendValue = 1;

namespace {

constexpr std::uint32_t kLabel = 1503, kPrompt = 1460, kFacePrompt = 2078;
constexpr std::uint32_t kUndoText = 1438, kEditUndoText = 1430;

// The entities stand in pick order and become the links of the blend. A face id stays 0 when its
// edge belongs to a surface instead of a solid, or when the face pick gave nothing.
struct BlendPicks {
  std::vector<EntData*> entities;
  int firstEdge = 0, firstFace = 0, lastEdge = 0, lastFace = 0;
};

void ShowValue() { ShowFeatureFields({{kLabel, gBlendValue, kPlainNumberField}}); }

// The face of a solid the blend meets, picked on that solid's faces.
int PickMeetingFace() {
  const SelectRequest request = FeatureRequest({EntKind::kSolid}, {}, kPickFaceFlags, 1);
  // The edge picks are cleared first, so that the records read below hold only the face. The
  // caller has already copied what it needs from them.
  DeselectAllEntities();
  if (!PickSurfaceInputs(request, kFacePrompt)) return 0;
  const std::vector<PickRecord> records = SelectedRecords();
  return records.empty() ? 0 : records.front().FirstHit();
}

bool PickBlendEdges(BlendPicks& picks) {
  const SelectRequest request = FeatureRequest({EntKind::kKernelSurface, EntKind::kSolid, 1}, {}, kPickEdgeFlags, 2);
  if (!PickSurfaceInputs(request, kPrompt)) return false;
  const std::vector<PickRecord> records = SelectedRecords();
  if (records.size() < 2) return false;
  for (const PickRecord& r : records) picks.entities.push_back(r.Entity);
  picks.firstEdge = records.front().FirstHit();
  picks.lastEdge = records.back().FirstHit();
  // Two solids mean two face prompts, the one for the first edge coming first.
  if (records.front().Entity->Header.Kind == EntKind::kSolid) picks.firstFace = PickMeetingFace();
  if (records.back().Entity->Header.Kind == EntKind::kSolid) picks.lastFace = PickMeetingFace();
  // A face pick that gives nothing leaves 0 and does not stop the blend; a change of tool does.
  return ToolChanged == 0;
}

ASurfClass* BuildBlend(const BlendPicks& picks) {
  return BuildCurveSurface(ASURF_BLEND, {{picks.entities, LINK_BLEND_SURF}}, [&](ASurfClass& s) {
    // Slots 0 and 1 both take the blend value, 2 and 3 the edge ids, 4 and 5 the face ids. The
    // handler rewrites only the first two, so an edit keeps the picks.
    s.RealParams[0] = s.RealParams[1] = gBlendValue;
    s.Options[0] = 1;
    s.Options[1] = 0;
    s.RealParams[2] = picks.firstEdge;
    s.RealParams[3] = picks.lastEdge;
    s.RealParams[4] = picks.firstFace;
    s.RealParams[5] = picks.lastFace;
    s.IntParams[0] = 1;
    s.IntParams[1] = 0;
  });
}

}  // namespace

void BlendValueHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t code) {
  double value = 0;
  if (!ReadSurfaceFields(texts, 1, &value)) return;
  gBlendValue = value;
  EditBoundSurface(code, kEditUndoText, [&](ASurfClass& s) {
    s.RealParams[0] = s.RealParams[1] = value;
    s.Options[0] = 1;
    s.Options[1] = 0;
  });
  // With code 0 the value is read back from the bound surface, so the bar shows what the surface
  // holds.
  if (ASurfClass* surface = code == 0 ? BoundSurface() : nullptr) {
    gBlendValue = surface->RealParams[0];
    ShowValue();
  }
}

void BlendSurfaceTool() {
  ShowValue();
  DataEntryBar_SetHandler(BlendValueHandler, 1);
  ASurfClass* last = nullptr;
  RunSurfacePasses([&] {
    // The bar is bound to the last blend at the start of the next pass, which is why last lives
    // outside the lambda.
    if (last && DataEntryBarExists()) DataEntryBar_Update(last);
    BlendPicks picks;
    if (PickBlendEdges(picks) && gBlendValue != 0) {
      if (ASurfClass* made = BuildBlend(picks)) {
        KeepFeatureSurface(made, kUndoText);
        gBlendValue = made->RealParams[0];
        ShowValue();
        last = made;
      }
    }
    DeselectAllEntities();
  });
  DataEntryBar_SetHandler(nullptr, 1);
}
