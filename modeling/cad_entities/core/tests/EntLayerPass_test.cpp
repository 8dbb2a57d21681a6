/*
 * Tests that layer questions asked while an EntLayerPass is alive get the table's own answers
 * while reaching the table once per layer and question. The fixture installs a counting table as
 * gEntLayers and puts the previous one back afterwards. A pass works by scope: its answers hold
 * until it ends, and a change made to the table after that is seen by the next question.
 */
#include <gtest/gtest.h>

#include <map>

#include "cad_entities/core/EntSeams.h"

namespace {

// A layer table that counts the questions it is asked.
class CountingLayers : public EntLayerAccess {
 public:
  bool IsLayerShown(short layerId) const override {
    ++asked;
    // Presence of the key hides a layer; the stored bool is not read, so showing a layer again
    // means erasing it.
    return !hidden.count(layerId);
  }
  short CurrentLayerId() const override { return 0; }
  bool LayerColor(short layerId, RGBColor* color) const override {
    ++asked;
    const auto it = colours.find(layerId);
    if (it == colours.end()) return false;
    if (color) *color = it->second;
    return true;
  }
  bool SetLayerShown(short, bool) override { return false; }
  bool SetCurrentLayer(short) override { return false; }
  bool DeleteLayer(short) override { return false; }

  std::map<short, bool> hidden;
  std::map<short, RGBColor> colours;
  mutable int asked = 0;
};

class EntLayerPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gEntLayers;
    gEntLayers = &layers;
    layers.hidden[3] = true;
    layers.colours[5] = {10, 20, 30};
  }
  void TearDown() override { gEntLayers = saved_; }

  CountingLayers layers;

 private:
  EntLayerAccess* saved_ = nullptr;
};

struct Question {
  short layer;
  bool shown, coloured;
};
constexpr Question kQuestions[] = {{0, true, false}, {3, false, false}, {5, true, true}, {-2, true, false}};

TEST_F(EntLayerPassTest, APassAnswersAsTheTableAndAsksItOncePerLayer) {
  for (int round = 0; round < 3; ++round) {
    const EntLayerPass pass;
    const EntLayerPass nested;
    for (const Question& q : kQuestions) {
      SCOPED_TRACE(q.layer);
      EXPECT_EQ(EntLayerShown(q.layer), q.shown);
      RGBColor colour{1, 1, 1};
      EXPECT_EQ(EntLayerColor(q.layer, &colour), q.coloured);
      if (q.coloured) {
        EXPECT_EQ(colour, (RGBColor{10, 20, 30}));
      }
      EXPECT_EQ(EntLayerShown(q.layer), q.shown);
      EXPECT_EQ(EntLayerColor(q.layer, nullptr), q.coloured);
    }
  }
  // Three rounds of four layers with two kinds of question give 24. The loops make 48 calls, since
  // each question is put twice a round, and the nested pass adds no asking of its own.
  EXPECT_EQ(layers.asked, 3 * 2 * 4) << "each pass asks once per layer and question";
}

TEST_F(EntLayerPassTest, AChangeAfterThePassIsSeenAndATableSwappedInsideIsAskedDirectly) {
  {
    const EntLayerPass pass;
    EXPECT_FALSE(EntLayerShown(3));
  }
  layers.hidden.erase(3);
  EXPECT_TRUE(EntLayerShown(3)) << "no pass: the table answers";
  {
    const EntLayerPass pass;
    EXPECT_TRUE(EntLayerShown(3));
    CountingLayers other;
    other.hidden[3] = true;
    gEntLayers = &other;
    EXPECT_FALSE(EntLayerShown(3));
    gEntLayers = nullptr;
    EXPECT_TRUE(EntLayerShown(3)) << "no table: every layer shown";
    EXPECT_FALSE(EntLayerColor(5, nullptr));
    // other dies at the end of this block, so the fixture's table has to be back in place first.
    gEntLayers = &layers;
  }
}

}  // namespace
