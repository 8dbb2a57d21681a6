// Connected lines: the first segment as a single line, then a chain of
// segments, each starting at the end of the last and committed on its click;
// tangent arcs while Ctrl is held.
#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/ConnectedLines.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

int gArcMode = -2;
double gArcRadius = 1.0;

namespace {

constexpr int kConnectedLineToolFirstPrompt = 312;
constexpr int kChainPrompt = 313;
constexpr int kArcHint = 310;
constexpr std::uint32_t kArcSizeUndoTitle = 8907;
constexpr std::uint32_t kDiameterLabel = 137;
constexpr short kLineCursor = 38;
constexpr short kArcCursor = 50;
constexpr double kConnectedLineToolSame = 1e-6;
constexpr double kOnTangent = 1e-5;
constexpr double kSmallestSize = 1e-6;

// The chain's band, owned here until it is committed or dropped; whether
// its picture is on the screen; the points of the chain seen so far.
EntData* gBand = nullptr;
bool gBandShown = false;
std::int32_t gSeen = 0;
int gCommitted = 0;

bool ConnectedLineToolDiffer(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= kConnectedLineToolSame || std::fabs(a.y - b.y) >= kConnectedLineToolSame || std::fabs(a.z - b.z) >= kConnectedLineToolSame;
}

bool ArcMode() { return gArcMode != 0 && gArcMode != -2; }

bool IsTangentArc(const EntData* e) {
  return e && e->Header.Kind == EntKind::kCircle && e->Header.SubType == CircleSubType::kStartTangentEnd;
}

// Where the next segment starts: a line's second point, an arc's third.
bool ChainEnd(const EntData* last, Pt3D* out) {
  if (!last || !last->Pts) return false;
  const int index = IsTangentArc(last) ? 2 : 1;
  if (last->NumDefPts <= index) return false;
  *out = last->Pts[index];
  return true;
}

void HideBand() {
  if (gBand && gBandShown) gBand->Draw(-2);
  gBandShown = false;
}

void DropBand() {
  HideBand();
  delete std::exchange(gBand, nullptr);
}

void ChainCallback(InputEvent* event, Pt3D point, short reason) { ConnectedSegmentTrack(event, point, reason); }
void FirstCallback(InputEvent* event, Pt3D point, short reason) { LineRubberBand(event, point, reason); }

// The first segment: two points with the single line's band; committed even
// when both are the same point. 1 when it was.
short FirstSegment(InputEvent* first) {
  DataEntryBar_SetMode(DataEntryBar_GetEntity(1) ? 6 : 0);
  ShowStatusText(1, kConnectedLineToolFirstPrompt);
  first->Init(2, 2);
  first->showMarkers = 0;
  first->callback = FirstCallback;
  first->callbackData = kConnectedLineTool;
  gLineInput = first;
  first->GetInputEvent(kInputUntilMinimum);
  LineClass* band = TakeLineBand();
  if (ToolChanged != 0 || !band || first->count < 2) {
    if (band) {
      if (band->HasPoints()) band->Draw(-2);
      delete band;
      DataEntryBar_ShowEntity(0);
    }
    return 0;
  }
  if (globals) band->SetColor(globals->GetPenColor());
  band->Draw(-2);
  return CommitLine(band, first);
}

}  // namespace

EntData* ChainBand() { return gBand; }

void DiscardBand(EntData* band) {
  if (!band) return;
  if (band == gBand) {
    DropBand();
    return;
  }
  if (band->HasPoints()) band->Draw(-2);
  delete band;
}

void BuildSegmentBand(const Pt3D& start, const Pt3D& end) {
  HideBand();
  if (gArcMode != -2 || !gBand) {
    delete std::exchange(gBand, nullptr);
    if (ArcMode()) {
      auto* arc = new (std::nothrow) CircleClass;
      if (arc) arc->Header.SetSubType(CircleSubType::kStartTangentEnd);
      gBand = arc;
    } else {
      gBand = LineClass::ConstructEmpty();
    }
    if (gBand) gBand->SetColor(0, 0, 0);
  }
  EntData* last = gLastLine.Get();
  if (!gBand || !last) return;
  if (!IsTangentArc(gBand)) {
    const Pt3D ends[2] = {start, end};
    gBand->AssignPoints(ends, 2);
    gBand->Regenerate();
    return;
  }
  Pt3D lastEnd, tangent;
  if (!CurveClass::Evaluate(last, 1.0, 2, &lastEnd, &tangent)) {
    DropBand();
    return;
  }
  const Pt3D normal = Pt3DCross(tangent, end - start);
  const double length = normal.Length();
  if (!(length > kOnTangent)) {
    DropBand();
    return;
  }
  auto* arc = static_cast<CircleClass*>(gBand);
  const Pt3D unit = (1.0 / length) * normal;
  arc->SetNormal(&unit);
  const Pt3D points[3] = {start, start + tangent, end};
  arc->AssignPoints(points, 3);
  if (!arc->Regenerate()) DropBand();
}

short ConnectedSegmentTrack(InputEvent* event, const Pt3D& point, short reason) {
  EntData* last = gLastLine.Get();
  if (!event || !last) return 0;
  const bool added = event->count > gSeen;
  gSeen = event->count;
  // A redraw has taken the band's picture away already.
  if (reason == kPreviewRedraw) gBandShown = false;
  Pt3D start;
  if (!ChainEnd(last, &start)) return 0;
  if (!ConnectedLineToolDiffer(point, start)) {
    HideBand();
    return 1;
  }
  BuildSegmentBand(start, point);
  if (!gBand) return 1;
  gBand->Draw(2);
  gBandShown = true;
  if (!added) return 1;
  EntData* segment = std::exchange(gBand, nullptr);
  segment->Draw(-2);
  gBandShown = false;
  if (globals) segment->SetColor(globals->GetPenColor());
  const bool line = !IsTangentArc(segment);
  if (line && IsTangentArc(last)) {
    DataEntryBar_SetHandler(LineBar_OnValue, 1);
    DataEntryBar_SetMode(6);
  }
  gCommitted += CommitLine(segment, event);
  if (gSCData) gSCData->SetRecentPoints(event->points.data(), event->count);
  return 1;
}

short ConnectedCtrlKeyHook(short) {
  if (!globals) return 0;
  const int stamp = globals->CtrlDownTime;
  if (stamp == -1) {
    ShowStatusMessage(5, 0, "");
    gArcMode = 0;
    if (EntData* last = gLastLine.Get(); IsTangentArc(last)) {
      ArcBar_Setup(last);
      DataEntryBar_SetHandler(ArcBar_OnValue, 1);
    } else {
      LineBar_Setup();
      DataEntryBar_SetMode(6);
    }
    SetCursorIndex(kLineCursor);
  } else if (stamp != 0 && stamp != gArcMode) {
    ShowStatusText(4, kArcHint);
    gArcMode = stamp;
    ArcBar_Setup(nullptr);
    DataEntryBar_SetHandler(ArcBar_OnValue, 1);
    SetCursorIndex(kArcCursor);
  }
  return 0;
}

void ArcBar_Setup(EntData* arc) {
  auto* circle = dynamic_cast<CircleClass*>(arc);
  const double diameter = 2 * (circle && circle->HasPoints() ? circle->GetRadius() : gArcRadius);
  const LocalString label(kDiameterLabel);
  const char* labels[1] = {label.c_str() ? label.c_str() : ""};
  const double values[1] = {diameter};
  const std::uint8_t kinds[1] = {DataEntryKind::kLength};
  DataEntryBar_SetMode(0);
  DataEntryBar_SetFields(1, labels, values, kinds);
}

void ArcBar_OnValue(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t quiet) {
  double value = 0;
  if (!ReadDataEntryNumber(texts[0], &value) || !(std::fabs(value) >= kSmallestSize)) return;
  gArcRadius = std::fabs(value) / 2;
  if (quiet) return;
  auto* arc = dynamic_cast<CircleClass*>(DataEntryBar_GetEntity(0));
  if (!IsTangentArc(arc) || !arc->Pts || arc->NumDefPts < 3 || arc->Header.Deleted) return;
  const Pt3D start = arc->Pts[0];
  arc->Draw(0);
  UndoManager* undo = gUndo;
  if (undo) {
    const LocalString title(kArcSizeUndoTitle);
    undo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    arc->UndoAction(6, 0);
  }
  arc->SetRadius(gArcRadius);
  const Pt3D shift = start - arc->Pts[0];
  for (int i = 0; i < 3; ++i) arc->Pts[i] = arc->Pts[i] + shift;
  arc->Regenerate();
  if (undo) undo->CloseGroup();
  arc->Draw(1);
  ArcBar_Setup(arc);
  if (InputEvent* input = gLineInput; input && input->count >= 2) {
    input->SetPt(input->count - 2, arc->Pts[0]);
    input->SetPt(input->count - 1, arc->Pts[2]);
    if (gSCData) {
      gSCData->ClearFeedback(1);
      gSCData->SetRecentPoints(input->points.data(), input->count);
    }
  }
}

int ConnectedLineToolOnce() {
  gBand = nullptr;
  gBandShown = false;
  InputEvent first;
  int made = FirstSegment(&first);
  if (made == 0 || ToolChanged != 0) {
    first.Destroy();
    gLineInput = nullptr;
    return made;
  }
  ShowStatusText(1, kChainPrompt);
  InputEvent chain;
  chain.Init(1, kChainPointsMax);
  chain.showMarkers = 0;
  chain.callback = ChainCallback;
  chain.callbackData = kConnectedLineTool;
  chain.SetPt(0, first.GetPt(0));
  chain.SetPt(1, first.GetPt(1));
  chain.count = 2;
  gSeen = 2;
  gLineInput = &chain;
  if (globals) {
    globals->SetControlKeyHook(ConnectedCtrlKeyHook);
    // Ctrl held since before the chain began counts as a press.
    if (globals->CtrlDownTime != 0 && globals->CtrlDownTime != -1) ConnectedCtrlKeyHook(0);
  }
  if (gSCData) gSCData->SetRecentPoints(chain.points.data(), chain.count);
  DataEntryBar_SetFlag(0);
  gCommitted = 0;
  chain.GetInputEvent(kInputUntilFinish);
  DataEntryBar_SetFlag(1);
  DropBand();
  made += gCommitted;
  gLineInput = nullptr;
  chain.Destroy();
  first.Destroy();
  return made;
}

void ConnectedLineTool() {
  LineBar_Setup();
  gArcMode = -2;
  gLastLine.Clear();
  gLineInput = nullptr;
  while (ToolChanged == 0) ConnectedLineToolOnce();
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
  gLastLine.Clear();
  gLineInput = nullptr;
}
