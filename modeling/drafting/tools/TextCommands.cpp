// The Horizontal, Along Curve and At Angle tools.
#include <array>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/FontTable.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "drafting/tools/TextToolShared.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kTextCommandsStartPrompt = 705, kTextCommandsTypingPrompt = 706;
constexpr int kPickCurvePrompt = 708, kPlacementPrompt = 4454, kCurveTypingPrompt = 3115;
constexpr int kAngleStartPrompt = 3113, kAngleTypingPrompt = 3114;
constexpr long kScreenTextUndo = 18, kTextCommandsPlacedTextUndo = 0;
constexpr std::uint8_t kEnterKey = 13, kNextLineKey = 7;

bool TextCommandsInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

bool CurveStart(EntData* curve, Pt3D* start) {
  if (auto* own = dynamic_cast<CurveClass*>(curve)) return own->Evaluate(1, 0, start, nullptr) != 0;
  return CurveClass::Evaluate(curve, 0, 1, start, nullptr);
}

}  // namespace

void HorizontalTextCommand() {
  if (globals) globals->SetShiftKeyHook(nullptr);
  Pt3D start;
  bool havePoint = false;
  short x = 0, y = 0;
  std::uint8_t lastKey = 0;
  while (!TextCommandsInterrupted()) {
    ShowStatusText(1, kTextCommandsStartPrompt);
    if (havePoint && (lastKey == kEnterKey || lastKey == kNextLineKey)) {
      // The next line starts one line lower at the same x.
      y = static_cast<short>(y + (globals ? globals->DefaultTextStyle.pixelSize : 0));
      ViewClass::ScreenToModel(gCurView, x, y, &start.x, &start.y, &start.z);
    } else {
      havePoint = ReadTextStart(&start);
      if (havePoint) ScreenPosition(start, &x, &y);
    }
    if (TextCommandsInterrupted()) break;
    const TypedText typed = TypeTextAt(x, y, kTextCommandsTypingPrompt);
    lastKey = typed.key;
    if ((typed.key == kEndedElsewhere || !TextCommandsInterrupted()) && typed.key != 0 && !typed.text.empty() && havePoint) {
      TextClass* text = NewEntryText(typed.height, true);
      if (!text) continue;
      text->Header.SetSubType(text->IsStrokeFont() ? TextClass::kFixed : TextClass::kScreen);
      FinishNewText(text, {&start, 1}, typed.text, kScreenTextUndo);
      ReleaseTextEndedByEsc(typed);
    }
  }
}

void AlongCurveTextCommand() {
  if (!gSelect) {
    WaitForToolChange();
    return;
  }
  SelectRequest request = gSelect->Mask;
  request.RequiredCount = 1;
  request.MaxCount = 1;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  while (!TextCommandsInterrupted()) {
    ShowStatusText(1, kPickCurvePrompt);
    const bool picked = gSelect->SelectEntities(request, 0, 0) && !TextCommandsInterrupted() && gSelect->Count() > 0;
    if (picked) {
      EntData* curve = gSelect->SelList()[0].Entity;
      ShowStatusText(1, kPlacementPrompt);
      InputEvent event;
      event.Init(2, 2);
      event.GetInputEvent(kInputUntilMinimum);
      Pt3D start;
      if (!TextCommandsInterrupted() && event.count >= 2 && CurveStart(curve, &start)) {
        const std::array<Pt3D, 3> points = {start, event.GetPt(0), event.GetPt(1)};
        short x = 0, y = 0;
        ScreenPosition(start, &x, &y);
        const TypedText typed = TypeTextAt(x, y, kCurveTypingPrompt);
        if (!TextCommandsInterrupted() && typed.key != 0 && !typed.text.empty()) {
          TextClass* text = NewEntryText(typed.height, false);
          if (text) {
            text->Header.SetSubType(TextClass::kAlongCurve);
            FinishNewText(text, points, typed.text, kTextCommandsPlacedTextUndo, curve);
          }
        }
      }
      event.Destroy();
    }
    gSelect->DeselectAll(1);
  }
}
