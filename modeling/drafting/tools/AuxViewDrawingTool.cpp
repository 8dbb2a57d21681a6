// The Drawing tool: a base view of the model in a frame drawn on the sheet.
#include <cmath>
#include <cstdlib>
#include <new>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "display/Win2D.h"
#include "display/WindowDevice.h"
#include "display/view/View.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kFirstCornerPrompt = 4565, kSecondCornerPrompt = 4571;
constexpr std::uint32_t kUndoText = 4564, kFrontText = 566;
// A frame narrower or lower than this many pixels makes no view.
constexpr int kLeastFramePixels = 2;

// Without a window both coordinates come back as 0, so callers never read unset values.
void ScreenOf(const Pt3D& p, short* x, short* y) {
  *x = *y = 0;
  if (gWinView) ViewClass::ModelToScreen3D(gWinView, p, x, y);
}

// The inverted frame from the first corner's screen point to (x, y).
void InvertFrame(const Pt3D& first, short x, short y) {
  // The device lives until the function returns; if none can be had, nothing is drawn.
  WindowDevice device;
  if (!device) return;
  short fx = 0, fy = 0;
  ScreenOf(first, &fx, &fy);
  SetDrawColorIndex(0);
  SetPenStyle(2, 1, 1);
  // The corners are sorted, so the user may drag in any direction: a first corner at (300, 200)
  // and a cursor at (100, 250) give the frame 100, 200, 300, 250.
  DrawRectFrame(std::min(fx, x), std::min(fy, y), std::max(fx, x), std::max(fy, y));
  SetPenStyle(1, 1, 1);
}

bool SamePoint(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}

}  // namespace

// Input callback of AuxViewTool. gRubberCorner holds the far corner of the frame now on screen,
// with -1 in its first element for no frame. Inverting the same frame twice removes it, so the
// stored corner must match what was last drawn.
void TrackAuxViewFrame(InputEvent* event, Pt3D point, short reason) {
  if (!event || event->count < 1) return;
  const Pt3D first = event->GetPt(0);
  if (reason == kPreviewRedraw) {
    // A repaint took the inverted frame away: it is drawn again.
    if (gRubberCorner[0] != -1) InvertFrame(first, gRubberCorner[0], gRubberCorner[1]);
    return;
  }
  // toolObject serves as a latch: the active view is switched off and the prompt changed once per
  // input, on the first held move after the first corner.
  if (reason == kPreviewMovedHeld && event->count == 1 && event->toolObject == 0) {
    if (AuxViewClass* active = ActiveView()) active->SetActive(0);
    ShowStatusText(1, kSecondCornerPrompt);
    event->toolObject = 1;
  }
  if (SamePoint(point, first)) return;
  // The old frame goes before gRubberCorner is overwritten, as its corner is kept nowhere else.
  if (gRubberCorner[0] != -1) InvertFrame(first, gRubberCorner[0], gRubberCorner[1]);
  short x = 0, y = 0;
  ScreenOf(point, &x, &y);
  InvertFrame(first, x, y);
  gRubberCorner[0] = x;
  gRubberCorner[1] = y;
}

// The new view is not yet in the entity list, so the caller must append or delete it. Null comes
// back for missing corners, no window, a frame too small or no memory.
AuxViewClass* CreateBaseAuxView(const Pt3D corners[2]) {
  if (!corners || !gWinView) return nullptr;
  short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The size is tested in pixels, so it depends on the zoom: x from 100 to 101 is refused, 100 to
  // 102 passes.
  ScreenOf(corners[0], &x0, &y0);
  ScreenOf(corners[1], &x1, &y1);
  // Two clicks on one spot frame nothing a view could show.
  if (std::abs(x1 - x0) < kLeastFramePixels || std::abs(y1 - y0) < kLeastFramePixels) {
    BeepTimes(1);
    return nullptr;
  }
  ViewClass front;
  front.subType = 2;
  front.name = LanguageText(kFrontText);
  front.LookAt({0, -500, 0}, {0, 0, 0}, {0, 0, 1});
  front.SetScreenRect(x0, x1, y0, y1);
  auto* view = new (std::nothrow) AuxViewClass(front, corners[0], corners[1]);
  if (!view) return nullptr;
  view->data.SheetNormal = gWinView->ViewDirection();
  view->Header.SetSubType(AuxSubType::kDrawing);
  view->data.Active = 0;
  view->data.FlattenToPlane = 1;
  view->SetName(LanguageText(kFrontText).c_str());
  view->Regenerate();
  view->FitCameraToFrame();
  return view;
}

void AuxViewTool() {
  // The label bars act on gLastAuxView, so a view from an earlier run must not remain there.
  gLastAuxView = nullptr;
  while (ToolChanged == 0 && QuitRequested == 0) {
    ActivateAuxView(nullptr);
    gRubberCorner[0] = gRubberCorner[1] = -1;
    ShowStatusText(1, kFirstCornerPrompt);
    InputEvent input;
    input.Init(2, 2);
    input.callback = TrackAuxViewFrame;
    input.GetPlanarInputEvent(kInputUntilMinimum);
    // A frame still on screen when input ends, even after a single corner, is inverted away here.
    if (gRubberCorner[0] != -1 && input.count >= 1) InvertFrame(input.GetPt(0), gRubberCorner[0], gRubberCorner[1]);
    gRubberCorner[0] = gRubberCorner[1] = -1;
    // A tool change during input discards the corners.
    if (ToolChanged == 0 && input.count >= 2) {
      const Pt3D corners[2] = {input.GetPt(0), input.GetPt(1)};
      if (AuxViewClass* view = CreateBaseAuxView(corners)) {
        if (gEntList && gEntList->Append(view)) {
          if (view->Regenerate()) {
            view->data.ShowFrame = 1;
            view->DrawGeometry(1);
            gLastAuxView = view;
            AuxViewsInUse = 1;
          }
          // The undo action is recorded with or without a group, but only a group that was opened
          // is closed.
          const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kUndoText).c_str(), 1);
          view->UndoAction(3, 0);
          if (grouped) gUndo->CloseGroup();
        } else {
          delete view;
        }
      }
    }
    input.Destroy();
  }
}
