// The selection mask palette over real controls: the kind rows and their
// entity kinds, the first click that narrows the kinds to one row, the rows
// "ShowUsedOnly" leaves, the palette left as it was, the picks the three
// filters allow and the reset of a hidden palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/SelectMaskDlg.h"
#include "dialogs/SelectMaskRows.h"
#include "dialogs/zolSelectMaskDlgC.h"
#include "display/view/ColorPalette.h"
#include "drafting/HatchClass.h"
#include "test_paths.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "windows/system/ShellGlobals.h"

namespace {

using uitest::Drain;
using uitest::PressButton;
using M = zolSelectMaskDlgC;

// Counts the notices of changed pickable layers.
class MaskLayerHost : public LayerHost {
 public:
  // Other kinds of layer change leave the count alone, so a test can tie a number of notices to
  // one change of the pickable layers.
  void LayerTableChanged(const LayerChangeEffects& effects) override {
    if (effects.kind == kLayerSelectableChanged) ++selectableNotices;
  }
  int FindPaletteColor(RGBColor c) override { return ColorPalette::FindColor(c, -1, 0); }
  int selectableNotices = 0;
};

// SetUp gives the first two colours a palette entry. kUnlisted gets none, so an entity drawn in it
// belongs to the "Other" row.
constexpr RGBColor kBrick{200, 10, 10}, kNavy{10, 10, 200}, kUnlisted{1, 2, 3};
// These entry numbers are also the indexes into Mask.ColorFilter, which is how the tests reach the
// filter of Brick or Navy directly.
constexpr int kBrickEntry = 300, kNavyEntry = 301;

// Points the program's globals (string table, app context, entity list, selection, layers) at
// members of the fixture and puts the former ones back afterwards. The palette and the pick filter
// work through those globals, so a test changes select_ or layers_ directly and sees the effect in
// the dialog, and the other way round.
class SelectMaskTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_TRUE(table_.LoadFile(std::string(ZOL_STAGE_DIR) + "/Strings/win/Strings_English USA.lng"));
    savedTable_ = gStringTable;
    gStringTable = &table_;
    savedGlobals_ = globals;
    globals = &app_;
    savedList_ = gEntList;
    gEntList = &list_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    SetLayerHost(&host_);
    savedLayers_ = gLayers;
    layers_ = std::make_unique<LayerClass>(true, false);
    gLayers = layers_.get();
    // Must be asked before Create(), after which a palette exists in either case. TearDown
    // destroys the palette only if this fixture made it.
    ownPalette_ = !ColorPalette::Exists();
    ColorPalette::Create();
    ColorPalette::Set(kBrickEntry, kBrick, "Brick");
    ColorPalette::Set(kNavyEntry, kNavy, "Navy");
    // Tests write ShowUsedOnly, the dividers and DisplayAtStartup to this section. Values left by
    // another test would change what a new palette lists or whether it appears.
    IniFile(DialogSettingsFilePath()).DeleteSection("SelectMaskDlg");
    walls_ = gLayers->CreateLayer("Walls", kRootLayer, false);
    doors_ = gLayers->CreateLayer("Doors", kRootLayer, false);
    empty_ = gLayers->CreateLayer("Empty", kRootLayer, false);
  }
  // The palette goes first, while the globals still point at the fixture's members: closing it
  // lifts the mask, which writes to gSelect and gLayers. The layers are destroyed after gLayers is
  // put back and before the host is withdrawn.
  void TearDown() override {
    ToggleSelectMaskDlg(0);
    ToolChanged = 0;
    IniFile(DialogSettingsFilePath()).DeleteSection("SelectMaskDlg");
    if (ownPalette_) ColorPalette::Destroy();
    gLayers = savedLayers_;
    layers_.reset();
    SetLayerHost(nullptr);
    gSelect = savedSelect_;
    list_.Clear(true);
    gEntList = savedList_;
    globals = savedGlobals_;
    gStringTable = savedTable_;
    ToolkitTest::TearDown();
  }

  // Layer and pen colour are set before the entity joins the list, so the list never holds one
  // with default values. The returned pointer lets a test ask later whether this entity can be
  // picked.
  EntData* Add(EntData* entity, LayerId layer, RGBColor color) {
    entity->Header.LayerId = static_cast<std::int16_t>(layer);
    entity->Header.Pen.SetColor(color);
    list_.Append(entity);
    return entity;
  }
  EntData* AddLine(LayerId layer, RGBColor color) {
    const Pt3D ends[2] = {{0, 0, 0}, {2, 0, 0}};
    auto* line = new LineClass(ends, 2);
    line->Regenerate();
    return Add(line, layer, color);
  }
  // Needs a palette that is not shown: ToggleSelectMaskDlg(1) hides one that is, as the tests use
  // it to close the palette.
  M& Open() {
    ToggleSelectMaskDlg(1);
    M* d = GetSelectMaskDlg();
    EXPECT_TRUE(d && d->Shown());
    Drain();
    return *d;
  }
  // Reads the texts back from the control itself, in list order. The buffer is far larger than the
  // row texts used here, so a shortened name was shortened by the palette.
  static std::vector<std::string> Rows(M& d, std::int32_t id) {
    std::vector<std::string> out;
    zolListControl* list = d.List(id);
    std::int32_t n = 0;
    list->GetCount(&n);
    for (int i = 0; i < n; ++i) {
      char text[1024] = {};
      list->GetItemText(i, text, sizeof text);
      out.emplace_back(text);
    }
    return out;
  }
  // A row selected alone, as a click leaves it, and the change told.
  static void ChooseOnly(M& d, std::int32_t id, const char* text) {
    // All rows are changed first and one LIST_SELCHANGE follows, so the palette sees just the
    // final selection. Telling it after each row would break the tests that expect a single layer
    // notice.
    zolListControl* list = d.List(id);
    std::int32_t n = 0;
    list->GetCount(&n);
    for (int i = 0; i < n; ++i) list->SetItemSelected(i, 0);
    ASSERT_TRUE(list->SetItemSelectedByText(text, 1)) << text;
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &changed);
  }
  // Sends the press of the primary button and leaves the selection as it is. That separates what
  // the palette does on the press from what it does on the LIST_SELCHANGE that ChooseOnly sends.
  static void Click(M& d, std::int32_t id) {
    zolEvent down(MOUSEBTN, kGroupInput, d.List(id));
    down.modifiers = kModPrimaryDown;
    d.DispatchEvent(id, &down);
  }
  // Selects nothing itself; the palette's handler has to select the rows.
  static void DoubleClick(M& d, std::int32_t id) {
    zolEventList twice(LIST_DBLCLK, d.List(id));
    d.DispatchEvent(id, &twice);
  }
  // The box is set before the event goes out, so a handler that asks the control finds the new
  // state.
  static void CheckUsedOnly(M& d, bool on) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(M::kUsedOnly));
    box->SetChecked(on ? 1 : 0);
    zolEventCheckBtn clicked(CHK_CLICKED);
    d.DispatchEvent(M::kUsedOnly, &clicked);
  }
  // Uses a default request, so the outcome depends on the entity and on the mask and layer states
  // the test has set.
  static bool Pickable(const EntData* entity) {
    const SelectRequest request;
    return PassesPickFilter(entity, request, 0) != 0;
  }
  // True when each kind and colour filter is on and both Walls and Doors are selectable. The Empty
  // layer is not looked at.
  bool Full() const {
    return std::all_of(std::begin(select_.Mask.KindFilter), std::end(select_.Mask.KindFilter), [](auto b) { return b; }) &&
           std::all_of(std::begin(select_.Mask.ColorFilter), std::end(select_.Mask.ColorFilter),
                       [](auto b) { return b; }) &&
           gLayers->IsLayerSelectable(walls_) && gLayers->IsLayerSelectable(doors_);
  }

  IString table_;
  IString* savedTable_ = nullptr;
  AppContext app_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  MaskLayerHost host_;
  std::unique_ptr<LayerClass> layers_;
  LayerClass* savedLayers_ = nullptr;
  bool ownPalette_ = false;
  LayerId walls_ = kNoLayer, doors_ = kNoLayer, empty_ = kNoLayer;
};

// Works without a dialog. In the table kind 9 belongs to row 1 and kind 10 to row 2, kinds 38 to
// 40 share row 0, and row 19 gathers the many kinds that have no row of their own.
TEST(SelectMaskKindRows, EveryKindBelongsToItsRowAndTakesThatRowsState) {
  // Row of each entity kind 0 to 40.
  const int expected[selectmask::kKinds] = {19, 19, 8,  7,  9,  10, 11, 6,  0,  1,  2,  4,  5,  3,
                                            19, 8,  5,  5,  19, 19, 19, 13, 14, 19, 19, 15, 12, 19,
                                            19, 19, 19, 17, 19, 11, 19, 19, 16, 18, 0,  0,  0};
  SelectSet select;
  // ApplyKindRows writes to the mask of gSelect, so a local selection takes its place. The checks
  // up to the restore are EXPECTs, which do not leave the test early, so gSelect never stays
  // pointing at the local.
  SelectSet* saved = std::exchange(gSelect, &select);
  // One row is on per pass. A kind must therefore be on in exactly one of the passes, which also
  // shows that ApplyKindRows clears what the pass before had set.
  for (int row = 0; row < selectmask::kKindRows; ++row) {
    std::array<bool, selectmask::kKindRows> only{};
    only[static_cast<std::size_t>(row)] = true;
    selectmask::ApplyKindRows(only);
    for (int kind = 0; kind < selectmask::kKinds; ++kind)
      EXPECT_EQ(select.Mask.KindFilter[kind] != 0, expected[kind] == row) << "kind " << kind << ", row " << row;
  }
  gSelect = saved;
  // Valid kinds run from 0 to 40; the numbers just outside give -1 instead of a row.
  EXPECT_EQ(selectmask::KindRowOf(41), -1);
  EXPECT_EQ(selectmask::KindRowOf(-1), -1);
}

TEST_F(SelectMaskTest, FirstClickNarrowsToItsRowAndOnlyRedLinesOfOneLayerArePicked) {
  // The other three entities each differ from brickWall in one respect: navyWall in colour,
  // brickDoor in layer, hatch in kind. A wrong result below thus points to one filter.
  EntData* brickWall = AddLine(walls_, kBrick);
  EntData* navyWall = AddLine(walls_, kNavy);
  EntData* brickDoor = AddLine(doors_, kBrick);
  EntData* hatch = Add(new HatchClass(), walls_, kBrick);
  M& d = Open();
  EXPECT_EQ(app_.SelectMaskShown, 1);
  ASSERT_EQ(Rows(d, M::kKindList).size(), 20u) << "every row while all are listed";
  EXPECT_EQ(Rows(d, M::kKindList)[1], "Lines");

  // The press alone must clear the kinds. Without that, choosing one row of a fully selected list
  // would leave the others on.
  Click(d, M::kKindList);
  EXPECT_TRUE(std::none_of(std::begin(select_.Mask.KindFilter), std::end(select_.Mask.KindFilter),
                           [](auto b) { return b; }))
      << "right after opening a click starts from nothing";
  ChooseOnly(d, M::kKindList, "Lines");
  for (int kind = 0; kind < selectmask::kKinds; ++kind) EXPECT_EQ(select_.Mask.KindFilter[kind] != 0, kind == 9) << kind;
  // The press that starts from nothing happens once per opening. If this one cleared the kinds
  // too, kind 9 would be 0 here.
  Click(d, M::kKindList);
  EXPECT_EQ(select_.Mask.KindFilter[9], 1) << "later clicks add to the selection";

  host_.selectableNotices = 0;
  // Leaving Walls alone turns off several layers at once, Doors and Empty among them, yet the host
  // hears of it once.
  ChooseOnly(d, M::kLayerList, "Walls");
  EXPECT_EQ(host_.selectableNotices, 1) << "one notice for the whole list";
  ChooseOnly(d, M::kLayerList, "Walls");
  EXPECT_EQ(host_.selectableNotices, 1) << "no change, no notice";
  ChooseOnly(d, M::kColorList, "Brick");

  EXPECT_TRUE(Pickable(brickWall));
  EXPECT_FALSE(Pickable(navyWall));
  EXPECT_FALSE(Pickable(brickDoor));
  EXPECT_FALSE(Pickable(hatch));

  // Lifts the colour filter while kind and layer stay narrowed. navyWall passes now because it is
  // a line on Walls and only its colour had kept it out.
  DoubleClick(d, M::kColorList);
  EXPECT_TRUE(Pickable(navyWall)) << "a double click selects the whole list";

  // Closed: everything is pickable again at the next pass.
  ToggleSelectMaskDlg(1);
  EXPECT_FALSE(d.Shown());
  EXPECT_EQ(app_.SelectMaskShown, 0);
  ResetSelectMaskWhenHidden(false);
  EXPECT_TRUE(Full());
  for (const EntData* e : {brickWall, navyWall, brickDoor, hatch}) EXPECT_TRUE(Pickable(e));
}

TEST_F(SelectMaskTest, ShowUsedOnlyListsWhatVisibleEntitiesUseAndHiddenRowsKeepTheirFilters) {
  AddLine(walls_, kBrick);
  AddLine(walls_, kUnlisted);
  Add(new HatchClass(), doors_, kNavy);
  // No entity below is a circle or uses colour entry 0, so both rows disappear under
  // "ShowUsedOnly". Their filters are off beforehand to show whether a hidden row gets written.
  select_.Mask.KindFilter[10] = 0;  // circles
  select_.Mask.ColorFilter[0] = 0;
  // Taken before the palette opens and compared at the end, to prove that listing the used colours
  // leaves the names in the shared ColorPalette alone.
  std::vector<std::string> namesBefore;
  for (int i = 0; i < ColorPalette::kEntries; ++i)
    namesBefore.push_back(ColorPalette::Get(i) ? ColorPalette::Get(i)->name : "");
  M& d = Open();
  EXPECT_EQ(Rows(d, M::kColorList).back(), "Other") << "colours outside the palette have a row";

  CheckUsedOnly(d, true);
  EXPECT_TRUE(IniFile(DialogSettingsFilePath()).GetBool("SelectMaskDlg", "ShowUsedOnly", false));
  // Two lines and one hatch leave two kind rows. The Empty layer drops out, and the kUnlisted line
  // brings in "Other" after the two named colours.
  EXPECT_EQ(Rows(d, M::kKindList), (std::vector<std::string>{"Lines", "Hatches"}));
  EXPECT_EQ(Rows(d, M::kLayerList), (std::vector<std::string>{"Walls", "Doors"}));
  EXPECT_EQ(Rows(d, M::kColorList), (std::vector<std::string>{"Brick", "Navy", "Other"}));

  // Selects the rows in view and nothing else: kind 9 and the Brick entry are on afterwards, while
  // kind 10 and colour entry 0 remain 0.
  DoubleClick(d, M::kKindList);
  DoubleClick(d, M::kColorList);
  EXPECT_EQ(select_.Mask.KindFilter[10], 0) << "the circle row is not shown and keeps its value";
  EXPECT_EQ(select_.Mask.ColorFilter[0], 0);
  EXPECT_EQ(select_.Mask.KindFilter[9], 1);
  EXPECT_EQ(select_.Mask.ColorFilter[kBrickEntry], 1);

  for (int i = 0; i < ColorPalette::kEntries; ++i) {
    const ColorPalette::Entry* entry = ColorPalette::Get(i);
    ASSERT_EQ(entry ? entry->name : "", namesBefore[static_cast<std::size_t>(i)]) << "entry " << i;
  }

  // 300 characters of two bytes each make 600 bytes. The expected 254 bytes hold 127 whole
  // characters; a cut at 255 would split the next one and leave invalid UTF-8.
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += "\xC3\xA9";  // é
  gLayers->CreateLayer(longName.c_str(), kRootLayer, false);
  CheckUsedOnly(d, false);
  EXPECT_EQ(Rows(d, M::kKindList).size(), 20u);
  const std::vector<std::string> layers = Rows(d, M::kLayerList);
  EXPECT_NE(std::find(layers.begin(), layers.end(), "Empty"), layers.end()) << "unused layers are listed again";
  EXPECT_EQ(layers.back(), longName.substr(0, 254)) << "a long name is cut at a whole character";
}

TEST_F(SelectMaskTest, NestedLayersAreListedByTheirPaths) {
  // Both parents get a child named "1", so the bare name could not tell the two apart.
  for (const char* parent : {"Ground", "Roof"}) {
    const LayerId id = gLayers->CreateLayer(parent, kRootLayer, false);
    gLayers->CreateLayer("1", id, false);
  }
  M& d = Open();
  const std::vector<std::string> layers = Rows(d, M::kLayerList);
  for (const char* path : {"Ground", "Ground\\1", "Roof", "Roof\\1", "Walls"})
    EXPECT_NE(std::find(layers.begin(), layers.end(), path), layers.end()) << path;
  EXPECT_EQ(std::find(layers.begin(), layers.end(), "1"), layers.end()) << "no bare name of a nested layer";
}

TEST_F(SelectMaskTest, AHiddenMaskIsResetOnceAndAFullOneIsLeftAlone) {
  M& d = Open();
  // Gives the next call something to lift: with kinds and layers off, a reset that ignored the
  // shown palette would make Full() true.
  PressButton(d, M::kSelectNone);
  EXPECT_FALSE(gLayers->IsLayerSelectable(walls_));
  EXPECT_EQ(select_.Mask.KindFilter[9], 0);
  ResetSelectMaskWhenHidden(false);
  EXPECT_FALSE(Full()) << "shown: the mask applies";

  // Forgets the notices of the button press, so that the count below belongs to the closing alone.
  host_.selectableNotices = 0;
  ToggleSelectMaskDlg(1);
  EXPECT_TRUE(Full()) << "closing lifts the mask";
  EXPECT_EQ(host_.selectableNotices, 1);

  // Masked again while hidden: the next pass lifts it, once.
  gLayers->SetLayerState(doors_, false, LAYER_SELECTABLE);
  select_.Mask.ColorFilter[kNavyEntry] = 0;
  // Zeroed after SetLayerState, whose own notice must not be counted with that of the reset.
  host_.selectableNotices = 0;
  ResetSelectMaskWhenHidden(false);
  EXPECT_TRUE(Full());
  EXPECT_EQ(host_.selectableNotices, 1);
  // A list refilled would select its first row again.
  d.List(M::kKindList)->SetItemSelected(0, 0);
  // The count of 1 comes from the pass above. These passes find a full mask and must neither
  // notify nor touch the lists.
  for (int pass = 0; pass < 3; ++pass) ResetSelectMaskWhenHidden(false);
  EXPECT_EQ(host_.selectableNotices, 1) << "passes over a full mask notify nothing";
  // Starts at 1, so the check also fails if the query leaves the value unwritten.
  std::int16_t first = 1;
  d.List(M::kKindList)->IsItemSelected(0, &first);
  EXPECT_EQ(first, 0) << "and refill nothing";

  // Remembered at exit, shown again at the next start.
  ToggleSelectMaskDlg(1);
  // 0x20 stores that the palette is shown and 0x10 brings it back from the stored flag. The
  // palette has to be shown before the first call, which is why it is toggled on again.
  SelectMaskDlgCommand(0x20);
  EXPECT_TRUE(IniFile(DialogSettingsFilePath()).GetBool("SelectMaskDlg", "DisplayAtStartup", false));
  // Unlike the hiding toggle with 1, after which the dialog can still be used, 0 removes it and
  // GetSelectMaskDlg() gives null. References from Open() end here.
  ToggleSelectMaskDlg(0);
  EXPECT_EQ(GetSelectMaskDlg(), nullptr);
  SelectMaskDlgCommand(0x10);
  ASSERT_NE(GetSelectMaskDlg(), nullptr);
  EXPECT_TRUE(GetSelectMaskDlg()->Shown());
}

// The dividers are taken or refused as a pair. With 500 and 308 the second is fine by itself, yet
// both return to 110 and 308; 300 and 200 are refused because they are out of order.
TEST_F(SelectMaskTest, DividersOutsideTheClientFallBackToTheDefaults) {
  const struct {
    int div1, div2, want1, want2;
  } cases[] = {{150, 300, 150, 300}, {500, 308, 110, 308}, {110, 900, 110, 308}, {300, 200, 110, 308}, {-4, 308, 110, 308}};
  for (const auto& c : cases) {
    {
      // The inner block ends this IniFile before the palette is built, so the constructor finds
      // the finished settings.
      IniFile settings(DialogSettingsFilePath());
      settings.SetINT32("SelectMaskDlg", "Div1", static_cast<std::int32_t>(c.div1));
      settings.SetINT32("SelectMaskDlg", "Div2", static_cast<std::int32_t>(c.div2));
    }
    M d;
    EXPECT_EQ(d.Div1(), c.want1) << c.div1 << " " << c.div2;
    EXPECT_EQ(d.Div2(), c.want2) << c.div1 << " " << c.div2;
  }
}

}  // namespace
