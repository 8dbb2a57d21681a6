#include "cad_entities/surfaces/tools/SurfaceJoinTool.h"

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CombinationSurfaces.h"
#include "cad_entities/curves/EntityBooleans.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "dialogs/zolStitchOptsDlgC.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kSurfaceJoinToolPrompt = 1496, kSurfaceJoinToolUndoText = 1454, kFailedText = 1532, kFailedTitle = 1533,
                        kClosedText = 1534, kClosedTitle = 1535;

constexpr std::int16_t kWithoutThirdSwitch = 2;

bool gOptionsOpen = false;

void Tell(std::uint32_t text, std::uint32_t title) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(title).c_str());
}

}  // namespace

JoinSettings gJoinSettings;

short SurfaceJoinTool_CtrlHook(short state) {
  if (gOptionsOpen || !globals || !globals->CtrlTapped(state)) return 1;
  gOptionsOpen = true;
  StitchOptions options;
  options.SetTolerance(gJoinSettings.tolerance);
  options.SetSecondValue(gJoinSettings.secondValue);
  options.SetFlagA(gJoinSettings.simplify);
  options.SetFlagB(gJoinSettings.tolerant);
  options.SetMode(kWithoutThirdSwitch);
  if (RunStitchOptionsDialog(options)) {
    gJoinSettings.tolerance = options.GetTolerance();
    gJoinSettings.secondValue = options.GetSecondValue();
    gJoinSettings.simplify = options.GetFlagA();
    gJoinSettings.tolerant = options.GetFlagB();
  }
  gOptionsOpen = false;
  return 1;
}

ASurfClass* JoinSurfacesInto(const std::vector<EntData*>& inputs, const JoinSettings& settings, bool* closed) {
  if (inputs.size() < 2 || !gEntList) return nullptr;
  auto* joined = new ASurfClass;
  joined->Options[0] = settings.simplify;
  joined->RealParams[0] = settings.tolerance;
  joined->RealParams[1] = 1.0;
  joined->RealParams[2] = settings.secondValue;
  joined->RealParams[3] = settings.tolerant;
  zolList list;
  for (EntData* input : inputs) list.Add(input);
  const short stitched = StitchSurfaceList(&list, joined);
  if (stitched == 0 || !gEntList->Append(joined)) {
    delete joined;
    return nullptr;
  }
  CopyEntityData(inputs.front(), joined);
  joined->Reversed = 0;
  joined->Header.SetSubType(ASURF_JOIN);
  joined->Draw(1);
  if (gUndo) gUndo->BeginGroup(LanguageText(kSurfaceJoinToolUndoText).c_str(), 1);
  for (EntData* input : inputs) {
    LINK_AddLink(input, joined, LINK_SURFACE_JOIN, 0, LinkFlag::kDependency);
    input->Draw(4);
    if (gUndo)
      gUndo->RecordFlag(input, UndoFlag::kHide);
    else
      input->Header.Shown = 0;
  }
  joined->UndoAction(UNDO_REMOVE, 0);
  if (gUndo) gUndo->CloseGroup();
  if (closed) *closed = stitched == 2;
  return joined;
}

void SurfaceJoinTool() {
  const SelectRequest request = FeatureRequest({EntKind::kKernelSurface}, {}, kPickWholeBodies, 2);
  gJoinSettings = JoinSettings{};
  if (globals) globals->SetControlKeyHook(SurfaceJoinTool_CtrlHook);
  RunSurfacePasses([&] {
    const std::vector<PickRecord> picked =
        PickSurfaceInputs(request, kSurfaceJoinToolPrompt) ? SelectedRecords() : std::vector<PickRecord>{};
    if (picked.size() > 1 && picked[0].Entity && picked[1].Entity && picked[0].Entity != picked[1].Entity) {
      bool closed = false;
      if (!JoinSurfacesInto({picked[0].Entity, picked[1].Entity}, gJoinSettings, &closed))
        Tell(kFailedText, kFailedTitle);
      else if (closed)
        Tell(kClosedText, kClosedTitle);
    }
    DeselectAllEntities();
  });
  if (globals) globals->SetControlKeyHook(nullptr);
}
