#include "cad_entities/solids/tools/BoxDrag.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "display/WindowDevice.h"
#include "display/Win2D.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "display/view/View.h"
#include "misc/DataEntryBar.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/system/ModifierKeys.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

const Pt3D* gBoxDragShown = nullptr;
std::uint8_t gBoxDragRedrawn = 0;

namespace {

Pt3D operator*(const Pt3D& p, double s) { return s * p; }

constexpr int kBaseText = 1142, kCornerText = 1143, kHeightText = 1144;
constexpr double kMoved = 1e-6;
constexpr double kLeastHeight = 0.001;

bool KeyboardShift() { return (globals && globals->ShiftDownTime > 0) || IsKeyDown(plat::VK_SHIFT) != 0; }
BoxDragShiftFn gShift = KeyboardShift;

// The box on screen, owned here while gBoxDragShown points at it.
std::array<Pt3D, 8> gShownBox;

bool Stopped() { return ToolChanged != 0 || QuitRequested != 0; }
short CurrentWindow() { return globals ? globals->CurDrawWindow : -1; }

void Prompt(int prompt, int step) {
  std::string text = LanguageText(static_cast<std::uint32_t>(prompt));
  if (!text.empty() && text.back() != ' ') text += ' ';
  text += LanguageText(static_cast<std::uint32_t>(step));
  ShowStatusMessage(1, 0, text.c_str());
}

Pt3D ViewDirection() { return gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1}; }

// What the view shows, to tell when navigation repainted the window.
struct ViewState {
  Pt3D eye, target, min, max;
  bool operator==(const ViewState& o) const {
    const auto same = [](const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return same(eye, o.eye) && same(target, o.target) && same(min, o.min) && same(max, o.max);
  }
};
ViewState CurrentViewState() {
  if (!gCurView) return {};
  return {gCurView->eye, gCurView->target, gCurView->windowMin, gCurView->windowMax};
}

// The model point under the client position: the drafting assistant's snap
// when it is on, else the cursor on the work plane.
Pt3D CursorModelPoint(short x, short y) {
  if (gSCData && gSCData->IsOn(0)) return gSCData->GetPoint();
  return SCData::CursorPoint(x, y, gSCData && gSCData->IsFlagSet(SnapKind::kGrid));
}

// The point moved along the line of sight onto the plane; straight onto it
// when the plane is seen edge-on.
Pt3D BoxDragOntoPlane(const Pt3D& p, const Pt3D& origin, const Pt3D& normal) {
  const Pt3D v = ViewDirection();
  const double across = Pt3DDot(v, normal);
  const double off = Pt3DDot(origin - p, normal);
  if (std::fabs(across) > 1e-9) return p + v * (off / across);
  return p + normal * off;
}

// One tool event; position, button and whether it came from the current
// drawing window. A view that changed under it (zoom, pan) has repainted
// the window, and with it taken the box off.
bool NextEvent(short* x, short* y, short* button) {
  const ViewState before = CurrentViewState();
  short w = -1;
  std::uint8_t key = kNoKey;
  GetToolEvent(x, y, &key, button, kToolEventOne, &w);
  if (!(CurrentViewState() == before)) gBoxDragRedrawn = 1;
  return w != -1 && w == CurrentWindow();
}

bool Moved(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= kMoved || std::fabs(a.y - b.y) >= kMoved || std::fabs(a.z - b.z) >= kMoved;
}

// Draws the new box in place of the shown one.
void ShowBox(const Pt3D box[8]) {
  if (gBoxDragShown && !gBoxDragRedrawn) DrawBox(gShownBox.data());
  std::copy(box, box + 8, gShownBox.begin());
  DrawBox(gShownBox.data());
  gBoxDragShown = gShownBox.data();
  gBoxDragRedrawn = 0;
}

void HideBox() {
  if (gBoxDragShown && !gBoxDragRedrawn) DrawBox(gShownBox.data());
  gBoxDragRedrawn = 1;
}

void SolidPen() { SetPenStyle(1, 1, 1); }

// While the height is pulled, the bar's height field takes a typed height:
// Enter finishes the box at it as a click would.
int gHeightField = -1;
bool gHeightTyped = false;
double gTypedHeight = 0;

void OnTypedHeight(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t, std::int16_t flag) {
  if (flag != 0 || gHeightField < 0 || gHeightField >= kDataEntryFields) return;
  const auto field = static_cast<std::size_t>(gHeightField);
  double height = 0;
  const std::uint8_t kind = kinds ? kinds[field] : DataEntryKind::kLength;
  if (kind >= DataEntryKind::kDirectionX && kind <= DataEntryKind::kDirectionX + 2) {
    // A component of a direction comes in model space: it is read back
    // along the work plane's axis the field shows.
    const std::size_t first = field - (kind - DataEntryKind::kDirectionX);
    double v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i)
      if (!ParseBarNumber(texts[first + i], kDataEntryTextSize, &v[i])) return;
    Pt3D vector{v[0], v[1], v[2]};
    const DataEntryBar* bar = GetDataEntryBar();
    if (bar && bar->CoordMode == 2 && gWorkPlane) vector = gWorkPlane->VectorToPlane(vector);
    const double shown[3] = {vector.x, vector.y, vector.z};
    height = shown[kind - DataEntryKind::kDirectionX];
  } else if (!ParseBarNumber(texts[field], kDataEntryTextSize, &height)) {
    return;
  }
  if (std::fabs(height) <= kLeastHeight) return;
  gTypedHeight = height;
  gHeightTyped = true;
}

// The drag's own handler in place of the tool's while the height is pulled.
class TypedHeightInput {
 public:
  explicit TypedHeightInput(int field) {
    DataEntryBar* bar = GetDataEntryBar();
    gHeightTyped = false;
    if (field < 0 || !bar || !bar->Handler || field >= bar->Count) return;
    toolHandler_ = bar->Handler;
    live_ = bar->LiveMode;
    current_ = bar->Current;
    gHeightField = field;
    DataEntryBar_SetHandler(OnTypedHeight, live_);
    DataEntryBar_SetMode(field);
  }
  ~TypedHeightInput() {
    gHeightField = -1;
    gHeightTyped = false;
    DataEntryBar* bar = GetDataEntryBar();
    if (!toolHandler_ || !bar || bar->Handler != OnTypedHeight) return;
    DataEntryBar_SetHandler(toolHandler_, live_);
    DataEntryBar_SetMode(current_);
  }
  TypedHeightInput(const TypedHeightInput&) = delete;
  TypedHeightInput& operator=(const TypedHeightInput&) = delete;

 private:
  DataEntryBarHandler toolHandler_ = nullptr;
  std::int16_t live_ = 1;
  int current_ = 0;
};

}  // namespace

void SetBoxDragShiftSource(BoxDragShiftFn source) { gShift = source ? source : KeyboardShift; }

void RubberBandPen() {
  SetPenColor(RGBColor{0, 0, 0});
  SetPenStyle(2, 1, 1);
}

void DrawBox(const Pt3D box[8]) {
  if (!box || !gCurView) return;
  WindowDevice device;
  if (!device) return;
  RubberBandPen();
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                        {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  std::array<std::array<short, 4>, 12> drawn{};
  int count = 0;
  for (const auto& edge : kEdges) {
    std::array<short, 4> s{};
    gCurView->ModelToScreenPt(box[edge[0]].x, box[edge[0]].y, box[edge[0]].z, &s[0], &s[1]);
    gCurView->ModelToScreenPt(box[edge[1]].x, box[edge[1]].y, box[edge[1]].z, &s[2], &s[3]);
    const std::array<short, 4> reversed{s[2], s[3], s[0], s[1]};
    // An edge drawn twice would invert itself away.
    if (std::any_of(drawn.begin(), drawn.begin() + count,
                    [&](const std::array<short, 4>& d) { return d == s || d == reversed; }))
      continue;
    drawn[static_cast<std::size_t>(count++)] = s;
    MoveTo2D(s[0], s[1]);
    LineTo2D(s[2], s[3]);
  }
}

void BoxDragCorners(const Pt3D& first, const Pt3D& second, double height, const Pt3D frame[3], Pt3D box[8]) {
  const Pt3D x = frame[0], y = frame[1], n = frame[2];
  const Pt3D d = second - first;
  box[0] = first;
  box[1] = first + x * Pt3DDot(d, x);
  box[2] = second;
  box[3] = first + y * Pt3DDot(d, y);
  for (int i = 0; i < 4; ++i) box[i + 4] = box[i] + n * height;
}

void SquareBase(const Pt3D frame[3], const Pt3D& first, Pt3D* second) {
  if (!second) return;
  const Pt3D d = *second - first;
  const double a = Pt3DDot(d, frame[0]), b = Pt3DDot(d, frame[1]);
  const double side = std::min(std::fabs(a), std::fabs(b));
  *second = first + frame[0] * std::copysign(side, a) + frame[1] * std::copysign(side, b);
}

void BoxHeightFromCursor(Pt3D box[8], const Pt3D& normal, const Pt3D& cursor, Pt3D* top) {
  const Pt3D view = ViewDirection();
  // The heights are read on the plane through each base corner that holds
  // the normal and faces the viewer; a plane across the base's width would
  // lie along the line of sight in a view from the front.
  Pt3D across = view - normal * Pt3DDot(view, normal);
  if (across.Normalize() == 0) {
    across = Pt3DCross(box[1] - box[2], normal);
    if (across.Normalize() == 0) return;
  }
  const double facing = Pt3DDot(view, across);
  double best = 1e12;
  Pt3D height, found;
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    Pt3D hit = cursor;
    if (std::fabs(facing) > 1e-12) hit = cursor + view * (Pt3DDot(box[i] - cursor, across) / facing);
    const Pt3D foot = box[i] + normal * Pt3DDot(hit - box[i], normal);
    const double distance = Pt3DDistance(foot, hit);
    if (distance < best) {
      best = distance;
      height = foot - box[i];
      found = foot;
      any = true;
    }
  }
  if (!any) return;
  if (top) *top = found;
  if (height.Length() > kLeastHeight)
    for (int i = 0; i < 4; ++i) box[i + 4] = box[i] + height;
}

short OrientBoxFrame(const Pt3D points[3], Pt3D frame[3]) {
  if (Pt3DDot(points[2] - points[0], frame[2]) < 0) {
    frame[0] = frame[0] * -1.0;
    frame[2] = frame[2] * -1.0;
  }
  return 1;
}

short BoxDragMenuHook(short, int, short flag) {
  if (flag != 1 || gBoxDragRedrawn || !gBoxDragShown) return 0;
  DrawBox(gBoxDragShown);
  gBoxDragRedrawn = 1;
  return 1;
}

short BoxDragBase(int prompt, Pt3D* first, Pt3D* second, Pt3D box[8], double height, Pt3D frame[3]) {
  Prompt(prompt, kBaseText);
  short x = 0, y = 0, button = 0;
  for (;;) {
    const bool inWindow = NextEvent(&x, &y, &button);
    if (Stopped()) return 0;
    if (inWindow && button == kButtonPrimary) break;
  }
  *first = CursorModelPoint(x, y);
  // Without a work plane the cursor lies on the view's plane: bring it down
  // onto the plane the work plane would be.
  if (!gWorkPlane && !(gSCData && gSCData->IsOn(0))) *first = BoxDragOntoPlane(*first, Pt3D{}, Pt3D{0, 0, 1});
  if (!gSCData || !gSCData->GetSnapFrame(frame)) {
    frame[0] = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
    frame[1] = gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
    frame[2] = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  }
  *second = *first;
  Prompt(prompt, kCornerText);
  gBoxDragRedrawn = 1;
  Pt3D last{kMoved, kMoved, kMoved};
  while (button != 0 && !Stopped()) {
    const bool inWindow = NextEvent(&x, &y, &button);
    if (Stopped()) break;
    if (!inWindow) continue;
    const Pt3D cursor = BoxDragOntoPlane(CursorModelPoint(x, y), *first, frame[2]);
    if (!Moved(cursor, last)) continue;
    last = cursor;
    *second = cursor;
    if (gShift()) SquareBase(frame, *first, second);
    BoxDragCorners(*first, *second, height, frame, box);
    ShowBox(box);
  }
  if (Stopped()) {
    HideBox();
    return 0;
  }
  BoxDragCorners(*first, *second, height, frame, box);
  return 1;
}

short BoxDragHeight(int prompt, const Pt3D&, const Pt3D&, Pt3D box[8], const Pt3D& normal, Pt3D* top) {
  Prompt(prompt, kHeightText);
  Pt3D last{kMoved, kMoved, kMoved};
  bool pressed = false;
  short x = 0, y = 0, button = 0;
  while (!Stopped()) {
    const bool inWindow = NextEvent(&x, &y, &button);
    if (Stopped()) break;
    if (button != 0) pressed = true;
    if (inWindow) {
      const Pt3D cursor = CursorModelPoint(x, y);
      if (Moved(cursor, last)) {
        last = cursor;
        BoxHeightFromCursor(box, normal, cursor, top);
        ShowBox(box);
      }
    }
    if (gHeightTyped) {
      const Pt3D lift = normal * gTypedHeight;
      for (int i = 0; i < 4; ++i) box[i + 4] = box[i] + lift;
      if (top) *top = box[6];
      break;
    }
    if (pressed && button == 0) break;
  }
  HideBox();
  SolidPen();
  return Stopped() ? 0 : 1;
}

namespace {

constexpr double kLeastBaseSide = 1e-6;

bool BaseHasNoArea(const Pt3D& first, const Pt3D& second, const Pt3D axes[3]) {
  const Pt3D d = second - first;
  return std::fabs(Pt3DDot(d, axes[0])) < kLeastBaseSide || std::fabs(Pt3DDot(d, axes[1])) < kLeastBaseSide;
}

}  // namespace

short BoxDragInput(int prompt, Pt3D points[3], double* height, Pt3D frame[3], int heightField) {
  AppContext::MenuCommandHookFn previous = globals ? globals->GetMenuCommandHook() : nullptr;
  if (globals) globals->SetMenuCommandHook(BoxDragMenuHook);
  gBoxDragRedrawn = 0;
  gBoxDragShown = nullptr;
  Pt3D first, second, box[8];
  Pt3D axes[3] = {frame[0], frame[1], frame[2]};
  const double startHeight = height ? *height : 0;
  short result = 0;
  // A click without a drag, or a drag along one axis only, gives a base with
  // no area: the base is asked for again.
  for (;;) {
    std::copy(frame, frame + 3, axes);
    result = BoxDragBase(prompt, &first, &second, box, startHeight, axes);
    if (!result || !BaseHasNoArea(first, second, axes)) break;
    // The flat box the click drew goes before the base is asked again.
    HideBox();
  }
  Pt3D top = box[6];
  if (result) {
    const TypedHeightInput typing(heightField);
    result = BoxDragHeight(prompt, first, second, box, axes[2], &top);
  }
  SolidPen();
  if (result) {
    points[0] = first;
    points[1] = second;
    points[2] = top;
    OrientBoxFrame(points, axes);
    std::copy(axes, axes + 3, frame);
    if (height) *height = Pt3DDot(top - first, axes[2]);
  }
  if (globals) globals->SetMenuCommandHook(previous);
  gBoxDragShown = nullptr;
  gBoxDragRedrawn = 0;
  return result;
}
