// The Edit Object pages of general meshes, curve meshes, symbols and texts
// over real controls: which selection brings which page, what each page
// shows, and what an Apply writes back (only what the user changed), with
// the undo step it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "dialogs/EntEditMaterialFacePage.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/EntEditDlg.h"
#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"
#include "testing/record_stream.h"
#include "dialogs/EntEditMeshArbPage.h"
#include "dialogs/EntEditMeshCCrvPage.h"
#include "dialogs/EntEditSymbolPage.h"
#include "dialogs/EntEditTextPage.h"
#include "display/view/ColorPalette.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "test_paths.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolTabPgMgrControl.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::int32_t kDataPageId = 10;

// The members are public because the case table of the first test builds its entities in lambdas
// that reach the fixture through a MeshTextPagesTest reference. From a derived test class,
// protected members could not be used through such a reference.
class MeshTextPagesTest : public uitest::ToolkitTest {
 public:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The tests compare texts the user sees, such as "Point 1 of 4", so the installed English
    // strings are loaded.
    ASSERT_TRUE(table_.LoadFile(std::string(ZOL_STAGE_DIR) + "/Strings/win/Strings_English USA.lng"));
    savedTable_ = gStringTable;
    gStringTable = &table_;
    savedGlobals_ = globals;
    globals = &context_;
    context_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    settings_ = std::filesystem::temp_directory_path() /
                ("mesh_text_pages_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini");
    std::filesystem::remove(settings_);
    UseDialogSettingsFile(settings_.string());
    if (!ColorPalette::Exists()) ColorPalette::Create();
    // Neither kind of message box waits for a user. Both record their text in boxes_, so that a
    // test can count refusals and questions, but only the second gives an answer that a test can
    // choose, through answer_.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text);
      return answer_;
    });
  }
  void TearDown() override {
    // Closed before anything else, while the list, selection and undo manager that the dialog
    // works with are still in place. The selection is emptied ahead of DeleteAll for the same
    // reason.
    EntEditDlgCommand(0);
    SetMessageBoxDlgAnswerer(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    gStringTable = savedTable_;
    UseDialogSettingsFile("");
    std::filesystem::remove(settings_);
    ToolkitTest::TearDown();
  }

  // Appends the entity to list_ and returns it with its own type. Entities last until
  // list_.DeleteAll, so the looping tests make new ones for each case.
  template <class T>
  T* Add(T* entity) {
    list_.Append(entity);
    return entity;
  }
  // One flat face of four picked nodes, which it keeps as defining points.
  MeshClass* FourNodeMesh() {
    // A rectangle two wide and one high. Later checks rely on node 2 having x 2 and node 3 having
    // y 1.
    const Pt3D nodes[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    return Add(new MeshClass(nodes, 4));
  }
  // The tests use subtype 5 for spanned meshes, 4 for extruded ones and 2 for one that has no
  // spacing to edit.
  MeshClass* CurveMesh(std::uint8_t subtype, std::int16_t spacing, double points) {
    auto* m = Add(new MeshClass);
    m->Header.SetSubType(subtype);
    m->Data.SpacingMode = spacing;
    m->Data.SampleCount = points;
    return m;
  }
  SymbolClass* Symbol(const Pt3D& scale, double angle) {
    auto* s = Add(new SymbolClass);
    s->Header.SetSubType(SymbolSubtype::kInstance);
    s->Data.ScaleVector = scale;
    s->Data.Rotation.z = angle;
    return s;
  }
  // The box bit is set or cleared explicitly, so a fixture text does not depend on the state the
  // constructor leaves.
  TextClass* Text(std::uint8_t subtype, const char* string, float angle, bool outline) {
    auto* t = Add(new TextClass(Pt3D{0, 0, 0}, string));
    t->Header.SetSubType(subtype);
    t->Own.Style.angle = angle;
    if (outline)
      t->Header.SetBits(EntBits::kTextBox);
    else
      t->Header.ClearBits(EntBits::kTextBox);
    return t;
  }
  // Call this after building the entities and before opening the page. It drops the undo groups
  // and messages collected so far, so that later counts come from the page alone.
  void Settle() {
    for (EntListElement* e = list_.Head(); e; e = e->Next()) e->GetEnt()->Header.OutOfDate = 0;
    undo_.ClearAll();
    boxes_.clear();
  }
  // Changes the selection only. An open dialog still shows the old one until RefreshEntEditDlg
  // runs.
  void Select(std::initializer_list<EntData*> entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
  }
  // Keeps a dialog that is already open and just refreshes it, so cases in a loop also exercise
  // the change from one selection to the next.
  zolEntEditDlgC& Open() {
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    zolEntEditDlgC* dialog = GetEntEditDlg();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // Selects, opens and brings the page with this id to the front. Showing the tab is followed by a
  // hand-sent tab event and another refresh, so that the page has loaded its values when the
  // caller reads them. A missing tab is recorded as a failure, yet the dialog is still returned.
  zolEntEditDlgC& OpenOn(std::initializer_list<EntData*> entities, std::int32_t pageId) {
    Select(entities);
    zolEntEditDlgC& d = Open();
    for (zolEntEditCtlPage* p : d.TabbedPages()) {
      if (p->GetId() != pageId) continue;
      EXPECT_TRUE(d.Tabs()->ShowPageByName(p->GetName()));
      zolEventTabSet changed(TAB_CHANGED);
      d.DispatchEvent(zolEntEditDlgC::kTabControl, &changed);
      RefreshEntEditDlg(0);
      uitest::Drain();
      return d;
    }
    ADD_FAILURE() << "no tab of page " << pageId;
    return d;
  }
  // Returns null unless the page has a tab for the present selection and is also of the requested
  // class.
  template <class P>
  static P* PageOf(zolEntEditDlgC& d) {
    for (zolEntEditCtlPage* p : d.TabbedPages())
      if (p->GetId() == P::kPageId)
        if (auto* page = dynamic_cast<P*>(p)) return page;
    return nullptr;
  }
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages()) ids.push_back(p->GetId());
    return ids;
  }
  static std::string TextOf(zolDialog& d, std::int32_t id) {
    char text[4096] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  // Writes to the control's window, as typing would, and drains the messages so that the page has
  // seen the change before the test goes on.
  static void Type(zolDialog& d, std::int32_t id, const char* text) {
    ASSERT_TRUE(plat::SetWindowText(d.FindControlById(id)->GetSysObj(), text));
    uitest::Drain();
  }
  static zolListControl* NodeList(zolDialog& d) {
    return dynamic_cast<zolListControl*>(d.FindControlById(zolMeshArbEditPage::kNodeList));
  }
  static std::vector<std::string> Lines(zolDialog& d) {
    std::vector<std::string> lines;
    zolListControl* list = NodeList(d);
    std::int32_t n = 0;
    if (!list || !list->GetCount(&n)) return lines;
    for (int i = 0; i < n; ++i) {
      char text[200] = {};
      list->GetItemText(i, text, sizeof text);
      lines.push_back(text);
    }
    return lines;
  }
  // Items count from 0. The selection event is sent by hand, because it is what makes the page act
  // on the new item.
  static void Pick(zolDialog& d, std::int32_t id, int item) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    list->SetSelection(item);
    zolEventList change(LIST_SELCHANGE, d.FindControlById(id));
    d.DispatchEvent(id, &change);
  }
  // Gives -1 when no item is selected, which is how a list of differing values reads.
  static int Shown(zolDialog& d, std::int32_t id) {
    std::int32_t index = -1;
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    return list->GetSelection(&index, nullptr, 0) ? index : -1;
  }
  static zolCheckBtnControl* Box(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
  }
  // One click moves the box a step round the cycle: indeterminate to off, off to on, on to
  // indeterminate. From an indeterminate start, one click gives off and two give on.
  static void Click(zolDialog& d, std::int32_t id) {
    zolCheckBtnControl* box = Box(d, id);
    box->SetChecked(box->IsIndeterminate() ? 0 : box->IsChecked() ? -1 : 1);
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  // Encodes the box as -1 for indeterminate, 0 for off and 1 for on, the same numbers that Click
  // passes to SetChecked.
  static int State(zolDialog& d, std::int32_t id) {
    zolCheckBtnControl* box = Box(d, id);
    return box->IsIndeterminate() ? -1 : box->IsChecked() ? 1 : 0;
  }
  static bool Enabled(zolDialog& d, std::int32_t id) {
    return plat::IsWindowEnabled(d.FindControlById(id)->GetSysObj());
  }
  static bool Visible(zolDialog& d, std::int32_t id) { return d.FindControlById(id)->IsShown() != 0; }
  static void Apply(zolEntEditDlgC& d) {
    d.Apply();
    uitest::Drain();
  }

  IString table_;
  IString* savedTable_ = nullptr;
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  std::filesystem::path settings_;
  std::vector<std::string> boxes_;
  // The reply given to each MessageBoxDlg question. The face material test sets it to 1 to agree
  // and to 0 to decline.
  int answer_ = 1;
};

TEST_F(MeshTextPagesTest, EachSelectionBringsItsPage) {
  struct Case {
    const char* what;
    // A function pointer and not a ready list, so a case's entities are made only when its turn
    // comes, after those of the previous case are deleted.
    std::vector<EntData*> (*make)(MeshTextPagesTest&);
    std::int32_t page;  // 0: none of these pages
  };
  const Case cases[] = {
      {"one general mesh", [](MeshTextPagesTest& t) { return std::vector<EntData*>{t.FourNodeMesh()}; }, 18},
      {"two general meshes",
       [](MeshTextPagesTest& t) { return std::vector<EntData*>{t.FourNodeMesh(), t.FourNodeMesh()}; }, 0},
      {"a general mesh and a text",
       [](MeshTextPagesTest& t) {
         return std::vector<EntData*>{t.FourNodeMesh(), t.Text(1, "A", 0, false)};
       },
       0},
      {"spanned and extruded",
       [](MeshTextPagesTest& t) {
         // Spanned and extruded meshes share one page, so a mixed selection of these two still
         // brings it.
         return std::vector<EntData*>{t.CurveMesh(5, 1, 8), t.CurveMesh(4, 0, 8)};
       },
       19},
      {"a spanned and a general mesh",
       [](MeshTextPagesTest& t) { return std::vector<EntData*>{t.CurveMesh(5, 1, 8), t.FourNodeMesh()}; }, 0},
      {"a mesh of curves without spacing", [](MeshTextPagesTest& t) {
         return std::vector<EntData*>{t.CurveMesh(2, 0, 8)};
       }, 0},
      {"two symbols",
       [](MeshTextPagesTest& t) {
         return std::vector<EntData*>{t.Symbol({1, 1, 1}, 0), t.Symbol({2, 2, 2}, 0)};
       },
       65},
      {"texts of every kind",
       [](MeshTextPagesTest& t) {
         return std::vector<EntData*>{t.Text(1, "A", 0, false), t.Text(4, "B", 0, false)};
       },
       46},
      {"a symbol and a text",
       [](MeshTextPagesTest& t) {
         return std::vector<EntData*>{t.Symbol({1, 1, 1}, 0), t.Text(1, "A", 0, false)};
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select_.DeselectAll(0);
    for (EntData* e : c.make(*this)) select_.Select(e, 0, 1, 0);
    zolEntEditDlgC& d = Open();
    const std::vector<std::int32_t> ids = TabIds(d);
    // Checks that the expected page has exactly one tab and the other three have none. For the two
    // symbols, page 65 must be counted once and 18, 19 and 46 not at all.
    for (std::int32_t page : {18, 19, 65, 46})
      EXPECT_EQ(std::count(ids.begin(), ids.end(), page), page == c.page ? 1 : 0) << "page " << page;
    // The dialog is refreshed on an empty selection before the entities are deleted, so that no
    // page still refers to them. The other looping tests end their cases the same way.
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

TEST_F(MeshTextPagesTest, AFourNodeMeshShowsItsNodesWithMarkers) {
  MeshClass* mesh = FourNodeMesh();
  zolEntEditDlgC& d = OpenOn({mesh}, zolMeshArbEditPage::kPageId);
  auto* page = PageOf<zolMeshArbEditPage>(d);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextOf(d, zolMeshArbEditPage::kVertexCount), std::to_string(mesh->Data.NumVertices));
  EXPECT_EQ(TextOf(d, zolMeshArbEditPage::kFaceCount), std::to_string(mesh->Data.NumFaces));
  const std::vector<std::string> lines = Lines(d);
  ASSERT_EQ(lines.size(), 4u);
  // The lines count from 0, so this is node 2 of the box text, with three decimals per coordinate.
  EXPECT_EQ(lines[1], "2.000, 0.000, 0.000");
  EXPECT_EQ(TextOf(d, zolMeshArbEditPage::kNodeBox), "Point 1 of 4");
  EXPECT_EQ(page->CurrentNode(), 0);
  ASSERT_EQ(page->MarkedPoints().size(), 1u) << "the first node is marked at once";
  EXPECT_TRUE(Visible(d, zolMeshArbEditPage::kNodeList));

  // Node 2 moved: leaving it refreshes its line; coming back marks both places.
  Pick(d, zolMeshArbEditPage::kNodeList, 1);
  EXPECT_EQ(TextOf(d, zolMeshArbEditPage::kNodeBox), "Point 2 of 4");
  // The list line is not expected to change yet. It is checked after another node has been picked.
  Type(d, zolMeshArbEditPage::kNodeX, "5");
  Pick(d, zolMeshArbEditPage::kNodeList, 2);
  EXPECT_EQ(Lines(d)[1], "5.000, 0.000, 0.000");
  EXPECT_EQ(Shown(d, zolMeshArbEditPage::kNodeList), 2) << "the selection survives the refill";
  EXPECT_EQ(page->MarkedPoints().size(), 1u) << "the left node's marker is gone";
  Pick(d, zolMeshArbEditPage::kNodeList, 1);
  // Marker 0 stands at the loaded place, x 2, and marker 1 at the edited place, x 5. A node that
  // was not moved has just one.
  ASSERT_EQ(page->MarkedPoints().size(), 2u);
  EXPECT_DOUBLE_EQ(page->MarkedPoints()[1].x, 5.0);

  Apply(d);
  // Pts holds the defining nodes and Data.Vertices the geometry made from them. Both are checked,
  // since writing the nodes alone would leave the drawn mesh in its old shape.
  EXPECT_DOUBLE_EQ(mesh->Pts[1].x, 5.0);
  EXPECT_FLOAT_EQ(static_cast<float>(mesh->Data.Vertices[1].x), 5.f) << "the mesh is rebuilt from its nodes";
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EXPECT_EQ(page->MarkedPoints().size(), 1u) << "after the reload only the current node is marked";
  DoUndoCommand(1);
  // Undo has to bring back the geometry along with the node, so both are read again.
  EXPECT_DOUBLE_EQ(mesh->Pts[1].x, 2.0);
  EXPECT_FLOAT_EQ(static_cast<float>(mesh->Data.Vertices[1].x), 2.f);
  RefreshEntEditDlg(0);
  select_.DeselectAll(0);
  RefreshEntEditDlg(0);
  EXPECT_TRUE(page->MarkedPoints().empty()) << "a reset takes every marker away";
}

// A node moved by less than the tolerance, or not at all, leaves the mesh
// unrecorded and up to date.
TEST_F(MeshTextPagesTest, OnlyAMovedNodeIsWritten) {
  struct Case {
    const char* what;
    const char* typedY;  // into node 3's Y (loaded 1)
    double storedY;
    int undoSteps;
  };
  // Typing 1.0000004 differs from the loaded 1 by 0.0000004, which counts as no move: the node
  // keeps exactly 1.0 and nothing is recorded. Typing 1.5 is stored and leaves one undo group, and
  // "abc" is ignored.
  const Case cases[] = {
      {"untouched", nullptr, 1.0, 0},
      {"retyped as shown", "1", 1.0, 0},
      {"within the tolerance", "1.0000004", 1.0, 0},
      {"moved", "1.5", 1.5, 1},
      {"not a number", "abc", 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshClass* mesh = FourNodeMesh();
    Settle();
    zolEntEditDlgC& d = OpenOn({mesh}, zolMeshArbEditPage::kPageId);
    // Item 2 is the third node, (2, 1, 0), whose Y is the value being retyped.
    Pick(d, zolMeshArbEditPage::kNodeList, 2);
    if (c.typedY) Type(d, zolMeshArbEditPage::kNodeY, c.typedY);
    Apply(d);
    // The comparison is strict enough to tell 1.0 from 1.0000004, so it would notice an edit that
    // should have been dropped.
    EXPECT_DOUBLE_EQ(mesh->Pts[2].y, c.storedY);
    EXPECT_EQ(undo_.CountUndoGroups(), c.undoSteps);
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

TEST_F(MeshTextPagesTest, AMeshWithoutNodesShowsOnlyItsCounts) {
  auto* mesh = Add(new MeshClass);
  std::vector<Pt3D> vertices(20);
  // Fills a grid of 5 by 4 vertices: i % 5 gives the column and the whole-number i / 5 the row, so
  // vertex 7 lies at (2, 1, 0).
  for (int i = 0; i < 20; ++i) vertices[static_cast<std::size_t>(i)] = {double(i % 5), double(i / 5), 0};
  // Gives the mesh its vertices directly, without defining nodes, in contrast to the four-node
  // mesh built from points.
  mesh->SetVertices(vertices.data(), 20);
  Settle();
  zolEntEditDlgC& d = OpenOn({mesh}, zolMeshArbEditPage::kPageId);
  EXPECT_EQ(TextOf(d, zolMeshArbEditPage::kVertexCount), "20");
  // The controls that need a node are hidden, and only the counts stay visible.
  for (std::int32_t id : {zolMeshArbEditPage::kNodeBox, zolMeshArbEditPage::kNodeX, zolMeshArbEditPage::kLabelX,
                          zolMeshArbEditPage::kNodeList})
    EXPECT_FALSE(Visible(d, id)) << id;
  EXPECT_TRUE(Visible(d, zolMeshArbEditPage::kVertexCount));
  Apply(d);
  EXPECT_EQ(undo_.CountUndoGroups(), 0) << "nothing changed, nothing recorded";
}

// Two meshes with spacing modes 1 and 3 and 8 points each. The spacing starts without a choice
// because the modes differ, while the common 8 is shown. The cases then choose an item, type a
// number, or do both.
TEST_F(MeshTextPagesTest, CurveMeshPageWritesSpacingAndPoints) {
  struct Case {
    const char* what;
    std::uint8_t secondSubtype;
    // The stored mode is the item index plus one: item 1 writes mode 2, item 2 writes mode 3 and
    // item 3 writes mode 4.
    int item;               // -1: no item chosen
    const char* points;     // null: left as shown
    std::int16_t spacingA, spacingB;
    double pointsA, pointsB;
    int undoSteps;
  };
  // A point count is taken from 2 upwards: 2 is written to both meshes, while 1, 0 and -5 are
  // dropped without an undo group. In the last case the spanned mesh gets mode 4 and the extruded
  // one stays at 3, yet both get 6 points.
  const Case cases[] = {
      {"spanned, untouched", 5, -1, nullptr, 1, 3, 8, 8, 0},
      {"spanned, item 2 chosen", 5, 1, nullptr, 2, 2, 8, 8, 1},
      {"spanned, item 3 chosen", 5, 2, nullptr, 3, 3, 8, 8, 1},
      {"spanned, points typed", 5, -1, "12", 1, 3, 12, 12, 1},
      {"points 1 ignored", 5, -1, "1", 1, 3, 8, 8, 0},
      {"points 0 ignored", 5, -1, "0", 1, 3, 8, 8, 0},
      {"points -5 ignored", 5, -1, "-5", 1, 3, 8, 8, 0},
      {"points 2 accepted", 5, -1, "2", 1, 3, 2, 2, 1},
      {"points beyond 16 bits ignored", 5, -1, "70000", 1, 3, 8, 8, 0},
      {"extruded keeps its spacing", 4, 3, "6", 4, 3, 6, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshClass* a = CurveMesh(5, 1, 8);
    MeshClass* b = CurveMesh(c.secondSubtype, 3, 8);
    Settle();
    zolEntEditDlgC& d = OpenOn({a, b}, zolMeshCCrvEditPage::kPageId);
    // With two meshes picked there is no single vertex count to give, so the field shows question
    // marks.
    EXPECT_EQ(TextOf(d, zolMeshCCrvEditPage::kVertexCount), "???");
    EXPECT_EQ(Shown(d, zolMeshCCrvEditPage::kSpacing), -1);
    EXPECT_TRUE(Enabled(d, zolMeshCCrvEditPage::kSpacing));
    EXPECT_EQ(TextOf(d, zolMeshCCrvEditPage::kPointsPerCurve), "8");
    if (c.item >= 0) Pick(d, zolMeshCCrvEditPage::kSpacing, c.item);
    if (c.points) Type(d, zolMeshCCrvEditPage::kPointsPerCurve, c.points);
    Apply(d);
    EXPECT_EQ(a->Data.SpacingMode, c.spacingA);
    EXPECT_EQ(b->Data.SpacingMode, c.spacingB);
    EXPECT_EQ(a->Data.SampleCount, c.pointsA);
    EXPECT_EQ(b->Data.SampleCount, c.pointsB);
    // Both meshes are written in one undo step, even when spacing and points change together.
    EXPECT_EQ(undo_.CountUndoGroups(), c.undoSteps);
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

TEST_F(MeshTextPagesTest, OnlyExtrudedMeshesLeaveTheSpacingDisabled) {
  MeshClass* a = CurveMesh(4, 0, 5);
  zolEntEditDlgC& d = OpenOn({a}, zolMeshCCrvEditPage::kPageId);
  // One spanned mesh in the selection is enough to enable the spacing, as the cases above expect.
  // Here there is none.
  EXPECT_FALSE(Enabled(d, zolMeshCCrvEditPage::kSpacing));
  EXPECT_EQ(TextOf(d, zolMeshCCrvEditPage::kVertexCount), "0") << "one mesh shows its counts";
}

// Two symbols scaled 2, 3, 4 and 2, 2, 2 with angles 30 and 45. A typed scale replaces all three
// components, while an untouched field must leave the uneven scale as it is.
TEST_F(MeshTextPagesTest, SymbolPageWritesScaleAndAngle) {
  struct Case {
    const char* what;
    const char* scale;  // null: untouched
    const char* angle;
    Pt3D scaleA;
    double angleA, angleB;
    std::size_t refusals;
    int undoSteps;
  };
  // A refused scale raises one message and is not written, but it does not hold back the rest:
  // with 1e-9 and the angle 10, the scales stay and both angles become 10 in one undo step. The
  // sign is not limited, so -2 is written as it stands.
  const Case cases[] = {
      {"untouched", nullptr, nullptr, {2, 3, 4}, 30, 45, 0, 0},
      {"scale typed", "5", nullptr, {5, 5, 5}, 30, 45, 0, 1},
      {"angle typed", nullptr, "60", {2, 3, 4}, 60, 60, 0, 1},
      {"negative scale mirrors", "-2", nullptr, {-2, -2, -2}, 30, 45, 0, 1},
      {"zero scale refused", "0", nullptr, {2, 3, 4}, 30, 45, 1, 0},
      {"tiny scale refused, angle kept", "1e-9", "10", {2, 3, 4}, 10, 10, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SymbolClass* a = Symbol({2, 3, 4}, 30);
    SymbolClass* b = Symbol({2, 2, 2}, 45);
    Settle();
    zolEntEditDlgC& d = OpenOn({a, b}, zolSymbolEditPage::kPageId);
    // The field shows 2.0 although the first symbol has 3 and 4 in y and z. The x components are
    // the ones that agree.
    EXPECT_EQ(TextOf(d, zolSymbolEditPage::kScale), "2.0");
    EXPECT_EQ(TextOf(d, zolSymbolEditPage::kAngle), "") << "the angles differ";
    if (c.scale) Type(d, zolSymbolEditPage::kScale, c.scale);
    if (c.angle) Type(d, zolSymbolEditPage::kAngle, c.angle);
    Apply(d);
    EXPECT_DOUBLE_EQ(a->Data.ScaleVector.x, c.scaleA.x);
    EXPECT_DOUBLE_EQ(a->Data.ScaleVector.y, c.scaleA.y);
    EXPECT_DOUBLE_EQ(a->Data.ScaleVector.z, c.scaleA.z);
    EXPECT_DOUBLE_EQ(a->GetRotation(), c.angleA);
    EXPECT_DOUBLE_EQ(b->GetRotation(), c.angleB);
    EXPECT_EQ(boxes_.size(), c.refusals);
    EXPECT_EQ(undo_.CountUndoGroups(), c.undoSteps);
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

// Texts of subtypes 1, 2 and 4 whose box bits differ.
TEST_F(MeshTextPagesTest, TextPageWritesAngleAndBoxOfSeveralTexts) {
  struct Case {
    const char* what;
    const char* angle;
    int clicks;
    float angleA, angleB;
    std::uint8_t subtypeA;
    bool outlineA, outlineB;
    int undoSteps;
  };
  // Typing 30 turns the first text, and its subtype goes from 1 to 2. The second already stands at
  // 30 and keeps it, also when 30.00005 is typed, which is within its tolerance but far from the
  // first text's 0. The box works opposite to the bit: switched off it sets the outline bit on
  // both texts, switched on it clears it.
  const Case cases[] = {
      {"untouched", nullptr, 0, 0, 30, 1, false, true, 0},
      {"angle typed", "30", 0, 30, 30, 2, false, true, 1},
      {"angle within the tolerance of b", "30.00005", 0, 30.00005f, 30, 2, false, true, 1},
      {"box clicked once: off", nullptr, 1, 0, 30, 1, true, true, 1},
      {"box clicked twice: on", nullptr, 2, 0, 30, 1, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextClass* a = Text(1, "ABC", 0, false);
    TextClass* b = Text(2, "DEF", 30, true);
    TextClass* boxText = Text(4, "GHI", 0, false);
    Settle();
    zolEntEditDlgC& d = OpenOn({a, b, boxText}, zolTextEditPage::kPageId);
    EXPECT_EQ(TextOf(d, zolTextEditPage::kString), "");
    // With several texts picked there is no one string to edit, so the field is blank and
    // disabled.
    EXPECT_FALSE(Enabled(d, zolTextEditPage::kString));
    EXPECT_EQ(TextOf(d, zolTextEditPage::kAngle), "");
    // The box bits of the first two texts differ, so the box starts indeterminate.
    EXPECT_EQ(State(d, zolTextEditPage::kBox), -1);
    EXPECT_TRUE(Visible(d, zolTextEditPage::kBox));
    if (c.angle) Type(d, zolTextEditPage::kAngle, c.angle);
    for (int i = 0; i < c.clicks; ++i) Click(d, zolTextEditPage::kBox);
    Apply(d);
    EXPECT_FLOAT_EQ(a->GetAngle(), c.angleA);
    EXPECT_FLOAT_EQ(b->GetAngle(), c.angleB);
    EXPECT_EQ(a->Header.SubType, c.subtypeA);
    EXPECT_EQ(a->HasOutlineBit(), c.outlineA);
    EXPECT_EQ(b->HasOutlineBit(), c.outlineB);
    // The box text takes part in the selection, but its string must come through every case
    // unchanged.
    EXPECT_EQ(boxText->GetText(), "GHI");
    EXPECT_EQ(undo_.CountUndoGroups(), c.undoSteps);
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

TEST_F(MeshTextPagesTest, TextPageWritesTheStringOfOneText) {
  struct Case {
    const char* what;
    std::uint8_t subtype;
    std::string typed;
    // The text that GetText returns and the one GetLongText returns. They differ only for a box
    // text whose string is longer than the inline size.
    std::string inlineText, longText;
    int undoSteps;
  };
  const std::string longString(300, 'x');
  // 254 single bytes and a two-byte character across the 255-byte limit.
  const std::string straddling = std::string(254, 'a') + "\xC3\xA9";
  // The 300-character string becomes 255 in a plain text, while a box text keeps all 300 and
  // repeats the first 255 inline. The straddling string has 256 bytes, and cutting it at 255 would
  // split its last character, so the inline copy ends at 254.
  const Case cases[] = {
      {"retyped as shown", 1, "ABC", "ABC", "ABC", 0},
      {"letter case", 1, "abc", "abc", "abc", 1},
      {"one more letter", 1, "ABCD", "ABCD", "ABCD", 1},
      {"plain text stops at its inline size", 1, longString, std::string(255, 'x'), std::string(255, 'x'), 1},
      {"box text longer than the inline string", 4, longString, std::string(255, 'x'), longString, 1},
      {"box text stops at its long size", 4, std::string(3000, 'y'), std::string(255, 'y'),
       std::string(TextClass::kLongTextMax, 'y'), 1},
      {"cut at a character boundary", 4, straddling, std::string(254, 'a'), straddling, 1},
      {"box text", 4, "Line one", "Line one", "Line one", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextClass* t = Text(c.subtype, "ABC", 0, false);
    Settle();
    zolEntEditDlgC& d = OpenOn({t}, zolTextEditPage::kPageId);
    EXPECT_EQ(TextOf(d, zolTextEditPage::kString), "ABC");
    EXPECT_TRUE(Enabled(d, zolTextEditPage::kString));
    // A box text of subtype 4 has neither the angle nor the box on its page.
    EXPECT_EQ(Visible(d, zolTextEditPage::kBox), c.subtype != 4);
    EXPECT_EQ(Visible(d, zolTextEditPage::kAngle), c.subtype != 4);
    Type(d, zolTextEditPage::kString, c.typed.c_str());
    Apply(d);
    EXPECT_EQ(t->GetText(), c.inlineText);
    EXPECT_EQ(t->GetLongText(), c.longText);
    EXPECT_EQ(undo_.CountUndoGroups(), c.undoSteps);
    // Undo is run only where a step was recorded. It must restore both strings, since a box text
    // keeps them separately.
    if (c.undoSteps) {
      DoUndoCommand(1);
      EXPECT_EQ(t->GetText(), "ABC");
      EXPECT_EQ(t->GetLongText(), "ABC") << "undo gives back the long string too";
    }
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

// The string field takes what the text entity holds: a box text up to its
// long string's size, any other text its inline string.
TEST_F(MeshTextPagesTest, TheStringFieldTakesWhatTheTextHolds) {
  struct Case {
    std::uint8_t subtype;
    int limit;
  };
  // The plain text's limit is one below its array size, which leaves room for the terminating
  // zero.
  for (const Case& c : {Case{4, static_cast<int>(TextClass::kLongTextMax)}, Case{1, TextClass::kTextSize - 1}}) {
    SCOPED_TRACE(c.subtype);
    TextClass* t = Text(c.subtype, "ABC", 0, false);
    zolEntEditDlgC& d = OpenOn({t}, zolTextEditPage::kPageId);
    auto* field = dynamic_cast<zolEditControl*>(d.FindControlById(zolTextEditPage::kString));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetLimit(), c.limit);
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

// The page compares the field with the string it showed, not with whatever
// the text holds by Apply: a text changed meanwhile keeps its new string.
TEST_F(MeshTextPagesTest, ATextChangedUnderThePageKeepsItsString) {
  TextClass* t = Text(1, "ABC", 0, false);
  Settle();
  zolEntEditDlgC& d = OpenOn({t}, zolTextEditPage::kPageId);
  // The text changes after the page has loaded "ABC", and the page is not refreshed. The field
  // still equals what was shown, so Apply finds no edit. Comparing with the present "XYZ" would
  // have written "ABC" back over it.
  t->SetText("XYZ");
  Apply(d);
  EXPECT_EQ(t->GetText(), "XYZ");
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
}

// What the pages wrote travels in the entities' own records.
TEST_F(MeshTextPagesTest, WrittenValuesAreSavedAndReadBack) {
  // Each entity is edited through its page first. Its saved record is then read into an empty
  // entity of the same class, so the values checked can only have come from the stream.
  TextClass* t = Text(4, "ABC", 0, false);
  SymbolClass* s = Symbol({2, 3, 4}, 30);
  MeshClass* m = CurveMesh(5, 1, 8);
  const std::string typed = std::string(300, 'z');
  {
    zolEntEditDlgC& d = OpenOn({t}, zolTextEditPage::kPageId);
    Type(d, zolTextEditPage::kString, typed.c_str());
    Apply(d);
  }
  {
    zolEntEditDlgC& d = OpenOn({s}, zolSymbolEditPage::kPageId);
    Type(d, zolSymbolEditPage::kScale, "5");
    Type(d, zolSymbolEditPage::kAngle, "60");
    Apply(d);
  }
  {
    zolEntEditDlgC& d = OpenOn({m}, zolMeshCCrvEditPage::kPageId);
    // Item 3 stands for spacing mode 4, which is the value expected after reading.
    Pick(d, zolMeshCCrvEditPage::kSpacing, 3);
    Type(d, zolMeshCCrvEditPage::kPointsPerCurve, "12");
    Apply(d);
  }
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(mode);
    // Writes to a temporary stream, rewinds it and reads the same bytes back. The text level is
    // reset before each direction, so that reading starts from the same state as writing did.
    auto roundTrip = [mode](EntData& written, EntData& read) {
      zoltest::FilePtr f = zoltest::TempStream();
      ModelTextResetLevel();
      EXPECT_EQ(written.SaveData(f.get(), mode, 10), kEntKeep);
      std::rewind(f.get());
      ModelTextResetLevel();
      EXPECT_EQ(read.LoadData(f.get(), mode), kEntKeep);
    };
    TextClass text;
    text.Header.SetSubType(4);
    roundTrip(*t, text);
    EXPECT_EQ(text.GetLongText(), typed);
    // The inline string comes back cut to 255 characters beside the full 300 of the long one.
    EXPECT_EQ(text.GetText(), std::string(255, 'z'));
    SymbolClass symbol;
    symbol.Header.SetSubType(SymbolSubtype::kInstance);
    roundTrip(*s, symbol);
    EXPECT_DOUBLE_EQ(symbol.Data.ScaleVector.z, 5.0);
    EXPECT_DOUBLE_EQ(symbol.GetRotation(), 60.0);
    MeshClass mesh;
    mesh.Header.SetSubType(5);
    roundTrip(*m, mesh);
    EXPECT_EQ(mesh.Data.SpacingMode, 4);
    EXPECT_EQ(mesh.Data.SampleCount, 12);
  }
}

// The tab stays current while the selection changes from a box text to a
// plain one: the angle and box come back.
TEST_F(MeshTextPagesTest, AngleAndBoxComeBackWithAPlainText) {
  TextClass* boxText = Text(4, "A", 0, false);
  TextClass* plain = Text(1, "B", 0, false);
  zolEntEditDlgC& d = OpenOn({boxText}, zolTextEditPage::kPageId);
  EXPECT_FALSE(Visible(d, zolTextEditPage::kAngle));
  // Only the selection changes and the dialog is refreshed. Going through OpenOn would switch the
  // tab again and hide a page that fails to show its controls by itself.
  Select({plain});
  RefreshEntEditDlg(0);
  uitest::Drain();
  EXPECT_TRUE(Visible(d, zolTextEditPage::kAngle));
  EXPECT_TRUE(Visible(d, zolTextEditPage::kBox));
  EXPECT_TRUE(Visible(d, zolTextEditPage::kAngleLabel));
}

// A face material of a solid of twelve faces covering two of them; another
// face material of the same solid covers a third.
TEST_F(MeshTextPagesTest, AFaceMaterialListsTheSolidsFacesAndTakesFacesOverWhenAllowed) {
  // Runs the same edits twice, agreeing to take the face over in the first round and declining in
  // the second.
  for (const int answer : {1, 0}) {
    SCOPED_TRACE(answer ? "taken over" : "left with the other material");
    EntEditDlgCommand(0);
    select_.DeselectAll(0);
    list_.DeleteAll();
    auto* solid = Add(new SolidClass);
    // Face ids run from 1 to 12 while list lines count from 0, so line i shows face i + 1.
    for (std::int32_t id = 1; id <= 12; ++id) solid->data.faceIds.push_back(id);
    const auto record = [&](std::vector<std::int32_t> ids) {
      auto* material = new zolRenderMaterial;
      // Turned off so that the material covers just the faces in its id list and not the whole
      // solid. Both records are linked to the same solid, which is how the page can find out that
      // another material holds a face.
      material->SetWholeEntity(0);
      material->FaceIds() = std::move(ids);
      auto* props = Add(new zolRenderProps(material));
      LINK_AddLink(solid, props, LINK_RENDER_PROPS, 0, 1);
      return props;
    };
    zolRenderProps* ours = record({2, 5});
    zolRenderProps* theirs = record({7});
    Settle();
    answer_ = answer;
    zolEntEditDlgC& d = OpenOn({ours}, zolMaterialFaceEditPage::kPageId);
    auto* page = PageOf<zolMaterialFaceEditPage>(d);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Faces().size(), 12u);
    auto* faces = dynamic_cast<zolListControl*>(d.FindControlById(zolMaterialFaceEditPage::kList));
    ASSERT_NE(faces, nullptr);
    char line[64] = {};
    faces->GetItemText(1, line, sizeof line);
    EXPECT_STREQ(line, "Face_0002  On");
    faces->GetItemText(2, line, sizeof line);
    EXPECT_STREQ(line, "Face_0003  Off");
    EXPECT_EQ(TextOf(d, zolMaterialFaceEditPage::kBox), "2 of 12 Selected");
    EXPECT_EQ(solid->NumPointRefs, 2) << "the covered faces marked on the solid";

    // Mark faces 5 and 7 only, switch them off, then 7 and 9 on.
    const auto mark = [&](std::initializer_list<int> lines) {
      // Every line is cleared first, so the marked lines are exactly those given, and the page
      // hears of them in one event.
      for (int i = 0; i < 12; ++i) faces->SetItemSelected(i, false);
      for (int i : lines) faces->SetItemSelected(i, true);
      zolEventList change(LIST_SELCHANGE, faces);
      d.DispatchEvent(zolMaterialFaceEditPage::kList, &change);
    };
    const auto press = [&](std::int32_t id) {
      zolEventPushBtn push(BTN_CLICKED);
      d.DispatchEvent(id, &push);
    };
    mark({4});
    EXPECT_EQ(TextOf(d, zolMaterialFaceEditPage::kBox), "Face 5 / 12");
    press(zolMaterialFaceEditPage::kOff);
    mark({6, 8});
    press(zolMaterialFaceEditPage::kOn);
    Apply(d);
    // Of the two faces switched on, only face 7 needs a question, so one message is expected.
    EXPECT_EQ(boxes_.size(), 1u) << "asked once";
    // Starting from 2 and 5, switching off 5 leaves 2. Agreeing adds 7 and 9, which takes 7 from
    // the other record and leaves that one empty. Declining adds 9 alone, and 7 stays where it
    // was.
    const std::vector<std::int32_t> expectOurs = answer ? std::vector<std::int32_t>{2, 7, 9}
                                                        : std::vector<std::int32_t>{2, 9};
    const std::vector<std::int32_t> expectTheirs = answer ? std::vector<std::int32_t>{}
                                                          : std::vector<std::int32_t>{7};
    EXPECT_EQ(ours->GetMaterial()->FaceIds(), expectOurs);
    EXPECT_EQ(theirs->GetMaterial()->FaceIds(), expectTheirs);
  }
}

TEST_F(MeshTextPagesTest, OnlyASingleFaceMaterialRecordBringsTheFacePage) {
  auto* solid = Add(new SolidClass);
  solid->data.faceIds = {1, 2};
  // A new material that is not marked as a face material counts as one for the whole entity, so
  // its record does not bring the page.
  auto* whole = Add(new zolRenderProps(new zolRenderMaterial));
  auto* faceMaterial = new zolRenderMaterial;
  faceMaterial->SetWholeEntity(0);
  auto* face = Add(new zolRenderProps(faceMaterial));
  LINK_AddLink(solid, face, LINK_RENDER_PROPS, 0, 1);
  Settle();
  // The face record brings the page only when picked alone: adding its solid removes the page, and
  // the solid by itself does not bring it either.
  const struct Case {
    std::vector<EntData*> picked;
    bool page;
  } cases[] = {{{face}, true}, {{whole}, false}, {{face, solid}, false}, {{solid}, false}};
  for (const Case& c : cases) {
    select_.DeselectAll(0);
    for (EntData* e : c.picked) select_.Select(e, 0, 1, 0);
    const std::vector<std::int32_t> tabs = TabIds(Open());
    EXPECT_EQ(std::find(tabs.begin(), tabs.end(), zolMaterialFaceEditPage::kPageId) != tabs.end(), c.page);
  }
}

}  // namespace
