/*
 * Runs the floating view rotation window: a ball to drag or eight arrows to click, corner buttons
 * for settings, mode and size, and a strip that opens a menu of views. One tool instance owns the
 * window; its canvas paints through Paint and sends clicks, divided by the scale, to
 * OnWindowClick. From there a click leads to a drag, a single step, a continuous spin, the menu or
 * a button. Layout and hit tests use unscaled window units, and only drawing and window sizes
 * multiply by scale_. The turning itself is done by StepRotateView and TrackballRotate on the
 * current view.
 */
#include "ui/ViewRotationTool.h"

#include <cmath>
#include <utility>

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "display/Win2D.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "plat/gdi.h"
#include "preferences/DrawingPrefs.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "plat/win32_values.h"
#include "ui/DialogParts.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/ViewRotation.h"
#include "ui/ViewRotationDlg.h"
#include "ui/zolDialog.h"
#include "ui/zolEventPump.h"
#include "ui/zolOwnerDrawControl.h"
#include "windows/system/ModifierKeys.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/ShellServices.h"

namespace {

// Interface colours as they are, whatever the drawing's colour depth.
void SetUiColor(RGBColor color) { SetPenColorValue(ColorValueOf(color)); }

constexpr std::uint32_t kTextTitle = 607;
constexpr short kWindowMenu = 138;
constexpr short kTrackballSlot = 12;
constexpr std::uint32_t kTextSaveView = 2113;
// The order matters: these are menu items 1 to 9, and RunViewMenu works out the standard view from
// the position. Stored view names start right after the last one.
constexpr std::uint32_t kStandardViewTexts[] = {5312, 4013, 566, 565, 4012, 4014, 2139, 567, 568};
constexpr std::int32_t kViewMenuBase = 31;
// In unscaled window units, matching the ellipse in Paint that spans 1 to 99 across and 3 to 101
// down.
constexpr int kBallCentreX = 50, kBallCentreY = 52, kBallRadius = 50;
constexpr int kSpinLimit = 100000;

// Holds the single tool. It is empty before Create and after Destroy, so users of Get must expect
// null.
std::unique_ptr<ViewRotationTool>& Instance() {
  static std::unique_ptr<ViewRotationTool> tool;
  return tool;
}

ViewRotationTool::MenuChooser& Chooser() {
  static ViewRotationTool::MenuChooser chooser;
  return chooser;
}

// The current view, or the window's view when none is current; null when neither exists.
ViewClass* CurrentView() { return gCurView ? gCurView : gWinView; }

zolRect Box(int l, int t, int r, int b) {
  zolRect z;
  z.Set(l, t, r, b);
  return z;
}

}  // namespace

// The window itself: its close box and Escape hide it.
class ViewRotationWindow : public zolDialog {
 public:
  ViewRotationWindow(ViewRotationTool* tool, const zolRect& rect)
      : zolDialog(607, LanguageText(kTextTitle).c_str(), rect, DialogOwnerFlag() | kDlgSystemMenu), tool_(tool) {}
  void DoDialog(std::int32_t, zolEvent* event) override {
    // Closing only hides the window and the request is marked handled, so the same window can be
    // shown again later.
    if (event && event->group == kGroupDialog && event->reason == DLG_CLOSEREQ) {
      tool_->Close();
      event->handled = 1;
    }
  }

 private:
  ViewRotationTool* tool_;
};

// The window's surface: paints the tool and hands clicks to it.
class ViewRotationCanvas : public zolOwnerDrawControl {
 public:
  ViewRotationCanvas(zolDialog* dialog, ViewRotationTool* tool)
      : zolOwnerDrawControl(dialog, 0x10000, 0, "", Box(0, 0, kRotationWindowWidth - 1, kRotationWindowHeight - 1)),
        tool_(tool) {
    GetFlags() |= kODNoVBar | kODNoHBar;
  }
  void OnPaint(zolDialog*, zolEvent* event) override {
    if (sysObj) {
      // The drawing calls in Paint go to the current device context, so the canvas's own is made
      // current first. The previous one is put back before this one is released, so that no
      // released context stays current.
      const plat::Dc dc = plat::GetDC(sysObj);
      const plat::Dc previous = SetCurrentDC(dc);
      tool_->Paint();
      SetCurrentDC(previous);
      plat::ReleaseDC(sysObj, dc);
    }
    event->handled = 1;
  }
  void OnMouseButton(zolDialog*, zolEvent* event) override {
    // Events without the primary button down, such as its release, are passed over.
    if (!(event->modifiers & kModPrimaryDown)) return;
    zolPoint p{event->cursorX, event->cursorY};
    if (!ScreenToClient(p)) return;
    event->handled = 1;
    // Pixels become window units here, so the hit tests need not know about enlarging: pixel 150
    // at scale 2 is unit 75.
    tool_->OnWindowClick(p.x / tool_->Scale(), p.y / tool_->Scale());
  }

 private:
  ViewRotationTool* tool_;
};

// Returns the existing tool when there is one, so repeated calls are harmless. The new tool starts
// hidden with the saved step angle.
ViewRotationTool* ViewRotationTool::Create() {
  if (Instance()) return Instance().get();
  Instance().reset(new ViewRotationTool);
  ViewRotationTool* tool = Instance().get();
  tool->stepAngle = LoadViewRotationAngle();
  tool->dialog_ = std::make_unique<ViewRotationWindow>(
      tool, Box(100, 400, 100 + kRotationWindowWidth, 400 + kRotationWindowHeight));
  // Without a window there is no canvas. The tool still exists and can turn views, so every use of
  // canvas_ tests for null.
  if (tool->dialog_->GetSysObj()) tool->canvas_ = new ViewRotationCanvas(tool->dialog_.get(), tool);
  tool->shown_ = false;
  return tool;
}

void ViewRotationTool::Destroy() {
  if (!Instance()) return;
  // The step angle must be saved before the reset, which destroys the object holding it.
  SaveViewRotationAngle(Instance()->stepAngle);
  Instance().reset();
}

ViewRotationTool* ViewRotationTool::Get() { return Instance().get(); }

// Asks for a repaint after a view has turned or been replaced; does nothing when no tool exists.
void ViewRotationTool::ViewChanged() {
  if (ViewRotationTool* tool = Get()) tool->Redraw(true);
}

void ViewRotationTool::SetMenuChooser(MenuChooser chooser) { Chooser() = std::move(chooser); }

// The flag is set first because Redraw ignores a hidden tool. The window appears without being
// activated, so the keyboard focus stays where it was.
void ViewRotationTool::Show(bool shown) {
  shown_ = shown;
  if (dialog_ && dialog_->GetSysObj()) plat::ShowWindow(dialog_->GetSysObj(), shown ? plat::SW_SHOWNOACTIVATE : plat::SW_HIDE);
  Redraw(true);
}

// Hides the window and also clears its palette state and menu check mark, which would otherwise
// still say it is open.
void ViewRotationTool::Close() {
  Show(false);
  if (globals) globals->SetPaletteShown(kTrackballSlot, 0);
  MenuCheckItem(kWindowMenu, kTrackballSlot, false);
}

void ViewRotationTool::ToggleMode() {
  mode = mode == kTrackballMode ? kArrowMode : kTrackballMode;
  Redraw(true);
}

// With onlyInvalidate the canvas is just marked for a later paint. Otherwise it is repainted by a
// direct call, which OnClick uses to show a pressed arrow before the turn begins.
void ViewRotationTool::Redraw(bool onlyInvalidate) {
  if (!shown_ || !canvas_ || !canvas_->GetSysObj()) return;
  if (onlyInvalidate) {
    plat::InvalidateRect(canvas_->GetSysObj(), nullptr, true);
    return;
  }
  canvas_->Repaint(1);
}

// Draws the whole surface into the device context that OnPaint made current.
void ViewRotationTool::Paint() {
  // Laid out in window units; an enlarged window draws every unit as
  // scale_ pixels.
  const int k = scale_;
  SetPenStyle(0, 1, 1);
  FillRectStyle(-1, 0, 0, k * kRotationWindowWidth, k * kRotationWindowHeight, 0);
  RGBColor face{200, 200, 210};
  // The ball, and in arrow mode its eight sectors and the centre button.
  SetUiColor(face);
  DrawEllipse(2, k * 1, k * 3, k * 99, k * 101, 0);
  SetUiColor(RGBColor{60, 60, 80});
  DrawEllipse(5, k * 1, k * 3, k * 99, k * 101, 0);
  if (mode == kArrowMode) {
    // picture is 6300 plus the pressed sector. 6300 gives 0 and marks no arrow; 6303 gives 3,
    // which matches s = 2, the arrow on the right.
    const int pressed = picture - 6300;
    // Triangles in window units, in the sector order of SectorAt: clockwise from the top, with
    // sector 1 at index 0.
    static constexpr int kArrows[8][3][2] = {
        {{50, 8}, {42, 20}, {58, 20}},   {{82, 18}, {70, 22}, {78, 30}}, {{92, 52}, {80, 44}, {80, 60}},
        {{82, 86}, {70, 82}, {78, 74}},  {{50, 96}, {42, 84}, {58, 84}}, {{18, 86}, {30, 82}, {22, 74}},
        {{8, 52}, {20, 44}, {20, 60}},   {{18, 18}, {30, 22}, {22, 30}}};
    for (int s = 0; s < 8; ++s) {
      plat::Point arrow[3];
      for (int i = 0; i < 3; ++i) arrow[i] = {k * kArrows[s][i][0], k * kArrows[s][i][1]};
      FillTriangle(s + 1 == pressed ? RGBColor{200, 0, 0} : RGBColor{40, 40, 40}, arrow);
    }
    // The centre button is green while spinning is switched on.
    SetUiColor(spin ? RGBColor{0, 140, 0} : RGBColor{60, 60, 80});
    DrawEllipse(spin ? 2 : 5, k * 35, k * 37, k * 65, k * 67, 0);
  } else if (ViewClass* view = CurrentView()) {
    // The triad of the view's axes.
    const Pt3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const RGBColor colours[3] = {{255, 0, 0}, {0, 160, 0}, {0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
      // Projecting the target and a point one unit along the axis, then subtracting, leaves the
      // axis direction on the screen. An axis pointing at the viewer shrinks to a dot.
      Pt3D points[2] = {view->target, view->target + axes[i]};
      ViewClass::Project(view, 2, points, 0);
      Pt3D d = points[1] - points[0];
      SetUiColor(colours[i]);
      // Window y grows downwards, so the projected y is subtracted. At scale 1 a direction of (1,
      // 0) ends at (90, 52) and (0, 1) ends at (50, 10).
      DrawLine(k * kBallCentreX, k * kBallCentreY, k * kBallCentreX + static_cast<int>(k * 40 * d.x),
               k * kBallCentreY - static_cast<int>(k * 42 * d.y));
    }
  }
  // The corner buttons: settings, mode and enlarge (its arrow points out
  // while the window is small, in while it is enlarged).
  SetUiColor(RGBColor{60, 60, 80});
  DrawRectFrame(k * 2, k * 2, k * 16, k * 16);
  DrawRectFrame(k * 82, k * 2, k * 96, k * 16);
  DrawLine(k * 85, k * 9, k * 93, k * 9);
  DrawRectFrame(k * kEnlargeBoxLeft, k * kEnlargeBoxTop, k * kEnlargeBoxRight, k * kEnlargeBoxBottom);
  const int inner = k * kEnlargeBoxLeft + 3 * k, outer = k * kEnlargeBoxRight - 3 * k;
  const int low = k * kEnlargeBoxBottom - 3 * k, high = k * kEnlargeBoxTop + 3 * k;
  DrawLine(inner, low, outer, high);
  // One pair of lines draws both arrow heads. Small, the tip is at the upper right with strokes
  // going left and down; enlarged, it is at the lower left with strokes going right and up.
  const int tipX = IsEnlarged() ? inner : outer, tipY = IsEnlarged() ? low : high;
  const int away = IsEnlarged() ? 3 * k : -3 * k;
  DrawLine(tipX, tipY, tipX + away, tipY);
  DrawLine(tipX, tipY, tipX, tipY - away);
  // The strip with the current view's name.
  FillRectStyle(-1, 0, k * 105, k * kRotationWindowWidth, k * kRotationWindowHeight, 0);
  DrawRectFrame(0, k * 105, k * kRotationWindowWidth - 1, k * kRotationWindowHeight - 1);
  SelectLabelFont();
  SetUiColor(RGBColor{0, 0, 0});
  DrawTextAt(k * 3, k * 117, LanguageText(586).c_str());
}

// Gives the empty rectangle when there is no window or its place cannot be read; callers test
// IsValid.
zolRect ViewRotationTool::WindowRect() const {
  zolRect rect;
  if (!dialog_ || !dialog_->GetSysObj() || !dialog_->GetRect(rect, 0)) return zolRect::Empty();
  return rect;
}

// Moves the window without resizing it. Right and bottom are inclusive, hence the -1: a width of
// 100 placed at 40 ends at 139.
void ViewRotationTool::MoveTo(int left, int top) {
  const zolRect now = WindowRect();
  if (!now.IsValid()) return;
  zolRect target;
  target.Set(left, top, left + now.Width() - 1, top + now.Height() - 1);
  dialog_->SetRect(target, 0, 0);
}

// Switches between normal and double size. scale_ has to change together with the window and
// canvas rectangles, because painting and click positions both depend on it.
void ViewRotationTool::ToggleEnlarge() {
  if (!dialog_ || !dialog_->GetSysObj()) {
    Log::Warning("The rotation window has no window to enlarge.");
    return;
  }
  zolRect target;
  if (IsEnlarged()) {
    // Returns to the place saved when the window was enlarged, even if it has been moved since.
    target = normalRect_;
    scale_ = 1;
  } else {
    const zolRect now = WindowRect();
    plat::Rect work;
    if (!now.IsValid()) return;
    zolRect area;
    // The work area's right and bottom are exclusive and become inclusive here. When it is not
    // available, an area twice the window's size from the same corner stands in, which the
    // enlarged window exactly fills.
    if (plat::WorkArea(&work) && !work.IsEmpty())
      area.Set(work.left, work.top, work.right - 1, work.bottom - 1);
    else
      area.Set(now.left, now.top, now.left + 2 * now.Width() - 1, now.top + 2 * now.Height() - 1);
    normalRect_ = now;
    target = EnlargedRotationRect(now, area);
    scale_ = 2;
  }
  dialog_->SetRect(target, 0, 0);
  if (canvas_)
    canvas_->SetRect(Box(0, 0, scale_ * kRotationWindowWidth - 1, scale_ * kRotationWindowHeight - 1), 0, 0);
  Redraw(true);
}

// Finds which part of the window was hit, in unscaled units. Drags, spins and menus process events
// while they run, so inClick_ drops any click that arrives before the first one has finished.
void ViewRotationTool::OnWindowClick(int x, int y) {
  if (inClick_) return;
  inClick_ = true;
  if (IsOnBall(x, y) || (y > 105 && y < 120)) {
    OnClick(x, y);
  } else if (IsOnEnlargeBox(x, y)) {
    ToggleEnlarge();
  } else if (x > 84 && x <= 100 && y < 16) {
    ToggleMode();
  } else if (x >= 0 && x < 16 && y < 16) {
    RunSettings();
  }
  inClick_ = false;
}

// The tool keeps its centre in inches and the dialog works in the document's unit, so the centre
// is converted on the way in and back on the way out. After a cancel nothing is copied.
void ViewRotationTool::RunSettings() {
  ViewRotationSettings settings;
  settings.axesSpace = axesSpace;
  settings.centreMode = centreMode;
  settings.centre = {InchesToUnit(centre.x, kDocumentUnit), InchesToUnit(centre.y, kDocumentUnit),
                     InchesToUnit(centre.z, kDocumentUnit)};
  settings.stepAngle = stepAngle;
  settings.mode = mode;
  if (!RunViewRotationSettings(settings)) return;
  axesSpace = settings.axesSpace;
  centreMode = settings.centreMode;
  centre = {UnitToInches(settings.centre.x, kDocumentUnit), UnitToInches(settings.centre.y, kDocumentUnit),
            UnitToInches(settings.centre.z, kDocumentUnit)};
  stepAngle = settings.stepAngle;
}

// Carries out a click on the strip or the ball. The view's placement is remembered once, before
// any turning, so a whole drag or spin counts as one change.
void ViewRotationTool::OnClick(int x, int y) {
  if (y > 105 && y < 120) {
    RunViewMenu(x, y);
    return;
  }
  if (!IsOnBall(x, y)) {
    if (x > 84 && x <= 100 && y < 16) ToggleMode();
    return;
  }
  // A turn from the ball can be stepped back like any other view change.
  if (ViewClass* view = CurrentView()) view->RememberPlacement();
  if (mode == kTrackballMode) {
    Drag(x, y);
    return;
  }
  const int sector = SectorAt(x, y);
  // The centre button switches spinning on or off without turning the view; the next arrow click
  // then starts the spin.
  if (sector == 0) {
    spin = spin ? 0 : 1;
    picture = 6300;
    if (!spin) ToolChanged = 1;  // ends a running spin
    Redraw(false);
    return;
  }
  // The arrow is drawn pressed before the turn and released after it. With spin on it stays marked
  // after the spin stops.
  picture = 6300 + sector;
  Redraw(false);
  RotateBySector(sector);
  if (!spin) picture = 6300;
  Redraw(false);
}

// Turns the view as the arrow says, by one step or continuously. The sign multiplies the step
// angle, so a negative step angle reverses all arrows: sign -1 with a step of -5 turns by 5
// degrees.
void ViewRotationTool::RotateBySector(int sector) {
  const SectorTurn turn = SectorAction(sector);
  if (!turn.kind) return;
  kind = turn.kind;
  if (spin) {
    Spin(turn.kind, turn.sign);
    return;
  }
  StepRotateView(CurrentView(), axesSpace, turn.sign * stepAngle, turn.kind, centre);
  ViewChanged();
}

// Keeps turning until the interrupt byte is raised or input arrives.
void ViewRotationTool::Spin(short turnKind, int sign) {
  // Cleared first, since a flag left raised from earlier would end the loop before its first step.
  ToolChanged = 0;
  // The limit makes the spin end by itself even if no input ever comes.
  for (int i = 0; i < kSpinLimit && !ToolChanged; ++i) {
    StepRotateView(CurrentView(), axesSpace, sign * stepAngle, turnKind, centre);
    std::uint8_t key = kNoKey;
    short buttons = 0;
    ToolkitNextEvent(nullptr, nullptr, &key, &buttons, nullptr, kPollMode);
    // A button is ignored in the first round because the click that started the spin may still be
    // held down.
    if (key != kNoKey || (buttons && i > 0)) break;
  }
}

// Follows the mouse while its button is held and turns the view along the ball, or about one axis
// while X, Y or Z is down. It needs a view and a canvas to convert positions.
void ViewRotationTool::Drag(int x, int y) {
  ViewClass* view = CurrentView();
  if (!view || !canvas_) return;
  Pt3D last = TrackballPoint(x, y, kBallCentreX, kBallCentreY, kBallRadius);
  int lastX = x, lastY = y;
  while (ToolkitTrackMouse() && !ToolChanged) {
    short mx = 0, my = 0, buttons = 0;
    ToolkitNextEvent(&mx, &my, nullptr, &buttons, nullptr, kPollMode);
    // The event call keeps input moving, but the position is taken from the cursor itself, then
    // converted to the canvas and to window units.
    plat::Point cursor = plat::CursorPos();
    zolPoint p{static_cast<std::int16_t>(cursor.x), static_cast<std::int16_t>(cursor.y)};
    if (!canvas_->ScreenToClient(p)) break;
    p.x = static_cast<std::int16_t>(p.x / scale_);
    p.y = static_cast<std::int16_t>(p.y / scale_);
    // Sideways jitter of up to two units at the same height does not turn the view.
    if (std::abs(p.x - lastX) <= 2 && p.y == lastY) continue;
    // AxisDragStep moves lastX and lastY only when it has really stepped, so comparing with these
    // copies tells whether it did.
    const int startX = lastX, startY = lastY;
    if (AxisDragStep(HeldDragAxis(), p.x, p.y, lastX, lastY)) {
      // The free turn starts again from wherever the axis turn ended.
      if (lastX != startX || lastY != startY) last = TrackballPoint(lastX, lastY, kBallCentreX, kBallCentreY, kBallRadius);
      continue;
    }
    const Pt3D next = TrackballPoint(p.x, p.y, kBallCentreX, kBallCentreY, kBallRadius);
    // Each turn covers only the way from the previous ball point, which is why last has to follow
    // next.
    TrackballRotate(view, last, next, Pt3D{});
    last = next;
    lastX = p.x;
    lastY = p.y;
    Redraw(false);
  }
}

// When several keys are held, X wins over Y and Y over Z; 0 means a free turn.
short ViewRotationTool::HeldDragAxis() {
  if (IsKeyDown('X')) return 1;
  if (IsKeyDown('Y')) return 2;
  if (IsKeyDown('Z')) return 3;
  return 0;
}

// Makes one fixed step for each move of at least five units while an axis key is held. Returns
// true whenever an axis is held, even without a step, so that Drag does not turn freely as well.
bool ViewRotationTool::AxisDragStep(short axis, int x, int y, int& lastX, int& lastY) {
  if (axis < 1 || axis > 3) return false;
  const int dx = lastX - x, dy = lastY - y;
  constexpr int kLeastMove = 5;
  // The last position is left alone here, so small moves add up until they reach five units.
  if (std::abs(dx) < kLeastMove && std::abs(dy) < kLeastMove) return true;
  // The larger movement decides the direction, and a tie keeps the previous one. Going from x 50
  // to 58 with y changing by 3 gives dx = -8, so the sign is -1.
  if (std::abs(dx) > std::abs(dy)) dragSign_ = dx < 0 ? -1 : 1;
  else if (std::abs(dy) > std::abs(dx)) dragSign_ = dy < 0 ? -1 : 1;
  StepRotateView(CurrentView(), kModelAxes, dragSign_ * stepAngle, axis, centre);
  ViewChanged();
  Redraw(false);
  lastX = x;
  lastY = y;
  return true;
}

std::vector<std::string> ViewRotationTool::SavedViews() const { return StoredViewNames(); }

// Standard views first, then stored names, then the save command, which has to stay last. With two
// stored views there are 12 texts: 10 and 11 are the stored ones and 12 saves.
std::vector<std::string> ViewRotationTool::ViewMenuTexts() const {
  std::vector<std::string> texts;
  for (std::uint32_t id : kStandardViewTexts) texts.push_back(LanguageText(id));
  for (const std::string& name : StoredViewNames()) texts.push_back(name);
  texts.push_back(LanguageText(kTextSaveView));
  return texts;
}

// Shows the menu, or asks the chooser when one is set, and acts on the 1-based choice. The texts
// are fetched once, so the number chosen and the name looked up come from the same list.
void ViewRotationTool::RunViewMenu(int x, int y) {
  const std::vector<std::string> texts = ViewMenuTexts();
  int chosen = 0;
  if (Chooser()) {
    chosen = Chooser()(texts);
  } else if (canvas_) {
    PopupMenuBuilder menu;
    menu.Begin(kViewMenuBase);
    // The loop stops before the last text, which is added below the separator with its own number.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) menu.AddItem(static_cast<int>(i + 1), texts[i].c_str());
    menu.AddSeparator();
    menu.AddItem(static_cast<int>(texts.size()), texts.back().c_str());
    // x and y arrive in window units and are scaled back to canvas pixels.
    chosen = menu.TrackOverControl(canvas_, x * scale_, y * scale_, 0, nullptr);
  }
  // Zero means nothing was chosen. The upper limit protects the lookup in texts below.
  if (chosen <= 0 || chosen > static_cast<int>(texts.size())) return;
  if (chosen == static_cast<int>(texts.size())) {
    // A copy of the current view, kept in the document under a name no
    // earlier view of the run took.
    if (ViewClass* view = CurrentView()) {
      StoreView(*view, NextUserViewName([](const std::string& name) { return HasStoredView(name); }));
      Redraw(true);
    } else {
      Log::Warning("There is no current view to save as a user view.");
    }
    return;
  }
  const std::string& name = texts[static_cast<std::size_t>(chosen - 1)];
  if (chosen == 1) {
    if (ViewClass* view = CurrentView()) view->DoCommand(13);
  } else if (chosen > static_cast<int>(std::size(kStandardViewTexts))) {
    if (!SwitchToStoredView(name, CurrentView())) Log::Warning("The stored view \"" + name + "\" cannot be shown.");
  } else if (ViewClass* view = CurrentView()) {
    // Items 2 to 9 name the standard views 1 to 8.
    view->SetStandardOrientation(chosen - 1, CurrentGeneralPrefs().AerospaceViewDefs != 0);
  }
  // Reached for every choice except saving, which leaves the view as it is and returns earlier.
  ViewChanged();
}

// Gives the typed centre, in inches, only when the tool exists and uses the point mode. Otherwise
// it returns 0 and leaves out untouched; out may be null when only the answer matters.
short GetTrackballCentre(Pt3D* out) {
  const ViewRotationTool* tool = ViewRotationTool::Get();
  if (!tool || tool->centreMode != 1) return 0;
  if (out) *out = tool->centre;
  return 1;
}
