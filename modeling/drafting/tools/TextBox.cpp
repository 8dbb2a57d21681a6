// The Text Box tool and the in-place edit of a box text.
#include <algorithm>
#include <array>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "drafting/tools/TextToolShared.h"
#include "preferences/ColorPrefs.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/ScreenTracking.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Lets a text be typed into a rectangle on the screen, either a new one dragged out or the box of
// an existing text. Both paths draw a frame, run EditInBox over the rectangle and paint over the
// frame afterwards. A new text gets the rectangle's corners converted to model points, while an
// existing one has its model points projected to the screen and only its wording changed.
constexpr const char* kBoxPrompt = "Text Box: Press and drag opposite corners of text bounding box";
constexpr int kTextBoxTypingPrompt = 706;
constexpr std::uint8_t kTextCursor = 10;
constexpr long kBoxTextUndo = 18;
constexpr std::uint32_t kEditTextUndo = 6622;
constexpr std::size_t kBoxTextSize = TextClass::kLongTextMax;

bool TextBoxInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

struct ScreenBox {
  short left = 0, top = 0, right = 0, bottom = 0;
};

// A frame one pixel outside the box.
void FrameBox(const ScreenBox& box, RGBColor color, int below) {
  const DrawingWindowDevice device;
  SetPenColor(color);
  FillRectStyle(5, box.left - 1, box.top - 1, box.right + 1, box.bottom + 1 + below, 0);
}

RGBColor TextBoxBackground() { return gColorPrefs ? *gColorPrefs->GetBackgroundColor() : RGBColor{255, 255, 255}; }
RGBColor Foreground() { return globals ? globals->GetPenColor() : RGBColor{0, 0, 0}; }

// The edit box over the rectangle; true when it ended with a text to keep.
bool EditInBox(const ScreenBox& box, const TextStyle& style, short justification, std::string* text) {
  std::array<char, kBoxTextSize> buffer{};
  // One place is left for the closing null, so a longer text is cut to kBoxTextSize - 1
  // characters; the zero-filled buffer supplies the null.
  const std::size_t kept = std::min(text->size(), kBoxTextSize - 1);
  std::copy_n(text->data(), kept, buffer.data());
  FontChoice font;
  font.font = style.fontId;
  font.size = style.pixelSize;
  font.style = style.styleBits;
  const short window = globals ? globals->CurDrawWindow : -1;
  const bool edited = EditTextInPlace(window, font, justification, box.left, box.top, box.right, box.bottom,
                                      buffer.data(), static_cast<int>(buffer.size()), false, true);
  if (edited) *text = buffer.data();
  return edited;
}

Pt3D ModelPoint(short x, short y) {
  Pt3D p;
  ViewClass::ScreenToModel(gCurView, x, y, &p.x, &p.y, &p.z);
  return p;
}

}  // namespace

void TextBoxCommand() {
  if (globals) globals->SetShiftKeyHook(nullptr);
  while (!TextBoxInterrupted()) {
    ShowStatusMessage(1, 0, kBoxPrompt);
    ScreenBox box;
    short single = 0;
    // Getting no rectangle ends the tool, while one reported as single starts the next pass
    // without a text.
    if (!GetRubberBandRect(&box.left, &box.top, &box.right, &box.bottom, 0, &single) || TextBoxInterrupted()) break;
    if (single || !globals) continue;
    FrameBox(box, Foreground(), 0);
    std::string typed;
    bool edited = false;
    double height = 0;
    {
      // Lives only for this block, so the height has to be read from it before the block closes.
      const ScaledEntryHeight scaled;
      ShowStatusText(1, kTextBoxTypingPrompt);
      // The box is edited in a device font, and texts stay in it.
      if (globals->GetDefaultTextFont() == TextClass::kStrokeFontId)
        globals->DefaultTextStyle.fontId = GetDefaultFontIndex();
      // Comes after the stroke font has been replaced, so that the device font is the one
      // selected.
      SelectDefaultTextFont();
      SetToolCursorMode(1, kTextCursor, globals->CurDrawWindow);
      edited = EditInBox(box, globals->DefaultTextStyle, 0, &typed);
      SetToolCursorMode(2, 0, globals->CurDrawWindow);
      height = scaled.Scaled();
    }
    // Done before the tests below, so an abandoned or empty entry does not leave its frame on the
    // screen.
    FrameBox(box, TextBoxBackground(), 1);
    SetPenColor(Foreground());
    if (!edited || TextBoxInterrupted() || typed.empty()) continue;
    TextClass* text = NewEntryText(height, true);
    if (!text) continue;
    text->Header.SetSubType(TextClass::kBox);
    // The top left corner comes first and the bottom right second, both taken through the current
    // view.
    const std::array<Pt3D, 2> corners = {ModelPoint(box.left, box.top), ModelPoint(box.right, box.bottom)};
    FinishNewText(text, corners, typed, kBoxTextUndo);
  }
}

// Returns 1 only when the wording changed; a text of another kind, one without two points or an
// abandoned edit gives 0.
short EditBoxTextInPlace(TextClass* text) {
  if (!text || text->Header.SubType != TextClass::kBox || text->GetNumDefPoints() < 2 || !text->Pts) return 0;
  // Started by a double-click, the box waits for its button to be let go:
  // a release in the window would end it at once.
  while (PollMouse() != 0 && QuitRequested == 0) {
  }
  ScreenBox box;
  short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ScreenPosition(text->Pts[0], &x1, &y1);
  ScreenPosition(text->Pts[1], &x2, &y2);
  // The stored corners can land on the screen in either order, so the box is sorted: (200,40) and
  // (50,120) give left 50, top 40, right 200, bottom 120.
  box.left = std::min(x1, x2);
  box.right = std::max(x1, x2);
  box.top = std::min(y1, y2);
  box.bottom = std::max(y1, y2);
  FrameBox(box, Foreground(), 0);
  std::string edited = text->FullText();
  // An edit kept with the same wording counts as no change, which avoids an empty undo step.
  const bool changed = EditInBox(box, text->Own.Style, text->GetJustification(), &edited) && edited != text->FullText();
  if (changed) {
    text->Draw(4);
    const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kEditTextUndo).c_str(), 1);
    // The undo record is made before SetText, while the old wording is still there.
    text->UndoAction(6, 0);
    if (grouped) gUndo->CloseGroup();
    text->SetText(edited);
    text->Regenerate();
    text->Draw(1);
  }
  {
    const DrawingWindowDevice device;
    SetPenColor(TextBoxBackground());
    FillRectStyle(1, box.left - 1, box.top - 1, box.right + 1, box.bottom + 1, 0);
  }
  while (PollMouse() != 0 && QuitRequested == 0) {
  }
  return changed ? 1 : 0;
}

// True means the entity was a box text and was handled here, even if its wording stayed the same.
// Other entities, and a null one, give false.
bool EditTextEntityInPlace(EntData* entity) {
  auto* text = dynamic_cast<TextClass*>(entity);
  if (!text || text->Header.SubType != TextClass::kBox) return false;
  EditBoxTextInPlace(text);
  return true;
}
