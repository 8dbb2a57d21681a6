// The trim tool's loop: the cutting edges first, then one click after the
// other, each cutting the clicked curve as one undo group; Ctrl switches
// Simple and Relimit for the click, or colours Segment's pieces.
#include <string>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Runs the trim tool from choosing cutting edges to handling each click, and keeps the undo group
// that a click's changes share. TrimCurveTool sets the mode, installs the key hooks and passes
// each point to TrimClickAt, which finds the target, checks its links, collects the meetings and
// has the cut made. The Ctrl hooks change TrimMode or the segment colour while the tool waits, so
// the click reads whatever they left. The group state is reset at the start of each click and
// afterwards tells whether anything was recorded.
constexpr short kSimpleCursor = 61;
constexpr short kRelimitCursor = 62;
constexpr short kSegmentCursor = 56;

struct ModeTexts {
  short cursor;
  int firstPrompt;
  int clickPrompt;
  int ctrlNote;
};
// Indexed directly by trim mode, so the rows must stay in the order of the mode values.
// TrimCurveTool turns away modes outside the table before it indexes.
constexpr ModeTexts kModes[3] = {
    {kSimpleCursor, 3033, 410, 409},
    {kRelimitCursor, 3034, 411, 3256},
    {kSegmentCursor, 3035, 412, 408},
};
constexpr std::uint32_t kNoCuttingEdges = 413;
constexpr std::uint32_t kNoCuttingEdgesTitle = 414;
constexpr std::uint32_t kLinkTitle = 402;
constexpr std::uint32_t kDropLinksQuestion = 401;
constexpr std::uint32_t kHandOverLinksQuestion = 403;
constexpr std::uint32_t kTrimUndoTitle = 404;

// 0 none this click, 1 open, 2 closed.
int gTrimGroup = 0;
// The Ctrl press already handled; -1 when the tool has handled none yet.
int gLastCtrlStamp = -1;

std::string TrimCurveToolText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

bool Live(const EntData* entity) { return entity && !entity->Header.Deleted; }

// toolMode is the mode the tool was started in, not the current TrimMode. The switch is therefore
// worked out from a fixed base and cannot flip back and forth: a tool started in Relimit gives
// Simple while Ctrl is down and Relimit again on release.
short CtrlHook(short state, std::int16_t toolMode) {
  if (!globals) return 1;
  const int stamp = globals->CtrlDownTime;
  // Release needs both state 0 and a cleared stamp (0 or -1). State 0 with a stamp still set is
  // handled like a press.
  if (state == 0 && (stamp == 0 || stamp == -1)) {
    ShowStatusMessage(5, 0, "");
    if (toolMode == kTrimSegment) {
      gTrimSegmentColor = 0;
    } else {
      TrimMode = toolMode;
      SetCursorIndex(kModes[toolMode].cursor);
    }
    return 1;
  }
  // Further calls for the same press carry the same stamp and stop here, so the mode and the note
  // are set once per press.
  if (stamp == gLastCtrlStamp) return 1;
  gLastCtrlStamp = stamp;
  if (toolMode == kTrimSegment) {
    gTrimSegmentColor = 1;
  } else {
    TrimMode = toolMode == kTrimSimple ? kTrimRelimit : kTrimSimple;
    SetCursorIndex(kModes[TrimMode].cursor);
  }
  ShowStatusText(4, kModes[toolMode].ctrlNote);
  return 1;
}

AppContext::KeyHook HookOf(std::int16_t mode) {
  return mode == kTrimSimple ? SimpleTrimCtrlKeyHook : mode == kTrimRelimit ? RelimitCtrlKeyHook : SegmentCtrlKeyHook;
}

// The curve or kernel surface under the point; a curve's pick point moves
// onto it.
EntData* TargetAt(Pt3D* point) {
  // Curves are tried first, so a curve lying over a surface is the one that gets trimmed.
  if (CurveClass* curve = CurveUnderPoint(*point)) {
    Pt3D foot = *point;
    double t = 0;
    curve->ClosestPoint(0, *point, &foot, nullptr, &t);
    *point = foot;
    return curve;
  }
  if (gSCData)
    if (EntData* hit = gSCData->GetHitEntity(); Live(hit) && hit->HasCurveBlock() == EntKind::kKernelSurface)
      return hit;
  return KernelSurfaceAt(*point);
}

bool HasCuttingEdges() { return CountSelected(0) != 0; }

void TellNoCuttingEdges() {
  ShowMessageBox(kMessageBoxInformation, TrimCurveToolText(kNoCuttingEdges).c_str(),
                 TrimCurveToolText(kNoCuttingEdgesTitle).c_str());
}

}  // namespace

void BeginTrimUndoGroup(std::uint32_t title) {
  // Several steps of one click may ask for the group; only the first opens it, and its title is
  // the one that counts. Title 0 picks the general trim title.
  if (gTrimGroup == 1) return;
  gTrimGroup = 1;
  if (UndoManager* undo = gUndo) undo->BeginGroup(TrimCurveToolText(title ? title : kTrimUndoTitle).c_str(), 1);
}

void EndTrimUndoGroup() {
  if (gTrimGroup != 1) return;
  // State 2, not 0: TrimClickAt still has to see that this click recorded something after the
  // group is closed.
  gTrimGroup = 2;
  if (UndoManager* undo = gUndo) undo->CloseGroup();
}

void ResetTrimUndoGroup() { gTrimGroup = 0; }

short SimpleTrimCtrlKeyHook(short state) { return CtrlHook(state, kTrimSimple); }
short RelimitCtrlKeyHook(short state) { return CtrlHook(state, kTrimRelimit); }
short SegmentCtrlKeyHook(short state) { return CtrlHook(state, kTrimSegment); }

// Returns 1 when the trim may go on. With ask 0 no box appears, and 1 means only that no live link
// was found; HandOverTrimLinks reads a 0 as links to be passed on.
short CheckTrimLinks(EntData* entity, short ask, std::int16_t mode) {
  if (!entity) return 0;
  EntData* child = nullptr;
  LINK_GetCLink(entity->Links, LINK_ALL, 1, &child);
  // A constraint or a sketch solid as first child needs no question: an asking call goes straight
  // on, a silent one reports the links.
  if (Live(child) && (child->Header.Kind == EntKind::kConstraint ||
                      (child->Header.Kind == EntKind::kSolid && child->Header.SubType == kSolidSubtypeSketchSolid)))
    return ask ? 1 : 0;
  EntData* parent = nullptr;
  LINK_GetPLink(entity->Links, LINK_ALL, 1, &parent);
  if (!Live(child) && !Live(parent)) return 1;
  if (!ask) return 0;
  // Segment breaks the links before cutting, while the other modes only get consent here and pass
  // the links to a kept piece later.
  if (mode == kTrimSegment) {
    if (!ShowMessageBox(kMessageBoxQuestion, TrimCurveToolText(kDropLinksQuestion).c_str(),
                        TrimCurveToolText(kLinkTitle).c_str()))
      return 0;
    // The dropped links come back with the click's undo.
    BeginTrimUndoGroup();
    entity->Relink(true, false);
    return 1;
  }
  return ShowMessageBox(kMessageBoxQuestion, TrimCurveToolText(kHandOverLinksQuestion).c_str(),
                        TrimCurveToolText(kLinkTitle).c_str())
             ? 1
             : 0;
}

short TrimClickAt(const Pt3D& at) {
  // Without this, the state 2 left by the previous click would make this one report a change.
  ResetTrimUndoGroup();
  Pt3D pick = at;
  EntData* target = TargetAt(&pick);
  if (!target) return 0;
  // The check comes before the meetings are collected, because collecting in Relimit can already
  // lengthen a line or move an arc. A refused click leaves the target as it was.
  if (!CheckTrimLinks(target, 1, TrimMode)) return 0;
  if (target->HasCurveBlock() == 1) {
    TrimIntersections list;
    if (HasCuttingEdges())
      CollectTrimIntersections(target, TrimMode, pick, &list);
    else
      TellNoCuttingEdges();
    // Also called with an empty list, since Simple then offers to delete the whole curve.
    const short changed = ApplyTrim(target, pick, &list);
    // A Relimit arc moved to its cutter changes the model without a cut.
    const bool recorded = gTrimGroup != 0;
    EndTrimUndoGroup();
    return changed || recorded ? 1 : 0;
  }
  const short changed = TrimSurfaceByCurves(target, pick, TrimMode);
  // Links dropped before a surface that was then left uncut are undone.
  const bool recorded = gTrimGroup != 0;
  EndTrimUndoGroup();
  return changed || recorded ? 1 : 0;
}

void TrimCurveTool(std::int16_t mode) {
  if (mode < kTrimSimple || mode > kTrimSegment) {
    WaitForToolChange();
    return;
  }
  const ModeTexts& texts = kModes[mode];
  // Asks for cutting edges only when nothing is selected. Leaving here on a tool change needs no
  // clean-up, as the hooks are not yet installed.
  if (!HasCuttingEdges() && gSelect) {
    ShowStatusText(1, texts.firstPrompt);
    gSelect->SelectEntities(gSelect->Mask, 0, 0);
    if (ToolChanged) return;
  }
  SetCursorIndex(texts.cursor);
  gTrimSegmentColor = 0;
  gLastCtrlStamp = -1;
  const AppContext::KeyHook savedShift = globals ? globals->GetShiftKeyHook() : nullptr;
  if (globals) globals->SetShiftKeyHook(ShiftSelectHook);
  if (!HasCuttingEdges()) TellNoCuttingEdges();
  while (ToolChanged == 0) {
    // Each click starts from the tool's own mode, so a switch made for the last click does not
    // linger once Ctrl is up.
    TrimMode = mode;
    if (globals && globals->CtrlDownTime != 0 && globals->CtrlDownTime != -1) {
      // Ctrl held since an earlier click: its switch holds for this one too.
      globals->CtrlDownTime += 10;
      // CtrlHook ignores a stamp it has handled, hence the step of 10: after 5000 it accepts 5010
      // and switches the freshly reset mode again.
      globals->CallControlKeyHook(1);
    } else {
      if (globals) {
        globals->SetShiftKeyHook(ShiftSelectHook);
        globals->SetControlKeyHook(HookOf(mode));
      }
      ShowStatusText(1, texts.clickPrompt);
    }
    if (TrimMode != kTrimSegment) SetCursorIndex(kModes[TrimMode].cursor);
    InputEvent event;
    event.Init(1, 1);
    event.showMarkers = 0;
    event.GetInputEvent(kInputOnePoint);
    const bool got = ToolChanged == 0 && event.count >= 1;
    // The point is taken out before the event is destroyed.
    const Pt3D point = got ? event.GetPt(0) : Pt3D{};
    event.Destroy();
    if (gSCData) gSCData->Reset();
    if (got) TrimClickAt(point);
  }
  if (globals) {
    globals->SetShiftKeyHook(savedShift);
    globals->SetControlKeyHook(nullptr);
  }
  SetCursorIndex(kDefaultToolCursor);
}
