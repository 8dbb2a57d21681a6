#pragma once
// The line pattern dialog: a pattern picked from the pattern table and the
// scale its dashes are stretched by, typed or set on a slider.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zolDialog.h"

// The list's lines: each name padded to the longest, a blank, then the
// pattern's picture text, so that the pictures form a column.
std::vector<std::string> LinePatternListLines();
// The scale a typed text gives: the current one when the text does not
// evaluate, never below 0.1.
double LinePatternScaleFromText(const char* text, double current);

class zolLinePatternDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kList = 101, kScale = 102, kSlider = 103, kListGroup = 104, kScaleGroup = 105;

  zolLinePatternDlgC(std::int16_t pattern, double scale, std::uint32_t value, std::uint32_t style);
  ~zolLinePatternDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  std::int16_t Pattern() const { return pattern_; }
  double Scale() const { return scale_; }

 private:
  void Fill();

  std::int16_t pattern_;
  double scale_;
  bool sliderChange_ = false;
};

// Runs the dialog with the caption; true after OK with the pattern and scale
// written through the pointers (either may be null), false and nothing
// written otherwise.
bool RunLinePatternDlg(std::int16_t* pattern, double* scale, const char* caption);

// Answers in place of the user: it may change the pattern and scale and
// answers true for OK.
using LinePatternAnswerer = std::function<bool(std::int16_t& pattern, double& scale)>;
void SetLinePatternAnswerer(LinePatternAnswerer answerer);
