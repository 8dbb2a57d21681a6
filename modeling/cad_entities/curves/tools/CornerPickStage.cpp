// The pick stage of the corner tools: two curves clicked (or a window
// dragged over the corner with Shift held), with a marker at each pick and a
// dotted band from the first pick to the cursor, drawn inverting over the
// picture and drawn again after a repaint drops them.
#include <cmath>
#include <vector>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveListChecks.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "display/WindowDevice.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/CornerConstruction.h"
#include "plat/window.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

// The two curves of the running pick. Both the click loops and the Shift hook write them, and the
// hook runs while a loop waits for input.
CurveClass* gCornerCurve1 = nullptr;
CurveClass* gCornerCurve2 = nullptr;
// Raised when a window attempt is over, even if it caught nothing, and cleared when the next
// PickCornerCurves starts. It stops both click loops.
short gCornerWindowPicked = 0;
std::uint8_t gCornerTrimMode = 3;
LastCorner gLastCorner;

namespace {

constexpr short kOnCurveOnly = -3;
constexpr short kNoSnapKinds = -100;
// Differs from the 0 and -1 that ShiftDownTime takes without a press, so the first real press
// stamp counts as new.
constexpr int kNoPress = -2;
constexpr int kNotPlanarText = 2094, kNotCoplanarText = 5321, kInGroupText = 3430;
constexpr int kFillet2Title = 609, kChamferTitle = 5323, kChamferAngleTitle = 5324;
constexpr short kMarkerHalf = 4;

// The Shift press already handled; one long press therefore starts one window.
int gShiftStamp = kNoPress;
// Set when Shift is released before a window was begun.
std::int16_t gWindowCancelled = 0;
PopUpClass* gStagePalette = nullptr;

// What the stage has on the screen, to draw it again after a repaint.
std::vector<Pt3D> gMarkers;
// Must match what is on the screen: the band is drawn by inverting, so drawing it with a wrong
// flag would show it where it should vanish.
bool gCornerPickStageBandShown = false;
Pt3D gCornerPickStageBand[2];
// The band between the first two picks while the third curve is picked.
bool gFixedBandShown = false;
Pt3D gFixedBand[2];

bool Interrupted() { return ToolChanged != 0 || QuitRequested != 0; }

// Inverts a small triangle, so a second call at the same place removes it. For a screen point
// (100, 50) the tip is at (100, 46) and the base runs from (96, 54) to (104, 54). The size is in
// pixels and does not follow the zoom.
void InvertMarker(Pt3D p) {
  if (!gCurView) return;
  WindowDevice device;
  if (!device) return;
  short x = 0, y = 0;
  gCurView->ModelToScreenPt(p.x, p.y, p.z, &x, &y);
  SetPenStyle(2, 1, 1);
  DrawLine(x, y - kMarkerHalf, x - kMarkerHalf, y + kMarkerHalf);
  DrawLine(x - kMarkerHalf, y + kMarkerHalf, x + kMarkerHalf, y + kMarkerHalf);
  DrawLine(x + kMarkerHalf, y + kMarkerHalf, x, y - kMarkerHalf);
}

void InvertBand(Pt3D from, Pt3D to) {
  if (!gCurView) return;
  WindowDevice device;
  if (!device) return;
  short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  gCurView->ModelToScreenPt(from.x, from.y, from.z, &x1, &y1);
  gCurView->ModelToScreenPt(to.x, to.y, to.z, &x2, &y2);
  SetPenStyle(2, 1, 1);
  DrawDottedLine(x1, y1, x2, y2);
}

// A repaint dropped the inverted figures: they are drawn afresh.
short RedrawFeedbackHook(short) {
  // Uses the plain inverting calls, because the DrawCorner functions toggle the records and would
  // empty the marker list while it is being walked.
  for (const Pt3D& p : gMarkers) InvertMarker(p);
  if (gCornerPickStageBandShown) InvertBand(gCornerPickStageBand[0], gCornerPickStageBand[1]);
  if (gFixedBandShown) InvertBand(gFixedBand[0], gFixedBand[1]);
  return 0;
}

void ShowBand(Pt3D from, Pt3D to) {
  // Drawing the remembered ends again removes the old band; it has to happen before the new ends
  // replace them.
  if (gCornerPickStageBandShown) DrawCornerRubberBand(gCornerPickStageBand[0], gCornerPickStageBand[1]);
  DrawCornerRubberBand(from, to);
}

void CornerPickStageHideBand() {
  if (gCornerPickStageBandShown) DrawCornerRubberBand(gCornerPickStageBand[0], gCornerPickStageBand[1]);
}

void ClearFeedback() {
  // The marker loop below ends because each call finds its own point in the list and removes it.
  // The fixed band is not touched; PickThreeCornerCurves takes that away itself.
  CornerPickStageHideBand();
  while (!gMarkers.empty()) DrawCornerPickMarker(gMarkers.back());
}

// One tool event: the cursor's model point and whether the primary button is
// held in the drawing window.
bool NextPick(Pt3D* point, bool* held) {
  short x = 0, y = 0, button = 0, window = -1;
  std::uint8_t key = kNoKey;
  GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
  *held = button == kButtonPrimary && window != -1;
  // Outside the drawing window the point keeps its last value, and callers skip the event.
  if (window == -1) return false;
  if (gSCData && gSCData->IsOn(0))
    *point = gSCData->GetPoint();
  else if (gCurView)
    ViewClass::ScreenToModel(gCurView, x, y, &point->x, &point->y, &point->z);
  return true;
}

// The curve under the pick: the assistant's snap entity when it is one,
// else the nearest curve within the pick square.
CurveClass* CurveAt(Pt3D point) {
  EntData* hit = gSCData ? gSCData->GetHitEntity() : nullptr;
  auto* curve = dynamic_cast<CurveClass*>(hit);
  // The snap entity is refused when it is no curve, has no curve block or is deleted; the search
  // by position then takes over, and its result is tested for a curve block again.
  if (!curve || curve->HasCurveBlock() != 1 || curve->Header.Deleted) curve = CurveUnderPoint(point);
  return curve && curve->HasCurveBlock() == 1 ? curve : nullptr;
}

// Equal within 1e-6 on every axis.
bool SamePoint(Pt3D a, Pt3D b) {
  return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}

void ShowCheckMessage(int textId, int titleId) {
  const LocalString text(textId), title(titleId);
  ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "",
                 titleId && title.c_str() ? title.c_str() : "");
}

// Returns while the button is still down, as soon as a curve is hit; a press on empty space just
// goes on waiting. The second pick can therefore follow in the same drag.
Pt3D PickFirstCornerCurve() {
  Pt3D p;
  while (!Interrupted() && !gCornerWindowPicked && !gCornerCurve1) {
    bool held = false;
    if (!NextPick(&p, &held) || !held) continue;
    gCornerCurve1 = CurveAt(p);
  }
  return p;
}

Pt3D PickSecondCornerCurve(Pt3D first) {
  Pt3D p = first;
  while (!Interrupted() && !gCornerWindowPicked) {
    bool held = false;
    if (!NextPick(&p, &held)) continue;
    // The band follows the cursor until a second curve is found, and after that as long as the
    // button is held.
    if (!gCornerCurve2 || held) ShowBand(first, p);
    if (held && !gCornerCurve2) {
      CurveClass* curve = CurveAt(p);
      // The first curve is passed over, so a button still held from the first pick does not choose
      // it twice.
      if (curve && curve != gCornerCurve1) gCornerCurve2 = curve;
    }
    // Ends on release, not on the hit: the curve is fixed once found, but the returned point is
    // where the button was let go.
    if (gCornerCurve2 && !held) break;
  }
  return p;
}

// The window works for items 0 and 2 of the corner palette and for the corner item of the trim
// palette. Elsewhere the stage installs no Shift hook.
bool RunsWindowPick(PopUpClass* palette) {
  if (!palette) return false;
  if (palette->MenuId == kCornerPaletteMenu) return palette->Selection == 0 || palette->Selection == 2;
  return palette->MenuId == kTrimPaletteMenu && palette->Selection == kCornerTrimItem;
}

void SetShiftHook(AppContext::KeyHook hook) {
  if (globals) globals->SetShiftKeyHook(hook);
}

// The picked stretch of a curve a window caught: its point nearest the
// window's centre.
Pt3D WindowHit(CurveClass* curve, const short rect[4]) {
  Pt3D centre;
  if (gCurView)
    ViewClass::ScreenToModel(gCurView, (rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2, &centre.x, &centre.y,
                             &centre.z);
  // Starts as the centre, which stays the answer if the search sets no foot. For a window from
  // (100, 50) to (200, 150) the centre is the model point under (150, 100).
  Pt3D foot = centre, tangent;
  double t = 0;
  curve->ClosestPoint(0, centre, &foot, &tangent, &t);
  return foot;
}

short WindowShiftReleaseHook(short) {
  // The drag was given this flag's address, so raising it here reaches the running window
  // selection.
  if (globals && globals->ShiftDownTime == -1) gWindowCancelled = 1;
  return 1;
}

}  // namespace

// A toggle: a point already listed, within 1e-6, is removed, any other is added. Either way the
// marker is inverted once, which keeps list and screen in step.
void DrawCornerPickMarker(Pt3D point) {
  bool erased = false;
  for (auto it = gMarkers.begin(); it != gMarkers.end(); ++it)
    if (SamePoint(*it, point)) {
      gMarkers.erase(it);
      erased = true;
      break;
    }
  if (!erased) gMarkers.push_back(point);
  InvertMarker(point);
}

// Also a toggle, but for one band: the same ends hide it, other ends replace the record. The old
// band must be hidden first, as ShowBand does, or it stays on the screen with nothing remembering
// it.
void DrawCornerRubberBand(Pt3D from, Pt3D to) {
  if (gCornerPickStageBandShown && SamePoint(gCornerPickStageBand[0], from) && SamePoint(gCornerPickStageBand[1], to))
    gCornerPickStageBandShown = false;
  else {
    gCornerPickStageBand[0] = from;
    gCornerPickStageBand[1] = to;
    gCornerPickStageBandShown = true;
  }
  InvertBand(from, to);
}

void SetCornerToolCursor(short kind) {
  static constexpr short kCursors[] = {93, 96, 99, 101, 60};
  if (kind >= 0 && kind <= 4) SetCursorIndex(kCursors[kind]);
}

bool CornerCurvesInGroup() {
  return (gCornerCurve1 && gCornerCurve1->Header.Member != 0) || (gCornerCurve2 && gCornerCurve2->Header.Member != 0);
}

// 0 means no title, and ShowCheckMessage then shows an empty one.
int CornerMessageTitle(PopUpClass* palette) {
  if (!palette || palette->MenuId != kCornerPaletteMenu) return 0;
  switch (palette->Selection) {
    case 0: return kFillet2Title;
    case 2: return kChamferTitle;
    case 3: return kChamferAngleTitle;
    default: return 0;
  }
}

// Null curves fail without a message; then planarity, a common plane and group membership are
// tested in that order, and the first failure is the one reported.
bool CheckCornerCurves(CurveClass* first, CurveClass* second, int titleId) {
  if (!first || !second) return false;
  if (!CurveClass::IsPlanarKind(first) || !CurveClass::IsPlanarKind(second)) {
    ShowCheckMessage(kNotPlanarText, titleId);
    return false;
  }
  if (!CurvesCoplanar(first, second)) {
    ShowCheckMessage(kNotCoplanarText, titleId);
    return false;
  }
  if (first->Header.Member != 0 || second->Header.Member != 0) {
    ShowCheckMessage(kInGroupText, titleId);
    return false;
  }
  Pt3D normal{0, 0, 1};
  // The normal itself is dropped; what counts is whether one can be found. A failure here shows no
  // message.
  return CornerPlaneNormal(first, second, &normal);
}

// Takes the first two different curves in selection order: A, A, B gives A and B. With a single
// curve the result is false although out[0] is set, so callers must go by the result.
bool SelectedCornerCurves(CurveClass* out[2]) {
  out[0] = out[1] = nullptr;
  if (!gSelect) return false;
  int found = 0;
  for (const PickRecord& record : gSelect->SelList()) {
    auto* curve = dynamic_cast<CurveClass*>(record.Entity);
    // Only curves form a corner, as with a click.
    if (!curve || curve->HasCurveBlock() != 1 || (found == 1 && out[0] == curve)) continue;
    out[found++] = curve;
    if (found == 2) return true;
  }
  return false;
}

short CornerWindowPickHook(short) {
  if (!globals) return 1;
  const int now = globals->ShiftDownTime;
  if (now == -1) {
    ShowStatusMessage(5, 0, "");
    if (gSCData) gSCData->SetOnlyFlag(kOnCurveOnly, 0);
    return 1;
  }
  if (now == 0 || now == gShiftStamp || !gSelect || gSelect->Busy) return 1;
  // Stored before the drag starts, so a further call with the same stamp returns above and opens
  // no second window.
  gShiftStamp = now;
  if (gSCData) gSCData->SetOnlyFlag(kNoSnapKinds, 0);
  SelectRequest request = gSelect->Mask;
  request.RequiredCount = 2;
  PopUpClass* palette = gStagePalette;
  const bool trim = palette && palette->MenuId == kTrimPaletteMenu;
  const short item = palette ? palette->Selection : -1;
  SetCursorIndex(trim ? 97 : item == 2 ? 94 : 91);
  ShowStatusText(4, trim ? 5290 : item == 2 ? 2091 : 610);
  short rect[4] = {0, 0, 0, 0};
  // Letting go of Shift before dragging gives the clicks back.
  gWindowCancelled = 0;
  SetShiftHook(WindowShiftReleaseHook);
  const std::uint8_t dragged = gSelect->SelectByDrag(request, rect, &gWindowCancelled);
  SetShiftHook(CornerWindowPickHook);
  if (gWindowCancelled) {
    ShowStatusMessage(5, 0, "");
    if (gSCData) gSCData->SetOnlyFlag(kOnCurveOnly, 0);
  }
  if (dragged) {
    CurveClass* curves[2] = {nullptr, nullptr};
    if (SelectedCornerCurves(curves)) {
      gCornerCurve1 = curves[0];
      gCornerCurve2 = curves[1];
      gLastCorner.picks[0] = WindowHit(curves[0], rect);
      gLastCorner.picks[1] = WindowHit(curves[1], rect);
      // Moves the assistant's point to the middle between the two picks, the same place
      // PickCornerCurves gives as its reference.
      if (gSCData) gSCData->SetPoint(0.5 * (gLastCorner.picks[0] + gLastCorner.picks[1]));
    }
    gSelect->DeselectAll(1);
  }
  // Set for a cancelled or empty window too. The stage then ends, and without two curves it
  // returns 0.
  gCornerWindowPicked = 1;
  // The pick in progress ends at once; the stage clears this again.
  if (ToolChanged == 0) ToolChanged = 2;
  return 1;
}

short PickCornerCurves(short kind, CurveClass* curves[2], Pt3D* reference, Pt3D picks[2], int promptA, int promptB,
                       PopUpClass* palette) {
  if (gSCData) gSCData->SetOnlyFlag(kOnCurveOnly, 0);
  gCornerCurve1 = gCornerCurve2 = nullptr;
  gCornerWindowPicked = 0;
  gShiftStamp = kNoPress;
  gStagePalette = palette;
  SetShiftHook(RunsWindowPick(palette) ? CornerWindowPickHook : nullptr);
  if (globals) {
    // Forgets an earlier Shift press, which the hook would otherwise take for a new one.
    globals->ShiftDownTime = 0;
    globals->SetDrawAllHook(RedrawFeedbackHook);
  }
  const Pt3D p1 = PickFirstCornerCurve();
  Pt3D p2 = p1;
  if (!Interrupted() && !gCornerWindowPicked) {
    DrawCornerPickMarker(p1);
    SetCornerToolCursor(kind);
    // A caller that passes 0 for either prompt keeps the status text it has, as
    // PickThreeCornerCurves does.
    if (promptA && promptB) ShowStatusText(1, gCornerTrimMode == 3 ? promptA : promptB);
    p2 = PickSecondCornerCurve(p1);
    if (Interrupted() && !gCornerWindowPicked) ClearFeedback();
  }
  if (!Interrupted() && !gCornerWindowPicked) {
    DrawCornerPickMarker(p2);
    CornerPickStageHideBand();
  }
  // Takes back the hook's own signal, the value 2. It must come before the Interrupted() test
  // below, or a successful window would count as a tool change; other values stay and do end the
  // tool.
  if (gCornerWindowPicked && ToolChanged == 2) ToolChanged = 0;
  ClearFeedback();
  if (gSCData) gSCData->Reset();
  // Both hooks are removed before the first return below, so they are gone on failure as well.
  SetShiftHook(nullptr);
  if (globals) globals->SetDrawAllHook(nullptr);
  gStagePalette = nullptr;
  if (Interrupted() || !gCornerCurve1 || !gCornerCurve2 || gCornerCurve1 == gCornerCurve2) return 0;
  Pt3D a = p1, b = p2;
  // After a window the clicked points do not describe the corner; the hook left the proper ones in
  // gLastCorner.
  if (gCornerWindowPicked || SamePoint(p1, p2)) {
    a = gLastCorner.picks[0];
    b = gLastCorner.picks[1];
  }
  if (!CheckCornerCurves(gCornerCurve1, gCornerCurve2, CornerMessageTitle(palette))) return 0;
  if (curves) {
    curves[0] = gCornerCurve1;
    curves[1] = gCornerCurve2;
  }
  if (picks) {
    picks[0] = a;
    picks[1] = b;
  }
  // The point halfway between the picks: (0, 0, 0) and (4, 2, 0) give (2, 1, 0).
  if (reference) *reference = 0.5 * (a + b);
  return 1;
}

// Runs the two-curve stage first and then a loop of its own for the third curve. The output arrays
// are written on success alone, so a caller's values survive a 0.
short PickThreeCornerCurves(short kind, CurveClass* curves[3], Pt3D picks[3]) {
  CurveClass* pair[2] = {nullptr, nullptr};
  Pt3D two[2], reference;
  if (!PickCornerCurves(kind, pair, &reference, two, 0, 0, gCornerPalette)) return 0;
  if (gSCData) gSCData->SetOnlyFlag(kOnCurveOnly, 0);
  // The pair stage removed its redraw hook on the way out, so it is installed again for the third
  // pick.
  if (globals) globals->SetDrawAllHook(RedrawFeedbackHook);
  // Kept apart from the moving band, which ShowBand replaces at each event while this one stays.
  gFixedBand[0] = two[0];
  gFixedBand[1] = two[1];
  gFixedBandShown = true;
  InvertBand(two[0], two[1]);
  DrawCornerPickMarker(two[1]);
  // Waits for the button to come up, so the press that chose the second curve is not read as the
  // third pick.
  while (!Interrupted() && PollMouse() != 0) {
  }
  CurveClass* third = nullptr;
  Pt3D p = two[1];
  bool first = true, pressed = false;
  while (!Interrupted()) {
    bool held = false;
    if (!NextPick(&p, &held)) continue;
    if (first) SetCursorIndex(102);
    first = false;
    ShowBand(two[1], p);
    if (held) {
      pressed = true;
      // Curves only, as the first two picks take.
      if (CurveClass* curve = CurveAt(p); curve && curve != pair[0] && curve != pair[1]) third = curve;
    }
    // Needs a press, a release and a curve. While the button is held the last suitable curve under
    // the cursor wins, and a press that meets none keeps the loop waiting.
    if (pressed && !held && third) break;
  }
  if (gSCData) gSCData->Reset();
  // The second inversion removes the fixed band. The flag is cleared afterwards so that a later
  // repaint does not bring it back.
  InvertBand(gFixedBand[0], gFixedBand[1]);
  gFixedBandShown = false;
  ClearFeedback();
  if (globals) globals->SetDrawAllHook(nullptr);
  if (Interrupted() || !third) return 0;
  curves[0] = pair[0];
  curves[1] = pair[1];
  curves[2] = third;
  picks[0] = two[0];
  picks[1] = two[1];
  picks[2] = p;
  return 1;
}
