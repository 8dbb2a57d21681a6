// The Edit Object pages of surfaces: which selection shows which page, the
// merged values they show, what typed text and clicks store (and in which
// surfaces, recorded for undo and marked out of date), the refusals, and a
// deformed surface whose failed rebuild undoes the Apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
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
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditSurfPages.h"
#include "display/view/ColorPalette.h"
#include "kernel/Body.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"
#include "undo/UndoManager.h"

namespace {

// Page ids as GetId() returns them. 83 and 84 are not enough to name a surface page, so every
// lookup of kFace or kSkin has to test the class of the page as well, as SurfaceTabs and PageOf
// do.
constexpr std::int32_t kPlane = 20, kRev = 21, kSweep = 22, kPipe = 23, kTangent = 62, kCap = 90, kDraft = 53,
                       kPoly = 54, kBlend = 66, kOffset = 78, kFace = 83, kDeform = 87, kSkin = 84, kMatch = 88,
                       kCover = 89;
// SurfaceTabs filters by this list. A page whose id is not in it is dropped from the result, so a
// new surface page has to be added here before a test can notice it showing up.
const std::vector<std::int32_t> kSurfacePages = {kPlane, kRev,   kSweep, kPipe,   kTangent, kCap,   kDraft, kPoly,
                                                 kBlend, kOffset, kFace, kDeform, kSkin,    kMatch, kCover};

// Puts its own entity list, undo manager, selection and context in place of the program's globals
// and fills the list with a few surfaces of each kind. Their stored numbers are chosen in Restore
// so that two surfaces of a kind agree in some values and differ in others. A typical case runs
// Restore, Open, then Type or Click, then ApplyPage or Press, and at last checks the stored
// values, the OutOfDate marks, the boxes and the undo groups.
class EntEditSurfPagesTest : public uitest::ToolkitTest {
 protected:
  // The global pointers are saved here and put back in TearDown. gUndo is the exception: its old
  // value is not kept, and TearDown leaves it null.
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    InstallCurveKernelServices();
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
    // Both message box routes append to boxes_ and answer at once, so no test waits for a user and
    // a box counts the same whichever route the code under test takes.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text);
      return 1;
    });
    Unit(kUnitInch);
    // The two planes share y and z and differ in x alone, so one pair serves for both a merged and
    // a mixed centre field.
    plane1_ = Plane({1, 2, 3});
    plane2_ = Plane({5, 2, 3});
    // Subtypes 12 and 24 share the revolve page, 20 and 32 the pipe page, and 26 and 59 the
    // poly-curve page. One surface of each number is made so that the first test can check the
    // pairs together.
    rev1_ = Surface(12);
    rev2_ = Surface(12);
    rev24_ = Surface(24);
    sweep1_ = Surface(28);
    sweep2_ = Surface(28);
    pipe1_ = Surface(20);
    pipe2_ = Surface(32);
    tan1_ = Surface(25);
    tan2_ = Surface(25);
    cap1_ = Surface(64);
    cap2_ = Surface(64);
    draft_ = Surface(27);
    poly1_ = Surface(26);
    poly2_ = Surface(59);
    // Five point sources are linked to each poly-curve surface. They are pushed in order, so
    // sources_[0] to [4] belong to poly1_ and [5] to [9] to poly2_, and the tests rely on these
    // indexes.
    for (ASurfClass* poly : {poly1_, poly2_})
      for (int i = 0; i < 5; ++i) {
        auto* source = Add(new PointClass);
        // Link positions count from 1 while i counts from 0, so sources_[2] is the source at
        // position 3.
        LINK_AddLink(source, poly, LINK_POLY_SURF, static_cast<std::int16_t>(i + 1), LinkFlag::kFeatureHistory);
        sources_.push_back(source);
      }
    blend1_ = Surface(30);
    blend2_ = Surface(30);
    blend0_ = Surface(30);
    offset_ = Surface(223);
    face1_ = Surface(225);
    face2_ = Surface(225);
    deform1_ = Surface(58);
    deform2_ = Surface(58);
    skin1_ = Surface(13);
    skin2_ = Surface(13);
    guided_ = Surface(13);
    // This link is what makes guided_ a skin with guides. Restore does not touch links, so it
    // holds for the whole test, as do the links to the poly-curve sources.
    LINK_AddLink(Add(new PointClass), guided_, LINK_SURFACE_GUIDECURVE, 1, LinkFlag::kFeatureHistory);
    match0_ = Surface(62);
    match1_ = Surface(62);
    cover4_ = Surface(63);
    cover6_ = Surface(63);
    // Restore goes through the surface pointers without testing them, so it can run only after all
    // of them have been created. It also throws away undo records and boxes left by the setup
    // above.
    Restore();
  }
  void TearDown() override {
    // The dialog closes first, while the selection, the list, the undo manager and the globals it
    // was opened with are still in place.
    EntEditDlgCommand(0);
    SetMessageBoxDlgAnswerer(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
    // The published prefs hold the address of units_, which ends with the fixture, so default
    // prefs replace them.
    PublishFoundationPrefs({});
    // Entities leave the selection before DeleteAll empties the list, so select_ does not keep
    // pointers to entities that are gone.
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }

  // Changes the unit of the fields and not of the stored numbers. units_ is a member because the
  // prefs keep a pointer to it beyond this call.
  void Unit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  // Appends the entity to list_, where it stays until TearDown. The mark is cleared after the
  // append, so an OutOfDate found later was set by what the test did. A test that wants an entity
  // built has to set the mark itself.
  template <class T>
  T* Add(T* entity) {
    list_.Append(entity);
    entity->Header.OutOfDate = 0;
    return entity;
  }
  // Sets the subtype and two axis points, from the origin to (0, 0, 1), and builds no body. The
  // page tests work on stored numbers alone; tests that need geometry link a source and
  // regenerate.
  ASurfClass* Surface(std::uint8_t type) {
    auto* s = Add(new ASurfClass);
    s->Header.SetSubType(type);
    const Pt3D axis[2] = {{0, 0, 0}, {0, 0, 1}};
    s->AssignPoints(axis, 2);
    return s;
  }
  // The current axes and the base axes start out equal, with the normal along z, U along x and V
  // along y.
  SurfClass* Plane(const Pt3D& centre) {
    auto* p = Add(new SurfClass);
    p->Header.SetSubType(SurfClass::kClipPlaneSubType);
    p->AssignPoints(&centre, 1);
    p->Normal = p->BaseZ = {0, 0, 1};
    p->AxisU = p->BaseX = {1, 0, 0};
    p->AxisV = p->BaseY = {0, 1, 0};
    return p;
  }
  static void Values(ASurfClass* s, std::initializer_list<double> values) {
    // The whole array is reset before the given values go in from index 0, so nothing of the last
    // case remains. The longest list passed has six numbers, which leaves the 1e-6 at index 6 in
    // place.
    s->RealParams = {0, 0, 0, 0, 0, 0, 1e-6};
    std::size_t i = 0;
    for (double v : values) s->RealParams[i++] = v;
  }
  // Brings values, marks, undo history and boxes back to the start, so that a table of cases can
  // run over one set of entities. poly1_, poly2_, face1_ and face2_ are not in the list below: a
  // test that changes their own parameters has to put them back itself. Links and bodies are not
  // reset either.
  void Restore() {
    for (SurfClass* p : {plane1_, plane2_}) {
      // Both planes lose their turn here before plane2_ gets its 30 degrees further down. In the
      // other order the loop would wipe that angle out and the mixed angle cases would see two
      // equal planes.
      p->SetOrientation(0, 0);
      p->SetNormal({0, 0, 1});
    }
    plane1_->SetPts(0, {1, 2, 3});
    plane2_->SetPts(0, {5, 2, 3});
    plane2_->SetOrientation(30, 0);
    for (ASurfClass* s : {rev1_, rev2_, rev24_, sweep1_, sweep2_, pipe1_, pipe2_, tan1_, tan2_, cap1_, cap2_, draft_,
                          blend1_, blend2_, blend0_, offset_, deform1_, deform2_, skin1_, skin2_, guided_, match0_,
                          match1_, cover4_, cover6_}) {
      s->Options = {};
      s->IntParams = {0, -1};
      s->XAxis = {1, 0, 0};
      Values(s, {});
    }
    // Index 0 holds the revolve angle. rev1_ and rev2_ differ in it, while rev1_ and rev24_ agree.
    Values(rev1_, {90});
    Values(rev2_, {180});
    Values(rev24_, {90});
    rev1_->SetPts(0, {0, 0, 0});
    rev1_->SetPts(1, {0, 0, 1});
    // The second axis is moved by 1 in x and ends at the same height, so a case can type a new end
    // Z and see that each surface keeps its own X.
    rev2_->SetPts(0, {1, 0, 0});
    rev2_->SetPts(1, {1, 0, 1});
    // The stored directions (0, 0, 1) and (0, 0, 2) differ in length but not in direction, so the
    // page shows a shared Z of 1. A typed component goes into each stored vector before it is
    // normalised: X = 1 gives (1, 0, 1) / sqrt(2) for the first and (1, 0, 2) / sqrt(5) for the
    // second.
    Values(sweep1_, {2});
    sweep1_->XAxis = {0, 0, 1};
    Values(sweep2_, {3});
    sweep2_->XAxis = {0, 0, 2};
    // Index 0 holds the radius, while the page shows and takes the diameter: typing 5 stores 2.5.
    Values(pipe1_, {1});
    Values(pipe2_, {2});
    // The first values differ and the second is 3 in both. Options[0] is shown inverted, so tan1_
    // with 0 has a ticked box and tan2_ with 1 a clear one. IntParams[0] also differs, which gives
    // the mixed option box.
    Values(tan1_, {1, 3});
    tan1_->Options = {0, 1, 0, 0};
    tan1_->IntParams = {1, 0};
    Values(tan2_, {2, 3});
    tan2_->Options = {1, 1, 0, 0};
    tan2_->IntParams = {0, 0};
    Values(cap1_, {1, 5});
    Values(cap2_, {2, 5});
    // Index 0 is the draft length and index 2 the angle. The length is converted to the unit in
    // use, the angle is not.
    Values(draft_, {2, 0, 10});
    // The poly-curve box stands for a source's Shown flag, not for a value in the surface, so the
    // flags of all ten points have to be put back as well.
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Header.Shown = 1;
    sources_[2]->Header.Shown = 0;  // the third source of poly1_
    Values(blend1_, {0.5});
    Values(blend2_, {0.75});
    Values(blend0_, {0});
    Values(offset_, {1});
    // Index 0 is the pressure, 1 and 2 are the two slider values and 5 is the refinement. The
    // surfaces differ at index 1 and in Options[1], the boundary flag.
    Values(deform1_, {1, 10, 20, 0, 0, 4});
    Values(deform2_, {1, 30, 20, 0, 0, 4});
    deform2_->Options[1] = 1;
    // Index 2 is the align flag, 3 the simplify flag, and 4 and 5 the start and end draft angles.
    // Both skins have 0 for the angles, which means no drafts.
    Values(skin1_, {0, 0, 1, 0});
    Values(skin2_, {0, 0, 0, 0});
    // Draft angles are stored with 360 added, so that an angle of 0 differs from no draft: 370
    // shows as 10 and 355 as -5. Turning drafts on with no angle typed stores 360, and a typed 20
    // stores 380.
    Values(guided_, {0, 0, 0, 0, 370, 355});
    guided_->Options[0] = 1;
    match1_->Options[0] = 1;
    // Index 5 holds the count that the cover page shows.
    Values(cover4_, {0, 0, 0, 0, 0, 4});
    Values(cover6_, {0, 0, 0, 0, 0, 6});
    // The marks, the undo history and the boxes are cleared last, after all the setters above have
    // run. What a case counts afterwards then comes from that case alone.
    for (EntListElement* e = list_.Head(); e; e = e->Next()) e->GetEnt()->Header.OutOfDate = 0;
    undo_.ClearAll();
    boxes_.clear();
  }
  // Selects exactly the given entities and opens the dialog if it is not open yet. It stays open
  // from one case to the next, so a reference taken from an earlier Open can still be used after a
  // later one.
  zolEntEditDlgC& Open(const std::vector<EntData*>& entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    // Needed for a dialog that was already open: the tests write entity values directly, and the
    // fields would otherwise keep what an earlier case loaded or typed.
    RefreshEntEditDlg(0);
    return *GetEntEditDlg();
  }
  // Gives the surface pages among the current tabs, in tab order. Other pages are left out, so an
  // empty result means no surface page and not a dialog without tabs.
  static std::vector<std::int32_t> SurfaceTabs(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages())
      if (std::find(kSurfacePages.begin(), kSurfacePages.end(), p->GetId()) != kSurfacePages.end() &&
          (p->GetId() != kFace || dynamic_cast<zolSurfFaceEditPage*>(p)) &&
          (p->GetId() != kSkin || dynamic_cast<zolSurfSkinEditPage*>(p)))
        ids.push_back(p->GetId());
    return ids;
  }
  // Pages 83 and 84 also name solid pages: the surface page is the one
  // whose class the test asks for.
  static zolEntEditCtlPage* PageOf(zolEntEditDlgC& d, std::int32_t page) {
    // Searches Pages() where SurfaceTabs searches TabbedPages(), so finding a page here does not
    // say that it has a tab for the current selection.
    for (zolEntEditCtlPage* p : d.Pages()) {
      if (p->GetId() != page) continue;
      if (page == kFace && !dynamic_cast<zolSurfFaceEditPage*>(p)) continue;
      if (page == kSkin && !dynamic_cast<zolSurfSkinEditPage*>(p)) continue;
      return p;
    }
    return nullptr;
  }
  // Null when the dialog has no such page or the page no such control. Text and State accept that;
  // callers that go on to use the control directly have to be sure of the id.
  static zolControl* Field(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolEntEditCtlPage* p = PageOf(d, page);
    return p ? p->FindControlById(id) : nullptr;
  }
  static std::string Text(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    char text[256] = {};
    // Without a control the buffer stays zeroed and the result is "", the same as for an empty
    // field.
    if (zolControl* c = Field(d, page, id)) c->GetText(text, sizeof text);
    return text;
  }
  // The number a field shows; NaN for an empty field.
  static double Shown(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    const std::string t = Text(d, page, id);
    double v = std::nan("");
    // from_chars ignores the locale and leaves v alone when the text does not start with a number,
    // so such text gives NaN too. Characters after the number are ignored.
    if (!t.empty()) std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
  }
  static void Type(zolEntEditDlgC& d, std::int32_t page, std::int32_t id, const char* text) {
    zolControl* c = Field(d, page, id);
    ASSERT_NE(c, nullptr) << id;
    // Sets the text of the native window, as typing would, and not through the control object. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(plat::SetWindowText(c->GetSysObj(), text));
    uitest::Drain();
  }
  static zolCheckBtnControl* Box(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(Field(d, page, id));
  }
  // 1 ticked, 0 clear, -1 indeterminate.
  static int State(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolCheckBtnControl* b = Box(d, page, id);
    // -9 marks a box that was not found and lies outside the three real states, so no expected
    // value can match it by chance. The mixed state is asked for first, so a mixed box is never
    // reported as 1 or 0.
    return !b ? -9 : b->IsIndeterminate() ? -1 : b->IsChecked() ? 1 : 0;
  }
  // The native three-state box steps clear, ticked, indeterminate; then
  // the page hears the click.
  static void Click(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolCheckBtnControl* box = Box(d, page, id);
    ASSERT_NE(box, nullptr) << id;
    // The box has moved on before the page hears of it. A ticked box therefore reaches the page as
    // indeterminate, and the page has to settle it. A mixed box becomes clear on the first click,
    // which is why one click on mixed boundaries writes 0, and one on the inverted tangent flag
    // writes 1.
    box->SetChecked(box->IsIndeterminate() ? 0 : box->IsChecked() ? -1 : 1);
    zolEventCheckBtn click(CHK_CLICKED);
    PageOf(d, page)->HandleControlEvent(id, &click);
  }
  static void Choose(zolEntEditDlgC& d, std::int32_t page, std::int32_t id) {
    zolControl* radio = Field(d, page, id);
    ASSERT_NE(radio, nullptr) << id;
    // The button is set first and the click then goes through the control with the dialog passed
    // in, whereas Click hands its event straight to the page.
    radio->SetRadioCheck(1);
    zolEvent click(RADIO_CLICKED, kGroupRadioBtn, nullptr);
    radio->HandleEvent(&d, &click);
  }
  // Sends the press through the dialog, so that Apply runs the full course with rebuild, possible
  // undo and reload, which ApplyPage leaves out.
  static void Press(zolDialog& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
  }
  // Applies the page alone inside an undo group, as the dialog does, but
  // without the rebuild.
  void ApplyPage(zolEntEditDlgC& d, std::int32_t page) {
    zolEntEditCtlPage* p = PageOf(d, page);
    ASSERT_NE(p, nullptr);
    // The group is opened even when the page turns out to write nothing. The cases without a
    // change expect an undo count of 0, so an empty group must not count as a step.
    ASSERT_TRUE(undo_.BeginGroup("test", 1));
    p->ApplyChanges();
    undo_.CloseGroup();
  }
  // Counts boxes whose whole text equals the text of that number in the current language. A box
  // with anything added to the text would not be counted.
  std::size_t BoxesWith(std::uint32_t text) const {
    std::size_t n = 0;
    for (const std::string& b : boxes_) n += b == LanguageText(text) ? 1 : 0;
    return n;
  }

  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  zolUnitPrefsGroup units_;
  // Texts of all boxes since the last Restore, in the order they came up.
  std::vector<std::string> boxes_;
  std::vector<EntData*> sources_;
  SurfClass *plane1_ = nullptr, *plane2_ = nullptr;
  // Set in SetUp and kept in list_; these pointers own nothing and are not valid after DeleteAll.
  ASurfClass *rev1_ = nullptr, *rev2_ = nullptr, *rev24_ = nullptr, *sweep1_ = nullptr, *sweep2_ = nullptr,
             *pipe1_ = nullptr, *pipe2_ = nullptr, *tan1_ = nullptr, *tan2_ = nullptr, *cap1_ = nullptr,
             *cap2_ = nullptr, *draft_ = nullptr, *poly1_ = nullptr, *poly2_ = nullptr, *blend1_ = nullptr,
             *blend2_ = nullptr, *blend0_ = nullptr, *offset_ = nullptr, *face1_ = nullptr, *face2_ = nullptr,
             *deform1_ = nullptr, *deform2_ = nullptr, *skin1_ = nullptr, *skin2_ = nullptr, *guided_ = nullptr,
             *match0_ = nullptr, *match1_ = nullptr, *cover4_ = nullptr, *cover6_ = nullptr;
};

TEST_F(EntEditSurfPagesTest, ASelectionShowsAPageOnlyWhenEverySurfaceFitsIt) {
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::vector<std::int32_t> tabs;
  };
  // Sharing a page is what counts, not sharing a subtype: 12 with 24 and 26 with 59 give a tab,
  // while two surfaces of 225 give none because the face page takes a single surface. A selection
  // that does not fit one page as a whole gets no surface page at all.
  const std::vector<Case> cases = {
      {"two planes", {plane1_, plane2_}, {kPlane}},
      {"revolved of both types", {rev1_, rev24_}, {kRev}},
      {"a revolved and a swept surface", {rev1_, sweep1_}, {}},
      {"pipes of both types", {pipe1_, pipe2_}, {kPipe}},
      {"tangent surfaces", {tan1_, tan2_}, {kTangent}},
      {"caps", {cap1_, cap2_}, {kCap}},
      {"a draft surface", {draft_}, {kDraft}},
      {"poly-curve surfaces of types 26 and 59", {poly1_, poly2_}, {kPoly}},
      {"blends", {blend1_, blend2_}, {kBlend}},
      {"an offset surface", {offset_}, {kOffset}},
      {"one face surface", {face1_}, {kFace}},
      {"two face surfaces", {face1_, face2_}, {}},
      {"a face surface and a blend", {face1_, blend1_}, {}},
      {"deformed surfaces", {deform1_, deform2_}, {kDeform}},
      {"skins with and without guides", {skin1_, guided_}, {kSkin}},
      {"match surfaces", {match0_, match1_}, {kMatch}},
      {"tangent covers", {cover4_, cover6_}, {kCover}},
      {"a match surface and a tangent cover", {match0_, cover4_}, {}},
      {"a plane and a pipe", {plane1_, pipe1_}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(SurfaceTabs(Open(k.picked)), k.tabs);
  }
}

TEST_F(EntEditSurfPagesTest, MergedValuesShowInTheirUnits) {
  // NaN equals nothing, itself included, so the loop below has to test for it with isnan.
  const double kEmpty = std::nan("");
  using Pln = zolSurfPlnEditPage;
  struct Case {
    const char* what;
    LengthUnit unit;
    std::vector<EntData*> picked;
    std::int32_t page, field;
    double shown;  // NaN: empty
  };
  // Lengths are stored in inches and shown in the unit: a centre y of 2 gives 2 * 25.4 = 50.8 mm,
  // a pipe of radius 1 gives 2 * 1 * 25.4 = 50.8 mm, and a blend of 0.5 gives 12.7 mm. Angles,
  // normals and counts show as stored in either unit.
  const std::vector<Case> cases = {
      {"centres differing in x", kUnitInch, {plane1_, plane2_}, kPlane, Pln::kCentreX, kEmpty},
      {"a shared centre y in mm", kUnitMillimetre, {plane1_, plane2_}, kPlane, Pln::kCentreY, 50.8},
      {"angles A of 0 and 30 merge", kUnitInch, {plane1_, plane2_}, kPlane, Pln::kAngleA, kEmpty},
      {"one plane's angle A", kUnitInch, {plane2_}, kPlane, Pln::kAngleA, 30},
      {"a normal is never converted", kUnitMillimetre, {plane1_}, kPlane, Pln::kNormalZ, 1},
      {"revolve angles 90 and 180", kUnitInch, {rev1_, rev2_}, kRev, zolSurfRevEditPage::kAngle, kEmpty},
      {"axis end in mm", kUnitMillimetre, {rev1_}, kRev, zolSurfRevEditPage::kEndZ, 25.4},
      {"sweep lengths 2 and 3", kUnitInch, {sweep1_, sweep2_}, kSweep, zolSurfSweepEditPage::kLength, kEmpty},
      {"sweep directions shown normalised", kUnitInch, {sweep1_, sweep2_}, kSweep, zolSurfSweepEditPage::kDirZ, 1},
      {"pipe radii 1 and 2", kUnitInch, {pipe1_, pipe2_}, kPipe, zolSurfPipeEditPage::kDiameter, kEmpty},
      {"a diameter is twice the radius", kUnitMillimetre, {pipe1_}, kPipe, zolSurfPipeEditPage::kDiameter, 50.8},
      {"tangent values 1 and 2", kUnitInch, {tan1_, tan2_}, kTangent, zolSurfTangentEditPage::kValue1, kEmpty},
      {"a shared second value", kUnitInch, {tan1_, tan2_}, kTangent, zolSurfTangentEditPage::kValue2, 3},
      {"draft angle", kUnitMillimetre, {draft_}, kDraft, zolSurfDraftEditPage::kAngle, 10},
      {"draft length in mm", kUnitMillimetre, {draft_}, kDraft, zolSurfDraftEditPage::kLength, 50.8},
      {"blend in mm", kUnitMillimetre, {blend1_}, kBlend, zolSurfBlendEditPage::kValue, 12.7},
      {"deform values 10 and 30", kUnitInch, {deform1_, deform2_}, kDeform, zolSurfDeformEditPage::kValue1, kEmpty},
      {"deform refinement", kUnitInch, {deform1_, deform2_}, kDeform, zolSurfDeformEditPage::kRefinement, 4},
      {"guided skin drafts without the 360", kUnitInch, {guided_}, kSkin, zolSurfSkinEditPage::kEndAngle, -5},
      {"drafts merge over the skins", kUnitInch, {skin1_, guided_}, kSkin, zolSurfSkinEditPage::kStartAngle, kEmpty},
      {"covers 4 and 6", kUnitInch, {cover4_, cover6_}, kCover, zolSurfTanCoverEditPage::kCount, kEmpty},
      {"one cover", kUnitInch, {cover6_}, kCover, zolSurfTanCoverEditPage::kCount, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The unit has to be set before Open, because the fields get their text when the dialog is
    // refreshed.
    Unit(k.unit);
    zolEntEditDlgC& d = Open(k.picked);
    // An expected empty field is checked by its text, since Shown gives NaN for unreadable text as
    // well.
    if (std::isnan(k.shown))
      EXPECT_EQ(Text(d, k.page, k.field), "");
    else
      EXPECT_NEAR(Shown(d, k.page, k.field), k.shown, 1e-9) << Text(d, k.page, k.field);
  }
}

TEST_F(EntEditSurfPagesTest, BoxesShowMergedStatesAndAClickNeverLeavesThemIndeterminate) {
  using Tan = zolSurfTangentEditPage;
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::int32_t page, box;
    int shown;
  };
  // The poly-curve case is mixed because the box stands for the third source of a type 26 surface
  // and the fifth of a type 59 one: sources_[2] is hidden and sources_[9] is shown.
  const std::vector<Case> cases = {
      {"a flag of 0 shows checked", {tan1_}, kTangent, Tan::kFlag1, 1},
      {"a flag of 1 shows clear", {tan2_}, kTangent, Tan::kFlag1, 0},
      {"differing flags", {tan1_, tan2_}, kTangent, Tan::kFlag1, -1},
      {"options merge", {tan1_, tan2_}, kTangent, Tan::kOption1, -1},
      {"an option stored as -1", {tan1_}, kTangent, Tan::kOption2, 0},
      {"one hidden poly source", {poly1_, poly2_}, kPoly, zolSurfPolyCEditPage::kShown, -1},
      {"differing boundary flags", {deform1_, deform2_}, kDeform, zolSurfDeformEditPage::kBoundary, -1},
      {"align 1 and 0", {skin1_, skin2_}, kSkin, zolSurfSkinEditPage::kAlign, -1},
      {"a guided skin's drafts", {guided_}, kSkin, zolSurfSkinEditPage::kDraft, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Restore();
    zolEntEditDlgC& d = Open(k.picked);
    EXPECT_EQ(State(d, k.page, k.box), k.shown);
    // From any state, two clicks give both settled states and never the
    // mixed one.
    Click(d, k.page, k.box);
    // A box that starts mixed is clear after the first click and ticked after the second. One that
    // starts ticked is stepped to indeterminate by the first click, and the page must turn that
    // into clear.
    const int first = State(d, k.page, k.box);
    Click(d, k.page, k.box);
    const int second = State(d, k.page, k.box);
    EXPECT_NE(first, -1);
    EXPECT_NE(second, -1);
    EXPECT_NE(first, second);
  }
}

TEST_F(EntEditSurfPagesTest, TypedValuesAndClicksAreWrittenOnlyWhereTheyChangeSomething) {
  using Pln = zolSurfPlnEditPage;
  using Rev = zolSurfRevEditPage;
  using Tan = zolSurfTangentEditPage;
  using Skin = zolSurfSkinEditPage;
  struct Typed {
    std::int32_t field;
    const char* text;
  };
  // stored checks the numbers after the apply. marked lists exactly the picked surfaces that must
  // be out of date; a picked surface not in it must stay unmarked, so a needless write fails the
  // case.
  struct Case {
    const char* what;
    LengthUnit unit;
    std::vector<EntData*> picked;
    std::int32_t page;
    std::vector<Typed> typed;
    std::vector<std::int32_t> clicks;
    std::function<bool()> stored;
    std::vector<EntData*> marked;
    std::uint32_t boxText;  // 0: no box expected
    int undoSteps;
  };
  // For numbers that went through a conversion or were normalised. Numbers that are stored as
  // typed are compared exactly.
  auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
  // Input falls into three groups. Text that is too large or does not evaluate is passed over
  // without a box. A value out of range brings a box and writes nothing, so the refused draft
  // length also holds back the typed angle. The zero normal is different: it brings a box and
  // keeps the old normal, yet the plane is marked and one undo step is recorded. Fractions of a
  // refinement are cut off, so 3.7 becomes 3.
  const std::vector<Case> cases = {
      // planes
      {"a new Z moves both planes and keeps their X", kUnitInch, {plane1_, plane2_}, kPlane, {{Pln::kCentreZ, "7"}}, {},
       [&] {
         // The X field is empty here because 1 and 5 differ. A mixed field that nobody typed into
         // must not write anything, so both planes keep their own X.
         return plane1_->Pts[0].z == 7 && plane2_->Pts[0].z == 7 && plane1_->Pts[0].x == 1 && plane2_->Pts[0].x == 5;
       },
       {plane1_, plane2_}, 0, 1},
      {"only angle B typed keeps each plane's angle A", kUnitInch, {plane1_, plane2_}, kPlane, {{Pln::kAngleB, "45"}},
       {}, [&] { return plane1_->AngleU == 0 && near(plane2_->AngleU, 30) && near(plane1_->AngleV, 45); },
       {plane1_, plane2_}, 0, 1},
      {"an angle of 370 is stored as 10", kUnitInch, {plane1_}, kPlane, {{Pln::kAngleA, "370"}}, {},
       [&] { return near(plane1_->AngleU, 10); }, {plane1_}, 0, 1},
      {"a normal of (0, 0, 2) is applied as a unit normal", kUnitInch, {plane1_}, kPlane,
       {{Pln::kNormalX, "2"}, {Pln::kNormalZ, "0"}}, {},
       [&] { return near(plane1_->Normal.x, 1) && near(plane1_->Normal.z, 0); }, {plane1_}, 0, 1},
      {"a zero normal keeps the old one", kUnitInch, {plane1_}, kPlane, {{Pln::kNormalZ, "0"}}, {},
       [&] { return near(plane1_->Normal.z, 1); }, {plane1_}, Pln::kTextZeroNormal, 1},
      {"a centre too large to hold changes nothing", kUnitInch, {plane1_}, kPlane, {{Pln::kCentreX, "1e308 * 10"}}, {},
       [&] { return plane1_->Pts[0].x == 1; }, {}, 0, 0},
      {"retyped centre changes nothing", kUnitInch, {plane1_}, kPlane, {{Pln::kCentreX, "1.000"}}, {},
       [] { return true; }, {}, 0, 0},
      // revolved
      {"axis of type 12 surfaces", kUnitInch, {rev1_, rev2_}, kRev, {{Rev::kEndZ, "4"}}, {},
       [&] { return rev1_->Pts[1].z == 4 && rev2_->Pts[1].z == 4 && rev2_->Pts[1].x == 1 && rev1_->RealParams[0] == 90; },
       {rev1_, rev2_}, 0, 1},
      {"only the angle with a type 24 held", kUnitInch, {rev1_, rev24_}, kRev, {{Rev::kAngle, "45"}}, {},
       [&] { return rev1_->RealParams[0] == 45 && rev24_->RealParams[0] == 45; }, {rev1_, rev24_}, 0, 1},
      // swept
      {"a direction equal within 1e-6 writes nothing", kUnitInch, {sweep1_}, kSweep,
       {{zolSurfSweepEditPage::kDirZ, "1.0000001"}}, {}, [&] { return sweep1_->XAxis.z == 1; }, {}, 0, 0},
      {"a typed direction is stored normalised", kUnitInch, {sweep1_, sweep2_}, kSweep,
       {{zolSurfSweepEditPage::kDirX, "1"}}, {},
       [&] { return near(sweep1_->XAxis.x, std::sqrt(0.5)) && near(sweep2_->XAxis.z, 2 / std::sqrt(5.0)); },
       {sweep1_, sweep2_}, 0, 1},
      {"a zero direction keeps the old one", kUnitInch, {sweep1_}, kSweep, {{zolSurfSweepEditPage::kDirZ, "0"}}, {},
       [&] { return sweep1_->XAxis.z == 1; }, {}, zolSurfSweepEditPage::kTextZeroDirection, 0},
      {"a length in mm", kUnitMillimetre, {sweep1_, sweep2_}, kSweep, {{zolSurfSweepEditPage::kLength, "25.4"}}, {},
       [&] { return near(sweep1_->RealParams[0], 1) && near(sweep2_->RealParams[0], 1); }, {sweep1_, sweep2_}, 0, 1},
      // pipes
      {"5 typed over radii 1 and 2", kUnitInch, {pipe1_, pipe2_}, kPipe, {{zolSurfPipeEditPage::kDiameter, "5"}}, {},
       [&] { return pipe1_->RealParams[0] == 2.5 && pipe2_->RealParams[0] == 2.5; }, {pipe1_, pipe2_}, 0, 1},
      {"0 typed into the empty diameter counts", kUnitInch, {pipe1_, pipe2_}, kPipe,
       {{zolSurfPipeEditPage::kDiameter, "0"}}, {},
       [&] { return pipe1_->RealParams[0] == 0 && pipe2_->RealParams[0] == 0; }, {pipe1_, pipe2_}, 0, 1},
      {"the empty diameter left alone", kUnitInch, {pipe1_, pipe2_}, kPipe, {}, {},
       [&] { return pipe1_->RealParams[0] == 1 && pipe2_->RealParams[0] == 2; }, {}, 0, 0},
      {"a diameter too large to hold", kUnitInch, {pipe1_}, kPipe, {{zolSurfPipeEditPage::kDiameter, "1e999"}}, {},
       [&] { return pipe1_->RealParams[0] == 1; }, {}, 0, 0},
      {"a tangent value too large to hold", kUnitInch, {tan1_}, kTangent, {{Tan::kValue1, "1e999"}}, {},
       [&] { return tan1_->RealParams[0] == 1; }, {}, 0, 0},
      {"a diameter that does not evaluate", kUnitInch, {pipe1_}, kPipe, {{zolSurfPipeEditPage::kDiameter, "x+"}}, {},
       [&] { return pipe1_->RealParams[0] == 1; }, {}, 0, 0},
      // tangent
      {"unchecking a flag of 0 writes 1", kUnitInch, {tan1_}, kTangent, {}, {Tan::kFlag1},
       [&] { return tan1_->Options[0] == 1; }, {tan1_}, 0, 1},
      {"a mixed flag left alone keeps both", kUnitInch, {tan1_, tan2_}, kTangent, {{Tan::kValue2, "4"}}, {},
       [&] { return tan1_->Options[0] == 0 && tan2_->Options[0] == 1 && tan1_->RealParams[1] == 4; }, {tan1_, tan2_},
       0, 1},
      {"one click on a mixed flag writes 1 into the one with 0", kUnitInch, {tan1_, tan2_}, kTangent, {},
       {Tan::kFlag1}, [&] { return tan1_->Options[0] == 1 && tan2_->Options[0] == 1; }, {tan1_}, 0, 1},
      {"a changed value leaves the other's options", kUnitInch, {tan1_, tan2_}, kTangent, {{Tan::kValue1, "5"}}, {},
       [&] { return tan1_->IntParams[0] == 1 && tan2_->IntParams[0] == 0 && tan2_->RealParams[0] == 5; },
       {tan1_, tan2_}, 0, 1},
      // cap, draft, blend, offset
      {"one cap value", kUnitInch, {cap1_, cap2_}, kCap, {{zolSurfCapPage::kValue2, "6"}}, {},
       [&] { return cap1_->RealParams[1] == 6 && cap2_->RealParams[0] == 2; }, {cap1_, cap2_}, 0, 1},
      {"a zero draft length refuses the angle too", kUnitInch, {draft_}, kDraft,
       {{zolSurfDraftEditPage::kLength, "0"}, {zolSurfDraftEditPage::kAngle, "20"}}, {},
       [&] { return draft_->RealParams[0] == 2 && draft_->RealParams[2] == 10; }, {}, zolSurfDraftEditPage::kTextZeroLength,
       0},
      {"a draft angle", kUnitInch, {draft_}, kDraft, {{zolSurfDraftEditPage::kAngle, "20"}}, {},
       [&] { return draft_->RealParams[2] == 20 && draft_->RealParams[0] == 2; }, {draft_}, 0, 1},
      {"a blend below 1e-6", kUnitInch, {blend1_}, kBlend, {{zolSurfBlendEditPage::kValue, "0"}}, {},
       [&] { return blend1_->RealParams[0] == 0.5; }, {}, zolSurfBlendEditPage::kTextTooSmall, 0},
      {"a stored zero blend untouched shows no box", kUnitInch, {blend0_}, kBlend, {}, {},
       [&] { return blend0_->RealParams[0] == 0; }, {}, 0, 0},
      {"mixed blends left empty", kUnitInch, {blend1_, blend2_}, kBlend, {}, {}, [] { return true; }, {}, 0, 0},
      {"a blend in mm", kUnitMillimetre, {blend1_, blend2_}, kBlend, {{zolSurfBlendEditPage::kValue, "25.4"}}, {},
       [&] { return near(blend1_->RealParams[0], 1) && near(blend2_->RealParams[0], 1); }, {blend1_, blend2_}, 0, 1},
      {"a negative offset is written", kUnitInch, {offset_}, kOffset, {{zolSurfOffsetEditPage::kDistance, "-2"}}, {},
       [&] { return offset_->RealParams[0] == -2; }, {offset_}, 0, 1},
      // deform
      {"refinement 3.7 is stored 3", kUnitInch, {deform1_}, kDeform, {{zolSurfDeformEditPage::kRefinement, "3.7"}}, {},
       [&] { return deform1_->RealParams[5] == 3; }, {deform1_}, 0, 1},
      {"a negative refinement is refused", kUnitInch, {deform1_}, kDeform,
       {{zolSurfDeformEditPage::kRefinement, "-2.5"}}, {}, [&] { return deform1_->RealParams[5] == 4; }, {},
       zolSurfDeformEditPage::kTextRefinement, 0},
      {"refinement 40000 is refused", kUnitInch, {deform1_}, kDeform, {{zolSurfDeformEditPage::kRefinement, "40000"}},
       {}, [&] { return deform1_->RealParams[5] == 4; }, {}, zolSurfDeformEditPage::kTextRefinement, 0},
      {"250 beyond the slider is written", kUnitInch, {deform1_}, kDeform, {{zolSurfDeformEditPage::kValue2, "250"}},
       {}, [&] { return deform1_->RealParams[2] == 250; }, {deform1_}, 0, 1},
      {"one click on mixed boundaries writes 0", kUnitInch, {deform1_, deform2_}, kDeform, {},
       {zolSurfDeformEditPage::kBoundary}, [&] { return deform1_->Options[1] == 0 && deform2_->Options[1] == 0; },
       {deform2_}, 0, 1},
      // skin
      {"one click on mixed align writes 0 into the aligned skin", kUnitInch, {skin1_, skin2_}, kSkin, {},
       {Skin::kAlign}, [&] { return skin1_->RealParams[2] == 0 && skin2_->RealParams[2] == 0; }, {skin1_}, 0, 1},
      {"a closed skin left closed", kUnitInch, {skin1_}, kSkin, {}, {}, [] { return true; }, {}, 0, 0},
      {"checking closed stores 2", kUnitInch, {skin1_}, kSkin, {}, {Skin::kClosed},
       [&] { return skin1_->Options[1] == 2; }, {skin1_}, 0, 1},
      {"a guided skin takes align but no drafts", kUnitInch, {guided_}, kSkin, {{Skin::kStartAngle, "20"}},
       {Skin::kAlign}, [&] { return guided_->RealParams[2] == 1 && guided_->RealParams[4] == 370; }, {guided_}, 0, 1},
      {"drafts turned on in an unguided skin", kUnitInch, {skin2_}, kSkin, {}, {Skin::kDraft},
       [&] { return skin2_->RealParams[4] == 360 && skin2_->RealParams[5] == 360 && skin2_->XAxis.x == 1; }, {skin2_},
       0, 1},
      {"a typed draft angle after turning drafts on", kUnitInch, {skin2_}, kSkin, {{Skin::kStartAngle, "20"}},
       {Skin::kDraft}, [&] { return skin2_->RealParams[4] == 380 && skin2_->RealParams[5] == 360; }, {skin2_}, 0, 1},
      {"mixed drafts untouched are kept", kUnitInch, {skin1_, skin2_}, kSkin, {}, {Skin::kSimplify},
       [&] { return skin1_->RealParams[4] == 0 && skin2_->RealParams[4] == 0 && skin1_->RealParams[3] == 1; },
       {skin1_, skin2_}, 0, 1},
      // match, cover
      {"a typed cover count", kUnitInch, {cover4_}, kCover, {{zolSurfTanCoverEditPage::kCount, "5"}}, {},
       [&] { return cover4_->RealParams[5] == 5; }, {cover4_}, 0, 1},
      {"a cover count of 100 is refused", kUnitInch, {cover4_}, kCover, {{zolSurfTanCoverEditPage::kCount, "100"}}, {},
       [&] { return cover4_->RealParams[5] == 4; }, {}, zolSurfTanCoverEditPage::kTextOutOfRange, 0},
      {"a cover count of 1 is refused", kUnitInch, {cover4_, cover6_}, kCover,
       {{zolSurfTanCoverEditPage::kCount, "1"}}, {}, [&] { return cover6_->RealParams[5] == 6; }, {},
       zolSurfTanCoverEditPage::kTextOutOfRange, 0},
      {"mixed covers left empty", kUnitInch, {cover4_, cover6_}, kCover, {}, {}, [] { return true; }, {}, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Unit(k.unit);
    Restore();
    zolEntEditDlgC& d = Open(k.picked);
    // Text goes in before the clicks. In the case that types a draft angle of 20 and then turns
    // drafts on, the typed text has to survive the click for 380 to be stored.
    for (const Typed& t : k.typed) Type(d, k.page, t.field, t.text);
    for (std::int32_t box : k.clicks) Click(d, k.page, box);
    // The page is applied without the dialog's rebuild, so the marks checked below are those the
    // page itself has set.
    ApplyPage(d, k.page);
    EXPECT_TRUE(k.stored());
    for (EntData* e : k.picked) {
      const bool marked = std::find(k.marked.begin(), k.marked.end(), e) != k.marked.end();
      EXPECT_EQ(e->Header.OutOfDate != 0, marked)
          << "surface " << (std::find(k.picked.begin(), k.picked.end(), e) - k.picked.begin());
    }
    // One box at most, however many surfaces are held: a count of 1 typed for two covers is
    // refused once and not once for each.
    EXPECT_EQ(boxes_.size(), k.boxText ? 1u : 0u);
    if (k.boxText) {
      EXPECT_EQ(BoxesWith(k.boxText), 1u);
    }
    // Both surfaces of a pair are written within one group, so changing two counts as a single
    // step, and a case that writes nothing leaves none.
    EXPECT_EQ(undo_.CountUndoGroups(), k.undoSteps);
  }
}

TEST_F(EntEditSurfPagesTest, TheMatchModeIsWrittenOnlyIntoSurfacesThatDiffer) {
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::int32_t chosen;  // 0: none
    // Expected state of the two buttons before anything is chosen. With mixed modes both are 0, so
    // neither surface's mode is claimed for the selection.
    int checked0, checked1;
    std::vector<EntData*> marked;
  };
  // match0_ stores mode 0 and match1_ mode 1. Choosing 1 for both therefore marks match0_ alone,
  // as the other already has that value.
  const std::vector<Case> cases = {
      {"mode 1 shows its button; 0 chosen", {match1_}, zolSurfMatchEditPage::kMode0, 0, 1, {match1_}},
      {"mixed modes without a choice", {match0_, match1_}, 0, 0, 0, {}},
      {"mixed modes, 1 chosen", {match0_, match1_}, zolSurfMatchEditPage::kMode1, 0, 0, {match0_}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Restore();
    zolEntEditDlgC& d = Open(k.picked);
    EXPECT_EQ(Field(d, kMatch, zolSurfMatchEditPage::kMode0)->GetRadioCheck(), k.checked0);
    EXPECT_EQ(Field(d, kMatch, zolSurfMatchEditPage::kMode1)->GetRadioCheck(), k.checked1);
    if (k.chosen) Choose(d, kMatch, k.chosen);
    ApplyPage(d, kMatch);
    for (EntData* e : k.picked) {
      const bool marked = std::find(k.marked.begin(), k.marked.end(), e) != k.marked.end();
      EXPECT_EQ(e->Header.OutOfDate != 0, marked);
      if (k.chosen) {
        // The stored mode is the distance of the chosen button's id from kMode0, which holds only
        // while the ids of the buttons follow one another. It is checked for unmarked surfaces
        // too, since they must already hold the chosen mode.
        EXPECT_EQ(static_cast<ASurfClass*>(e)->Options[0], k.chosen - zolSurfMatchEditPage::kMode0);
      }
    }
    EXPECT_EQ(undo_.CountUndoGroups(), k.marked.empty() ? 0 : 1);
  }
}

TEST_F(EntEditSurfPagesTest, ThePolyCurvePageShowsSourcesWithoutTouchingTheSurfaces) {
  // The box starts indeterminate, because the source it stands for is hidden in poly1_ and shown
  // in poly2_. It takes two clicks to get to ticked.
  zolEntEditDlgC& d = Open({poly1_, poly2_});
  Click(d, kPoly, zolSurfPolyCEditPage::kShown);  // indeterminate to clear
  Click(d, kPoly, zolSurfPolyCEditPage::kShown);  // checked
  ApplyPage(d, kPoly);
  EXPECT_TRUE(sources_[2]->Header.Shown) << "the third source of the type 26 surface";
  EXPECT_FALSE(poly1_->Header.OutOfDate);
  EXPECT_FALSE(poly2_->Header.OutOfDate);
  // The point's Shown flag is what gets recorded: there is an undo step even though neither
  // surface is marked.
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  DoUndoCommand(1);
  EXPECT_FALSE(sources_[2]->Header.Shown);
  // The fifth source of the type 59 surface is what its box stands for.
  sources_[9]->Header.Shown = 0;
  // Opened again after the flag was changed directly, so that the box is loaded from the source at
  // position 5.
  Open({poly2_});
  EXPECT_EQ(State(d, kPoly, zolSurfPolyCEditPage::kShown), 0);
}

TEST_F(EntEditSurfPagesTest, TheDeformSlidersFollowTheirFieldsWithoutEcho) {
  using Deform = zolSurfDeformEditPage;
  zolEntEditDlgC& d = Open({deform1_, deform2_});
  auto* slider = dynamic_cast<zolSliderControl*>(Field(d, kDeform, Deform::kSlider1));
  ASSERT_NE(slider, nullptr);
  double at = -1;
  slider->GetValue(&at);
  // The stored values are 10 and 30, so the field is empty and there is no single number for the
  // slider to follow.
  EXPECT_EQ(at, 0) << "a mixed field puts its slider at 0";
  // Moving the control and telling the page are two steps. The page then copies 40 into the field,
  // and the slider is read again to see that the field's own change has not moved it.
  slider->SetValue(40, nullptr);
  zolEventSlider drag(SLIDER_VALDRAG);
  drag.value = 40;
  PageOf(d, kDeform)->HandleControlEvent(Deform::kSlider1, &drag);
  EXPECT_EQ(Shown(d, kDeform, Deform::kValue1), 40);
  slider->GetValue(&at);
  EXPECT_EQ(at, 40);
  Type(d, kDeform, Deform::kValue1, "55");
  zolEvent change(EDIT_TEXTCHANGE, kGroupEdit, nullptr);
  // The change event is handed to the page directly, and the slider has to follow to 55.
  PageOf(d, kDeform)->HandleControlEvent(Deform::kValue1, &change);
  slider->GetValue(&at);
  EXPECT_EQ(at, 55);
  // The field is no longer empty, so its 55 replaces both the 10 and the 30 at index 1.
  ApplyPage(d, kDeform);
  EXPECT_EQ(deform1_->RealParams[1], 55);
  EXPECT_EQ(deform2_->RealParams[1], 55);
}

TEST_F(EntEditSurfPagesTest, LayoutFollowsTheHeldSurfaces) {
  // A type 24 surface hides the axis.
  zolEntEditDlgC& d = Open({rev1_, rev24_});
  // One surface of type 24 is enough to take the axis away from the whole selection, although
  // rev1_ alone would allow it.
  EXPECT_FALSE(static_cast<zolSurfRevEditPage*>(PageOf(d, kRev))->AxisEditable());
  Open({rev1_, rev2_});
  EXPECT_TRUE(static_cast<zolSurfRevEditPage*>(PageOf(d, kRev))->AxisEditable());
  // A closed skin without guides takes no arc length.
  skin1_->Options[1] = 2;
  // Options[1] was set to 2 just above, the number that ticking the closed box stores.
  Open({skin1_});
  EXPECT_EQ(State(d, kSkin, zolSurfSkinEditPage::kClosed), 1);
  EXPECT_FALSE(plat::IsWindowEnabled(Field(d, kSkin, zolSurfSkinEditPage::kArcLength)->GetSysObj()));
  EXPECT_TRUE(static_cast<zolSurfSkinEditPage*>(PageOf(d, kSkin))->AllHaveGuides() == false);
  // Section normals leave no drafts.
  Click(d, kSkin, zolSurfSkinEditPage::kNormals);
  EXPECT_FALSE(plat::IsWindowEnabled(Field(d, kSkin, zolSurfSkinEditPage::kDraft)->GetSysObj()));
  // The second click steps the native box from ticked to indeterminate. The page has to settle it
  // to clear, and the draft box must become usable again.
  Click(d, kSkin, zolSurfSkinEditPage::kNormals);
  EXPECT_EQ(State(d, kSkin, zolSurfSkinEditPage::kNormals), 0);
  EXPECT_TRUE(plat::IsWindowEnabled(Field(d, kSkin, zolSurfSkinEditPage::kDraft)->GetSysObj()));
  // Skins all along guide curves are never closed: no closed box.
  Open({guided_});
  auto* skinPage = static_cast<zolSurfSkinEditPage*>(PageOf(d, kSkin));
  EXPECT_TRUE(skinPage->AllHaveGuides());
  // The page is activated before visibility is asked for. Otherwise the box could be invisible
  // merely because its page is not up, and the check would show nothing about guides.
  skinPage->Activate(1, 0);
  EXPECT_FALSE(plat::IsWindowVisible(Field(d, kSkin, zolSurfSkinEditPage::kClosed)->GetSysObj()));
  // A face surface without a body shows empty labels, also after one that
  // could be read would have filled them.
  d.SetControlText(zolSurfFaceEditPage::kDegreeU, "3");
  // The label was given a 3 just before, so an empty text here proves that the page clears what it
  // cannot fill instead of leaving the old number.
  Open({face1_});
  EXPECT_EQ(SurfaceTabs(d), std::vector<std::int32_t>{kFace});
  EXPECT_EQ(Text(d, kFace, zolSurfFaceEditPage::kDegreeU), "");
  EXPECT_EQ(Text(d, kFace, zolSurfFaceEditPage::kCountV), "");
}

// The spline form of a face surface's first face, read-only; a second
// selection whose face cannot be read leaves the labels empty.
TEST_F(EntEditSurfPagesTest, AFaceSurfaceShowsItsSplineForm) {
  using Face = zolSurfFaceEditPage;
  // Makes a face surface from the first face of a body. Only that face is carried over as a sheet,
  // so the block or sphere can go when the lambda returns.
  auto faceSurface = [&](kern::BodyPtr body) {
    kern::BodyPtr sheet;
    // EXPECT and not ASSERT, because the lambda returns a value and a fatal assertion can only
    // return void.
    EXPECT_TRUE(kern::PieceBody(kern::Faces(*body).front(), sheet).ok());
    ASurfClass* s = Surface(ASURF_BODY);
    // release() gives up the BodyPtr's hold on the sheet, which belongs to the surface from here
    // on.
    ReplaceAcisEntity(s, sheet.release(), 1);
    return s;
  };
  kern::BodyPtr block, sphere;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 2, sphere).ok());
  ASurfClass* plane = faceSurface(std::move(block));
  ASurfClass* round = faceSurface(std::move(sphere));
  const std::string rational = LanguageText(Face::kTextRational);
  struct Case {
    const char* what;
    ASurfClass* surface;
    std::vector<std::string> shown;  // degree u, rational u, degree v, rational v, count u, count v
  };
  // A flat face is degree 1 with two control points each way and needs no weights, so its rational
  // labels stay empty. A sphere has no exact polynomial form, so both directions are rational,
  // here of degree 2 with 7 points in u and 5 in v.
  const Case cases[] = {
      {"a plane", plane, {"1", "", "1", "", "2", "2"}},
      {"a sphere", round, {"2", rational, "2", rational, "7", "5"}},
      {"no body", face1_, {"", "", "", "", "", ""}},
  };
  zolEntEditDlgC* d = nullptr;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    d = &Open({k.surface});
    std::vector<std::string> shown;
    // The ids are read in the order in which the shown lists are written; the two have to be
    // changed together.
    for (std::int32_t id : {Face::kDegreeU, Face::kRationalU, Face::kDegreeV, Face::kRationalV, Face::kCountU,
                            Face::kCountV})
      shown.push_back(Text(*d, kFace, id));
    EXPECT_EQ(shown, k.shown);
  }
}

// Through the dialog: a deformed surface is rebuilt from its source's
// face; one whose source has no body fails the rebuild, and the dialog
// undoes the Apply with its message and reloads the page.
TEST_F(EntEditSurfPagesTest, ADeformedSurfaceIsRebuiltOrItsApplyUndone) {
  const Pt3D corner{0, 0, 0};
  auto* block = Add(new BlockClass(&corner, 2.0, 2.0, 1.0));
  // Add has cleared the mark, and the rebuild goes by it. Without this line the block would get no
  // body and the first case would have no face to deform.
  block->Header.OutOfDate = 1;
  RegenerateOutOfDate(1);
  ASSERT_NE(block->data.body, nullptr);
  // The links are made once, before the loop, since Restore keeps them. A second run through the
  // loop would otherwise add a further source.
  LINK_AddLink(block, deform1_, LINK_SOLID_DEFORM, 1, LinkFlag::kFeatureHistory);
  LINK_AddLink(Add(new PointClass), deform2_, LINK_SOLID_DEFORM, 1, LinkFlag::kFeatureHistory);
  struct Case {
    const char* what;
    ASurfClass* surface;
    bool rebuilt;
  };
  const Case cases[] = {{"a block's face", deform1_, true}, {"a source without a body", deform2_, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Puts the pressure back to 1 and empties the boxes, so the failure text counted below belongs
    // to this case.
    Restore();
    zolEntEditDlgC& d = Open({k.surface});
    Type(d, kDeform, zolSurfDeformEditPage::kPressure, "0.5");
    // The whole course runs here: the page writes 0.5, the dialog rebuilds, and if that fails it
    // undoes the write. The stored value and the field must then both read 1 again.
    Press(d, zolEntEditDlgC::kApplyButton);
    EXPECT_EQ(BoxesWith(1627), k.rebuilt ? 0u : 1u);
    EXPECT_EQ(k.surface->RealParams[0], k.rebuilt ? 0.5 : 1);
    // Restore does not take bodies away, so this tells something only because each surface is used
    // in a single case.
    EXPECT_EQ(k.surface->Body != nullptr, k.rebuilt);
    EXPECT_EQ(Shown(d, kDeform, zolSurfDeformEditPage::kPressure), k.rebuilt ? 0.5 : 1) << "reloaded";
  }
}

// Applied through the dialog, rebuilt and reloaded; one Undo gives every
// held surface back its values, which the next rebuild follows. The pipes
// are tubes along two lines.
TEST_F(EntEditSurfPagesTest, AnApplyThroughTheDialogIsOneUndoStep) {
  // Both paths run along z, at x = 0 and x = 20, so the extent of each tube in x beyond its path
  // is its radius.
  const Pt3D ends[2][2] = {{{0, 0, 0}, {0, 0, 10}}, {{20, 0, 0}, {20, 0, 10}}};
  ASurfClass* pipes[2] = {pipe1_, pipe2_};
  for (int i = 0; i < 2; ++i) {
    EntData* path = Add(LineClass::ConstructFromTwoPoints(ends[i][0], ends[i][1]));
    LINK_AddLink(path, pipes[i], LINK_TUBE_SURF, 1, LinkFlag::kFeatureHistory);
  }
  // How far the tube reaches out in x beyond its path.
  auto reach = [](ASurfClass* s, double pathX) {
    Pt3D lo, hi;
    s->ComputeExtents(0);
    s->GetExtents(0, &lo, &hi);
    return hi.x - pathX;
  };
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::int32_t page, field;
    const char* typed;
    std::string shownAfter;
    std::function<bool()> applied, restored;
  };
  // In each case the two surfaces differ in the field, so that one typed value changes both and
  // one undo has to bring back two different numbers.
  const std::vector<Case> cases = {
      {"pipes of radii 1 and 2", {pipe1_, pipe2_}, kPipe, zolSurfPipeEditPage::kDiameter, "5", "5.0",
       [&] {
         // The stored radius is compared exactly. The reach is measured on the built tube, hence
         // the tolerance of 1e-3; it shows that the geometry was rebuilt and not only the number
         // changed.
         return pipe1_->RealParams[0] == 2.5 && pipe2_->RealParams[0] == 2.5 && std::fabs(reach(pipe1_, 0) - 2.5) < 1e-3 &&
                std::fabs(reach(pipe2_, 20) - 2.5) < 1e-3;
       },
       [&] {
         return pipe1_->RealParams[0] == 1 && pipe2_->RealParams[0] == 2 && std::fabs(reach(pipe2_, 20) - 2) < 1e-3;
       }},
      {"planes moved in X", {plane1_, plane2_}, kPlane, zolSurfPlnEditPage::kCentreX, "7", "7.0",
       [&] { return plane1_->Pts[0].x == 7 && plane2_->Pts[0].x == 7 && plane1_->Pts[0].z == 3; },
       [&] { return plane1_->Pts[0].x == 1 && plane2_->Pts[0].x == 5 && std::fabs(plane2_->AngleU - 30) < 1e-9; }},
      {"tangent covers", {cover4_, cover6_}, kCover, zolSurfTanCoverEditPage::kCount, "5", "5.0",
       [&] { return cover4_->RealParams[5] == 5 && cover6_->RealParams[5] == 5; },
       [&] { return cover4_->RealParams[5] == 4 && cover6_->RealParams[5] == 6; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Restore();
    // Restore has cleared the marks, so the picked surfaces are marked by hand and built from
    // their restored values before the dialog opens.
    for (EntData* e : k.picked) e->Header.OutOfDate = 1;
    RegenerateOutOfDate(1);
    zolEntEditDlgC& d = Open(k.picked);
    EXPECT_EQ(Text(d, k.page, k.field), "") << "mixed or differing before";
    Type(d, k.page, k.field, k.typed);
    Press(d, zolEntEditDlgC::kApplyButton);
    EXPECT_EQ(BoxesWith(1627), 0u);
    EXPECT_TRUE(k.applied());
    EXPECT_EQ(Text(d, k.page, k.field), k.shownAfter) << "reloaded";
    // Undo leaves the surfaces out of date; the next rebuild follows it.
    DoUndoCommand(1);
    RegenerateOutOfDate(1);
    EXPECT_TRUE(k.restored());
  }
}

}  // namespace
