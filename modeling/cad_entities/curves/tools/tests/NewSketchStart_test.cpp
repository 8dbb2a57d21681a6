// The Offset field of a new sketch takes whole numbers only, the same under
// every locale.
#include <gtest/gtest.h>

#include <cstring>

#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/tools/NewSketchStart.h"

namespace {

TEST(SketchOffsetEntered, TakesAWholeNumberAndLeavesTheOffsetOtherwise) {
  const struct {
    const char* text;
    double offset;
  } cases[] = {
      {"5.5", 5.5}, {" -2 ", -2}, {"+0.25", 0.25}, {"5,5", 1}, {"5mm", 1}, {"", 1}, {"nan", 1},
  };
  for (const auto& c : cases) {
    CurrentSketchState().PlaneOffset = 1;
    DataEntryTexts texts{};
    std::strncpy(texts[0], c.text, kDataEntryTextSize - 1);
    SketchOffsetEntered(texts, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(CurrentSketchState().PlaneOffset, c.offset) << '"' << c.text << '"';
  }
  CurrentSketchState().PlaneOffset = 0;
}

}  // namespace
