/*
 * Turns picked section curves, a reference point and picked edges or faces into a lip or groove
 * solid. LipTool shows the two mode buttons and starts LipTool_Run again whenever it ended through
 * a status-line change, with LastLipSelect carrying the mode across. Each pass gathers its input
 * in that order and hands it to LipTool_Create. There the solid is linked and rebuilt first, and
 * it enters the entity list and the undo record only once the rebuild has succeeded.
 */
#include "cad_entities/solids/tools/LipTool.h"

#include <cmath>
#include <string>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidLips.h"
#include "kernel/CurveEval.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kLipToolStateLink = 4;
constexpr std::uint8_t kLipToolInputLink = 1;
constexpr std::int16_t kFilterSolids = 4;
constexpr std::uint32_t kLipToolEdgesAndFaces = 0x2 | 0x4;
constexpr std::uint8_t kLipToolFaceHit = 6;
constexpr std::uint8_t kMarkerPenValue = 12;
constexpr short kArrowCursor = 38;
constexpr int kMostCurves = 1000;
// Starting value of the nearest-edge search; an edge this far away or farther never sets the
// direction.
constexpr double kNoneNear = 100000.0;

void LipToolSetupStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string groove = LanguageText(kGrooveButtonText);
  const std::string lip = LanguageText(kLipButtonText);
  line.SetField(kStatusIconButton, 0, 1, kGrooveButtonPicture, 0, "", groove.c_str());
  line.SetField(kStatusIconButton, 1, 1, kLipButtonPicture, 0, "", lip.c_str());
  // The field numbers equal the mode values (0 groove, 1 lip), so the mode itself names the button
  // to show pressed.
  line.PressedField = static_cast<std::uint8_t>(LipToolMode());
  line.ClearSelection();
  line.Draw();
}

std::vector<std::int32_t> PickIds(std::span<const PickRecord> picks) {
  std::vector<std::int32_t> ids;
  for (const PickRecord& record : picks) ids.push_back(record.FirstHit());
  return ids;
}

}  // namespace

std::int16_t LipToolMode() {
  // The default is also written back, so the stored option is valid after the first call.
  if (LastLipSelect > 1) LastLipSelect = 0;
  return LastLipSelect;
}

Pt3D LipTool_Direction(EntData* target, const std::vector<EntData*>& curves, const std::vector<std::int32_t>& ids) {
  Pt3D direction{1, 0, 0};
  kern::Body* body = target ? GetAcisEntity(target) : nullptr;
  if (!body) return direction;
  double best = kNoneNear;
  for (EntData* curve : curves) {
    kern::BodyPtr wire = curve ? MakeEntityWireBody(curve) : nullptr;
    if (!wire) continue;
    for (std::int32_t id : ids) {
      const kern::Ref edge = FindEdgeById(body, id, false);
      kern::BodyPtr piece;
      if (edge.IsNull() || !kern::PieceBody(edge, piece).ok()) continue;
      kern::Pt onCurve, onEdge, foot, tangent;
      double d = 0, t = 0;
      // Strictly nearer wins: with distances 5, 2 and 2 the second edge gives the direction and
      // the third is passed over.
      if (!kern::Distance(*wire, *piece, onCurve, onEdge, d).ok() || !(d < best)) continue;
      // The distance query yields only points, so the tangent is asked for separately at the
      // edge's nearest point.
      if (!kern::EdgeClosestPoint(edge, onEdge, foot, tangent, t).ok()) continue;
      const double length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y + tangent.z * tangent.z);
      if (!(length > 0)) continue;
      direction = {tangent.x / length, tangent.y / length, tangent.z / length};
      // Moves only after every check has passed, so a near edge that yields no tangent does not
      // shut out a farther one.
      best = d;
    }
  }
  return direction;
}

SolidClass* LipTool_Create(std::int16_t mode, EntData* target, const std::vector<EntData*>& curves,
                           const Pt3D& point, std::span<const PickRecord> picks) {
  if (!target || curves.empty() || picks.empty() || !gEntList) return nullptr;
  auto* lip = new (std::nothrow) SolidClass;
  if (!lip) return nullptr;
  lip->Header.SubType = kLipSubtype;
  lip->data.S1 = mode;
  lip->data.S2 = 0;
  // The first pick alone decides whether the lip is marked as running along faces (1) or edges
  // (0).
  lip->data.S3 = picks.front().Kind == kLipToolFaceHit ? 1 : 0;
  lip->AssignPoints(&point, 1);
  PointClass* marker = PointClass::ConstructAt(point);
  // The marker is optional: without one the lip is still built, and the later steps test for it
  // again.
  if (marker) {
    marker->Header.Pen.SetValue2(kMarkerPenValue);
    LINK_AddLink(marker, lip, LINK_ORIGIN_MARKER, 0, kLipToolInputLink);
  }
  const std::vector<std::int32_t> ids = PickIds(picks);
  // Regenerate takes no arguments, so the picked ids, the direction and the links must all be in
  // place on the lip before it is called.
  for (std::int32_t id : ids) lip->SetBlendParams(id, -1, -1, 0.0, 0);
  lip->data.xDir = LipTool_Direction(target, curves, ids);
  LINK_AddLink(target, lip, LINK_SOLID_LIP, 0, kLipToolStateLink);
  for (EntData* curve : curves) LINK_AddLink(curve, lip, LINK_SOLID_LIP, 0, kLipToolInputLink);
  // Success needs both a true result and a body; either one missing discards the lip.
  if (!lip->Regenerate() || !lip->data.body) {
    // Links go before the objects do, so none is left pointing at freed memory. Neither object is
    // in the entity list yet, which is why both can be deleted directly.
    LINK_RemoveLinks(lip, false, false);
    if (marker) LINK_RemoveLinks(marker, false, false);
    delete marker;
    delete lip;
    return nullptr;
  }
  // Remembers whether the group really opened, so that CloseGroup below is not called for a group
  // that was never begun.
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kLipUndoText).c_str(), 1);
  CopyEntityAttributes(target, lip);
  // The target's change is recorded in the same group as the new lip and marker, so one undo takes
  // all of them back.
  target->UndoAction(5, UndoFlag::kMakeMember);
  gEntList->Append(lip);
  lip->UndoAction(3, 0);
  if (marker) {
    gEntList->Append(marker);
    marker->UndoAction(3, 0);
  }
  if (grouped) gUndo->CloseGroup();
  lip->Draw(1);
  if (marker) marker->Draw(1);
  return lip;
}

void LipTool_Run(std::int16_t mode) {
  if (!gSelect) return;
  while (ToolChanged == 0) {
    SelectRequest request = gSelect->Mask;
    SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
    request.RequiredCount = 1;
    request.MaxCount = kMostCurves;
    ShowStatusText(1, static_cast<int>(mode == 0 ? kGrooveSectionPrompt : kLipSectionPrompt));
    gSelect->SelectEntities(request, 0, 0);
    if (ToolChanged) return;
    // An empty selection is no end of the tool; the pass starts over with the section prompt.
    if (gSelect->Count() == 0) continue;
    std::vector<EntData*> curves;
    // Copied out because the same selection set is emptied and used again for the edges.
    CollectSelection(1, &curves);
    ShowStatusText(1, static_cast<int>(kLipPointPrompt));
    InputEvent event;
    event.Init(1, 1);
    event.GetInputEvent(kInputOnePoint);
    // Without a point the run ends; LipTool then finds out whether a mode button was the cause.
    // The event is destroyed on both paths, and the point is read before that.
    if (ToolChanged || event.count < 1) {
      event.Destroy();
      return;
    }
    const Pt3D point = event.GetPt(0);
    event.Destroy();
    // The section curves must leave the selection, or they would be counted among the picked edges
    // and faces.
    gSelect->DeselectAll(1);
    request.PickFlags = kLipToolEdgesAndFaces;
    SetPickFilter(request.KindFilter, kFilterSolids, kFilterOnly);
    request.MaxCount = kMostCurves;
    ShowStatusText(1, static_cast<int>(mode == 0 ? kGrooveEdgesPrompt : kLipEdgesPrompt));
    gSelect->SelectEntities(request, 0, 0);
    if (!ToolChanged && gSelect->Count() > 0) {
      const std::span<const PickRecord> picks = gSelect->SelList();
      // Has to run before the selection is cleared below, since picks is a view of the records and
      // not a copy of them.
      LipTool_Create(mode, picks.front().Entity, curves, point, picks);
    }
    SetCursorIndex(kArrowCursor);
    gSelect->DeselectAll(1);
  }
}

void LipTool() {
  LipToolSetupStatusLine();
  const PickLoopHooks hooks = GetPickLoopHooks();
  for (;;) {
    // Without a selection set or the pick hooks no picking is possible, so the tool just waits;
    // the mode buttons are still polled afterwards.
    if (!gSelect || !hooks.nextEvent || !hooks.dragRect)
      WaitForToolChange();
    else
      LipTool_Run(LipToolMode());
    // A click on a mode button is no tool change.
    if (StatusLine::PollFieldChange() != kStatusFieldChanged) break;
    if (gStatusLine) {
      const std::uint8_t field = gStatusLine->PressedField;
      // Any other field leaves the mode alone. Pressing the lip button gives field 1, so the mode
      // becomes 1, the line is redrawn with that button pressed and the next run builds lips.
      if (field <= 1) LastLipSelect = field;
    }
    LipToolSetupStatusLine();
  }
  if (gStatusLine) gStatusLine->Clear();
}
