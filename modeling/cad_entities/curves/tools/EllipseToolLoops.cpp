// The palette, its dispatcher and the tool loops: each tool waits for its
// points with a rubber-band entity that follows the pointer, then commits
// the entity its points define.
#include <cmath>
#include <new>
#include <vector>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "math/Pt3DGeometry.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gEllipsePalette = nullptr;
// Index of the palette item run last; values above 3 are the conics, which the Ctrl copies use to
// choose their hint.
std::int16_t gLastEllipseTool = 1;

namespace {

constexpr short kEllipseToolLoopsIdleCursor = 38;
constexpr short kEllipseToolLoopsPaletteItem = 4;
constexpr std::uint32_t kEllipseToolLoopsPaletteTitle = 287;
constexpr double kEllipseToolLoopsSame = 1e-6;
constexpr double kOffAxis = 0.0001;
constexpr int kEllipseMajorField = 3;

struct EllipseToolLoopsPaletteItem {
  short icon;
  std::uint32_t statusText;
  std::uint32_t toolTipText;
  const char* name;
};

// The order counts: the palette's selection is cast to EllipseTool and then indexes kSpecs, so
// both tables have to list the tools alike.
constexpr EllipseToolLoopsPaletteItem kEllipseToolLoopsItems[] = {
    {8000, 288, 289, "Center"},     {8001, 290, 291, "Diag"},        {8002, 292, 293, "3-Pts"},
    {8003, 294, 295, "Major"},      {603, 300, 301, "Conic-2:Pts"},  {604, 298, 299, "Conic-3:Pts"},
    {605, 296, 297, "Conic-4:Pts"},
};

// What one tool asks: its points, the entity it makes, cursors, prompts
// and error box. A cursor of 0 leaves the cursor alone.
struct ToolSpec {
  short points;
  bool conic;
  std::uint8_t subType;
  short waitCursor, firstPointCursor, previewCursor;
  int prompts[4];
  int errorText, errorTitle;
};

// In each row prompts[n] is the text shown while n points are placed, so prompts[0] asks for the
// first point and a 0 means that no text is set.
constexpr ToolSpec kSpecs[] = {
    {2, false, EllipseSubType::kCentreCorner, 103, 0, 104, {286, 285, 0, 0}, 277, 278},
    {2, false, EllipseSubType::kDiagonal, 105, 0, 106, {276, 275, 0, 0}, 277, 278},
    {3, false, EllipseSubType::kCentreSideCorner, 107, 108, 109, {281, 279, 280, 0}, 277, 278},
    {3, false, EllipseSubType::kThreeCorners, 110, 111, 112, {284, 282, 283, 0}, 277, 278},
    {2, true, ConicSubType::kTwoPoints, 0, 0, 0, {274, 273, 0, 0}, 268, 269},
    {3, true, ConicSubType::kThreePoints, 0, 0, 0, {272, 270, 271, 0}, 268, 269},
    {4, true, ConicSubType::kFourPoints, 0, 0, 0, {267, 264, 265, 266}, 268, 269},
};

// The input under way and its preview, which the input owns until it ends.
struct EllipseToolLoopsRunningInput {
  // Null while no input runs, which makes the preview callback return at once.
  const ToolSpec* spec = nullptr;
  CurveClass* preview = nullptr;
  bool begun = false;  // a point is placed
};
EllipseToolLoopsRunningInput gEllipseToolLoopsRunning;

// Compares axis by axis rather than by distance.
bool EllipseToolLoopsSame(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) < kEllipseToolLoopsSame && std::fabs(a.y - b.y) < kEllipseToolLoopsSame && std::fabs(a.z - b.z) < kEllipseToolLoopsSame;
}

double OffLine(const Pt3D& p, const Pt3D& through, const Pt3D& direction) {
  Pt3D foot;
  Pt3DFootOnLine(p, through, through + direction, &foot);
  return Pt3DDistance(p, foot);
}

// The defining points the tool's entity takes from the placed points (the
// last one the live point); false when they make no entity yet.
bool DefiningPoints(const ToolSpec& spec, CurveClass* entity, std::vector<Pt3D> placed) {
  const std::size_t n = placed.size();
  if (n < 2) return false;
  // The second point must lie off both axis lines through the first, or the ellipse would have no
  // extent in one direction. With the first point at the origin and X along (1, 0, 0), the point
  // (3, 0, 0) is 0 away from the X line and refused, while (3, 2, 0) is 2 and 3 away and accepted.
  if (!spec.conic && spec.points == 2) {
    auto* ellipse = dynamic_cast<EllipseClass*>(entity);
    Pt3D x, y;
    if (!ellipse) return false;
    ellipse->GetXAxis(&x);
    ellipse->GetYAxis(&y);
    const Pt3D& p0 = placed[0];
    const Pt3D& c = placed[1];
    return !EllipseToolLoopsSame(c, p0) && OffLine(c, p0, x) >= kOffAxis && OffLine(c, p0, y) >= kOffAxis;
  }
  if (!spec.conic)
    return n == 3 && !EllipseToolLoopsSame(placed[2], placed[1]) && !EllipseToolLoopsSame(placed[2], placed[0]) && !EllipseToolLoopsSame(placed[0], placed[1]) &&
           !Pt3DCollinear(placed[0], placed[1], placed[2]);
  // The two-point conic also depends on the entity's X axis; the others are judged by their points
  // alone and need all of them, the live one included.
  switch (spec.subType) {
    case ConicSubType::kTwoPoints:
      return !EllipseToolLoopsSame(placed[1], placed[0]) &&
             Conic2PtsValid(dynamic_cast<ConicClass*>(entity), placed[0], placed[1]);
    case ConicSubType::kThreePoints:
      return n == 3 && !EllipseToolLoopsSame(placed[0], placed[1]) && !EllipseToolLoopsSame(placed[1], placed[2]) &&
             !Pt3DCollinear(placed[0], placed[1], placed[2]);
    default:
      return n == 4 && !EllipseToolLoopsSame(placed[0], placed[1]) && !EllipseToolLoopsSame(placed[1], placed[3]) &&
             !Pt3DCollinear(placed[0], placed[1], placed[2]);
  }
}

// The placed points with the live one last; a shoulder is brought into the
// plane of the first three.
std::vector<Pt3D> Placed(InputEvent* event, int fixed, const Pt3D* live) {
  std::vector<Pt3D> out;
  for (int i = 0; i < fixed; ++i) out.push_back(event->GetPt(i));
  if (live) out.push_back(*live);
  if (out.size() >= 4) {
    Pt3D normal;
    Pt3DPlaneNormal(&normal, out[0], out[1], out[2]);
    // The shoulder is moved only when the first three points gave a usable normal; otherwise it
    // stays where it was placed.
    if (normal.Length() > 0.5)
      for (std::size_t i = 3; i < out.size(); ++i) Pt3DProjectToPlane(&out[i], out[i], normal, out[0]);
  }
  return out;
}

// The caller owns the result, null when memory runs out. The snap frame's axes are used when there
// is one, else the entity keeps those it was constructed with. The colour set here is provisional:
// the commit replaces it with the pen's.
CurveClass* MakePreview(const ToolSpec& spec) {
  CurveClass* entity = nullptr;
  Pt3D frame[3];
  const bool framed = gSCData && gSCData->GetSnapFrame(frame);
  if (spec.conic) {
    auto* conic = new (std::nothrow) ConicClass;
    if (!conic) return nullptr;
    conic->SetRho(gConicRho);
    if (framed) conic->SetXAxis(&frame[0]);
    // The preview shows its points and dashed control lines.
    conic->Header.DisplayFlags |= 0x01;
    entity = conic;
  } else {
    auto* ellipse = new (std::nothrow) EllipseClass;
    if (!ellipse) return nullptr;
    if (framed) ellipse->SetAxes(frame);
    entity = ellipse;
  }
  entity->Header.SetSubType(spec.subType);
  entity->SetColor(0, 0, 0);
  return entity;
}

void ShowBar(const ToolSpec& spec, CurveClass* entity) {
  if (spec.conic)
    ShowConicBar(dynamic_cast<ConicClass*>(entity));
  else
    ShowEllipseBar(dynamic_cast<EllipseClass*>(entity));
}

void EllipseToolLoopsPreviewCallback(InputEvent* event, Pt3D live, short phase) {
  if (!event || !gEllipseToolLoopsRunning.spec) return;
  const ToolSpec& spec = *gEllipseToolLoopsRunning.spec;
  const int fixed = static_cast<int>(event->count);
  if (fixed < 1) return;
  // Set as soon as one point is placed, even before there is a preview, because values typed from
  // then on must end this input.
  gEllipseToolLoopsRunning.begun = true;
  if (phase == kPreviewMovedHeld && fixed < 4 && spec.prompts[fixed]) ShowStatusText(1, spec.prompts[fixed]);
  // Until an ellipse follows the pointer the bar starts at the first point
  // placed, so that values typed with the pointer still make the ellipse
  // there; after the centre, a typed value is the major radius.
  if (phase == kPreviewMovedHeld && fixed == 1 && !spec.conic && !gEllipseToolLoopsRunning.preview) {
    ShowEllipseBarAt(event->GetPt(0), nullptr);
    if (spec.subType == EllipseSubType::kCentreCorner) DataEntryBar_SetMode(kEllipseMajorField);
  }
  // Enough points for a preview: the three-point ellipses and conics wait
  // for their second point, the four-point conic for its third.
  const int needed = spec.points - 1;
  if (fixed < needed) {
    if (spec.firstPointCursor) SetCursorIndex(spec.firstPointCursor);
    return;
  }
  if (!gEllipseToolLoopsRunning.preview) {
    gEllipseToolLoopsRunning.preview = MakePreview(spec);
    if (!gEllipseToolLoopsRunning.preview) return;
    event->toolObject = 1;
    if (spec.previewCursor) SetCursorIndex(spec.previewCursor);
  }
  CurveClass* preview = gEllipseToolLoopsRunning.preview;
  const std::vector<Pt3D> placed = Placed(event, fixed, &live);
  // While the points define nothing, the preview keeps its last good shape; a redraw only has to
  // draw that shape again.
  if (!DefiningPoints(spec, preview, placed)) {
    if (phase == kPreviewRedraw && preview->HasPoints()) preview->Draw(2);
    return;
  }
  // This must come before AssignPoints, while the preview still has the points it was last drawn
  // with. A redraw skips it and just draws anew.
  if (preview->HasPoints() && phase != kPreviewRedraw) preview->Draw(-2);
  preview->AssignPoints(placed.data(), static_cast<int>(placed.size()));
  if (preview->Regenerate()) preview->Draw(2);
  ShowBar(spec, preview);
}

// Runs one input from first prompt to commit and returns 1 only when an entity was committed. It
// ends in one of two ways: a tool change, typed values or too few points discard the preview;
// otherwise the preview itself becomes the entity.
short EllipseToolLoopsRunOnce(EllipseTool tool) {
  const ToolSpec& spec = kSpecs[static_cast<int>(tool)];
  if (spec.waitCursor) SetCursorIndex(spec.waitCursor);
  ShowStatusText(1, spec.prompts[0]);
  InputEvent event;
  event.Init(spec.points, spec.points);
  event.callback = EllipseToolLoopsPreviewCallback;
  event.normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  // The callback finds its tool and preview through this global, so it has to be filled before the
  // input starts.
  gEllipseToolLoopsRunning = {&spec, nullptr};
  event.GetPlanarInputEvent(kInputUntilMinimum);
  // The pointer is taken out before the global is cleared; from here on this function owns the
  // preview.
  CurveClass* preview = gEllipseToolLoopsRunning.preview;
  gEllipseToolLoopsRunning = {};
  short done = 0;
  const bool typed = ToolChanged == kEllipseFromValuesInterrupt;
  // The typed-values interrupt travels through ToolChanged, so it is cleared here: left set, it
  // would end the loop in RunEllipseTool instead of starting the same tool afresh.
  if (typed) ToolChanged = 0;
  if (typed || ToolChanged || event.count < spec.points) {
    // Nothing is committed: the preview goes.
    if (preview) {
      if (preview->HasPoints()) preview->Draw(0);
      delete preview;
    }
  } else {
    // The last point may be placed without the callback ever having made a preview.
    if (!preview) preview = MakePreview(spec);
    // The entity is made from the points the user placed; points that make
    // none leave it without points, and the commit refuses it.
    const std::vector<Pt3D> placed = Placed(&event, spec.points, nullptr);
    if (preview) {
      if (preview->HasPoints()) preview->Draw(-2);
      if (DefiningPoints(spec, preview, placed))
        preview->AssignPoints(placed.data(), static_cast<int>(placed.size()));
      else
        preview->AssignPoints(nullptr, 0);
      // Preview looks are dropped before the commit: the pen's colour replaces the provisional
      // one, and a conic loses the flag that shows its points and control lines.
      if (globals) preview->SetColor(globals->GetPenColor());
      if (spec.conic) preview->Header.DisplayFlags &= static_cast<std::uint8_t>(~0x01u);
    }
    // FinishToolEntity takes the entity over in either case, handing it to the list or deleting
    // it, so preview must not be used after this call. A null preview also returns 0 and leads to
    // the error box.
    done = FinishToolEntity(preview);
    if (!done) {
      const LocalString text(static_cast<std::uint32_t>(spec.errorText));
      const LocalString title(static_cast<std::uint32_t>(spec.errorTitle));
      ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", title.c_str() ? title.c_str() : "");
    }
  }
  event.Destroy();
  return done;
}

// Whether the palette is still the one registered for its group: palettes
// are destroyed together at shutdown, so the pointer alone may be stale.
bool EllipseToolLoopsRegistered(PopUpClass* palette) {
  // The stored pointer is only compared with the one found, never followed.
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(kEllipseToolLoopsPaletteItem, &found) && found == palette;
}

}  // namespace

short Conic2PtsValid(ConicClass* conic, Pt3D start, Pt3D end) {
  if (!conic) return 0;
  Pt3D x;
  conic->GetXAxis(&x);
  // The chord from start to end must have a part along X and a part across it, each at least
  // kOffAxis long. This cross product vanishes when the chord runs along X, and would leave no
  // plane to work in.
  const Pt3D n1 = Pt3DCross(end - start, x);
  if (n1.Length() < kOffAxis) return 0;
  const Pt3D n2 = Pt3DCross(n1, x);
  Pt3D f1, f2;
  // f1 measures the part along X and f2 the part across it. For start (0, 0, 0), end (3, 2, 0) and
  // X (1, 0, 0), both feet are (3, 0, 0): f1 is 3 from start and f2 is 2 from end, so the result
  // is 1. With end (0, 2, 0), f1 falls on start and the result is 0.
  Pt3DFootOnLine(start, end, end + n2, &f1);
  Pt3DFootOnLine(end, start, start + x, &f2);
  return Pt3DDistance(f1, start) >= kOffAxis && Pt3DDistance(f2, end) >= kOffAxis ? 1 : 0;
}

short EllipseToolOnce(EllipseTool tool) { return EllipseToolLoopsRunOnce(tool); }

// Called by the bar's handler after typed values made or changed an ellipse. Without a placed
// point the input goes on undisturbed, since there is nothing begun to throw away.
void EndBegunEllipseForTypedValues() {
  if (gEllipseToolLoopsRunning.spec && gEllipseToolLoopsRunning.begun) ToolChanged = kEllipseFromValuesInterrupt;
}

void RunEllipseTool(EllipseTool tool) {
  const ToolSpec& spec = kSpecs[static_cast<int>(tool)];
  ShowBar(spec, nullptr);
  DataEntryBar_SetHandler(spec.conic ? OnConicBarValue : OnEllipseBarValues, 1);
  // Clears the copy source, so holding Ctrl before this tool has committed anything does not copy
  // an entity of an earlier tool.
  ForgetLastToolEntity();
  if (globals) globals->SetControlKeyHook(OnEllipseToolCtrlKey);
  while (ToolChanged == 0) EllipseToolLoopsRunOnce(tool);
  // The hook and the bar's handler belong to this loop and are released when it ends. The conics
  // set no cursor of their own, so only the ellipses restore the idle one.
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
  if (!spec.conic) SetCursorIndex(kEllipseToolLoopsIdleCursor);
}

void RegisterEllipseToolPopup() {
  // May be called again: a palette that is still registered is kept, while the unit defaults below
  // are set on each call.
  if (!EllipseToolLoopsRegistered(gEllipsePalette)) {
    gEllipsePalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gEllipsePalette) {
      gEllipsePalette->SetButtonSize(1, 30, 24);
      gEllipsePalette->AttachToMenu(kMainPaletteGroup, kEllipseToolLoopsPaletteItem, kEllipseToolLoopsPaletteItem);
      for (const EllipseToolLoopsPaletteItem& item : kEllipseToolLoopsItems) {
        const LocalString status(item.statusText);
        const LocalString tip(item.toolTipText);
        gEllipsePalette->AddTool(item.icon, status.c_str(), tip.c_str(), item.name);
      }
      const LocalString title(kEllipseToolLoopsPaletteTitle);
      gEllipsePalette->Title = title.c_str() ? title.c_str() : "";
      gEllipsePalette->EnglishTitle = "Ellipse:";
      gEllipsePalette->Layout(0);
    }
  }
  const LengthUnit unit = GetDocumentUnit();
  // The radii are held in inches, so 20 mm is stored as about 0.787. For other units they stay as
  // they are.
  if (unit == kUnitMillimetre) {
    gEllipseMajor = UnitToInches(20, kUnitMillimetre);
    gEllipseMinor = UnitToInches(10, kUnitMillimetre);
  } else if (unit == kUnitCentimetre) {
    gEllipseMajor = UnitToInches(2, kUnitCentimetre);
    gEllipseMinor = UnitToInches(1, kUnitCentimetre);
  }
}

void EllipseToolCommand() {
  if (gSelect) gSelect->DeselectAll(1);
  PopUpClass* palette = EllipseToolLoopsRegistered(gEllipsePalette) ? gEllipsePalette : nullptr;
  while (ToolChanged == 0) {
    // Without a palette the item is -1: the command waits for a tool change once and then leaves
    // the loop.
    const short item = palette ? palette->Selection : -1;
    // The range check also guards kSpecs, which is indexed with this number unchecked.
    if (item >= 0 && item <= static_cast<short>(EllipseTool::kConic4)) {
      gLastEllipseTool = item;
      RunEllipseTool(static_cast<EllipseTool>(item));
    } else {
      WaitForToolChange();
    }
    if (!palette) break;
    // RunEllipseTool returns only once ToolChanged is set, so after a tool has run this wait is
    // passed over unless something reset it.
    if (ToolChanged == 0) palette->WaitNextTool();
  }
}
