// The Edit Object pages of dimensions, balloons, centre marks, section
// labels and tolerance frames over real controls: which page a selection
// brings, what each page shows for one or several entities, and what an
// Apply writes back (only what the user changed, to every entity).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/UnitLabels.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SheetViews.h"
#include "dialogs/EntEditDimBalloonPage.h"
#include "dialogs/EntEditDimCenterPage.h"
#include "dialogs/EntEditDimGDTPage.h"
#include "dialogs/EntEditDimPage.h"
#include "dialogs/EntEditDimSectionPage.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/GDTFrameDialog.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/CenterMark.h"
#include "dimensions/GDTDim.h"
#include "dimensions/SectionDimen.h"
#include "dimensions/tests/linear_dim_fixture.h"
#include "display/view/ColorPalette.h"
#include "files/stream/ModelStream.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "test_paths.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"
#include "undo/UndoManager.h"

namespace {

// Page id the tab checks expect last in the list, and alone when no dimension page fits the
// selection.
constexpr std::int32_t kDataPage = 10;

// Puts its own string table, context, entity list, undo manager and selection in the program's
// globals, so the Edit Object dialog runs against entities the test owns. Tests build entities
// with the helpers below, open a page with OpenOn, act on controls as a user would, call Apply and
// read the entities back. The entities live in list_ and must outlast both the selection and the
// dialog's use of them.
class DimPagesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The staged language file: unit names and balloon type names as shipped.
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
    // The name depends only on the seed, so two runs with the same seed meet the same file; it is
    // removed before use to start from no stored dialog settings.
    settings_ = std::filesystem::temp_directory_path() /
                ("dim_pages_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini");
    std::filesystem::remove(settings_);
    UseDialogSettingsFile(settings_.string());
    if (!ColorPalette::Exists()) ColorPalette::Create();
    // A real box would wait for a click. The answerer replies OK at once and keeps the text for
    // the test; it captures the fixture, so TearDown has to take it out again.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
  }
  void TearDown() override {
    // The dialog is dealt with first, while the selection, list and string table it was opened on
    // are still in place.
    EntEditDlgCommand(0);
    SetGDTFrameDialogMaker(nullptr);
    plat::SetMessageBoxAnswerer(nullptr);
    // Emptying the selection comes before list_.DeleteAll(), so it holds no entity that has
    // already gone.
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

  // Hands the entity over to list_ and returns it with its own type. The pointer is good until
  // list_.DeleteAll(), which ends the cases of a loop and the test itself.
  template <class T>
  T* Add(T* entity) {
    list_.Append(entity);
    return entity;
  }
  // A horizontal linear dimension of 0..2 at y, its value text "#".
  HVPDim* Linear(double y = 0) {
    return Add(lineartest::MakeLinear(76, {{0, y, 0}, {2, y, 0}, {1, y + 1, 0}}).release());
  }
  // A bare dimension with nothing but its subtype set, which is enough for the test that looks
  // only at the tabs.
  DimenClass* OfSubtype(std::uint8_t subtype) {
    auto* d = Add(new DimenClass);
    d->Header.SetSubType(subtype);
    return d;
  }
  // A null text leaves its slot alone: Balloon(84, "7") fills slot 0 only, and TextSlots then
  // counts 1. The first offset of 0.5 is the balloon's starting size, the arrow leader of 0.25 its
  // starting leader length.
  BalloonDim* Balloon(std::uint8_t subtype, const char* text, const char* second = nullptr, double y = 0) {
    auto* b = Add(new BalloonDim);
    b->Header.SetSubType(subtype);
    b->Style.ValueIsMeasured = 0;
    b->Style.FirstOffset = 0.5;
    b->Style.ArrowLeader = 0.25;
    const Pt3D points[2] = {{0, y, 0}, {1, y + 1, 0}};
    b->AssignPoints(points, 2);
    if (text) b->SetItem(0, text);
    if (second) b->SetItem(1, second);
    return b;
  }
  // The size goes in the style's first offset, from which CenterMark::GetSize reads it back.
  CenterMark* Mark(double size) {
    auto* m = Add(new CenterMark);
    const Pt3D at{0, 0, 0};
    m->AssignPoints(&at, 1);
    m->Style.FirstOffset = size;
    return m;
  }
  // A section label reuses general style fields: the leg length is the first offset, and the
  // reversed flag sits in the tolerance type, where GetDirectionFlag finds it. Both text slots
  // carry the same name, one for each end.
  SectionDimen* Section(const char* name, double offset, short reversed = 0) {
    auto* s = Add(new SectionDimen);
    s->Header.SetSubType(99);
    s->Style.ValueIsMeasured = 0;
    s->Style.FirstOffset = offset;
    s->Style.ToleranceType = reversed;
    const Pt3D points[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    s->AssignPoints(points, 3);
    s->SetItem(0, name);
    s->SetItem(1, name);
    return s;
  }
  GDTDim* Frame(double leader = 0.25) {
    auto* g = Add(new GDTDim);
    g->Style.ArrowLeader = leader;
    // The type is held twice, in the frame record and on the entity. Copying it here makes the two
    // agree from the start, and the tests check both after an edit.
    g->SetToleranceType(g->FrameData->ToleranceType);
    const Pt3D points[2] = {{0, 0, 0}, {1, 1, 0}};
    g->AssignPoints(points, 2);
    return g;
  }
  // Replaces the selection rather than adding to it, so a test can call it again for other
  // entities.
  void Select(std::initializer_list<EntData*> entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
  }
  // Opens the dialog only when it is not up yet, then refreshes it so the pages follow the present
  // selection. Loops and repeated OpenOn calls therefore work on one dialog, and a reference taken
  // earlier stays usable.
  zolEntEditDlgC& Open() {
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    zolEntEditDlgC* dialog = GetEntEditDlg();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // Opens the dialog on the entities with the page's tab current, as after
  // the user chose that tab: the dialog keeps it across reloads.
  zolEntEditDlgC& OpenOn(std::initializer_list<EntData*> entities, std::int32_t pageId) {
    Select(entities);
    zolEntEditDlgC& d = Open();
    for (zolEntEditCtlPage* p : d.TabbedPages()) {
      if (p->GetId() != pageId) continue;
      EXPECT_TRUE(d.Tabs()->ShowPageByName(p->GetName()));
      // The tab control was moved by code, so the event a user's choice would bring is sent by
      // hand. LastTab must name the page before the refresh, since the reload goes back to the tab
      // remembered there.
      zolEventTabSet changed(TAB_CHANGED);
      d.DispatchEvent(zolEntEditDlgC::kTabControl, &changed);
      EXPECT_EQ(d.LastTab(), p->GetName());
      RefreshEntEditDlg(0);
      uitest::Drain();
      return d;
    }
    // Reached when the selection brought no tab with that id. The failure is recorded and the test
    // goes on with whatever page is current.
    ADD_FAILURE() << "no tab of page " << pageId;
    return d;
  }
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages()) ids.push_back(p->GetId());
    return ids;
  }
  static std::string Text(zolDialog& d, std::int32_t id) {
    // The buffer starts zeroed, so a control that writes nothing reads as an empty string.
    char text[1024] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  // Replaces the whole content through the system window, then drains the messages so the page has
  // heard of the change before the next step. The ASSERT leaves only this helper, not the calling
  // test.
  static void Type(zolDialog& d, std::int32_t id, const char* text) {
    ASSERT_TRUE(plat::SetWindowText(d.FindControlById(id)->GetSysObj(), text));
    uitest::Drain();
  }
  static zolBaseListControl* List(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
  }
  // Gives -1 when no item is selected, which is how a list shows a value that differs between the
  // entities.
  static int Shown(zolDialog& d, std::int32_t id) {
    std::int32_t index = -1;
    return List(d, id)->GetSelection(&index, nullptr, 0) ? index : -1;
  }
  static void Pick(zolDialog& d, std::int32_t id, int item) {
    // Setting the selection in code is followed by the change event sent by hand, as the page acts
    // on that event.
    List(d, id)->SetSelection(item);
    zolEventList change(LIST_SELCHANGE, d.FindControlById(id));
    d.DispatchEvent(id, &change);
  }
  static zolCheckBtnControl* Box(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
  }
  // The user clicks the box: an automatic three-state box steps on, the
  // toolkit then tells the page.
  static void Click(zolDialog& d, std::int32_t id) {
    zolCheckBtnControl* box = Box(d, id);
    // The steps run mixed to off, off to on, on to mixed. One click on a mixed box therefore gives
    // 0 and two give 1. A click on a checked box lands on mixed, and the page has to turn that
    // into off: the "shared box clicked off" case expects 0 to be written.
    box->SetChecked(box->IsIndeterminate() ? 0 : box->IsChecked() ? -1 : 1);
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  static int State(zolDialog& d, std::int32_t id) {
    zolCheckBtnControl* box = Box(d, id);
    // Mixed is asked for first, so it is reported as -1 and not as on or off.
    return box->IsIndeterminate() ? -1 : box->IsChecked() ? 1 : 0;
  }
  // Sends the click straight to the dialog whether or not the button is enabled, which lets a test
  // prove that the page itself turns down a press on a disabled button.
  static void Press(zolDialog& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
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
  // Texts of the message boxes shown during the test, in order. It is not emptied between the
  // cases of a loop.
  std::vector<std::string> boxes_;
};


// Subtypes that share a page keep it when selected together, while a mix that spans two pages gets
// neither: 76 with 83 gives pages 47 and 10, but 76 with 84 gives only 10.
TEST_F(DimPagesTest, EachSortOfDimensionBringsItsOwnPage) {
  struct Case {
    std::vector<std::uint8_t> subtypes;
    std::int32_t page;  // 0: none of the dimension pages
  };
  const Case cases[] = {
      {{76}, 47},  {{77}, 47},      {{83}, 47},        {{92}, 47},  {{96}, 47},  {{105}, 47},
      {{76, 83}, 47}, {{84}, 72},   {{90}, 72},        {{103}, 72}, {{84, 91, 103}, 72},
      {{82}, 73},  {{99}, 76},      {{100}, 76},       {{101}, 76}, {{106}, 76}, {{104}, 86},
      {{76, 84}, 0}, {{76, 104}, 0}, {{82, 99}, 0},    {{104, 84}, 0}, {{99, 76}, 0},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (std::uint8_t s : c.subtypes) trace += std::to_string(s) + " ";
    SCOPED_TRACE(trace);
    select_.DeselectAll(0);
    for (std::uint8_t s : c.subtypes) select_.Select(OfSubtype(s), 0, 1, 0);
    zolEntEditDlgC& d = Open();
    const std::vector<std::int32_t> want = c.page ? std::vector<std::int32_t>{c.page, kDataPage}
                                                  : std::vector<std::int32_t>{kDataPage};
    EXPECT_EQ(TabIds(d), want);
    // The dialog is refreshed on an empty selection before the entities are deleted, so it stays
    // open for the next case without holding on to them.
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

// Two linear dimensions whose offsets, units, tolerance text sizes and
// proportional flags differ; each case acts on the page and applies.
TEST_F(DimPagesTest, DimensionPageWritesWhatTheUserChanged) {
  struct Values {
    // What is read back from one dimension after Apply. The scale is a fraction, though the page
    // shows it in percent, and a unit of -1 means the document's unit.
    double textOffset, scale;
    short unit, proportional, leading;
    std::string text;
  };
  struct Case {
    const char* name;
    void (*act)(zolEntEditDlgC&);
    Values a, b;
  };
  // The state the loop sets up. The first dimension keeps the linear fixture's offset of 0.0625
  // and its unit 1; the second is given 0.1 and millimetres, which read as 4. Only leading zeros
  // are on for both, so that box alone is not mixed.
  const Values untouchedA{0.0625, 0.7, 1, 0, 1, "A #"}, untouchedB{0.1, 0.8, 4, 1, 1, "B #"};
  // A case lists the full state of both dimensions, so a write to the wrong field or to one
  // dimension only shows up. "75" is stored as 0.75; "1e999" overflows a double and must write
  // nothing; unit item 0 is stored as -1 and item 4 as 4. An empty field on a mixed value means
  // untouched, not zero.
  const Case cases[] = {
      {"untouched", [](zolEntEditDlgC&) {}, untouchedA, untouchedB},
      {"text offset typed", [](zolEntEditDlgC& d) { Type(d, zolDimEditPage::kTextOffset, "0.5"); },
       {0.5, 0.7, 1, 0, 1, "A #"}, {0.5, 0.8, 4, 1, 1, "B #"}},
      {"number that is not finite", [](zolEntEditDlgC& d) { Type(d, zolDimEditPage::kTextOffset, "1e999"); },
       untouchedA, untouchedB},
      {"mixed scale left empty", [](zolEntEditDlgC& d) { Type(d, zolDimEditPage::kTolScale, ""); }, untouchedA,
       untouchedB},
      {"scale typed in percent", [](zolEntEditDlgC& d) { Type(d, zolDimEditPage::kTolScale, "75"); },
       {0.0625, 0.75, 1, 0, 1, "A #"}, {0.1, 0.75, 4, 1, 1, "B #"}},
      {"document unit chosen", [](zolEntEditDlgC& d) { Pick(d, zolDimEditPage::kUnit, 0); },
       {0.0625, 0.7, -1, 0, 1, "A #"}, {0.1, 0.8, -1, 1, 1, "B #"}},
      {"millimetres chosen", [](zolEntEditDlgC& d) { Pick(d, zolDimEditPage::kUnit, 4); },
       {0.0625, 0.7, 4, 0, 1, "A #"}, {0.1, 0.8, 4, 1, 1, "B #"}},
      {"mixed box clicked once", [](zolEntEditDlgC& d) { Click(d, zolDimEditPage::kProportional); },
       {0.0625, 0.7, 1, 0, 1, "A #"}, {0.1, 0.8, 4, 0, 1, "B #"}},
      {"mixed box clicked twice", [](zolEntEditDlgC& d) {
         // The first click takes the mixed box to off, the second to on, so both dimensions end at
         // 1 although the second had it already.
         Click(d, zolDimEditPage::kProportional);
         Click(d, zolDimEditPage::kProportional);
       },
       {0.0625, 0.7, 1, 1, 1, "A #"}, {0.1, 0.8, 4, 1, 1, "B #"}},
      {"shared box clicked off", [](zolEntEditDlgC& d) { Click(d, zolDimEditPage::kValueLeading); },
       {0.0625, 0.7, 1, 0, 0, "A #"}, {0.1, 0.8, 4, 1, 0, "B #"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HVPDim* a = Linear(0);
    HVPDim* b = Linear(3);
    a->SetText("A #");
    b->SetText("B #");
    a->Style.TolTextSizePct = 0.7, b->Style.TolTextSizePct = 0.8;
    b->Style.TextOffset = 0.1;
    b->Style.Unit = kUnitMillimetre;
    b->SetProportional(true);
    zolEntEditDlgC& d = OpenOn({a, b}, zolDimEditPage::kPageId);
    // Two dimensions never share a text; what differs shows as mixed.
    EXPECT_EQ(Text(d, zolDimEditPage::kText), "");
    EXPECT_FALSE(Enabled(d, zolDimEditPage::kText));
    EXPECT_EQ(Text(d, zolDimEditPage::kTextOffset), "");
    EXPECT_EQ(Text(d, zolDimEditPage::kTolScale), "");
    EXPECT_EQ(Shown(d, zolDimEditPage::kUnit), -1);
    EXPECT_EQ(State(d, zolDimEditPage::kProportional), -1);
    EXPECT_EQ(State(d, zolDimEditPage::kValueLeading), 1);
    c.act(d);
    Apply(d);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    for (const auto& [dim, want] : {std::pair<HVPDim*, Values>{a, c.a}, {b, c.b}}) {
      EXPECT_DOUBLE_EQ(dim->Style.TextOffset, want.textOffset);
      EXPECT_DOUBLE_EQ(dim->GetToleranceTextScale(), want.scale);
      // Passing false reads the unit as stored, so a dimension on the document's unit gives -1 and
      // not the unit it resolves to.
      EXPECT_EQ(dim->GetUnit(false), want.unit);
      EXPECT_EQ(dim->IsProportional() ? 1 : 0, want.proportional);
      EXPECT_EQ(dim->GetLeadingZeroFlag(), want.leading);
      EXPECT_EQ(dim->GetText(), want.text);
    }
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

TEST_F(DimPagesTest, OneDimensionsTextIsEditedAndCutAtACharacter) {
  HVPDim* a = Linear(0);
  zolEntEditDlgC& d = OpenOn({a}, zolDimEditPage::kPageId);
  EXPECT_TRUE(Enabled(d, zolDimEditPage::kText));
  EXPECT_EQ(Text(d, zolDimEditPage::kText), "#");
  // 0.0625 lies exactly between two values at three places, and the lower one is expected. The
  // rounded text is display only: an untouched field must not write 0.062 back.
  EXPECT_EQ(Text(d, zolDimEditPage::kTextOffset), "0.062") << "in the document's decimal places";
  Type(d, zolDimEditPage::kText, "2X #");
  Apply(d);
  EXPECT_EQ(a->GetText(), "2X #");
  // 249 letters, then a two-byte letter that would pass the slot's 250 bytes.
  const std::string letters(249, 'a');
  // 249 bytes and the two of the letter make 251, one too many, so the cut falls before the letter
  // and what follows is lost with it. Keeping one of its bytes would leave broken UTF-8. The "bbb"
  // is a literal of its own because b is a hex digit and would be read as part of the \xA9 escape.
  Type(d, zolDimEditPage::kText, (letters + "\xC3\xA9" + "bbb").c_str());
  Apply(d);
  EXPECT_EQ(a->GetText(), letters);
}

TEST_F(DimPagesTest, LengthsOfAnOwnedDimensionGoThroughTheDrawingScale) {
  // With a scale of 2 the page shows twice the stored length: 0.0625 appears as 0.125, and a typed
  // 0.5 is stored as 0.25. The untouched end, shown as 0.250, must stay 0.125.
  SetSheetScaleLookup([](const EntData*) { return 2.0; });
  HVPDim* a = Linear(0);
  // The owner marks the dimension as belonging to a drawing view, which is what brings the scale
  // in.
  a->Header.Owner = 1;
  zolEntEditDlgC& d = OpenOn({a}, zolDimEditPage::kPageId);
  EXPECT_EQ(Text(d, zolDimEditPage::kWitnessStart), "0.125");
  EXPECT_EQ(Text(d, zolDimEditPage::kWitnessEnd), "0.250");
  Type(d, zolDimEditPage::kWitnessStart, "0.5");
  Apply(d);
  // The lookup is global, so it is taken out here for the tests that follow. The lengths below are
  // then read without any scale.
  SetSheetScaleLookup(nullptr);
  EXPECT_DOUBLE_EQ(a->GetWitnessStart(true), 0.25);
  EXPECT_DOUBLE_EQ(a->GetWitnessEnd(true), 0.125);
}

TEST_F(DimPagesTest, WhatThePagesWriteIsSavedAndReadBack) {
  HVPDim* a = Linear(0);
  zolEntEditDlgC& d = OpenOn({a}, zolDimEditPage::kPageId);
  Type(d, zolDimEditPage::kWitnessStart, "0.03");
  Type(d, zolDimEditPage::kWitnessEnd, "0.2");
  // The minus tolerance keeps the sign it was typed with, unlike a centre mark's size.
  Type(d, zolDimEditPage::kMinusTolerance, "-0.004");
  Type(d, zolDimEditPage::kTolScale, "62.5");
  Pick(d, zolDimEditPage::kUnit, 5);
  Click(d, zolDimEditPage::kTolTrailing);
  Apply(d);
  // The temporary file vanishes when it is closed, and the deleter closes it on an early return
  // from a failed ASSERT too.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
  ASSERT_EQ(a->SaveData(f.get(), kModelStreamBinary, 12), kEntKeep);
  // Besides going back to the start, this is the repositioning C requires between writing to a
  // stream and reading from it.
  std::rewind(f.get());
  DimenClass read;
  // The record is read into a plain DimenClass, so the linear subtype is set by hand before
  // loading.
  read.Header.SetSubType(76);
  ASSERT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntKeep);
  EXPECT_DOUBLE_EQ(read.GetWitnessStart(true), 0.03);
  EXPECT_DOUBLE_EQ(read.GetWitnessEnd(true), 0.2);
  EXPECT_DOUBLE_EQ(read.GetMinusTolerance(), -0.004);
  EXPECT_DOUBLE_EQ(read.GetToleranceTextScale(), 0.625);
  EXPECT_EQ(read.GetUnit(false), kUnitCentimetre);
  EXPECT_EQ(read.GetTolTrailingZerosFlag(), 1);
}

// Counts the slots that hold a text object. An empty text counts as well, which tells "no second
// text" from "second text left blank".
int TextSlots(const DimenClass& d) {
  int n = 0;
  for (int i = 0; i < DimenClass::kSlots; ++i) n += d.GetItem(i) ? 1 : 0;
  return n;
}

TEST_F(DimPagesTest, BalloonTypeChangeAddsAndRemovesItsSecondText) {
  BalloonDim* b = Balloon(84, "7");
  zolEntEditDlgC& d = OpenOn({b}, zolDimBalloonEditPage::kPageId);
  EXPECT_EQ(Shown(d, zolDimBalloonEditPage::kType), 0);
  EXPECT_EQ(Text(d, zolDimBalloonEditPage::kFirst), "7");
  EXPECT_FALSE(Visible(d, zolDimBalloonEditPage::kSecond));
  EXPECT_EQ(TextSlots(*b), 1);

  // The second row has to appear on the choice itself, before any Apply, because its text is typed
  // while the balloon is still a circle.
  Pick(d, zolDimBalloonEditPage::kType, 6);  // split circle
  EXPECT_TRUE(Visible(d, zolDimBalloonEditPage::kSecond));
  EXPECT_TRUE(Visible(d, zolDimBalloonEditPage::kSecondLabel));
  Type(d, zolDimBalloonEditPage::kSecond, "B");
  Apply(d);
  EXPECT_EQ(b->Header.SubType, BalloonDim::kSplitCircle);
  EXPECT_EQ(TextSlots(*b), 2);
  EXPECT_EQ(b->ItemText(1), "B");
  EXPECT_EQ(b->ItemText(0), "7");
  EXPECT_TRUE(Visible(d, zolDimBalloonEditPage::kSecond)) << "the reloaded page shows the second row";
  EXPECT_EQ(Text(d, zolDimBalloonEditPage::kSecond), "B");

  Pick(d, zolDimBalloonEditPage::kType, 0);
  EXPECT_FALSE(Visible(d, zolDimBalloonEditPage::kSecond));
  // Going back to a type with one text has to remove the second one from the balloon, not merely
  // hide its field, hence the slot count below.
  Apply(d);
  EXPECT_EQ(b->Header.SubType, BalloonDim::kCircle);
  EXPECT_EQ(TextSlots(*b), 1);

  // A split square with its field left empty gets an empty second text.
  Pick(d, zolDimBalloonEditPage::kType, 7);
  Apply(d);
  EXPECT_EQ(b->Header.SubType, BalloonDim::kSplitSquare);
  // The slot must hold a text object even though that text is empty; ItemText alone would not tell
  // the two apart.
  ASSERT_NE(b->GetItem(1), nullptr);
  EXPECT_EQ(b->ItemText(1), "");
}

// The undo step of a type change gives back the type with the texts.
TEST_F(DimPagesTest, UndoingABalloonTypeChangeGivesBackItsType) {
  BalloonDim* b = Balloon(84, "7");
  zolEntEditDlgC& d = OpenOn({b}, zolDimBalloonEditPage::kPageId);
  Pick(d, zolDimBalloonEditPage::kType, 6);
  Type(d, zolDimBalloonEditPage::kSecond, "B");
  Apply(d);
  ASSERT_EQ(b->Header.SubType, BalloonDim::kSplitCircle);
  // The type and the added text share one undo group, so a single undo brings both back. Separate
  // groups would leave a circle with two texts, or a split circle with one.
  ASSERT_EQ(undo_.CountUndoGroups(), 1);
  DoUndoCommand(1);
  EXPECT_EQ(b->Header.SubType, BalloonDim::kCircle);
  EXPECT_EQ(TextSlots(*b), 1);
}

TEST_F(DimPagesTest, TheCurrentBalloonTabShowsBalloonsThatDifferAsMixed) {
  BalloonDim* a = Balloon(84, "1");
  BalloonDim* b = Balloon(85, "2", nullptr, 3);
  zolEntEditDlgC& d = OpenOn({a, b}, zolDimBalloonEditPage::kPageId);
  EXPECT_EQ(Shown(d, zolDimBalloonEditPage::kType), -1);
  EXPECT_EQ(Text(d, zolDimBalloonEditPage::kFirst), "");
  // Only the leader changes: types and texts stay each balloon's own.
  Type(d, zolDimBalloonEditPage::kLeader, "0.4");
  Apply(d);
  EXPECT_EQ(a->Header.SubType, 84);
  EXPECT_EQ(b->Header.SubType, 85);
  EXPECT_EQ(a->ItemText(0), "1");
  EXPECT_EQ(b->ItemText(0), "2");
  EXPECT_DOUBLE_EQ(a->GetLeaderLength(true), 0.4);
  EXPECT_DOUBLE_EQ(b->GetLeaderLength(true), 0.4);
  // A type chosen and a text typed go to both.
  Pick(d, zolDimBalloonEditPage::kType, 2);
  Type(d, zolDimBalloonEditPage::kFirst, "3");
  Apply(d);
  EXPECT_EQ(a->Header.SubType, 86);
  EXPECT_EQ(b->Header.SubType, 86);
  EXPECT_EQ(a->ItemText(0), "3");
  EXPECT_EQ(b->ItemText(0), "3");
}

TEST_F(DimPagesTest, SplitBalloonsTakeASecondTextRetypedInOtherCase) {
  BalloonDim* a = Balloon(90, "1", "ab");
  BalloonDim* b = Balloon(90, "2", "AB", 3);
  zolEntEditDlgC& d = OpenOn({a, b}, zolDimBalloonEditPage::kPageId);
  // The two second texts differ only in case and count as the same when the page loads, so the
  // first balloon's is shown and not an empty field.
  EXPECT_EQ(Text(d, zolDimBalloonEditPage::kSecond), "ab");
  Type(d, zolDimBalloonEditPage::kLeader, "0.4");
  Apply(d);
  EXPECT_EQ(a->ItemText(1), "ab");
  EXPECT_EQ(b->ItemText(1), "AB") << "an untouched field writes nothing";
  // The new text equals the one shown except for case. The test for a change must therefore look
  // at the exact letters, or this edit would be dropped.
  Type(d, zolDimBalloonEditPage::kSecond, "Ab");
  Apply(d);
  EXPECT_EQ(a->ItemText(1), "Ab");
  EXPECT_EQ(b->ItemText(1), "Ab");
}

TEST_F(DimPagesTest, ALeaderNoteTakesItsSizeFromItsText) {
  BalloonDim* note = Balloon(103, "NOTE");
  zolEntEditDlgC& d = OpenOn({note}, zolDimBalloonEditPage::kPageId);
  EXPECT_FALSE(Enabled(d, zolDimBalloonEditPage::kSize));
  EXPECT_FALSE(Enabled(d, zolDimBalloonEditPage::kSizeLabel));
  // Only the leader is edited, yet Apply must still fit the size to the text: the 0.5 set by the
  // helper gives way to the measured width.
  Type(d, zolDimBalloonEditPage::kLeader, "0.4");
  Apply(d);
  ASSERT_NE(note->GetItem(0), nullptr);
  EXPECT_NEAR(BalloonDim::GetSize(*note), note->GetItem(0)->MeasureWidth(), 1e-9);
  EXPECT_NE(BalloonDim::GetSize(*note), 0.5);
  // Chosen as a circle, the size row applies again.
  Pick(d, zolDimBalloonEditPage::kType, 0);
  EXPECT_TRUE(Enabled(d, zolDimBalloonEditPage::kSize));
}

TEST_F(DimPagesTest, CentreMarkSizeIsStoredAsItsMagnitude) {
  struct Case {
    const char* name;
    const char* typed;  // null: untouched
    double a, b;
  };
  // A null leaves the control alone, while "" types an empty text into it; neither may write to
  // marks of differing size. "-0.25" is stored as 0.25 on both, and "1e999" is not finite and
  // changes nothing.
  const Case cases[] = {
      {"untouched", nullptr, 0.5, 0.75},
      {"mixed left empty", "", 0.5, 0.75},
      {"negative size", "-0.25", 0.25, 0.25},
      {"not finite", "1e999", 0.5, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CenterMark* a = Mark(0.5);
    CenterMark* b = Mark(0.75);
    zolEntEditDlgC& d = OpenOn({a, b}, zolDimCenterEditPage::kPageId);
    EXPECT_EQ(Text(d, zolDimCenterEditPage::kSize), "");
    if (c.typed) Type(d, zolDimCenterEditPage::kSize, c.typed);
    Apply(d);
    EXPECT_DOUBLE_EQ(CenterMark::GetSize(*a, true), c.a);
    EXPECT_DOUBLE_EQ(CenterMark::GetSize(*b, true), c.b);
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

// Labels "A" (leg 1, arrows one way) and "B" (leg 2, reversed).
TEST_F(DimPagesTest, SectionPageWritesOnlyWhatChanged) {
  struct Case {
    const char* name;
    void (*act)(zolEntEditDlgC&);
    double legA, legB;
    short dirA, dirB, layoutA, layoutB, propA, propB;
  };
  // In the "leg typed" case the new value is 1e-9 away from the first leg of 1, under the 1e-8
  // limit, so that leg is not rewritten; the second, at 2, takes 1.000000001. The limit is applied
  // to each label by itself.
  const Case cases[] = {
      {"untouched", [](zolEntEditDlgC&) {}, 1, 2, 0, 1, 0, 0, 0, 0},
      // Within 1e-8 of the first label's leg: that leg stays as it was.
      {"leg typed", [](zolEntEditDlgC& d) { Type(d, zolDimSectionEditPage::kLineOffset, "1.000000001"); }, 1,
       1.000000001, 0, 1, 0, 0, 0, 0},
      {"direction clicked off", [](zolEntEditDlgC& d) { Click(d, zolDimSectionEditPage::kDirection); }, 1, 2, 0, 0,
       0, 0, 0, 0},
      {"direction clicked until on", [](zolEntEditDlgC& d) {
         // The labels point opposite ways, so the box starts mixed: the first click gives off, the
         // second on, and both labels end at 1.
         Click(d, zolDimSectionEditPage::kDirection);
         Click(d, zolDimSectionEditPage::kDirection);
       },
       1, 2, 1, 1, 0, 0, 0, 0},
      {"layout clicked on", [](zolEntEditDlgC& d) { Click(d, zolDimSectionEditPage::kLayout); }, 1, 2, 0, 1, 1, 1,
       0, 0},
      {"proportional clicked on", [](zolEntEditDlgC& d) { Click(d, zolDimSectionEditPage::kProportional); }, 1, 2,
       0, 1, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionDimen* a = Section("A", 1, 0);
    SectionDimen* b = Section("B", 2, 1);
    zolEntEditDlgC& d = OpenOn({a, b}, zolDimSectionEditPage::kPageId);
    EXPECT_EQ(Text(d, zolDimSectionEditPage::kText), "");
    EXPECT_FALSE(Enabled(d, zolDimSectionEditPage::kText));
    EXPECT_EQ(State(d, zolDimSectionEditPage::kDirection), -1);
    EXPECT_EQ(State(d, zolDimSectionEditPage::kLayout), 0);
    c.act(d);
    Apply(d);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(a->ItemText(0), "A") << "each label keeps its own name";
    EXPECT_EQ(b->ItemText(0), "B");
    // Compared exactly, since this leg must not be rewritten at all in any of the cases.
    EXPECT_EQ(a->Style.FirstOffset, c.legA);
    EXPECT_DOUBLE_EQ(b->Style.FirstOffset, c.legB);
    EXPECT_EQ(SectionDimen::GetDirectionFlag(*a), c.dirA);
    EXPECT_EQ(SectionDimen::GetDirectionFlag(*b), c.dirB);
    EXPECT_EQ(SectionDimen::GetLayoutFlag(*a), c.layoutA);
    EXPECT_EQ(SectionDimen::GetLayoutFlag(*b), c.layoutB);
    EXPECT_EQ(a->IsProportional() ? 1 : 0, c.propA);
    EXPECT_EQ(b->IsProportional() ? 1 : 0, c.propB);
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

TEST_F(DimPagesTest, OneSectionLabelsTextIsEdited) {
  SectionDimen* a = Section("A", 1);
  zolEntEditDlgC& d = OpenOn({a}, zolDimSectionEditPage::kPageId);
  EXPECT_EQ(Text(d, zolDimSectionEditPage::kText), "A");
  Type(d, zolDimSectionEditPage::kText, "C");
  Apply(d);
  EXPECT_EQ(a->GetText(), "C");
}

// The tolerance dialog as a script: each run ends with the next answer.
enum class Answer { kOk, kCancel, kRefuse };
struct ToleranceScript {
  std::vector<Answer> answers;
  int runs = 0;
  // For each run, whether the Edit Object dialog was enabled while the tolerance dialog was up.
  std::vector<bool> editDialogEnabled;
  std::uint32_t flags = 0;
  GDTFrameData edited;
};
// The maker is passed as a plain function pointer and can carry no state, so the script is reached
// through this global. It must be set before the Edit button is pressed.
ToleranceScript* gScript = nullptr;

// Takes the place of the real tolerance dialog. RunLoop returns at once with the scripted answer,
// and GetResult then hands over the edited record or refuses it.
class StandInToleranceDialog : public GDTFrameDialog {
 public:
  std::int32_t RunLoop() override {
    const std::size_t at = static_cast<std::size_t>(gScript->runs++);
    zolEntEditDlgC* edit = GetEntEditDlg();
    gScript->editDialogEnabled.push_back(edit && plat::IsWindowEnabled(edit->GetSysObj()));
    // Past the end of the script the answer is Cancel, so a page that keeps asking again comes to
    // an end instead of hanging the test.
    last = at < gScript->answers.size() ? gScript->answers[at] : Answer::kCancel;
    return last == Answer::kCancel ? 0 : 1;
  }
  bool GetResult(GDTFrameData* destination) override {
    // A refusal comes after RunLoop has already reported OK, as when the entries cannot be
    // accepted. The page is then expected to run the dialog again.
    if (last == Answer::kRefuse) return false;
    *destination = gScript->edited;
    return true;
  }

 private:
  Answer last = Answer::kCancel;
};

std::unique_ptr<GDTFrameDialog> MakeStandIn(const GDTFrameData&, std::int32_t, std::uint32_t flags) {
  gScript->flags = flags;
  return std::make_unique<StandInToleranceDialog>();
}

TEST_F(DimPagesTest, FrameContentsGoThroughTheToleranceDialog) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    int runs;
    bool written;
  };
  // A refused OK costs one more run, and nothing is written until a run ends in an accepted OK:
  // refused then OK is 2 runs and written, refused then Cancel is 2 runs and the record unchanged.
  const Case cases[] = {
      {"OK", {Answer::kOk}, 1, true},
      {"Cancel", {Answer::kCancel}, 1, false},
      {"refused, then OK", {Answer::kRefuse, Answer::kOk}, 2, true},
      {"refused, then Cancel", {Answer::kRefuse, Answer::kCancel}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToleranceScript script;
    script.answers = c.answers;
    script.edited.ToleranceType = 5;
    script.edited.Rows[0].Characteristic = 8;
    script.edited.Rows[0].Tolerance = 0.07;
    gScript = &script;
    SetGDTFrameDialogMaker(&MakeStandIn);
    GDTDim* frame = Frame();
    zolEntEditDlgC& d = OpenOn({frame}, zolDimGDTEditPage::kPageId);
    EXPECT_TRUE(Enabled(d, zolDimGDTEditPage::kEdit));
    Press(d, zolDimGDTEditPage::kEdit);
    uitest::Drain();
    EXPECT_EQ(script.runs, c.runs);
    EXPECT_EQ(script.flags, 0x4000001u);
    for (bool enabled : script.editDialogEnabled) EXPECT_FALSE(enabled) << "the Edit Object dialog waits";
    // The Edit Object dialog must be enabled again however the tolerance dialog ended, or the user
    // could not go on.
    EXPECT_TRUE(plat::IsWindowEnabled(d.GetSysObj()));
    EXPECT_EQ(frame->FrameData->ToleranceType, c.written ? 5 : 13);
    // An accepted edit has to reach the entity's own type as well as the record: both become 5, or
    // both stay at the 13 a new frame starts with.
    EXPECT_EQ(frame->GetToleranceType(), c.written ? 5 : 13);
    EXPECT_DOUBLE_EQ(frame->FrameData->Rows[0].Tolerance, c.written ? 0.07 : 0.0);
    // The script is a local of this loop pass, so the pointer is cleared before it goes out of
    // scope.
    gScript = nullptr;
    select_.DeselectAll(0);
    RefreshEntEditDlg(0);
    list_.DeleteAll();
  }
}

// A maker that returns null, as when no tolerance dialog can be made.
std::unique_ptr<GDTFrameDialog> MakeNone(const GDTFrameData&, std::int32_t, std::uint32_t) { return nullptr; }

TEST_F(DimPagesTest, WithoutTheToleranceDialogTheFrameKeepsItsRecord) {
  SetGDTFrameDialogMaker(&MakeNone);
  GDTDim* frame = Frame();
  frame->FrameData->Rows[0].Tolerance = 0.02;
  zolEntEditDlgC& d = OpenOn({frame}, zolDimGDTEditPage::kPageId);
  Press(d, zolDimGDTEditPage::kEdit);
  // The user is told exactly once. This is an ASSERT because the next line reads the first box.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], LanguageText(6881));
  EXPECT_DOUBLE_EQ(frame->FrameData->Rows[0].Tolerance, 0.02);
  EXPECT_TRUE(plat::IsWindowEnabled(d.GetSysObj()));
}

TEST_F(DimPagesTest, SeveralFramesShareLeaderUnitAndZerosButNotTheirContents) {
  ToleranceScript script;
  gScript = &script;
  SetGDTFrameDialogMaker(&MakeStandIn);
  GDTDim* a = Frame(0.25);
  GDTDim* b = Frame(0.5);
  b->SetUnit(kUnitMillimetre);
  zolEntEditDlgC& d = OpenOn({a, b}, zolDimGDTEditPage::kPageId);
  EXPECT_FALSE(Enabled(d, zolDimGDTEditPage::kEdit));
  EXPECT_EQ(Text(d, zolDimGDTEditPage::kLeader), "");
  EXPECT_EQ(Shown(d, zolDimGDTEditPage::kUnit), -1);
  // The button is disabled, but Press gets past that. The page itself must refuse, as one edited
  // record cannot stand for two frames.
  Press(d, zolDimGDTEditPage::kEdit);
  EXPECT_EQ(script.runs, 0);
  Type(d, zolDimGDTEditPage::kLeader, "0.3");
  Pick(d, zolDimGDTEditPage::kUnit, 0);
  // Leading zeros start on for both frames, so a single click turns them off.
  Click(d, zolDimGDTEditPage::kValueLeading);
  Apply(d);
  for (GDTDim* f : {a, b}) {
    EXPECT_DOUBLE_EQ(f->GetLeaderLength(true), 0.3);
    EXPECT_EQ(f->GetUnit(false), -1);
    EXPECT_EQ(f->GetLeadingZeroFlag(), 0);
    EXPECT_EQ(f->FrameData->ToleranceType, 13);
  }
  // A frame without its record offers nothing to edit.
  a->FrameData.reset();
  // The dialog is already open and is only reloaded, so d still refers to it.
  OpenOn({a}, zolDimGDTEditPage::kPageId);
  EXPECT_FALSE(Enabled(d, zolDimGDTEditPage::kEdit));
  gScript = nullptr;
}


}  // namespace
