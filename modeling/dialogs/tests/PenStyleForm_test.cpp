// The pen style dialog's form: it opens on a user style or on the default
// pen's style, offers the named weights and the palette colours, and adds or
// changes a user style only when every value is usable. The pen-style
// drop-down lists no style, the first style and the rest by name.
#include <gtest/gtest.h>

#include <memory>

#include "base/IniFile.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/PenStyles.h"
#include "dialogs/PenStyleForm.h"
#include "dialogs/zolPenStyleDropDownControl.h"
#include "dialogs/zolPenStylesDlgC.h"
#include "display/view/ColorPalette.h"
#include "drafting/PenWeights.h"
#include "testing/test_env.h"

namespace {

constexpr RGBColor kRed{255, 0, 0}, kOdd{12, 34, 56};

class PenStyleFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hadPalette_ = ColorPalette::Exists();
    ColorPalette::Create();
    IniFile none(zoltest::TempHome() + "/no-pen-weights.ini");
    LoadPenWeights(none);
    savedGlobals_ = globals;
    globals = app_.get();
    gPenStyles = &styles_;
  }
  void TearDown() override {
    SetPenStylesAnswerer(nullptr);
    gPenStyles = nullptr;
    globals = savedGlobals_;
    if (!hadPalette_) ColorPalette::Destroy();
  }
  // The first offered colour row of that colour.
  static int ColorRowOf(const PenStyleForm& form, RGBColor color) {
    for (std::size_t i = 0; i < form.colors.size(); ++i)
      if (form.colors[i].color == color) return static_cast<int>(i);
    return PenStyleForm::kNoRow;
  }
  const PenStyle& User(int k) const { return *styles_.GetStyle(styles_.GetDefinedCount() + k); }

  std::unique_ptr<AppContext> app_ = std::make_unique<AppContext>();
  AppContext* savedGlobals_ = nullptr;
  bool hadPalette_ = false;
  PenStyles styles_{""};
};

TEST_F(PenStyleFormTest, ANewStyleStartsFromTheDefaultPensStyleOrFromTheFirstRows) {
  PenStyleForm plain(0);
  EXPECT_EQ(plain.name, "");
  EXPECT_EQ(plain.colorRow, 0);
  EXPECT_EQ(plain.weightRow, 0);
  EXPECT_EQ(plain.patternRow, 0);
  EXPECT_EQ(plain.scale, 1.0);
  ASSERT_EQ(plain.weights.size(), 8u) << "the built-in weights are offered";

  globals->DefaultPen.SetStyle(nullptr, 3);
  PenStyleForm styled(0);
  const PenStyle& three = *styles_.GetStyle(3);
  EXPECT_EQ(styled.name, "") << "a new style is not named after the one it starts from";
  EXPECT_EQ(styled.patternRow, three.pattern);
  EXPECT_EQ(styled.colors[static_cast<std::size_t>(styled.colorRow)].color, three.color);
  ASSERT_NE(styled.weightRow, PenStyleForm::kNoRow);
  EXPECT_NEAR(styled.weights[static_cast<std::size_t>(styled.weightRow)].weight, three.weight, 1e-4);
}

TEST_F(PenStyleFormTest, WeightRowsMatchStoredWidthsWithinATolerance) {
  const PenStyleForm form(0);
  struct Case {
    const char* what;
    float weight;
    int row;
  } cases[] = {
      {"a row's own width", form.weights[2].weight, 2},
      {"the width read back from text", form.weights[4].weight + 5e-5f, 4},
      {"a pixel width", 2.0f, PenStyleForm::kNoRow},
      {"a width no row offers", -0.3f, PenStyleForm::kNoRow},
  };
  for (const Case& c : cases) EXPECT_EQ(form.WeightRowOf(c.weight), c.row) << c.what;
}

TEST_F(PenStyleFormTest, AddsAndChangesUserStyles) {
  PenStyleForm added(0);
  added.name = "Border";
  added.colorRow = ColorRowOf(added, kRed);
  ASSERT_NE(added.colorRow, PenStyleForm::kNoRow);
  added.weightRow = 4;
  added.patternRow = 3;
  added.scale = 2.5;
  ASSERT_TRUE(added.Apply());
  ASSERT_EQ(styles_.GetUserStyleCount(), 1);
  EXPECT_EQ(User(1).name, "Border");
  EXPECT_EQ(User(1).color, kRed);
  EXPECT_EQ(User(1).weight, added.weights[4].weight);
  EXPECT_EQ(User(1).pattern, 3);
  EXPECT_EQ(User(1).scale, 2.5f);

  PenStyleForm edited(1);
  EXPECT_EQ(edited.name, "Border") << "an edited style opens with its name";
  EXPECT_EQ(edited.weightRow, 4);
  edited.name = "Frame";
  edited.patternRow = 0;
  ASSERT_TRUE(edited.Apply());
  EXPECT_EQ(styles_.GetUserStyleCount(), 1);
  EXPECT_EQ(User(1).name, "Frame");
  EXPECT_EQ(User(1).pattern, 0);
  EXPECT_EQ(User(1).color, kRed);

  ASSERT_TRUE(styles_.RemoveUserStyle(1));
  PenStyleForm gone(1);
  gone.name = "Again";
  EXPECT_FALSE(gone.Apply()) << "a removed style is not brought back";
  EXPECT_EQ(styles_.GetUserStyleCount(), 0);
}

TEST_F(PenStyleFormTest, UnusableValuesWriteNothing) {
  struct Case {
    const char* what;
    void (*spoil)(PenStyleForm&);
  } cases[] = {
      {"empty name", [](PenStyleForm& f) { f.name.clear(); }},
      {"no colour", [](PenStyleForm& f) { f.colorRow = PenStyleForm::kNoRow; }},
      {"no weight", [](PenStyleForm& f) { f.weightRow = PenStyleForm::kNoRow; }},
      {"weight past the rows", [](PenStyleForm& f) { f.weightRow = 8; }},
      {"pattern past the list", [](PenStyleForm& f) { f.patternRow = PenStyleForm::kPatterns; }},
      {"zero scale", [](PenStyleForm& f) { f.scale = 0; }},
      {"scale beyond a float", [](PenStyleForm& f) { f.scale = 1e300; }},
  };
  for (const Case& c : cases) {
    PenStyleForm form(0);
    form.name = "Kept out";
    c.spoil(form);
    EXPECT_FALSE(form.Apply()) << c.what;
  }
  EXPECT_EQ(styles_.GetCount(), PenStyles::kBuiltInCount);
  gPenStyles = nullptr;
  PenStyleForm tableless(0);
  tableless.name = "No table";
  EXPECT_FALSE(tableless.Apply());
}

TEST_F(PenStyleFormTest, AStyleWithAPixelWeightOrAnUnlistedColourOpensWithoutLosingIt) {
  styles_.AddUserStyle("Odd", kOdd, 3.0f, 2, 1.0f);
  PenStyleForm form(1);
  EXPECT_EQ(form.weightRow, PenStyleForm::kNoRow);
  EXPECT_FALSE(form.Apply()) << "no weight is chosen yet";
  ASSERT_NE(form.colorRow, PenStyleForm::kNoRow);
  EXPECT_EQ(form.colors[static_cast<std::size_t>(form.colorRow)].color, kOdd);
  form.weightRow = 1;
  ASSERT_TRUE(form.Apply());
  EXPECT_EQ(User(1).color, kOdd);
}

TEST_F(PenStyleFormTest, AFullTableRefusesANewStyleAndSaysSo) {
  while (styles_.GetCount() < PenStyles::kMaxStyles) styles_.AddUserStyle("Filler", {}, -0.01f, 0, 1);
  int boxes = 0;
  SetMessageBoxDlgAnswerer([&boxes](const char*, const char*, int) {
    ++boxes;
    return 1;
  });
  PenStyleForm form(0);
  form.name = "One too many";
  EXPECT_FALSE(form.Apply());
  SetMessageBoxDlgAnswerer(nullptr);
  EXPECT_EQ(styles_.GetCount(), PenStyles::kMaxStyles);
  EXPECT_EQ(boxes, 1);
}

TEST_F(PenStyleFormTest, TheAnsweredDialogAppliesOnlyOnOk) {
  SetPenStylesAnswerer([](PenStyleForm& form) -> std::int16_t {
    form.name = "Answered";
    return 0;
  });
  EXPECT_EQ(RunPenStylesDlg(0), 0);
  EXPECT_EQ(styles_.GetUserStyleCount(), 0) << "cancel writes nothing";
  SetPenStylesAnswerer([](PenStyleForm& form) -> std::int16_t {
    form.name = "Answered";
    return 1;
  });
  EXPECT_EQ(RunPenStylesDlg(0), 1);
  EXPECT_EQ(User(1).name, "Answered");
}

TEST_F(PenStyleFormTest, DropDownRowsAreNoStyleTheFirstStyleAndTheRestByName) {
  styles_.AddUserStyle("Mine", {}, -0.01f, 0, 1);
  const auto rows = PenStyleDropDownRows();
  ASSERT_EQ(rows.size(), 11u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].index, static_cast<int>(i));
  EXPECT_EQ(rows[2].text, styles_.GetStyle(2)->name);
  EXPECT_EQ(rows[10].text, "Mine");

  gPenStyles = nullptr;
  EXPECT_EQ(PenStyleDropDownRows().size(), 2u) << "without a table only the two fixed rows";
}

}  // namespace
