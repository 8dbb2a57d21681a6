// Ctrl in the single and midpoint line tools: while it is held, each click
// places a copy of the last line moved so that its first point (its middle
// for a midpoint line) lands on the click.
#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kRepeatHint = 304;
constexpr std::uint32_t kCopyUndoTitle = 302;

// The repeat mode's own press stamp and end flag.
int gRepeatModePress = -2;
short gRepeatEnd = 0;

bool Pressed(int stamp) { return stamp != 0 && stamp != -1; }

}  // namespace

EntData* PlaceLineCopyAt(const Pt3D& point) {
  EntData* source = gLastLine.Get();
  if (!source || !source->HasPoints() || source->NumDefPts < 1 || !gEntList) return nullptr;
  const bool midpoint = source->Header.Kind == EntKind::kLine && source->Header.SubType == LineSubType::kMidpoint &&
                        source->NumDefPts >= 3;
  const Pt3D d = point - source->Pts[midpoint ? 2 : 0];
  Xform3D shift;
  shift.Translate(d.x, d.y, d.z);
  EntData* copy = source->Copy(shift);
  if (!copy) return nullptr;
  // The copy keeps its colour but takes the current line weight and layer.
  if (globals) copy->Header.Pen.SetWeight(globals->DefaultPen.GetWeight());
  copy->Header.LayerId = EntCurrentLayerId();
  if (!gEntList->Append(copy)) {
    delete copy;
    return nullptr;
  }
  copy->Draw(1);
  DataEntryBar_ShowEntity(0);
  LineBar_FillFromLine(copy);
  DataEntryBar_Update(copy);
  if (UndoManager* undo = gUndo) {
    const LocalString title(kCopyUndoTitle);
    undo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    copy->UndoAction(3, 0);
    undo->CloseGroup();
  }
  gLastLine.Set(copy);
  return copy;
}

short RepeatLineCtrlHook(short) {
  if (!globals) return 0;
  const int stamp = globals->CtrlDownTime;
  if (!Pressed(stamp)) {
    ShowStatusMessage(5, 0, "");
    gRepeatEnd = 1;
    // The click being waited for is not wanted any more.
    FinishInput();
  } else if (stamp != gRepeatModePress) {
    gRepeatModePress = stamp;
    gRepeatEnd = 0;
  }
  return 0;
}

void RepeatLastLine() {
  if (globals) globals->SetControlKeyHook(RepeatLineCtrlHook);
  gRepeatModePress = -2;
  gRepeatEnd = 0;
  while (ToolChanged == 0 && gRepeatEnd == 0) {
    InputEvent event;
    event.Init(1, 1);
    event.showMarkers = 0;
    event.GetInputEvent(kInputOnePoint);
    if (ToolChanged == 0 && gRepeatEnd == 0 && event.count >= 1) PlaceLineCopyAt(event.GetPt(0));
    event.Destroy();
  }
  ClearInputFinish();
}

short LineCtrlKeyHook(short) {
  if (!globals) return 1;
  const int stamp = globals->CtrlDownTime;
  if (stamp == -1) {
    ShowStatusMessage(5, 0, "");
    return 1;
  }
  if (Pressed(stamp) && stamp != gRepeatPress && !DataEntryBar_HasKeyboard()) {
    gRepeatPress = stamp;
    globals->SetControlKeyHook(nullptr);
    ShowStatusText(4, kRepeatHint);
    RepeatLastLine();
    globals->SetControlKeyHook(LineCtrlKeyHook);
  }
  return 1;
}
