// The text typed in a drawing window: drawn as it is typed with an
// inverting caret after it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "drafting/tools/TextToolShared.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/EventPump.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr short kDialogFontPixels = 10;
constexpr std::size_t kMostTyped = kScreenTextSize - 1;
constexpr std::uint8_t kBackspace = 8, kEnter = 13, kEsc = 27;
constexpr std::uint8_t kStopKeys[] = {3, kEnter, 7, 5};

bool OnScreenTextEntryInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

bool IsStopKey(std::uint8_t key, std::uint8_t stopKeys) {
  if (key == kEsc) return true;
  return stopKeys == 1 && std::find(std::begin(kStopKeys), std::end(kStopKeys), key) != std::end(kStopKeys);
}

// Codes that are no characters: control codes and the arrow keys.
bool IsTypedCharacter(std::uint8_t key) {
  return key >= 32 && key != 127 && key != kNoKey && (key < kKeyLeft || key > kKeyDown);
}

// The text a typed key adds: a character beyond ASCII comes whole.
std::string OnScreenTypedText(std::uint8_t key) {
  if (key == kKeyWideCharacter) return EventWideCharacter;
  return key < 0x80 ? std::string(1, static_cast<char>(key)) : std::string();
}

// Takes the last character off UTF-8 text, all of its bytes.
void DropLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0) != 0x80) return;
  }
}

// Polls only while a button is known to be held: every poll during a
// replayed journal takes a record.
void WaitButtonsUp() {
  if (MouseButtonState == 0) return;
  while (ToolkitTrackMouse() != 0 && QuitRequested == 0) {
  }
}

RGBColor Background() { return gColorPrefs ? *gColorPrefs->GetBackgroundColor() : RGBColor{255, 255, 255}; }

class Entry {
 public:
  Entry(short x, short y, short sizeMode) : x_(x), y_(y), sizeMode_(sizeMode) {
    window_ = globals->CurDrawWindow;
    Window::SetDrawPort(window_, 0);
    ViewClass::ScreenToModel(gCurView, x, y, &anchor_.x, &anchor_.y, &anchor_.z);
    pixels_ = DefaultPixels();
    SelectEntryFont();
  }

  std::uint8_t Run(std::uint8_t stopKeys) {
    std::uint8_t key = 0;
    bool done = false;
    ShowCaret(true);
    while (!done && !OnScreenTextEntryInterrupted()) {
      const bool paintPending = HasPendingPaint(window_);
      short ex = 0, ey = 0, buttons = 0, window = -1;
      key = kNoKey;
      ToolkitNextEvent(&ex, &ey, &key, &buttons, &window, kWaitMode);
      // The repaint waiting before the event has happened by now.
      const bool painted = paintPending && !HasPendingPaint(window_);
      if (painted) Follow(true);
      const bool pressed = LastEventPress == kButtonPrimary;
      if (pressed && window != window_ && window != -1) {
        // A palette press chooses the next tool and keeps the typed text.
        PopUpClass::HandleMouseDown(window, ex, ey);
        WaitButtonsUp();
        Window::SetDrawPort(window_, 0);
        key = kEndedElsewhere;
        break;
      }
      if ((pressed && window == window_) || IsStopKey(key, stopKeys)) {
        // The Esc that ends the typing is used up here: the next one ends
        // the tool.
        if (key == kEsc) globals->EscapePressed = 0;
        done = true;
        break;
      }
      if (key == kNoKey) {
        Follow(false);
      } else if (buttons == 0 && !OnScreenTextEntryInterrupted() && key != kKeyTab) {
        Type(key);
      }
      if (buttons != 0) WaitButtonsUp();
    }
    ShowCaret(false);
    return key;
  }

  const std::string& Text() const { return text_; }

  // Takes the typed text off the screen.
  void Erase() {
    if (text_.empty()) return;
    const DrawingWindowDevice device;
    int h = 0;
    SelectEntryFont();
    const int w = TextWidth(text_.c_str(), &h);
    const int right = static_cast<int>(std::floor(x_ + w * 1.1));
    const int left = std::max(1, x_ - 3), bottom = std::max(1, y_ + 3), top = std::max(1, y_ - h + 3);
    SetPenColor(Background());
    FillRectStyle(1, left, top, right, bottom, 0);
    InvalidateViewRect(window_, static_cast<short>(left), static_cast<short>(top), static_cast<short>(right),
                       static_cast<short>(bottom));
  }

 private:
  short DefaultPixels() const {
    if (sizeMode_ == kDialogFontEntry) return TextSizeToPixels(globals->AltTextStyle.height);
    if (sizeMode_ == kDefaultFontEntry || sizeMode_ == kDefaultFontErased)
      return TextSizeToPixels(globals->DefaultTextStyle.height);
    return sizeMode_;
  }

  void SelectEntryFont() {
    if (sizeMode_ == kDialogFontEntry)
      SelectFont(GetDefaultFontIndex(), pixels_, globals->AltTextStyle.styleBits);
    else
      SelectFont(globals->DefaultTextStyle.fontId, pixels_, globals->DefaultTextStyle.styleBits);
  }

  void DrawText(RGBColor color) {
    if (text_.empty()) return;
    const DrawingWindowDevice device;
    SelectEntryFont();
    SetPenColor(color);
    plat::SetDcTextColor(CurrentDC(), plat::Rgb(color.r, color.g, color.b));
    const TransparentTextScope transparent;
    DrawTextAt(x_, y_, text_.c_str());
  }

  void ShowCaret(bool shown) {
    if (shown == caretShown_) return;
    const DrawingWindowDevice device;
    SelectEntryFont();
    ToggleTextCaret(x_, y_, text_.c_str(), static_cast<short>(text_.size()));
    caretShown_ = shown;
  }

  // The view may have been zoomed, panned or repainted since: the text
  // follows its anchor.
  void Follow(bool painted) {
    const short pixels = DefaultPixels();
    short x = x_, y = y_;
    ViewClass::ModelToScreen3D(gCurView, anchor_, &x, &y);
    const bool moved = pixels != pixels_ || x != x_ || y != y_;
    if (!painted && !moved) return;
    // A repaint takes the caret off, but a window whose rendered picture
    // keeps the inverted feedback over it shows the caret still while the
    // view stays: drawing it again would take it away. A moved view's
    // repaint takes it off in every window.
    if (moved) movedSincePaint_ = true;
    const bool kept =
        painted && !movedSincePaint_ && plat::KeepsFeedbackOverPicture(GetViewWindowHandle(window_));
    if (!kept) caretShown_ = false;
    if (painted) movedSincePaint_ = false;
    pixels_ = pixels;
    x_ = x;
    y_ = y;
    SelectEntryFont();
    DrawText(globals->GetPenColor());
    ShowCaret(true);
  }

  void Type(std::uint8_t key) {
    if (key == kBackspace) {
      if (text_.empty()) return;
      ShowCaret(false);
      DrawText(Background());
      DropLastCharacter(text_);
    } else {
      const std::string typed = key == kEndedElsewhere || !IsTypedCharacter(key) ? std::string() : OnScreenTypedText(key);
      if (typed.empty() || text_.size() + typed.size() > kMostTyped) return;
      ShowCaret(false);
      text_ += typed;
    }
    SelectEntryFont();
    DrawText(globals->GetPenColor());
    ShowCaret(true);
  }

  short x_, y_, sizeMode_;
  short window_ = -1;
  short pixels_ = 0;
  Pt3D anchor_;
  std::string text_;
  bool caretShown_ = false;
  bool movedSincePaint_ = false;
};

}  // namespace

void ToggleTextCaret(short x, short y, const char* text, short len) {
  int h = 0;
  const std::string shown(text ? text : "", text ? static_cast<std::size_t>(std::max<short>(len, 0)) : 0);
  const int w = TextWidth(shown.c_str(), &h);
  if (len <= 0) TextWidth("", &h);
  SetDrawColorIndex(0);
  SetPenStyle(2, 1, 1);
  DrawLine(x + w + 1, y - 1, x + w + 1, y - h + 1);
  SetPenStyle(1, 1, 1);
}

std::uint8_t OnScreenTextEntry(short x, short y, short sizeMode, char* out, std::uint8_t stopKeys) {
  if (out) out[0] = 0;
  if (!globals || !gCurView || !out) return 0;
  Entry entry(x, y, sizeMode);
  WaitButtonsUp();
  const std::uint8_t key = entry.Run(stopKeys);
  Window::SetDrawPort(globals->CurDrawWindow, 0);
  std::memcpy(out, entry.Text().c_str(), entry.Text().size() + 1);
  if (sizeMode == kDefaultFontErased) entry.Erase();
  return key;
}
