// The status area: its fields' layout and hit tests as tables, and clicks on
// a real status area stepping and choosing layers.
#include "misc/StatusArea.h"

#include <gtest/gtest.h>

#include <string>

#include "cad_entities/core/LayerClass.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "windows/tests/ShellFixture.h"

namespace {

TEST(StatusAreaLayout, FieldsTakeTheFirst300PixelsBelowTheBarStrip) {
  const StatusAreaLayoutTable layout = StatusAreaLayoutFor(42);
  EXPECT_EQ(layout.memory, (StatusAreaBox{0, 24, 70, 42}));
  EXPECT_EQ(layout.previousLayer, (StatusAreaBox{69, 24, 86, 42}));
  EXPECT_EQ(layout.layerField, (StatusAreaBox{85, 24, 285, 42}));
  EXPECT_EQ(layout.nextLayer, (StatusAreaBox{284, 24, 300, 42}));
}

TEST(StatusAreaLayout, ClicksFindTheirFieldByStrictBounds) {
  struct {
    short x, y;
    StatusAreaPart part;
  } cases[] = {
      {86, 30, StatusAreaPart::LayerField},     {85, 30, StatusAreaPart::PreviousLayer},
      {285, 30, StatusAreaPart::NextLayer},     {284, 30, StatusAreaPart::LayerField},
      {70, 30, StatusAreaPart::PreviousLayer},  {69, 30, StatusAreaPart::Strip},
      {150, 22, StatusAreaPart::Outside},       {150, 10, StatusAreaPart::Outside},
      {150, 23, StatusAreaPart::Strip},         {150, 41, StatusAreaPart::LayerField},
      {150, 42, StatusAreaPart::Outside},       {700, 30, StatusAreaPart::Strip},
      {0, 30, StatusAreaPart::Outside},         {800, 30, StatusAreaPart::Outside},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StatusAreaPartAt(c.x, c.y, 800, 42), c.part) << c.x << "," << c.y;
}

TEST(StatusAreaLayout, LongLayerNamesShowTheirFirst22Characters) {
  EXPECT_EQ(StatusAreaLayerText("abcdefghijklmnopqrstuvwxyz1234"), "abcdefghijklmnopqrstuv");
  EXPECT_EQ(StatusAreaLayerText("Parts"), "Parts");
  EXPECT_EQ(StatusAreaLayerText(nullptr), "");
}

// The shell's frame and one document, with the status area made as at
// start-up and layers A and B after the document's own.
class StatusAreaClicks : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CreateStatusArea();
    area = StatusAreaWindow();
    ASSERT_GE(area, 0);
    a = gLayers->CreateLayer("A", kRootLayer, false);
    b = gLayers->CreateLayer("B", kRootLayer, false);
    gLayers->SetCurrentLayer(a);
  }
  void TearDown() override {
    PopupMenuBuilder::SetTrackAnswerer({});
    ShellTest::TearDown();
  }
  short area = -1;
  LayerId a = kNoLayer, b = kNoLayer;
};

TEST_F(StatusAreaClicks, ButtonsStepLayersAndTheBarStripIsNotTheirs) {
  short width = 0, height = 0;
  GetViewWindowSize(area, &width, &height);
  ASSERT_EQ(height, kStatusAreaHeight);
  EXPECT_EQ(StatusArea_OnClick(area, 290, 30), 1);
  EXPECT_EQ(gLayers->CurrentLayerId(), b);
  EXPECT_EQ(StatusArea_OnClick(area, 80, 30), 1);
  EXPECT_EQ(gLayers->CurrentLayerId(), a);
  EXPECT_EQ(StatusArea_OnClick(area, 150, 10), 0) << "the data-entry bar's strip, no bar yet";
  EXPECT_EQ(StatusArea_OnClick(id, 290, 30), 0) << "another window";

  globals->SymbolEditMode = 1;
  EXPECT_EQ(StatusArea_OnClick(area, 290, 30), 1) << "only redrawn";
  EXPECT_EQ(gLayers->CurrentLayerId(), a);
  globals->SymbolEditMode = 0;
}

TEST_F(StatusAreaClicks, TheLayerListChoosesOrMakesALayer) {
  std::vector<std::string> texts;
  int choice = 0;
  PopupMenuBuilder::SetTrackAnswerer([&](const zolMenu* menu, std::int32_t*) {
    texts.clear();
    for (int i = 1; i <= menu->GetItemCount(); ++i)
      if (const zolMenuItem* item = menu->GetItem(i)) texts.push_back(item->GetText());
    return choice;
  });
  // The menu lists the layers, then the two commands; B is the nth item.
  choice = 0;
  EXPECT_EQ(StatusArea_OnClick(area, 150, 30), 1);
  int bItem = 0;
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == "B") bItem = static_cast<int>(i) + 1;
  ASSERT_GT(bItem, 0);
  EXPECT_EQ(gLayers->CurrentLayerId(), a) << "no choice changes nothing";
  choice = bItem;
  StatusArea_OnClick(area, 150, 30);
  EXPECT_EQ(gLayers->CurrentLayerId(), b);

  const int layersBefore = gLayers->CountLayers(kAllLayerKinds, true, kRootLayer);
  // The separator follows the n layers; the new-layer command is item n + 1.
  int layers = 0;
  while (layers < static_cast<int>(texts.size()) && texts[static_cast<std::size_t>(layers)] != "-") ++layers;
  choice = layers + 1;
  StatusArea_OnClick(area, 150, 30);
  EXPECT_EQ(gLayers->CountLayers(kAllLayerKinds, true, kRootLayer), layersBefore + 1);
  EXPECT_NE(gLayers->CurrentLayerId(), b) << "the new layer is current";
}

}  // namespace
