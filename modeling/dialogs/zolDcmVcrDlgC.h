#pragma once
// The dimension animation dialog: tape-recorder buttons that would step a
// driving dimension of a sketch from a start value to an end value, the
// driven solid rebuilt at each step. Its values and switches are kept in
// the dialog settings under "DcmVcr". Playback needs the constraint
// manager, which the program does not have: Play says so and the dialog
// stays stopped.
#include <cstdint>

#include "ui/zolDialog.h"

class EntData;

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

 private:
  void StartPlayback();
  void ReadValues();
  void UpdateButtons();
};
