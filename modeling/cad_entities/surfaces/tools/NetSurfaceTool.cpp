/*
 * A pass picks two families of curves one after the other and builds one ASURF_NET surface from
 * them. PickNetCurves runs both prompts and refuses an entity shared by the two; NetPass then
 * links the first family ahead of the second and commits the result. One PassEdgeCurves object
 * serves both picks, so edge curves from either family reach the same commit.
 */
#include "cad_entities/surfaces/tools/NetSurfaceTool.h"

#include <algorithm>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"

namespace {

constexpr std::uint32_t kNetSurfaceToolUndoText = 1441, kFirstPrompt = 1463, kSecondPrompt = 1464;
constexpr std::uint32_t kInBothText = 1510, kInBothTitle = 1511;

bool PickFamily(const SelectRequest& request, std::uint32_t prompt, std::vector<EntData*>& family,
                PassEdgeCurves& edges) {
  if (!PickSurfaceInputs(request, prompt)) return false;
  family = SelectedInputs(edges);
  return true;
}

void NetPass(const SelectRequest& request) {
  PassEdgeCurves edges;
  std::vector<EntData*> first, second;
  ASurfClass* made = nullptr;
  if (PickNetCurves(request, first, second, edges)) {
    // Both families carry the same link kind, so the links alone do not tell them apart. Their
    // order and the two sizes stored in Options do: 3 and 4 curves give Options 3 and 4, with the
    // first three links forming the first family.
    const std::initializer_list<SurfaceInputs> inputs{{first, LINK_SURFACE_NET}, {second, LINK_SURFACE_NET}};
    made = BuildCurveSurface(ASURF_NET, inputs, [&](ASurfClass& s) {
      s.Options[0] = static_cast<std::int16_t>(first.size());
      s.Options[1] = static_cast<std::int16_t>(second.size());
      for (int i = 0; i < 4; ++i) s.RealParams[static_cast<std::size_t>(i)] = 0;
    });
    CommitCurveSurface(made, kNetSurfaceToolUndoText, inputs, edges);
  }
  EndSurfacePass(made);
}

}  // namespace

bool PickNetCurves(const SelectRequest& request, std::vector<EntData*>& first, std::vector<EntData*>& second,
                   PassEdgeCurves& edges) {
  if (!gSelect || !PickFamily(request, kFirstPrompt, first, edges)) return false;
  // Without this the first family would still be selected and would be read again as part of the
  // second.
  gSelect->DeselectAll(1);
  if (!PickFamily(request, kSecondPrompt, second, edges)) return false;
  // Entities are compared by pointer, and one match is enough to refuse the whole pick.
  const bool shared = std::any_of(first.begin(), first.end(), [&](EntData* e) {
    return std::find(second.begin(), second.end(), e) != second.end();
  });
  if (shared) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kInBothText).c_str(), LanguageText(kInBothTitle).c_str());
    return false;
  }
  gSelect->DeselectAll(1);
  return true;
}

void NetSurfaceTool() {
  const SelectRequest request = SurfaceToolRequest({EntKind::kPoint, EntKind::kKernelSurface}, {}, 1);
  RunSurfacePasses([&] { NetPass(request); });
}
