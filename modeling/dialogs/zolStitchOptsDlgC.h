#pragma once
// The "Stitching Options" dialog: the two tolerances and the three switches
// with which the stitch tools sew faces or surfaces into one body. The
// dialog works on a copy of the options; the tool copies them back after OK.
#include <cstdint>
#include <functional>

#include "ui/zolDialog.h"

// The options as the dialog holds them: both lengths limited to 0 ... 5 (a
// value that is no number becomes 0), the switches 0 or 1.
class StitchOptions {
 public:
  static constexpr double kLargestValue = 5.0;

  void SetTolerance(double value) { tolerance_ = Limited(value); }
  double GetTolerance() const { return tolerance_; }
  void SetSecondValue(double value) { second_ = Limited(value); }
  double GetSecondValue() const { return second_; }
  void SetFlagA(std::int16_t value) { flagA_ = value ? 1 : 0; }
  std::int16_t GetFlagA() const { return flagA_; }
  void SetFlagB(std::int16_t value) { flagB_ = value ? 1 : 0; }
  std::int16_t GetFlagB() const { return flagB_; }
  // Mode 2 leaves the third switch out (0, its box hidden); any other value
  // sets it as a switch.
  void SetMode(std::int16_t value);
  std::int16_t GetMode() const { return flagC_; }
  bool ThirdSwitchShown() const { return showThird_; }

 private:
  static double Limited(double value);
  double tolerance_ = 0, second_ = 0;
  std::int16_t flagA_ = 0, flagB_ = 0, flagC_ = 1;
  bool showThird_ = true;
};

class zolStitchOptsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kToleranceLabel = 102, kTolerance = 103, kSecondLabel = 104,
                                kSecond = 105, kBoxA = 106, kBoxB = 107, kBoxC = 108;
  // The values OK accepts, both ends included.
  static constexpr double kLeastAccepted = 0.0, kMostAccepted = 1.0;

  zolStitchOptsDlgC(const StitchOptions& options, std::uint32_t value, std::uint32_t style);
  ~zolStitchOptsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  bool Accepted() const { return accepted_; }
  const StitchOptions& Options() const { return options_; }

 private:
  // A changed field: its value kept when it reads, OK enabled while both
  // fields lie in the accepted range.
  void FieldChanged(std::int32_t id);
  // Whether a field's text reads as a value within the accepted range; the
  // value read goes to typed.
  bool FieldAccepted(std::int32_t id, double* typed);
  void ShowValues();

  StitchOptions options_;
  bool accepted_ = false;
};

// Runs the dialog on the options: true after OK with the options as edited,
// false (the options unchanged) after Cancel or when no dialog can run.
bool RunStitchOptionsDialog(StitchOptions& options);

// Answers in place of the user; an empty function restores the dialog.
using StitchOptionsAnswerer = std::function<bool(StitchOptions& options)>;
void SetStitchOptionsAnswerer(StitchOptionsAnswerer answerer);
