// The At Angle tool and the angle field of the data-entry bar.
#include <charconv>
#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "drafting/tools/TextToolShared.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Keeps one angle shared by the data-entry bar and the At Angle tool. The tool shows the field,
// installs the edit handler and places texts at that angle in a loop, while an edit in the bar
// stores the angle and turns the text bound to the bar, if there is one. After either, the angle
// is read back from the text and shown again.
double gTextAngle = 0;

namespace {

constexpr std::uint32_t kAngleLabel = 623, kAngleUndo = 709;
constexpr int kStartPrompt = 3113, kTypingPrompt = 3114;
constexpr long kPlacedTextUndo = 0;

bool TextAngleInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

void ShowAngleField() {
  const std::string label = LanguageText(kAngleLabel);
  const char* labels[] = {label.c_str()};
  const double values[] = {gTextAngle};
  const std::uint8_t kinds[] = {DataEntryKind::kAngle};
  DataEntryBar_SetFields(1, labels, values, kinds);
}

// The plane of the text faces the viewer.
void TurnTowardViewer(TextClass* text) {
  if (!gCurView) return;
  const Pt3D looking = gCurView->target - gCurView->eye;
  const Pt3D& n = text->Own.Normal;
  // A positive product means the normal points away from the viewer: normal (0,0,1) with looking
  // (0,0,5) gives 5 and is turned. Negating both normal and X axis leaves their cross product
  // unchanged, so the text is not mirrored.
  if (n.x * looking.x + n.y * looking.y + n.z * looking.z > 0) {
    text->Own.Normal = -1.0 * n;
    text->Own.XAxis = -1.0 * text->Own.XAxis;
  }
}

TextClass* BarText() {
  return dynamic_cast<TextClass*>(DataEntryBar_GetEntity(0));
}

}  // namespace

// The whole text, less outer spaces, must be a number: " +12.5 " gives 12.5, while "12a" and an
// empty text fail and leave the value untouched.
bool ParseFieldNumber(const char* text, double* value) {
  if (!text || !value) return false;
  const char* first = text;
  const char* last = text + std::strlen(text);
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  // from_chars does not accept a leading plus sign, so it is skipped first.
  if (first < last && *first == '+') ++first;
  double parsed = 0;
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (error != std::errc() || end != last || first == last) return false;
  *value = parsed;
  return true;
}

void TextAngleBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  // The parsed angle is stored even when the flag stops the rest, so the next text placed uses it.
  if (!ParseFieldNumber(texts[0], &gTextAngle) || flag != 0) return;
  TextClass* text = BarText();
  if (!text) return;
  text->Draw(4);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kAngleUndo).c_str(), 1);
  // Recorded before SetAngle, while the text still has its old angle.
  text->UndoAction(6, 0);
  if (grouped) gUndo->CloseGroup();
  text->SetAngle(static_cast<float>(gTextAngle));
  text->Regenerate();
  text->Draw(1);
  gTextAngle = text->GetAngle();
  ShowAngleField();
}

void AtAngleTextCommand() {
  ShowAngleField();
  DataEntryBar_SetHandler(TextAngleBar_OnEdit, 1);
  while (!TextAngleInterrupted()) {
    ShowStatusText(1, kStartPrompt);
    Pt3D start;
    // Failing to get a start point ends the tool, whereas an empty text only asks for another
    // start.
    if (!ReadTextStart(&start)) break;
    short x = 0, y = 0;
    ScreenPosition(start, &x, &y);
    const TypedText typed = TypeTextAt(x, y, kTypingPrompt);
    if (TextAngleInterrupted() || typed.text.empty()) continue;
    TextClass* text = NewEntryText(typed.height, true);
    if (!text) continue;
    TurnTowardViewer(text);
    text->Header.SetSubType(TextClass::kFixed);
    text->Own.Style.SetAngle(static_cast<float>(gTextAngle));
    if (!FinishNewText(text, {&start, 1}, typed.text, kPlacedTextUndo)) continue;
    gTextAngle = text->GetAngle();
    ShowAngleField();
    ReleaseTextEndedByEsc(typed);
  }
  // Reached from both ways out of the loop, so the handler does not outlive the tool.
  DataEntryBar_SetHandler(nullptr, 1);
}
