#pragma once
// What the pen style dialog edits: a user style's name, colour, line weight,
// line pattern and pattern scale. Each list is a set of rows holding the
// value its row stands for, so that the dialog and its tests share one
// reading of them.
#include <cstdint>
#include <string>
#include <vector>

#include "math/RGBColor.h"

struct PenStyleForm {
  struct ColorRow {
    std::string name;
    RGBColor color;
  };
  struct WeightRow {
    std::string name;
    // As a style stores it: a printed width in inches, negated.
    float weight;
  };
  static constexpr int kPatterns = 11;
  static constexpr int kNoRow = -1;

  // 0 makes a new user style, starting from the default pen's style when it
  // has one; k > 0 edits user style k.
  explicit PenStyleForm(int styleNumber);

  // The weight row whose width agrees with the weight within 1e-4; kNoRow
  // for a pixel width or a width no row offers.
  int WeightRowOf(float weight) const;

  // Writes the values into the table. An edited style is taken again by
  // every entity that follows it, in one undo step, and by the default pen.
  // False, with nothing changed, for an empty name, a list without a
  // selection, a pattern scale that is not a positive number, a style that
  // no longer exists or a full table (the last says so).
  bool Apply();

  int styleNumber;
  std::vector<ColorRow> colors;
  std::vector<WeightRow> weights;
  std::string name;
  int colorRow = 0;
  int weightRow = 0;
  int patternRow = 0;
  double scale = 1.0;
};
