#pragma once
// The dimension animation dialog: tape-recorder buttons that step a
// driving dimension of a sketch from a start value to an end value, one
// step per timer tick, once, looping or rebounding. The steps live in one
// undo group that Stop takes back, so the model ends as it was. Its values
// and switches are kept in the dialog settings under "DcmVcr". The driven
// solid would follow each value through the sketch solve, which the
// program does not have: the dimension's value text steps and is drawn,
// the solid stays.
#include <cstdint>
#include <memory>
#include <string>

#include "base/zolTimer.h"
#include "dialogs/DcmVcrPlayback.h"
#include "ui/zolDialog.h"

class EntData;
class TextClass;
class UndoCommand;
class zolDcmVcrDlgC;

class zolTimerDcmVcr : public zolTimer {
 public:
  explicit zolTimerDcmVcr(zolDcmVcrDlgC* dialog) : dialog_(dialog) { OneShot = 1; }
  void OnEvent(std::int32_t code) override;

 private:
  zolDcmVcrDlgC* dialog_;
};

class zolDcmVcrDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kStartEdit = 103, kEndEdit = 105, kStepsEdit = 107, kDelayEdit = 109;
  static constexpr std::int32_t kLoopCheck = 110, kReboundCheck = 111;
  static constexpr std::int32_t kToStart = 112, kBack = 113, kPlay = 114, kPause = 115, kStop = 116, kForward = 117,
                                kToEnd = 118, kNone = 119;

  zolDcmVcrDlgC(EntData* dimension, std::uint32_t flags);
  // Keeps the values and switches in the settings.
  ~zolDcmVcrDlgC() override;

  // Stops, then takes the dimension and, with start, plays it; the previous
  // dimension.
  EntData* SetDimension(EntData* dimension, bool start);
  // A button's command (kToStart to kToEnd), as the state allows.
  void Command(std::int32_t button);
  // One step of playback, from the timer.
  void Tick();
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // A dimension is set and the four values read as numbers, with more than
  // one step and no negative delay.
  bool IsReady();

  double StartVal = 1.0;
  double EndVal = 10.0;
  std::uint16_t Steps = 20;
  double Delay = 0.0;
  std::int16_t Loop = 0;
  std::int16_t Rebound = 0;
  std::int32_t State = kNone;
  EntData* Dimension = nullptr;
  // The dimension's value text, the solid it drives and the text before
  // playback; set while playing or paused.
  TextClass* TextItem = nullptr;
  EntData* Solid = nullptr;
  std::string SavedText;
  DcmVcrPlayback Playback;
  std::unique_ptr<zolTimerDcmVcr> Timer;

 private:
  void StartPlayback();
  void StopPlayback();
  void Apply(double value);
  void StartTimer();
  void ReadValues();
  void UpdateButtons();

  // The undo group of the animation and its number.
  UndoCommand* group_ = nullptr;
  std::int32_t groupNumber_ = 0;
};
