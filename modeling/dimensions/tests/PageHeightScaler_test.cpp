// The page setup's height scaler: each family's visible entities take the
// factor, the other family, hidden and deleted entities keep their heights.
#include <gtest/gtest.h>

#include "cad_entities/core/EntList.h"
#include "dimensions/DimenClass.h"
#include "dimensions/PageHeightScaler.h"
#include "display/view/PageSetup.h"
#include "drafting/TextClass.h"

namespace {

// Points the global entity list at three texts and three dimensions, with the middle one of each
// deleted. Text 1 shows that the scaler respects the flag, and text 2 that it does not stop at a
// deleted entity.
class PageHeightScalerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEntList = &list_;
    for (int i = 0; i < 3; ++i) {
      texts_[i] = new TextClass(Pt3D{0, 0, 0});
      texts_[i]->SetSize(0.2, true);
      list_.Append(texts_[i]);
      dims_[i] = new DimenClass;
      const Pt3D pts[3] = {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}};
      dims_[i]->AssignPoints(pts, 3);
      dims_[i]->SetTextHeight(0.125, true);
      list_.Append(dims_[i]);
    }
    texts_[1]->Header.Deleted = 1;
    dims_[1]->Header.Deleted = 1;
    InstallPageHeightScaler();
  }
  void TearDown() override {
    // The hook goes first, then the entities, then the global pointer, so no scaler is left
    // installed that could reach a list about to vanish.
    SetPageTextScaler(nullptr);
    list_.Clear(true);
    gEntList = nullptr;
  }
  EntListClass list_;
  TextClass* texts_[3] = {};
  DimenClass* dims_[3] = {};
};

TEST_F(PageHeightScalerTest, EachFamilyTakesItsFactorThroughThePageSetup) {
  PageSetup page;
  // Scale 2 means a factor of 1 / 2: 0.2 becomes 0.1 for the texts, and 0.125 becomes 0.0625 for
  // the dimensions further down.
  page.SetScale(2);
  page.SetScaleText(true);  // texts halve
  EXPECT_NEAR(texts_[0]->GetSize(true), 0.1, 1e-6);
  EXPECT_NEAR(texts_[2]->GetSize(true), 0.1, 1e-6);
  EXPECT_NEAR(texts_[1]->GetSize(true), 0.2, 1e-6) << "a deleted text keeps its height";
  EXPECT_NEAR(dims_[0]->GetLength(&DimStyle::FontHeight, true), 0.125, 1e-9) << "dimensions are not texts";
  page.SetScaleDimensionText(true);
  EXPECT_NEAR(dims_[0]->GetLength(&DimStyle::FontHeight, true), 0.0625, 1e-9);
  EXPECT_NEAR(dims_[1]->GetLength(&DimStyle::FontHeight, true), 0.125, 1e-9);
  page.SetScaleText(false);  // back to scale 1
  EXPECT_NEAR(texts_[0]->GetSize(true), 0.2, 1e-6);
  // A factor of 0 would flatten the heights for good, since no later factor could bring them back.
  ScalePageHeights(PageSetup::kTextKind, 0);
  ScalePageHeights(PageSetup::kTextKind, -1);
  EXPECT_NEAR(texts_[0]->GetSize(true), 0.2, 1e-6) << "no factor above 0, no change";
}

}  // namespace
