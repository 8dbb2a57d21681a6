/*
 * Plays a dimension's value text through a range of steps under a small state machine. Buttons go
 * through Command, which starts, pauses, steps or stops according to State. While playing, the
 * one-shot timer calls Tick, which asks Playback for the next value, applies it and arms the timer
 * again. StartPlayback saves the text and opens an undo group, and StopPlayback restores the text
 * and takes the group back, so each start must be matched by a stop while the dimension still
 * exists.
 */
#include "dialogs/zolDcmVcrDlgC.h"

#include <cmath>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SketchLinks.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr const char* kDcmVcrDlgSection = "DcmVcr";
constexpr std::uint32_t kDcmVcrDlgTitleText = 4883, kValuesText = 4884, kNoTextText = 4907, kMessageTitle = 4908,
                        kNoSolidText = 4910, kDcmVcrDlgGroupText = 4911;
constexpr std::int32_t kValuesBox = 101;
constexpr std::uint32_t kDcmVcrDlgPlacement = 0x10000000;
constexpr std::uint8_t kDcmVcrDlgPlaces = 4;

struct VcrField {
  std::int32_t label, edit;
  std::uint32_t labelText, helpText;
  int left, labelRight, editLeft, editRight;
};
// The order is start, end, steps, delay, and must match the values array in the constructor, which
// is read with the same index.
constexpr VcrField kVcrFields[] = {
    {102, zolDcmVcrDlgC::kStartEdit, 4885, 4886, 10, 50, 54, 114},
    {104, zolDcmVcrDlgC::kEndEdit, 4887, 4888, 119, 149, 153, 217},
    {106, zolDcmVcrDlgC::kStepsEdit, 4889, 4890, 222, 257, 261, 295},
    {108, zolDcmVcrDlgC::kDelayEdit, 4891, 4892, 300, 335, 339, 383},
};

struct Button {
  std::int32_t id;
  const char* caption;  // null: the caption text
  std::uint32_t captionText, helpText;
  int left, right;
};
// Play and pause share one rectangle, and UpdateButtons shows one of them at a time.
constexpr Button kButtons[] = {
    {zolDcmVcrDlgC::kToStart, "<<", 0, 4893, 142, 174}, {zolDcmVcrDlgC::kBack, "<", 0, 4894, 176, 208},
    {zolDcmVcrDlgC::kPlay, nullptr, 4895, 4896, 210, 258}, {zolDcmVcrDlgC::kPause, nullptr, 4897, 4898, 210, 258},
    {zolDcmVcrDlgC::kStop, nullptr, 4899, 4900, 260, 308}, {zolDcmVcrDlgC::kForward, ">", 0, 4901, 310, 342},
    {zolDcmVcrDlgC::kToEnd, ">>", 0, 4902, 344, 376},
};

}  // namespace

zolDcmVcrDlgC::zolDcmVcrDlgC(EntData* dimension, std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kDcmVcrDlgTitleText).c_str(), DialogRect(50, 50, 434, 136),
                flags | DialogOwnerFlag(), nullptr, kDcmVcrDlgSection),
      Dimension(dimension) {
  {
    const IniFile file(DialogSettingsFilePath(), false);
    // The member's initial value serves as the default, so a missing entry gives, for example, a
    // start of 1 and an end of 10.
    StartVal = file.GetDFLOAT(kDcmVcrDlgSection, "StartVal", StartVal);
    EndVal = file.GetDFLOAT(kDcmVcrDlgSection, "EndVal", EndVal);
    Delay = file.GetDFLOAT(kDcmVcrDlgSection, "Delay", Delay);
    Steps = file.GetUINT32(kDcmVcrDlgSection, "Steps", Steps);
    Loop = file.GetBool(kDcmVcrDlgSection, "Loop", Loop != 0) ? 1 : 0;
    Rebound = file.GetBool(kDcmVcrDlgSection, "Rebound", Rebound != 0) ? 1 : 0;
  }
  // Made before the window test, so the destructor and the playback code find a timer even when
  // there is no window.
  Timer = std::make_unique<zolTimerDcmVcr>(this);
  if (!sysObj) return;
  LoadLayout(kDcmVcrDlgPlacement, 0);
  AddGroupBox(this, kValuesBox, DialogRect(5, 3, 379, 47), LanguageText(kValuesText).c_str());
  const double values[] = {StartVal, EndVal, static_cast<double>(Steps), Delay};
  for (int i = 0; i < 4; ++i) {
    const VcrField& f = kVcrFields[i];
    AddStaticText(this, f.label, DialogRect(f.left, 23, f.labelRight, 36), LanguageText(f.labelText).c_str());
    auto* edit = new zolFloatControl(this, f.edit, 0, values[i], DialogRect(f.editLeft, 19, f.editRight, 42));
    edit->SetHelpText(LanguageText(f.helpText).c_str(), 0);
  }
  for (const Button& b : kButtons) {
    const std::string caption = b.caption ? b.caption : LanguageText(b.captionText);
    auto* button = new zolPushBtnControl(this, b.id, 0, caption.c_str(), DialogRect(b.left, 55, b.right, 78));
    button->SetHelpText(LanguageText(b.helpText).c_str(), 0);
  }
  auto* loop = new zolCheckBtnControl(this, kLoopCheck, 0, LanguageText(4903).c_str(), DialogRect(10, 52, 140, 68),
                                      &Loop);
  loop->SetHelpText(LanguageText(4904).c_str(), 0);
  auto* rebound = new zolCheckBtnControl(this, kReboundCheck, 0, LanguageText(4905).c_str(),
                                         DialogRect(10, 69, 140, 85), &Rebound);
  rebound->SetHelpText(LanguageText(4906).c_str(), 0);
  // State is still kNone here, so Command takes its default branch: StopPlayback finds nothing to
  // restore and only settles State at kStop, then the buttons are set to match.
  Command(kStop);
}

zolDcmVcrDlgC::~zolDcmVcrDlgC() {
  // Playback ends first, while the dimension and timer are still there. The fields are read
  // afterwards, while their controls exist, so that the latest entries reach the settings.
  if (State == kPlay || State == kPause) StopPlayback();
  Timer.reset();
  if (sysObj) {
    SaveLayout();
    ReadValues();
  }
  IniFile file(DialogSettingsFilePath());
  file.SetDFLOAT(kDcmVcrDlgSection, "StartVal", StartVal);
  file.SetDFLOAT(kDcmVcrDlgSection, "EndVal", EndVal);
  file.SetUINT32(kDcmVcrDlgSection, "Steps", Steps);
  file.SetDFLOAT(kDcmVcrDlgSection, "Delay", Delay);
  file.SetBool(kDcmVcrDlgSection, "Loop", Loop != 0);
  file.SetBool(kDcmVcrDlgSection, "Rebound", Rebound != 0);
}

// A field that cannot be read leaves its member as it was.
void zolDcmVcrDlgC::ReadValues() {
  double v = 0;
  if (GetControlValue(kStartEdit, &v)) StartVal = v;
  if (GetControlValue(kEndEdit, &v)) EndVal = v;
  // The sign and fraction are dropped, so -20.7 gives 20 steps. Infinity and NaN keep the old
  // count.
  if (GetControlValue(kStepsEdit, &v) && std::isfinite(v)) Steps = static_cast<std::uint16_t>(std::fabs(v));
  if (GetControlValue(kDelayEdit, &v)) Delay = v;
}

// Also stores the fields in the members, but only once all four can be read. Without a window the
// members are judged as they stand. One step is refused, two are enough, and a delay of 0 is
// allowed.
bool zolDcmVcrDlgC::IsReady() {
  if (!Dimension) return false;
  double v = 0;
  for (const VcrField& f : kVcrFields)
    if (sysObj && !GetControlValue(f.edit, &v)) return false;
  if (sysObj) ReadValues();
  return Steps > 1 && Delay >= 0;
}

EntData* zolDcmVcrDlgC::SetDimension(EntData* dimension, bool start) {
  // Must come before the dimension is replaced, because stopping restores the text and takes back
  // the undo group of the old one.
  Command(kStop);
  EntData* previous = Dimension;
  Dimension = dimension;
  if (start && dimension && IsReady()) Command(kPlay);
  return previous;
}

void zolTimerDcmVcr::OnEvent(std::int32_t code) {
  if (code != kTimerExpired) return;
  // The base class deals with the expiry first, since Tick may start the timer again.
  zolTimer::OnEvent(code);
  if (dialog_) dialog_->Tick();
}

void zolDcmVcrDlgC::StartTimer() {
  if (!Timer) return;
  // A delay of 2.5 gives an interval of 25, and fractions are cut off. The delay must not be
  // negative for this conversion; IsReady has checked that before playback starts.
  Timer->SetInterval(static_cast<std::uint32_t>(Delay * 10));
  Timer->Activate(1);
}

// Finds the text and the solid before touching anything, so a failure leaves no undo group open
// and State at kStop.
void zolDcmVcrDlgC::StartPlayback() {
  // The cast is valid only for an entity of the dimension kind, hence the test before it.
  auto* dimension = Dimension && Dimension->Header.Kind == EntKind::kDimension ? static_cast<DimenClass*>(Dimension)
                                                                                 : nullptr;
  TextItem = dimension ? dimension->GetItem(DimenClass::kSlotValue) : nullptr;
  if (!TextItem) {
    MessageBox(kDialogBoxInformation, LanguageText(kNoTextText).c_str(), LanguageText(kMessageTitle).c_str());
    return;
  }
  Solid = FindDrivenSolid(Dimension);
  if (!Solid) {
    // Apply and StopPlayback treat a set TextItem as a sign of playback, so it is cleared on
    // failure.
    TextItem = nullptr;
    MessageBox(kDialogBoxInformation, LanguageText(kNoSolidText).c_str(), LanguageText(kMessageTitle).c_str());
    return;
  }
  // Taken before the first Apply overwrites the text.
  SavedText = TextItem->GetText();
  group_ = nullptr;
  if (gUndo && gUndo->BeginGroup(LanguageText(kDcmVcrDlgGroupText).c_str(), 1)) {
    group_ = gUndo->TopUndoCmd();
    // The number is kept beside the pointer because a later command could be given the same
    // address.
    groupNumber_ = group_ ? group_->Number() : 0;
  }
  // Called once the group is open, so that what it records falls inside the group. If no group
  // could be opened, group_ stays null and stopping puts back only the text.
  Dimension->UndoAction(UNDO_MISC_DATA, 0);
  Playback.StartVal = StartVal;
  Playback.EndVal = EndVal;
  Playback.Steps = Steps;
  Playback.Loop = Loop != 0;
  Playback.Rebound = Rebound != 0;
  Playback.Begin();
  // The first value appears at once, without waiting for a tick.
  Apply(Playback.Value);
  State = kPlay;
  StartTimer();
}

void zolDcmVcrDlgC::Apply(double value) {
  if (!TextItem) return;
  // The value is written with six decimals, so 2.5 shows as 2.500000.
  TextItem->SetText(CFormatText("%f", value));
  TextItem->Regenerate();
  // The solid follows the value through the sketch solve, which is not
  // attached: only the dimension shows the value.
  if (gWinView) gWinView->DoCommand(1000);
}

// Also runs when nothing was played: with the pointers null it only switches the timer off and
// sets State.
void zolDcmVcrDlgC::StopPlayback() {
  if (Timer) Timer->Activate(0);
  if (Dimension && Solid && TextItem) {
    TextItem->SetText(SavedText);
    TextItem->Regenerate();
    // The group is taken back only while it is still the newest one:
    // an undo then would take back another command's work instead.
    const auto newest = [this] {
      return gUndo && group_ && gUndo->TopUndoCmd() == group_ && group_->Number() == groupNumber_;
    };
    if (newest()) {
      gUndo->CloseGroup();
      // Closing the group may change which command is on top, so the test is repeated before the
      // undo.
      if (newest()) DoUndoCommand(1);
    }
    if (gWinView) gWinView->DoCommand(1000);
  }
  group_ = nullptr;
  TextItem = nullptr;
  Solid = nullptr;
  State = kStop;
}

void zolDcmVcrDlgC::Tick() {
  // Drops an expiry that arrives after a pause or stop.
  if (State != kPlay) return;
  const DcmVcrPlayback::TickResult step = Playback.Tick();
  if (!step.goOn) {
    Command(kStop);
    return;
  }
  // A tick may have nothing to show; the timer is still armed again, or playback would stand
  // still.
  if (step.apply) Apply(step.shown);
  StartTimer();
}

// Buttons that do not fit the state are ignored: stopped accepts only play, playing only pause and
// stop, and the four stepping buttons work only while paused.
void zolDcmVcrDlgC::Command(std::int32_t button) {
  switch (State) {
    case kStop:
      if (button == kPlay && IsReady()) StartPlayback();
      break;
    case kPlay:
      if (button == kPause) {
        if (Timer) Timer->Activate(0);
        State = kPause;
      } else if (button == kStop) {
        StopPlayback();
      }
      break;
    case kPause: {
      bool moved = false;
      switch (button) {
        case kPlay:
          // Resuming skips StartPlayback, so the step reached, the saved text and the undo group
          // all carry on.
          State = kPlay;
          StartTimer();
          break;
        case kStop: StopPlayback(); break;
        case kToStart: moved = Playback.ToStart(); break;
        case kBack: moved = Playback.Back(); break;
        case kForward: moved = Playback.Forward(); break;
        case kToEnd: moved = Playback.ToEnd(); break;
        default: break;
      }
      if (moved) Apply(Playback.Value);
      break;
    }
    default: StopPlayback(); break;
  }
  UpdateButtons();
}

void zolDcmVcrDlgC::UpdateButtons() {
  if (!sysObj) return;
  const bool stopped = State == kStop, playing = State == kPlay, paused = State == kPause;
  for (const VcrField& f : kVcrFields) EnableControl(f.edit, stopped ? 1 : 0);
  EnableControl(kLoopCheck, stopped ? 1 : 0);
  EnableControl(kReboundCheck, stopped ? 1 : 0);
  ShowControl(kPlay, playing ? 0 : 1);
  ShowControl(kPause, playing ? 1 : 0);
  // The fields are read only when stopped, as the test on the left fails in the other states.
  const bool ready = stopped && IsReady();
  const std::uint16_t step = Playback.Step, steps = Playback.Steps;
  // Paused at step 0 of 20, the two backward buttons are off and the two forward ones on; at step
  // 20 it is the other way round.
  EnableControl(kToStart, paused && step != 0 ? 1 : 0);
  EnableControl(kBack, paused && step != 0 ? 1 : 0);
  EnableControl(kPlay, ready || paused ? 1 : 0);
  EnableControl(kPause, ready || playing ? 1 : 0);
  EnableControl(kStop, playing || paused ? 1 : 0);
  EnableControl(kForward, paused && step < steps ? 1 : 0);
  EnableControl(kToEnd, paused && step != steps ? 1 : 0);
}

void zolDcmVcrDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // The range test needs the button ids to stay consecutive, from 112 to 118.
  if (event->reason == BTN_CLICKED && controlId >= kToStart && controlId <= kToEnd) {
    Command(controlId);
    event->handled = 1;
  } else if (event->reason == CHK_CLICKED && (controlId == kLoopCheck || controlId == kReboundCheck)) {
    Playback.Loop = Loop != 0;
    Playback.Rebound = Rebound != 0;
  } else if (event->reason == DLG_CLOSED && event->group == kGroupDialog) {
    Command(kStop);
    SetDimension(nullptr, false);
    event->handled = 1;
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    // Stops before closing, so the dimension gets its own text back first.
    Command(kStop);
    CloseModeless();
  }
}
