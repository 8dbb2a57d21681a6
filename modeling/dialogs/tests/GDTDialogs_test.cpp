// The tolerance dialog and its two small dialogs driven through their
// events: which fields each tolerance style and frame type shows, the
// accept rules of datum references and unit bases, and a scripted accept
// that fails on the frame page before it succeeds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/zolDatumRefDlgC.h"
#include "dialogs/zolGDTDlgC.h"
#include "dialogs/zolGDTFeatureControlCtlPage.h"
#include "dialogs/zolGDTSizeCalloutCtlPage.h"
#include "dialogs/zolUnitBasisDlgC.h"
#include "dimensions/GDTDim.h"
#include "dimensions/GDTSymbols.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"

namespace {

using SizePage = zolGDTSizeCalloutCtlPage;
using FramePage = zolGDTFeatureControlCtlPage;

class GDTDialogTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    UseDialogSettingsFile("");
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
  }
  void TearDown() override {
    plat::SetMessageBoxAnswerer(nullptr);
    ToolkitTest::TearDown();
  }
  // Shown as RunLoop shows it, so that controls report whether they show.
  static void Open(zolDialog& d) {
    plat::ShowWindow(d.GetSysObj(), plat::SW_SHOW);
    zolEventDlg opened(DLG_OPENED);
    d.DispatchEvent(kIdDialog, &opened);
  }
  static void Press(zolDialog& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
  }
  // The user chooses a radio button.
  static void Choose(zolDialog& d, std::int32_t id) {
    zolControl* c = d.FindControlById(id);
    ASSERT_NE(c, nullptr) << id;
    c->SetRadioCheck(1);
    zolEventRadioBtn chosen(RADIO_CLICKED);
    chosen.control = c;
    d.DispatchEvent(id, &chosen);
  }
  static void Type(zolDialog& d, std::int32_t id, const char* text) {
    zolControl* c = d.FindControlById(id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text));
    uitest::Drain();
  }
  static void Pick(zolDialog& d, std::int32_t id, int item) {
    auto* list = dynamic_cast<zolGDTCodeList*>(d.FindControlById(id));
    ASSERT_NE(list, nullptr) << id;
    list->SetSelection(item);
    zolEventDropDown changed(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &changed);
  }
  static bool Enabled(zolDialog& d, std::int32_t id) {
    zolControl* c = d.FindControlById(id);
    return c && plat::IsWindowEnabled(c->GetSysObj());
  }
  static bool Shown(zolDialog& d, std::int32_t id) {
    zolControl* c = d.FindControlById(id);
    return c && c->IsShown();
  }
  static zolRect RectOf(zolDialog& d, std::int32_t id) {
    zolRect r;
    d.GetControlRect(id, &r);
    return r;
  }
  static std::int32_t CurrentPage(zolGDTDlgC& d) {
    zolCtlPage* page = d.Tabs()->Pages().GetCurrentPage();
    return page ? page->GetId() : -1;
  }
  std::vector<std::string> boxes_;
};

TEST_F(GDTDialogTest, ANewRecordOpensOnTheSizePageWithOneFrameRow) {
  zolGDTDlgC d(nullptr, 0, kDlgModal | kDlgToolWindow);
  ASSERT_NE(d.GetSysObj(), 0);
  Open(d);
  EXPECT_EQ(CurrentPage(d), SizePage::kPageId);
  EXPECT_EQ(d.FindControlById(SizePage::kDeviations)->GetRadioCheck(), 1);
  EXPECT_EQ(d.FindControlById(SizePage::kSizeOnly)->GetRadioCheck(), 0);
  char count[8] = {};
  d.GetControlText(SizePage::kCount, count, sizeof count);
  EXPECT_STREQ(count, "");
  EXPECT_FALSE(Enabled(d, SizePage::kTimes));
  EXPECT_EQ(dynamic_cast<zolGDTCodeList*>(d.FindControlById(SizePage::kFeature))->GetCode(), -1);
  EXPECT_EQ(dynamic_cast<zolCheckBtnControl*>(d.FindControlById(zolGDTDlgC::kLeader))->IsChecked(), 1);
  EXPECT_EQ(dynamic_cast<zolCheckBtnControl*>(d.FindControlById(zolGDTDlgC::kAllAround))->IsChecked(), 0);
  ASSERT_TRUE(d.Tabs()->ShowPage(FramePage::kPageId));
  EXPECT_TRUE(Shown(d, FramePage::kCharacteristic));
  EXPECT_FALSE(Shown(d, FramePage::RowId(FramePage::kCharacteristic, 1)));
  EXPECT_FALSE(Shown(d, FramePage::RowId(FramePage::kTolerance, 1)));
}

TEST_F(GDTDialogTest, EachToleranceStyleShowsAndPlacesItsValueFields) {
  struct Case {
    std::int32_t radio;
    std::int16_t style;
    bool nominal, first, second;
  };
  const Case cases[] = {
      {SizePage::kSizeOnly, 1, true, false, false},  {SizePage::kSymmetric, 2, true, true, false},
      {SizePage::kStacked, 5, false, true, true},    {SizePage::kOneLine, 6, false, true, true},
      {SizePage::kDeviations, 13, true, true, true},
  };
  zolGDTDlgC d(nullptr, 0, kDlgModal | kDlgToolWindow);
  Open(d);
  const zolRect nominalHome = RectOf(d, SizePage::kNominal), firstHome = RectOf(d, SizePage::kFirstValue),
                secondHome = RectOf(d, SizePage::kSecondValue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Choose(d, c.radio);
    EXPECT_EQ(d.Working().ToleranceType, c.style);
    const std::int32_t ids[3] = {SizePage::kNominal, SizePage::kFirstValue, SizePage::kSecondValue};
    const bool shown[3] = {c.nominal, c.first, c.second};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(d, ids[i]), shown[i]) << ids[i];
      EXPECT_EQ(Enabled(d, ids[i]), shown[i]) << ids[i];
    }
  }
  Choose(d, SizePage::kSizeOnly);
  EXPECT_EQ(RectOf(d, SizePage::kNominal).left, nominalHome.left + nominalHome.Width() / 2);
  Choose(d, SizePage::kSymmetric);
  EXPECT_EQ(RectOf(d, SizePage::kFirstValue).top, nominalHome.top) << "level with the nominal";
  EXPECT_EQ(RectOf(d, SizePage::kFirstValue).left, firstHome.left);
  Choose(d, SizePage::kOneLine);
  EXPECT_TRUE(RectOf(d, SizePage::kFirstValue).Equals(nominalHome));
  EXPECT_EQ(RectOf(d, SizePage::kSecondValue).left, secondHome.left);
  EXPECT_EQ(RectOf(d, SizePage::kSecondValue).top, nominalHome.top);
  Choose(d, SizePage::kDeviations);
  EXPECT_TRUE(RectOf(d, SizePage::kFirstValue).Equals(firstHome));

  // A click on a sample text chooses its style as its radio does.
  const auto clickSample = [&d](std::int32_t id) {
    zolEvent click(MOUSEBTN, kGroupInput, d.FindControlById(id));
    d.DispatchEvent(id, &click);
  };
  clickSample(SizePage::kLowerLimitSample);
  EXPECT_EQ(d.Working().ToleranceType, 5);
  EXPECT_EQ(d.FindControlById(SizePage::kStacked)->GetRadioCheck(), 1);
  EXPECT_EQ(d.FindControlById(SizePage::kDeviations)->GetRadioCheck(), 0);
  clickSample(SizePage::kUpperSample);
  EXPECT_EQ(d.Working().ToleranceType, 13);
  EXPECT_EQ(d.FindControlById(SizePage::kStacked)->GetRadioCheck(), 0);

  // Hidden fields do not take part: style 1 with unreadable limits accepts.
  Choose(d, SizePage::kSizeOnly);
  Type(d, SizePage::kNominal, "2");
  Type(d, SizePage::kFirstValue, "zz");
  Type(d, SizePage::kSecondValue, "zz");
  ASSERT_TRUE(d.Tabs()->ShowPage(FramePage::kPageId));
  Type(d, FramePage::kTolerance, "0.1");
  GDTFrameData taken;
  ASSERT_TRUE(d.CopyRecordTo(&taken));
  EXPECT_DOUBLE_EQ(taken.Value, 2);
  // Limits store no nominal.
  d.Tabs()->ShowPage(SizePage::kPageId);
  Choose(d, SizePage::kStacked);
  Type(d, SizePage::kFirstValue, "3");
  Type(d, SizePage::kSecondValue, "2.5");
  ASSERT_TRUE(d.CopyRecordTo(&taken));
  EXPECT_DOUBLE_EQ(taken.Value, 0);
  EXPECT_DOUBLE_EQ(taken.Upper, 3);
  EXPECT_DOUBLE_EQ(taken.Lower, 2.5);
}

TEST_F(GDTDialogTest, AnUnknownToleranceStyleShowsNoRadioAndNoValue) {
  GDTFrameData record;
  record.ToleranceType = 7;
  zolGDTDlgC d(&record, 0, kDlgModal | kDlgToolWindow);
  Open(d);
  for (std::int32_t id : {SizePage::kSizeOnly, SizePage::kDeviations, SizePage::kSymmetric, SizePage::kStacked,
                          SizePage::kOneLine})
    EXPECT_EQ(d.FindControlById(id)->GetRadioCheck(), 0) << id;
  for (std::int32_t id : {SizePage::kNominal, SizePage::kFirstValue, SizePage::kSecondValue})
    EXPECT_FALSE(Shown(d, id)) << id;
}

TEST_F(GDTDialogTest, CountsEnableTheTimesMarkAndOutOfRangeCountsAreRefused) {
  struct Case {
    const char* typed;
    std::int16_t count;
    bool times;
    bool valid;
  };
  const Case cases[] = {{"3", 3, true, true},   {"1", 1, false, true},     {"", 0, false, true},
                        {"abc", 0, false, true}, {"70000", 0, false, false}, {"-2", 0, false, false},
                        {"999", 999, true, true}};
  zolGDTDlgC d(nullptr, 0, kDlgModal | kDlgToolWindow);
  Open(d);
  Type(d, SizePage::kNominal, "1");
  Type(d, SizePage::kFirstValue, "0.1");
  Type(d, SizePage::kSecondValue, "0.1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(d, SizePage::kCount, c.typed);
    EXPECT_EQ(d.Working().Count, c.count);
    EXPECT_EQ(Enabled(d, SizePage::kTimes), c.times);
    std::int32_t fault = 0;
    EXPECT_EQ(d.SizePage()->Validate(&fault), c.valid ? 1 : 0);
    if (!c.valid) {
      EXPECT_EQ(fault, SizePage::kCount);
    }
  }
}

TEST_F(GDTDialogTest, EachFrameTypeShowsItsRows) {
  struct Case {
    std::int32_t radio;
    std::int16_t type;
    bool row0, row1, secondCharacteristic;
  };
  const Case cases[] = {{FramePage::kNoFrame, -1, false, false, false},
                        {FramePage::kSingle, 1, true, false, false},
                        {FramePage::kTwoRows, 2, true, true, true},
                        {FramePage::kComposite, 3, true, true, false}};
  zolGDTDlgC d(nullptr, 0, kDlgModal | kDlgToolWindow);
  Open(d);
  ASSERT_TRUE(d.Tabs()->ShowPage(FramePage::kPageId));
  const zolRect home = RectOf(d, FramePage::kCharacteristic);
  const int half = (RectOf(d, FramePage::RowId(FramePage::kCharacteristic, 1)).top - home.top) / 2;
  const std::int32_t columns[] = {FramePage::kShape,    FramePage::kTolerance, FramePage::kUnitBasis,
                                  FramePage::kMaterial, FramePage::kOther,     FramePage::kProjected,
                                  FramePage::kHeight,   FramePage::kDatums};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Choose(d, c.radio);
    EXPECT_EQ(d.Working().FrameKind, c.type);
    EXPECT_EQ(Shown(d, FramePage::kCharacteristic), c.row0);
    EXPECT_EQ(Shown(d, FramePage::RowId(FramePage::kCharacteristic, 1)), c.secondCharacteristic);
    for (std::int32_t id : columns) {
      EXPECT_EQ(Shown(d, id), c.row0) << id;
      EXPECT_EQ(Shown(d, FramePage::RowId(id, 1)), c.row1) << id + 1;
    }
    EXPECT_EQ(RectOf(d, FramePage::kCharacteristic).top, home.top + (c.type == 3 ? half : 0))
        << "a composite frame's characteristic stands between the rows";
  }
  // The pictures choose like their radios.
  Press(d, FramePage::kTwoRowsPicture);
  EXPECT_EQ(d.Working().FrameKind, 2);
  EXPECT_EQ(d.FindControlById(FramePage::kTwoRows)->GetRadioCheck(), 1);
  EXPECT_EQ(d.FindControlById(FramePage::kComposite)->GetRadioCheck(), 0);
  EXPECT_EQ(d.FindControlById(FramePage::kNoFrame)->GetRadioCheck(), 0);
}

TEST_F(GDTDialogTest, TheHeightFollowsTheProjectedZoneAndIsReadOnlyThen) {
  zolGDTDlgC d(nullptr, 0, kDlgModal | kDlgToolWindow);
  Open(d);
  ASSERT_TRUE(d.Tabs()->ShowPage(FramePage::kPageId));
  Type(d, FramePage::kTolerance, "0.05");
  EXPECT_FALSE(Enabled(d, FramePage::kHeight));
  Type(d, FramePage::kHeight, "");
  std::int32_t fault = 0;
  EXPECT_EQ(d.FramePage()->Validate(&fault), 1) << "no zone: the height is ignored";
  Pick(d, FramePage::kProjected, 1);
  EXPECT_TRUE(Enabled(d, FramePage::kHeight));
  EXPECT_EQ(d.FramePage()->Validate(&fault), 0);
  EXPECT_EQ(fault, FramePage::kHeight);
  Type(d, FramePage::kHeight, "0.5");
  EXPECT_EQ(d.FramePage()->Validate(&fault), 1);
  EXPECT_DOUBLE_EQ(d.Working().Rows[0].ProjectedHeight, 0.5);
  // A code without an item selects the empty one.
  auto* material = dynamic_cast<zolGDTCodeList*>(d.FindControlById(FramePage::kMaterial));
  material->SetCode(4);
  EXPECT_EQ(material->GetCode(), -1);
  material->SetCode(2);
  EXPECT_EQ(material->GetCode(), 2);
}

TEST_F(GDTDialogTest, AcceptFailsOnTheFrameTolerancePageThenPasses) {
  GDTFrameData caller;
  caller.Rows[0].Tolerance = 0.25;
  zolGDTDlgC d(&caller, 0, kDlgModal | kDlgToolWindow);
  Open(d);
  Type(d, FramePage::kTolerance, "not a number");
  ASSERT_EQ(CurrentPage(d), SizePage::kPageId);
  Press(d, kIdApply);
  EXPECT_EQ(d.IsDone(), 0) << "the dialog stays open";
  EXPECT_EQ(CurrentPage(d), FramePage::kPageId) << "on the page at fault";
  EXPECT_TRUE(d.FindControlById(FramePage::kTolerance)->HasFocus() || !plat::IsWindowVisible(d.GetSysObj()));
  EXPECT_EQ(d.MakeDimension(nullptr), nullptr) << "an invalid record makes no dimension";
  EXPECT_DOUBLE_EQ(caller.Rows[0].Tolerance, 0.25);

  Type(d, FramePage::kTolerance, "0.02");
  Pick(d, FramePage::kCharacteristic, 8);
  ASSERT_TRUE(d.Tabs()->ShowPage(SizePage::kPageId));
  Choose(d, SizePage::kSymmetric);
  Press(d, kIdApply);
  EXPECT_EQ(d.GetResult(), 1);
  std::unique_ptr<GDTDim> made(d.MakeDimension(nullptr));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->FrameData->Rows[0].Characteristic, 8);
  EXPECT_DOUBLE_EQ(made->FrameData->Rows[0].Tolerance, 0.02);
  EXPECT_EQ(made->GetToleranceType(), 2) << "the dimension's style follows the record";
  EXPECT_DOUBLE_EQ(caller.Rows[0].Tolerance, 0.25) << "the caller's record changes only on request";
}

TEST_F(GDTDialogTest, TheMissingFontIsToldOncePerRun) {
  zolGDTDlgC::ResetFontNotice();
  for (int i = 0; i < 3; ++i) {
    zolGDTDlgC d(nullptr, 0, kDlgModal | kDlgToolWindow);
    Open(d);
  }
  const std::size_t expected = GDT_GetFontIndex() == 0 ? 1 : 0;
  EXPECT_EQ(boxes_.size(), expected);
}

TEST_F(GDTDialogTest, DatumReferencesAreAcceptedByTheirLetters) {
  struct Case {
    const char* name;
    std::int16_t kinds[3];
    const char* letters[3][2];
    bool acceptable;
  };
  const Case cases[] = {
      {"all none", {-1, -1, -1}, {{"", ""}, {"", ""}, {"", ""}}, true},
      {"single A", {1, -1, -1}, {{"A", ""}, {"", ""}, {"", ""}}, true},
      {"single empty", {1, -1, -1}, {{"", ""}, {"", ""}, {"", ""}}, false},
      {"I O Q refused", {1, -1, -1}, {{"AIB", ""}, {"", ""}, {"", ""}}, false},
      {"lower case refused", {1, -1, -1}, {{"a", ""}, {"", ""}, {"", ""}}, false},
      {"digit refused", {1, -1, -1}, {{"A1", ""}, {"", ""}, {"", ""}}, false},
      {"compound needs both", {2, -1, -1}, {{"A", ""}, {"", ""}, {"", ""}}, false},
      {"compound", {2, 1, -1}, {{"A", "B"}, {"C", ""}, {"", ""}}, true},
      {"none stops the checks", {-1, 1, 1}, {{"", ""}, {"q", ""}, {"", ""}}, true},
      {"tertiary checked", {1, 1, 1}, {{"A", ""}, {"B", ""}, {"O", ""}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zolDatumRefDlgC::Datums datums;
    for (int i = 0; i < 3; ++i) {
      datums[i].Kind = c.kinds[i];
      std::strncpy(datums[i].FirstLetters.data(), c.letters[i][0], 3);
      std::strncpy(datums[i].SecondLetters.data(), c.letters[i][1], 3);
    }
    EXPECT_EQ(DatumRefsAcceptable(datums), c.acceptable);
    zolDatumRefDlgC d(nullptr, &datums, 0, 0xc000001);
    Open(d);
    EXPECT_EQ(Enabled(d, kIdApply), c.acceptable);
  }
}

TEST_F(GDTDialogTest, TheDatumDialogEditsACopyOfThreeReferences) {
  zolDatumRefDlgC::Datums datums;
  zolDatumRefDlgC d(nullptr, &datums, 0, 0xc000001);
  Open(d);
  EXPECT_TRUE(Enabled(d, kIdApply));
  EXPECT_FALSE(Enabled(d, zolDatumRefDlgC::kSecondary));
  EXPECT_FALSE(Enabled(d, zolDatumRefDlgC::kTertiary));
  EXPECT_FALSE(Enabled(d, zolDatumRefDlgC::kFirstLetters));
  Choose(d, zolDatumRefDlgC::kSingle);
  EXPECT_FALSE(Enabled(d, kIdApply)) << "single needs letters";
  EXPECT_TRUE(Enabled(d, zolDatumRefDlgC::kSecondary));
  EXPECT_FALSE(Enabled(d, zolDatumRefDlgC::kSecondLetters));
  Type(d, zolDatumRefDlgC::kFirstLetters, "ABCD");
  EXPECT_TRUE(Enabled(d, kIdApply));
  EXPECT_STREQ(d.Working()[0].FirstLetters.data(), "ABC") << "three letters at most";
  Choose(d, zolDatumRefDlgC::kSecondary);
  Choose(d, zolDatumRefDlgC::kCompound);
  Type(d, zolDatumRefDlgC::kFirstLetters, "B");
  Type(d, zolDatumRefDlgC::kSecondLetters, "C");
  Pick(d, zolDatumRefDlgC::kSecondModifier, 1);
  EXPECT_TRUE(Enabled(d, kIdApply));
  EXPECT_EQ(datums[0].Kind, -1) << "nothing is written before the accept";
  Choose(d, zolDatumRefDlgC::kPrimary);
  Choose(d, zolDatumRefDlgC::kNone);
  uitest::Drain();
  EXPECT_STREQ(d.Working()[0].FirstLetters.data(), "ABC") << "a datum set to none keeps its letters";
  EXPECT_STREQ(d.Working()[1].SecondLetters.data(), "C");

  zolEventDlg close(DLG_CLOSEREQ);
  d.DispatchEvent(kIdDialog, &close);
  EXPECT_EQ(d.GetResult(), 0);
  EXPECT_EQ(datums[1].Kind, -1);

  zolDatumRefDlgC again(nullptr, &datums, 0, 0xc000001);
  Open(again);
  Choose(again, zolDatumRefDlgC::kSingle);
  Type(again, zolDatumRefDlgC::kFirstLetters, "D");
  Press(again, kIdApply);
  EXPECT_EQ(again.GetResult(), 1);
  EXPECT_EQ(datums[0].Kind, 1);
  EXPECT_STREQ(datums[0].FirstLetters.data(), "D");
}

TEST_F(GDTDialogTest, TheUnitBasisAcceptsOnlyReadablePositiveLengths) {
  struct Case {
    std::int32_t radio;
    const char* first;
    const char* second;
    bool acceptable;
  };
  const Case cases[] = {
      {zolUnitBasisDlgC::kNone, "", "", true},       {zolUnitBasisDlgC::kPerLength, "1", "", true},
      {zolUnitBasisDlgC::kPerLength, "", "x", false}, {zolUnitBasisDlgC::kPerLength, "0", "", false},
      {zolUnitBasisDlgC::kPerLength, "-1", "", false}, {zolUnitBasisDlgC::kPerArea, "1", "", false},
      {zolUnitBasisDlgC::kPerArea, "1", "2", true},   {zolUnitBasisDlgC::kPerArea, "1", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    GDTUnitBasis basis;
    zolUnitBasisDlgC d(nullptr, 0.01, &basis, 0, 0x4000001);
    Open(d);
    EXPECT_TRUE(Enabled(d, kIdApply));
    EXPECT_FALSE(Enabled(d, zolUnitBasisDlgC::kFirstLength));
    Choose(d, c.radio);
    Type(d, zolUnitBasisDlgC::kFirstLength, c.first);
    Type(d, zolUnitBasisDlgC::kSecondLength, c.second);
    EXPECT_EQ(Enabled(d, kIdApply), c.acceptable);
    Press(d, kIdApply);
    EXPECT_EQ(d.GetResult(), c.acceptable ? 1 : 0);
    EXPECT_EQ(basis.Kind, c.acceptable && c.radio != zolUnitBasisDlgC::kNone
                              ? (c.radio == zolUnitBasisDlgC::kPerLength ? 1 : 2)
                              : -1);
  }
  // Back from per area to per length: the unreadable second side no longer counts.
  GDTUnitBasis basis;
  basis.Kind = 2;
  basis.FirstSize = 0.25;
  basis.SecondSize = 0.5;
  zolUnitBasisDlgC d(nullptr, 0.01, &basis, 0, 0x4000001);
  Open(d);
  char shown[32] = {};
  d.GetControlText(zolUnitBasisDlgC::kFirstLength, shown, sizeof shown);
  // Trailing zeros as the number format leaves them ("0.25" or "0.250").
  EXPECT_EQ(std::string(shown).rfind("0.25", 0), 0u) << shown;
  Type(d, zolUnitBasisDlgC::kSecondLength, "q");
  EXPECT_FALSE(Enabled(d, kIdApply));
  Choose(d, zolUnitBasisDlgC::kPerLength);
  EXPECT_TRUE(Enabled(d, kIdApply));
  Press(d, kIdCancel);
  EXPECT_EQ(basis.Kind, 2) << "cancel keeps the row's basis";
  EXPECT_DOUBLE_EQ(basis.SecondSize, 0.5);
}

}  // namespace

namespace {

TEST(GDTDatumCells, EachCellShowsItsDatumAsComposed) {
  const auto datum = [](std::int16_t kind, const char* first, const char* second) {
    GDTDatumRef d;
    d.Kind = kind;
    std::strncpy(d.FirstLetters.data(), first, GDTDatumRef::kLettersSize - 1);
    std::strncpy(d.SecondLetters.data(), second, GDTDatumRef::kLettersSize - 1);
    return d;
  };
  const struct {
    GDTDatumRef ref;
    const char* cell;
  } cases[] = {{datum(1, "A", ""), "A"},
               {datum(1, "AB", "C"), "AB"},
               {datum(2, "B", "C"), "B\xE2\x80\x93" "C"},
               {datum(2, "AA", "BBB"), "AA\xE2\x80\x93" "BBB"},
               {datum(-1, "A", "B"), ""}};
  for (const auto& c : cases) EXPECT_EQ(DatumCellText(c.ref), c.cell) << c.cell;
}

}  // namespace

namespace {

TEST(GDTDatumCells, EachCellIsAsWideAsItsLettersNeed) {
  using Widths = std::array<int, 3>;
  const struct {
    Widths needs;
    int total;
    std::optional<Widths> widths;
  } cases[] = {{{0, 0, 0}, 46, Widths{15, 15, 16}},
               {{10, 0, 0}, 46, Widths{22, 12, 12}},
               {{26, 10, 0}, 46, Widths{29, 13, 4}},
               {{30, 20, 0}, 46, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(DatumCellWidths(c.needs, c.total), c.widths) << c.needs[0];
}

}  // namespace
