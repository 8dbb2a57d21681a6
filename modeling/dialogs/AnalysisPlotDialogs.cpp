/*
 * Runs the curvature and draft angle dialogs, which colour bodies by a computed value and show the
 * scale as a colour bar beside a histogram. Apply takes the range stored with the view or works it
 * out from the entities, then RecolourAll has the derived class colour them through scale_, whose
 * counts PaintScale draws. Typing a limit or clicking the bar changes low_ and high_, recolours
 * and sets redrawPending_, and a later Apply with a nonzero flag redraws the drawing. The derived
 * classes supply the hooks for preparing, measuring, filtering and colouring, and on destruction
 * write the range back to the view's settings.
 */
#include "dialogs/AnalysisPlotDialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "cad_entities/core/AnalysisDisplay.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/FalseColorAnalysis.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "display/view/WindowData.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/CursorTable.h"
#include "windows/system/Window.h"

namespace {

// Ids for LanguageText. The curvature kinds use consecutive texts from kFirstKindText, so kind 2
// shows text 3566.
constexpr std::uint32_t kOnlyGivenText = 2701, kResetText = 5885, kResetAllText = 5886, kNoNumberText = 3561;
constexpr std::uint32_t kCurvatureCaption = 3562, kKindGroupText = 3563, kFirstKindText = 3564,
                        kDraftCaption = 1030;
constexpr std::int32_t kDialogId = 100;
// Curvature kinds take range slots 0 to 3 and draft takes slot 4, so they share the view's
// settings without overwriting one another.
constexpr int kDraftRange = 4, kCurvatureKinds = 4;

// Shared by all these dialogs. While null, Apply uses DefaultRedraw.
zolFalseColorDlgC::RedrawFn gRedraw = nullptr;

// Looked up at each use instead of being kept, so it follows gCurView if that changes while a
// dialog exists. Callers test the result for null.
WindowAnalysisSettings* WindowSettings() { return ViewClass::GetDisplaySettings(gCurView); }

void DefaultRedraw() {
  // The drawing window is the target again: a dialog opened over another
  // one (the Edit Object dialog's display page) may have left its own.
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (!gCurView) return;
  const short mode = gRenderOptions ? static_cast<short>(gRenderOptions->CurrentMode) : 1;
  gCurView->RedrawInMode(mode, 1, 1, nullptr);
}

// Just solids and surfaces widen the range or are picked from the entity list. Given entities of
// other types are still prepared and coloured.
bool IsBody(const EntData* e) { return EntIsA<SolidClass>(e) || EntIsA<ASurfClass>(e); }

// The tolerance keeps rounding noise from setting off a recolouring of all the entities.
bool Differs(double a, double b) { return std::fabs(a - b) >= 1e-8; }

// Six significant digits, with a decimal point whatever the locale: 0.12345678 becomes 0.123457.
// One byte of the buffer is held back for the zero.
std::string NumberText(double value) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 6);
  *r.ptr = 0;
  return text;
}

std::uint32_t Rgb(const RGBColor& c) { return plat::Rgb(c.r, c.g, c.b); }

// Both ends are drawn, in either order. The rectangle's right and bottom edges are exclusive,
// hence the added ones.
void Line(plat::Dc dc, int x0, int y, int x1, std::uint32_t colour) {
  if (x1 < x0) std::swap(x0, x1);
  plat::FillRect(dc, {x0, y, x1 + 1, y + 1}, {plat::FillKind::Solid, colour, 0});
}

}  // namespace

void zolFalseColorDlgC::SetRedraw(RedrawFn fn) { gRedraw = fn; }

// The entity pointers are borrowed: nothing here deletes them, so they must stay valid for the
// life of the dialog.
zolFalseColorDlgC::zolFalseColorDlgC(std::int32_t id, std::uint32_t captionText, std::vector<EntData*> given,
                                     const zolRect& dialogRect, const zolRect& area, const char* name, bool reverse,
                                     std::uint32_t value, std::uint32_t style)
    : zolUpdateTimerDlgC(id, LanguageText(captionText).c_str(), dialogRect, 1, name, value, style),
      given_(std::move(given)),
      reverse_(reverse) {
  // Must come before Layout, which hands the address of onlyGiven_ to the check box.
  if (const WindowAnalysisSettings* w = WindowSettings()) onlyGiven_ = w->FalseColorOption ? 1 : 0;
  Layout(dialogRect, area);
}

// Derived destructors have already run and stored their range. The layout is saved just for a
// touched dialog with a window, but the check box state is written back in either case.
zolFalseColorDlgC::~zolFalseColorDlgC() {
  if (GetSysObj() && touched_) SaveLayout();
  if (WindowAnalysisSettings* w = WindowSettings()) w->FalseColorOption = onlyGiven_ ? 1 : 0;
}

void zolFalseColorDlgC::Layout(const zolRect& dialogRect, const zolRect& given) {
  zolRect area = given;
  if (area.IsValid())
    area.Set(area.left + 2, area.top + 4, area.right - 2, area.bottom - 4);
  else
    area.Set(dialogRect.left + 6, dialogRect.top + 6, dialogRect.right - 6, dialogRect.bottom - 6);
  // Stacks a box of 15, a gap of 4 and two buttons of 31. An area starting at 130 has its top
  // moved to 134, these end at 149, 184 and 219, and the histogram starts at 222.
  const int boxBottom = area.top + 15, resetBottom = boxBottom + 4 + 31, allBottom = resetBottom + 4 + 31;
  if (GetSysObj()) {
    new zolCheckBtnControl(this, kOnlyGiven, 0, LanguageText(kOnlyGivenText).c_str(),
                           DialogRect(area.left - 2, area.top, area.right, boxBottom), &onlyGiven_);
    new zolPushBtnControl(this, kReset, 0, LanguageText(kResetText).c_str(),
                          DialogRect(area.left - 2, boxBottom + 4, area.right, resetBottom));
    new zolPushBtnControl(this, kResetAll, 0, LanguageText(kResetAllText).c_str(),
                          DialogRect(area.left - 2, resetBottom + 4, area.right, allBottom));
  }
  area.top = static_cast<std::int16_t>(allBottom + 3);
  const int w = area.Width();
  // Number fields get up to 55, the bar up to 20 and the histogram the rest, at least 1. From left
  // 8 to right 192 the histogram spans 8 to 114, the bar 116 to 135, and the fields start at 138.
  const int g = std::min(w * 3 / 4, 55);
  const int b = std::min((w - g - 3) / 3, 20);
  const int h = std::max(area.right - area.left - g - b - 2, 1);
  histogram_.Set(area.left, area.top, area.left + h - 1, area.bottom);
  bar_.Set(histogram_.right + 2, area.top, histogram_.right + 2 + b - 1, area.bottom);
  area_ = area;
  // The histogram has as many rows as the bar: a value's row is a row of both.
  scale_ = FalseColorScale(bar_.Height(), reverse_);
  // The rectangles and the scale above are set up even without a window, so ranges and colours can
  // still be computed; controls need the window.
  if (!GetSysObj()) return;
  new zolEditControl(this, kUpper, 0, "", DialogRect(bar_.right + 3, bar_.top, area.right, bar_.top + 20));
  new zolEditControl(this, kLower, 0, "", DialogRect(bar_.right + 3, bar_.bottom - 20, area.right, bar_.bottom));
  const int middle = bar_.Height() / 2 - 6;
  AddStaticText(this, kMiddle, DialogRect(bar_.right + 3, bar_.top + middle, area.right, bar_.top + middle + 20),
                LanguageText(kNoNumberText).c_str());
}

// Reads the setting again, since it may have changed between construction and the run.
std::int16_t zolFalseColorDlgC::RunLoop() {
  if (const WindowAnalysisSettings* w = WindowSettings()) SetOnlyGiven(w->FalseColorOption != 0);
  return zolUpdateTimerDlgC::RunLoop();
}

void zolFalseColorDlgC::SetOnlyGiven(bool on) {
  onlyGiven_ = on ? 1 : 0;
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kOnlyGiven))) box->SetChecked(onlyGiven_);
}

// Without the guard, the rounded text would return through TypedEnd as a new limit, 0.123457 in
// place of 0.12345678.
void zolFalseColorDlgC::ShowNumber(std::int32_t id, double value) {
  if (!GetSysObj()) return;
  // The field's own change notice must not take the shown text for a typed one.
  showing_ = true;
  SetControlText(id, NumberText(value).c_str());
  showing_ = false;
}

void zolFalseColorDlgC::ShowMiddle() {
  if (low_ <= high_) ShowNumber(kMiddle, (low_ + high_) / 2);
}

// Clears the data range as well as the shown one. Apply compares against the data range, so
// leaving it would make an unchanged result look up to date and keep the old typed limits.
void zolFalseColorDlgC::ForgetRanges() {
  low_ = dataLow_ = kUnsetLow;
  high_ = dataHigh_ = kUnsetHigh;
}

// An empty list is a signal: the callers then fall back on given_. That happens when the box is
// ticked and also when no entity in the drawing is accepted.
void zolFalseColorDlgC::CollectEntities(std::vector<EntData*>& list) {
  list.clear();
  if (onlyGiven_ || !gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = EntListElement::NextOf(e)) {
    EntData* entity = e->GetEnt();
    if (entity && !entity->Header.Deleted && IsBody(entity) && AcceptsEntity(entity)) list.push_back(entity);
  }
}

void zolFalseColorDlgC::ComputeRange(double* low, double* high) {
  *low = kUnsetLow;
  *high = kUnsetHigh;
  GetStoredRange(low, high);
  // A stored range counts if both ends are set. With one end missing, both are thrown away and
  // computed from the entities.
  const bool compute = !(*low != kUnsetLow && *high != kUnsetHigh);
  if (compute) *low = kUnsetLow, *high = kUnsetHigh;
  std::vector<EntData*> collected;
  CollectEntities(collected);
  for (EntData* entity : collected.empty() ? given_ : collected) {
    if (!entity || entity->Header.Deleted) continue;
    // Runs even when the range was stored, because colouring afterwards needs the entities
    // prepared.
    PrepareEntity(entity);
    if (compute && IsBody(entity)) AccumulateRange(low, high, entity);
  }
}

void zolFalseColorDlgC::RecolourAll(double low, double high) {
  // An empty range leaves the old counts and colours as they are.
  if (high < low) return;
  scale_.ClearCounts();
  const std::int16_t kept = onlyGiven_;
  // With a redraw pending, the accepted entities of the whole drawing are coloured even if the box
  // is ticked. The flag is restored right after collecting, so the box keeps its state. This is
  // why Apply sets redrawPending_ before calling here.
  if (redrawPending_) onlyGiven_ = 0;
  std::vector<EntData*> collected;
  CollectEntities(collected);
  onlyGiven_ = kept;
  for (EntData* entity : collected.empty() ? given_ : collected)
    if (entity && !entity->Header.Deleted) ColourEntity(entity, low, high);
  Repaint();
}

RGBColor zolFalseColorDlgC::ColourForValue(double value, double low, double high) {
  // Mid grey stands unless the scale sets another colour.
  RGBColor c{128, 128, 128};
  scale_.ColourForValue(value, low, high, &c);
  return c;
}

int zolFalseColorDlgC::Apply(short flag) {
  double low = 0, high = 0;
  ComputeRange(&low, &high);
  // Compares with the last computed range, not with low_ and high_, so limits the user typed or
  // narrowed survive repeated calls while the data stays the same.
  if (Differs(low, dataLow_) || Differs(high, dataHigh_)) {
    redrawPending_ = flag != 0;
    dataLow_ = low;
    dataHigh_ = high;
    low_ = low;
    high_ = high;
    RecolourAll(low, high);
    if (low <= high) {
      ShowNumber(kUpper, high);
      ShowMiddle();
      ShowNumber(kLower, low);
    }
  }
  // With a zero flag nothing is redrawn and a pending redraw is dropped.
  const bool redraw = redrawPending_ && flag;
  redrawPending_ = redraw;
  if (redraw) {
    (gRedraw ? gRedraw : DefaultRedraw)();
    redrawPending_ = false;
  }
  // Returns 0 when no range was found, for example when there is no body to measure.
  return low <= high ? 1 : 0;
}

// Refuses infinities, NaN, values below the lower limit and changes under 1e-8, leaving the range
// as it was. A value equal to the lower limit is accepted. The data range is left alone so that
// Apply does not undo the typed limit.
bool zolFalseColorDlgC::TypeUpper(double value) {
  if (!std::isfinite(value) || value < low_ || !Differs(value, high_)) return false;
  high_ = value;
  RecolourAll(low_, high_);
  ShowMiddle();
  touched_ = true;
  redrawPending_ = true;
  return true;
}

bool zolFalseColorDlgC::TypeLower(double value) {
  // Mirrors TypeUpper: the lower limit may reach the upper one but not pass it.
  if (!std::isfinite(value) || value > high_ || !Differs(value, low_)) return false;
  low_ = value;
  RecolourAll(low_, high_);
  ShowMiddle();
  touched_ = true;
  redrawPending_ = true;
  return true;
}

// The row counts from 1 at the top. A click in the upper half lowers the upper limit, any other
// raises the lower one. With 100 rows and a range of 0 to 10, row 20 gives 0 to 8, row 80 gives 2
// to 10, and row 50 gives 5 to 10.
void zolFalseColorDlgC::NarrowAt(int g) {
  const int rows = bar_.Height();
  if (low_ > high_ || g < 1 || g > rows) return;
  touched_ = true;
  const double d = high_ - low_;
  if (rows / 2.0 > g) {
    high_ -= g * d / rows;
    ShowNumber(kUpper, high_);
  } else {
    low_ += (rows - g) * d / rows;
    ShowNumber(kLower, low_);
  }
  RecolourAll(low_, high_);
  ShowMiddle();
  redrawPending_ = true;
}

void zolFalseColorDlgC::HighlightRow(int row) {
  const int kept = scale_.Highlighted();
  scale_.SetHighlighted(row);
  // Compares what the scale now holds, not the row asked for, so a request that changes nothing
  // costs no recolouring.
  if (scale_.Highlighted() == kept) return;
  RecolourAll(low_, high_);
  redrawPending_ = true;
}

void zolFalseColorDlgC::Reset(bool allKinds) {
  touched_ = true;
  // The stored range must be unset before Apply runs, or ComputeRange would read the old limits
  // straight back.
  StoreRange(kUnsetLow, kUnsetHigh, allKinds);
  ForgetRanges();
  Apply(1);
}

// The timer is held while the text is read and applied. There is no early return, so that each
// hold meets its release.
void zolFalseColorDlgC::TypedEnd(std::int32_t id) {
  HoldTimer();
  double value = 0;
  zolControl* field = FindControlById(id);
  char text[64] = {};
  if (field && GetControlText(id, text, sizeof text) > 0) {
    const bool evaluates = field->GetExpressionValue(&value) != 0;
    // Text set by the program, here or by the field itself, is not treated as typing.
    if (evaluates && !showing_ && !field->IsSettingText()) {
      if (id == kUpper)
        TypeUpper(value);
      else
        TypeLower(value);
    }
  }
  ReleaseTimer();
}

// Turns the screen position into a row from 1 at the bar's top edge, with all four edges counted
// as inside. On false the row is not written.
bool zolFalseColorDlgC::BarRowAt(const zolEvent* event, int* rowFromTop) const {
  zolPoint at{event->cursorX, event->cursorY};
  if (!ScreenToClient(at)) return false;
  if (at.x < bar_.left || at.x > bar_.right || at.y < bar_.top || at.y > bar_.bottom) return false;
  *rowFromTop = at.y - bar_.top + 1;
  return true;
}

void zolFalseColorDlgC::Mouse(zolEvent* event) {
  int fromTop = 0;
  const bool onBar = BarRowAt(event, &fromTop);
  if (event->reason == MOUSEMOVE) {
    if (event->modifiers & kModSetCursor) SetCursorShape(onBar ? kBarCursor : 0);
    return;
  }
  if (event->modifiers & kModNonClient) return;
  // The secondary button narrows the range and is tested first, so it wins if both are down.
  if (event->modifiers & kModSecondaryDown) {
    if (onBar) NarrowAt(fromTop);
  } else if (event->modifiers & kModPrimaryDown) {
    // Turns the row from the top into one counted from 0 at the bottom, as the scale does. For a
    // bar from 100 to 199, the top row gives 99 and the bottom row 0. A click beside the bar
    // passes -1, which removes the highlight.
    HighlightRow(onBar ? bar_.bottom - (bar_.top + fromTop - 1) : -1);
  }
}

// Updating right after invalidating brings the paint forward, so the bar and histogram match the
// new counts without waiting.
void zolFalseColorDlgC::Repaint() {
  if (!GetSysObj()) return;
  plat::InvalidateRect(GetSysObj(), nullptr, true);
  plat::UpdateWindow(GetSysObj());
}

void zolFalseColorDlgC::PaintScale() {
  const plat::Dc dc = plat::GetDC(GetSysObj());
  if (!dc) return;
  const auto& table = scale_.Table();
  const int rows = scale_.Rows();
  const std::uint32_t black = plat::Rgb(0, 0, 0), clipped = plat::Rgb(255, 0, 0),
                      marked = plat::Rgb(128, 0, 128);
  // Table entry 0 belongs to the bottom row, so the table is read backwards from the top.
  for (int i = 0; i < rows; ++i)
    Line(dc, bar_.left, bar_.top + i, bar_.right, Rgb(table[static_cast<std::size_t>(rows - 1 - i)]));
  const int quarter = std::max(bar_.Width() / 4, 1);
  Line(dc, bar_.right - quarter, bar_.top + rows / 2, bar_.right, black);
  const std::uint32_t largest = scale_.Largest();
  // Nothing has been counted yet, so there is no histogram to scale and the division below must
  // not be reached. The device context has to be released on this path too.
  if (largest == 0) {
    plat::ReleaseDC(GetSysObj(), dc);
    return;
  }
  const int highlighted = scale_.Highlighted();
  if (highlighted >= 0) {
    const int y = bar_.bottom - highlighted;
    // Draws a black triangle pointing right at the highlighted row. With a bar width of 20 the
    // lengths are 0, 5, 10, 15, 10, 5 and 0, which leaves the last quarter free for the middle
    // mark.
    for (int k = -3; k <= 3; ++k)
      Line(dc, bar_.left, y + k, bar_.left + (bar_.Width() - quarter) * (3 - std::abs(k)) / 3, black);
  }
  const auto& counts = scale_.Counts();
  const int width = histogram_.Width();
  plat::FillRect(dc, {histogram_.left, histogram_.top, histogram_.right + 1, histogram_.bottom + 1},
                 {plat::FillKind::Solid, plat::Rgb(255, 255, 255), 0});
  for (int i = 0; i < rows; ++i) {
    const int row = rows - 1 - i;
    const std::uint32_t c = counts[static_cast<std::size_t>(row)];
    if (c == 0) continue;
    // Scaled so that the count from Largest() fills the width: for width 100 and largest 50, a
    // count of 25 gives 50. A count above it is cut to the width and drawn in red.
    const double length = static_cast<double>(width) * c / largest;
    const int drawn = static_cast<int>(std::min(length, static_cast<double>(width)));
    const std::uint32_t colour = row == highlighted ? marked : length > width ? clipped : black;
    // Rows grow leftwards from the edge next to the bar. The highlighted row takes the full width
    // whatever its count, provided it is not zero.
    Line(dc, histogram_.right - (row == highlighted ? width : drawn) + 1, histogram_.top + i, histogram_.right, colour);
  }
  plat::ReleaseDC(GetSysObj(), dc);
}

void zolFalseColorDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->group == kGroupInput && (controlId == GetId() || controlId == 1) &&
      (event->reason == MOUSEMOVE || event->reason == MOUSEBTN)) {
    Mouse(event);
    return;
  }
  if (event->group == kGroupDialog) {
    switch (event->reason) {
      case DLG_OPENED:
        // Opening is enough to count as touched, so an opened dialog stores its range and layout
        // when destroyed, while one that did not open leaves the range settings alone.
        touched_ = true;
        Apply(1);
        zolUpdateTimerDlgC::DoDialog(controlId, event);
        break;
      case DLG_CLOSEREQ: zolUpdateTimerDlgC::DoDialog(controlId, event); break;
      case DLG_PAINT: PaintScale(); break;
      default: break;
    }
    return;
  }
  switch (controlId) {
    case kUpper:
    case kLower:
      if (event->reason == EDIT_TEXTCHANGE) TypedEnd(controlId);
      break;
    case kOnlyGiven:
      if (event->reason == CHK_CLICKED)
        if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kOnlyGiven)))
          if (box->IsIndeterminate()) box->SetChecked(0);
      break;
    case kReset:
    case kResetAll:
      if (event->reason == BTN_CLICKED) Reset(controlId == kResetAll);
      break;
    case kIdCancel:
      if (event->reason == BTN_CLICKED) EndDialog(0);
      break;
    default: break;
  }
}

// --- curvature ---------------------------------------------------------

zolCrvPlotSettingsDlgC::zolCrvPlotSettingsDlgC(std::vector<EntData*> targets, std::uint32_t style,
                                               std::uint32_t value)
    : zolFalseColorDlgC(kDialogId, kCurvatureCaption, std::move(targets), DialogRect(0, 0, 200, 400),
                        DialogRect(6, 130, 194, 400), "Curvature Plot Settings", false, value, style) {
  // The kind must be known before the buttons are made, since it decides which one starts out
  // checked.
  if (const WindowAnalysisSettings* w = WindowSettings()) kind_ = w->CurvatureKind;
  if (!GetSysObj()) return;
  AddGroupBox(this, kGroup, DialogRect(6, 2, 194, 130), LanguageText(kKindGroupText).c_str());
  for (int k = 0; k < kCurvatureKinds; ++k) {
    // Rows are 26 apart and 25 high: kind 0 runs from 25 to 50 and kind 3 from 103 to 128, just
    // inside the group box that ends at 130.
    auto* radio = new zolRadioBtnControl(this, kFirstKind + k, 0, LanguageText(kFirstKindText + k).c_str(),
                                         DialogRect(12, 25 + 26 * k, 188, 50 + 26 * k));
    radio->SetRadioCheck(k == kind_ ? 1 : 0);
  }
  LoadLayout(0x20000082, 0);
  FitWindowInWorkArea(this);
}

// The range is stored here and not in the base destructor, where kind_ no longer exists. It keeps
// the limits as typed or narrowed, not the computed ones.
zolCrvPlotSettingsDlgC::~zolCrvPlotSettingsDlgC() {
  if (!touched_) return;
  if (WindowAnalysisSettings* w = WindowSettings()) {
    w->SetCurvatureKind(kind_);
    w->SetRange(kind_, low_, high_);
  }
}

void zolCrvPlotSettingsDlgC::ChangeKind(int kind) {
  if (kind < 0 || kind >= kCurvatureKinds || kind == kind_) return;
  if (WindowAnalysisSettings* w = WindowSettings()) {
    double storedLow = kUnsetLow, storedHigh = kUnsetHigh;
    w->GetRange(kind_, &storedLow, &storedHigh);
    double low = low_, high = high_;
    // With no range on show, the old kind keeps what was stored for it instead of being
    // overwritten with an empty one.
    if (low > high) low = storedLow, high = storedHigh;
    w->SetRange(kind_, low, high);
  }
  kind_ = kind;
  touched_ = true;
  // The old kind's range had to be saved first, under the old kind_. Forgetting it now makes Apply
  // load or compute the new kind's range and recolour.
  ForgetRanges();
  Apply(1);
}

void zolCrvPlotSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (event && event->reason == RADIO_CLICKED && controlId >= kFirstKind && controlId < kFirstKind + kCurvatureKinds) {
    ChangeKind(controlId - kFirstKind);
    return;
  }
  zolFalseColorDlgC::DoDialog(controlId, event);
}

void zolCrvPlotSettingsDlgC::PrepareEntity(EntData* entity) { PrepareFalseColorBuffers(entity); }

void zolCrvPlotSettingsDlgC::AccumulateRange(double* low, double* high, EntData* entity) {
  WidenCurvatureRange(entity, kind_, low, high);
}

// Without settings both ends stay unset, so ComputeRange measures the entities instead.
void zolCrvPlotSettingsDlgC::GetStoredRange(double* low, double* high) {
  if (const WindowAnalysisSettings* w = WindowSettings()) w->GetRange(kind_, low, high);
}

void zolCrvPlotSettingsDlgC::StoreRange(double low, double high, bool allKinds) {
  WindowAnalysisSettings* w = WindowSettings();
  if (!w) return;
  // Reset clears the current kind, Reset All the four curvature slots; the draft slot is not
  // touched.
  for (int k = 0; k < kCurvatureKinds; ++k)
    if (allKinds || k == kind_) w->SetRange(k, low, high);
}

// Keeps bodies that do not show curvature from being coloured just because they are in the
// drawing. One without a shade record is refused.
bool zolCrvPlotSettingsDlgC::AcceptsEntity(EntData* entity) {
  const ShadeRecord* record = AnalysisRecordOf(entity);
  return record && record->flags[ShadeRecord::kCurvature];
}

void zolCrvPlotSettingsDlgC::ColourEntity(EntData* entity, double low, double high) {
  ColourCurvature(entity, kind_, low, high, scale_);
}

// --- draft angle -------------------------------------------------------

zolDraftAnglePlotSettingsDlgC::zolDraftAnglePlotSettingsDlgC(std::vector<EntData*> targets, std::uint32_t style,
                                                             std::uint32_t value)
    : zolFalseColorDlgC(kDialogId, kDraftCaption, std::move(targets), DialogRect(0, 0, 150, 275), zolRect{},
                        "Draft Angle", true, value, style) {
  // The empty area passed above makes Layout use the whole dialog less a margin of 6.
  if (!GetSysObj()) return;
  LoadLayout(0x20000082, 0);
  FitWindowInWorkArea(this);
}

zolDraftAnglePlotSettingsDlgC::~zolDraftAnglePlotSettingsDlgC() {
  if (!touched_) return;
  if (WindowAnalysisSettings* w = WindowSettings()) w->SetRange(kDraftRange, low_, high_);
}

void zolDraftAnglePlotSettingsDlgC::PrepareEntity(EntData* entity) { PrepareFalseColorBuffers(entity); }

// The range is fixed, so the entity is ignored and the ends are set, not widened. This runs for
// bodies alone, so without one the range stays unset and Apply returns 0.
void zolDraftAnglePlotSettingsDlgC::AccumulateRange(double* low, double* high, EntData*) {
  *low = kDraftDataLow;
  *high = kDraftDataHigh;
}

void zolDraftAnglePlotSettingsDlgC::GetStoredRange(double* low, double* high) {
  if (const WindowAnalysisSettings* w = WindowSettings()) w->GetRange(kDraftRange, low, high);
}

// Draft has a single range, so both reset buttons do the same here and the curvature ranges stay
// as they are.
void zolDraftAnglePlotSettingsDlgC::StoreRange(double low, double high, bool) {
  if (WindowAnalysisSettings* w = WindowSettings()) w->SetRange(kDraftRange, low, high);
}

bool zolDraftAnglePlotSettingsDlgC::AcceptsEntity(EntData* entity) {
  const ShadeRecord* record = AnalysisRecordOf(entity);
  return record && record->flags[ShadeRecord::kDraft];
}

// Passes the shared scale along, so the colours here and the bar come from the same table.
void zolDraftAnglePlotSettingsDlgC::ColourEntity(EntData* entity, double low, double high) {
  ColourDraft(entity, low, high, scale_);
}
