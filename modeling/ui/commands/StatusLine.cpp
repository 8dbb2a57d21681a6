#include "ui/commands/StatusLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <utility>

#include "preferences/SkinPrefs.h"
#include "base/IString.h"
#include "base/LengthText.h"
#include "base/Log.h"
#include "base/UnitLabels.h"
#include "cad_entities/core/AppContext.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "plat/gdi.h"
#include "plat/surface_text.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/ChoiceLists.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/SkinPict.h"
#include "ui/commands/PopUpClass.h"
#include "ui/zolEventPump.h"
#include "ui/zolToolTip.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

RGBColor gStatusBkColor{static_cast<std::uint8_t>((StatusLine::kBackground >> 16) & 0xFF),
                        static_cast<std::uint8_t>((StatusLine::kBackground >> 8) & 0xFF),
                        static_cast<std::uint8_t>(StatusLine::kBackground & 0xFF)};
StatusLine* gStatusLine = nullptr;

namespace {

constexpr int kStatusHeight = 41;

// The face every text of the band is written in, and measured in.
plat::FontSpec StatusFont() {
  plat::FontSpec font;
  font.pixelHeight = 10;
  return font;
}

// The coordinate boxes in the status area: labels from x 305, a label 20
// wide, cells of 10 pixels, boxes from y 27 to 42.
constexpr int kCoordinateLabelX = 305;
constexpr int kCoordinateLabelWidth = 20;
constexpr int kCoordinateCell = 10;
constexpr std::int16_t kCoordinateTop = 27, kCoordinateBottom = 42;
constexpr int kCoordinateLabelBaseline = 39;
constexpr int kCheckLabelEnd = 28;
constexpr std::int16_t kShowAgain = 2;
constexpr std::int16_t kShowSnapped = 10;
constexpr short kShadowRole = 0, kWindowRole = 1, kTextRole = 3;
// Skin items of icon buttons, and the icon height the skin's face centres.
constexpr short kSkinRaisedButton = 2, kSkinPressedButton = 5;
constexpr int kSkinIconHeight = 24;

// The x of the last hover that moved the tool tip.
short gLastHoverX = -1000;
// The last cursor point shown.
short gLastPointX = -1, gLastPointY = -1;

// The skinned pictures of icon buttons, by (id, variant), with the state
// each was made for: a button that changes state gets its picture anew.
std::map<std::pair<std::int32_t, std::int32_t>, bool>& SkinnedIconStates() {
  static std::map<std::pair<std::int32_t, std::int32_t>, bool> states;
  return states;
}

// An icon button in the skin's face for its state, when the skin has one:
// the icon's skinned picture within the button's margins. False when the
// skin has none or the picture cannot be made.
bool DrawSkinnedIcon(std::int32_t id, bool pressed, int x1, int y1, int x2, int y2) {
  const zolSkinPrefsGroup* skins = CurrentSkinGroup();
  if (!skins || !skins->IsItemEnabled(pressed ? kSkinPressedButton : kSkinRaisedButton)) return false;
  const int margin = std::max(0, ((y2 - y1) - kSkinIconHeight) / 2);
  const std::int32_t variant = id >= 5036 && id <= 5040 ? 0 : id == 306 ? 3 : 1;
  const auto key = std::make_pair(id, variant);
  auto& states = SkinnedIconStates();
  const auto made = states.find(key);
  if (made == states.end() || made->second != pressed || !HasSkinPict(id, variant)) {
    SkinPictParams params;
    params.id = id;
    params.variant = variant;
    params.pressEffect = pressed ? 1 : 2;
    params.width = x2 - x1;
    params.height = (y2 - y1) - 2 * margin;
    if (!MakeSkinPict(params)) {
      states.erase(key);
      return false;
    }
    states[key] = pressed;
  }
  return DrawSkinPict(x1, y1 + margin + 1, x2 - 1, y2 - margin, id, variant, false);
}

std::uint32_t StatusLineColorOf(RGBColor c) { return plat::Rgb(c.r, c.g, c.b); }

RGBColor Role(short role) {
  RGBColor c;
  GetSysColorRGB(role, &c);
  return c;
}

// Makes the status window the 2D layer's device for the holder's life; the
// device current before (the drawing window's) is given back, and the
// window shows what was drawn.
class StatusTarget {
 public:
  explicit StatusTarget(plat::Wnd wnd) : wnd_(wnd) {
    if (!wnd_ || !plat::IsWindow(wnd_)) return;
    dc_ = plat::GetDC(wnd_);
    if (!dc_) return;
    previous_ = SetCurrentDC(dc_);
    plat::SetDcFont(dc_, StatusFont());
    plat::SetDcBkMode(dc_, plat::TRANSPARENT);
    SetPenStyle(1, 1, 1);
  }
  ~StatusTarget() {
    if (!dc_) return;
    SetCurrentDC(previous_);
    plat::ReleaseDC(wnd_, dc_);
    plat::FlushSurface(wnd_, nullptr);
  }
  StatusTarget(const StatusTarget&) = delete;
  StatusTarget& operator=(const StatusTarget&) = delete;
  bool Ready() const { return dc_ != 0; }

  void Fill(int l, int t, int r, int b, RGBColor c) const {
    if (r > l && b > t) plat::FillRect(dc_, {l, t, r, b}, {plat::FillKind::Solid, StatusLineColorOf(c), 0});
  }
  void Line(int x1, int y1, int x2, int y2, RGBColor c) const {
    SetPenColor(c);
    SetPenStyle(1, 1, 1);
    DrawLine(x1, y1, x2, y2);
  }
  void Text(int x, int baseline, const char* text, RGBColor c) const {
    if (!text || !*text) return;
    plat::SetDcTextColor(dc_, StatusLineColorOf(c));
    DrawTextAt(x, baseline, text);
  }
  // The same, cut at x = right: a label never runs into the next field.
  void TextUpTo(int x, int baseline, int right, const char* text, RGBColor c) const {
    const plat::Rect clip{x, 0, right, 1 << 14};
    plat::SetDcClip(dc_, &clip);
    Text(x, baseline, text, c);
    plat::SetDcClip(dc_, nullptr);
  }
  // An etched vertical line: shadow, then window colour one pixel right.
  void Divider(int x, int y1, int y2) const {
    Line(x, y1, x, y2, Role(kShadowRole));
    Line(x + 1, y1, x + 1, y2, Role(kWindowRole));
  }

 private:
  plat::Wnd wnd_ = 0;
  plat::Dc dc_ = 0;
  plat::Dc previous_ = 0;
};

bool StatusLinePrinting() { return globals && globals->Printing; }

// A choice box's frame stands 6 pixels in from the field's left and 9 from
// its right, and its arrow 9 more in from the frame's right. The entry is
// written from 9 pixels in and cut 3 clear of the arrow; the box is as wide
// as its longest entry needs, never narrower than the usual box. The room
// after an entry holds a pixel more than its advance: an anti-aliased
// glyph's edge may run a pixel past the rounded advance.
constexpr int kChoiceBoxWidth = 111, kChoiceFrameLeft = 6, kChoiceFrameRight = 9, kChoiceTextLeft = 9;
constexpr int kChoiceArrowRoom = kChoiceFrameRight + 9, kChoiceArrowClear = 3;
constexpr int kChoiceTextEnd = kChoiceArrowRoom + kChoiceArrowClear;

int ChoiceBoxWidth(int listId) {
  const plat::FontSpec font = StatusFont();
  int widest = 0;
  for (const std::uint16_t entry : ChoiceListEntries(listId)) {
    const LocalString text(entry);
    if (text.c_str() && *text.c_str())
      widest = std::max(widest, plat::SurfaceTextExtent(text.c_str(), font.pixelHeight, font.bold).x + 1);
  }
  return std::max(kChoiceBoxWidth, kChoiceTextLeft + widest + kChoiceTextEnd);
}

bool ValidIndex(std::uint8_t index) { return index < StatusLine::kFields; }

void CopyText(char* to, int size, const char* from) {
  std::strncpy(to, from ? from : "", static_cast<std::size_t>(size - 1));
  to[size - 1] = '\0';
}

// The item number a choice box shows: its value truncated, 0 when the value
// is no usable number.
int ItemNumber(double value) {
  if (!std::isfinite(value) || value < 0.0 || value > 255.0) return 0;
  return static_cast<int>(value);
}

// Where the message area ends.
int MessageEnd(const StatusLine& line) { return line.right; }

// The status area's window (the bar along the bottom), or -1.
short StatusAreaIndex() {
  for (short id = 0; id < kMaxWindowRecords; ++id)
    if (const Window* record = Window::Get(id); record && record->kind == kStatusAreaWindow) return id;
  return -1;
}

}  // namespace

short StatusLineWindowIndex() {
  for (short id = 0; id < kMaxWindowRecords; ++id)
    if (const Window* record = Window::Get(id); record && record->kind == kStatusLineWindow) return id;
  return -1;
}

void CreateStatusWindow() {
  const plat::Wnd frame = FrameWindow();
  if (!frame || StatusLineWindowIndex() >= 0) return;
  plat::Rect client;
  if (!plat::GetClientRect(frame, &client)) return;
  short id = -1;
  if (!Window::New(0, 0, static_cast<short>(client.Width()), kStatusHeight, kStatusLineWindow, 0, &id)) {
    Log::Warning("The status-line window could not be created.");
    return;
  }
  plat::ShowWindow(GetViewWindowHandle(id), plat::SW_SHOWNORMAL);
}

StatusLine::StatusLine() : windowIndex(StatusLineWindowIndex()) {
  for (auto& buffer : help) {
    buffer.reset(new (std::nothrow) char[kHelpSize]);
    if (buffer) buffer[0] = '\0';
  }
  Init();
  prompt[0] = '\0';
}

void StatusLine::FreeHelpTexts() {
  for (auto& buffer : help) buffer.reset();
}

plat::Wnd StatusLine::GetWindow() const { return windowIndex >= 0 ? GetViewWindowHandle(windowIndex) : 0; }

void StatusLine::SetMessage(const char* text) { CopyText(message, kMessageSize, text); }

// --- fields -------------------------------------------------------------------

void StatusLine::Init() {
  inUse.fill(0);
  values.fill(0.0);
  groups.fill(0);
  fieldCount = 0;
  PressedField = 0;
  msgX = 5;
  typedFocus = kNoTypedFocus;
}

void StatusLine::SetField(std::uint8_t kind, std::uint8_t index, std::uint8_t notifies, double value,
                          std::uint8_t group, const char* label, const char* helpText) {
  if (!ValidIndex(index)) return;
  const std::size_t at = index;
  if (help[at]) CopyText(help[at].get(), kHelpSize, helpText);
  notify[at] = notifies;
  inUse[at] = 1;
  CopyText(labels[at], kLabelSize, label);
  // Fields follow each other: this one starts where the last defined ends.
  const int count = std::min<int>(fieldCount, kFields);
  Box box;
  box.left = count > 0 ? fields[static_cast<std::size_t>(count - 1)].right : static_cast<std::int16_t>(left + 5);
  box.top = static_cast<std::int16_t>(top + 2);
  box.right = box.left;
  box.bottom = static_cast<std::int16_t>(bottom - 1);
  switch (kind) {
    case kStatusCheckBox:
      // The label stands 25 pixels in: the field is as wide as that and
      // 7 pixels a character, so that the label is never cut.
      box.right = static_cast<std::int16_t>(box.left + 7 * static_cast<int>(std::strlen(labels[at])) + kCheckLabelEnd);
      break;
    case kStatusChoiceBox:
      box.right = static_cast<std::int16_t>(box.left + ChoiceBoxWidth(group));
      listIds[at] = group;
      break;
    case kStatusIconButton:
      // Buttons in a row share their edges.
      if (index > 0 && kinds[at - 1] == kStatusIconButton && inUse[at - 1]) box.left -= 5;
      box.right = static_cast<std::int16_t>(box.left + 35);
      box.bottom = static_cast<std::int16_t>(box.top + 39);
      break;
    default: break;
  }
  fields[at] = box;
  values[at] = value;
  kinds[at] = kind;
  groups[at] = group;
  if (fieldCount < kFields) ++fieldCount;
}

void StatusLine::GetField(std::uint8_t index, double* value, char*) const {
  if (ValidIndex(index) && value) *value = values[index];
}

void StatusLine::SetFieldValues(std::uint8_t index, double value, const char*) {
  if (!ValidIndex(index)) return;
  values[index] = value;
  Draw();
}

void StatusLine::Clear() {
  if (windowIndex >= 0) {
    StatusTarget target(GetWindow());
    if (target.Ready()) target.Fill(left, top + 2, right, bottom - 2, gStatusBkColor);
    SetDrawColorIndex(0);
  }
  inUse.fill(0);
  fieldCount = 0;
  msgX = 5;
}

std::uint8_t StatusLine::PollFieldChange() {
  const std::uint8_t value = ToolChanged;
  if (value == kStatusFieldChanged) ToolChanged = 0;
  return value;
}

// --- drawing ---------------------------------------------------------------------

void StatusLine::Draw() {
  // Window selection is skipped while a page is printed.
  if (StatusLinePrinting()) return;
  StatusTarget target(GetWindow());
  if (!target.Ready()) return;
  FollowWindowSize();
  target.Fill(left, top + 2, right, bottom - 2, gStatusBkColor);
  target.Line(left, top, right, top, Role(kShadowRole));
  target.Line(left, bottom - 1, right, bottom - 1, Role(kShadowRole));
  target.Line(left, top + 1, right, top + 1, Role(kWindowRole));
  target.Line(left, bottom - 2, right, bottom - 2, Role(kWindowRole));
  const RGBColor ink = Role(kTextRole);
  const int baseline = textLine;
  bool first = true;
  for (std::size_t i = 0; i < kFields; ++i) {
    if (!inUse[i]) continue;
    const Box& f = fields[i];
    switch (kinds[i]) {
      case kStatusCheckBox: {
        target.TextUpTo(f.left + 25, baseline + 2, f.right - 1, labels[i], ink);
        const int x1 = f.left + 10, x2 = x1 + 12, y1 = baseline - 10, y2 = baseline + 4;
        target.Line(x1, y1, x2, y1, ink);
        target.Line(x2, y1, x2, y2, ink);
        target.Line(x2, y2, x1, y2, ink);
        target.Line(x1, y2, x1, y1, ink);
        if (values[i] == 1.0) {
          target.Line(x1, y1, x2, y2, ink);
          target.Line(x1, y2, x2, y1, ink);
        }
        break;
      }
      case kStatusChoiceBox: {
        DrawFramedBox(static_cast<short>(f.left + kChoiceFrameLeft), static_cast<short>(f.top + 10),
                      static_cast<short>(f.right - kChoiceFrameRight), static_cast<short>(f.top + 30), 2);
        int item = ItemNumber(values[i]);
        char text[kChoiceTextSize] = {};
        ChooseFromList(-static_cast<int>(listIds[i]), 0, 0, &item, text, kChoiceTextSize);
        target.TextUpTo(f.left + kChoiceTextLeft, f.top + 26, f.right - kChoiceTextEnd, text, ink);
        break;
      }
      case kStatusIconButton: {
        const int x1 = f.left + 1, y1 = f.top + 2, x2 = f.right - 3, y2 = f.bottom - 2;
        const bool pressed = i == PressedField;
        DrawFramedBox(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2), static_cast<short>(y2),
                      pressed ? 10 : 0);
        const double id = values[i];
        if (std::isfinite(id) && std::fabs(id) > 1.0 && std::fabs(id) < 1e9) {
          const auto bitmap = static_cast<std::intptr_t>(std::fabs(id));
          const int shift = pressed ? 1 : 0;
          if (!DrawSkinnedIcon(static_cast<std::int32_t>(bitmap), pressed, x1, y1, x2, y2))
            DrawBitmapInRect(1, x1 + 2 + shift, y1 + 2 + shift, x2 - 2 + shift, y2 - 2 + shift, bitmap, id < 0);
        }
        break;
      }
      default: break;
    }
    msgX = static_cast<std::int16_t>(f.right + 7);
    if (!first && kinds[i] != kStatusIconButton) target.Divider(f.left, f.top + 3, f.bottom - 5);
    first = false;
    SetDrawColorIndex(0);
  }
  if (!first) target.Divider(msgX - 6, top + 5, bottom - 6);
  target.TextUpTo(msgX + 2, baseline + 2, MessageEnd(*this), message, ink);
}

void StatusLine::ShowMessage(short type, const char* text) {
  if (type == 1) CopyText(prompt, kPromptSize, text);
  SetMessage(type == 5 ? prompt : text);
  StatusTarget target(GetWindow());
  if (!target.Ready()) return;
  FollowWindowSize();
  const int end = MessageEnd(*this);
  target.Fill(msgX, top + 2, end, textLine + 4, gStatusBkColor);
  const RGBColor ink = Role(kTextRole);
  target.TextUpTo(msgX + 2, textLine + 2, end, message, ink);
  target.Line(0, bottom, right, bottom, ink);
}

// --- input -------------------------------------------------------------------------

bool StatusLine::OnClick(short window, short x, short y) {
  if (window < 0 || window != windowIndex || y > bottom) return false;
  // Icon buttons in a row overlap by a few pixels: a press there belongs to
  // the later one alone.
  int hit = -1;
  for (int i = 0; i < kFields; ++i)
    if (inUse[static_cast<std::size_t>(i)] && fields[static_cast<std::size_t>(i)].Contains(x, y)) hit = i;
  if (hit >= 0) {
    const auto at = static_cast<std::size_t>(hit);
    PressedField = static_cast<std::uint8_t>(hit);
    bool raise = notify[at] != 0;
    switch (kinds[at]) {
      case kStatusCheckBox:
        values[at] = values[at] == 0.0 ? 1.0 : 0.0;
        for (std::size_t i = 0; i < kFields; ++i)
          if (i != at && inUse[i] && kinds[i] == kStatusCheckBox && groups[i] == groups[at]) values[i] = 0.0;
        break;
      case kStatusChoiceBox: {
        short sx = x, sy = y;
        ViewClientToScreen(windowIndex, &sx, &sy);
        int item = 0;
        char text[kHelpSize] = {};
        ChooseFromList(listIds[at], sx, sy, &item, text, kHelpSize);
        if (item > 0) values[at] = item;
        break;
      }
      case kStatusIconButton: break;
      default: raise = false; break;
    }
    if (raise) ToolChanged = kStatusFieldChanged;
    Draw();
    ShowMessage(5, nullptr);
  }
  while (ToolkitTrackMouse() != 0 && QuitRequested == 0) {
  }
  return true;
}

void StatusLine::OnMouseMove(short x, short y) {
  if (windowIndex < 0) return;
  short cx = x, cy = y;
  ViewScreenToClient(windowIndex, &cx, &cy);
  for (std::size_t i = 0; i < kFields; ++i) {
    if (!inUse[i] || !fields[i].Contains(cx, cy) || !help[i]) continue;
    if (std::abs(cx - gLastHoverX) <= 2) return;
    gLastHoverX = cx;
    ShowToolTip(GetWindow(), static_cast<std::int32_t>(i), cx, cy, help[i].get());
    return;
  }
  // Off every field with a help text: no tooltip stays.
  gLastHoverX = -1000;
  HideToolTip(1);
}

// --- coordinates -------------------------------------------------------------------

void StatusLine::FollowWindowSize() {
  // The frame resizes the window after the line was laid out: the fields
  // stand from the window's right edge, so they follow its width.
  short l = 0, t = 0, r = 0, b = 0;
  GetViewWindowRect(windowIndex, &l, &t, &r, &b);
  const auto width = static_cast<std::int16_t>(r - l), height = static_cast<std::int16_t>(b - t);
  if (width <= 0 || height <= 0 || (right - left == width && bottom - top == height)) return;
  left = 0;
  top = 0;
  right = width;
  bottom = height;
  textLine = static_cast<std::int16_t>(height / 2 + 2);
}

std::array<StatusLine::Box, 3> CoordinateBoxesFor(std::int16_t places) {
  // The digits a length may take: its decimals and six more (sign, whole
  // part, point, unit mark).
  const int cells = std::clamp<int>(places, 0, 8) + 6;
  std::array<StatusLine::Box, 3> boxes{};
  int x = kCoordinateLabelX;
  for (StatusLine::Box& box : boxes) {
    box.left = static_cast<std::int16_t>(x + kCoordinateLabelWidth);
    box.right = static_cast<std::int16_t>(box.left + kCoordinateCell * cells);
    box.top = kCoordinateTop;
    box.bottom = kCoordinateBottom;
    x = box.right + 3;
  }
  return boxes;
}

void StatusLine::DrawCoordinateLabels() {
  coordinateBoxes = CoordinateBoxesFor(CurrentUnitPrefs().DisplayDecimalDigits);
  const short area = StatusAreaIndex();
  if (area < 0) return;
  StatusTarget target(GetViewWindowHandle(area));
  if (!target.Ready()) return;
  short width = 0, height = 0;
  GetViewWindowSize(area, &width, &height);
  target.Fill(kCoordinateLabelX - 5, kCoordinateTop - 1, width, height, kStatusAreaBackground);
  static constexpr const char* kLabels[3] = {"X=", "Y=", "Z="};
  for (int axis = 0; axis < 3; ++axis) {
    const Box& box = coordinateBoxes[axis];
    target.Text(box.left - kCoordinateLabelWidth, kCoordinateLabelBaseline, kLabels[axis], Role(kTextRole));
    target.Fill(box.left, box.top, box.right, box.bottom - 1, Role(kWindowRole));
    target.Line(box.left, box.top, box.right, box.top, Role(kShadowRole));
    target.Line(box.left, box.top, box.left, box.bottom - 1, Role(kShadowRole));
  }
  DrawCoordinateValues();
}

void StatusLine::DrawCoordinateValues() const {
  const short area = StatusAreaIndex();
  if (area < 0) return;
  StatusTarget target(GetViewWindowHandle(area));
  if (!target.Ready()) return;
  for (int axis = 0; axis < 3; ++axis) {
    const Box& box = coordinateBoxes[axis];
    if (box.right <= box.left) continue;
    target.Fill(box.left + 1, box.top + 1, box.right, box.bottom - 2, Role(kWindowRole));
    // The kept text starts with the axis letter, which the label shows.
    const char* value = coordinates[axis][0] ? coordinates[axis] + 2 : "";
    target.TextUpTo(box.left + 1, box.bottom - 3, box.right, value, Role(kTextRole));
  }
}

void StatusLine::ShowCoordinates(std::int16_t mode, std::int16_t x, std::int16_t y) {
  if (mode == kShowAgain) {
    DrawCoordinateLabels();
  } else {
    // (0, 0) is no cursor point, and a point shown last costs nothing.
    if ((x == 0 && y == 0) || (x == gLastPointX && y == gLastPointY)) return;
    if (mode == kShowSnapped) {
      const Pt3D p = gSCData->GetPoint();
      cursor[0] = p.x;
      cursor[1] = p.y;
      cursor[2] = p.z;
    } else {
      if (!gCurView) return;
      ViewClass::ScreenToPlane(gCurView, x, y, &cursor[0], &cursor[1], &cursor[2]);
    }
    gLastPointX = x;
    gLastPointY = y;
  }
  const std::int16_t places = CurrentUnitPrefs().DisplayDecimalDigits;
  static constexpr const char* kAxes[3] = {"X ", "Y ", "Z "};
  bool changed = false;
  for (int axis = 0; axis < 3; ++axis) {
    const std::string text = kAxes[axis] + LengthDisplayText(cursor[axis], kDocumentUnit, kUnitMark, places);
    changed = changed || text != coordinates[axis];
    CopyText(coordinates[axis], kCoordinateSize, text.c_str());
  }
  // The labels drew the texts as they were; only a changed text is drawn again.
  if (changed) DrawCoordinateValues();
}

// --- life -----------------------------------------------------------------------------

StatusLine* GetStatusLine() { return gStatusLine; }

void StatusLine_Create() {
  if (gStatusLine) return;
  gStatusLine = new (std::nothrow) StatusLine;
  if (!gStatusLine) return;
  gLastHoverX = -1000;
  gLastPointX = gLastPointY = -1;
  StatusLine_Layout();
  gStatusLine->Draw();
}

void StatusLine_Layout() {
  if (!gStatusLine) return;
  gStatusLine->FollowWindowSize();
  {
    StatusTarget target(gStatusLine->GetWindow());
    // The line under the band, clipped away when it falls outside.
    if (target.Ready()) target.Line(0, gStatusLine->bottom, gStatusLine->right, gStatusLine->bottom, Role(kTextRole));
    SetDrawColorIndex(0);
  }
  gStatusLine->DrawCoordinateLabels();
}
