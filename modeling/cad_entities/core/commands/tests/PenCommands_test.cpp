/*
 * Drives the pen commands through their menu ids and checks the three places a change can land:
 * the pens of the shown selection, the default pen with its preference keys, and the menu marks. A
 * command first looks for suitable selected entities and changes those in one undo step; otherwise
 * it changes the default and writes it back. Dialogs are replaced by answerers and seams, and
 * beeps are counted. The later fixtures build on the first: one starts the palettes from a given
 * preferences text, the other creates colour pop-ups.
 */
#include "cad_entities/core/commands/PenCommands.h"

#include <functional>
#include <string>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/commands/LinePatternCommand.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "cad_entities/core/commands/PenPalettes.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "dialogs/zolPenStylesDlgC.h"
#include "display/view/ColorPalette.h"
#include "dialogs/zolLinePatternDlgC.h"
#include "drafting/PenWeights.h"
#include "preferences/PrefsMgr.h"
#include "selection_command_fixture.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"
#include "ui/commands/PopUpClass.h"

namespace {

using zoltest::SelectionCommandTest;

// Each test gets its own style table and emptied preferences, so an empty key means that the
// command under test wrote nothing.
class PenCommandTest : public SelectionCommandTest {
 public:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    // The global points at a member of this fixture, which is why TearDown sets it back to null
    // before the member is destroyed.
    gPenStyles = &styles_;
    {
      IniFile file(PreferencesFilePath());
      file.Clear();
      // Loading from the emptied file replaces whatever weight table an earlier test left behind.
      LoadPenWeights(file);
    }
    beeps = 0;
    SetBeepListener([](int count) { beeps += count; });
    gDefaultFillPattern = 0;
  }
  void TearDown() override {
    SetBeepListener(nullptr);
    SetPenDialogSeams({});
    gPenStyles = nullptr;
    SelectionCommandTest::TearDown();
  }
  // Reads through a new file object each time; a key that was not written gives an empty string,
  // which the tests use as the sign for no change.
  static std::string Key(const char* section, const char* key) {
    IniFile file(PreferencesFilePath());
    return file.GetString(section, key);
  }
  Pen& Default() { return globals->DefaultPen; }
  // An item that was never marked counts as unchecked, so a false result does not show that the
  // command cleared the mark.
  bool Checked(short menu, short item) {
    const auto it = menuChecks.find({menu, item});
    return it != menuChecks.end() && it->second;
  }

  // Static, so that the beep listener, which captures nothing, can add to it.
  static inline int beeps = 0;
  PenStyles styles_{""};
};

// Each command changes the shown selection in one undo step and leaves the
// default and the preferences alone, or, with nothing suitable selected,
// changes the default, writes its key and sets its marks.
TEST_F(PenCommandTest, SelectionOrDefaultForEveryCommand) {
  // Each row names a command, the key it writes, a test for the changed pen and the mark to
  // expect. The test is null for the two fills, since a fill is not part of the pen.
  struct Case {
    const char* what;
    short menu, item;
    const char* key;  // in "DefaultPen" unless it starts with "Fill"
    std::function<bool(const Pen&)> changed;
    bool takesSelection;
    short checkMenu, checkItem;
  };
  // Menu items are not the values they set: style item 7 is style 3, pattern item 5 is pattern 4,
  // and fill pattern item 3 is pattern 4. A weight from the table is stored negated, while item 11
  // gives a plain 2.0.
  const Case cases[] = {
      {"style 3", kPenStyleMenuId, 7, "PenColor", [](const Pen& p) { return p.GetStyleIndex() == 3; }, true,
       kPenStyleMenuId, 7},
      {"weight 11", kPenWeightMenuId, 11, "PenWeight", [](const Pen& p) { return p.GetWeight() == 2.0f; }, true,
       kPenWeightMenuId, 11},
      {"weight entry 3", kPenWeightMenuId, 3, "PenWeight",
       [](const Pen& p) { return p.GetWeight() == -GetPenWeightValue(3); }, true, kPenWeightMenuId, 3},
      {"pattern 4", kLinePatternMenuId, 5, "PenPattern", [](const Pen& p) { return p.GetPattern() == 4; }, true,
       kLinePatternMenuId, 5},
      {"red", kPenColorMenuId, 3, "PenColor", [](const Pen& p) { return p.GetColor() == RGBColor{255, 0, 0}; },
       true, kPenColorMenuId, 3},
      {"arrow style 4", kArrowStyleMenuId, 4, "PenArrowEndStyle",
       [](const Pen& p) { return p.GetValue2() == 4 && p.GetValue3() == 4; }, true, kArrowStyleMenuId, 4},
      {"start arrow", kPenMenuId, 6, "PenArrowStartShow", [](const Pen& p) { return p.GetFlag2(); }, true,
       kPenMenuId, 6},
      {"end arrow", kPenMenuId, 7, "PenArrowEndShow", [](const Pen& p) { return p.GetFlag3(); }, true, kPenMenuId,
       7},
      {"fill green", kFillColorMenuId, 5, "FillColor", nullptr, false, kFillColorMenuId, 5},
      {"fill pattern 4", kFillPatternMenuId, 3, "FillPattern", nullptr, false, kFillPatternMenuId, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // rfind with position 0 matches only at the start of the key, so it works as a test for the
    // prefix.
    const char* section = std::string(c.key).rfind("Fill", 0) == 0 ? "DefaultFill" : "DefaultPen";
    {
      IniFile file(PreferencesFilePath());
      file.Clear();
    }
    // Pen and preferences are reset for every row, as the previous row has changed the default and
    // written its key.
    globals->DefaultPen.Init();
    EntData* line = Line({0, 0, 0}, {1, 0, 0});
    Select({line});
    const Pen before = Default();
    const auto groups = doc.undo.CountUndoGroups();
    // First run, with a line selected. The fill rows go straight to the default here too, because
    // a line takes no fill.
    PenMenuCommand(c.menu, c.item);
    if (c.takesSelection) {
      EXPECT_TRUE(c.changed(line->Header.Pen));
      EXPECT_EQ(doc.undo.CountUndoGroups(), groups + 1);
      EXPECT_EQ(Key(section, c.key), "") << "a change of the selection writes nothing";
      EXPECT_EQ(Default().GetColor(), before.GetColor());
      EXPECT_EQ(Default().GetWeight(), before.GetWeight());
      // The same test that held after the command must fail after a single undo, which shows that
      // the whole change was in one group.
      DoUndoCommand(0);
      EXPECT_FALSE(c.changed(line->Header.Pen)) << "one undo step takes it back";
    }
    // Second run, with nothing selected. The marks are emptied so that the one checked below comes
    // from this call.
    gSelect->DeselectAll(0);
    menuChecks.clear();
    PenMenuCommand(c.menu, c.item);
    if (c.changed) {
      EXPECT_TRUE(c.changed(Default()));
    }
    EXPECT_NE(Key(section, c.key), "") << "the default is written back at once";
    EXPECT_TRUE(Checked(c.checkMenu, c.checkItem));
    EXPECT_EQ(beeps, 0);
  }
  // The fills have no test of their own in the loop, so their results are checked here; no later
  // row overwrites them.
  EXPECT_EQ(gDefaultFillPattern, 4);
  EXPECT_EQ(globals->GetDefaultFillColor(), (RGBColor{0, 255, 0}));
}

TEST_F(PenCommandTest, HiddenEntitiesAreNeverTargets) {
  EntData* hidden = Line({0, 0, 0}, {1, 0, 0});
  hidden->Header.Shown = 0;
  // The flag is set by hand to get an entity that is hidden and selected at once. The command must
  // pass it over and fall back to the default pen.
  hidden->Header.Selected = 1;
  EXPECT_EQ(FirstSelectedShownEntity(), nullptr);
  short isDefault = 0;
  EXPECT_EQ(GetCurrentPen(&isDefault), &globals->DefaultPen);
  EXPECT_EQ(isDefault, 1);
  PenMenuCommand(kPenStyleMenuId, 7);
  EXPECT_EQ(hidden->Header.Pen.GetStyleIndex(), 0);
  EXPECT_EQ(Default().GetStyleIndex(), 3);
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
}

TEST_F(PenCommandTest, UnknownIdsBeepFourTimesAndChangeNothing) {
  // All but the last row use a real menu with an item it does not handle; the last uses a menu id
  // that is unknown altogether.
  const struct {
    short menu, item;
  } cases[] = {{kLinePatternMenuId, 12}, {kArrowStyleMenuId, 12}, {kPenColorMenuId, 9}, {kFillColorMenuId, 0},
               {kPenWeightMenuId, 9},    {kPenStyleMenuId, 40},   {200, 1}};
  for (const auto& c : cases) {
    beeps = 0;
    const Pen before = Default();
    PenMenuCommand(c.menu, c.item);
    EXPECT_EQ(beeps, 4) << c.menu << ":" << c.item;
    EXPECT_EQ(Default().GetPattern(), before.GetPattern());
    EXPECT_EQ(Default().GetValue2(), before.GetValue2());
  }
  EXPECT_EQ(Key("DefaultPen", "PenPattern"), "");
}

// An item of the weight menu without a table entry is greyed; a command for
// it must not set the weight 0.
TEST_F(PenCommandTest, WeightItemWithoutEntryIsIgnored) {
  {
    IniFile file(PreferencesFilePath());
    // The table has a single entry, so item 1 exists and item 5 does not. Item 1 gives -0.02, the
    // entry's value negated.
    file.SetString("ImperialPens", "Only", "0.02");
    LoadPenWeights(file);
  }
  // A weight other than 0 and the table's value, so any change by the ignored item would show.
  Default().SetWeight(3.0f);
  PenWeightCommand(5);
  EXPECT_EQ(Default().GetWeight(), 3.0f);
  EXPECT_EQ(Key("DefaultPen", "PenWeight"), "");
  PenWeightCommand(1);
  EXPECT_FLOAT_EQ(Default().GetWeight(), -0.02f);
}

// A group's weight scales its members' weights; one undo step takes both back.
TEST_F(PenCommandTest, GroupWeightScalesItsMembers) {
  EntData* group = Entity(EntKind::kGroup);
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({0, 1, 0}, {1, 1, 0});
  a->Header.Pen.SetWeight(2.0f);
  b->Header.Pen.SetWeight(3.0f);
  for (EntData* m : {a, b}) {
    // The group is put together by hand: the member flag and the link from member to group are
    // both set.
    m->Header.Member = 1;
    LINK_AddLink(m, group, LINK_GROUP, 0, LinkFlag::kDependency);
  }
  Select({group});
  // Item 11 sets the group to 2.0. The members are scaled and not set to the same weight: 2 and 3
  // become 4 and 6, so their ratio stays.
  PenWeightCommand(11);
  EXPECT_FLOAT_EQ(group->Header.Pen.GetWeight(), 2.0f);
  EXPECT_FLOAT_EQ(a->Header.Pen.GetWeight(), 4.0f);
  EXPECT_FLOAT_EQ(b->Header.Pen.GetWeight(), 6.0f);
  DoUndoCommand(0);
  EXPECT_FLOAT_EQ(a->Header.Pen.GetWeight(), 2.0f);
  EXPECT_FLOAT_EQ(b->Header.Pen.GetWeight(), 3.0f);
}

TEST_F(PenCommandTest, WeightDialogAndTargetsThatTakeNoWeight) {
  EntData* text = Entity(EntKind::kText);
  Select({text});
  // Static, because the seam captures nothing and still has to hand the prompt out.
  static std::string prompt;
  PenDialogSeams seams;
  seams.askWeight = [](double* w, const char*, const char* p) {
    prompt = p;
    *w = 2.5;
    return true;
  };
  SetPenDialogSeams(seams);
  // Item 15 asks for a weight. The selected text cannot take one, so the prompt is the one for the
  // default pen and the default gets the 2.5.
  PenWeightCommand(15);
  EXPECT_EQ(prompt, LanguageText(3538)) << "a text takes no weight";
  EXPECT_FLOAT_EQ(Default().GetWeight(), 2.5f);
  // 2.5 is none of the weights with an item of their own, so the mark goes to the dialog item.
  EXPECT_TRUE(Checked(kPenWeightMenuId, 15));
  seams.askWeight = [](double*, const char*, const char*) { return false; };
  SetPenDialogSeams(seams);
  PenWeightCommand(15);
  EXPECT_FLOAT_EQ(Default().GetWeight(), 2.5f) << "cancelled";
}

// The dialog item of the pattern pop-up: the selection takes the pattern
// and scale in one undo step and the default keeps its own; without a
// selection the default takes them and its keys are written.
TEST_F(PenCommandTest, LinePatternDialogChangesTheSelectionOrTheDefault) {
  SetLinePatternAnswerer([](std::int16_t& pattern, double& scale) {
    pattern = 3;
    scale = 2.5;
    return true;
  });
  PenDialogSeams seams;
  // The seam reports success only for a result of 1, so a cancelled dialog comes back as false.
  seams.linePattern = [](bool* defaultChanged) { return ChooseLinePatternCommand(defaultChanged) == 1; };
  SetPenDialogSeams(seams);
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  Select({line});
  // The default starts with pattern 1, which is neither the line's 0 nor the dialog's 3, so each
  // outcome can be told apart.
  Default().SetPattern(1);
  Default().SetWidth(1);
  LinePatternCommand(13);
  EXPECT_EQ(line->Header.Pen.GetPattern(), 3);
  EXPECT_FLOAT_EQ(line->Header.Pen.GetWidth(), 2.5f);
  EXPECT_EQ(Default().GetPattern(), 1) << "the default keeps its own pattern";
  EXPECT_EQ(Key("DefaultPen", "PenPattern"), "");
  DoUndoCommand(0);
  EXPECT_EQ(line->Header.Pen.GetPattern(), 0);

  gSelect->DeselectAll(0);
  LinePatternCommand(13);
  EXPECT_EQ(Default().GetPattern(), 3);
  EXPECT_FLOAT_EQ(Default().GetWidth(), 2.5f);
  EXPECT_EQ(Key("DefaultPen", "PenPattern"), "3");

  SetLinePatternAnswerer([](std::int16_t&, double&) { return false; });
  // The run before left pattern 3, the same as the accepted answer, so the default is set to 1
  // again before the cancelled run.
  Default().SetPattern(1);
  LinePatternCommand(13);
  EXPECT_EQ(Default().GetPattern(), 1) << "cancelled";
  SetLinePatternAnswerer(nullptr);
}

TEST_F(PenCommandTest, LayerColourWarningOnceAndTheColourStillTaken) {
  const LayerId coloured = gLayers->CreateLayer("Coloured", 0, false);
  gLayers->SetLayerColor(coloured, {0, 0, 255});
  gLayers->SetLayerColorUsed(coloured, true);
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({0, 1, 0}, {1, 1, 0});
  // Both lines lie on the coloured layer, yet only one question may come for the whole selection.
  for (EntData* e : {a, b}) e->SetLayer(static_cast<short>(coloured), nullptr);
  Select({a, b});
  PenColorCommand(3);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(a->Header.Pen.GetColor(), (RGBColor{255, 0, 0}));
  EXPECT_EQ(b->Header.Pen.GetColor(), (RGBColor{255, 0, 0}));
}

TEST_F(PenCommandTest, ArrowSwitchesFollowTheSelection) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({0, 1, 0}, {1, 1, 0});
  a->Header.Pen.SetFlag2(true);
  Select({a, b});
  // One of two lines shows its start arrow, so the next state is on for both. Only when all show
  // it does the switch turn it off.
  EXPECT_EQ(NextArrowShowState(1), 1) << "mixed: show";
  ToggleStartArrows();
  EXPECT_TRUE(a->Header.Pen.GetFlag2() && b->Header.Pen.GetFlag2());
  ToggleStartArrows();
  EXPECT_FALSE(a->Header.Pen.GetFlag2() || b->Header.Pen.GetFlag2());
}

// The removed style's pens keep their values without a style; later styles
// moved down one place and their pens with them, in one undo step.
TEST_F(PenCommandTest, RemovingAUserStyleClearsItsPensAndRenumbersLaterOnes) {
  // User styles begin at index 10, so One, Two and Three are 10, 11 and 12. Two then gets a colour
  // and weight of its own, to be recognised in its pen after the style is gone.
  for (const char* name : {"One", "Two", "Three"}) styles_.AddUserStyle(name, {}, -0.01f, 0, 1);
  styles_.ChangeUserStyle(2, "Two", {0, 128, 0}, -0.03f, 0, 1);
  EntData* earlier = Line({0, 0, 0}, {1, 0, 0});
  EntData* user = Line({0, 1, 0}, {1, 1, 0});
  EntData* later = Line({0, 2, 0}, {1, 2, 0});
  earlier->Header.Pen.SetStyle(earlier, 10);
  user->Header.Pen.SetStyle(user, 11);
  later->Header.Pen.SetStyle(later, 12);
  // The default pen belongs to no entity, hence the null.
  Default().SetStyle(nullptr, 12);
  // The item counts user styles from 1, so 2 means index 11. The pen at 10 stays, the one at 11
  // loses its style, and the one at 12 follows Three down to 11.
  PenMenuCommand(kRemovePenStyleMenuId, 2);
  EXPECT_EQ(styles_.GetCount(), 11);
  EXPECT_EQ(earlier->Header.Pen.GetStyleIndex(), 10);
  EXPECT_EQ(user->Header.Pen.GetStyleIndex(), 0);
  EXPECT_EQ(user->Header.Pen.GetColor(), (RGBColor{0, 128, 0})) << "the pen keeps its values";
  EXPECT_FLOAT_EQ(user->Header.Pen.GetWeight(), -0.03f);
  EXPECT_EQ(later->Header.Pen.GetStyleIndex(), 11) << "Three moved down to 11";
  EXPECT_EQ(styles_.GetStyle(11)->name, "Three");
  EXPECT_EQ(Default().GetStyleIndex(), 11);
  DoUndoCommand(0);
  EXPECT_EQ(user->Header.Pen.GetStyleIndex(), 11);
  EXPECT_EQ(later->Header.Pen.GetStyleIndex(), 12);
  EXPECT_EQ(earlier->Header.Pen.GetStyleIndex(), 10);
}

// A unit change re-weights the built-in styles and their pens, and clears
// the selection.
TEST_F(PenCommandTest, UnitChangeReweightsPensOfBuiltInStyles) {
  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = kUnitInch;
  // Brings the built-in weights to inches first, so that the switch to millimetres below is a real
  // change.
  styles_.UpdatePredefinedWeights();
  EntData* wide = Line({0, 0, 0}, {1, 0, 0});
  EntData* plain = Line({0, 1, 0}, {1, 1, 0});
  EntData* user = Line({0, 2, 0}, {1, 2, 0});
  // The user style takes index 10 and keeps its weight through the unit change; only built-in
  // styles are weighted anew.
  styles_.AddUserStyle("Mine", {}, -0.05f, 0, 1);
  wide->Header.Pen.SetStyle(wide, 2);
  plain->Header.Pen.SetWeight(-0.02f);
  user->Header.Pen.SetStyle(user, 10);
  Default().SetStyle(nullptr, 2);
  Select({wide, plain});
  prefs.unitPrefs.UnitType = kUnitMillimetre;
  styles_.UpdatePredefinedWeights();
  // 0.7 mm expressed in inches, about -0.0276; weights of this kind are stored negative.
  const float metric = -0.7f / 25.4f;
  EXPECT_NEAR(styles_.GetStyle(2)->weight, metric, 1e-6);
  EXPECT_NEAR(wide->Header.Pen.GetWeight(), metric, 1e-6);
  EXPECT_EQ(wide->Header.Pen.GetStyleIndex(), 2);
  EXPECT_FLOAT_EQ(plain->Header.Pen.GetWeight(), -0.02f) << "no style, no change";
  EXPECT_FLOAT_EQ(user->Header.Pen.GetWeight(), -0.05f);
  EXPECT_NEAR(Default().GetWeight(), metric, 1e-6);
  EXPECT_EQ(Default().GetStyleIndex(), 2);
  // The plain line had no weight change, yet it is unselected as well: the whole selection goes.
  EXPECT_FALSE(IsShownSelected(wide));
  EXPECT_FALSE(IsShownSelected(plain));
}

// The Pen menu opens the pen style dialog: a new style is added; an edited
// one is taken again by its entities in one undo step and by the default pen.
TEST_F(PenCommandTest, PenStyleDialogAddsOrEditsAUserStyle) {
  // The palette is one shared object, so it is created only if missing, and at the end destroyed
  // only if this test made it.
  const bool hadPalette = ColorPalette::Exists();
  if (!hadPalette) ColorPalette::Create();
  InstallPenHooks();
  SetPenStylesAnswerer([](PenStyleForm& form) -> std::int16_t {
    form.name = "Mine";
    return 1;
  });
  PenMenuCommand(kPenStyleMenuId, 1);
  ASSERT_EQ(styles_.GetUserStyleCount(), 1);
  EXPECT_EQ(styles_.GetStyle(10)->name, "Mine");

  EntData* follows = Line({0, 0, 0}, {1, 0, 0});
  EntData* other = Line({0, 1, 0}, {1, 1, 0});
  follows->Header.Pen.SetStyle(follows, 10);
  Default().SetStyle(nullptr, 10);
  const RGBColor before = follows->Header.Pen.GetColor();
  // Static, so that the answerer can use it without a capture.
  static constexpr RGBColor kRed{255, 0, 0};
  // The form takes a colour by its row, so the answerer searches for the row holding red instead
  // of relying on its place.
  SetPenStylesAnswerer([](PenStyleForm& form) -> std::int16_t {
    for (std::size_t i = 0; i < form.colors.size(); ++i)
      if (form.colors[i].color == kRed) form.colorRow = static_cast<int>(i);
    return 1;
  });
  const auto groups = doc.undo.CountUndoGroups();
  // Item 1 is the first user style, index 10. The line without that style must keep its colour.
  PenMenuCommand(kEditPenStyleMenuId, 1);
  SetPenStylesAnswerer(nullptr);
  AppContext::SetColorCellHook(nullptr);
  EXPECT_EQ(styles_.GetStyle(10)->color, kRed);
  EXPECT_EQ(follows->Header.Pen.GetColor(), kRed);
  EXPECT_EQ(follows->Header.Pen.GetStyleIndex(), 10);
  EXPECT_EQ(other->Header.Pen.GetStyleIndex(), 0);
  EXPECT_NE(other->Header.Pen.GetColor(), kRed);
  EXPECT_EQ(Default().GetColor(), kRed);
  EXPECT_EQ(Default().GetStyleIndex(), 10);
  EXPECT_EQ(doc.undo.CountUndoGroups(), groups + 1);
  // The undo is checked on the entity's pen only.
  DoUndoCommand(0);
  EXPECT_EQ(follows->Header.Pen.GetColor(), before) << "one undo step takes the entities back";
  if (!hadPalette) ColorPalette::Destroy();
}

TEST_F(PenCommandTest, WeightMarks) {
  {
    IniFile file(PreferencesFilePath());
    LoadPenWeights(file);
  }
  struct Case {
    float weight;
    const char* checked;
  };
  // The weight 2.00005 still counts as 2.0 and marks item 11, while 2.5 matches no entry and marks
  // the dialog item 15.
  const Case cases[] = {{-GetPenWeightValue(3), "3"}, {2.00005f, "11"}, {2.5f, "15"}, {2.0f, "11"}, {1.0f, "10"}};
  for (const Case& c : cases) {
    Pen pen;
    pen.Weight = c.weight;
    menuChecks.clear();
    UpdatePenMenus(&pen, nullptr, nullptr, PenPart::kWeight, 0);
    // All marked items are joined into one string, so a second mark left on by mistake fails the
    // comparison too.
    std::string on;
    for (const auto& [key, checked] : menuChecks)
      if (key.first == kPenWeightMenuId && checked) on += (on.empty() ? "" : ",") + std::to_string(key.second);
    EXPECT_EQ(on, c.checked) << c.weight;
  }
}

TEST_F(PenCommandTest, MenuItemMaps) {
  const struct {
    RGBColor color;
    // Item 10 stands for grey and also for any colour without an item, such as 1, 2, 3.
    short item;
  } colors[] = {{{0, 0, 0}, 1},   {{255, 255, 255}, 2}, {{255, 0, 0}, 3},   {{255, 255, 0}, 4},
                {{0, 255, 0}, 5}, {{0, 255, 255}, 6},   {{0, 0, 255}, 7},   {{255, 0, 255}, 8},
                {{128, 128, 128}, 10}, {{1, 2, 3}, 10}};
  for (const auto& c : colors) EXPECT_EQ(ColorMenuItem(c.color), c.item);
  const struct {
    int pattern;
    // Patterns 2 and 255 have no item of their own and both fall to item 11.
    short item;
  } fills[] = {{0, 1}, {1, 2}, {4, 3}, {8, 4}, {27, 5}, {28, 6}, {26, 7}, {11, 8}, {14, 9}, {2, 11}, {255, 11}};
  for (const auto& f : fills) EXPECT_EQ(FillPatternMenuItem(static_cast<std::uint8_t>(f.pattern)), f.item);
  // Neither 11 nor 200 has an item in the line pattern menu, so the mark goes to item 13, which
  // opens the dialog.
  for (const int pattern : {11, 200}) {
    Pen pen;
    pen.Pattern = static_cast<std::uint8_t>(pattern);
    menuChecks.clear();
    UpdatePenMenus(&pen, nullptr, nullptr, PenPart::kPattern, 0);
    EXPECT_TRUE(Checked(kLinePatternMenuId, 13)) << pattern;
    EXPECT_FALSE(Checked(kLinePatternMenuId, 11));
  }
}

TEST_F(PenCommandTest, MixedSelectionLeavesItsGroupUnchecked) {
  EntData* red = Line({0, 0, 0}, {1, 0, 0});
  EntData* blue = Line({0, 1, 0}, {1, 1, 0}, EntKind::kCircle);
  red->Header.Pen.SetColor({255, 0, 0});
  blue->Header.Pen.SetColor({0, 0, 255});
  // Only the red line shows its start arrow while both show the end arrow. So colour and start
  // arrow are reported as mixed and left unmarked, and the end arrow is marked.
  red->Header.Pen.SetFlag2(true);
  red->Header.Pen.SetFlag3(true);
  blue->Header.Pen.SetFlag3(true);
  Select({red, blue});
  std::uint32_t mixed = 0;
  // The pen of the first selected entity is returned even when the others differ; the mixed bits
  // tell which parts not to trust.
  EXPECT_EQ(GetSelectionCurvePen(nullptr, &mixed), &red->Header.Pen);
  EXPECT_EQ(mixed, PenMixed::kColor | PenMixed::kStartShown);
  menuChecks.clear();
  RefreshPenPalettes(1);
  for (short item : {1, 3, 7, 10}) EXPECT_FALSE(Checked(kPenColorMenuId, item));
  EXPECT_FALSE(Checked(kPenMenuId, 6));
  EXPECT_TRUE(Checked(kPenMenuId, 7));
}

// Adds a start from a given preferences text to the pen fixture, so that a test can check what
// InitPenPalettes makes of stored keys.
class PenStartupTest : public PenCommandTest {
 protected:
  void Start(const std::string& prefs) {
    {
      // A changed handle writes and drops the cached copy, so that the
      // fixture below is read from the disk.
      IniFile file(PreferencesFilePath());
      file.SetString("Fixture", "Dropped", "1");
    }
    // Written straight to disk and before InitPenPalettes, which reads the default pen and fill
    // from this text.
    zoltest::WriteFile(PreferencesFilePath(), prefs);
    InitPenPalettes();
  }
};

TEST_F(PenStartupTest, StoredValuesOfAStyleStartOnThatStyle) {
  // The weight is off by 0.00003 and the scale by 0.00002, both inside the tolerance, so the
  // stored values are still recognised as style 3.
  const PenStyle& s3 = *styles_.GetStyle(3);
  Start("[DefaultPen]\nPenColor=255,0,0\nPenWeight=" + std::to_string(s3.weight + 3e-5f) +
        "\nPenPattern=7\nPenPatScale=1.00002\nPenArrowLength=0\n");
  EXPECT_EQ(Default().GetStyleIndex(), 3) << "values read back from text match within 1e-4";
  EXPECT_EQ(globals->GetDefaultFillColor(), (RGBColor{255, 0, 0})) << "no FillColor: the pen colour";
  EXPECT_FLOAT_EQ(static_cast<float>(Default().GetArrowLength()), 0.25f) << "0 leaves a fresh pen's length";
  EXPECT_TRUE(Checked(kPenStyleMenuId, 7));
}

TEST_F(PenStartupTest, OtherValuesStartWithoutStyle) {
  // These values fit no style, so the pen starts without one. FillColor is given here and
  // therefore wins over the pen colour.
  Start("[DefaultPen]\nPenColor=10,20,30\nPenWeight=2\nPenPattern=1\n[DefaultFill]\nFillColor=0,255,0\nFillPattern=8\n");
  EXPECT_EQ(Default().GetStyleIndex(), 0);
  EXPECT_EQ(Default().GetColor(), (RGBColor{10, 20, 30}));
  EXPECT_EQ(globals->GetDefaultFillColor(), (RGBColor{0, 255, 0}));
  EXPECT_EQ(gDefaultFillPattern, 8);
  EXPECT_TRUE(Checked(kPenWeightMenuId, 11));
  EXPECT_TRUE(Checked(kFillPatternMenuId, 4));
}

TEST_F(PenStartupTest, BadValuesFallBackWithALogLine) {
  zoltest::LogCapture log;
  // Each key fails in its own way: numbers out of range, and words where a number or a colour is
  // needed. Every one must be named in the log.
  Start("[DefaultPen]\nPenWeight=-1e6\nPenPattern=300\nPenPatScale=abc\nPenColor=purple\nPenArrowStartStyle=99\n"
        "[DefaultFill]\nFillPattern=-4\n");
  const Pen fresh;
  EXPECT_EQ(Default().GetWeight(), fresh.Weight);
  EXPECT_EQ(Default().GetPattern(), fresh.Pattern);
  EXPECT_EQ(Default().GetWidth(), fresh.Width);
  // A bad arrow style falls back to 1.
  EXPECT_EQ(Default().GetValue2(), 1);
  EXPECT_EQ(gDefaultFillPattern, 0);
  for (const char* key : {"PenWeight", "PenPattern", "PenPatScale", "PenColor", "PenArrowStartStyle", "FillPattern"})
    EXPECT_TRUE(log.Contains(key)) << key;
}

TEST_F(PenStartupTest, KeysNotSetKeepTheirDefaultsQuietly) {
  zoltest::LogCapture log;
  // Only the colour is stored. A key that is absent is normal and must not be logged, unlike a key
  // with a bad value.
  Start("[DefaultPen]\nPenColor=10,20,30\n");
  const Pen fresh;
  EXPECT_EQ(Default().GetPattern(), fresh.Pattern);
  EXPECT_EQ(gDefaultFillPattern, 0);
  for (const char* key : {"PenPattern", "PenArrowStartStyle", "PenArrowEndStyle", "FillPattern"})
    EXPECT_FALSE(log.Contains(key)) << key;
}

}  // namespace

namespace {

// Owns the pop-ups it creates. TearDown unregisters and deletes them before the colour palette is
// destroyed, and sets the pop-out pick back to -1 so that it does not reach the next test.
class PenPaletteTest : public PenCommandTest {
 public:
  void SetUp() override {
    PenCommandTest::SetUp();
    ColorPalette::Create();
  }
  void TearDown() override {
    for (PopUpClass* p : made_) {
      p->Unregister();
      delete p;
    }
    PopOutClosePick = -1;
    ColorPalette::Destroy();
    PenCommandTest::TearDown();
  }
  PopUpClass* Palette(short menuId) {
    PopUpClass* p = CreateColorPopUp(menuId, menuId == kPenColorPalette ? "Pen Color" : "Fill Color");
    // Remembered here for deletion; tests use the pointer but must not delete it.
    made_.push_back(p);
    return p;
  }

 private:
  std::vector<PopUpClass*> made_;
};

TEST_F(PenPaletteTest, PickGivesTheSelectionOrTheDefaultItsColour) {
  PopUpClass* pen = Palette(kPenColorPalette);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(PenPaletteTitleId(kPenColorPalette), 3539u);
  // The default is put on style 3, so that a pick meant for the selection would show if it touched
  // the default.
  Default().SetStyle(nullptr, 3);
  pen->SetSelection(7);  // magenta
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  Select({line});
  EXPECT_EQ(PenPaletteTitleId(kPenColorPalette), 3540u);
  ColorPopUpApply(pen);
  EXPECT_EQ(line->Header.Pen.GetColor(), (RGBColor{255, 0, 255}));
  EXPECT_EQ(doc.undo.CountUndoGroups(), 1);
  EXPECT_EQ(Default().GetStyleIndex(), 3) << "the default pen is put back whole";
  EXPECT_EQ(Key("DefaultPen", "PenColor"), "");

  gSelect->DeselectAll(0);
  // Without a selection the pick becomes the default's colour, and the pen leaves style 1 because
  // it no longer matches it.
  Default().SetStyle(nullptr, 1);
  pen->SetSelection(2);  // red
  ColorPopUpApply(pen);
  EXPECT_EQ(Default().GetColor(), (RGBColor{255, 0, 0}));
  EXPECT_EQ(Default().GetStyleIndex(), 0);
  EXPECT_NE(Key("DefaultPen", "PenColor"), "");
  EXPECT_TRUE(Checked(kPenColorMenuId, 3));

  PopUpClass* fill = Palette(kFillColorPalette);
  // The line is selected but takes no fill, so green goes to the default fill and its key is
  // written.
  Select({line});
  fill->SetSelection(4);  // green
  ColorPopUpApply(fill);
  EXPECT_EQ(globals->GetDefaultFillColor(), (RGBColor{0, 255, 0})) << "no polygon takes the fill";
  EXPECT_NE(Key("DefaultFill", "FillColor"), "");
}

// Closing a palette applies its cell only after a pick in its pop-out: a
// close without one must not give the shown colour to a mixed selection.
TEST_F(PenPaletteTest, CloseAppliesOnlyAfterAPick) {
  PopUpClass* pen = Palette(kPenColorPalette);
  EntData* red = Line({0, 0, 0}, {1, 0, 0});
  EntData* blue = Line({0, 1, 0}, {1, 1, 0});
  red->Header.Pen.SetColor({255, 0, 0});
  blue->Header.Pen.SetColor({0, 0, 255});
  Select({red, blue});
  pen->SetSelection(2);  // the shown cell: the first entity's colour
  // Neither -1 nor 0 counts as a pick. The blue line is the one to watch: the red one would look
  // the same even if the cell were applied.
  for (const short pick : {-1, 0}) {
    PopOutClosePick = pick;
    ColorPopUpClose(pen);
    EXPECT_EQ(blue->Header.Pen.GetColor(), (RGBColor{0, 0, 255})) << pick;
  }
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
  // With 1 the close applies the shown red cell to the whole selection.
  PopOutClosePick = 1;
  ColorPopUpClose(pen);
  EXPECT_EQ(blue->Header.Pen.GetColor(), (RGBColor{255, 0, 0}));
}

TEST_F(PenPaletteTest, GridStepsThroughItsFourSizes) {
  PopUpClass* pen = Palette(kPenColorPalette);
  // The cell counts are the squares of 4, 8, 12 and 16, which is why columns and rows must be
  // equal after every step.
  const short expected[] = {16, 64, 144, 256};
  for (const short cells : expected) {
    ColorPopUpResize(pen);
    EXPECT_EQ(pen->GetNumItems(), cells);
    EXPECT_EQ(pen->NumCols, pen->NumRows);
  }
  // At 16 columns the width is 16 * 9 + 1 = 145 pixels: nine for each cell and one more.
  EXPECT_EQ(pen->GetPixelWidth(), 16 * 9 + 1);
}

}  // namespace
