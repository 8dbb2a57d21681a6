#include "acis/AcisReport.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/FourSidedFill.h"
#include "cad_entities/curves/SurfaceFeatureBuilders.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureTools.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kTangentCoverToolPrompt = 4386, kTangentCoverToolUndoText = 1440, kTangentCoverToolNotBuiltText = 1508, kTangentCoverToolNotBuiltTitle = 1509;
constexpr double kCoverCurves = 10.0;

// The cover over the selection's entries in order, the edge ids of the
// first ones stored; false without a surface among them (nothing asked of
// the kernel then). Null in made when the cover does not build.
bool BuildTangentCover(ASurfClass** made) {
  const std::vector<PickRecord> records = SelectedRecords();
  bool anySurface = false;
  std::vector<EntData*> inputs;
  for (const PickRecord& r : records) {
    if (!r.Entity) continue;
    inputs.push_back(r.Entity);
    anySurface = anySurface || r.Entity->Header.Kind == EntKind::kKernelSurface;
  }
  if (!anySurface) return false;
  // The tool says itself that the cover is refused.
  AcisSetErrorReporting(0);
  *made = BuildCurveSurface(ASURF_TANGENT_COVER, {{inputs, LINK_COONS_SURF}}, [&](ASurfClass& s) {
    for (std::size_t i = 0; i < records.size() && i < static_cast<std::size_t>(kFillNamedInputs); ++i)
      s.RealParams[i] = records[i].FirstHit();
    s.RealParams[kFillNamedInputs] = kCoverCurves;
  });
  AcisSetErrorReporting(1);
  return true;
}

}  // namespace

void TangentCoverTool() {
  const SelectRequest request = SurfaceToolRequest({EntKind::kKernelSurface}, {EntKind::kPoint}, 1);
  RunSurfacePasses([&] {
    ASurfClass* made = nullptr;
    if (PickSurfaceInputs(request, kTangentCoverToolPrompt) && BuildTangentCover(&made)) {
      if (made)
        KeepFeatureSurface(made, kTangentCoverToolUndoText);
      else
        ShowMessageBox(kMessageBoxInformation, LanguageText(kTangentCoverToolNotBuiltText).c_str(),
                       LanguageText(kTangentCoverToolNotBuiltTitle).c_str());
    }
    DeselectAllEntities();
    if (made && DataEntryBarExists()) DataEntryBar_Update(made);
  });
  if (DataEntryBarExists()) DataEntryBar_ShowEntity(0);
  DeselectAllEntities();
}
