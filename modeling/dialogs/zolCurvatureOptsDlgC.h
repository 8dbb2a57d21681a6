#pragma once
// The curvature settings dialog: the sample count and the tooth scale of
// the curvature combs, applied to the application at once with Apply or OK.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zolDialog.h"

struct CurvatureCombSettings {
  static constexpr std::uint32_t kMinSamples = 10, kMaxSamples = 4000;
  static constexpr double kMinScale = 0.0001, kMaxScale = 1000000;
  double samples = 40, scale = 1;

  // Both within their limits.
  bool Valid() const;
  // The application's current values, and storing them (combs redrawn).
  static CurvatureCombSettings Current();
  void Apply() const;
};

// What a field text gives: a whole count (an expression's value truncated,
// a negative one by magnitude) or a scale; false for no number.
bool ReadCombSamples(const char* text, double* samples);
bool ReadCombScale(const char* text, double* scale);

class zolCurvatureOptsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kSamplesLabel = 101, kSamples = 102, kScaleLabel = 103, kScale = 104;

  zolCurvatureOptsDlgC(std::uint32_t value, std::uint32_t style);
  ~zolCurvatureOptsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // The fields' values; false when they are out of range or unreadable.
  bool Validate();

 private:
  bool ReadFields(CurvatureCombSettings* out);
};

// Runs the dialog; 1 after OK, 0 when closed otherwise.
std::int16_t RunCurvatureOptsDlg();

// Answers in place of the user: it edits field texts; the run applies them
// as the dialog would (refused values disable OK: nothing applied).
struct CurvatureFieldTexts {
  std::string samples, scale;
};
using CurvatureOptsAnswerer = std::function<std::int16_t(CurvatureFieldTexts& texts)>;
void SetCurvatureOptsAnswerer(CurvatureOptsAnswerer answerer);
