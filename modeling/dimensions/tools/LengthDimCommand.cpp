// The Length tool: the length along one curve between two points clicked
// on it.
#include <new>
#include <utility>

#include "base/LanguageText.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "dimensions/LengthDimen.h"
#include "dimensions/tools/DimensionTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Takes two clicks at a time, finds the curve under the first and dimensions the length between
// them along that curve. LengthDimCommand runs the input loop and CreateLengthDim does the checks,
// the linking and the undo step. The dimension made last is kept through SetLastToolDim, which
// lets the event callback drag its text while the next points are awaited.
constexpr int kLengthDimCommandPrompt = 4663;
constexpr std::uint32_t kLengthDimCommandUndoText = 463;
constexpr std::uint8_t kLengthSubtype = 105;
constexpr double kOnCurve = 0.001;

// For a dimension that is already linked to its curve: the links must go before the delete, or the
// curve would stay linked to freed memory.
void LengthDimCommandDiscard(DimenClass* d) {
  d->Relink(false, false);
  LINK_RemoveLinks(d, false, false);
  delete d;
}

}  // namespace

void LengthPoints_OnEvent(InputEvent* event, Pt3D point, short reason) {
  (void)event;
  (void)reason;
  DimenClass* last = LastToolDim();
  if (last && last->Header.Selected) TryDragDimText(last, point, 0);
}

DimenClass* CreateLengthDim(EntData* curve, const Pt3D points[2]) {
  if (!curve || !points) return nullptr;
  double t0 = 0, t1 = 0;
  // Written as a negated "less than" so that a distance that is not a number is refused too, along
  // with the infinite one returned for what is no curve.
  if (!(DistanceToCurve(curve, points[0], &t0) < kOnCurve)) return nullptr;
  if (!(DistanceToCurve(curve, points[1], &t1) < kOnCurve)) return nullptr;
  DimenClass* d = SetUpNewDimension(new (std::nothrow) LengthDimen(DefaultDimStyle), kLengthSubtype);
  if (!d) return nullptr;
  d->AssignPoints(points, 2);
  d->SetText(gDimDefaultTexts.Linear.c_str());
  LINK_AddLink(curve, d, LINK_DIM_TEXT, 0, 1);
  d->AttachParam1 = t0;
  d->AttachParam2 = t1;
  d->AttachCode1 = FindDefPointIndex(curve, points[0]);
  d->AttachCode2 = FindDefPointIndex(curve, points[1]);
  // Parameters and codes are swapped together so that each code stays with its own end: clicks at
  // 0.8 and then 0.2 are stored as 0.2 and 0.8.
  if (d->AttachParam2 < d->AttachParam1) {
    std::swap(d->AttachParam1, d->AttachParam2);
    std::swap(d->AttachCode1, d->AttachCode2);
  }
  if (!d->Regenerate() || !AppendNewDimension(d)) {
    LengthDimCommandDiscard(d);
    return nullptr;
  }
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kLengthDimCommandUndoText).c_str(), 1);
  d->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  d->Draw(1);
  DataEntryBar_Update(d);
  SetLastToolDim(d);
  return d;
}

void LengthDimCommand() {
  DimTextBar_SetFields(kLinearText);
  DataEntryBar_SetHandler(DimTextBar_OnEdit, 0);
  SetLastToolDim(nullptr);
  while (ToolChanged == 0 && QuitRequested == 0) {
    // Picks left from the previous pair must not influence the curve search for this one.
    gDimPicks = DimPickState{};
    InputEvent event;
    event.Init(2, 2);
    event.callback = LengthPoints_OnEvent;
    ShowStatusText(1, kLengthDimCommandPrompt);
    event.GetPlanarInputEvent(kInputUntilMinimum);
    const bool got = ToolChanged == 0 && QuitRequested == 0 && event.count >= 2;
    if (got) {
      const Pt3D points[2] = {event.GetPt(0), event.GetPt(1)};
      // May be null when no curve lies under the first click; CreateLengthDim then makes nothing
      // and the loop asks again.
      EntData* curve = CurveUnderDimPick(points[0], nullptr);
      gDimPicks.Curve[0] = curve;
      CreateLengthDim(curve, points);
    }
    event.Destroy();
  }
  SetCursorIndex(kDefaultToolCursor);
  DataEntryBar_SetHandler(nullptr, 0);
}
