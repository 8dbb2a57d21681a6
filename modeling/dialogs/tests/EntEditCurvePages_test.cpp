// The Edit Object pages of points, lines, circles, arcs, ellipses, splines,
// conics, polygons and helices over real controls: which selections each
// page takes, what it shows, and what an Apply writes (only what the user
// changed, mixed fields only when typed into).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "dialogs/EntEditCirclePages.h"
#include "dialogs/EntEditConicHelixPages.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPointList.h"
#include "dialogs/EntEditPointPages.h"
#include "dialogs/EntEditPolygonPage.h"
#include "dialogs/EntEditSplinePages.h"
#include "display/view/ColorPalette.h"
#include "drafting/PolyClass.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolTabPgMgrControl.h"
#include "undo/UndoManager.h"

namespace {

// Runs each test against a private CAD session: SetUp points the application's global pointers at
// members of the fixture, and TearDown undoes that. Builder helpers make entities of known
// geometry and hand them to list_, so tests keep plain pointers to them. A typical test goes
// through OpenOn to select and show a page, Type, Pick or Click to edit it, and Apply to send the
// button event, then reads the entities back directly. Message boxes raised on the way are
// answered with OK and collected in boxes_.
class CurvePagesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    savedGlobals_ = globals;
    globals = &context_;
    context_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    settings_ = std::filesystem::temp_directory_path() /
                ("curve_pages_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini");
    // A settings file left at this path is removed before the dialogs are pointed at it, so stored
    // values from an earlier run can't influence a test.
    std::filesystem::remove(settings_);
    UseDialogSettingsFile(settings_.string());
    if (!ColorPalette::Exists()) ColorPalette::Create();
    // Four digits show in the point rows as "1.0000", and one angle digit gives texts such as
    // "30.0". The coordinate fields expect the shorter "1.0".
    units_.DisplayDecimalDigits = 4;
    units_.DisplayDecimalAngles = 1;
    Publish();
    // The answerer captures this, so TearDown has to remove it before the fixture is destroyed.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
  }
  // The order matters: the dialog command goes first, while selection, list and preferences are
  // still in place. The selection is emptied before the list deletes its entities, since it would
  // otherwise hold pointers to deleted ones. The globals get their former values back only after
  // that.
  void TearDown() override {
    EntEditDlgCommand(0);
    plat::SetMessageBoxAnswerer(nullptr);
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    PublishFoundationPrefs({});
    UseDialogSettingsFile("");
    std::filesystem::remove(settings_);
    ToolkitTest::TearDown();
  }
  // The preferences carry the addresses of units_ and local_, not copies. That is why TearDown
  // publishes an empty set before these members go away.
  void Publish() {
    FoundationPrefs prefs;
    prefs.unit = &units_;
    prefs.local = &local_;
    PublishFoundationPrefs(prefs);
  }

  // Hands the entity to list_, whose DeleteAll in TearDown ends its life, and returns it with its
  // own type so that builders can go on setting it up.
  template <class T>
  T* Add(T* entity) {
    list_.Append(entity);
    return entity;
  }
  // The style code goes into the pen's second value and is read back through MarkerStyle. The
  // default 11 is the second item of the page's style list, whose codes start at 10.
  PointClass* Point(const Pt3D& at, std::uint8_t style = 11) {
    PointClass* p = Add(PointClass::ConstructAt(at));
    p->Header.Pen.SetValue2(style);
    return p;
  }
  LineClass* Line(const Pt3D& a, const Pt3D& b) { return Add(LineClass::ConstructFromTwoPoints(a, b)); }
  // The subtype is set after construction, so the same full circle can stand for either way of
  // constructing it.
  CircleClass* Circle(const Pt3D& centre, double radius, std::uint8_t subType) {
    CircleClass* c = Add(CircleClass::ConstructCenterRadiusXY(centre, radius));
    c->Header.SetSubType(subType);
    return c;
  }
  // Radius and end angle are fixed, so two arcs with different start angles differ in that one
  // value and share a diameter of 4.
  CircleClass* Arc(double startAngle) {
    CircleArcSpec spec;
    spec.Radius = 2;
    spec.StartAngle = startAngle;
    spec.EndAngle = 90;
    return Add(CircleClass::ConstructFromArcSpec(spec));
  }
  // Lays the points out as a zigzag: x is the index and y alternates between 0 and 1, so five
  // points are (0,0), (1,1), (2,0), (3,1), (4,0).
  BSplClass* Spline(int points, std::uint8_t subType) {
    std::vector<Pt3D> pts;
    for (int i = 0; i < points; ++i) pts.push_back({double(i), double(i % 2), 0});
    BSplClass* s = Add(BSplClass::ConstructFromPoints(pts.data(), points, subType));
    s->Regenerate();
    return s;
  }
  // Places the corners on a unit circle starting at (1,0) and repeats the first one to close the
  // outline. A pentagon therefore stores six points, index 5 being the closing one, and a hexagon
  // has sides of length 1.
  PolyClass* Polygon(std::uint8_t subType, int vertices) {
    auto* p = Add(new PolyClass);
    p->Header.SetSubType(subType);
    std::vector<Pt3D> pts;
    for (int i = 0; i < vertices; ++i)
      pts.push_back({std::cos(i * 2 * M_PI / vertices), std::sin(i * 2 * M_PI / vertices), 0});
    pts.push_back(pts.front());
    p->AssignPoints(pts.data(), static_cast<int>(pts.size()));
    p->Own.ShapeValue = vertices;
    p->Regenerate();
    return p;
  }
  ConicClass* Conic(double rho, std::uint8_t subType = ConicSubType::kThreePoints) {
    const Pt3D pts[3] = {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}};
    ConicClass* c = Add(CreateConicFromApex(pts, rho));
    c->Header.SetSubType(subType);
    return c;
  }
  // The axis runs from z 0 to z 2 whatever height is passed, so the stored height and the axis
  // length can be checked separately.
  ACurveClass* Helix(short hand, double height = 2) {
    auto* h = Add(new ACurveClass);
    h->Header.SetSubType(ACurveSubType::kHelix);
    const Pt3D pts[3] = {{0, 0, 0}, {0, 0, 2}, {0.5, 0, 0}};
    h->AssignPoints(pts, 3);
    h->R1 = 0.25;
    h->R2 = 1;
    h->R4 = height;
    h->S1 = hand;
    return h;
  }
  // Starts from an empty selection, so nothing picked earlier in a test leaks into the next page.
  void Select(std::initializer_list<EntData*> entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
  }
  // Opens the dialog only if it isn't open yet, then refreshes it for the current selection. While
  // it stays open, the references d, e, f and g within one test all name the same dialog, so an
  // older reference shows the newest selection.
  zolEntEditDlgC& Open() {
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    return *GetEntEditDlg();
  }
  // The selection opened with the page's tab in front.
  zolEntEditDlgC& OpenOn(std::initializer_list<EntData*> entities, std::int32_t pageId) {
    Select(entities);
    zolEntEditDlgC& d = Open();
    // EXPECT is used because ASSERT only compiles in functions returning void. A missing tab is
    // thus reported and the test runs on.
    EXPECT_TRUE(d.Tabs()->ShowPage(pageId)) << "page " << pageId << " has a tab";
    zolEventTabSet changed(TAB_CHANGED);
    d.DispatchEvent(zolEntEditDlgC::kTabControl, &changed);
    return d;
  }
  // Keeps the order of the tabs, so comparing the result checks their sequence as well as their
  // presence.
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages()) ids.push_back(p->GetId());
    return ids;
  }
  // Searches all pages, not just the tabbed ones, by their dynamic type. It returns a reference
  // and so has no way to say "none"; it throws instead, which GoogleTest reports as a failure.
  template <class P>
  static P& PageOf(zolEntEditDlgC& d) {
    for (zolEntEditCtlPage* p : d.Pages())
      if (auto* page = dynamic_cast<P*>(p)) return *page;
    throw std::logic_error("no such page");
  }
  static std::string Text(zolDialog& d, std::int32_t id) {
    // The zeroed buffer yields an empty string if nothing is written to it. Empty is also what the
    // tests expect from a field whose value differs among the selected entities.
    char text[256] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  // The user types into a field.
  static void Type(zolDialog& d, std::int32_t id, const char* text) {
    // Replaces the whole text of the native control, then drains the events so the edit is dealt
    // with before the test goes on. A failed ASSERT leaves this helper only, not the calling test.
    ASSERT_TRUE(plat::SetWindowText(d.FindControlById(id)->GetSysObj(), text));
    uitest::Drain();
  }
  // Setting the selection is followed by an explicit change event, which is sent even if the item
  // was already selected. The polygon test relies on this to choose "on" a second time.
  static void Pick(zolDialog& d, std::int32_t id, int item) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    ASSERT_NE(list, nullptr);
    list->SetSelection(item);
    zolEventList change(LIST_SELCHANGE, d.FindControlById(id));
    d.DispatchEvent(id, &change);
  }
  // Returns -1 for a list without a selection, and equally for a control that is missing or not a
  // list.
  static int Shown(zolDialog& d, std::int32_t id) {
    std::int32_t index = -1;
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    return list && list->GetSelection(&index, nullptr, 0) ? index : -1;
  }
  static zolCheckBtnControl* Box(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
  }
  // Sets the next state first and dispatches the click afterwards, so a handler finds the box
  // already changed. Here -1 stands for indeterminate: a ticked box goes to -1, a mixed one to 0,
  // a clear one to 1.
  static void Click(zolDialog& d, std::int32_t id) {
    zolCheckBtnControl* box = Box(d, id);
    // The native box steps clear, ticked, indeterminate.
    box->SetChecked(box->IsIndeterminate() ? 0 : box->IsChecked() ? -1 : 1);
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  // Dispatches the button event straight to the dialog, so the tests can read the entities as soon
  // as this returns.
  static void Apply(zolEntEditDlgC& d) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(zolEntEditDlgC::kApplyButton, &press);
  }
  // A missing list and an empty one both give no rows, so a test that needs rows has to check the
  // size before indexing.
  static std::vector<std::string> Rows(zolDialog& d, std::int32_t id) {
    auto* list = dynamic_cast<zolListControl*>(d.FindControlById(id));
    std::vector<std::string> rows;
    std::int32_t n = 0;
    if (!list || !list->GetCount(&n)) return rows;
    for (int i = 0; i < n; ++i) {
      char text[128] = {};
      list->GetItemText(i, text, sizeof text);
      rows.push_back(text);
    }
    return rows;
  }
  // The index counts the entity's stored points: 0 and 1 are the ends of a line, and 3 is the
  // shoulder of a four-point conic.
  static Pt3D PointOf(const EntData* e, int i) {
    Pt3D p;
    e->GetPts(&p, i);
    return p;
  }

  zolUnitPrefsGroup units_;
  zolLocalPrefs local_;
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  std::filesystem::path settings_;
  // Grows over the whole test; a test that counts the boxes of a single step has to clear it
  // first.
  std::vector<std::string> boxes_;
};

// Compares the complete ordered tab list for each selection. Page 10 closes every list and stands
// alone where no curve page accepts all the picked entities.
TEST_F(CurvePagesTest, EachPageTakesPartOnlyForASelectionItTakesWhole) {
  PointClass* p0 = Point({0, 0, 0});
  PointClass* p53 = Point({1, 0, 0});
  p53->Header.SetSubType(53);
  PointClass* p1 = Point({2, 0, 0});
  p1->Header.SetSubType(1);
  LineClass* line = Line({0, 0, 0}, {1, 0, 0});
  LineClass* viewLine = Line({0, 1, 0}, {1, 1, 0});
  // This line differs from the plain one by its owner and the drawing-view mark. Picked together
  // they lose tab 12, which the plain line gets on its own.
  viewLine->Header.Owner = 99;
  viewLine->Header.SetBits(EntBits::kDrawingViewMark);
  CircleClass* full = Circle({0, 0, 0}, 1, CircleSubType::kCentrePoint);
  CircleClass* diameter = Circle({3, 0, 0}, 1, CircleSubType::kDiameter);
  CircleClass* arc = Arc(0);
  auto* ellipse = Add(new EllipseClass({0, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0.5, 0, 360, 0));
  BSplClass* through = Spline(5, BSplSubType::kThrough);
  BSplClass* through2 = Spline(6, BSplSubType::kThrough);
  BSplClass* bezier = Spline(4, BSplSubType::kThroughWithSlopes);
  BSplClass* bezier2 = Spline(4, BSplSubType::kThroughWithSlopes);
  BSplClass* vector = Spline(4, BSplSubType::kControlPoints);
  ConicClass* conic = Conic(0.7);
  ConicClass* viewConic = Conic(0.7);
  viewConic->Header.Owner = 98;
  // viewConic has the same shape as conic and carries no view mark; its owner and this link set it
  // apart, and that must be enough to drop tab 48.
  LINK_AddLink(viewLine, viewConic, LINK_AUXVIEW_CHILD, 0, 1);
  PolyClass* polygon = Polygon(PolyClass::kSubtypePoints, 5);
  ACurveClass* helix = Helix(1);
  // Several rows come in pairs that isolate one condition: one Bezier spline gets tab 79 but two
  // get none of their own, while two splines through points keep tab 16.
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::vector<std::int32_t> tabs;
  };
  const Case cases[] = {
      {"points of subtypes 0 and 53", {p0, p53}, {11, 10}},
      {"a point of another subtype", {p0, p1}, {10}},
      {"a point and a line", {p0, line}, {10}},
      {"a line", {line}, {12, 10}},
      {"drawing-view content", {line, viewLine}, {10}},
      {"full circles of two constructions", {full, diameter}, {13, 10}},
      {"a circle and an arc", {full, arc}, {10}},
      {"an arc", {arc}, {14, 10}},
      {"an ellipse", {ellipse}, {15, 10}},
      {"two splines through points", {through, through2}, {16, 10}},
      {"a Bezier spline", {bezier}, {79, 10}},
      {"two Bezier splines", {bezier, bezier2}, {10}},
      {"a Bezier and a vector spline", {bezier, vector}, {10}},
      {"a vector spline", {vector}, {56, 10}},
      {"a conic", {conic}, {48, 10}},
      {"a conic generated for a view", {conic, viewConic}, {10}},
      {"a conic and a polygon", {conic, polygon}, {10}},
      {"a polygon", {polygon}, {17, 10}},
      {"a helix", {helix}, {59, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Select takes an initializer list and the case holds a vector, so the selection is cleared
    // here and filled by hand.
    Select({});
    for (EntData* e : c.picked) select_.Select(e, 0, 1, 0);
    EXPECT_EQ(TabIds(Open()), c.tabs);
  }
}

TEST_F(CurvePagesTest, PointStyleIsWrittenOnEveryApplyUnlessMixed) {
  PointClass* a = Point({1, 2, 3}, 11);
  PointClass* b = Point({1, 5, 3}, 11);
  PointClass* odd = Point({0, 0, 0}, 14);
  using P = zolPointEditPage;
  zolEntEditDlgC& d = OpenOn({a, b}, P::kPageId);
  // Items map to codes from 10 upwards: item 0 is 10, item 1 is 11, item 2 is 12.
  EXPECT_EQ(Shown(d, P::kStyle), 1);
  EXPECT_EQ(Text(d, P::kX), "1.0");
  EXPECT_EQ(Text(d, P::kY), "") << "mixed y";
  // Nothing was typed, yet one undo group appears, because a common style is rewritten on each
  // apply. Untouched lines and polygons leave none.
  Apply(d);
  EXPECT_EQ(undo_.CountUndoGroups(), 1) << "the common style is written again";
  EXPECT_EQ(a->MarkerStyle(), 11);

  zolEntEditDlgC& e = OpenOn({odd}, P::kPageId);
  EXPECT_EQ(Shown(e, P::kStyle), 0) << "an unknown code shows the first item";
  Apply(e);
  EXPECT_EQ(odd->MarkerStyle(), 10) << "and takes its code";
  // The apply has just turned 14 into 10; setting it back makes the next selection mixed, with 11,
  // 11 and 14.
  odd->Header.Pen.SetValue2(14);

  zolEntEditDlgC& f = OpenOn({a, b, odd}, P::kPageId);
  EXPECT_EQ(Shown(f, P::kStyle), -1) << "mixed styles";
  // Only y is typed. The x values 1, 1 and 0 differ and their field stays empty, so each point
  // must keep its own.
  Type(f, P::kY, "7");
  Apply(f);
  EXPECT_EQ(a->Position().y, 7);
  EXPECT_EQ(odd->Position().y, 7);
  EXPECT_EQ(odd->MarkerStyle(), 14) << "styles untouched while no item is chosen";
  EXPECT_EQ(a->Position().x, 1) << "each point keeps its own x";
  Pick(f, P::kStyle, 2);
  Apply(f);
  for (PointClass* p : {a, b, odd}) EXPECT_EQ(p->MarkerStyle(), 12);
}

TEST_F(CurvePagesTest, LineFieldsChangeTable) {
  using P = zolLineEditPage;
  // Each case gets a fresh line. A typed length moves the end and keeps the start, so length 2
  // with angle 90 ends at (0, 2). If a coordinate is typed along with a length, the length wins:
  // start x 5 is dropped and the user gets a message. Text that is no number, or that overflows a
  // double such as 1e400, changes nothing and raises no message.
  struct Case {
    const char* what;
    std::vector<std::pair<std::int32_t, const char*>> typed;
    Pt3D start, end;
    bool told;
  };
  // Each line runs from (0, y) to (1, y) before the apply.
  const Case cases[] = {
      {"untouched", {}, {0, 0, 0}, {1, 0, 0}, false},
      {"a new length", {{P::kLength, "3"}}, {0, 0, 0}, {3, 0, 0}, false},
      {"length and angle both applied", {{P::kLength, "2"}, {P::kAngle, "90"}}, {0, 0, 0}, {0, 2, 0}, false},
      {"coordinates typed with a length are told", {{P::kLength, "2"}, {P::kStartX, "5"}}, {0, 0, 0}, {2, 0, 0},
       true},
      {"a start x", {{P::kStartX, "-1"}}, {-1, 0, 0}, {1, 0, 0}, false},
      {"not a number", {{P::kLength, "abc"}}, {0, 0, 0}, {1, 0, 0}, false},
      {"not finite", {{P::kLength, "1e400"}}, {0, 0, 0}, {1, 0, 0}, false},
      {"a coordinate not finite", {{P::kStartX, "1e400"}}, {0, 0, 0}, {1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineClass* line = Line({0, 0, 0}, {1, 0, 0});
    zolEntEditDlgC& d = OpenOn({line}, P::kPageId);
    // Cleared after opening the page, so the count below covers only the typing and the apply of
    // this case.
    boxes_.clear();
    for (const auto& [id, text] : c.typed) Type(d, id, text);
    Apply(d);
    EXPECT_NEAR(PointOf(line, 0).x, c.start.x, 1e-9);
    EXPECT_NEAR(PointOf(line, 1).x, c.end.x, 1e-9);
    EXPECT_NEAR(PointOf(line, 1).y, c.end.y, 1e-9);
    EXPECT_EQ(boxes_.size(), c.told ? 1u : 0u);
  }
}

// The three lines lie at 0, 90 and 45 degrees. An empty mixed field must mean "leave alone", while
// a typed 0 is a real value; treating both as the number 0 would lose that difference.
TEST_F(CurvePagesTest, MixedFieldsTakeWhateverIsTyped) {
  // Three lines with different start x and angles, equal start y.
  LineClass* lines[] = {Line({0, 1, 0}, {2, 1, 0}), Line({1, 1, 0}, {1, 3, 0}), Line({2, 1, 0}, {3, 2, 0})};
  using L = zolLineEditPage;
  zolEntEditDlgC& d = OpenOn({lines[0], lines[1], lines[2]}, L::kPageId);
  EXPECT_EQ(Text(d, L::kStartX), "");
  EXPECT_EQ(Text(d, L::kStartY), "1.0");
  EXPECT_EQ(Text(d, L::kAngle), "");
  Apply(d);
  EXPECT_EQ(undo_.CountUndoGroups(), 0) << "mixed fields left empty write nothing";
  Type(d, L::kAngle, "0");
  Apply(d);
  for (LineClass* l : lines) EXPECT_NEAR(l->GetAngle(), 0, 1e-9) << "0 typed into a mixed angle counts";

  // Arcs keep their start angle in a mixed field the same way.
  CircleClass* arcs[] = {Arc(10), Arc(20)};
  using A = zolArcEditPage;
  zolEntEditDlgC& e = OpenOn({arcs[0], arcs[1]}, A::kPageId);
  EXPECT_EQ(Text(e, A::kStartAngle), "");
  EXPECT_EQ(Text(e, A::kDiameter), "4.0") << "twice the radius";
  // The start angles 10 and 20 differ, so the field is empty, and the typed 0 must reach both
  // arcs.
  Type(e, A::kStartAngle, "0");
  Apply(e);
  for (CircleClass* a : arcs) EXPECT_NEAR(a->GetStartAngle(), 0, 1e-9);
}

TEST_F(CurvePagesTest, CircleEllipseAndConicValues) {
  CircleClass* a = Circle({0, 0, 0}, 1, CircleSubType::kCentrePoint);
  CircleClass* b = Circle({5, 0, 0}, 1, CircleSubType::kCentrePoint);
  using C = zolCircleEditPage;
  zolEntEditDlgC& d = OpenOn({a, b}, C::kPageId);
  EXPECT_EQ(Text(d, C::kDiameter), "2.0");
  EXPECT_EQ(Text(d, C::kX), "");
  // Diameter 10 becomes radius 5 on both circles. The centres' x values, 0 and 5, are mixed and
  // not typed, so they stay apart.
  Type(d, C::kDiameter, "10");
  Type(d, C::kZ, "4");
  Apply(d);
  for (CircleClass* c : {a, b}) {
    Pt3D centre;
    c->GetCenter(&centre);
    EXPECT_NEAR(c->GetRadius(), 5, 1e-9);
    EXPECT_NEAR(centre.z, 4, 1e-9);
  }
  Pt3D centre;
  EXPECT_NEAR(b->GetCenter(&centre)->x, 5, 1e-9) << "each keeps its own x";

  auto* ellipse = Add(new EllipseClass({0, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0.5, 0, 360, 0));
  using E = zolEllipseEditPage;
  zolEntEditDlgC& e = OpenOn({ellipse}, E::kPageId);
  EXPECT_EQ(Text(e, E::kMajor), "4.0");
  // The page shows full axes: the major radius 2 reads as 4.0. Each field is judged by itself, so
  // the refused 0 doesn't stop the minor axis 3 from giving a radius of 1.5.
  Type(e, E::kMajor, "0");
  Type(e, E::kMinor, "3");
  Apply(e);
  EXPECT_NEAR(ellipse->GetMajorRadius(), 2, 1e-9) << "an axis of 0 is ignored";
  EXPECT_NEAR(ellipse->GetMinorRadius(), 1.5, 1e-9);

  struct RhoCase {
    const char* typed;
    double rho;
  };
  // A four-point conic takes Rho through its shoulder point.
  const Pt3D four[4] = {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 0.45, 0}};
  // The chord runs from (0,0) to (2,0) with the apex at (1,1), so Rho 0.8 puts the shoulder near y
  // 0.8. The stored fourth point has to move as well, not just the Rho value.
  ConicClass* shouldered = Add(CreateConicEntity(four));
  const Pt3D shoulder = PointOf(shouldered, 3);
  zolEntEditDlgC& s = OpenOn({shouldered}, zolConicEditPage::kPageId);
  Type(s, zolConicEditPage::kRho, "0.8");
  Apply(s);
  EXPECT_GT(PointOf(shouldered, 3).y, shoulder.y + 0.1) << "the shoulder moves out";
  EXPECT_NEAR(shouldered->GetRho(), 0.8, 1e-6);
  // Rho outside its range is pulled to the nearest limit instead of being refused: 0.3 becomes
  // 0.501 and 1.2 becomes 0.999, while 0.6 passes unchanged.
  for (const RhoCase& r : {RhoCase{"0.3", 0.501}, RhoCase{"1.2", 0.999}, RhoCase{"0.6", 0.6}}) {
    SCOPED_TRACE(r.typed);
    ConicClass* conic = Conic(0.7);
    zolEntEditDlgC& g = OpenOn({conic}, zolConicEditPage::kPageId);
    Type(g, zolConicEditPage::kRho, r.typed);
    Apply(g);
    EXPECT_NEAR(conic->GetRho(), r.rho, 1e-9);
  }
  ConicClass* c1 = Conic(0.6);
  ConicClass* c2 = Conic(0.8);
  zolEntEditDlgC& g = OpenOn({c1, c2}, zolConicEditPage::kPageId);
  EXPECT_EQ(Text(g, zolConicEditPage::kRho), "");
  // An empty field read as 0 would be raised to 0.501 on both conics; their own values have to
  // survive the apply.
  Apply(g);
  EXPECT_NEAR(c1->GetRho(), 0.6, 1e-9);
  EXPECT_NEAR(c2->GetRho(), 0.8, 1e-9);
}

TEST_F(CurvePagesTest, SplinePointsAreEditedOneAtATimeAndWrittenOnApply) {
  BSplClass* spline = Spline(5, BSplSubType::kThrough);
  // A spline through five points stores seven definition points, yet the page must list only the
  // five.
  ASSERT_EQ(spline->GetNumDefPoints(), 7);
  using S = zolSplineEditPage;
  zolEntEditDlgC& d = OpenOn({spline}, S::kPageId);
  const std::vector<std::string> rows = Rows(d, S::kList);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1], "1.0000, 1.0000, 0.0000");
  // The frame counts from 1, so row 0 is shown as " 1 / 5".
  EXPECT_NE(Text(d, S::kFrame).find(" 1 / 5"), std::string::npos) << Text(d, S::kFrame);
  EXPECT_EQ(Text(d, S::kX), "0.0");

  Type(d, S::kX, "0.5");
  // Moving to another row makes the page store the typed x in row 0 of its own list. The spline
  // itself still has x 0 until the apply.
  Pick(d, S::kList, 2);
  EXPECT_EQ(Rows(d, S::kList)[0], "0.5000, 0.0000, 0.0000") << "the row shows the edit";
  EXPECT_EQ(Shown(d, S::kList), 2);
  EXPECT_NE(Text(d, S::kFrame).find(" 3 / 5"), std::string::npos);
  EXPECT_EQ(PointOf(spline, 0).x, 0) << "nothing reaches the spline before the apply";
  // Point 2 already has y 0, so 0.0000001 is a move of 1e-7, under the 1e-6 threshold. The x edit
  // held for row 0 is still written by the same apply, in one undo group.
  Type(d, S::kY, "0.0000001");
  Apply(d);
  EXPECT_NEAR(PointOf(spline, 0).x, 0.5, 1e-9);
  EXPECT_NEAR(PointOf(spline, 2).y, 0, 1e-12) << "a move below 1e-6 is not written";
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
}

TEST_F(CurvePagesTest, BezierAndVectorSplinesListTheirPoints) {
  struct Case {
    const char* what;
    std::uint8_t subType;
    std::int32_t pageId, list, frame;
    bool showsPoints;
    std::size_t rows;
    const char* position;
  };
  using B = zolBezSplineEditPage;
  using V = zolVectorSplEditPage;
  const Case cases[] = {
      {"Bezier with its handles shown", BSplSubType::kThroughWithSlopes, B::kPageId, B::kList, B::kFrame, true, 8,
       " 1 / 8"},
      {"Bezier, the points on the curve", BSplSubType::kThroughWithSlopes, B::kPageId, B::kList, B::kFrame, false, 4,
       " 1 / 4"},
      {"vector spline", BSplSubType::kControlPoints, V::kPageId, V::kList, V::kFrame, false, 8, " 1 / 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BSplClass* spline = Spline(8, c.subType);
    // For a Bezier this flag decides whether the handles are listed: the same eight stored points
    // give eight rows with it and four without. The vector spline lists all eight with the flag
    // off.
    spline->Header.DisplayFlags = c.showsPoints ? 1 : 0;
    // Stores exactly eight points in place of those the builder left. They are all equal, so only
    // the row counts and the frame text tell the cases apart.
    spline->AssignPoints(std::vector<Pt3D>(8, Pt3D{1, 2, 3}).data(), 8);
    zolEntEditDlgC& d = OpenOn({spline}, c.pageId);
    EXPECT_EQ(Rows(d, c.list).size(), c.rows);
    EXPECT_NE(Text(d, c.frame).find(c.position), std::string::npos) << Text(d, c.frame);
  }
}

TEST_F(CurvePagesTest, SplineSlopesOfSeveralSplines) {
  BSplClass* a = Spline(4, BSplSubType::kThrough);
  BSplClass* b = Spline(4, BSplSubType::kThrough);
  // Index 0 is the start and index 1 the end. Both splines have a start slope, so that box is
  // ticked; only a has an end slope, so the other box is mixed and its angle field disabled.
  a->slopeStatus = {1, 1};
  b->slopeStatus = {1, 0};
  a->SetStartSlopeAngle(30);
  b->SetStartSlopeAngle(30);
  using S = zolSplineEditPage;
  zolEntEditDlgC& d = OpenOn({a, b}, S::kPageId);
  EXPECT_TRUE(Box(d, S::kStartBox)->IsChecked());
  EXPECT_TRUE(Box(d, S::kEndBox)->IsIndeterminate());
  EXPECT_EQ(Text(d, S::kStartAngle), "30.0");
  EXPECT_FALSE(plat::IsWindowEnabled(d.FindControlById(S::kEndAngle)->GetSysObj()));
  EXPECT_FALSE(d.FindControlById(S::kList)->IsShown()) << "no point editor for several splines";
  // The click turns the mixed box clear, and the apply then removes the end slope from a as well;
  // b had none.
  Click(d, S::kEndBox);
  EXPECT_TRUE(Box(d, S::kEndBox)->IsUnchecked()) << "a click on a mixed box clears it";
  Type(d, S::kStartAngle, "45");
  Apply(d);
  for (BSplClass* s : {a, b}) {
    EXPECT_NEAR(s->GetStartSlopeAngle(), 45, 1e-6);
    EXPECT_EQ(s->slopeStatus[1], 0);
  }
}

TEST_F(CurvePagesTest, PolygonVerticesAndConstructionValues) {
  PolyClass* polygon = Polygon(PolyClass::kSubtypePoints, 5);
  // A pattern other than the default used below, so keeping the old pattern and taking the default
  // can be told apart.
  polygon->Own.FillPattern = 7;
  using P = zolPolygonEditPage;
  zolEntEditDlgC& d = OpenOn({polygon}, P::kPageId);
  EXPECT_EQ(Rows(d, P::kList).size(), 5u);
  EXPECT_NE(Text(d, P::kFrame).find(" 1 / 5"), std::string::npos);
  EXPECT_EQ(Shown(d, P::kFill), 1) << "a pattern shows as on";
  Apply(d);
  EXPECT_EQ(undo_.CountUndoGroups(), 0) << "a current point with nothing typed is no change";
  // The polygon is already filled, so choosing "on" again must keep pattern 7 and not replace it
  // with the default.
  Pick(d, P::kFill, 1);
  Apply(d);
  EXPECT_EQ(polygon->Own.FillPattern, 7) << "on again is no change";
  Type(d, P::kX, "4");
  Apply(d);
  EXPECT_EQ(PointOf(polygon, 0).x, 4);
  // Row 0 stands for two stored points, the first and the closing one. If only index 0 moved, the
  // outline would no longer close.
  EXPECT_EQ(PointOf(polygon, 5).x, 4) << "the closing point follows row 0";
  Pick(d, P::kFill, 0);
  Apply(d);
  EXPECT_EQ(polygon->Own.FillPattern, 0);
  gDefaultFillPattern = 3;
  Pick(d, P::kFill, 1);
  Apply(d);
  EXPECT_EQ(polygon->Own.FillPattern, 3) << "filling on takes the default pattern";
  // This global outlives the fixture, so it is put back for the tests that follow.
  gDefaultFillPattern = 0;

  // The counts of regular polygons and stars are taken only inside their range.
  struct Count {
    std::uint8_t subType;
    std::int32_t field;
    const char* typed;
    // The count expected after the apply. Each shape starts with 6, so 6 means the typed number
    // was refused; it isn't pulled to a limit as Rho is. Sides are taken from 3 to 100, and star
    // points up to 50.
    double count;
  };
  const Count counts[] = {
      {PolyClass::kSubtypeInscribed, P::kSides, "2", 6},      {PolyClass::kSubtypeInscribed, P::kSides, "101", 6},
      {PolyClass::kSubtypeInscribed, P::kSides, "3", 3},      {PolyClass::kSubtypeInscribed, P::kSides, "100", 100},
      {PolyClass::kSubtypeStar, P::kStarPoints, "51", 6},     {PolyClass::kSubtypeStar, P::kStarPoints, "50", 50},
  };
  for (const Count& c : counts) {
    SCOPED_TRACE(c.typed);
    PolyClass* shape = Polygon(c.subType, 6);
    zolEntEditDlgC& e = OpenOn({shape}, P::kPageId);
    Type(e, c.field, c.typed);
    Apply(e);
    EXPECT_EQ(shape->Own.ShapeValue, c.count);
  }
  PolyClass* hexagon = Polygon(PolyClass::kSubtypeInscribed, 6);
  zolEntEditDlgC& g = OpenOn({hexagon}, P::kPageId);
  Type(g, P::kDiameter, "0");
  Apply(g);
  EXPECT_NEAR((PointOf(hexagon, 1) - PointOf(hexagon, 0)).Length(), 1, 1e-9) << "a diameter of 0 is ignored";
  // Corners on a circle of diameter 6 lie 3 from the centre, and a regular hexagon's side equals
  // that distance, hence the expected 3. Clearing the inscribed choice in the same apply also
  // changes the subtype.
  Type(g, P::kDiameter, "6");
  Pick(g, P::kInscribed, 0);
  Apply(g);
  EXPECT_NEAR((PointOf(hexagon, 1) - PointOf(hexagon, 0)).Length(), 3, 1e-9);
  EXPECT_EQ(hexagon->Header.SubType, PolyClass::kSubtypeCircumscribed);
  // With two construction kinds selected the page reports a mixed subtype and hides the side
  // count.
  PolyClass* inscribed = Polygon(PolyClass::kSubtypeInscribed, 6);
  PolyClass* circumscribed = Polygon(PolyClass::kSubtypeCircumscribed, 6);
  zolEntEditDlgC& f = OpenOn({inscribed, circumscribed}, P::kPageId);
  EXPECT_EQ(PageOf<P>(f).SubType(), P::kMixedSubtype);
  EXPECT_FALSE(f.FindControlById(P::kSides)->IsShown());
}

TEST_F(CurvePagesTest, HelixValuesInNumericFields) {
  ACurveClass* right = Helix(1);
  ACurveClass* left = Helix(0);
  using H = zolHelixEditPage;
  zolEntEditDlgC& d = OpenOn({right, left}, H::kPageId);
  EXPECT_TRUE(Box(d, H::kHand)->IsIndeterminate());
  // Three limits in one apply: diameter 0 and taper 90 are dropped field by field, while height 0
  // is accepted and stored without shrinking the axis.
  Type(d, H::kDiameter, "0");
  Type(d, H::kTaper, "90");
  Type(d, H::kHeight, "0");
  Apply(d);
  for (ACurveClass* h : {right, left}) {
    EXPECT_EQ(h->R2, 1) << "a diameter of 0 is ignored";
    EXPECT_EQ(h->R3, 0) << "a taper of 90 is ignored";
    EXPECT_EQ(h->R4, 0) << "a height of 0 is stored";
    EXPECT_EQ(PointOf(h, 1).z, 2) << "and the axis points stay";
  }
  EXPECT_EQ(right->S1, 1);
  EXPECT_EQ(left->S1, 0) << "an indeterminate box changes no handedness";
  ACurveClass* fresh = Helix(1);
  zolEntEditDlgC& e = OpenOn({fresh}, H::kPageId);
  // Just below the refused 90, so this shows that the limit itself is excluded and values up to it
  // are taken.
  Type(e, H::kTaper, "89.9");
  Type(e, H::kPitch, "0.5");
  Click(e, H::kHand);
  Apply(e);
  // Turns each collected message into a failure that prints its text. The list hasn't been cleared
  // in this test, so this also covers the first apply, whose refused values must raise no box.
  for (const std::string& b : boxes_) ADD_FAILURE() << b;
  EXPECT_NEAR(fresh->R3, 89.9, 1e-9);
  // A new height moves the axis end along the axis; without a height the
  // axis points give it and stay.
  ACurveClass* tall = Helix(1, 2);
  zolEntEditDlgC& g = OpenOn({tall}, H::kPageId);
  Type(g, H::kHeight, "3");
  Apply(g);
  EXPECT_NEAR(PointOf(tall, 1).z, 3, 1e-9);
  EXPECT_NEAR(tall->R4, 3, 1e-9);
  // Checked after tall was edited, so these lines also show that the later apply left the
  // deselected helix alone.
  EXPECT_NEAR(fresh->R1, 0.5, 1e-9);
  EXPECT_EQ(fresh->S1, 0);
}

TEST_F(CurvePagesTest, RowsKeepTheirCommaOnlyWhereItIsNotTheDecimalMark) {
  // Not published again, because the published preferences point at units_ itself.
  units_.DisplayDecimalDigits = 2;
  EXPECT_EQ(PointRowText({1.5, -2, 0}), "1.50, -2.00, 0.00");
  // With a comma as decimal mark, a comma between the values would make "1,50, -2,00" hard to
  // split, so the separator becomes a semicolon.
  local_.CommaAsDecimal = 1;
  Publish();
  EXPECT_EQ(PointRowText({1.5, -2, 0}), "1,50; -2,00; 0,00");
}

}  // namespace
