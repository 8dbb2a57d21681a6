// The solid pages of the Edit Object dialog over one document of primitive
// solids and extrusions: what a selection shows, what typed text stores,
// which values are refused, how many undo steps an Apply leaves, and a
// failed rebuild taking back the whole Apply.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "dialogs/EntDataEditPage.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditExtrudePage.h"
#include "dialogs/EntEditPrimitivePage.h"
#include "display/view/ColorPalette.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

using Extrude = zolSolExtrudeEditPage;

// Compares without a tolerance: the coordinates in these tests are small whole numbers that a
// double holds exactly, so any difference is a real one.
bool Same(const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

double Radius(const SolidClass* s) {
  double r = 0;
  SolidPrimitiveGetParams(s, &r, nullptr);
  return r;
}

// Swaps the program-wide pointers for members of the fixture, so each test has its own list,
// selection, undo history and context. TearDown puts the old pointers back, except gUndo, which it
// sets to null because no earlier value is kept.
class EntEditSolidPagesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    // Copied before the solid operations are installed into the same table, so that TearDown can
    // write the earlier contents back whole.
    savedGroups_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    // Asked before the install on the next line. Asked afterwards it could not tell a hook that
    // was already there from the one set here, and TearDown removes only the latter.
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
    // Made only when there is none yet, and TearDown does not remove it, so later tests in the
    // same process find it in place.
    if (!ColorPalette::Exists()) ColorPalette::Create();
    // Boxes can come by two routes, this one and SetMessageBoxDlgAnswerer below. Both append to
    // boxes_, so the vector holds the texts of both in the order shown, and its last element is
    // the latest box of either kind.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text);
      return 1;
    });
    // The one document of the tests.
    sphere1_ = Add(new SphereClass(Pt3D{0, 0, 0}, 1.0));
    // Differs from the first sphere in radius and in all three centre coordinates, so a merged
    // field over the two is mixed unless a test makes them agree.
    sphere2_ = Add(new SphereClass(Pt3D{5, 1, 3}, 2.0));
    const Pt3D corner{10, 0, 0};
    block_ = Add(new BlockClass(&corner, 1.0, 2.0, 3.0));
    // Base radius 1, top radius 0.5, height 4. The taper is needed: with equal radii, a height
    // change that overwrote the top radius would go unnoticed.
    cylinder_ = Add(new CylinderClass(Pt3D{0, 10, 0}, 1.0, 0.5, 4.0));
    cone_ = Add(new ConeClass(Pt3D{0, 20, 0}, 2.0, 3.0));
    pyramid4_ = Add(new PyramidClass(Pt3D{0, 30, 0}, 1.0, 2.0, 4));
    pyramid6_ = Add(new PyramidClass(Pt3D{5, 30, 0}, 1.0, 2.0, 6));
    torus_ = Add(new TorusClass(Pt3D{0, 40, 0}, 3.0, 1.0));
    prism_ = Add(new PrismClass(Pt3D{0, 50, 0}, 1.0, 1.0, 2.0, 5));
    ellipsoid_ = Add(new EllipsoidClass(Pt3D{0, 60, 0}, 1.0, 2.0, 3.0));
    // The direction has length 2 on purpose: the page shows it normalised as (0,0,1) while the
    // solid goes on storing (0,0,2), and several cases depend on that difference.
    extrusionZ_ = Extrusion(4, 2, 1.0, 5.0, {0, 0, 2});
    extrusionX_ = Extrusion(4, 2, 2.0, 5.0, {3, 0, 0});
    thinWall_ = Extrusion(241, 0, 1.5, 0.25, {0, 0, 1});
    // For a thin-wall solid S1 holds the mode. Pyramids and prisms keep their number of sides in
    // the same field.
    thinWall_->data.S1 = 1;
  }
  // The order matters. The dialog closes while the list, selection and undo manager it works on
  // are still installed. The answerers go next, since their lambdas capture this fixture. The
  // selection is emptied before the list deletes the entities that it points to.
  void TearDown() override {
    EntEditDlgCommand(0);
    SetMessageBoxDlgAnswerer(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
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

  template <class T>
  T* Add(T* entity) {
    // The mark is cleared after appending, so a new entity does not count as waiting for a
    // rebuild. This matters most for the extrusions: they have no profile, and one left out of
    // date would make the rebuild of an Apply fail.
    list_.Append(entity);
    entity->Header.OutOfDate = 0;
    return entity;
  }
  // A solid of the extrude kinds without a profile: it holds values but
  // cannot be rebuilt, so the tests of its page apply the page alone.
  SolidClass* Extrusion(std::uint8_t subtype, std::int16_t featureType, double depth, double second, Pt3D dir) {
    auto* s = Add(new SolidClass);
    // Subtype 4 is an extrusion and 241 a thin-wall solid. They share the layout: params[0] is the
    // depth, params[1] the draft angle for subtype 4 but the wall thickness for 241, and params[4]
    // to params[6] the direction.
    s->Header.SetSubType(subtype);
    s->data.S2 = featureType;
    s->data.params[0] = depth;
    s->data.params[1] = second;
    s->data.params[4] = dir.x;
    s->data.params[5] = dir.y;
    s->data.params[6] = dir.z;
    return s;
  }
  // Opens the dialog, or reloads it, on the selection.
  template <class T>
  zolEntEditDlgC& Open(const std::vector<T*>& entities) {
    select_.DeselectAll(0);
    for (T* e : entities) select_.Select(e, 0, 1, 0);
    // The first call of a test opens the dialog and later calls reuse it, so a table of cases runs
    // through one dialog. The refresh below runs either way and reloads the fields from the values
    // now stored. A case must therefore reset its solids before calling Open.
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    return *GetEntEditDlg();
  }
  // A braced list gives the template nothing to deduce T from, so calls such as Open({sphere1_,
  // block_}) land here and are passed on as a vector of EntData pointers.
  zolEntEditDlgC& Open(std::initializer_list<EntData*> entities) { return Open(std::vector<EntData*>(entities)); }
  // Keeps the order of the tabs, so a comparison with an expected list checks their sequence as
  // well as which pages are there.
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages()) ids.push_back(p->GetId());
    return ids;
  }
  // Searches all the pages of the dialog, not just the tabbed ones, so finding a page does not
  // show that it has a tab. The result is null for an unknown id.
  static zolEntEditCtlPage* PageOf(zolEntEditDlgC& d, std::int32_t id) {
    for (zolEntEditCtlPage* p : d.Pages())
      if (p->GetId() == id) return p;
    return nullptr;
  }
  static zolControl* Field(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolEntEditCtlPage* p = PageOf(d, page);
    return p ? p->FindControlById(id) : nullptr;
  }
  // Gives an empty string for an empty field and also when the page or control does not exist.
  static std::string Text(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    char text[256] = {};
    if (zolControl* c = Field(d, page, id)) c->GetText(text, sizeof text);
    return text;
  }
  // The user types into a field of a page.
  static void Type(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, const char* text) {
    // The text replaces whatever the field showed; it is not added to it. A failed ASSERT here
    // leaves only this helper, and the calling test goes on.
    zolControl* c = Field(d, page, id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text));
    uitest::Drain();
  }
  static void Press(zolDialog& d, std::int32_t id) {
    // Sends the click straight to the dialog's handler instead of going through the button's
    // window. The tests read the results as soon as this returns.
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
  }
  // Applies one page alone inside an undo group, as the dialog does, but
  // without the rebuild.
  void ApplyPage(zolEntEditDlgC& d, std::int32_t page) {
    ASSERT_TRUE(undo_.BeginGroup("test", 1));
    // The solids stay marked out of date afterwards, because nothing here rebuilds them. That lets
    // a test store values which the kernel would refuse.
    PageOf(d, page)->ApplyChanges();
    undo_.CloseGroup();
  }
  std::size_t BoxesWith(std::uint32_t text) const {
    std::size_t n = 0;
    // Matches the whole text in the current language. A box that has a name inserted into its text
    // is not counted and has to be looked for by a part of it.
    for (const std::string& b : boxes_) n += b == LanguageText(text) ? 1 : 0;
    return n;
  }

  SolidRebuildGroups savedGroups_;
  bool chainInstalled_ = false;
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  // Texts of the boxes shown so far. Tests that run several cases or several Applies clear it in
  // between, or the counts would add up.
  std::vector<std::string> boxes_;
  // These solids belong to list_ once added: the fixture never deletes them itself, and DeleteAll
  // in TearDown is their only release.
  SolidClass *sphere1_ = nullptr, *sphere2_ = nullptr, *block_ = nullptr, *cylinder_ = nullptr, *cone_ = nullptr,
             *pyramid4_ = nullptr, *pyramid6_ = nullptr, *torus_ = nullptr, *prism_ = nullptr,
             *ellipsoid_ = nullptr, *extrusionZ_ = nullptr, *extrusionX_ = nullptr, *thinWall_ = nullptr;
};

TEST_F(EntEditSolidPagesTest, ASelectionShowsAPageOnlyWhenEverySolidFitsIt) {
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::vector<std::int32_t> tabs;
  };
  // A page for one kind needs every picked solid to be of that kind: two pyramids share page 31
  // although their sides differ, while a cylinder and a cone share none. Pages 24 and 10 stay for
  // every selection here. Extrusions and thin-wall solids have page 43 in common.
  const std::vector<Case> cases = {
      {"a sphere", {sphere1_}, {25, 24, 10}},
      {"a sphere with a block", {sphere1_, block_}, {24, 10}},
      {"a cylinder with a cone", {cylinder_, cone_}, {24, 10}},
      {"two pyramids", {pyramid4_, pyramid6_}, {31, 24, 10}},
      {"an ellipsoid", {ellipsoid_}, {81, 24, 10}},
      {"an extrusion with a thin-wall solid", {extrusionZ_, thinWall_}, {43, 24, 10}},
      {"an extrusion with a block", {extrusionZ_, block_}, {24, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(TabIds(Open(k.picked)), k.tabs);
  }
}

// A face picked on a later state of a solid stands for the solid whose
// feature made that face; two of its faces offer it once.
TEST_F(EntEditSolidPagesTest, AFacePickOffersTheFeaturesSolidOnce) {
  auto* later = Add(new SolidClass);
  later->Header.SetSubType(16);
  // The history link makes the sphere a feature of the later solid, and the face ids below say
  // which of its faces the sphere made. The page needs both to get from a picked face back to the
  // sphere.
  LINK_AddLink(sphere1_, later, LINK_SOLID_UNION, 0, LinkFlag::kFeatureHistory);
  sphere1_->data.faceIds = {7, 8};
  // Opened on an empty selection first, because Open clears the selection and would drop the face
  // records added below. After them only a refresh is needed.
  Open({});
  for (std::int32_t face : {7, 8}) {
    PickRecord r;
    r.Entity = later;
    r.Kind = 6;
    r.Hits[0] = face;
    r.HitCount = 1;
    select_.AddRecord(r, 1, 1);
  }
  RefreshEntEditDlg(0);
  zolEntEditCtlPage* page = PageOf(*GetEntEditDlg(), 25);
  ASSERT_TRUE(page->IsShownPage());
  // Both records name the later solid, yet the page holds the sphere, and holds it once for the
  // two faces.
  EXPECT_EQ(page->Entities(), std::vector<EntData*>{sphere1_});
}

TEST_F(EntEditSolidPagesTest, MergedValuesShowWhereAllSolidsAgree) {
  sphere2_->data.params[0] = 2.0;
  // Moves the second centre from z 3 to z 0, so the spheres agree in z and still differ in x and
  // radius. One selection then gives both a filled and an empty field.
  SphereSetParams({sphere2_, Pt3D{5, 1, 0}, 2.0});
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::int32_t page, field;
    const char* shown;
  };
  // Round sizes are stored as radii and shown as diameters: the cone's base radius 2 reads 4.0,
  // the ellipsoid's third radius 3 reads 6.0. A field is empty where the solids differ. Directions
  // are normalised before they are compared: (0,0,2) and (3,0,0) become (0,0,1) and (1,0,0), so x
  // is mixed and y reads 0.0.
  const std::vector<Case> cases = {
      {"a sphere of radius 1 shows diameter 2", {sphere1_}, 25, 953, "2.0"},
      {"radii 1 and 2", {sphere1_, sphere2_}, 25, 953, ""},
      {"centres differ in x", {sphere1_, sphere2_}, 25, 950, ""},
      {"centres share z", {sphere1_, sphere2_}, 25, 952, "0.0"},
      {"4 and 6 sides", {pyramid4_, pyramid6_}, 31, 1254, ""},
      {"one pyramid's sides", {pyramid6_}, 31, 1254, "6"},
      {"the cylinder's height", {cylinder_}, 28, 1101, "4.0"},
      {"the cone's base diameter", {cone_}, 29, 1153, "4.0"},
      {"the torus's minor diameter", {torus_}, 30, 1201, "2.0"},
      {"the ellipsoid's third diameter", {ellipsoid_}, 81, 3755, "6.0"},
      {"depths 1 and 2", {extrusionZ_, extrusionX_}, 43, Extrude::kDepth, ""},
      {"directions (0,0,1) and (1,0,0): x", {extrusionZ_, extrusionX_}, 43, Extrude::kDirX, ""},
      {"directions (0,0,1) and (1,0,0): y", {extrusionZ_, extrusionX_}, 43, Extrude::kDirY, "0.0"},
      {"a stored (0,0,2) reads normalised", {extrusionZ_}, 43, Extrude::kDirZ, "1.0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(Text(Open(k.picked), k.page, k.field), k.shown);
  }
}

// Typed text on a primitive page, applied through the dialog: the stored
// value, the boxes shown and the undo steps left.
TEST_F(EntEditSolidPagesTest, TypedValuesAreStoredRefusedOrIgnored) {
  // Grows by two characters a turn from a length of 1, so the loop stops at 71 characters. The
  // added zeros leave the value at 3, and a text cut short on the way would show up as a wrong or
  // missing value.
  std::string seventy = "3";
  while (seventy.size() < 70) seventy += "+0";
  struct Case {
    const char* what;
    std::vector<SolidClass*> picked;
    std::int32_t page;
    std::vector<std::pair<std::int32_t, std::string>> typed;
    // A function and not a value, because the table is built before any case runs and the solids
    // must be read after the Apply.
    std::function<bool()> stored;
    std::size_t refusals;
    int undoSteps;
  };
  // Three outcomes are told apart. A new value is stored and leaves one undo step: diameter 3
  // gives radius 1.5. Text that evaluates to the shown value, such as 2.000 or 1+1 over 2.0,
  // stores nothing and leaves no step. Unusable text either brings a box, as a diameter of 0 does,
  // or is passed over silently, as 1/0 and 2 sides are. Fields are judged one by one: a refused
  // cone height does not stop the base diameter typed with it.
  const std::vector<Case> cases = {
      {"diameter 3 gives radius 1.5", {sphere1_}, 25, {{953, "3"}},
       [&] { return std::fabs(Radius(sphere1_) - 1.5) < 1e-12; }, 0, 1},
      {"a 70-character expression", {sphere1_}, 25, {{953, seventy}},
       [&] { return std::fabs(Radius(sphere1_) - 1.5) < 1e-12; }, 0, 1},
      {"retyped as shown", {sphere1_}, 25, {{953, "2.000"}}, [&] { return Radius(sphere1_) == 1.0; }, 0, 0},
      {"the same value as an expression", {sphere1_}, 25, {{953, "1+1"}},
       [&] { return Radius(sphere1_) == 1.0; }, 0, 0},
      {"a diameter of 0 is refused", {sphere1_}, 25, {{953, "0"}}, [&] { return Radius(sphere1_) == 1.0; }, 1, 0},
      {"an infinite value is no value", {sphere1_}, 25, {{953, "1/0"}}, [&] { return Radius(sphere1_) == 1.0; }, 0, 0},
      {"an infinite centre coordinate is no value", {sphere1_}, 25, {{950, "1/0"}},
       [&] {
         Pt3D c;
         SolidPrimitiveGetParams(sphere1_, nullptr, &c);
         return Same(c, {0, 0, 0});
       },
       0, 0},
      {"mixed left empty keeps both", {sphere1_, sphere2_}, 25, {},
       [&] { return Radius(sphere1_) == 1.0 && Radius(sphere2_) == 2.0; }, 0, 0},
      {"mixed, 5 typed: both radius 2.5", {sphere1_, sphere2_}, 25, {{953, "5"}},
       [&] { return Radius(sphere1_) == 2.5 && Radius(sphere2_) == 2.5; }, 0, 1},
      {"centre x typed: y and z kept", {sphere1_, sphere2_}, 25, {{950, "7"}},
       [&] {
         Pt3D a, b;
         SolidPrimitiveGetParams(sphere1_, nullptr, &a);
         SolidPrimitiveGetParams(sphere2_, nullptr, &b);
         // Only the typed coordinate is shared out. (0,0,0) becomes (7,0,0) and (5,1,3) becomes
         // (7,1,3), so the empty or mixed y and z fields must not overwrite what each solid has.
         return Same(a, {7, 0, 0}) && Same(b, {7, 1, 3});
       },
       0, 1},
      {"a cone height of -2 is stored as 2", {cone_}, 29, {{1150, "-2"}},
       [&] { return cone_->data.params[3] == 2.0; }, 0, 1},
      {"a cone's top diameter may be 0", {cone_}, 29, {{1151, "0"}, {1150, "5"}},
       [&] { return cone_->data.params[2] == 0.0 && cone_->data.params[3] == 5.0; }, 0, 1},
      {"a refused height, an accepted base diameter", {cone_}, 29, {{1150, "0"}, {1153, "6"}},
       [&] { return cone_->data.params[3] == 3.0 && cone_->data.params[0] == 3.0; }, 1, 1},
      {"a pyramid's top diameter of 0", {pyramid4_}, 31, {{1251, "0"}, {1250, "3"}},
       [&] { return pyramid4_->data.params[3] == 0.0 && pyramid4_->data.params[0] == 3.0; }, 0, 1},
      {"sides alone: the four values untouched", {pyramid4_}, 31, {{1254, "5"}},
       [&] { return pyramid4_->data.S1 == 5 && pyramid4_->data.params[0] == 2.0 && pyramid4_->data.params[1] == 1.0; },
       0, 1},
      {"2 sides are ignored", {pyramid4_}, 31, {{1254, "2"}}, [&] { return pyramid4_->data.S1 == 4; }, 0, 0},
      {"70000 sides do not read as a count", {pyramid4_}, 31, {{1254, "70000"}},
       [&] { return pyramid4_->data.S1 == 4; }, 0, 0},
      {"mixed sides left empty", {pyramid4_, pyramid6_}, 31, {{1250, "3"}},
       [&] { return pyramid4_->data.S1 == 4 && pyramid6_->data.S1 == 6 && pyramid6_->data.params[0] == 3.0; }, 0, 1},
      {"a tapered cylinder keeps its top radius when its height changes", {cylinder_}, 28, {{1101, "5"}},
       [&] { return cylinder_->data.params[3] == 5.0 && cylinder_->data.params[2] == 0.5; }, 0, 1},
      {"a typed diameter sets the top radius too", {cylinder_}, 28, {{1100, "3"}},
       [&] { return cylinder_->data.params[0] == 1.5 && cylinder_->data.params[2] == 1.5; }, 0, 1},
      {"a torus's major diameter", {torus_}, 30, {{1200, "8"}}, [&] { return torus_->data.params[0] == 4.0; }, 0, 1},
      {"a prism's sides", {prism_}, 32, {{1302, "7"}}, [&] { return prism_->data.S1 == 7; }, 0, 1},
      {"an ellipsoid's first diameter", {ellipsoid_}, 81, {{3753, "4"}},
       [&] {
         double a = 0, b = 0, c = 0;
         EllipsoidGetParams(ellipsoid_, &a, &b, &c, nullptr);
         // The typed diameter 4 is halved to 2; the other two radii are still 2 and 3 as built.
         return a == 2.0 && b == 2.0 && c == 3.0;
       },
       0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Every case starts from the document as built.
    SphereSetParams({sphere1_, Pt3D{0, 0, 0}, 1.0});
    // The second pyramid, the torus, the prism and the ellipsoid are not reset here, which works
    // because each is picked by a single case. A second case on one of them needs a reset added.
    SphereSetParams({sphere2_, Pt3D{5, 1, 3}, 2.0});
    BlockSetParams(block_, 1, 2, 3);
    // The setter takes the height first, although the cylinder stores it in params[3] and its top
    // radius in params[2]. The pyramid below stores them differently, with the height in params[0]
    // and the top radius in params[3].
    CylinderSetParams(cylinder_, {4.0, 1.0, 1.0, 0.5});
    ConeSetParams(cone_, {3.0, 2.0, 1.0, 0.0});
    PyramidSetParams(pyramid4_, {2.0, 1.0, 1.0, 0.0});
    // The setter covers the four sizes but not the number of sides, which an earlier case may have
    // changed.
    pyramid4_->data.S1 = 4;
    // Runs after the setters, so no mark left by them or by an earlier case reaches this Apply,
    // and the rebuild deals only with what the Apply itself changed.
    for (EntListElement* e = list_.Head(); e; e = e->Next()) e->GetEnt()->Header.OutOfDate = 0;
    // Cleared once the reset is done, so the count below covers this Apply alone. One Apply makes
    // at most one group, however many solids or fields it changes.
    undo_.ClearAll();
    boxes_.clear();
    zolEntEditDlgC& d = Open(k.picked);
    for (const auto& [field, text] : k.typed) Type(d, k.page, field, text.c_str());
    Press(d, zolEntEditDlgC::kApplyButton);
    EXPECT_TRUE(k.stored());
    EXPECT_EQ(BoxesWith(zolSolidEditPage::kTextTooSmall), k.refusals);
    // Text 1627 is the box shown when a failed rebuild has taken the Apply back. Its absence shows
    // that the kernel accepted the stored values.
    EXPECT_EQ(BoxesWith(1627), 0u) << "the rebuild succeeded";
    EXPECT_EQ(undo_.CountUndoGroups(), k.undoSteps);
  }
}

// Only the magnitude is validated: a negative value reaches the solid as
// typed, but for the cone, which stores magnitudes. (The kernel refuses some
// of these bodies; the page is applied alone here.)
TEST_F(EntEditSolidPagesTest, NegativeValuesPassTheCheck) {
  struct Case {
    const char* what;
    SolidClass* solid;
    std::int32_t page, field;
    const double* stored;
    double expected;
  };
  // The typed text is -2 throughout. The block stores a size as it stands, -2. The pyramid halves
  // its diameter to -1. The cone drops the sign, giving height 2 and base radius 1. The two cone
  // cases need no reset between them, since they read different parameters.
  const Case cases[] = {
      {"a block's first size", block_, 27, 1052, &block_->data.params[0], -2.0},
      {"a pyramid's top diameter", pyramid4_, 31, 1251, &pyramid4_->data.params[3], -1.0},
      {"a cone's height", cone_, 29, 1150, &cone_->data.params[3], 2.0},
      {"a cone's base diameter", cone_, 29, 1153, &cone_->data.params[0], 1.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    zolEntEditDlgC& d = Open({k.solid});
    Type(d, k.page, k.field, "-2");
    ApplyPage(d, k.page);
    EXPECT_EQ(*k.stored, k.expected);
    EXPECT_TRUE(boxes_.empty());
  }
}

TEST_F(EntEditSolidPagesTest, OneUndoBringsTheRadiusBackAndTheBodyFollows) {
  zolEntEditDlgC& d = Open({sphere1_});
  Type(d, 25, 953, "3");
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(Radius(sphere1_), 1.5);
  // The text now comes from the solid and not from the typing: the stored 1.5 is doubled and
  // formatted as 3.0.
  EXPECT_EQ(Text(d, 25, 953), "3.0") << "reloaded after Apply";
  EXPECT_FALSE(sphere1_->Header.OutOfDate) << "rebuilt by the dialog";
  // The command works on the manager in gUndo, which is the fixture's own, so it takes back
  // exactly the group left by the Apply above.
  DoUndoCommand(1);
  EXPECT_EQ(Radius(sphere1_), 1.0);
}

// A rebuild the kernel refuses takes back every page's change of that Apply.
TEST_F(EntEditSolidPagesTest, AKernelRefusalUndoesAnotherPagesChange) {
  zolEntEditDlgC& d = Open({sphere1_});
  const RGBColor before = sphere1_->Header.Pen.GetColor();
  auto* colours = dynamic_cast<zolBaseListControl*>(PageOf(d, 10)->FindControlById(zolEntDataEditPage::kColor));
  ASSERT_NE(colours, nullptr);
  colours->SetSelection(1);
  // The new selection is set in the control first, and the page is then told of it with the event
  // a user's choice would cause, so that Apply has a colour change to store.
  zolEventList change(LIST_SELCHANGE, colours);
  d.DispatchEvent(zolEntDataEditPage::kColor, &change);
  // A negative radius passes the page and fails the sphere's builder.
  Type(d, 25, 953, "-2");
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(BoxesWith(1627), 1u);
  // Both pages wrote into the same undo group, so undoing it restores the radius and the colour
  // together.
  EXPECT_EQ(Radius(sphere1_), 1.0);
  EXPECT_EQ(sphere1_->Header.Pen.GetColor(), before);
}

// An Apply that changes nothing leaves no undo group: a failing entity must
// not take back the user's previous step.
TEST_F(EntEditSolidPagesTest, AFailedRebuildAfterAnUntouchedApplyKeepsThePreviousStep) {
  zolEntEditDlgC& d = Open({sphere1_});
  Type(d, 25, 953, "3");
  Press(d, zolEntEditDlgC::kApplyButton);
  ASSERT_EQ(Radius(sphere1_), 1.5);
  // An extrusion without its profile cannot be rebuilt.
  SolidClass* broken = extrusionZ_;
  broken->SetName("Bracket");
  // The mark brings this solid into the rebuild of the next Apply although it is not selected. The
  // name set above is there so the box can be checked for it.
  broken->Header.OutOfDate = 1;
  boxes_.clear();
  // Nothing was typed since the last Apply, so this one has no change to store. Its rebuild still
  // runs and fails on the marked extrusion.
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(Radius(sphere1_), 1.5) << "the earlier step stays";
  // The one group is the earlier radius change. Had the failure undone the latest group without
  // checking that this Apply had made one, the radius would be back at 1.
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(BoxesWith(1627), 0u) << "nothing was undone";
  // The rebuild reports its own failure first; the dialog's box comes last.
  EXPECT_NE(boxes_.back().find(LanguageText(6901).substr(0, 5)), std::string::npos);
  EXPECT_NE(boxes_.back().find("Bracket"), std::string::npos) << "the failed entity is named";
}

TEST_F(EntEditSolidPagesTest, ALockedSolidDisablesApply) {
  // Locked before the dialog loads the sphere. The lock is judged page by page: the sphere page
  // refuses to apply while the data page still can.
  sphere1_->Header.Locked = 1;
  zolEntEditDlgC& d = Open({sphere1_});
  EXPECT_FALSE(PageOf(d, 25)->CanApply());
  EXPECT_TRUE(PageOf(d, 10)->CanApply()) << "the data page may unlock it";
}

// The extrude page applied alone: its solids have no profile to rebuild.
TEST_F(EntEditSolidPagesTest, ExtrudeValuesGoWhereTheKindTakesThem) {
  struct Typed {
    std::int32_t field;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<SolidClass*> picked;
    std::vector<Typed> typed;
    int mode;  // list item data chosen; 0 none
    std::function<bool()> stored;
    std::size_t refusals;
  };
  // Reads the direction as stored, without normalising, since the cases must tell (0,0,2) from
  // (0,0,1).
  auto dir = [](const SolidClass* s) { return Pt3D{s->data.params[4], s->data.params[5], s->data.params[6]}; };
  // With z typed as 1, the first extrusion already shows (0,0,1), so its stored (0,0,2) is left
  // alone, while the second goes from a shown (1,0,0) to (1,0,1), stored with a length other than
  // 1. Angle and thickness are separate fields over the same params[1], and the kind of each solid
  // decides which one it takes. A zero depth or direction brings no box and keeps the old value.
  const std::vector<Case> cases = {
      {"a depth typed over mixed depths", {extrusionZ_, extrusionX_}, {{Extrude::kDepth, "3"}}, 0,
       [&] { return extrusionZ_->data.params[0] == 3.0 && extrusionX_->data.params[0] == 3.0; }, 0},
      {"a zero depth keeps the old", {extrusionZ_}, {{Extrude::kDepth, "0"}}, 0,
       [&] { return extrusionZ_->data.params[0] == 1.0 && extrusionZ_->Header.OutOfDate; }, 0},
      {"z typed: compared per solid, stored unnormalised", {extrusionZ_, extrusionX_}, {{Extrude::kDirZ, "1"}}, 0,
       [&] { return Same(dir(extrusionZ_), {0, 0, 2}) && Same(dir(extrusionX_), {1, 0, 1}); }, 0},
      {"a zero direction keeps the old", {extrusionZ_}, {{Extrude::kDirZ, "0"}}, 0,
       [&] { return Same(dir(extrusionZ_), {0, 0, 2}); }, 0},
      {"the angle reaches the extrusion only", {extrusionZ_, thinWall_}, {{Extrude::kAngle, "10"}}, 0,
       [&] { return extrusionZ_->data.params[1] == 10.0 && thinWall_->data.params[1] == 0.25; }, 0},
      {"the thickness reaches the thin-wall solid only", {extrusionZ_, thinWall_}, {{Extrude::kSecond, "0.5"}}, 0,
       [&] { return extrusionZ_->data.params[1] == 5.0 && thinWall_->data.params[1] == 0.5; }, 0},
      {"a mode chosen", {thinWall_}, {}, 2, [&] { return thinWall_->data.S1 == 2; }, 0},
      {"89.9 degrees accepted", {extrusionZ_}, {{Extrude::kAngle, "89.9"}}, 0,
       [&] { return extrusionZ_->data.params[1] == 89.9; }, 0},
      {"180 degrees accepted", {extrusionZ_}, {{Extrude::kAngle, "180"}}, 0,
       [&] { return extrusionZ_->data.params[1] == 180.0; }, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The zero-depth case expects the page to set this mark even though the depth stays, so it has
    // to be clear beforehand.
    for (SolidClass* s : {extrusionZ_, extrusionX_, thinWall_}) s->Header.OutOfDate = 0;
    extrusionZ_->data.params = {1.0, 5.0, 0, 0, 0, 0, 2};
    extrusionX_->data.params = {2.0, 5.0, 0, 0, 3, 0, 0};
    thinWall_->data.params = {1.5, 0.25, 0, 0, 0, 0, 1};
    thinWall_->data.S1 = 1;
    boxes_.clear();
    zolEntEditDlgC& d = Open(k.picked);
    for (const Typed& t : k.typed) Type(d, 43, t.field, t.text);
    if (k.mode) {
      auto* list = dynamic_cast<zolBaseListControl*>(Field(d, 43, Extrude::kMode));
      std::int32_t index = -1;
      ASSERT_TRUE(list->FindItemData(k.mode, &index));
    }
    ApplyPage(d, 43);
    EXPECT_TRUE(k.stored());
    // Counts boxes of any text, so an unexpected message fails the case too.
    EXPECT_EQ(boxes_.size(), k.refusals);
  }
}

// The page shows exactly the rows its solids have.
TEST_F(EntEditSolidPagesTest, TheExtrudePageShowsTheRowsOfItsKinds) {
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    bool angle, direction, thinWall;
  };
  // Feature type 4 drops the direction rows that type 2 has. Its solid is made here with the table
  // and goes into the fixture's list like the others.
  const std::vector<Case> cases = {
      {"an extrusion of feature type 2", {extrusionZ_}, true, true, false},
      {"a thin-wall solid", {thinWall_}, false, true, true},
      {"an extrusion of feature type 4", {Extrusion(4, 4, 1, 5, {0, 0, 1})}, true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    zolEntEditDlgC& d = Open(k.picked);
    ASSERT_FALSE(d.TabbedPages().empty());
    // The rows count as visible only while their page is in front. With another page current every
    // row would read as hidden, and the cases that expect hidden rows would pass for the wrong
    // reason.
    ASSERT_EQ(d.TabbedPages().front()->GetId(), 43) << "the first tab is current";
    auto shown = [&](std::int32_t id) { return plat::IsWindowVisible(Field(d, 43, id)->GetSysObj()); };
    EXPECT_TRUE(shown(Extrude::kDepthLabel));
    EXPECT_TRUE(shown(Extrude::kDepth));
    EXPECT_EQ(shown(Extrude::kAngleLabel), k.angle);
    EXPECT_EQ(shown(Extrude::kAngle), k.angle);
    EXPECT_EQ(shown(Extrude::kDirYLabel), k.direction);
    EXPECT_EQ(shown(Extrude::kDirZ), k.direction);
    EXPECT_EQ(shown(Extrude::kSecond), k.thinWall);
    EXPECT_EQ(shown(Extrude::kModeLabel), k.thinWall);
    EXPECT_EQ(shown(Extrude::kMode), k.thinWall);
  }
}

TEST_F(EntEditSolidPagesTest, ADraftNear90DegreesWritesNothingOfThePage) {
  // The refused angles are 90 plus or minus multiples of 180: 270 is 90 + 180, -90 is 90 - 180 and
  // 450 is 90 + 360. The last one lies 0.00005 away and is still too near.
  for (const char* angle : {"90", "270", "-90", "450", "90.00005"}) {
    SCOPED_TRACE(angle);
    extrusionZ_->data.params[0] = 1.0;
    extrusionZ_->data.params[1] = 5.0;
    boxes_.clear();
    zolEntEditDlgC& d = Open({extrusionZ_});
    Type(d, 43, Extrude::kDepth, "4");
    Type(d, 43, Extrude::kAngle, angle);
    ApplyPage(d, 43);
    // One refused angle holds back the whole page, unlike the primitive pages, where the other
    // fields typed in the same Apply are still stored.
    EXPECT_EQ(BoxesWith(Extrude::kTextBadAngle), 1u);
    EXPECT_EQ(extrusionZ_->data.params[0], 1.0) << "the depth typed with it is not written either";
    EXPECT_EQ(extrusionZ_->data.params[1], 5.0);
  }
}

TEST_F(EntEditSolidPagesTest, MixedModesSelectNoItemAndAChoiceReachesBoth) {
  SolidClass* other = Extrusion(241, 0, 1.5, 0.25, {0, 0, 1});
  thinWall_->data.S1 = 1;
  // The modes are 1 and 3 and the one chosen later is 2, so neither solid can pass by simply
  // keeping its own.
  other->data.S1 = 3;
  zolEntEditDlgC& d = Open({thinWall_, other});
  auto* page = dynamic_cast<Extrude*>(PageOf(d, 43));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->MergedMode(), Extrude::kMixedMode);
  auto* list = dynamic_cast<zolBaseListControl*>(Field(d, 43, Extrude::kMode));
  std::int32_t index = -1;
  // With mixed modes the list has no selected item, the counterpart of an empty text field, and
  // GetSelection reports that by returning false.
  EXPECT_FALSE(list->GetSelection(&index, nullptr, 0));
  ASSERT_TRUE(list->FindItemData(2, &index));
  ApplyPage(d, 43);
  EXPECT_EQ(thinWall_->data.S1, 2);
  EXPECT_EQ(other->data.S1, 2);
}

// Calls the page's static functions directly, so it needs neither the fixture nor a dialog.
TEST(ExtrudeKinds, TheKeyDecidesTheRows) {
  struct Case {
    std::int32_t key;
    bool angle, direction, second, mode;
  };
  // The upper part of a key is the subtype and the lower part the feature type: 4 with 4 is
  // 0x40004, and 241, which is 0xF1, with 0 is 0xF10000. The last two keys have no rows but the
  // depth, which every key keeps.
  const Case cases[] = {
      {0x40001, true, true, false, false}, {0x40003, true, true, false, false},
      {0x40004, true, false, false, false}, {0xF10000, false, true, true, true},
      {0x40000, false, false, false, false}, {0xF10001, false, false, false, false},
  };
  for (const Case& k : cases) {
    const Extrude::Rows r = Extrude::RowsOfKey(k.key);
    EXPECT_TRUE(r.depth) << std::hex << k.key;
    EXPECT_EQ(r.angle, k.angle) << std::hex << k.key;
    EXPECT_EQ(r.direction, k.direction) << std::hex << k.key;
    EXPECT_EQ(r.second, k.second) << std::hex << k.key;
    EXPECT_EQ(r.mode, k.mode) << std::hex << k.key;
  }
  // Together the two lists bracket the tolerance: 90.00009 is refused and 90.0002 accepted, so the
  // limit lies between 0.00009 and 0.0002 degrees. It holds on either side of the angle and for
  // negative turns, as -269.99995 shows.
  for (double a : {90.0, 270.0, -90.0, 450.0, 90.00009, -269.99995}) EXPECT_TRUE(Extrude::AngleRefused(a)) << a;
  for (double a : {0.0, 180.0, 89.9, 90.0002, -180.0}) EXPECT_FALSE(Extrude::AngleRefused(a)) << a;
}

}  // namespace
