// The Edit Object pages of the solid features edited by a few numbers: face
// move, thicken, offset face, sketch offset, bend, stitch, stretch and
// twist. What a selection shows, what typed text stores, which solids are
// recorded and marked, and a twisted block rebuilt by the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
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
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSkins.h"
#include "dialogs/EntEditDeformPage.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditFaceMovePage.h"
#include "dialogs/EntEditRibPage.h"
#include "dialogs/EntEditSkinPage.h"
#include "dialogs/EntEditValuePages.h"
#include "display/view/ColorPalette.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"
#include "undo/UndoManager.h"

namespace {

// Keeps a set of feature solids whose stored values are known, and runs the pages over them in
// tables of cases. Most tests apply a single page without the rebuild, as these solids have no
// inputs to be built from. Restore puts the same objects back to their first values between cases,
// so the pointers held in the tables stay valid.
class EntEditFeaturePagesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // An ASSERT, since without a running kernel the twisted block could not be built.
    ASSERT_EQ(KernelStart(), 1);
    // The table is copied by value before the solid operations are installed into it, so that
    // TearDown can give later tests the table as it was.
    savedGroups_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    // Remembers whether a chain rebuild was there before this fixture installed one; TearDown
    // removes it only if it was not.
    chainInstalled_ = SolidChainRebuildAvailable();
    InstallFeatureChainRebuild();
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
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    // A second kind of message box with an answerer of its own. Both put their texts into boxes_,
    // so a test need not know which kind a page uses.
    SetMessageBoxDlgAnswerer([this](const char* text, const char *, int) {
      boxes_.push_back(text);
      return 1;
    });
    Unit(kUnitInch);
    // One solid or two of each feature; values that Restore puts back.
    move_ = Feature(234);
    // The move runs from (1, 2, 3) to (1, 2, 13): a distance of 10 in the direction (0, 0, 1). The
    // cases work out their expected end points from these numbers.
    const Pt3D ends[2] = {{1, 2, 3}, {1, 2, 13}};
    move_->AssignPoints(ends, 2);
    // The same points as the first move, so when two moves bring no move page the reason is their
    // number and not differing values.
    move2_ = Feature(234);
    move2_->AssignPoints(ends, 2);
    thicken1_ = Feature(242);
    thicken2_ = Feature(242);
    offset_ = Feature(239);
    sketch1_ = Feature(237);
    sketch2_ = Feature(237);
    sketch3_ = Feature(237);
    bend1_ = Feature(50);
    bend2_ = Feature(50);
    stitch_ = Feature(223);
    stretch1_ = Feature(52);
    stretch2_ = Feature(52);
    twist1_ = Feature(51);
    twist2_ = Feature(51);
    rib1_ = Feature(227);
    rib2_ = Feature(227);
    // The solids were created with their subtype only; their values come from here, and from the
    // same call before each case of a table.
    Restore();
  }
  // The dialog goes first, while its globals are still installed. The answerers capture this
  // fixture and the published preferences point at its units_, so all three are taken back before
  // the fixture is destroyed. The selection is emptied before the list deletes its entities.
  void TearDown() override {
    EntEditDlgCommand(0);
    SetMessageBoxDlgAnswerer(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
    PublishFoundationPrefs({});
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    SolidRebuildGroupsTable() = savedGroups_;
    if (!chainInstalled_) SetSolidChainRebuild(nullptr);
    ToolkitTest::TearDown();
  }

  // The preferences hold the address of units_, which is a member so that it outlives this call.
  // The unit affects what fields show and how typed text is read; the stored lengths stay in
  // inches. A dialog has to be loaded after the change for its fields to follow.
  void Unit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  template <class T>
  T* Add(T* entity) {
    // The list owns the entity from here on. The out-of-date flag is cleared so that a flag seen
    // later comes from the step under test and not from the creation.
    list_.Append(entity);
    entity->Header.OutOfDate = 0;
    return entity;
  }
  // A feature solid without inputs: it holds values but cannot be rebuilt,
  // so its page is applied alone.
  SolidClass* Feature(std::uint8_t subtype) {
    auto* s = Add(new SolidClass);
    s->Header.SetSubType(subtype);
    return s;
  }
  // Puts values, flags, undo steps and message texts back, so that a case does not depend on the
  // one before it. Open has to follow, because the dialog's fields still show the earlier values.
  void Restore() {
    const Pt3D ends[2] = {{1, 2, 3}, {1, 2, 13}};
    move_->SetPts(0, ends[0]);
    move_->SetPts(1, ends[1]);
    // Clears every parameter before filling from the first one on, so a short list such as {1}
    // leaves zeros behind it and nothing of the last case.
    auto set = [](SolidClass* s, std::initializer_list<double> values) {
      s->data.params = {};
      std::size_t i = 0;
      for (double v : values) s->data.params[i++] = v;
    };
    set(thicken1_, {1});
    set(thicken2_, {2});
    set(offset_, {0.5});
    // Two feature records, 7 and 8, with the references 12 and 13 and the same value as the first
    // parameter. A new offset has to reach both records and leave their references alone.
    offset_->data.features.clear();
    offset_->SetTaperParams(7, 12, 0.5);
    offset_->SetTaperParams(8, 13, 0.5);
    set(sketch1_, {0, 0, 1});
    set(sketch2_, {0, 0, 1});
    set(sketch3_, {0, 0, 2});
    set(bend1_, {1, 30});
    set(bend2_, {2, 30});
    set(stitch_, {0.1, 1, 0.1});
    set(stretch1_, {0, 1, 2});
    set(stretch2_, {0, 2, 2});
    set(twist1_, {30, 45, 1});
    set(twist2_, {30, 60, 1});
    // A one-sided rib keeps thickness 2 aside in the third double.
    set(rib1_, {0.25, 5, 0.5});
    // S1 is the side mode and S3 the extend option. In mode 1 the draft is the second double, so
    // this rib has thickness 0.25, draft 5 and a second thickness of 0.5 kept aside.
    rib1_->data.S1 = 1;
    rib1_->data.S3 = 0;
    rib1_->data.xDir = {0, 0, 1};
    set(rib2_, {0.25, 0.5, 6});
    // In mode 2 the order is the other way round: 0.5 is the second thickness and 6 the draft. The
    // direction differs from the first rib's too, so that merged direction fields can be tested.
    rib2_->data.S1 = 2;
    rib2_->data.S3 = 1;
    rib2_->data.xDir = {0, 1, 0};
    // Runs after the values are set, so a flag left by one of the setters is not taken for a mark
    // made by Apply. It covers the whole list, with the solids a test added itself.
    for (EntListElement* e = list_.Head(); e; e = e->Next()) e->GetEnt()->Header.OutOfDate = 0;
    // Emptied so that the number of undo groups after a case is the number that case made.
    undo_.ClearAll();
    boxes_.clear();
  }
  zolEntEditDlgC& Open(const std::vector<EntData *>& entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
    // The dialog is shown once and then only reloaded, so the cases of a table share one dialog,
    // and references to it stay good between Open calls.
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    return* GetEntEditDlg();
  }
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages()) ids.push_back(p->GetId());
    return ids;
  }
  // Pages 83 and 84 name two pages each: the solid page is the one whose
  // control the test asks for.
  static zolControl* Field(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    // Goes on to the next page when a page has the right id but not the control, which is what
    // tells two pages of the same id apart.
    for (zolEntEditCtlPage* p : d.Pages())
      if (p->GetId() == page)
        if (zolControl* c = p->FindControlById(id)) return c;
    return nullptr;
  }
  static zolEntEditCtlPage* PageWith(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    for (zolEntEditCtlPage* p : d.Pages())
      if (p->GetId() == page && p->FindControlById(id)) return p;
    return nullptr;
  }
  // A control that is not found reads as empty text, just like an empty field, so a wrong id can
  // look like a merged value.
  static std::string Text(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    char text[256] = {};
    if (zolControl* c = Field(d, page, id)) c->GetText(text, sizeof text);
    return text;
  }
  // The number a field shows; NaN for an empty field.
  static double Shown(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    const std::string t = Text(d, page, id);
    double v = std::nan("");
    // Reads the number at the start of the text and stops at the first character that does not
    // belong to it, so "45.0" gives 45. Text that does not begin with a number leaves the NaN in
    // place.
    if (!t.empty()) std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
  }
  static void Type(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, const char* text) {
    zolControl* c = Field(d, page, id);
    ASSERT_NE(c, nullptr) << id;
    // The text is set on the window itself, as typing would do, and not through the page. Drain
    // then handles what the change has posted, so that linked controls have followed before the
    // next step.
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text));
    uitest::Drain();
  }
  // The user picks a list item.
  static void Choose(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, int index) {
    auto* list = dynamic_cast<zolDropDownControl*>(Field(d, page, id));
    ASSERT_NE(list, nullptr);
    // Setting the selection from code is followed by the event a user's choice would send, because
    // the page enables and disables its fields in that handler.
    list->SetSelection(index);
    zolEventList change(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &change);
  }
  // A control that is not found also counts as disabled.
  static bool Enabled(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolControl* c = Field(d, page, id);
    return c && plat::IsWindowEnabled(c->GetSysObj());
  }
  static void Press(zolDialog& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
  }
  // Applies the page alone inside an undo group, as the dialog does, but
  // without the rebuild.
  void ApplyPage(zolEntEditDlgC& d, std::int32_t page) {
    // Asks for the page by one of its controls, since an id alone can name two pages.
    zolEntEditCtlPage* p = PageWith(d, page, FirstField(page));
    ASSERT_NE(p, nullptr);
    // The page records its changes in the open undo group. A group in which nothing was recorded
    // leaves no step behind, and the cases that expect 0 steps rely on that.
    ASSERT_TRUE(undo_.BeginGroup("test", 1));
    p->ApplyChanges();
    undo_.CloseGroup();
  }
  // A control of the page, to tell it from a page of the same id.
  static std::int32_t FirstField(std::int32_t page) {
    switch (page) {
      case 67: return zolSolFaceMoveEditPage::kDistance;
      case 68: return zolSolThickenEditPage::kThickness;
      case 82: return zolSolOffsetFacePage::kOffset;
      case 91: return zolSolSketchEditPage::kOffset;
      case 83: return zolSolBendEditPage::kRadius;
      case 84: return zolSolStitchEditPage::kStitchTol;
      case 92: return zolSolRibEditPage::kThickness1;
      case 98: return zolSolTwistEditPage::kFirstAngle;
      case 99: return zolSolStretchEditPage::kDistance;
      case 100: return zolSolSkinEditPage::kClosed;
      case 70: return zolSolDeformEditPage::kPressure;
      default: return 0;
    }
  }
  // Compares whole texts and counts repeats, so a message shown twice gives 2.
  std::size_t BoxesWith(std::uint32_t text) const {
    std::size_t n = 0;
    for (const std::string& b : boxes_) n += b == LanguageText(text) ? 1 : 0;
    return n;
  }

  // A copy and not a reference, because the table itself is changed while a test runs.
  SolidRebuildGroups savedGroups_;
  bool chainInstalled_ = false;
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  zolUnitPrefsGroup units_;
  std::vector<std::string> boxes_;
  // The list owns these solids, and DeleteAll in TearDown ends their lives. Where a feature has
  // two or three of them, their values mostly differ, so that a selection of several shows how
  // fields merge.
  SolidClass *move_ = nullptr, *move2_ = nullptr, *thicken1_ = nullptr, *thicken2_ = nullptr, *offset_ = nullptr,
             *sketch1_ = nullptr, *sketch2_ = nullptr, *sketch3_ = nullptr, *bend1_ = nullptr, *bend2_ = nullptr,
             *stitch_ = nullptr, *stretch1_ = nullptr, *stretch2_ = nullptr, *twist1_ = nullptr, *twist2_ = nullptr,
             *rib1_ = nullptr, *rib2_ = nullptr;
};

TEST_F(EntEditFeaturePagesTest, ASelectionShowsAPageOnlyWhenEverySolidFitsIt) {
  struct Case {
    const char* what;
    std::vector<EntData *> picked;
    std::vector<std::int32_t> tabs;
  };
  // A second move solid removes the move page, while two thickened, bent, stretched or twisted
  // solids keep theirs. Solids of different features are left with the data page, 10, alone.
  const std::vector<Case> cases = {
      {"one move-faces solid", {move_}, {67, 10}},
      {"two move-faces solids", {move_, move2_}, {10}},
      {"two thickened sheets", {thicken1_, thicken2_}, {68, 10}},
      {"an offset face", {offset_}, {82, 10}},
      {"sketch solids", {sketch1_, sketch3_}, {91, 10}},
      {"bent solids", {bend1_, bend2_}, {83, 10}},
      {"a stitched solid", {stitch_}, {84, 10}},
      {"stretched solids", {stretch1_, stretch2_}, {99, 10}},
      {"twisted solids", {twist1_, twist2_}, {98, 10}},
      {"a stretched and a twisted solid", {stretch1_, twist1_}, {10}},
      {"a thickened sheet and an offset face", {thicken1_, offset_}, {10}},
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

TEST_F(EntEditFeaturePagesTest, MergedValuesShowInTheirUnits) {
  using Move = zolSolFaceMoveEditPage;
  struct Case {
    const char* what;
    LengthUnit unit;
    std::vector<EntData *> picked;
    std::int32_t page, field;
    double shown;  // NaN: empty
  };
  // NaN is not equal even to itself, so the loop below asks isnan on both sides instead of
  // comparing.
  const double kEmpty = std::nan("");
  // Lengths are held in inches: the distance 10 shows as 254 mm and the tolerance 0.1 as 2.54.
  // Angles and directions show the same number in either unit. Where the picked solids differ, as
  // with thicknesses 1 and 2, the field is empty.
  const std::vector<Case> cases = {
      {"move distance in mm", kUnitMillimetre, {move_}, 67, Move::kDistance, 254},
      {"the direction has no unit", kUnitMillimetre, {move_}, 67, Move::kDirZ, 1},
      {"direction x", kUnitMillimetre, {move_}, 67, Move::kDirX, 0},
      {"thicknesses 1 and 2", kUnitInch, {thicken1_, thicken2_}, 68, zolSolThickenEditPage::kThickness, kEmpty},
      {"one thickness in mm", kUnitMillimetre, {thicken1_}, 68, zolSolThickenEditPage::kThickness, 25.4},
      {"offsets 1 and 2", kUnitInch, {sketch1_, sketch3_}, 91, zolSolSketchEditPage::kOffset, kEmpty},
      {"radii 1 and 2", kUnitInch, {bend1_, bend2_}, 83, zolSolBendEditPage::kRadius, kEmpty},
      {"a shared bend angle", kUnitMillimetre, {bend1_, bend2_}, 83, zolSolBendEditPage::kAngle, 30},
      {"stitch tolerance in mm", kUnitMillimetre, {stitch_}, 84, zolSolStitchEditPage::kStitchTol, 2.54},
      {"heal tolerance in mm", kUnitMillimetre, {stitch_}, 84, zolSolStitchEditPage::kHealTol, 2.54},
      {"stretch of 2 inches in mm", kUnitMillimetre, {stretch2_}, 99, zolSolStretchEditPage::kDistance, 50.8},
      {"a shared first twist angle", kUnitMillimetre, {twist1_, twist2_}, 98, zolSolTwistEditPage::kFirstAngle, 30},
      {"differing second angles", kUnitInch, {twist1_, twist2_}, 98, zolSolTwistEditPage::kSecondAngle, kEmpty},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Set before Open, which fills the fields in the unit published at that moment.
    Unit(k.unit);
    const double shown = Shown(Open(k.picked), k.page, k.field);
    if (std::isnan(k.shown))
      EXPECT_TRUE(std::isnan(shown)) << shown;
    else
      EXPECT_NEAR(shown, k.shown, 1e-9);
  }
}

// Typed text on each page, the page applied alone: the values stored, the
// solids marked for the rebuild, the boxes shown and the undo steps left.
TEST_F(EntEditFeaturePagesTest, TypedValuesReachTheHeldSolids) {
  using Move = zolSolFaceMoveEditPage;
  struct Typed {
    std::int32_t field;
    const char* text;
  };
  // The stored function runs after the page is applied. Each picked solid that is not in marked
  // has to stay unmarked, so the list tests both sides.
  struct Case {
    const char* what;
    LengthUnit unit;
    std::vector<EntData *> picked;
    std::int32_t page;
    std::vector<Typed> typed;
    std::function<bool()> stored;
    std::vector<SolidClass *> marked;
    std::size_t boxes;  // refusals (text 4652)
    int undoSteps;
  };
  // Reads the second point of the move. The first one, (1, 2, 3), is its base, so the distance and
  // direction show in this point.
  auto end = [&] {
    Pt3D p;
    move_->GetPts(&p, 1);
    return p;
  };
  // A tolerance is needed because directions are brought to length one by a square root, which
  // leaves rounding errors.
  auto near = [](const Pt3D& a, const Pt3D& b) {
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9 && std::fabs(a.z - b.z) < 1e-9;
  };
  // A typed x of 1 joins the shown (0, 0, 1) to make (1, 0, 1). Brought to length one and
  // multiplied by the kept distance 10, x and z get 10 / 1.4142 = 7.071 each, so the end point is
  // (8.071, 2, 10.071).
  const double s = 10 / std::sqrt(2.0);
  // Typed lengths are converted: 50.8 mm is 2 inches, so the move ends at z = 3 + 2 = 5. Text that
  // gives the held value, such as "1.000" or "50 + 0.8" for 50.8 mm, marks nothing and leaves no
  // undo step. A direction without length is refused with a box, whereas an infinite number is
  // passed over silently. A thickness typed over 1 and 2 marks both solids, even the one that held
  // 1 already, while a sketch offset marks just the solids it changes.
  const std::vector<Case> cases = {
      {"a new distance keeps the direction", kUnitInch, {move_}, 67, {{Move::kDistance, "4"}},
       [&] { return near(end(), {1, 2, 7}); }, {move_}, 0, 1},
      {"a typed x joins the shown direction (0, 0, 1)", kUnitInch, {move_}, 67, {{Move::kDirX, "1"}},
       [&] { return near(end(), {1 + s, 2, 3 + s}); }, {move_}, 0, 1},
      {"the direction is unit-free in a mm document", kUnitMillimetre, {move_}, 67, {{Move::kDirY, "1"}},
       [&] { return near(end(), {1, 2 + s, 3 + s}); }, {move_}, 0, 1},
      {"a distance typed in mm", kUnitMillimetre, {move_}, 67, {{Move::kDistance, "50.8"}},
       [&] { return near(end(), {1, 2, 5}); }, {move_}, 0, 1},
      {"a direction of no length keeps the move", kUnitInch, {move_}, 67, {{Move::kDirZ, "0"}},
       [&] { return near(end(), {1, 2, 13}); }, {}, 1, 0},
      {"nothing typed: no undo step", kUnitInch, {move_}, 67, {}, [&] { return near(end(), {1, 2, 13}); }, {}, 0, 0},
      {"an infinite distance is no value", kUnitInch, {move_}, 67, {{Move::kDistance, "1/0"}},
       [&] { return near(end(), {1, 2, 13}); }, {}, 0, 0},
      {"mixed thickness left empty", kUnitInch, {thicken1_, thicken2_}, 68, {},
       [&] { return thicken1_->data.params[0] == 1 && thicken2_->data.params[0] == 2; }, {}, 0, 0},
      {"thickness 3 mm reaches both", kUnitMillimetre, {thicken1_, thicken2_}, 68,
       {{zolSolThickenEditPage::kThickness, "25.4"}},
       [&] { return thicken1_->data.params[0] == 1 && thicken2_->data.params[0] == 1; }, {thicken1_, thicken2_}, 0, 1},
      {"retyped as shown", kUnitInch, {thicken1_}, 68, {{zolSolThickenEditPage::kThickness, "1.000"}},
       [&] { return thicken1_->data.params[0] == 1; }, {}, 0, 0},
      {"an offset reaches every feature record", kUnitInch, {offset_}, 82, {{zolSolOffsetFacePage::kOffset, "0.75"}},
       [&] {
         // The offset stands in three places, the first parameter and both feature records, and
         // all have to agree after Apply. The references 12 and 13 show that the records were
         // updated and not made anew.
         std::int32_t ref7 = 0, ref8 = 0;
         double v7 = 0, v8 = 0;
         return offset_->data.params[0] == 0.75 && offset_->GetTaperParams(7, &ref7, &v7) &&
                offset_->GetTaperParams(8, &ref8, &v8) && v7 == 0.75 && v8 == 0.75 && ref7 == 12 && ref8 == 13;
       },
       {offset_}, 0, 1},
      {"only the sketch whose offset differs is marked", kUnitInch, {sketch1_, sketch2_, sketch3_}, 91,
       {{zolSolSketchEditPage::kOffset, "2"}},
       [&] { return sketch1_->data.params[2] == 2 && sketch2_->data.params[2] == 2 && sketch3_->data.params[2] == 2; },
       {sketch1_, sketch2_}, 0, 1},
      {"a radius typed over mixed radii keeps the angles", kUnitInch, {bend1_, bend2_}, 83,
       {{zolSolBendEditPage::kRadius, "3"}},
       [&] { return bend1_->data.params[0] == 3 && bend2_->data.params[0] == 3 && bend2_->data.params[1] == 30; },
       {bend1_, bend2_}, 0, 1},
      {"0 typed into a mixed field counts", kUnitInch, {bend1_, bend2_}, 83, {{zolSolBendEditPage::kRadius, "0"}},
       [&] { return bend1_->data.params[0] == 0 && bend2_->data.params[0] == 0; }, {bend1_, bend2_}, 0, 1},
      {"a bend angle retyped as shown", kUnitInch, {bend1_}, 83, {{zolSolBendEditPage::kAngle, "30.00"}},
       [&] { return bend1_->data.params[1] == 30; }, {}, 0, 0},
      {"a heal tolerance typed in mm", kUnitMillimetre, {stitch_}, 84, {{zolSolStitchEditPage::kHealTol, "5.08"}},
       [&] { return std::fabs(stitch_->data.params[2] - 0.2) < 1e-12 && stitch_->data.params[0] == 0.1; }, {stitch_}, 0,
       1},
      {"a stretch of 25.4 mm is 1 inch", kUnitMillimetre, {stretch2_}, 99, {{zolSolStretchEditPage::kDistance, "25.4"}},
       [&] { return stretch2_->data.params[1] == 1; }, {stretch2_}, 0, 1},
      {"the shown stretch as an expression", kUnitMillimetre, {stretch2_}, 99,
       {{zolSolStretchEditPage::kDistance, "50 + 0.8"}}, [&] { return stretch2_->data.params[1] == 2; }, {}, 0, 0},
      {"mixed stretch left empty", kUnitInch, {stretch1_, stretch2_}, 99, {},
       [&] { return stretch1_->data.params[1] == 1 && stretch2_->data.params[1] == 2; }, {}, 0, 0},
      {"only the first twist angle", kUnitInch, {twist1_, twist2_}, 98, {{zolSolTwistEditPage::kFirstAngle, "90"}},
       [&] { return twist1_->data.params[0] == 90 && twist1_->data.params[1] == 45 && twist2_->data.params[1] == 60; },
       {twist1_, twist2_}, 0, 1},
      {"an angle is never converted", kUnitMillimetre, {twist1_}, 98, {{zolSolTwistEditPage::kSecondAngle, "90"}},
       [&] { return twist1_->data.params[1] == 90 && twist1_->data.params[0] == 30; }, {twist1_}, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Unit(k.unit);
    // Comes before Open, so that the page loads the restored values and takes the typed text as a
    // change against them.
    Restore();
    zolEntEditDlgC& d = Open(k.picked);
    for (const Typed& t : k.typed) Type(d, k.page, t.field, t.text);
    ApplyPage(d, k.page);
    EXPECT_TRUE(k.stored());
    for (EntData* e : k.picked) {
      // The flag is compared in both directions: a solid that should have been marked fails, and
      // so does one that was marked without a change.
      const bool marked = std::find(k.marked.begin(), k.marked.end(), e) != k.marked.end();
      EXPECT_EQ(e->Header.OutOfDate != 0, marked)
          << "solid " << (std::find(k.picked.begin(), k.picked.end(), e) - k.picked.begin());
    }
    // Only boxes with this one text are counted; a box with another text would not be noticed
    // here.
    EXPECT_EQ(BoxesWith(zolSolidEditPage::kTextTooSmall), k.boxes);
    EXPECT_EQ(undo_.CountUndoGroups(), k.undoSteps);
  }
}

// The twist page applied through the dialog on a block twisted about its
// long axis: the rebuild makes a new body whose extents follow the angle,
// and one Undo restores the angle.
TEST_F(EntEditFeaturePagesTest, ATwistedBlockIsRebuiltWithItsNewAngle) {
  // A block of 2 by 2 by 4 with one corner at the origin, so the middle of its square section is
  // at x = y = 1.
  const Pt3D corner{0, 0, 0};
  auto* block = Add(new BlockClass(&corner, 2.0, 2.0, 4.0));
  SolidClass* twisted = Feature(51);
  // The link makes the block the input of the twist. With it this solid can be rebuilt, unlike the
  // other feature solids of the fixture, so the dialog's own Apply can be used.
  LINK_AddLink(block, twisted, LINK_SOLID_TWIST, 1, LinkFlag::kFeatureHistory);
  // The axis runs through the middle of the section over the full height. The turned top square
  // stays centred, and the width in x depends on the angle alone.
  const Pt3D axis[2] = {{1, 1, 0}, {1, 1, 4}};
  twisted->AssignPoints(axis, 2);
  // Both angles start at 0, so the first rebuild gives the plain block to measure against.
  twisted->data.params[0] = 0;
  twisted->data.params[1] = 0;
  twisted->data.params[2] = 1;
  // Add cleared both flags, so they are set again by hand to have the regeneration build the block
  // and then the solid made from it.
  block->Header.OutOfDate = 1;
  twisted->Header.OutOfDate = 1;
  RegenerateOutOfDate(1);
  // The measurements below need a body, so the test stops here if the first build gave none.
  ASSERT_NE(twisted->data.body, nullptr);
  // The extents are computed anew on each call, since the body is replaced by the rebuild between
  // the two measurements.
  auto width = [&] {
    Pt3D lo, hi;
    twisted->ComputeExtents(0);
    twisted->GetExtents(0, &lo, &hi);
    return hi.x - lo.x;
  };
  EXPECT_NEAR(width(), 2.0, 1e-6);
  zolEntEditDlgC& d = Open({twisted});
  Type(d, 98, zolSolTwistEditPage::kSecondAngle, "45");
  // Pressing the button runs the whole path: the page stores the angle, the dialog rebuilds the
  // solid and then reloads its fields.
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(BoxesWith(1627), 0u);
  EXPECT_EQ(twisted->data.params[1], 45);
  EXPECT_FALSE(twisted->Header.OutOfDate);
  // A square of side 2 turned by 45 degrees is as wide as its diagonal, 2 * 1.4142 = 2.83. The
  // limit of 2.5 leaves room for how the extents are computed, and still rules out the untwisted
  // width of 2.
  EXPECT_GT(width(), 2.5) << "the top square turned by 45 degrees";
  EXPECT_EQ(Text(d, 98, zolSolTwistEditPage::kSecondAngle), "45.0") << "reloaded after Apply";
  // The undo is checked on the stored angle; the body and its width are not looked at again.
  DoUndoCommand(1);
  EXPECT_EQ(twisted->data.params[1], 0);
}

TEST_F(EntEditFeaturePagesTest, TheSecondThicknessIsEnabledOnlyForTwoSidedRibs) {
  using Rib = zolSolRibEditPage;
  zolEntEditDlgC& d = Open({rib1_});
  EXPECT_FALSE(Enabled(d, 92, Rib::kThickness2));
  // The list index is one less than the stored mode: index 1 is the two-sided mode 2, and index 2
  // the third mode, which has no second thickness of its own.
  Choose(d, 92, Rib::kSide, 1);
  EXPECT_TRUE(Enabled(d, 92, Rib::kThickness2));
  Choose(d, 92, Rib::kSide, 2);
  EXPECT_FALSE(Enabled(d, 92, Rib::kThickness2));
  Open({rib2_});
  EXPECT_TRUE(Enabled(d, 92, Rib::kThickness2));
  // Only the first character is compared, so the number of decimals shown does not matter.
  EXPECT_EQ(Text(d, 92, Rib::kDraft).substr(0, 1), "6") << "a two-sided rib's draft is its third double";
}

// Side mode changes with and without typed values: the draft angle always
// ends in the double the rib's mode reads it from, and thickness 2 comes
// back when a rib is made two-sided again.
TEST_F(EntEditFeaturePagesTest, ASideModeChangeMovesTheDraftAngle) {
  using Rib = zolSolRibEditPage;
  struct Typed {
    std::int32_t field;
    const char* text;
  };
  // Side is the index in the list and not the mode stored in S1. A case with -1 leaves the list
  // alone, as a user who changes only a number would.
  struct Case {
    const char* what;
    std::vector<EntData *> picked;
    int side;  // list index chosen; -1 none
    std::vector<Typed> typed;
    std::function<bool()> stored;
    std::vector<SolidClass *> marked;
    int undoSteps;
  };
  // Checks the mode and three doubles. In modes 1 and 3, p1 is the draft and p2 the second
  // thickness kept aside; in mode 2 they change places. The first thickness is 0.25 in all cases.
  auto is = [](const SolidClass* r, std::int16_t mode, double p1, double p2) {
    return r->data.S1 == mode && r->data.params[0] == 0.25 && r->data.params[1] == p1 && r->data.params[2] == p2;
  };
  // From one- to two-sided, the doubles (5, 0.5) become (0.5, 5): the draft moves to where mode 2
  // reads it, and the kept thickness comes back into use. From two- to one-sided (0.5, 6) becomes
  // (6, 0.5). A typed number goes to the place that the new mode gives it. A draft of 6 typed over
  // both ribs marks the first alone, because the second had 6 already.
  const std::vector<Case> cases = {
      {"one- to two-sided", {rib1_}, 1, {}, [&] { return is(rib1_, 2, 0.5, 5); }, {rib1_}, 1},
      {"one- to two-sided with thickness 2 and draft typed", {rib1_}, 1,
       {{Rib::kThickness2, "0.75"}, {Rib::kDraft, "7"}}, [&] { return is(rib1_, 2, 0.75, 7); }, {rib1_}, 1},
      {"two- to one-sided", {rib2_}, 0, {}, [&] { return is(rib2_, 1, 6, 0.5); }, {rib2_}, 1},
      {"two- to one-sided with a draft typed", {rib2_}, 0, {{Rib::kDraft, "8"}}, [&] { return is(rib2_, 1, 8, 0.5); },
       {rib2_}, 1},
      {"one-sided to the third mode", {rib1_}, 2, {}, [&] { return is(rib1_, 3, 5, 0.5); }, {rib1_}, 1},
      {"thickness 2 typed on a one-sided rib is not written", {rib1_}, -1, {{Rib::kThickness2, "0.9"}},
       [&] { return is(rib1_, 1, 5, 0.5); }, {}, 1},
      {"a draft typed over both modes", {rib1_, rib2_}, -1, {{Rib::kDraft, "6"}},
       [&] { return is(rib1_, 1, 6, 0.5) && is(rib2_, 2, 0.5, 6); }, {rib1_}, 1},
      {"mixed modes, list untouched", {rib2_, rib1_}, -1, {{Rib::kThickness1, "0.25"}},
       [&] { return is(rib1_, 1, 5, 0.5) && is(rib2_, 2, 0.5, 6); }, {}, 0},
      {"a typed x joins each rib's own direction", {rib1_, rib2_}, -1, {{Rib::kDirX, "1"}},
       [&] {
         // The typed x is added to each rib's own y and z, giving (1, 0, 1) and (1, 1, 0). The
         // result is stored as it is, without bringing it to length one.
         return rib1_->data.xDir.x == 1 && rib1_->data.xDir.z == 1 && rib2_->data.xDir.x == 1 &&
                rib2_->data.xDir.y == 1 && rib2_->data.xDir.z == 0;
       },
       {rib1_, rib2_}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Restore();
    zolEntEditDlgC& d = Open(k.picked);
    // The side is chosen before anything is typed, since it decides whether the second thickness
    // is enabled and which double the draft belongs to.
    if (k.side >= 0) Choose(d, 92, Rib::kSide, k.side);
    for (const Typed& t : k.typed) Type(d, 92, t.field, t.text);
    ApplyPage(d, 92);
    EXPECT_TRUE(k.stored());
    for (EntData* e : k.picked) {
      const bool marked = std::find(k.marked.begin(), k.marked.end(), e) != k.marked.end();
      EXPECT_EQ(e->Header.OutOfDate != 0, marked) << (e == rib1_ ? "rib 1" : "rib 2");
    }
    EXPECT_EQ(undo_.CountUndoGroups(), k.undoSteps);
  }
}

TEST_F(EntEditFeaturePagesTest, TheExtendBoxWritesTheOption) {
  using Rib = zolSolRibEditPage;
  zolEntEditDlgC& d = Open({rib1_});
  auto* box = dynamic_cast<zolCheckBtnControl *>(Field(d, 92, Rib::kExtend));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsChecked());
  // No click event is sent: the page is expected to read the box when it is applied.
  box->SetChecked(1);
  ApplyPage(d, 92);
  EXPECT_EQ(rib1_->data.S3, 1);
  EXPECT_TRUE(rib1_->Header.OutOfDate);
}

// The skin page's boxes: what a selection shows, what a click does and
// what Apply stores.
TEST_F(EntEditFeaturePagesTest, SkinBoxesMergeAndWriteOnlyWhatChanged) {
  using Skin = zolSolSkinEditPage;
  SolidClass* drafted = Feature(224);  // arc length, drafts 10 and 20, magnitudes 2 and 3
  SolidClass* plain = Feature(224);    // arc length, no drafts
  SolidClass* closed = Feature(224);   // closed, no arc length
  SolidClass* guided = Feature(224);   // along a guide curve, arc length
  SolidClass* guide = Feature(16);
  // Runs the fixture's Restore first and then sets the skins, which it does not know about. It
  // then clears the out-of-date flags again, so that a mark seen after Apply comes from Apply.
  auto restore = [&] {
    Restore();
    for (SolidClass* k : {drafted, plain, closed, guided}) {
      k->data.params = {};
      k->data.S1 = k->data.S2 = 0;
      k->data.xDir = {1, 0, 0};
    }
    drafted->data.params[0] = plain->data.params[0] = guided->data.params[0] = 1;
    // A draft angle is stored with 360 added, so that 0 can stand for no draft at all: 10 is held
    // as 370 and 20 as 380. A draft that is on with an angle of 0 is held as 360.
    drafted->data.params[4] = 370;
    drafted->data.params[5] = 380;
    // The x and y of this vector hold the start and end magnitudes, here 2 and 3. The other skins
    // have different ones, so lost magnitudes would show.
    drafted->data.xDir = {2, 3, 0};
    // In S2 the value 2 means closed and 0 open. The next line's S1 of 1 makes a skin guided.
    closed->data.S2 = 2;
    guided->data.S1 = 1;
    for (EntListElement* e = list_.Head(); e; e = e->Next()) e->GetEnt()->Header.OutOfDate = 0;
  };
  // The link is made once, outside restore, because the cases change values and leave the links as
  // they are.
  LINK_AddLink(guide, guided, LINK_SOLID_GUIDECURVE, 1, LinkFlag::kDependency);
  // A click as the toolkit's three-state box makes it: off, on, mixed, off.
  auto click = [&](zolEntEditDlgC& d, std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(Field(d, 100, id));
    ASSERT_NE(box, nullptr);
    // Moves the box one state on before the event, as the toolkit does before it tells the page.
    // The page may then correct the state: in the second click on a box that was off, the mixed
    // state has to become off.
    box->SetChecked(box->IsUnchecked() ? 1 : box->IsChecked() ? -1 : 0);
    zolEvent e(CHK_CLICKED, kGroupCheckBtn, nullptr);
    d.DispatchEvent(id, &e);
  };
  auto state = [&](zolEntEditDlgC& d, std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(Field(d, 100, id));
    // A missing box gives 9, which equals none of the three states, so a wrong id fails the
    // comparison instead of passing as off.
    return !box ? 9 : box->IsIndeterminate() ? -1 : box->IsChecked() ? 1 : 0;
  };
  struct Typed {
    std::int32_t field;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::vector<std::int32_t> clicks;
    std::vector<Typed> typed;
    // Looks at the dialog after the clicks and the typing. It may be null for cases that check
    // just the stored values.
    std::function<bool(zolEntEditDlgC&)> shown;  // before Apply
    std::function<bool()> stored;
    std::vector<SolidClass*> marked;
  };
  // Boxes merge as fields do: with arc length on for two of three skins the box is mixed, and
  // Apply leaves each skin its own value. A typed end angle of 25 becomes 385 on the drafted skin,
  // and the skin without drafts keeps its 0. Turning drafts on with a start angle of 10 stores 370
  // and 360, the second being an end angle of 0.
  const std::vector<Case> cases = {
      {"two of three with arc length: mixed, kept", {drafted, plain, closed}, {}, {},
       [&](zolEntEditDlgC& d) { return state(d, Skin::kArcLength) == -1; },
       [&] { return drafted->data.params[0] == 1 && closed->data.params[0] == 0; }, {}},
      {"a click on a mixed box turns it off", {drafted, plain, closed}, {Skin::kArcLength}, {},
       [&](zolEntEditDlgC& d) { return state(d, Skin::kArcLength) == 0; },
       [&] { return drafted->data.params[0] == 0 && plain->data.params[0] == 0; }, {drafted, plain}},
      {"two clicks on a box that is off leave it off", {drafted}, {Skin::kAlign, Skin::kAlign}, {},
       [&](zolEntEditDlgC& d) { return state(d, Skin::kAlign) == 0; }, [&] { return drafted->data.params[2] == 0; },
       {}},
      {"a closed skin takes no twist and no arc length", {closed}, {}, {},
       [&](zolEntEditDlgC& d) {
         // Closing excludes the other two options, so their boxes are disabled as soon as a closed
         // skin is loaded, without a click.
         return !Enabled(d, 100, Skin::kNoTwist) && !Enabled(d, 100, Skin::kArcLength) && state(d, Skin::kClosed) == 1;
       },
       [&] { return closed->data.S2 == 2; }, {}},
      {"opening a closed skin", {closed}, {Skin::kClosed}, {},
       [&](zolEntEditDlgC& d) { return Enabled(d, 100, Skin::kNoTwist); }, [&] { return closed->data.S2 == 0; },
       {closed}},
      {"differing drafts merge: the fields are empty", {drafted, plain}, {}, {},
       [&](zolEntEditDlgC& d) { return Text(d, 100, Skin::kStartAngle).empty() && state(d, Skin::kDraft) == -1; },
       [&] { return drafted->data.params[4] == 370 && plain->data.params[4] == 0; }, {}},
      {"a typed end angle reaches only the drafted skin", {drafted, plain}, {}, {{Skin::kEndAngle, "25"}}, nullptr,
       [&] { return drafted->data.params[5] == 385 && drafted->data.params[4] == 370 && plain->data.params[5] == 0; },
       {drafted}},
      {"drafts turned on with start angle 10", {plain}, {Skin::kDraft}, {{Skin::kStartAngle, "10"}},
       [&](zolEntEditDlgC& d) { return Enabled(d, 100, Skin::kStartAngle); },
       [&] { return plain->data.params[4] == 370 && plain->data.params[5] == 360 && plain->data.xDir.x == 1; },
       {plain}},
      {"drafts turned off keep the magnitudes", {drafted}, {Skin::kDraft}, {},
       [&](zolEntEditDlgC& d) { return !Enabled(d, 100, Skin::kStartAngle); },
       [&] {
         // Both angles go to 0, meaning no draft, but the magnitudes 2 and 3 stay and would serve
         // again if drafts were turned on later.
         return drafted->data.params[4] == 0 && drafted->data.params[5] == 0 && drafted->data.xDir.x == 2 &&
                drafted->data.xDir.y == 3;
       },
       {drafted}},
      {"normal to profiles disables the drafts", {drafted}, {Skin::kNormal}, {},
       [&](zolEntEditDlgC& d) { return !Enabled(d, 100, Skin::kDraft) && !Enabled(d, 100, Skin::kStartAngle); },
       [&] { return drafted->data.params[6] == 1 && drafted->data.params[4] == 370; }, {drafted}},
      {"guided skins: no closed box, no arc length written", {guided}, {Skin::kArcLength}, {},
       [&](zolEntEditDlgC& d) { return !plat::IsWindowVisible(Field(d, 100, Skin::kClosed)->GetSysObj()); },
       [&] { return guided->data.params[0] == 1 && guided->data.S2 == 0; }, {}},
      {"a guided skin is never closed", {guided, plain}, {Skin::kClosed}, {},
       nullptr, [&] { return guided->data.S2 == 0 && plain->data.S2 == 2; }, {plain}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    restore();
    zolEntEditDlgC& d = Open(k.picked);
    // Clicks come before typing, because the draft angle fields are enabled by the draft box.
    for (std::int32_t id : k.clicks) click(d, id);
    for (const Typed& t : k.typed) Type(d, 100, t.field, t.text);
    // Calling an empty std::function throws, so cases without a look at the dialog are left out
    // here.
    if (k.shown) {
      EXPECT_TRUE(k.shown(d));
    }
    ApplyPage(d, 100);
    EXPECT_TRUE(k.stored());
    for (EntData* e : k.picked) {
      const bool marked = std::find(k.marked.begin(), k.marked.end(), e) != k.marked.end();
      EXPECT_EQ(e->Header.OutOfDate != 0, marked);
    }
    // On this page a step is left exactly when a solid was marked, so the expected number follows
    // from the marked list.
    EXPECT_EQ(undo_.CountUndoGroups(), k.marked.empty() ? 0 : 1);
  }
}

// Deformed solids: pressures 1 and 3, stretch weights 10 and 20, refinement 20 and
// differing options; a fake builder stands for the kernel's deformation.
class EntEditDeformPageTest : public EntEditFeaturePagesTest {
 protected:
  // The base class has to be set up first, since it creates the list and saves the rebuild table.
  // No TearDown is needed here: the base class puts the saved table back, and the fake builder
  // goes with it.
  void SetUp() override {
    EntEditFeaturePagesTest::SetUp();
    deform1_ = Feature(244);
    deform2_ = Feature(244);
    RestoreDeforms();
    gFails = false;
    gBuilt = 0;
    // The builder in place is kept before it is replaced, so that solids of other subtypes are
    // still built by it.
    gNext = SolidRebuildGroupsTable().modified;
    // The table holds a plain function pointer, so this lambda cannot capture the fixture. That is
    // why the flag, the counter and the earlier builder are static members, and why SetUp resets
    // the first two.
    SolidRebuildGroupsTable().modified = [](SolidClass* s) -> short {
      if (s->Header.SubType != 244) return gNext ? gNext(s) : -1;
      ++gBuilt;
      // The builder's answer is 1 for a finished solid and 0 for a failure, which the dialog has
      // to turn into a message and an undo.
      return gFails ? 0 : 1;
    };
  }
  void RestoreDeforms() {
    Restore();
    for (SolidClass* k : {deform1_, deform2_}) {
      // Pressure, stretch weight and bend weight, in this order. The bend weight of 100 and the
      // refinement of 20 stay the same for both solids, so these fields show a number, while those
      // changed below are mixed.
      k->data.params = {1, 10, 100};
      k->data.S3 = 20;
    }
    deform2_->data.params[0] = 3;
    deform2_->data.params[1] = 20;
    deform1_->data.S2 = deform1_->data.S4 = 0;
    // S2 and S4 together hold the chosen option. The two solids differ in both, so no single
    // button describes the pair.
    deform2_->data.S2 = 5;
    deform2_->data.S4 = 3;
    deform1_->Header.OutOfDate = deform2_->Header.OutOfDate = 0;
  }
  // The new value travels in the event alone, and the slider itself is not moved. A test can
  // therefore see whether the page moves the slider on its own.
  void Slide(zolEntEditDlgC& d, std::int32_t id, double value) {
    zolEventSlider moved(SLIDER_VALCHANGE);
    moved.value = value;
    d.DispatchEvent(id, &moved);
  }
  // Sends the click without setting the button's state, so the page has to take the choice from
  // the id of the event.
  void Pick(zolEntEditDlgC& d, std::int32_t id) {
    zolEvent click(RADIO_CLICKED, kGroupRadioBtn, nullptr);
    d.DispatchEvent(id, &click);
  }
  static inline bool gFails = false;
  static inline int gBuilt = 0;
  static inline SolidRebuildGroupFn gNext = nullptr;
  SolidClass *deform1_ = nullptr, *deform2_ = nullptr;
};

TEST_F(EntEditDeformPageTest, FieldsAndSlidersMoveEachOther) {
  using Deform = zolSolDeformEditPage;
  zolEntEditDlgC& d = Open({deform1_, deform2_});
  auto* stretchSlider = dynamic_cast<zolSliderControl*>(Field(d, 70, Deform::kStretchSlider));
  auto* bendSlider = dynamic_cast<zolSliderControl*>(Field(d, 70, Deform::kBendSlider));
  ASSERT_NE(stretchSlider, nullptr);
  ASSERT_NE(bendSlider, nullptr);
  double v = -1;
  stretchSlider->GetValue(&v);
  EXPECT_EQ(v, 0) << "mixed weights leave the slider at 0";
  EXPECT_EQ(Text(d, 70, Deform::kStretch), "");
  bendSlider->GetValue(&v);
  EXPECT_EQ(v, 100);
  // The value goes from the slider to the field. The slider still stands at 0, and the check below
  // shows that filling the field does not come back to it as a typed change would.
  Slide(d, Deform::kStretchSlider, 37);
  EXPECT_NEAR(Shown(d, 70, Deform::kStretch), 37, 1e-9);
  stretchSlider->GetValue(&v);
  EXPECT_EQ(v, 0) << "the field it set does not move the slider back";
  // The other direction: typed text moves the slider from 100 to 20.
  Type(d, 70, Deform::kBend, "20");
  bendSlider->GetValue(&v);
  EXPECT_EQ(v, 20);
  // The stretch weight was mixed, 10 and 20, and now reaches both solids as 37: a value set by a
  // slider counts as typed.
  ApplyPage(d, 70);
  EXPECT_EQ(deform1_->data.params[1], 37);
  EXPECT_EQ(deform2_->data.params[1], 37);
  EXPECT_EQ(deform1_->data.params[2], 20);
}

TEST_F(EntEditDeformPageTest, TypedValuesAreStoredOrRefused) {
  using Deform = zolSolDeformEditPage;
  struct Typed {
    std::int32_t field;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::vector<Typed> typed;
    std::int32_t option;  // button picked; 0 none
    std::function<bool()> stored;
    std::vector<SolidClass*> marked;
    // The texts expected, with the negative number message before the refinement one, in the order
    // in which the loop below collects them.
    std::vector<std::uint32_t> boxes;
  };
  // A refused field keeps its old value but does not hold up the others: with a bend weight of -5
  // the pressure of 4 is still stored. A refinement is cut and not rounded, 12.9 to 12, and 40000
  // is refused because a signed 16-bit number ends at 32767. Choosing the button that a stored
  // pair already loads as leaves the pair alone, so (5, 3) is not rewritten.
  const std::vector<Case> cases = {
      {"mixed weights left empty", {deform1_, deform2_}, {{Deform::kPressure, "2"}}, 0,
       [&] {
         return deform1_->data.params[1] == 10 && deform2_->data.params[1] == 20 && deform2_->data.params[0] == 2;
       },
       {deform1_, deform2_}, {}},
      {"only a differing pressure marks", {deform1_, deform2_}, {{Deform::kPressure, "3"}}, 0,
       [&] { return deform1_->data.params[0] == 3 && deform2_->data.params[0] == 3; }, {deform1_}, {}},
      {"a negative weight is refused", {deform1_}, {{Deform::kBend, "-5"}, {Deform::kPressure, "4"}}, 0,
       [&] { return deform1_->data.params[2] == 100 && deform1_->data.params[0] == 4; }, {deform1_},
       {Deform::kTextNegative}},
      {"a refinement of 12.9 is 12", {deform1_}, {{Deform::kRefinement, "12.9"}}, 0,
       [&] { return deform1_->data.S3 == 12; }, {deform1_}, {}},
      {"a negative refinement is refused", {deform1_}, {{Deform::kRefinement, "-3"}}, 0,
       [&] { return deform1_->data.S3 == 20; }, {}, {Deform::kTextRefinement}},
      {"a refinement past 16 bits is refused", {deform1_}, {{Deform::kRefinement, "40000"}}, 0,
       [&] { return deform1_->data.S3 == 20; }, {}, {Deform::kTextRefinement}},
      {"differing options, no click: kept", {deform1_, deform2_}, {{Deform::kRefinement, "20"}}, 0,
       [&] { return deform1_->data.S2 == 0 && deform2_->data.S2 == 5 && deform2_->data.S4 == 3; }, {}, {}},
      {"button 3214 gives both (0, 2)", {deform1_, deform2_}, {}, 3214,
       [&] {
         // Both shorts are written on both solids, so the 5 and 3 of the second one are replaced
         // together.
         return deform1_->data.S2 == 0 && deform1_->data.S4 == 2 && deform2_->data.S2 == 0 && deform2_->data.S4 == 2;
       },
       {deform1_, deform2_}, {}},
      {"(5, 3) loads as 3212: choosing it again is no change", {deform2_}, {}, 3212,
       [&] { return deform2_->data.S2 == 5 && deform2_->data.S4 == 3; }, {}, {}},
      {"choosing 3215 writes (0, 3)", {deform2_}, {}, 3215,
       [&] { return deform2_->data.S2 == 0 && deform2_->data.S4 == 3; }, {deform2_}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RestoreDeforms();
    zolEntEditDlgC& d = Open(k.picked);
    for (const Typed& t : k.typed) Type(d, 70, t.field, t.text);
    if (k.option) Pick(d, k.option);
    ApplyPage(d, 70);
    EXPECT_TRUE(k.stored());
    for (EntData* e : k.picked) {
      const bool marked = std::find(k.marked.begin(), k.marked.end(), e) != k.marked.end();
      EXPECT_EQ(e->Header.OutOfDate != 0, marked) << (e == deform1_ ? "solid 1" : "solid 2");
    }
    // Built from counts in a fixed order of texts, so it tells which messages were shown and how
    // often, but not which came first.
    std::vector<std::uint32_t> shown;
    for (std::uint32_t id : {Deform::kTextNegative, Deform::kTextRefinement})
      for (std::size_t n = BoxesWith(id); n > 0; --n) shown.push_back(id);
    EXPECT_EQ(shown, k.boxes);
  }
}

TEST_F(EntEditDeformPageTest, ARefusedRebuildTakesTheApplyBack) {
  using Deform = zolSolDeformEditPage;
  // The same edit runs twice with the builder's answer as the only difference, so the kept 30 and
  // the restored 10 come from the rebuild's result alone.
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the builder fails" : "the builder succeeds");
    RestoreDeforms();
    gFails = fails;
    gBuilt = 0;
    zolEntEditDlgC& d = Open({deform1_});
    Type(d, 70, Deform::kStretch, "30");
    // Pressed in the dialog and not applied page by page, because taking a failed step back is the
    // dialog's work.
    Press(d, zolEntEditDlgC::kApplyButton);
    // A drawing window left by an earlier test draws the solid again, which
    // may build it once more.
    EXPECT_GE(gBuilt, 1);
    EXPECT_EQ(deform1_->data.params[1], fails ? 10 : 30);
    EXPECT_EQ(BoxesWith(1627), fails ? 1u : 0u);
  }
}

// Stored pairs of (second short, fourth short) and the buttons they load
// as; a pair outside the table loads as the first button.
TEST(DeformOptions, StoredPairsLoadAsTheirButtons) {
  struct Case {
    std::int16_t second, fourth;
    std::int32_t button;
  };
  // Any second short other than 0 loads as 3212, whatever the fourth one is: (1, 0), (5, 3) and
  // (-2, 0) all do. With a second short of 0 the fourth one decides: 0 gives 3211, 1 gives 3213
  // and 4 gives 3216. The values 7 and -1 have no button and fall back to 3211.
  const Case cases[] = {{0, 0, 3211}, {1, 0, 3212}, {5, 3, 3212}, {0, 1, 3213}, {0, 4, 3216},
                        {0, 7, 3211},  {0, -1, 3211}, {-2, 0, 3212}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.second) + ", " + std::to_string(k.fourth));
    EXPECT_EQ(zolSolDeformEditPage::OptionOf(k.second, k.fourth), k.button);
  }
  // Goes the other way for all six buttons. Several pairs can load as one button, so what has to
  // hold is that the pair written for a button loads as that button again.
  for (std::int32_t button = 3211; button <= 3216; ++button) {
    // The start values are no pair of the table, so a short left unwritten does not pass for a
    // written 0.
    std::int16_t second = -9, fourth = -9;
    zolSolDeformEditPage::PairOf(button, &second, &fourth);
    EXPECT_EQ(zolSolDeformEditPage::OptionOf(second, fourth), button) << "written as it loads";
  }
}

}  // namespace
