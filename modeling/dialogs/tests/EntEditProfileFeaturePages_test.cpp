// The Edit Object pages of the two-value, cut-out, add-on, boss and pipe
// features over one document holding one feature of each kind: which
// selections offer a page, what a page shows, and what typed text stores,
// which boxes an Apply shows and whether it leaves an undo step. The
// features have no profile to rebuild, so each page is applied alone inside
// an undo group, as the dialog does.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include <algorithm>
#include <array>
#include <type_traits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidPatterns.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "dialogs/EntEditArrayPages.h"
#include "dialogs/EntEditBossPipePage.h"
#include "dialogs/EntEditCutoutPage.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditDraftPage.h"
#include "dialogs/EntEditTwoValuePages.h"
#include "dialogs/zolCylinDupDlgC.h"
#include "dialogs/zolPolarDupDlgC.h"
#include "dialogs/zolSpherDupDlgC.h"
#include "display/view/ColorPalette.h"
#include "misc/transform/FeatureArrays.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "undo/UndoManager.h"

// A number as the page shows it, read the same under every locale.
inline double ShownNumber(const char* text) {
  // Stays 0 when the text is null, empty or does not start with a number. from_chars stops at the
  // first character that is not part of the number, so text after it, such as a unit, does no
  // harm.
  double value = 0;
  if (!text) return value;
  const char* end = text + std::strlen(text);
  std::from_chars(text, end, value);
  return value;
}

namespace featurepages {

// An array whose next rebuilds fail as many times as the test says.
class ScriptedArray : public SolidClass {
 public:
  // Counts failed calls too, so a test can tell an array that was tried from one that was left
  // alone. With failures at 1 the next call fails and the one after it succeeds.
  bool Regenerate() override {
    ++rebuilds;
    if (failures == 0) return true;
    --failures;
    return false;
  }
  int failures = 0;
  int rebuilds = 0;
};

// The solid rebuild of the tests: scripted arrays answer for themselves,
// other solids cannot be rebuilt.
bool ScriptedChainRebuild(EntData* solid, int) {
  // The cast gives null for a plain SolidClass, which is then reported as not rebuilt. The
  // out-of-date mark is cleared only after a successful rebuild.
  auto* a = dynamic_cast<ScriptedArray*>(solid);
  if (!a || !a->Regenerate()) return false;
  a->Header.OutOfDate = 0;
  return true;
}

// Points the process-wide document, entity list, selection and undo pointers at its own members
// and puts one set of features into the list. The draft and array suites derive from it and share
// its helpers. A test usually calls Open to select features and load the pages, Type to fill
// fields and ApplyPage to store them, then looks at the solids, the undo count and boxes_.
class EntEditProfileFeaturePagesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    savedGlobals_ = globals;
    globals = &context_;
    context_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    UseDialogSettingsFile("");
    if (!ColorPalette::Exists()) ColorPalette::Create();
    // Both kinds of message box are answered at once and their texts land in boxes_. No test waits
    // for a user, and a box is counted whichever way it was raised.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text);
      return 1;
    });
    // The subtype alone decides which kind of feature a solid is here, and so which page it is
    // offered. Kinds that come in pairs let a test try a selection of two.
    lathe1_ = Feature(1);
    lathe2_ = Feature(1);
    sweep_ = Feature(3);
    parting1_ = Feature(232);
    parting2_ = Feature(232);
    loft_ = Feature(226);
    cutout1_ = Feature(218);
    cutout2_ = Feature(218);
    addon_ = Feature(219);
    boss_ = Feature(215);
    pipe1_ = Feature(217);
    pipe2_ = Feature(217);
    draft_ = Feature(231);
    draft2_ = Feature(231);
    // The later state that shows the draft's faces.
    shown_ = Feature(16);
    // The linear arrays are plain solids because their tests only store values and look at the
    // out-of-date mark. The other arrays are scripted, since editing them runs a rebuild.
    linear1_ = Feature(253);
    linear2_ = Feature(253);
    polar1_ = Array(254);
    polar2_ = Array(254);
    cylin_ = Array(251);
    spher_ = Array(252);
    // Makes shown_ the state that follows draft_ in the feature history. The draft tests expect
    // the face highlight on shown_ because of this link, not on the selected draft_.
    LINK_AddLink(draft_, shown_, LINK_SOLID_UNION, 0, LinkFlag::kFeatureHistory);
    Restore();
  }
  void TearDown() override {
    // The order matters: the dialog is closed while the selection and the solids still exist, and
    // the selection is emptied before the list deletes the solids it refers to. The global
    // pointers go back last.
    EntEditDlgCommand(0);
    // The preferences published by UseUnit point at unit_, a member of this fixture, so they must
    // be replaced before it is destroyed.
    PublishFoundationPrefs(savedPrefs_);
    SetMessageBoxDlgAnswerer(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }

  ScriptedArray* Array(std::uint8_t subtype) {
    auto* s = new ScriptedArray;
    s->Header.SetSubType(subtype);
    list_.Append(s);
    return s;
  }
  SolidClass* Feature(std::uint8_t subtype) {
    auto* s = new SolidClass;
    s->Header.SetSubType(subtype);
    list_.Append(s);
    return s;
  }
  // Every case starts from the document as built.
  void Restore() {
    // The two lathes differ in the first number and agree in the second, which gives one mixed
    // field and one common field on the same page.
    lathe1_->data.params = {90, 0};
    lathe2_->data.params = {180, 0};
    sweep_->data.params = {10, 5};
    parting1_->data.params = {3, 4};
    parting2_->data.params = {3, 7};
    loft_->data.params = {1, 2};
    // Index 0 is the depth, 1 the draft angle and 4 to 6 the direction. The direction (0,0,2) is
    // deliberately not of length 1, so a test can tell a direction left as stored from one that
    // was normalised and written back.
    cutout1_->data.params = {1, 5, 0, 0, 0, 0, 2};
    cutout2_->data.params = {1, 5, 0, 0, 0, 0, 2};
    addon_->data.params = {1, 5, 0, 0, 0, 0, 2};
    // Radius, length, second length and angle, in that order. The pipes below hold the outer and
    // then the inner radius, while their page works in diameters.
    boss_->data.params = {5, 2, 1, 10};
    pipe1_->data.params = {10, 8};
    pipe2_->data.params = {12, 8};
    // Setting the angles by id would not remove a record that a test added, so the list is emptied
    // before the three faces get 5 degrees each.
    draft_->data.features.clear();
    for (std::int32_t id : {1, 2, 3}) draft_->SetTaperParams(id, 0, 5);
    draft2_->SetTaperParams(1, 0, 5);
    // Linear arrays keep their counts and spacings twice, in the saved fields and in Array. Array
    // is derived from the saved fields here, so it must come after them for both sets to start out
    // equal.
    for (SolidClass* s : {linear1_, linear2_}) {
      s->data.S1 = 2;
      s->data.S2 = s == linear1_ ? 3 : 4;
      s->data.params[0] = 1.5;
      s->data.params[1] = 2;
      s->Array = ArrayParamsOfSolid(s);
    }
    // The arrays as read from a file: their saved fields only.
    for (ScriptedArray* a : {polar1_, polar2_}) {
      PolarDupValues v;
      v.numCopies = a == polar1_ ? 6 : 8;
      v.rotCenter = {1, 2, 0};
      ExchangePolarArrayParams(v, {0, 0, 1}, {1, 0, 0}, a);
    }
    CylinDupValues c;
    c.numCopies = 5;
    ExchangeCylinArrayParams(c, {0, 0, 1}, cylin_);
    SpherDupValues sv;
    sv.verNumCopies = 4;
    sv.verAngle = 90;
    sv.verAngleAsTotal = 0;
    ExchangeSpherArrayParams(sv, spher_);
    // Saves the parameters first and then blanks Array. The other way round the saved fields would
    // be filled from an empty set. Afterwards S1 holds the counts 6, 8, 5 and 4, and an edit has
    // to read them from there.
    for (ScriptedArray* a : {polar1_, polar2_, cylin_, spher_}) {
      StorePatternFields(a->Array, a);
      a->Array = FeatureArrayParams{};
      a->failures = 0;
    }
    // Clears the marks of the case before on every solid in the list. This and the emptied undo
    // history let a case check exact marks and step counts. The rebuild counters are not reset
    // here.
    for (EntListElement* e = list_.Head(); e; e = e->Next()) e->GetEnt()->Header.OutOfDate = 0;
    undo_.ClearAll();
    boxes_.clear();
  }
  // Only the first call keeps the preferences it replaced. A second call gets the fixture's own
  // preferences back, and restoring those in TearDown would leave a pointer to unit_ behind.
  void UseUnit(LengthUnit code) {
    unit_.UnitType = code;
    prefs_.unit = &unit_;
    const FoundationPrefs before = PublishFoundationPrefs(prefs_);
    if (!unitChanged_) savedPrefs_ = before;
    unitChanged_ = true;
  }
  // Selects exactly the given entities and loads the pages from them. The dialog is created only
  // if it is not open, so a later call refreshes the same dialog, and a reference from an earlier
  // call stays usable until the dialog is closed.
  zolEntEditDlgC& Open(const std::vector<EntData*>& entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    return *GetEntEditDlg();
  }
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages()) ids.push_back(p->GetId());
    return ids;
  }
  // Searches all pages of the dialog, tabbed or not. Finding a page here therefore does not prove
  // that the selection offers it; TabIds or IsShownPage tells that.
  static zolEntEditCtlPage* PageOf(zolEntEditDlgC& d, std::int32_t id) {
    for (zolEntEditCtlPage* p : d.Pages())
      if (p->GetId() == id) return p;
    return nullptr;
  }
  // A missing page or control gives an empty string, just as an empty field does.
  static std::string Text(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    char text[256] = {};
    zolEntEditCtlPage* p = PageOf(d, page);
    if (zolControl* c = p ? p->FindControlById(id) : nullptr) c->GetText(text, sizeof text);
    return text;
  }
  // Writes to the control's own window and then drains the events, so the page has taken the edit
  // before the next step. A failed assertion leaves this helper but not the test that called it.
  static void Type(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, const std::string& text) {
    zolEntEditCtlPage* p = PageOf(d, page);
    ASSERT_NE(p, nullptr) << page;
    zolControl* c = p->FindControlById(id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text.c_str()));
    uitest::Drain();
  }
  // Opens the undo group that the dialog would otherwise provide. A page that changes nothing is
  // expected to leave no step once the group is closed. The page must exist; Run asserts that
  // before it comes here.
  void ApplyPage(zolEntEditDlgC& d, std::int32_t page) {
    ASSERT_TRUE(undo_.BeginGroup("test", 1));
    PageOf(d, page)->ApplyChanges();
    undo_.CloseGroup();
  }
  std::size_t BoxesWith(std::uint32_t text) const {
    std::size_t n = 0;
    for (const std::string& b : boxes_) n += b == LanguageText(text) ? 1 : 0;
    return n;
  }

  // One typed change applied to a page: what it stores, the boxes it shows,
  // whether it leaves an undo step, which solids end out of date.
  struct Change {
    // The typed entries are pairs of control id and text, entered in the given order. stored is
    // called after the Apply and must return true. outOfDate is compared for the picked solids
    // only, and a picked solid missing from it must stay unmarked.
    const char* what;
    std::vector<SolidClass*> picked;
    std::int32_t page;
    std::vector<std::pair<std::int32_t, std::string>> typed;
    std::function<bool()> stored;
    std::uint32_t box;  // 0 none
    int undoSteps;
    std::vector<SolidClass*> outOfDate;
  };
  void Run(const std::vector<Change>& cases) {
    for (const Change& k : cases) {
      SCOPED_TRACE(k.what);
      // Must come before Open, because the page loads its fields from the solids when the dialog
      // is refreshed. Otherwise it would compare the typed text with values of the case before.
      Restore();
      zolEntEditDlgC& d = Open(std::vector<EntData*>(k.picked.begin(), k.picked.end()));
      ASSERT_NE(PageOf(d, k.page), nullptr);
      ASSERT_TRUE(PageOf(d, k.page)->IsShownPage());
      for (const auto& [field, text] : k.typed) Type(d, k.page, field, text);
      ApplyPage(d, k.page);
      EXPECT_TRUE(k.stored());
      // One refusal means exactly one box, even when several values were typed; box 0 means that
      // none may appear.
      EXPECT_EQ(boxes_.size(), k.box ? 1u : 0u);
      if (k.box) {
        EXPECT_EQ(BoxesWith(k.box), 1u);
      }
      EXPECT_EQ(undo_.CountUndoGroups(), k.undoSteps);
      for (SolidClass* s : k.picked) {
        const bool marked = std::find(k.outOfDate.begin(), k.outOfDate.end(), s) != k.outOfDate.end();
        EXPECT_EQ(s->Header.OutOfDate != 0, marked);
      }
    }
  }

  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  zolUnitPrefsGroup unit_;
  FoundationPrefs prefs_, savedPrefs_;
  bool unitChanged_ = false;
  std::vector<std::string> boxes_;
  SolidClass *lathe1_ = nullptr, *lathe2_ = nullptr, *sweep_ = nullptr, *parting1_ = nullptr, *parting2_ = nullptr,
             *loft_ = nullptr, *cutout1_ = nullptr, *cutout2_ = nullptr, *addon_ = nullptr, *boss_ = nullptr,
             *pipe1_ = nullptr, *pipe2_ = nullptr, *draft_ = nullptr, *draft2_ = nullptr, *shown_ = nullptr,
             *linear1_ = nullptr, *linear2_ = nullptr;
  ScriptedArray *polar1_ = nullptr, *polar2_ = nullptr, *cylin_ = nullptr, *spher_ = nullptr;
};

// For results of a unit conversion or a square root, which need not come out exact. Values stored
// as typed are compared with ==.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-9; }

TEST_F(EntEditProfileFeaturePagesTest, ASelectionOffersAPageOnlyWhenEveryFeatureFitsIt) {
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::vector<std::int32_t> tabs;
  };
  // Page 10 is offered for every selection here, so it stands alone when no feature page fits.
  // Lathes, parting-line solids, pipes and arrays can be edited several at a time, while cut-outs
  // and drafts lose their page as soon as two are picked. Id 97 serves linear arrays and the other
  // arrays alike, yet a linear and a polar array together get neither.
  const std::vector<Case> cases = {
      {"two lathes", {lathe1_, lathe2_}, {42, 10}},
      {"a lathe with a sweep", {lathe1_, sweep_}, {10}},
      {"a sweep", {sweep_}, {44, 10}},
      {"two parting-line solids", {parting1_, parting2_}, {39, 10}},
      {"a loft", {loft_}, {80, 10}},
      {"a cut-out", {cutout1_}, {40, 10}},
      {"two cut-outs", {cutout1_, cutout2_}, {10}},
      {"a cut-out with an add-on", {cutout1_, addon_}, {10}},
      {"an add-on", {addon_}, {41, 10}},
      {"a boss", {boss_}, {37, 10}},
      {"two pipes", {pipe1_, pipe2_}, {45, 10}},
      {"a pipe with a boss", {pipe1_, boss_}, {10}},
      {"a draft", {draft_}, {38, 10}},
      {"two drafts", {draft_, draft2_}, {10}},
      {"two linear arrays", {linear1_, linear2_}, {97, 10}},
      {"a linear and a polar array", {linear1_, polar1_}, {10}},
      {"polar, cylindrical and spherical arrays", {polar1_, cylin_, spher_}, {97, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The display page (24) stands beside the pages of every solid; its own
    // tests look at it.
    std::vector<std::int32_t> tabs = TabIds(Open(k.picked));
    tabs.erase(std::remove(tabs.begin(), tabs.end(), 24), tabs.end());
    EXPECT_EQ(tabs, k.tabs);
  }
}

TEST_F(EntEditProfileFeaturePagesTest, PagesShowTheMergedValuesInTheDocumentUnit) {
  UseUnit(kUnitMillimetre);
  // Solids store lengths in inches. A radius of 5 / 25.4 is 5 mm, which the page shows as diameter
  // 10. These values are set before Open, which reads them.
  boss_->data.params[0] = 5 / 25.4;
  addon_->data.params = {1, 5, 0, 0, 0, 0, 2};
  // Radii of 10 mm and 8 mm give the diameters 20 and 16 and a wall of 10 - 8 = 2.
  pipe1_->data.params = {10 / 25.4, 8 / 25.4};
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::int32_t page, field;
    double shown;  // NAN: empty
  };
  // The two direction pages differ. The cut-out shows plain numbers of the normalised vector, so a
  // stored z of 2 reads 1. The add-on shows the stored component as a length, so the same 2 reads
  // 2 * 25.4 = 50.8.
  const std::vector<Case> cases = {
      {"lathe angles 90 and 180", {lathe1_, lathe2_}, 42, zolSolLatheEditPage::kFirst, NAN},
      {"lathe drafts both 0", {lathe1_, lathe2_}, 42, zolSolLatheEditPage::kSecond, 0},
      {"a loft's second number", {loft_}, 80, zolSolLoftEditPage::kSecond, 2},
      {"a cut-out's stored (0,0,2) shows normalised", {cutout1_}, 40, 1704, 1},
      {"a cut-out's depth in millimetres", {cutout1_}, 40, 1700, 25.4},
      {"an add-on's stored (0,0,2) in millimetres", {addon_}, 41, 1754, 50.8},
      {"a boss of radius 5 mm shows diameter 10", {boss_}, 37, zolSolBossEditPage::kDiameter, 10},
      {"a pipe's outer diameter", {pipe1_}, 45, zolSolPipeEditPage::kOuter, 20},
      {"a pipe's inner diameter", {pipe1_}, 45, zolSolPipeEditPage::kInner, 16},
      {"a pipe's wall", {pipe1_}, 45, zolSolPipeEditPage::kThickness, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string text = Text(Open(k.picked), k.page, k.field);
    // NAN is not equal to itself, so the expectation of an empty field needs its own test. Mixed
    // values such as 90 and 180 show nothing.
    if (std::isnan(k.shown)) {
      EXPECT_EQ(text, "");
    } else {
      EXPECT_NEAR(ShownNumber(text.c_str()), k.shown, 1e-3) << text;
    }
  }
}

TEST_F(EntEditProfileFeaturePagesTest, TwoValuePagesWriteByTheirRule) {
  auto p = [](const SolidClass* s, int i) { return s->data.params[static_cast<std::size_t>(i)]; };
  // With 90 and 180 selected the field is empty, so typing 90 is an edit, but only the lathe at
  // 180 is written and marked. The parting page differs: 7 typed over 4 and 7 marks both solids.
  // An angle may be typed in three parts: 10 30 0 is 10 + 30/60 = 10.5. Text without a number and
  // an infinite result are ignored without a box.
  Run({
      {"45 over mixed lathe angles reaches both; the draft is untouched", {lathe1_, lathe2_}, 42,
       {{zolSolLatheEditPage::kFirst, "45"}},
       [&] { return p(lathe1_, 0) == 45 && p(lathe2_, 0) == 45 && p(lathe1_, 1) == 0; }, 0, 1, {lathe1_, lathe2_}},
      {"a lathe angle one solid has already: only the other is written", {lathe1_, lathe2_}, 42,
       {{zolSolLatheEditPage::kFirst, "90"}}, [&] { return p(lathe2_, 0) == 90; }, 0, 1, {lathe2_}},
      {"an angle in degrees, minutes and seconds", {sweep_}, 44, {{zolSolSweepEditPage::kSecond, "10 30 0"}},
       [&] { return Near(p(sweep_, 1), 10.5); }, 0, 1, {sweep_}},
      {"nothing typed", {sweep_}, 44, {}, [&] { return p(sweep_, 0) == 10; }, 0, 0, {}},
      {"a value that does not parse", {sweep_}, 44, {{zolSolSweepEditPage::kFirst, "abc"}},
       [&] { return p(sweep_, 0) == 10; }, 0, 0, {}},
      {"an infinite value", {sweep_}, 44, {{zolSolSweepEditPage::kFirst, "1/0"}},
       [&] { return p(sweep_, 0) == 10; }, 0, 0, {}},
      {"parting: a second value reaches and marks every solid, also the one that had it", {parting1_, parting2_},
       39, {{zolSolPartingEditPage::kSecond, "7"}},
       [&] { return p(parting1_, 1) == 7 && p(parting2_, 1) == 7 && p(parting1_, 0) == 3; }, 0, 1,
       {parting1_, parting2_}},
      {"loft numbers take expressions", {loft_}, 80, {{zolSolLoftEditPage::kFirst, "2*3"}},
       [&] { return p(loft_, 0) == 6 && p(loft_, 1) == 2; }, 0, 1, {loft_}},
  });
}

TEST_F(EntEditProfileFeaturePagesTest, CutoutAndAddonStoreANormalisedDirection) {
  auto dir = [](const SolidClass* s) { return Pt3D{s->data.params[4], s->data.params[5], s->data.params[6]}; };
  // The typed x of 1 joins the shown z of 1, not the stored 2. (1,0,1) has length sqrt(2), so both
  // components become sqrt(0.5), about 0.7071. Working from the stored 2 would give about 0.447
  // and 0.894 instead.
  const double h = std::sqrt(0.5);
  // Typing 0 for z leaves (0,0,0), which cannot be normalised. The box appears and the stored
  // direction stays, but a depth typed beside it is still stored and leaves its undo step. A
  // direction that was not edited is not normalised either, so z stays exactly 2.
  Run({
      {"x typed on a cut-out", {cutout1_}, 40, {{1702, "1"}},
       [&] { return Near(dir(cutout1_).x, h) && dir(cutout1_).y == 0 && Near(dir(cutout1_).z, h); }, 0, 1,
       {cutout1_}},
      {"only the depth: the direction stays exactly as stored", {cutout1_}, 40, {{1700, "3"}},
       [&] { return cutout1_->data.params[0] == 3 && dir(cutout1_).z == 2; }, 0, 1, {cutout1_}},
      {"the draft angle", {addon_}, 41, {{1751, "7"}}, [&] { return addon_->data.params[1] == 7; }, 0, 1, {addon_}},
      {"nothing typed leaves no undo step", {cutout1_}, 40, {}, [&] { return dir(cutout1_).z == 2; }, 0, 0, {}},
      {"a zero direction keeps the old one", {cutout1_}, 40, {{1704, "0"}},
       [&] { return dir(cutout1_).z == 2; }, zolSolCutoutEditPage::kTextNoDirection, 0, {}},
      {"a zero direction with a depth: the depth alone is stored", {addon_}, 41, {{1754, "0"}, {1750, "4"}},
       [&] { return addon_->data.params[0] == 4 && dir(addon_).z == 2; }, zolSolCutoutEditPage::kTextNoDirection,
       1, {addon_}},
  });
}

TEST_F(EntEditProfileFeaturePagesTest, AnAddonInMillimetresReadsBackWhatItStored) {
  UseUnit(kUnitMillimetre);
  zolEntEditDlgC& d = Open({addon_});
  // 50.8 mm is 2 inches, which beside the stored z of 2 gives (2,0,2), normalised to about 0.7071
  // each.
  Type(d, 41, 1752, "50.8");
  ApplyPage(d, 41);
  const double h = std::sqrt(0.5);
  EXPECT_NEAR(addon_->data.params[4], h, 1e-12);
  EXPECT_NEAR(addon_->data.params[6], h, 1e-12);
  // Loads the page again from the solid. The field now shows the normalised component as a length,
  // 25.4 * 0.7071 or about 17.96 mm, and no longer the 50.8 that was typed. d still refers to the
  // same open dialog.
  Open({addon_});
  EXPECT_NEAR(ShownNumber(Text(d, 41, 1752).c_str()), 25.4 * h, 1e-3);
  EXPECT_NEAR(ShownNumber(Text(d, 41, 1754).c_str()), 25.4 * h, 1e-3);
}

TEST_F(EntEditProfileFeaturePagesTest, BossValuesAreStoredAsRadiusLengthsAndAngle) {
  UseUnit(kUnitMillimetre);
  // Lengths typed in millimetres are divided by 25.4, and the diameter is halved as well: 12 mm
  // becomes a radius of 6 / 25.4. The angle is stored as typed. A field that was not edited must
  // leave its number exactly alone, hence the plain comparisons with 2 and 5.
  Run({
      {"diameter 12 mm stores radius 6 mm", {boss_}, 37, {{zolSolBossEditPage::kDiameter, "12"}},
       [&] { return Near(boss_->data.params[0], 6 / 25.4) && boss_->data.params[1] == 2; }, 0, 1, {boss_}},
      {"both lengths and the angle", {boss_}, 37,
       {{zolSolBossEditPage::kLength, "25.4"}, {zolSolBossEditPage::kSecondLength, "50.8"},
        {zolSolBossEditPage::kAngle, "3"}},
       [&] {
         const auto& q = boss_->data.params;
         return Near(q[1], 1) && Near(q[2], 2) && q[3] == 3 && q[0] == 5;
       },
       0, 1, {boss_}},
  });
}

// The pipe rules over pipes of outer radius 10 and inner radius 8 (and a
// second of outer radius 12), in inches.
TEST_F(EntEditProfileFeaturePagesTest, PipeValuesFollowTheWallRules) {
  using P = zolSolPipeEditPage;
  // Outer radius first, then inner radius. The page takes diameters, so a typed 12 appears here as
  // 6.
  auto r = [](const SolidClass* s) { return std::pair{s->data.params[0], s->data.params[1]}; };
  using R = std::pair<double, double>;
  // A wall is taken off the outer radius, 10 - 3 = 7, and one thicker than the radius gives an
  // inner radius of 0. An inner diameter beats a wall typed with it: 12 gives 6, where wall 5
  // would give 5. A refusal stores none of the typed values. An inner diameter that reaches a
  // pipe's outer one skips that pipe: 21 means radius 10.5, too large for outer radius 10 but not
  // for 12. The equal diameter still counts one undo step, though no solid is marked.
  Run({
      {"wall 3 gives inner radius 7", {pipe1_}, 45, {{P::kThickness, "3"}}, [&] { return r(pipe1_) == R{10, 7}; }, 0,
       1, {pipe1_}},
      {"wall 12 gives a full rod", {pipe1_}, 45, {{P::kThickness, "12"}}, [&] { return r(pipe1_) == R{10, 0}; }, 0, 1,
       {pipe1_}},
      {"an inner diameter equal to the outer stores nothing", {pipe1_}, 45, {{P::kInner, "20"}},
       [&] { return r(pipe1_) == R{10, 8}; }, 0, 1, {}},
      {"an inner diameter beside a wall wins", {pipe1_}, 45, {{P::kInner, "12"}, {P::kThickness, "5"}},
       [&] { return r(pipe1_) == R{10, 6}; }, 0, 1, {pipe1_}},
      {"outer diameter 0 refuses the whole Apply", {pipe1_}, 45, {{P::kOuter, "0"}, {P::kInner, "10"}},
       [&] { return r(pipe1_) == R{10, 8}; }, zolSolidEditPage::kTextTooSmall, 0, {}},
      {"wall 0 refuses the whole Apply", {pipe1_}, 45, {{P::kThickness, "0"}, {P::kOuter, "30"}},
       [&] { return r(pipe1_) == R{10, 8}; }, zolSolidEditPage::kTextTooSmall, 0, {}},
      {"a negative inner diameter is refused", {pipe1_}, 45, {{P::kInner, "-2"}},
       [&] { return r(pipe1_) == R{10, 8}; }, zolSolidEditPage::kTextTooSmall, 0, {}},
      {"an inner above a typed outer is refused", {pipe1_}, 45, {{P::kOuter, "10"}, {P::kInner, "12"}},
       [&] { return r(pipe1_) == R{10, 8}; }, zolSolidEditPage::kTextTooSmall, 0, {}},
      {"an inner diameter over mixed outers reaches each larger pipe", {pipe1_, pipe2_}, 45, {{P::kInner, "21"}},
       [&] { return r(pipe1_) == R{10, 8} && r(pipe2_) == R{12, 10.5}; }, 0, 1, {pipe2_}},
  });
}

}  // namespace featurepages

namespace draftpage {

using Draft = zolSolDraftEditPage;

class DraftPageTest : public featurepages::EntEditProfileFeaturePagesTest {
 protected:
  // Returns null after a recorded failure when the page is missing, so callers assert on the
  // result before using it.
  Draft* OpenDraft() {
    zolEntEditDlgC& d = Open({draft_});
    auto* page = dynamic_cast<Draft*>(PageOf(d, Draft::kPageId));
    EXPECT_NE(page, nullptr);
    return page;
  }
  static zolListControl* List(Draft* page) { return dynamic_cast<zolListControl*>(page->FindControlById(Draft::kFaces)); }
  static std::string Line(Draft* page, int i) {
    char text[256] = {};
    List(page)->GetItemText(i, text, sizeof text);
    return text;
  }
  static std::string Caption(Draft* page) {
    char text[256] = {};
    page->FindControlById(Draft::kGroup)->GetText(text, sizeof text);
    return text;
  }
  // Sets the selection and then sends the change event to the dialog by hand, so that the page
  // handles it like a choice made by the user.
  void Choose(Draft* page, int i) {
    List(page)->SetSelection(i);
    zolEventList change(LIST_SELCHANGE, List(page));
    GetEntEditDlg()->DispatchEvent(Draft::kFaces, &change);
  }
  // The ids of the references of one kind on an entity.
  static std::vector<std::int32_t> Refs(const EntData* e, std::int16_t kind) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < e->NumPointRefs; ++i)
      if (e->PointRefs[i].kind == kind) ids.push_back(e->PointRefs[i].index);
    return ids;
  }
  double Angle(std::int32_t id) {
    std::int32_t ref = 0;
    // No test expects an angle of -1, so a lookup that writes nothing shows up as a failed
    // comparison.
    double a = -1;
    draft_->GetTaperParams(id, &ref, &a);
    return a;
  }
};

TEST(DraftFaceLine, NamesTheFaceAndItsAngle) {
  const std::string face = LanguageText(Draft::kTextFace);
  struct Case {
    std::int32_t id;
    double degrees;
    std::string line;
  };
  // The id is padded to four digits and longer ids are written in full. 10.5 degrees reads as 10
  // degrees 30 minutes. An angle of 0, or one as small as 1e-9, leaves the angle out but keeps the
  // two spaces.
  const Case cases[] = {
      {1, 5, face + "_0001  5\u00b0"},
      {12, 10.5, face + "_0012  10\u00b0 30'"},
      {123456, 0, face + "_123456  "},
      {7, 1e-9, face + "_0007  "},
  };
  for (const Case& k : cases) EXPECT_EQ(Draft::FaceLine(k.id, k.degrees), k.line) << k.id;
}

TEST_F(DraftPageTest, TheFacesAreListedAndTheFirstIsHighlightedOnTheShownSolid) {
  Draft* page = OpenDraft();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Records().size(), 3u);
  EXPECT_EQ(Line(page, 0), Draft::FaceLine(1, 5));
  EXPECT_EQ(Line(page, 2), Draft::FaceLine(3, 5));
  EXPECT_EQ(Caption(page), LanguageText(Draft::kTextFace) + " 1 / 3");
  // Opening the page is enough to highlight the first face; nothing has been chosen in the list
  // yet.
  EXPECT_EQ(Refs(shown_, Draft::kFaceReference), std::vector<std::int32_t>{1});
  EXPECT_TRUE(Refs(draft_, Draft::kFaceReference).empty()) << "the top solid shows the face";
}

TEST_F(DraftPageTest, ATypedAngleStaysWithItsFaceOnMovingOn) {
  Draft* page = OpenDraft();
  ASSERT_NE(page, nullptr);
  Type(*GetEntEditDlg(), Draft::kPageId, Draft::kAngle, "7");
  // Moving on must keep the 7 with face 1 before the field is loaded for face 2. The list line
  // shows the new angle at once, while the solid gets it only with the Apply below.
  Choose(page, 1);
  EXPECT_EQ(Line(page, 0), Draft::FaceLine(1, 7));
  EXPECT_EQ(Caption(page), LanguageText(Draft::kTextFace) + " 2 / 3");
  EXPECT_EQ(Refs(shown_, Draft::kFaceReference), std::vector<std::int32_t>{2});
  // The field has gone over to face 2 and its own 5 degrees. Were the 7 still in it, the Apply
  // would give it to the wrong face.
  EXPECT_NEAR(ShownNumber(Text(*GetEntEditDlg(), Draft::kPageId, Draft::kAngle).c_str()), 5, 1e-9);
  ApplyPage(*GetEntEditDlg(), Draft::kPageId);
  EXPECT_EQ(Angle(1), 7);
  EXPECT_EQ(Angle(2), 5);
}

TEST_F(DraftPageTest, ApplyWritesChangedAnglesOnlyAndLeavesAStepOnlyForThem) {
  struct Case {
    const char* what;
    const char* typed;  // for the first face, without moving on; null for none
    double first;
    int undoSteps;
    bool outOfDate;
  };
  // The first case applies while the text is still in the field, so Apply itself has to take it
  // over without a change of face. Typing the same 5 or an infinite value must leave neither an
  // undo step nor a mark.
  const Case cases[] = {
      {"7 typed and applied at once", "7", 7, 1, true},
      {"nothing typed", nullptr, 5, 0, false},
      {"the same angle typed", "5", 5, 0, false},
      {"an infinite angle", "1/0", 5, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Restore();
    Draft* page = OpenDraft();
    ASSERT_NE(page, nullptr);
    if (k.typed) Type(*GetEntEditDlg(), Draft::kPageId, Draft::kAngle, k.typed);
    ApplyPage(*GetEntEditDlg(), Draft::kPageId);
    EXPECT_EQ(Angle(1), k.first);
    EXPECT_EQ(Angle(3), 5);
    EXPECT_EQ(undo_.CountUndoGroups(), k.undoSteps);
    EXPECT_EQ(draft_->Header.OutOfDate != 0, k.outOfDate);
  }
}

// The highlight goes with the page's view of the feature; references of
// other kinds on the shown solid stay.
TEST_F(DraftPageTest, TheHighlightGoesOnResetHideAndClose) {
  struct Case {
    const char* what;
    std::function<void(Draft*)> leave;
    // A new selection drops every reference of the solids it leaves.
    bool othersKept;
  };
  const Case cases[] = {
      {"another selection", [&](Draft*) { Open({boss_}); }, false},
      {"the page reset", [&](Draft* page) { page->ResetValues(); }, true},
      {"the page hidden", [&](Draft* page) { page->Activate(0, 0); }, true},
      {"the dialog closed", [&](Draft*) { EntEditDlgCommand(0); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Draft* page = OpenDraft();
    ASSERT_NE(page, nullptr);
    // Makes sure there is a highlight to lose; without it the empty result below would prove
    // nothing.
    ASSERT_EQ(Refs(shown_, Draft::kFaceReference).size(), 1u);
    // A reference with index 40 and kind 2, which is not the page's own kind. It shows whether
    // leaving the page removes more than the highlight.
    shown_->AddPointRef(40, 2);
    k.leave(page);
    EXPECT_TRUE(Refs(shown_, Draft::kFaceReference).empty());
    if (k.othersKept) {
      EXPECT_EQ(Refs(shown_, 2), std::vector<std::int32_t>{40});
    }
  }
}

// A face is looked up by its id: a repeated id shows the first record's
// angle, as the lookup by id finds it.
TEST_F(DraftPageTest, ARepeatedFeatureIdReadsTheFirstRecordsAngle) {
  // The copy keeps id 1 and gets 9 in place of 5. It becomes the fourth record, so reading records
  // by position would show 9, while the lookup by id gives the 5 of the first.
  SolidFeature again = draft_->data.features[0];
  again.SetParam(3, 0, 9);
  draft_->data.features.push_back(again);
  Draft* page = OpenDraft();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Records().size(), 4u);
  EXPECT_EQ(page->Records()[3].featureId, 1);
  EXPECT_EQ(page->Records()[3].loaded, 5);
}

TEST_F(DraftPageTest, ADoubleClickPutsTheCursorInTheAngleField) {
  Draft* page = OpenDraft();
  ASSERT_NE(page, nullptr);
  // The event goes to the dialog directly, with no mouse involved, and the queue is drained before
  // the focus is checked.
  zolEventList click(LIST_DBLCLK, List(page));
  GetEntEditDlg()->DispatchEvent(Draft::kFaces, &click);
  uitest::Drain();
  EXPECT_TRUE(page->FindControlById(Draft::kAngle)->HasFocus());
}

}  // namespace draftpage

namespace arraypages {

using featurepages::ScriptedArray;
using Linear = zolSolLinearArrayEditPage;
using Duplicate = zolSolDuplicateEditPage;

// Adds scripted rebuilds and scripted dialog answers to the shared document. A test puts one
// character per expected dialog into answers_, presses the edit button and reads from opened_
// which dialogs came up and with what count.
class ArrayPagesTest : public featurepages::EntEditProfileFeaturePagesTest {
 protected:
  void SetUp() override {
    EntEditProfileFeaturePagesTest::SetUp();
    // Remembers only whether a rebuild was installed, not which one. TearDown clears the scripted
    // one and installs the feature chain rebuild again if there had been one.
    chainInstalled_ = SolidChainRebuildAvailable();
    SetSolidChainRebuild(&featurepages::ScriptedChainRebuild);
    // Each dialog the page opens takes the next scripted answer.
    zolPolarDupDlgC::SetAnswerer([this](zolPolarDupDlgC& d) { return Answer('p', d); });
    zolCylinDupDlgC::SetAnswerer([this](zolCylinDupDlgC& d) { return Answer('c', d); });
    zolSpherDupDlgC::SetAnswerer([this](zolSpherDupDlgC& d) { return Answer('s', d); });
  }
  void TearDown() override {
    // The answerers capture this fixture, so they must be gone before it is.
    zolPolarDupDlgC::SetAnswerer(nullptr);
    zolCylinDupDlgC::SetAnswerer(nullptr);
    zolSpherDupDlgC::SetAnswerer(nullptr);
    SetSolidChainRebuild(nullptr);
    if (chainInstalled_) InstallFeatureChainRebuild();
    EntEditProfileFeaturePagesTest::TearDown();
  }

  // Scripted answers: cancel, confirm as shown, confirm with one copy more.
  static constexpr char kCancel = 'x', kMore = '+';
  // What each opened dialog showed: its kind letter and its first count.
  struct Opened {
    char kind;
    std::int64_t count;
    bool operator==(const Opened&) const = default;
  };

  // Stands in for the user of one dialog. It records what the dialog shows before changing
  // anything, then uses up one character of the script. With the script empty it cancels, so an
  // unexpected dialog changes nothing but still appears in opened_. A confirmation counts only if
  // the dialog accepts the values.
  template <class Dialog>
  std::int16_t Answer(char kind, Dialog& d) {
    auto values = d.GetValues();
    std::int64_t* count = nullptr;
    // The spherical dialog has two counts and no numCopies; the vertical one is taken as its first
    // count.
    if constexpr (std::is_same_v<Dialog, zolSpherDupDlgC>)
      count = &values.verNumCopies;
    else
      count = &values.numCopies;
    opened_.push_back({kind, *count});
    const char answer = answers_.empty() ? kCancel : answers_.front();
    if (!answers_.empty()) answers_.erase(answers_.begin());
    if (answer == kCancel) return 0;
    if (answer == kMore) *count += 1;
    return d.Accept(values) ? 1 : 0;
  }
  void PushEdit(zolEntEditDlgC& d) {
    zolEventPushBtn press(BTN_CLICKED);
    d.DispatchEvent(Duplicate::kEditButton, &press);
  }

  std::string answers_;
  std::vector<Opened> opened_;
  bool chainInstalled_ = false;
};

TEST_F(ArrayPagesTest, LinearCountsAndSpacingsAreStoredInBothFieldSets) {
  // The counts are crossed: the page's first count is kept in S2 and ArrayCount2, its second in S1
  // and ArrayCount1. Typing 5 as the first count therefore gives counts(s, 5, 2). The spacings are
  // not crossed: the first is params[0] and ArrayValue1.
  auto counts = [](const SolidClass* s, std::int16_t second, std::int16_t first) {
    return s->data.S2 == second && s->Array.ArrayCount2 == second && s->data.S1 == first &&
           s->Array.ArrayCount1 == first;
  };
  // A fraction is cut off, so 3.7 becomes 3. 40000 is refused because the counts are 16-bit and
  // end at 32767. A refused count does not hold back a spacing typed beside it, which is stored
  // with its own undo step and mark.
  Run({
      {"5 over first counts 3 and 4 reaches both", {linear1_, linear2_}, 97, {{Linear::kFirstCount, "5"}},
       [&] { return counts(linear1_, 5, 2) && counts(linear2_, 5, 2); }, 0, 1, {linear1_, linear2_}},
      {"3.7 is stored as 3", {linear1_}, 97, {{Linear::kSecondCount, "3.7"}}, [&] { return counts(linear1_, 3, 3); }, 0,
       1, {linear1_}},
      {"a count of 0 is refused", {linear1_}, 97, {{Linear::kSecondCount, "0"}},
       [&] { return counts(linear1_, 3, 2); }, Linear::kTextBadCount, 0, {}},
      {"-0.5 is refused", {linear1_}, 97, {{Linear::kFirstCount, "-0.5"}}, [&] { return counts(linear1_, 3, 2); },
       Linear::kTextBadCount, 0, {}},
      {"40000 does not fit a count", {linear1_}, 97, {{Linear::kFirstCount, "40000"}},
       [&] { return counts(linear1_, 3, 2); }, Linear::kTextBadCount, 0, {}},
      {"a refused count beside a spacing: the spacing is stored", {linear1_}, 97,
       {{Linear::kFirstCount, "0"}, {Linear::kSecondSpacing, "2.5"}},
       [&] { return counts(linear1_, 3, 2) && linear1_->data.params[1] == 2.5 && linear1_->Array.ArrayValue2 == 2.5; },
       Linear::kTextBadCount, 1, {linear1_}},
      {"the first spacing", {linear1_, linear2_}, 97, {{Linear::kFirstSpacing, "3"}},
       [&] { return linear1_->data.params[0] == 3 && linear2_->Array.ArrayValue1 == 3; }, 0, 1,
       {linear1_, linear2_}},
  });
}

TEST_F(ArrayPagesTest, EachArrayGetsTheDialogOfItsKindFilledFromItself) {
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::string answers;
    std::vector<Opened> opened;
    int undoSteps;
    std::vector<SolidClass*> rebuilt;
  };
  // Dialogs open one after another in the order of selection, and cancelling one does not stop the
  // next. Each changed array leaves its own undo step, so three changes make three. Confirming
  // without a change neither rebuilds nor leaves a step.
  const std::vector<Case> cases = {
      {"two polar arrays, both cancelled", {polar1_, polar2_}, "xx", {{'p', 6}, {'p', 8}}, 0, {}},
      {"the first cancelled, the second changed", {polar1_, polar2_}, "x+", {{'p', 6}, {'p', 8}}, 1, {polar2_}},
      {"confirmed unchanged", {polar1_}, "=", {{'p', 6}}, 0, {}},
      {"one of each kind, each changed", {polar1_, cylin_, spher_}, "+++", {{'p', 6}, {'c', 5}, {'s', 4}}, 3,
       {polar1_, cylin_, spher_}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Restore();
    opened_.clear();
    answers_ = k.answers;
    // Restore leaves these counters alone, so they are cleared here for each case.
    for (ScriptedArray* a : {polar1_, polar2_, cylin_, spher_}) a->rebuilds = 0;
    zolEntEditDlgC& d = Open(k.picked);
    PushEdit(d);
    EXPECT_EQ(opened_, k.opened);
    EXPECT_EQ(undo_.CountUndoGroups(), k.undoSteps);
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_.front());
    for (EntData* e : k.picked) {
      // Valid because every case picks only arrays that the fixture created as ScriptedArray.
      auto* a = static_cast<ScriptedArray*>(e);
      const bool rebuilt = std::find(k.rebuilt.begin(), k.rebuilt.end(), a) != k.rebuilt.end();
      EXPECT_EQ(a->rebuilds > 0, rebuilt);
      // The counts that Restore saved: 6 and 8 for the polar arrays, 5 for the cylindrical and 4
      // for the spherical one.
      const std::int16_t before = a == polar1_ ? 6 : a == polar2_ ? 8 : a == cylin_ ? 5 : 4;
      EXPECT_EQ(a->data.S1, rebuilt ? before + 1 : before) << "the saved count";
      // Restore blanks Array, so its count is compared only where an edit has filled it again.
      if (rebuilt) {
        EXPECT_EQ(a->Array.ArrayCount1, before + 1) << "the array's own count";
      }
    }
  }
}

TEST_F(ArrayPagesTest, AFailedRebuildShowsTheBoxAndTakesTheChangeBack) {
  // Just the first rebuild of polar1_ fails; polar2_ has no failure set and must go through
  // although the array before it failed.
  polar1_->failures = 1;
  zolEntEditDlgC& d = Open({polar1_, polar2_});
  answers_ = "++";
  PushEdit(d);
  EXPECT_EQ(BoxesWith(Duplicate::kTextFailed), 1u);
  // The dialog had confirmed 7, so a 6 here means the change was taken back. polar2_ goes from 8
  // to 9, and its step is the one left in the undo history.
  EXPECT_EQ(polar1_->data.S1, 6) << "undone";
  EXPECT_EQ(polar2_->data.S1, 9) << "the next array's step stays";
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
}

// The angles and points an array keeps come back from the dialog unchanged.
TEST(FeatureArrayTransfer, ReadThenWriteChangesNothing) {
  // These solids belong to no document. The test needs only the conversion between dialog values
  // and the fields of a solid.
  SolidClass polar, cylin, spher;
  PolarDupValues p;
  p.numCopies = 7;
  p.angle = 90;
  p.angleAsTotal = 1;
  p.rotCenter = {1, 2, 3};
  p.rotRef = {4, 5, 6};
  p.numRings = 2;
  p.spacing = 1.5;
  // The axis has length 2 on purpose: values read back from it must still compare as unchanged.
  ExchangePolarArrayParams(p, {0, 0, 2}, {1, 0, 0}, &polar);
  StorePatternFields(polar.Array, &polar);
  CylinDupValues c;
  c.numCopies = 3;
  c.angle = 360;
  c.turnAngle = 15;
  c.rotCenter = {0, 1, 0};
  ExchangeCylinArrayParams(c, {0, 0, 1}, &cylin);
  StorePatternFields(cylin.Array, &cylin);
  SpherDupValues s;
  s.verNumCopies = 3;
  s.horNumCopies = 12;
  s.verAngle = 30;
  s.horAngle = 360;
  ExchangeSpherArrayParams(s, &spher);
  StorePatternFields(spher.Array, &spher);
  // The write functions return whether anything changed, so false means that the values read equal
  // those already held.
  EXPECT_FALSE(WritePolarArrayParams(ReadPolarArrayParams(&polar), &polar));
  EXPECT_FALSE(WriteCylinArrayParams(ReadCylinArrayParams(&cylin), &cylin));
  EXPECT_FALSE(WriteSpherArrayParams(ReadSpherArrayParams(&spher), &spher));
  EXPECT_EQ(ReadPolarArrayParams(&polar).numCopies, 7);
  EXPECT_EQ(ReadPolarArrayParams(&polar).numRings, 2);
  // A count of 0 reads as 1.
  polar.data.S1 = 0;
  EXPECT_EQ(ReadPolarArrayParams(&polar).numCopies, 1);
  polar.data.S1 = 7;
  PolarDupValues moved = ReadPolarArrayParams(&polar);
  // 1e-7 is within the tolerance and counts as no change. The second step adds to the first, so
  // the point is then about 1.01e-5 away and is written.
  moved.rotCenter.x += 1e-7;
  EXPECT_FALSE(WritePolarArrayParams(moved, &polar)) << "within 1e-6";
  moved.rotCenter.x += 1e-5;
  EXPECT_TRUE(WritePolarArrayParams(moved, &polar));
  EXPECT_EQ(polar.data.point3.x, moved.rotCenter.x) << "the saved field follows";
}

}  // namespace arraypages
