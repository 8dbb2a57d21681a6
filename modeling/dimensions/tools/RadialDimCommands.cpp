// The Radial in, Radial Out, Diameter In and Diameter Out tools: one click on
// a circle or arc makes its radius or diameter dimension, linked to it.
#include <new>

#include "base/LanguageText.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/RadialDimen.h"
#include "dimensions/tools/DimensionTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kRadialDimCommandsPickCursor = 31;

struct RadialTool {
  short textKind;
  int prompt;
  std::uint8_t subtype;
  std::uint32_t undoText;
  // Made by the shared creation helper; else by the tool itself.
  DimenClass* (*helper)(EntData* curve, const Pt3D* points, bool recordUndo);
};

constexpr RadialTool kRadialIn{kRadiusText, 462, 92, 461, CreateRadiusDim};
constexpr RadialTool kRadialOut{kRadiusText, 459, 93, 461, nullptr};
constexpr RadialTool kDiameterIn{kDiameterText, 456, 94, 457, CreateDiameterDim};
constexpr RadialTool kDiameterOut{kDiameterText, 458, 95, 457, nullptr};

DimenClass* CreateOutsideDim(const RadialTool& tool, EntData* curve, const Pt3D& point) {
  DimenClass* d = SetUpNewDimension(new (std::nothrow) RadialDimen(DefaultDimStyle), tool.subtype);
  SetLastToolDim(d);
  if (!d) return nullptr;
  LINK_AddLink(curve, d, LINK_DIMENSION, 0, 1);
  d->AssignPoints(&point, 1);
  d->SetText((tool.textKind == kDiameterText ? gDimDefaultTexts.Diameter : gDimDefaultTexts.Radius).c_str());
  if (!d->Regenerate() || !AppendNewDimension(d)) {
    SetLastToolDim(nullptr);
    d->Relink(false, false);
    LINK_RemoveLinks(d, false, false);
    delete d;
    return nullptr;
  }
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(tool.undoText).c_str(), 1);
  d->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  d->Draw(1);
  DataEntryBar_Update(d);
  DetachFromProjectedSource(d, curve);
  return d;
}

void RunRadialTool(const RadialTool& tool) {
  DimTextBar_SetFields(tool.textKind);
  DataEntryBar_SetHandler(DimTextBar_OnEdit, 0);
  if (!tool.helper) SetLastToolDim(nullptr);
  while (ToolChanged == 0 && QuitRequested == 0) {
    SetCursorIndex(kRadialDimCommandsPickCursor);
    ShowStatusText(1, tool.prompt);
    Pt3D point;
    short screen[2] = {0, 0};
    if (EntData* curve = PickCircleForDim(&point, screen)) {
      DimenClass* d = tool.helper ? tool.helper(curve, &point, true) : CreateOutsideDim(tool, curve, point);
      SetLastToolDim(d);
    }
    SetCursorIndex(kDefaultToolCursor);
  }
  DataEntryBar_SetHandler(nullptr, 0);
}

}  // namespace

void RadialInCommand() { RunRadialTool(kRadialIn); }
void RadialOutCommand() { RunRadialTool(kRadialOut); }
void DiameterInCommand() { RunRadialTool(kDiameterIn); }
void DiameterOutCommand() { RunRadialTool(kDiameterOut); }
