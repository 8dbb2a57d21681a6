#pragma once
// What the cross-hatch dialog shows and does, apart from its window: the
// three linked lists of the hatch-pattern library (standards, groups,
// patterns), the pattern being chosen, the rotation and scale texts, the
// refresh from the selection and Apply. The dialog hands its controls'
// events to it and shows what it holds; runs without a window drive it
// directly.
#include <cstdint>
#include <string>
#include <vector>

#include "drafting/HatchData.h"

struct ItemList;

class CrossHatchChooser {
 public:
  // What Apply came to; each refusal names its message text.
  enum class ApplyResult { kApplied, kDefaultSet, kNothingDone, kNoPattern, kBadScale, kScaleTooSmall, kBadRotation,
                           kRotationOutOfRange };
  static constexpr double kSmallestScale = 0.0001;
  // A rotation no field shows: the selected hatches disagree.
  static constexpr double kMixedRotation = 999.0;

  // Reads the library when it is empty (from the path given, else the
  // installed file), shows the first standard and refreshes from the
  // selection.
  void Open(const std::string& libraryPath = std::string());
  bool LibraryEmpty() const;

  std::vector<std::string> Standards() const;
  std::vector<std::string> Groups() const;
  std::vector<std::string> Patterns() const;
  int StandardIndex() const;
  int GroupIndex() const;
  int PatternIndex() const;

  void SelectStandard(int index, bool force);
  void SelectGroup(int index, bool force);
  void SelectPattern(int index, bool force);
  // Shows the pattern of that name in the three lists and the values in the
  // fields (empty for a scale of 0 or the mixed rotation).
  void SelectPatternByName(const std::string& name, double scale, double rotation);

  // A typed text that reads as a value in range takes effect at once; any
  // other text changes nothing. True when the value was taken.
  bool SetScaleText(const std::string& text);
  bool SetRotationText(const std::string& text);
  const std::string& ScaleText() const { return scaleText_; }
  const std::string& RotationText() const { return rotationText_; }

  // Default mode when the selection holds neither hatches nor boundaries.
  void RefreshFromSelection();
  bool DefaultsMode() const { return defaultsMode_; }
  // The text ids of the caption and of the Apply button.
  std::uint32_t CaptionText() const;
  std::uint32_t ApplyButtonText() const;

  ApplyResult Apply();
  // The message text of a refusal, 0 for none.
  static std::uint32_t MessageText(ApplyResult result);

  const HatchPatternDef& Pattern() const { return pattern_; }

 private:
  void ShowValues(double scale, double rotation);

  ItemList* groups_ = nullptr;
  ItemList* patterns_ = nullptr;
  HatchPatternDef pattern_;
  bool defaultsMode_ = true;
  std::string scaleText_;
  std::string rotationText_;
};

// Reads a typed value the same in every locale; false when the text is not
// one whole value.
bool ReadHatchValue(const std::string& text, double* value);
// A value as the fields show it.
std::string HatchValueText(double value);
