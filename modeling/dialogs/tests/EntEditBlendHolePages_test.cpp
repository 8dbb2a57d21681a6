// The blend pages that hold one or two values for the whole blend, and the
// hole page: what a selection shows, what typed or chosen values store, and
// how many undo steps an Apply leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SelectSet.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/solids/HoleClass.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditBlendEdgePage.h"
#include "dialogs/EntEditBlendValuePage.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditHolePage.h"
#include "dialogs/EntEditShellPage.h"
#include "dialogs/EntEditSlabPage.h"
#include "display/view/ColorPalette.h"
#include "base/tests/staged_strings.h"
#include "plat/message_box.h"
#include "plat/test.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "undo/UndoManager.h"

namespace {

// Exact comparison, without a tolerance: the vertex test uses it to prove that a point which must
// stay was not even moved by a rounding error, and that a typed 3 is stored as exactly 3.
bool SamePoint(const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

using One = zolSolBlend1ValueEditPage;
using Two = zolSolBlend2ValueEditPage;
using Hole = zolSolHoleEditPage;
using Slab = zolSolSlabEditPage;
using Shell = zolSolShellEditPage;
using EdgeBlend = zolSolBlendMultiEdgeEditPage;

// Runs the real edit dialog against a private context, entity list, undo manager and selection,
// which replace the program's global ones for the length of a test. A test builds solids with Add
// or a Make function, shows them with Open, edits with Type or Choose, and stores with ApplyPage.
class EntEditBlendHolePagesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    // The globals are saved before they are replaced, so that TearDown can put back what stood
    // there. gUndo is the exception: it is not saved, and TearDown sets it to null.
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
    // Message boxes are answered at once, since a real one would wait for a user and hang the
    // test. Their texts collect in boxes_, where a test can compare them.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    // This second kind of box is recorded as text and title joined by a bar, unlike the plain text
    // above. The slab test relies on the title to tell a refused angle from a refused height.
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(text) + "|" + title);
      return 1;
    });
  }
  void TearDown() override {
    // The dialog closes first, while the globals still point at this fixture's objects, because
    // its pages may reach for the selection and the solids on their way out.
    EntEditDlgCommand(0);
    SetMessageBoxDlgAnswerer(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
    // The selection lets go of its entities before DeleteAll removes them, so that it holds no
    // pointers to entities that are gone.
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }

  // The entity joins the fixture's list and goes with it in TearDown, so a test does not delete
  // what it adds.
  template <class T>
  T* Add(T* entity) {
    list_.Append(entity);
    // Cleared after the append, so that a non-zero OutOfDate later on can be put down to the page
    // under test.
    entity->Header.OutOfDate = 0;
    return entity;
  }
  // A blend solid of a subtype and mode with its first value.
  SolidClass* Blend(std::uint8_t subtype, std::int16_t s1, double first, double second = 0) {
    // Subtype and S1 together steer which kind of blend this is: 235 with S1 at 4 gets the
    // two-value page once it has a record, 235 with S1 at 0 gets the edge page. The two values go
    // to params[0] and params[1].
    auto* s = Add(new SolidClass);
    s->Header.SetSubType(subtype);
    s->data.S1 = s1;
    s->data.params[0] = first;
    s->data.params[1] = second;
    return s;
  }
  zolEntEditDlgC& Open(const std::vector<EntData*>& entities) {
    // The old selection is dropped first, so that the dialog sees exactly the entities passed in.
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
    // The dialog is opened once and then reused, so a second Open in the same test also checks
    // that the pages move from one selection to the next. References and page pointers taken
    // earlier stay in use across such calls.
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    // Reloads the pages from the selection. Without it a dialog that was already open could still
    // show values read before the test reset the solid's data.
    RefreshEntEditDlg(0);
    return *GetEntEditDlg();
  }
  // The tabs of the kinds' pages: the display page (24), which stands beside
  // every solid's pages, is left out (its own tests look at it).
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages())
      if (p->GetId() != 24) ids.push_back(p->GetId());
    return ids;
  }
  static zolEntEditCtlPage* PageOf(zolEntEditDlgC& d, std::int32_t id) {
    // Searches Pages() and not TabbedPages(), so a page can be found by id whether or not it has a
    // tab at the moment.
    for (zolEntEditCtlPage* p : d.Pages())
      if (p->GetId() == id) return p;
    return nullptr;
  }
  static zolControl* Field(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    // Answers null both for an unknown page and for an unknown control, and leaves the check to
    // the caller.
    zolEntEditCtlPage* p = PageOf(d, page);
    return p ? p->FindControlById(id) : nullptr;
  }
  static std::string Text(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    // The buffer starts zeroed, so a control that is not found reads as an empty string.
    char text[256] = {};
    if (zolControl* c = Field(d, page, id)) c->GetText(text, sizeof text);
    return text;
  }
  static void Type(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, const char* text) {
    zolControl* c = Field(d, page, id);
    // A fatal assertion leaves only this helper, not the test that called it; the test goes on and
    // fails again at its own checks.
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text));
    // Lets the pending window messages run, so that the page has heard of the new text before the
    // next step of the test.
    uitest::Drain();
  }
  // The user picks the list item with the data; the page hears of it.
  static void Choose(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, std::int32_t data) {
    auto* list = dynamic_cast<zolBaseListControl*>(Field(d, page, id));
    ASSERT_NE(list, nullptr) << id;
    std::int32_t index = -1;
    ASSERT_TRUE(list->FindItemData(data, &index)) << id << " " << data;
    // The change event is built by hand and given straight to the page's handler. The handled flag
    // checked afterwards shows that the page knows this control and did not pass the event by.
    zolEvent change(LIST_SELCHANGE, kGroupList, list);
    PageOf(d, page)->HandleEvent(id, &change);
    EXPECT_TRUE(change.handled);
  }
  static std::vector<std::int32_t> ItemData(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    auto* list = dynamic_cast<zolBaseListControl*>(Field(d, page, id));
    std::vector<std::int32_t> data;
    std::int32_t v = 0;
    // Reads items until the list refuses an index, so no count is needed. A missing list gives an
    // empty vector.
    for (int i = 0; list && list->GetItemData(i, &v); ++i) data.push_back(v);
    return data;
  }
  static std::int32_t SelectedData(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    auto* list = dynamic_cast<zolBaseListControl*>(Field(d, page, id));
    std::int32_t v = -1, index = -1;
    // The answer -1 covers both a missing list and a list without a selection; the item data used
    // in these tests are 0 and above.
    return list && list->GetSelectedData(&v, &index) ? v : -1;
  }
  // Applies one page inside an undo group, as the dialog does, without the
  // rebuild (the solids here have no bodies); answers the undo steps left.
  int ApplyPage(zolEntEditDlgC& d, std::int32_t page) {
    // Earlier steps are thrown away, so the count at the end belongs to this one Apply. A group in
    // which the page recorded nothing counts as 0 steps, and that is how the tests prove that an
    // untouched page leaves no undo step.
    undo_.ClearAll();
    EXPECT_TRUE(undo_.BeginGroup("test", 1));
    PageOf(d, page)->ApplyChanges();
    undo_.CloseGroup();
    return undo_.CountUndoGroups();
  }

  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  // The boxes shown so far, in order: plain text from the one kind, text and title with a bar
  // between from the other.
  std::vector<std::string> boxes_;
};

// Page 58 holds one value, 57 two values, 34 the edge blends and 36 the hole; 10 stands in every
// row. A kind page appears when it fits the whole selection, so mixing a round with a linear blend
// leaves just 10.
TEST_F(EntEditBlendHolePagesTest, EachBlendKindShowsItsPage) {
  SolidClass* round = Blend(222, 0, 0.5);      // 0x100004
  SolidClass* variable = Blend(236, 1, 0.25);  // 0x100008
  SolidClass* linear = Blend(235, 4, 0.5, 1.0);
  // This record is what earns the two-value page: the blend below has the same subtype, mode and
  // values but no record, and alone it gets no page of its own. Selected together, one blend with
  // a record is enough for page 57.
  linear->SetChamferParams(7, 1, 2, 0.5, 1.0, 0);
  SolidClass* bare = Blend(235, 4, 0.5, 1.0);  // 0x100 without records
  SolidClass* edgeBlend = Blend(235, 0, 0.5);  // 0xd00001, edge by edge
  auto* hole = Add(new HoleClass(212, 0, 0));
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::vector<std::int32_t> tabs;
  };
  const std::vector<Case> cases = {
      {"two one-value kinds", {round, variable}, {58, 10}},
      {"a linear blend", {linear}, {57, 10}},
      {"a linear blend without records", {bare}, {10}},
      {"a linear blend with one without records", {linear, bare}, {57, 10}},
      {"an edge-by-edge blend", {edgeBlend}, {34, 10}},
      {"a one-value with a linear blend", {round, linear}, {10}},
      {"a hole", {hole}, {36, 10}},
      {"a hole with a blend", {hole, round}, {10}},
  };
  // The dialog stays open from row to row, so each row also checks that the tabs of the row before
  // have gone.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(TabIds(Open(k.picked)), k.tabs);
  }
}

TEST_F(EntEditBlendHolePagesTest, OneValueTypedGoesToEveryBlend) {
  SolidClass* a = Blend(222, 0, 0.5);
  SolidClass* b = Blend(221, 0, 0.75);
  // The numbers a and b are the values expected after Apply. Blend b is checked even in rows that
  // select only a, where it has to keep its 0.75.
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    const char* typed;  // null: untouched
    double a, b;
    int undoSteps;
  };
  // Typed text is evaluated before it is stored, so 0.1*2 arrives as 0.2. Text that gives the
  // value already held, as 0.5 over 0.5, counts as no change and leaves no undo step.
  const std::vector<Case> cases = {
      {"mixed, untouched", {a, b}, nullptr, 0.5, 0.75, 0},
      {"mixed, typed", {a, b}, "0.3", 0.3, 0.3, 1},
      {"retyped as shown", {a}, "0.5", 0.5, 0.75, 0},
      {"an expression", {a}, "0.1*2", 0.2, 0.75, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The same two blends serve every row, so the values and marks written by the row before are
    // put back first.
    a->data.params[0] = 0.5;
    b->data.params[0] = 0.75;
    a->Header.OutOfDate = b->Header.OutOfDate = 0;
    zolEntEditDlgC& d = Open(k.picked);
    // Two different values, 0.5 and 0.75, cannot share one field, so it is shown empty. An empty
    // field that stays untouched means "leave each as it is", which the first row checks.
    if (k.picked.size() == 2) {
      EXPECT_EQ(Text(d, 58, One::kValue), "");
    }
    if (k.typed) Type(d, 58, One::kValue, k.typed);
    EXPECT_EQ(ApplyPage(d, 58), k.undoSteps);
    EXPECT_DOUBLE_EQ(a->data.params[0], k.a);
    EXPECT_DOUBLE_EQ(b->data.params[0], k.b);
    const bool written = k.undoSteps > 0;
    EXPECT_EQ(a->Header.OutOfDate != 0, written);
    // Blend b may be marked for a rebuild only if it was in the selection and something was
    // written.
    EXPECT_EQ(b->Header.OutOfDate != 0, written && k.picked.size() == 2);
  }
}

TEST_F(EntEditBlendHolePagesTest, TwoValueWritesTheChangedValueIntoEveryRecord) {
  SolidClass* a = Blend(235, 4, 0.5, 1.0);
  SolidClass* b = Blend(235, 4, 0.4, 2.0);
  // Reads the two values of one record and passes null for the parts it does not need. The faces
  // and the chain flag are read separately at the end of the loop.
  auto record = [](SolidClass* s, std::int32_t id) {
    double v1 = 0, v2 = 0;
    s->GetChamferParams(id, nullptr, nullptr, &v1, &v2, nullptr);
    return std::make_pair(v1, v2);
  };
  using Pair = std::pair<double, double>;
  // Values are expected in two places: in the solid's own params and in each of its records. Blend
  // a has two records, so that a value written to every record can be told from one written to a
  // single record.
  struct Case {
    const char* what;
    std::int32_t field;
    const char* typed;
    Pair aSolid, aRecord7, aRecord8, bSolid, bRecord;
    bool aMarked, bMarked;
  };
  // In the second row 0.5 is typed and a already holds it in params[0], so a is skipped whole: its
  // record 8 keeps 0.25 although that differs. Blend b goes from 0.4 to 0.5 in its params and in
  // record 9. The third row is the mirror image, with b skipped and both records of a set to 0.4.
  const std::vector<Case> cases = {
      {"value 2 only: every value 1 stays", Two::kValue2, "3", {0.5, 3}, {0.5, 3}, {0.25, 3}, {0.4, 3}, {0.4, 3},
       true, true},
      {"a blend that holds the typed value is recorded, not rewritten", Two::kValue1, "0.5", {0.5, 1}, {0.5, 1},
       {0.25, 1.5}, {0.5, 2}, {0.5, 2}, false, true},
      {"value 1 goes into each record, value 2 kept per record", Two::kValue1, "0.4", {0.4, 1}, {0.4, 1},
       {0.4, 1.5}, {0.4, 2}, {0.4, 2}, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    a->data.params[0] = 0.5;
    a->data.params[1] = 1.0;
    b->data.params[0] = 0.4;
    b->data.params[1] = 2.0;
    // The old records go before the new ones are set, so that each row starts with records 7, 8
    // and 9 and nothing left over.
    a->data.features.clear();
    b->data.features.clear();
    a->SetChamferParams(7, 1, 2, 0.5, 1.0, 0);
    // Record 8 differs from the solid's own values on purpose. If the page copied both params into
    // every record, its 1.5 would turn into 1.0 and the row that types value 1 would fail.
    a->SetChamferParams(8, 3, 4, 0.25, 1.5, 1);
    b->SetChamferParams(9, 1, 2, 0.4, 2.0, 0);
    a->Header.OutOfDate = b->Header.OutOfDate = 0;
    zolEntEditDlgC& d = Open({a, b});
    // The blends differ in both values, 0.5 against 0.4 and 1.0 against 2.0, so both fields start
    // empty. The field that is not typed into must then leave its values alone.
    EXPECT_EQ(Text(d, 57, Two::kValue1), "");
    EXPECT_EQ(Text(d, 57, Two::kValue2), "");
    Type(d, 57, k.field, k.typed);
    // Both solids are recorded, even one left as it was.
    EXPECT_EQ(ApplyPage(d, 57), 1);
    EXPECT_EQ(Pair(a->data.params[0], a->data.params[1]), k.aSolid);
    EXPECT_EQ(record(a, 7), k.aRecord7);
    EXPECT_EQ(record(a, 8), k.aRecord8);
    EXPECT_EQ(Pair(b->data.params[0], b->data.params[1]), k.bSolid);
    EXPECT_EQ(record(b, 9), k.bRecord);
    EXPECT_EQ(a->Header.OutOfDate != 0, k.aMarked);
    EXPECT_EQ(b->Header.OutOfDate != 0, k.bMarked);
    // Rewriting the values of a record must not lose the rest of it: its two faces and its chain
    // flag have to come back as they were set.
    std::int32_t f1 = 0, f2 = 0;
    std::int16_t chain = 0;
    a->GetChamferParams(8, &f1, &f2, nullptr, nullptr, &chain);
    EXPECT_EQ(f1, 3);
    EXPECT_EQ(f2, 4);
    EXPECT_EQ(chain, 1);
  }
}


// A hole as a file gives it back: a plain solid of a hole form.
SolidClass* MakeHole(EntListClass& list, std::uint8_t form, std::int16_t extent, std::int16_t offsetFlag) {
  // The lengths and diameters are all different, so a value shown in the wrong field or stored in
  // the wrong place gives a wrong number instead of passing by chance.
  auto* s = new SolidClass;
  list.Append(s);
  s->Header.SetSubType(form);
  s->Header.OutOfDate = 0;
  // HoleFields works on the solid's own data, so these setters write straight into the solid. The
  // tests later read the results back through a new HoleFields on the same data.
  HoleFields h(s->data);
  h.SetDiameter(1.0, false);
  h.SetDepth(2.0, false);
  h.SetAngle2(5, false);
  h.SetDiameter2(1.6, false);
  h.SetLength4(0.3, false);
  h.SetLength7(0.7, false);
  h.SetLength8(0.9, false);
  h.SetOption2(extent);
  h.SetSwitch(offsetFlag);
  return s;
}

TEST_F(EntEditBlendHolePagesTest, AChosenFormFillsTheRecessAndApplyTurnsTheHole) {
  // One pick by the user: the id of the list control and the item data to look for, not the
  // position in the list.
  struct Choice {
    std::int32_t list, data;
  };
  struct Case {
    const char* what;
    std::uint8_t form;
    std::vector<Choice> choices;
    std::string recessDiameter, recess;  // as shown
    std::uint8_t storedForm;
    double storedDiameter2, storedRecess;  // radius of the recess; depth or angle
    int undoSteps;
  };
  // With a diameter of 1.0 and a depth of 2.0 the suggested recess is 1.1 * 1.0 = 1.10 wide,
  // stored as the radius 0.55, and 0.2 * 2.0 = 0.40 deep. Going to countersunk and back ends at
  // the stored state, so no undo step is left. Turning to plain empties the fields, yet the stored
  // 0.8 and 0.3 stay in the data.
  const std::vector<Case> cases = {
      {"plain to countersunk: 1.1 times the diameter, 45 degrees", Hole::kPlain, {{Hole::kKind, Hole::kCountersunk}},
       "1.10", "45.0", Hole::kCountersunk, 0.55, 45, 1},
      {"plain to counterbored: 0.2 times the depth", Hole::kPlain, {{Hole::kKind, Hole::kCounterbored}}, "1.10",
       "0.40", Hole::kCounterbored, 0.55, 0.4, 1},
      {"counterbored to countersunk keeps its recess diameter", Hole::kCounterbored,
       {{Hole::kKind, Hole::kCountersunk}}, "1.60", "45.0", Hole::kCountersunk, 0.8, 45, 1},
      {"and back before Apply shows its own depth", Hole::kCounterbored,
       {{Hole::kKind, Hole::kCountersunk}, {Hole::kKind, Hole::kCounterbored}}, "1.60", "0.30", Hole::kCounterbored,
       0.8, 0.3, 0},
      {"counterbored to plain empties the recess", Hole::kCounterbored, {{Hole::kKind, Hole::kPlain}}, "", "",
       Hole::kPlain, 0.8, 0.3, 1},
      {"nothing chosen changes nothing", Hole::kCountersunk, {}, "1.60", "", Hole::kCountersunk, 0.8, 0.3, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each row gets a new hole, because Apply changes the form itself. The holes of earlier rows
    // stay in the list but are no longer selected.
    SolidClass* hole = MakeHole(list_, k.form, 0, 0);
    if (k.form == Hole::kCountersunk) HoleFields(hole->data).SetAngle4(0.3, false);
    zolEntEditDlgC& d = Open({hole});
    for (const Choice& c : k.choices) Choose(d, 36, c.list, c.data);
    EXPECT_EQ(Text(d, 36, Hole::kRecessDiameter), k.recessDiameter);
    // The recess text is not compared when a countersunk hole is opened and nothing is chosen, so
    // the empty string in that row is no expectation.
    if (k.form != Hole::kCountersunk || !k.choices.empty()) {
      EXPECT_EQ(Text(d, 36, Hole::kRecess), k.recess);
    }
    EXPECT_EQ(ApplyPage(d, 36), k.undoSteps);
    EXPECT_EQ(hole->Header.SubType, k.storedForm);
    HoleFields h(hole->data);
    EXPECT_DOUBLE_EQ(h.GetDiameter2(false) / 2, k.storedDiameter2);
    // The same slot, params[4], holds the angle of a countersunk hole and the depth of a
    // counterbored one. Changing the form therefore has to replace its content, for example 0.3 by
    // 45.
    EXPECT_DOUBLE_EQ(hole->data.params[4], k.storedRecess);
    EXPECT_EQ(hole->Header.OutOfDate != 0, k.undoSteps > 0);
  }
}

// The extent list, the offset flag and the depth rows follow each other; the
// third entry of the short list is mode 3 however it was reached.
TEST_F(EntEditBlendHolePagesTest, ExtentModesAndTheOffsetFlag) {
  using Items = std::vector<std::int32_t>;
  struct Choice {
    std::int32_t list, data;
  };
  // The items and the selected data describe the list as shown before Apply; the stored values are
  // read from the hole after it.
  struct Case {
    const char* what;
    std::int16_t extent, offsetFlag;
    std::vector<Choice> choices;
    Items items;
    std::int32_t selected;
    std::int16_t storedExtent, storedFlag;
    int undoSteps;
  };
  // Item data 2 has two meanings. With the offset set the list has three entries and the third
  // stores mode 3; without it there are four entries, and 2 and 3 store themselves. Setting and
  // clearing the flag must carry mode 3 to item 2 and back to item 3, so the third row ends with
  // nothing changed.
  const std::vector<Case> cases = {
      {"offset set: three entries, mode 3 on the third", 3, 1, {}, {0, 1, 2}, 2, 3, 1, 0},
      {"offset set on: the list shortens, mode 3 kept", 3, 0, {{Hole::kOffsetFlag, 1}}, {0, 1, 2}, 2, 3, 1, 1},
      {"offset set on and off again: mode 3, nothing changed", 3, 0, {{Hole::kOffsetFlag, 1}, {Hole::kOffsetFlag, 0}},
       {0, 1, 2, 3}, 3, 3, 0, 0},
      {"offset cleared: the third entry comes back as mode 3", 3, 1, {{Hole::kOffsetFlag, 0}}, {0, 1, 2, 3}, 3, 3, 0,
       1},
      {"the third entry chosen with the offset set", 1, 1, {{Hole::kExtent, 2}}, {0, 1, 2}, 2, 3, 1, 1},
      {"up to next without offset", 0, 0, {{Hole::kExtent, 2}}, {0, 1, 2, 3}, 2, 2, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SolidClass* hole = MakeHole(list_, Hole::kPlain, k.extent, k.offsetFlag);
    zolEntEditDlgC& d = Open({hole});
    for (const Choice& c : k.choices) Choose(d, 36, c.list, c.data);
    // The list is compared before Apply, so that it shows what the choices alone have done to it.
    EXPECT_EQ(ItemData(d, 36, Hole::kExtent), k.items);
    EXPECT_EQ(SelectedData(d, 36, Hole::kExtent), k.selected);
    EXPECT_EQ(ApplyPage(d, 36), k.undoSteps);
    HoleFields h(hole->data);
    EXPECT_EQ(h.GetOption2(), k.storedExtent);
    EXPECT_EQ(h.GetSwitch(), k.storedFlag);
  }
}

TEST_F(EntEditBlendHolePagesTest, HoleValuesAreWrittenOnlyWhereTyped) {
  // The offset flag is set here, so the offset field starts filled with its 0.7.
  SolidClass* hole = MakeHole(list_, Hole::kCounterbored, 0, 1);
  zolEntEditDlgC& d = Open({hole});
  EXPECT_EQ(Text(d, 36, Hole::kDiameter), "1.0");
  EXPECT_EQ(Text(d, 36, Hole::kDepth), "2.0");
  EXPECT_EQ(Text(d, 36, Hole::kOffset), "0.70");
  // Retyped as shown: no undo step, the hole is not rebuilt.
  Type(d, 36, Hole::kDepth, "2.000");
  EXPECT_EQ(ApplyPage(d, 36), 0);
  EXPECT_FALSE(hole->Header.OutOfDate);

  // Three fields are changed before a single Apply, and they have to end up in one undo step
  // together.
  Type(d, 36, Hole::kDiameter, "3");
  Type(d, 36, Hole::kRecess, "0.5");
  Type(d, 36, Hole::kOffset, "0.25");
  EXPECT_EQ(ApplyPage(d, 36), 1);
  HoleFields h(hole->data);
  // The user types a diameter and the solid holds a radius, so 3 is stored as 1.5.
  EXPECT_DOUBLE_EQ(hole->data.params[0], 1.5);
  EXPECT_DOUBLE_EQ(h.GetLength4(false), 0.5);
  EXPECT_DOUBLE_EQ(h.GetLength7(false), 0.25);
  // The depth was not typed into this time and must keep its 2.0 beside the three new values.
  EXPECT_DOUBLE_EQ(h.GetDepth(false), 2.0);
  EXPECT_TRUE(hole->Header.OutOfDate);

  // A blind extent shows the depth; any other empties and disables it.
  Open({hole});
  Choose(d, 36, Hole::kExtent, 1);
  EXPECT_EQ(Text(d, 36, Hole::kDepth), "");
  EXPECT_FALSE(plat::IsWindowEnabled(Field(d, 36, Hole::kDepth)->GetSysObj()));
  // Going back to extent 0 has to bring the 2.0 back, although the field was emptied a moment ago:
  // the page must not take the empty field for a new depth.
  Choose(d, 36, Hole::kExtent, 0);
  EXPECT_EQ(Text(d, 36, Hole::kDepth), "2.0");
  EXPECT_TRUE(plat::IsWindowEnabled(Field(d, 36, Hole::kDepth)->GetSysObj()));
  Choose(d, 36, Hole::kOffsetFlag, 0);
  EXPECT_EQ(Text(d, 36, Hole::kOffset), "");
  EXPECT_FALSE(plat::IsWindowEnabled(Field(d, 36, Hole::kOffset)->GetSysObj()));
}


SolidClass* MakeSlab(EntListClass& list, double height, double angle) {
  // A square with sides of 2, given as four corners. The slab itself ends up with five definition
  // points, the fifth repeating the first to close the outline.
  const Pt3D square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  auto* s = new SlabClass(4, square, height, angle);
  list.Append(s);
  s->Header.OutOfDate = 0;
  return s;
}

// Copies out one definition point; for these slabs index 4 is the closing point.
Pt3D PointOf(const SolidClass* s, int i) {
  Pt3D p;
  s->GetPts(&p, i);
  return p;
}

TEST_F(EntEditBlendHolePagesTest, SlabHeightAndAngleAreStoredOrRefused) {
  SolidClass* a = MakeSlab(list_, 1.0, 0);
  SolidClass* b = MakeSlab(list_, 2.0, 10);
  // Both refusals carry the same text and differ only in the title, so the expected strings need
  // both halves.
  const std::string refusedAngle = LanguageText(4652) + "|" + LanguageText(Slab::kTextBadAngleTitle);
  const std::string refusedHeight = LanguageText(4652) + "|" + LanguageText(2388);
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::int32_t field;
    const char* typed;
    double aHeight, aAngle, bHeight, bAngle;
    std::vector<std::string> boxes;
    int undoSteps;
  };
  // A refused value leaves the height and the angle as they were and records no undo step. With
  // two slabs selected, 270 degrees still brings up a single box, not one per slab.
  const std::vector<Case> cases = {
      {"untouched: nothing recorded", {a}, 0, nullptr, 1, 0, 2, 10, {}, 0},
      {"a height over both", {a, b}, Slab::kHeight, "3", 3, 0, 3, 10, {}, 1},
      {"a height below 0.0001 is refused", {a}, Slab::kHeight, "0.00001", 1, 0, 2, 10, {refusedHeight}, 0},
      {"89.9 degrees", {a}, Slab::kAngle, "89.9", 1, 89.9, 2, 10, {}, 1},
      {"a negative angle stays negative", {a, b}, Slab::kAngle, "-5", 1, -5, 2, -5, {}, 1},
      {"90 degrees refused", {a}, Slab::kAngle, "90", 1, 0, 2, 10, {refusedAngle}, 0},
      {"-90 degrees refused", {a}, Slab::kAngle, "-90", 1, 0, 2, 10, {refusedAngle}, 0},
      {"270 degrees refused", {a, b}, Slab::kAngle, "270", 1, 0, 2, 10, {refusedAngle}, 0},
      {"450 degrees refused", {a}, Slab::kAngle, "450", 1, 0, 2, 10, {refusedAngle}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    a->data.params[0] = 1.0;
    a->data.params[1] = 0;
    b->data.params[0] = 2.0;
    b->data.params[1] = 10;
    a->Header.OutOfDate = b->Header.OutOfDate = 0;
    // Boxes from the row before would otherwise be counted against this one.
    boxes_.clear();
    zolEntEditDlgC& d = Open(k.picked);
    if (k.typed) Type(d, 26, k.field, k.typed);
    EXPECT_EQ(ApplyPage(d, 26), k.undoSteps);
    EXPECT_DOUBLE_EQ(a->data.params[0], k.aHeight);
    EXPECT_DOUBLE_EQ(a->data.params[1], k.aAngle);
    EXPECT_DOUBLE_EQ(b->data.params[0], k.bHeight);
    EXPECT_DOUBLE_EQ(b->data.params[1], k.bAngle);
    EXPECT_EQ(boxes_, k.boxes);
    EXPECT_EQ(a->Header.OutOfDate != 0, k.undoSteps > 0);
  }
  // The angle test on its own, at its edges.
  for (double x : {90.0, 270.0, -90.0, 450.0, 90.00009, -269.99995}) EXPECT_TRUE(Slab::AngleRefused(x)) << x;
  // Whole half turns pass this test, 180 and -180 as well as 0, and 89.9 is far enough from 90.
  for (double x : {0.0, 180.0, 89.9, 90.0002, -180.0}) EXPECT_FALSE(Slab::AngleRefused(x)) << x;
}

TEST_F(EntEditBlendHolePagesTest, OneSlabListsItsVerticesAndTwoHideThem) {
  SolidClass* a = MakeSlab(list_, 1.0, 0);
  SolidClass* b = MakeSlab(list_, 2.0, 0);
  // Four corners and the closing point. The list must show 4 lines, because the closing point is
  // not a vertex the user can edit by itself.
  ASSERT_EQ(a->GetNumDefPoints(), 5);
  zolEntEditDlgC& d = Open({a});
  auto* page = dynamic_cast<Slab*>(PageOf(d, 26));
  ASSERT_NE(page, nullptr);
  auto* list = dynamic_cast<zolListControl*>(Field(d, 26, Slab::kVertexList));
  std::int32_t lines = 0;
  list->GetCount(&lines);
  EXPECT_EQ(lines, 4);
  // The first vertex is current as soon as the page is loaded. The index counts from 0 while the
  // caption counts from 1, hence 1 / 4.
  EXPECT_EQ(page->CurrentVertex(), 0);
  EXPECT_EQ(Text(d, 26, Slab::kVertexBox), LanguageText(2375) + " 1 / 4");
  EXPECT_EQ(Text(d, 26, Slab::kX), "0.0");
  // The page is shown before its controls are tested for visibility, since controls on a hidden
  // page would not count as visible.
  page->Activate(1, 0);
  EXPECT_TRUE(plat::IsWindowVisible(list->GetSysObj()));

  Open({a, b});
  EXPECT_TRUE(page->Vertices().empty());
  // Activated once more on purpose: showing the page must not bring back the vertex controls that
  // two slabs have hidden.
  page->Activate(1, 0);
  for (std::int32_t id : {Slab::kVertexList, Slab::kVertexBox, Slab::kX, Slab::kZ, Slab::kXLabel, Slab::kZLabel})
    EXPECT_FALSE(plat::IsWindowVisible(Field(d, 26, id)->GetSysObj())) << id;
}

TEST_F(EntEditBlendHolePagesTest, EditedVerticesMoveTheSlabsPoints) {
  SolidClass* slab = MakeSlab(list_, 1.0, 0);
  // Selects a line and then gives the page the change event, as a click would. The page takes this
  // as leaving the vertex that was current before.
  auto choose = [&](zolEntEditDlgC& d, int line) {
    auto* list = dynamic_cast<zolListControl*>(Field(d, 26, Slab::kVertexList));
    ASSERT_TRUE(list->SetSelection(line));
    zolEvent change(LIST_SELCHANGE, kGroupList, list);
    PageOf(d, 26)->HandleEvent(Slab::kVertexList, &change);
    EXPECT_TRUE(change.handled);
  };
  auto line = [&](zolEntEditDlgC& d, int i) {
    char text[128] = {};
    dynamic_cast<zolListControl*>(Field(d, 26, Slab::kVertexList))->GetItemText(i, text, sizeof text);
    return std::string(text);
  };
  // The x text is the only coordinate edited. The three points are those expected at indexes 0, 1
  // and 4 after Apply.
  struct Case {
    const char* what;
    int vertex;
    const char* x;
    bool leaveByList;  // another vertex chosen before Apply
    Pt3D first, second, closing;
    int undoSteps;
  };
  // The typed x has two ways into the page: choosing another vertex reads it back, and so does
  // Apply if the vertex is still current. Moving vertex 0 to x = -1 must move index 4 too, or the
  // outline would no longer close. A change of 0.0000001 is below 1e-6 and leaves the old 2
  // exactly.
  const std::vector<Case> cases = {
      {"vertex 2 moved, read back on leaving it", 1, "3", true, {0, 0, 0}, {3, 0, 0}, {0, 0, 0}, 1},
      {"vertex 2 moved, read back by Apply", 1, "3", false, {0, 0, 0}, {3, 0, 0}, {0, 0, 0}, 1},
      {"the first vertex takes the closing point along", 0, "-1", false, {-1, 0, 0}, {2, 0, 0}, {-1, 0, 0}, 1},
      {"moved by less than 1e-6: nothing written", 1, "2.0000001", true, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Pt3D square[5] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    // All five points are put back, the closing one included, since a row may have moved it
    // together with the first.
    for (int i = 0; i < 5; ++i) slab->SetPts(i, square[i]);
    slab->Header.OutOfDate = 0;
    zolEntEditDlgC& d = Open({slab});
    choose(d, k.vertex);
    Type(d, 26, Slab::kX, k.x);
    if (k.leaveByList) {
      choose(d, 2);
      // The line of the vertex left shows its edited place.
      if (k.undoSteps) {
        EXPECT_EQ(line(d, k.vertex).substr(0, 4), "3.00");
      }
    }
    EXPECT_EQ(ApplyPage(d, 26), k.undoSteps);
    EXPECT_TRUE(SamePoint(PointOf(slab, 0), k.first));
    EXPECT_TRUE(SamePoint(PointOf(slab, 1), k.second));
    EXPECT_TRUE(SamePoint(PointOf(slab, 4), k.closing));
    EXPECT_EQ(slab->Header.OutOfDate != 0, k.undoSteps > 0);
  }
}


// A shell of a parent with seven faces: 7, 12 and 40 (open) have records of
// their own, the others use the default 0.1.
class ShellPageTest : public EntEditBlendHolePagesTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, because Add needs its entity list.
    EntEditBlendHolePagesTest::SetUp();
    parent_ = Add(new SolidClass);
    // The ids are deliberately out of order, so that the sorted order expected on the page cannot
    // come from the input.
    parent_->data.faceIds = {30, 12, 5, 40, 7, 22, 18};
    shell_ = Add(new SolidClass);
    shell_->Header.SetSubType(Shell::kShell);
    // params[0] is the default thickness, used by faces that have no record.
    shell_->data.params[0] = 0.1;
    // A record holds a face id, its thickness and a flag. The 3 given here is followed through the
    // tests, to show that the page keeps a flag it does not edit.
    shell_->SetShellParams(12, 0.2, 3);
    shell_->SetShellParams(40, 0.0, 0);
    // This record repeats the default 0.1. The face still counts as having its own record, so it
    // is listed among the first faces and not among the others.
    shell_->SetShellParams(7, 0.1, 0);
    // The face ids belong to the parent, and this link is how the shell is tied to them.
    LINK_AddLink(parent_, shell_, LINK_SOLID_SHELL, 0, LinkFlag::kDependency);
    shell_->Header.OutOfDate = 0;
  }
  Shell* OpenShell() {
    zolEntEditDlgC& d = Open({shell_});
    // Kept for the helpers below, which work on d_. OpenShell therefore has to run before any of
    // them.
    d_ = &d;
    return dynamic_cast<Shell*>(PageOf(d, Shell::kPageId));
  }
  zolListControl* List() { return dynamic_cast<zolListControl*>(Field(*d_, 33, Shell::kList)); }
  std::string Line(int i) {
    char text[160] = {};
    List()->GetItemText(i, text, sizeof text);
    return text;
  }
  // The user selects exactly these lines.
  void SelectLines(std::initializer_list<int> lines) {
    std::int32_t n = 0;
    List()->GetCount(&n);
    for (int i = 0; i < n; ++i) List()->SetItemSelected(i, 0);
    for (int i : lines) List()->SetItemSelected(i, 1);
    zolEvent change(LIST_SELCHANGE, kGroupList, List());
    PageOf(*d_, 33)->HandleEvent(Shell::kList, &change);
  }
  void PressSelect() {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    PageOf(*d_, 33)->HandleEvent(Shell::kSelect, &press);
  }
  std::vector<std::int32_t> SelectedFaces(const Shell* page) {
    std::vector<std::int32_t> ids;
    for (const ShellFaceItem& i : page->Items())
      if (i.selected) ids.push_back(i.faceId);
    return ids;
  }
  double Thickness(std::int32_t face) {
    // Starts at -1, which stays when the face has no record. The tests use it to tell "no record"
    // from the thickness 0 of an open face.
    double v = -1;
    std::int16_t flag = 0;
    shell_->GetShellParams(face, &v, &flag);
    return v;
  }
  std::vector<std::int32_t> FaceRefs(const EntData* e, std::int16_t kind) {
    // Filters the references by kind, so the marks of the page can be looked at apart from other
    // references on the same solid.
    std::vector<std::int32_t> ids;
    for (int i = 0; i < e->NumPointRefs; ++i)
      if (e->PointRefs[i].kind == kind) ids.push_back(e->PointRefs[i].index);
    return ids;
  }

  SolidClass* parent_ = nullptr;
  SolidClass* shell_ = nullptr;
  zolEntEditDlgC* d_ = nullptr;
};

TEST_F(ShellPageTest, OnlyOneShellAloneShowsThePage) {
  // A second shell and the parent solid are each tried beside the shell; either one takes the page
  // away.
  SolidClass* other = Add(new SolidClass);
  other->Header.SetSubType(Shell::kShell);
  EXPECT_EQ(TabIds(Open({shell_})), (std::vector<std::int32_t>{33, 10}));
  EXPECT_EQ(TabIds(Open({shell_, other})), (std::vector<std::int32_t>{10}));
  EXPECT_EQ(TabIds(Open({shell_, parent_})), (std::vector<std::int32_t>{10}));
}

TEST_F(ShellPageTest, FacesWithTheirOwnRecordComeFirst) {
  Shell* page = OpenShell();
  ASSERT_NE(page, nullptr);
  std::vector<std::int32_t> order;
  for (const ShellFaceItem& i : page->Items()) order.push_back(i.faceId);
  // Two groups, each sorted by id: 7, 12 and 40 have records, 5, 18, 22 and 30 do not. The other
  // shell tests count their line numbers from this order.
  EXPECT_EQ(order, (std::vector<std::int32_t>{7, 12, 40, 5, 18, 22, 30}));
  const std::string face = LanguageText(2270) + "_";
  // The id is padded to four digits and followed by two spaces, which makes the 6 characters added
  // to the length of the face name. The thickness starts right behind them.
  EXPECT_EQ(Line(1).substr(0, face.size() + 6), face + "0012  ");
  EXPECT_EQ(Line(1).substr(face.size() + 6, 3), "0.2");
  // An open face, stored with thickness 0, shows a word in place of the number.
  EXPECT_EQ(Line(2), face + "0040  " + LanguageText(2486));
  EXPECT_EQ(page->Items()[1].faceFlag, 3);
}

TEST_F(ShellPageTest, TheSelectionCaptionsTheFrameAndFillsTheField) {
  OpenShell();
  SelectLines({0, 1});
  EXPECT_EQ(Text(*d_, 33, Shell::kThickness), "");
  EXPECT_EQ(Text(*d_, 33, Shell::kBox), "2 of 7 Selected");
  SelectLines({2});
  EXPECT_EQ(Text(*d_, 33, Shell::kBox), LanguageText(2270) + " 3 / 7");
  SelectLines({});
  EXPECT_EQ(Text(*d_, 33, Shell::kBox), LanguageText(2178));
  EXPECT_FALSE(plat::IsWindowEnabled(Field(*d_, 33, Shell::kThickness)->GetSysObj()));
}

TEST_F(ShellPageTest, TheSelectButtonCyclesWallsAllAndOpenFaces) {
  Shell* page = OpenShell();
  // The expected ids follow the order of the list, not their numeric order. Face 40 is the open
  // one, so it is missing from the walls and stands alone in the last group.
  const std::vector<std::int32_t> walls{7, 12, 5, 18, 22, 30}, all{7, 12, 40, 5, 18, 22, 30}, open{40};
  // The fourth entry checks that the cycle starts over after the open faces.
  const std::vector<std::vector<std::int32_t>> cycle{walls, all, open, walls};
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    SCOPED_TRACE(i);
    PressSelect();
    EXPECT_EQ(SelectedFaces(page), cycle[i]);
    // The caption names the next click.
    EXPECT_EQ(Text(*d_, 33, Shell::kSelect), LanguageText(2495 + static_cast<std::uint32_t>((i + 1) % 3)));
  }
  // A list choice starts the cycle again.
  SelectLines({1});
  EXPECT_EQ(page->SelectMode(), 0);
}

TEST_F(ShellPageTest, TypedThicknessesReachTheFacesOnApply) {
  struct Case {
    const char* what;
    // Runs after the page has been loaded and before Apply; it plays the user's part.
    std::function<void()> edit;
    std::vector<std::pair<std::int32_t, double>> stored;
    double defaultThickness;
    int undoSteps;
  };
  const std::vector<Case> cases = {
      {"nothing typed", [] {}, {{12, 0.2}, {40, 0}, {5, -1}}, 0.1, 0},
      {"typed for face 5, then face 18 chosen: face 5 keeps it",
       [this] {
         SelectLines({3});
         Type(*d_, 33, Shell::kThickness, "0.3");
         SelectLines({4});
         EXPECT_EQ(Line(3).substr(Line(3).size() - 5), "0.300");
       },
       {{5, 0.3}, {18, -1}, {12, 0.2}}, 0.1, 1},
      {"0 opens a face", [this] { SelectLines({1}); Type(*d_, 33, Shell::kThickness, "0"); },
       {{12, 0}}, 0.1, 1},
      {"every wall to one thickness moves the default",
       [this] {
         PressSelect();
         Type(*d_, 33, Shell::kThickness, "0.25");
       },
       {{12, 0.25}, {5, 0.25}, {40, 0}}, 0.25, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Apply adds and changes records, so the three starting records and the default are built
    // again for each row.
    shell_->data.features.clear();
    shell_->data.params[0] = 0.1;
    shell_->SetShellParams(12, 0.2, 3);
    shell_->SetShellParams(40, 0.0, 0);
    shell_->SetShellParams(7, 0.1, 0);
    shell_->Header.OutOfDate = 0;
    OpenShell();
    k.edit();
    EXPECT_EQ(ApplyPage(*d_, 33), k.undoSteps);
    for (const auto& [face, value] : k.stored) EXPECT_DOUBLE_EQ(Thickness(face), value) << face;
    EXPECT_DOUBLE_EQ(shell_->data.params[0], k.defaultThickness);
    EXPECT_EQ(shell_->Header.OutOfDate != 0, k.undoSteps > 0);
  }
  // A face's flag goes back with it.
  std::int16_t flag = 0;
  // Checked after the last row, in which the thickness of face 12 was rewritten: the flag 3 has to
  // survive that.
  shell_->GetShellParams(12, nullptr, &flag);
  EXPECT_EQ(flag, 3);
}

// The marks are face references of their own kind: other references of the
// solid stay, and the marks go with the page's selection.
TEST_F(ShellPageTest, SelectedFacesAreMarkedOnTheSolidAndUnmarkedOnReset) {
  OpenShell();
  const std::int32_t edge = 99;
  // A reference of kind 5 that the page did not make. It has to be there at the end, untouched by
  // setting and clearing the marks, which are of kind 6.
  shell_->SetPointRefs(1, &edge, 5);
  SelectLines({1, 3});
  // The selected lines hold faces 12 and 5 in that order, but the marks come in ascending order of
  // id.
  EXPECT_EQ(FaceRefs(shell_, 6), (std::vector<std::int32_t>{5, 12}));
  EXPECT_EQ(FaceRefs(shell_, 5), (std::vector<std::int32_t>{99}));
  SelectLines({3});
  EXPECT_EQ(FaceRefs(shell_, 6), (std::vector<std::int32_t>{5}));
  EXPECT_EQ(FaceRefs(shell_, 5), (std::vector<std::int32_t>{99}));
  // Hidden (another tab, or the dialog closing): the marks go.
  PageOf(*d_, 33)->Activate(0, 0);
  EXPECT_TRUE(FaceRefs(shell_, 6).empty());
  // Showing the page again sets the mark for face 5 once more, so hiding it removes the marks
  // without forgetting the selection.
  PageOf(*d_, 33)->Activate(1, 0);
  EXPECT_EQ(FaceRefs(shell_, 6), (std::vector<std::int32_t>{5}));
  // A reload (as after Apply) starts with no face selected and no mark.
  RefreshEntEditDlg(0);
  EXPECT_TRUE(FaceRefs(shell_, 6).empty());
  EXPECT_EQ(FaceRefs(shell_, 5), (std::vector<std::int32_t>{99}));
}


// One blend per kind row, two edges (ids 11 and 12) each, without a body:
// what the page shows per kind and what a value typed for the first edge,
// left by choosing the second, writes.
TEST_F(EntEditBlendHolePagesTest, EdgeBlendValuesPerKind) {
  // The captions as the user reads them: each stands whole beside its field.
  StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  // A builder and a check are kept per row, because each kind stores its values in records of a
  // different shape. The four flags say which of the value fields that kind shows.
  struct Case {
    const char* what;
    std::function<SolidClass*()> make;
    std::int32_t kind;
    std::vector<bool> shownFields;
    std::string firstLine;  // its start
    std::int32_t field;  // typed into for the first edge
    const char* typed;
    std::function<bool(SolidClass*)> stored;
    std::string caption = {};  // of the second item, once chosen
  };
  // The values start at 0 and S2 is set as well, because some kinds below differ in subtype and S2
  // rather than in S1.
  auto blend = [this](std::uint8_t subtype, std::int16_t s1, std::int16_t s2) {
    SolidClass* s = Blend(subtype, s1, 0);
    s->data.S2 = s2;
    return s;
  };
  const std::vector<Case> cases = {
      {"a round: one length",
       [&] {
         SolidClass* s = blend(235, 0, 0);
         s->SetBlendParams(11, 1, 2, 0.25, 0);
         s->SetBlendParams(12, 2, 3, 0.5, 0);
         return s;
       },
       0xD00001, {true, false, false, false}, LanguageText(2487) + "_11  " + LanguageText(153) + "=0.25",
       EdgeBlend::kValue1, "0.4",
       [](SolidClass* s) {
         // Besides the new 0.4 the first face is read back, so a rewritten record that lost its
         // faces would fail.
         double v = 0;
         std::int32_t f1 = 0;
         s->GetBlendParams(11, &f1, nullptr, &v, nullptr);
         return v == 0.4 && f1 == 1;
       },
       "Edge 2 / 2"},
      {"a two-distance chamfer",
       [&] {
         SolidClass* s = blend(235, 0, 0);
         // Subtype 235 with S1 and S2 at 0 is the setup of the round too. This value and the
         // chamfer records are what differ, and the kind expected is 0x500002 instead of 0xD00001.
         s->data.params[2] = 1.0;
         s->SetChamferParams(11, 1, 2, 0.25, 0.3, 0);
         s->SetChamferParams(12, 2, 3, 0.5, 0.6, 0);
         return s;
       },
       0x500002, {true, true, false, false}, "", EdgeBlend::kValue2, "0.35",
       [](SolidClass* s) {
         double a = 0, b = 0;
         s->GetChamferParams(11, nullptr, nullptr, &a, &b, nullptr);
         return a == 0.25 && b == 0.35;
       }},
      {"lengths and angles: angles written as typed",
       [&] {
         SolidClass* s = blend(175, 0, 40);
         // The order is length, angle, length, angle, so field 4 is the second angle and its 60
         // must be stored as 60, in degrees.
         s->SetFeatureParams4(11, 0.2, 30, 0.4, 45);
         s->SetFeatureParams4(12, 0.2, 30, 0.4, 45);
         return s;
       },
       0xE00400, {true, true, true, true}, "E_11  " + LanguageText(7873) + "=0.2", EdgeBlend::kValue4, "60",
       [](SolidClass* s) {
         double a = 0, b = 0, c = 0, d = 0;
         s->GetFeatureParams4(11, &a, &b, &c, &d);
         return a == 0.2 && b == 30 && c == 0.4 && d == 60;
       }},
      {"a variable round: the parameter along the edge",
       [&] {
         SolidClass* s = blend(236, 3, 0);
         // These records are numbered 1 and 2 and carry the edge id as a value, so the item is a
         // point on an edge. The caption names both: point 2, edge 12.
         s->SetFeatureParams3(1, 11, 0.25, 0.5);
         s->SetFeatureParams3(2, 12, 0.3, 0.75);
         return s;
       },
       0x400200, {true, true, false, false}, "", EdgeBlend::kValue2, "0.6",
       [](SolidClass* s) {
         std::int32_t edge = 0;
         double a = 0, b = 0;
         s->GetFeatureParams3(1, &edge, &a, &b);
         return edge == 11 && a == 0.25 && b == 0.6;
       },
       "Point 2 / 2 (Edge_12)"},
      {"a chamfer by points: a point of the chamfer on its edge",
       [&] {
         SolidClass* s = blend(211, 0, 22);
         // Both points lie on edge 15 and share the value 1.5, so the page can tell them apart
         // only by their number. Searching by edge would risk writing to the wrong point.
         s->SetFeatureParams3(1, 15, 1.5, 0.25);
         s->SetFeatureParams3(2, 15, 1.5, 0.8);
         return s;
       },
       0x600800, {true, true, false, false}, LanguageText(2487) + "_15  " + LanguageText(647) + "=1.5",
       EdgeBlend::kValue1, "1.3",
       [](SolidClass* s) {
         std::int32_t edge = 0;
         double a = 0, b = 0;
         s->GetFeatureParams3(1, &edge, &a, &b);
         return edge == 15 && a == 1.3 && b == 0.25;
       },
       "Point 2 / 2 (Edge_15)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SolidClass* s = k.make();
    // Checks the setup itself, so that a blend built wrongly fails here and not in the page checks
    // below.
    ASSERT_EQ(s->GetFeatureKind(), k.kind);
    zolEntEditDlgC& d = Open({s});
    auto* page = dynamic_cast<EdgeBlend*>(PageOf(d, EdgeBlend::kPageId));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(TabIds(d).front(), EdgeBlend::kPageId);
    // Shown first, because the visibility and position checks need the page on the screen.
    page->Activate(1, 0);
    // The ids of the value fields lie two apart, and so do those of their labels, which is why
    // both are reached with 2 * i.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(plat::IsWindowVisible(Field(d, 34, EdgeBlend::kValue1 + 2 * i)->GetSysObj()), k.shownFields[i]) << i;
    auto* list = dynamic_cast<zolListControl*>(Field(d, 34, EdgeBlend::kList));
    // No text in the dialog may be cut off by its control; an empty list means each one fits.
    EXPECT_EQ(plat::test::CutTexts(d.GetSysObj()), std::vector<std::string>{});
    zolRect box, listBox;
    Field(d, 34, EdgeBlend::kBox)->GetRect(box, 1);
    list->GetRect(listBox, 1);
    for (int i = 0; i < 4; ++i) {
      // A hidden field has no place to keep, so the layout is checked just for the fields this
      // kind shows.
      if (!k.shownFields[i]) continue;
      zolRect label, field;
      Field(d, 34, EdgeBlend::kLabel1 + 2 * i)->GetRect(label, 1);
      Field(d, 34, EdgeBlend::kValue1 + 2 * i)->GetRect(field, 1);
      EXPECT_LT(label.right, field.left) << i;
      EXPECT_LE(field.right, box.right) << i;
      EXPECT_LT(field.bottom, listBox.top) << i << ": the list stands under the values";
    }
    // Kept until after the edit, to be compared with the same line once the typed value has gone
    // in.
    char line[160] = {};
    list->GetItemText(0, line, sizeof line);
    if (!k.firstLine.empty()) {
      EXPECT_EQ(std::string(line).substr(0, k.firstLine.size()), k.firstLine);
    }
    // No edge is current until one is chosen.
    EXPECT_EQ(page->CurrentItem(), -1);
    // Nothing typed: no undo step.
    EXPECT_EQ(ApplyPage(d, 34), 0);
    EXPECT_FALSE(s->Header.OutOfDate);
    // Loads the page again after the Apply without changes. The page and list pointers taken above
    // are used further.
    Open({s});
    auto choose = [&](int i) {
      ASSERT_TRUE(list->SetSelection(i));
      zolEvent change(LIST_SELCHANGE, kGroupList, list);
      page->HandleEvent(EdgeBlend::kList, &change);
      EXPECT_EQ(page->CurrentItem(), i);
    };
    choose(0);
    Type(d, 34, k.field, k.typed);
    // Choosing the second item is what moves the typed value into the first one. The line compared
    // below must already show it, before any Apply.
    choose(1);
    if (!k.caption.empty()) {
      EXPECT_EQ(Text(d, 34, EdgeBlend::kBox), k.caption);
    }
    char after[160] = {};
    list->GetItemText(0, after, sizeof after);
    EXPECT_NE(std::string(after), std::string(line)) << "the line of the edge left shows its typed value";
    EXPECT_EQ(ApplyPage(d, 34), 1);
    EXPECT_TRUE(k.stored(s));
    EXPECT_TRUE(s->Header.OutOfDate);
    // The dialog lets go of this blend before the next row builds its own, so no value or choice
    // is carried over.
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
  }
}

TEST_F(EntEditBlendHolePagesTest, TheExtraValueIsStoredAbsolute) {
  SolidClass* s = Blend(235, 0, 0);
  s->SetBlendParams(11, 1, 2, 0.25, 0);
  // Starts at 0.1, which is neither the typed -0.2 nor the expected 0.2, so the final value proves
  // both that Apply wrote and that it dropped the sign.
  s->data.params[1] = 0.1;
  zolEntEditDlgC& d = Open({s});
  Type(d, 34, EdgeBlend::kExtra, "-0.2");
  EXPECT_EQ(ApplyPage(d, 34), 1);
  EXPECT_DOUBLE_EQ(s->data.params[1], 0.2);
}

}  // namespace
