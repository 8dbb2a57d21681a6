/*
 * Makes a tube along each picked path and lets a typed diameter change both the next tubes and the
 * one the bar holds. The two sides share gTubeRadius: TubeDiameterHandler writes it, TubePass
 * reads it while building, and the field shows it doubled. The handler is installed only while the
 * passes run.
 */
#include "cad_entities/surfaces/tools/TubeSurfaceTool.h"

#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/SweptSurfaceBuilders.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"

namespace {

constexpr std::uint32_t kTubeSurfaceToolUndoText = 1446, kTubeSurfaceToolEditUndoText = 1434;
constexpr std::uint32_t kTubeSurfaceToolPathPrompt = 1474;
constexpr std::uint32_t kDiameterLabel = 378;
constexpr std::uint8_t kDiameterKind = DataEntryKind::kLength;

void ShowDiameterField() {
  const std::string label = LanguageText(kDiameterLabel);
  const char* labels[] = {label.c_str()};
  // A remembered radius of 2.5 is shown as 5; the handler halves the typed value again.
  const double diameter = 2 * gTubeRadius;
  DataEntryBar_SetFields(1, labels, &diameter, &kDiameterKind);
}

// Guards the static_cast in TubeDiameterHandler, so a subtype accepted here must belong to an
// ASurfClass that keeps its radius in RealParams[0].
bool IsTube(const EntData* e) {
  return e && e->Header.IsType(EntKind::kKernelSurface) &&
         (e->Header.SubType == ASURF_TUBE || e->Header.SubType == ASURF_TUBE_SWEEP);
}

void TubePass(const SelectRequest& request) {
  PassEdgeCurves edges;
  ASurfClass* made = nullptr;
  if (PickSurfaceInputs(request, kTubeSurfaceToolPathPrompt)) {
    const std::vector<EntData*> inputs = SelectedInputs(edges);
    if (!inputs.empty()) {
      // Only the first input becomes the path, even if the selection yields several.
      const std::vector<EntData*> path{inputs.front()};
      const std::initializer_list<SurfaceInputs> links{{path, LINK_TUBE_SURF}};
      // The radius is read during the build, so a diameter typed while the pick was waiting
      // already counts.
      made = BuildCurveSurface(TubeTypeFor(path.front()), links,
                               [](ASurfClass& s) { s.RealParams[0] = gTubeRadius; });
      CommitCurveSurface(made, kTubeSurfaceToolUndoText, links, edges);
    }
  }
  EndSurfacePass(made);
}

}  // namespace

std::uint8_t TubeTypeFor(EntData* path) {
  return CurveClass::IsCurve(path) && !CurveClass::IsPlanarKind(path) ? ASURF_TUBE_SWEEP
                                                                        : ASURF_TUBE;
}

void TubeDiameterHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t code) {
  double diameter = 0;
  if (!ReadSurfaceFields(texts, 1, &diameter)) return;
  // Stored before the code is tested, so a readable value reaches the next tube even when it is
  // not confirmed.
  gTubeRadius = diameter / 2;
  EntData* bound = DataEntryBar_GetEntity(1);
  if (code != 0 || !IsTube(bound)) return;
  auto* tube = static_cast<ASurfClass*>(bound);
  // Kept before the edit, since it is the only way back if the edit fails without an undo record.
  const double built = tube->RealParams[0];
  const double radius = gTubeRadius;
  if (ReapplyToSurfaces({tube}, kTubeSurfaceToolEditUndoText, [radius](ASurfClass& s) { s.RealParams[0] = radius; })) return;
  // Nothing was recorded to take the change back with.
  if (tube->RealParams[0] != radius) return;
  // With 2 built and 10 typed, the radius 5 is still in place at this point; 2 is put back and the
  // tube rebuilt and redrawn from it.
  tube->RealParams[0] = built;
  tube->Regenerate();
  tube->Draw(1);
}

void TubeSurfaceTool() {
  ShowDiameterField();
  DataEntryBar_SetHandler(TubeDiameterHandler, 1);
  SelectRequest request = SurfaceToolRequest({EntKind::kGroup, EntKind::kKernelSurface}, {EntKind::kPoint}, 1);
  // One path a tube: no hint about picking more.
  request.CountPrompt = 0;
  RunSurfacePasses([&] { TubePass(request); });
  DataEntryBar_SetHandler(nullptr, 1);
}
