/*
 * Moves picked faces, edges or vertices of a solid by building a move feature linked to it. The
 * displacement comes from two clicked points or from the three delta fields of the data-entry bar.
 * MoveFacesTool repeats MoveFacesPass until the tool changes. MoveDeltaEntered edits a bound
 * feature; with none bound it stores the value, sets gMoveDeltaPending and raises ToolChanged to
 * break off the input under way. TakeTypedDelta withdraws that signal so the pass can use the
 * value.
 */
#include "cad_entities/solids/tools/MoveFacesTool.h"

#include <cmath>
#include <new>
#include <string>

#include "acis/AcisPicks.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidLocalFaces.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kMoveFacesToolBaseLink = 4;
constexpr std::uint8_t kToolEnds = 1;

void MoveFacesToolSetupStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string label = LanguageText(kMoveChoiceLabel);
  line.SetField(kStatusChoiceBox, 0, 1, MoveSelectChoice(), kMoveChoiceList, label.c_str(), label.c_str());
  line.ClearSelection();
  line.Draw();
}

void ShowDelta(const Pt3D& delta) {
  ShowFaceOptsFields({{kMoveDeltaLabels[0], delta.x, DataEntryKind::kDirectionX},
                      {kMoveDeltaLabels[1], delta.y, DataEntryKind::kDirectionY},
                      {kMoveDeltaLabels[2], delta.z, DataEntryKind::kDirectionZ}},
                     nullptr);
}

MoveChoice ChosenRow() {
  // The remembered choice stands when there is no status line to read.
  double value = MoveSelectChoice();
  if (gStatusLine) {
    gStatusLine->Draw();
    gStatusLine->GetField(0, &value, nullptr);
  }
  const MoveChoice row = MoveChoiceFor(value);
  LastMoveSelect = static_cast<std::uint8_t>(row.kind);
  return row;
}

// A displacement typed with no feature bound ends the input it interrupts;
// the tool goes on and applies it.
bool TakeTypedDelta() {
  if (!gMoveDeltaPending) return false;
  // Only the value MoveDeltaEntered raises is withdrawn; any other tool change stays and ends the
  // pass. The pending flag is left set for the caller to clear.
  if (ToolChanged == kToolEnds) ToolChanged = 0;
  return true;
}

Pt3D FirstPoint(EntData* entity) {
  Pt3D p{};
  if (entity && entity->NumDefPts > 0 && entity->Pts) entity->GetPts(&p, 0);
  return p;
}

}  // namespace

MoveChoice MoveChoiceFor(double choice) {
  // The fraction is dropped, so 1.9 is looked up as 1; a number that matches neither case means
  // faces.
  switch (static_cast<int>(std::trunc(choice))) {
    // A click near no vertex takes an edge, which the pass passes over.
    case kMoveVertex: return {kMoveVertex, kPickRequestPoints | kPickEdges, 0, 5470, 5472};
    case kMoveEdge: return {kMoveEdge, kPickEdges, 1, 5471, 5473};
    default: return {kMoveFaces, kPickFaces, 1, 1251, 1252};
  }
}

short MoveFacesPass() {
  if (!gSelect) return -1;
  AbortRequested();
  // Read anew on each pass, so a changed choice takes effect with the next pick.
  const MoveChoice row = ChosenRow();
  ShowFaceOptsPrompt(row.pickPrompt);
  SelectRequest request = LocalFaceRequest(row.pickFlags, 1, 1000);
  request.CountPrompt = row.finishHint;
  const bool picked = gSelect->SelectEntities(request, 0, 0) && gSelect->Count() > 0;
  if (!picked || ToolChanged) {
    // A value typed during the pick is not lost: the signal is withdrawn but the flag stays set,
    // so the next pass skips the point input and applies it.
    TakeTypedDelta();
    return -1;
  }
  auto* base = dynamic_cast<SolidClass*>(gSelect->SelList()[0].Entity);
  // In vertex mode a pick that landed on an edge is dropped here, before any points are asked for.
  if (!base || (row.kind == kMoveVertex && gSelect->SelList()[0].Kind != kPickVertex)) return -1;
  const std::int32_t firstHit = gSelect->SelList()[0].FirstHit();
  ShowFaceOptsPrompt(row.pointPrompt);
  Pt3D ends[2];
  if (!gMoveDeltaPending) {
    InputEvent event;
    event.Init(2, 2);
    event.GetInputEvent(kInputUntilMinimum);
    const bool given = event.count >= 2;
    if (given) ends[0] = event.GetPt(0), ends[1] = event.GetPt(1);
    event.Destroy();
    // The typed value is tested first because that test resets ToolChanged; otherwise the
    // interruption would read as a tool change or as missing points.
    if (!TakeTypedDelta() && (ToolChanged || !given)) return -1;
  }
  // True for a value typed during the point input as well as for one left from an earlier pass.
  if (TakeTypedDelta()) {
    // A typed displacement has no points of its own, so it starts at the base's first point: from
    // (2, 0, 0) a delta of (0, 0, 5) gives the ends (2, 0, 0) and (2, 0, 5).
    ends[0] = FirstPoint(base);
    ends[1] = ends[0] + gMoveDelta;
    // Used up here, so the next pass asks for points again.
    gMoveDeltaPending = 0;
  }
  if (ToolChanged) return -1;
  auto* feature = new (std::nothrow) TaperSolidClass;
  if (!feature) return 0;
  feature->AssignPoints(ends, 2);
  LINK_AddLink(base, feature, LINK_SOLID_MOVE_FACE, 0, kMoveFacesToolBaseLink);
  feature->Header.SubType = kMoveSubtype;
  feature->FeatureFaceId() = firstHit;
  feature->MoveSubItemKind() = row.kind;
  RecordFaceValues(*feature, PickedFacesOf(base));
  if (!CommitLocalFeature(base, feature, kMoveUndoText)) return 0;
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  ShowDelta(ends[1] - ends[0]);
  return 1;
}

void MoveFacesTool() {
  ShowFaceOptsFields({{kMoveDeltaLabels[0], 0, DataEntryKind::kDirectionX},
                      {kMoveDeltaLabels[1], 0, DataEntryKind::kDirectionY},
                      {kMoveDeltaLabels[2], 0, DataEntryKind::kDirectionZ}},
                     MoveDeltaEntered);
  MoveFacesToolSetupStatusLine();
  if (FaceOptsPicksReady()) {
    while (ToolChanged == 0) {
      // The result is not needed: after a failed or empty pass the loop simply offers the next
      // pick.
      MoveFacesPass();
      AbortRequested();
    }
  }
  // A value still waiting must not be applied to the first pick of the next run.
  gMoveDeltaPending = 0;
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (gStatusLine) gStatusLine->Clear();
}

void MoveDeltaEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t interim) {
  // Interim calls leave the stored displacement untouched.
  if (interim) return;
  ReadFaceOptsValue(texts[0], gMoveDelta.x);
  ReadFaceOptsValue(texts[1], gMoveDelta.y);
  ReadFaceOptsValue(texts[2], gMoveDelta.z);
  if (!BoundLocalFeature(kMoveSubtype)) {
    ToolChanged = kToolEnds;
    gMoveDeltaPending = 1;
    return;
  }
  ReeditLocalFeature(kMoveSubtype, kMoveDeltaUndoText, [](SolidClass& feature) {
    // The start point stays and only the end moves: with the start at (1, 1, 0) and a delta of (0,
    // 0, 3) the end becomes (1, 1, 3).
    const Pt3D ends[2] = {FirstPoint(&feature), FirstPoint(&feature) + gMoveDelta};
    feature.AssignPoints(ends, 2);
  });
}
