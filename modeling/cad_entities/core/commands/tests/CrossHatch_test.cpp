// The hatch commands on the selection and the cross-hatch dialog's choices:
// each change one undo step, refusals said once, the Pen menu's hatch item
// following the selection.
#include <algorithm>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/commands/CrossHatchCommand.h"
#include "cad_entities/core/commands/DocumentMenus.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/CrossHatchChooser.h"
#include "dialogs/zolCrossHatchDlgC.h"
#include "drafting/HatchClass.h"
#include "drafting/HatchCommands.h"
#include "drafting/HatchLibrary.h"
#include "plat/message_box.h"
#include "plat/win32_values.h"
#include "selection_command_fixture.h"
#include "testing/test_env.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

using zoltest::SelectionCommandTest;

// The sections form a chain: Standards names Std, Std names Metals, Metals lists the patterns, and
// each pattern names its line layers. The key is a pattern's own name and the value its display
// text, so ISOIron is shown as "Iron". ISOIron has one layer and Grid has two, which lets a test
// tell them apart by LayerCount.
const char* kLibrary = R"(
[Standards]
Std=Standard
[Std]
Metals=Metals
[Metals]
ISOIron=Iron
Grid=Grid
[ISOIron]
HatchLayers=Diag
DefHatchScale=0.5
[Grid]
HatchLayers=Diag, Flat
DefHatchScale=0.25
DefHatchRotation=10
[Diag]
LayerHeight=1
LayerRotation=45
[Flat]
LayerHeight=1
)";

// At file scope because the status hook captures nothing; SetUp empties it for each test.
std::vector<int> gStatus;

class CrossHatchTest : public SelectionCommandTest {
 public:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    // The file name is joined straight on, so the folder must come back with its trailing
    // separator.
    library_ = zoltest::MakeTempFolder("crosshatch") + "XHatch.ini";
    ASSERT_TRUE(zoltest::WriteFile(library_, kLibrary));
    SetCrossHatchLibraryPath(library_);
    gStatus.clear();
    savedDraw_ = GetSelectionDrawHooks();
    // The hooks in force are copied and one is replaced, so the others keep working; TearDown puts
    // the saved set back.
    SelectionDrawHooks draw = savedDraw_;
    draw.statusMessage = [](short, int textId) { gStatus.push_back(textId); };
    SetSelectionDrawHooks(draw);
    // Runs last, when the library file exists and its path is set. The tests count on ISOIron, the
    // first pattern in the file, becoming the default.
    HatchLib_EnsureDefault(nullptr, library_);
  }
  void TearDown() override {
    // Closes the dialog, if a test opened one, before the hooks, library and default pattern it
    // may use are taken away.
    CrossHatchDlg_Command(99, 99);
    SetSelectionDrawHooks(savedDraw_);
    SetCrossHatchLibraryPath("");
    // Library and default pattern are globals. Both are emptied so that the next test starts from
    // its own file and not from a pattern set here.
    gHatchLibrary.Clear();
    gDefaultHatchPattern = HatchPatternDef();
    SelectionCommandTest::TearDown();
  }
  LineClass* Side(Pt3D a, Pt3D b) {
    LineClass* line = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {a, b};
    line->AssignPoints(ends, 2);
    // The line gets its shape from the points before it joins the entity list.
    line->Regenerate();
    gEntList->Append(line);
    return line;
  }
  std::vector<EntData*> Square(double x0, double size, double z = 0) {
    const Pt3D c[4] = {{x0, 0, z}, {x0 + size, 0, z}, {x0 + size, size, z}, {x0, size, z}};
    std::vector<EntData*> sides;
    // The index wraps, so the fourth side runs from corner 3 back to corner 0 and closes the loop.
    for (int i = 0; i < 4; ++i) sides.push_back(Side(c[i], c[(i + 1) % 4]));
    return sides;
  }
  static void SelectAll(const std::vector<EntData*>& entities) {
    // Adds to the selection without clearing it. Tests that need a fresh selection call
    // DeselectAll first; ApplyRepatternsHatchesAndHatchesNewBoundariesTogether relies on the
    // adding.
    for (EntData* e : entities) gSelect->Select(e, 0, 1, 0);
  }
  static std::vector<HatchClass*> Hatches() {
    std::vector<HatchClass*> out;
    // Undone hatches stay in the list marked as deleted and are left out. The order is that of the
    // list, so an older hatch comes before a newer one.
    for (EntData* e : Order())
      if (auto* h = dynamic_cast<HatchClass*>(e); h && !h->Header.Deleted) out.push_back(h);
    return out;
  }

  std::string library_;

 private:
  SelectionDrawHooks savedDraw_;
};

TEST_F(CrossHatchTest, HatchNowWithNothingSelectedSaysSoAndMakesNothing) {
  // The square is there but not selected: curves in the document alone must not be hatched.
  Square(0, 4);
  EXPECT_EQ(HatchFromSelection(), 0);
  EXPECT_EQ(gStatus, std::vector<int>{696});
  EXPECT_TRUE(Hatches().empty());
  EXPECT_EQ(doc.undo.CountUndoGroups(), 0);

  // The menu's hatch-now road tells the user in a message instead.
  CrossHatchDlg_Command(1, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, LanguageText(696));
  EXPECT_TRUE(Hatches().empty());
}

TEST_F(CrossHatchTest, HatchNowLinksTheSelectionInOneUndoStep) {
  const std::vector<EntData*> square = Square(0, 4);
  SelectAll(square);
  ASSERT_EQ(HatchFromSelection(), 1);
  const std::vector<HatchClass*> made = Hatches();
  ASSERT_EQ(made.size(), 1u);
  std::vector<EntData*> boundary;
  // Four boundaries mean that the hatch is tied to the selected sides themselves, which is what
  // lets it follow them later.
  ASSERT_TRUE(made[0]->CollectBoundaries(&boundary));
  EXPECT_EQ(boundary.size(), 4u);
  EXPECT_EQ(made[0]->GetPatternName(), "ISOIron");
  EXPECT_GT(made[0]->NumDispPts, 0) << "the default pattern draws lines";
  EXPECT_EQ(doc.undo.CountUndoGroups(), 1);
  DoUndoCommand(0);
  EXPECT_TRUE(Hatches().empty());
}

// The default pattern's scale is a length: read in the document's unit and
// held in inches, so that hatches keep their size when the unit changes.
TEST_F(CrossHatchTest, TheDefaultScaleKeepsItsSizeWhenTheDocumentUnitChanges) {
  zolUnitPrefsGroup units;
  units.UnitType = kUnitMillimetre;
  FoundationPrefs prefs;
  // The preferences hold a pointer to units, so changing units.UnitType further down takes effect
  // without publishing again.
  prefs.unit = &units;
  // The guard puts the earlier preferences back even when an assertion leaves the test early. It
  // is declared after units and prefs and so is destroyed first, while the published pointer is
  // still valid.
  const struct Restore {
    FoundationPrefs saved;
    ~Restore() { PublishFoundationPrefs(saved); }
  } restore{PublishFoundationPrefs(prefs)};
  // SetUp has already set a default under the unit then in force. It is dropped and read again so
  // that the file's 0.5 is taken as millimetres: 0.5 / 25.4 is about 0.0197 inches.
  gDefaultHatchPattern = HatchPatternDef();
  HatchLib_EnsureDefault(nullptr, library_);
  const double inches = 0.5 / 25.4;  // the file's 0.5 in a millimetre document
  EXPECT_NEAR(gDefaultHatchPattern.Scale, inches, 1e-12);

  // The unit changes after the pattern was read. The hatch must still get 0.0197; a value of 0.5
  // would mean that the number was kept and its size lost.
  units.UnitType = kUnitInch;
  SelectAll(Square(0, 4));
  ASSERT_EQ(HatchFromSelection(), 1);
  ASSERT_EQ(Hatches().size(), 1u);
  EXPECT_NEAR(Hatches()[0]->GetScale(true), inches, 1e-12) << "hatch now";
  gSelect->DeselectAll(0);
  SelectAll(Square(10, 4));
  CrossHatchDlg_Command(1, 0);
  ASSERT_EQ(Hatches().size(), 2u);
  EXPECT_NEAR(Hatches()[1]->GetScale(true), inches, 1e-12) << "the menu's hatch now";

  gSelect->DeselectAll(0);
  units.UnitType = kUnitMillimetre;
  CrossHatchChooser chooser;
  chooser.Open(library_);
  // With nothing selected the chooser edits the default pattern instead of hatches.
  ASSERT_TRUE(chooser.DefaultsMode());
  // The stored inches are turned back into millimetres, 0.0197 * 25.4 = 0.5. The tolerance is
  // wider than above because the value has passed through text.
  EXPECT_NEAR(CStrToD(chooser.ScaleText().c_str(), nullptr), 0.5, 1e-6) << "shown in the document's unit";
  chooser.SetScaleText("2");
  ASSERT_EQ(chooser.Apply(), CrossHatchChooser::ApplyResult::kDefaultSet);
  // The typed 2 is read in millimetres as well, so about 0.0787 inches are stored.
  EXPECT_NEAR(gDefaultHatchPattern.Scale, 2 / 25.4, 1e-12);
}

TEST_F(CrossHatchTest, ApplyRepatternsHatchesAndHatchesNewBoundariesTogether) {
  const std::vector<EntData*> first = Square(0, 4);
  SelectAll(first);
  ASSERT_EQ(CrossHatchDlg_Command(1, 0), 1);
  ASSERT_EQ(Hatches().size(), 1u);
  HatchClass* old = Hatches()[0];
  EXPECT_TRUE(old->Header.Selected) << "the new hatch is selected";

  const std::vector<EntData*> second = Square(10, 4);
  // The first hatch is still selected, so the selection now mixes a hatch to change with four
  // curves to hatch.
  SelectAll(second);
  HatchPatternDef grid;
  ASSERT_TRUE(HatchLib_Load(library_));
  // The lower-case name has to find "Grid", so the lookup does not depend on case.
  const PatternItem* item = HatchLib_FindPattern(gHatchLibrary, "grid");
  ASSERT_TRUE(item && item->Pattern);
  EXPECT_EQ(CrossHatch_ApplyToSelection(2.0, 30, *item->Pattern, false), 1);
  const std::vector<HatchClass*> hatches = Hatches();
  ASSERT_EQ(hatches.size(), 2u);
  for (HatchClass* h : hatches) {
    EXPECT_EQ(h->GetPatternName(), "Grid");
    EXPECT_EQ(h->GetAngle(), 30);
    // The two layers are Diag and Flat, which shows that the old hatch took over the new pattern's
    // lines and not just its name.
    EXPECT_EQ(h->LayerCount(), 2u);
  }
  // The first hatch is one group, and the new pattern together with the new hatch is the second. A
  // single Undo must remove the new hatch and give the old one its pattern back.
  EXPECT_EQ(doc.undo.CountUndoGroups(), 2);
  DoUndoCommand(0);
  ASSERT_EQ(Hatches().size(), 1u);
  EXPECT_EQ(Hatches()[0]->GetPatternName(), "ISOIron") << "undo puts the old pattern back";
}

TEST_F(CrossHatchTest, UndoingABoundaryMoveHatchesTheOldPlaceAgain) {
  const std::vector<EntData*> square = Square(0, 4);
  SelectAll(square);
  ASSERT_EQ(HatchFromSelection(), 1);
  HatchClass* hatch = Hatches()[0];
  // Measures where the hatch is really drawn, from its display points. The start value is far out,
  // so a hatch without points gives 1e9 and fails the comparisons.
  auto lowestX = [hatch] {
    double low = 1e9;
    for (int i = 0; i < hatch->NumDispPts; ++i) low = std::min(low, static_cast<double>(hatch->DispPts[i].x));
    return low;
  };
  EXPECT_NEAR(lowestX(), 0, 1e-4);
  ASSERT_TRUE(doc.undo.BeginGroup("move", 1));
  XformRequest move;
  move.xform.Reset();
  // The translation sits in the last row of the matrix, so this moves by 20 along x.
  move.xform.m[3][0] = 20;
  for (EntData* side : square) {
    // The state has to be recorded before the transform; recorded afterwards, Undo would bring
    // back the moved position.
    side->UndoAction(1, 0);
    side->Transform(move);
  }
  doc.undo.CloseGroup();
  // Moving the sides does not redraw the hatch by itself. It is out of date until this call, and
  // the same holds after Undo below.
  ASSERT_TRUE(RegenerateOutOfDate(false));
  EXPECT_NEAR(lowestX(), 20, 1e-4);
  DoUndoCommand(0);
  RegenerateOutOfDate(false);
  EXPECT_NEAR(lowestX(), 0, 1e-4);
}

TEST_F(CrossHatchTest, BoundariesThatCannotBeHatchedAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    std::uint32_t text;
  };
  const Case cases[] = {{"open", 9851}, {"not planar", 2947}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    gSelect->DeselectAll(0);
    std::vector<EntData*> curves = Square(0, 4);
    // Three sides leave the chain open.
    if (std::string(c.name) == "open") curves.pop_back();
    // The extra line rises from a corner along z, so the curves no longer lie in one plane.
    if (std::string(c.name) == "not planar") curves.push_back(Side({0, 0, 0}, {0, 0, 5}));
    SelectAll(curves);
    // The command returns 1 although nothing is hatched, so the refusal has to be read from the
    // message box, which must appear exactly once.
    EXPECT_EQ(CrossHatchDlg_Command(1, 0), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, LanguageText(c.text));
    EXPECT_TRUE(Hatches().empty());
  }
}

TEST_F(CrossHatchTest, HatchNowLeavesSelectedHatchesAlone) {
  SelectAll(Square(0, 4));
  CrossHatchDlg_Command(1, 0);
  ASSERT_EQ(Hatches().size(), 1u);
  HatchClass* hatch = Hatches()[0];
  // An angle that the default pattern does not have, so a hatch that was patterned again would
  // show it.
  hatch->SetAngle(12);
  asked.clear();
  gSelect->DeselectAll(0);
  // The selection holds a hatch and no curve. For hatch-now that counts as nothing to hatch and
  // gives the same message as an empty selection.
  SelectAll({hatch});
  CrossHatchDlg_Command(1, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, LanguageText(696));
  EXPECT_EQ(hatch->GetAngle(), 12);
  EXPECT_EQ(Hatches().size(), 1u);
}

TEST_F(CrossHatchTest, SectionHatchesTakeTheDefaultPatternWithoutAnUndoStep) {
  const std::vector<EntData*> square = Square(0, 4);
  // No curves gives null, so callers have to check the result.
  EXPECT_EQ(CrossHatch_CreateHatchFromCurves({}, HatchClass::kSubtypeSection, 1.0), nullptr);
  // The curves are passed in and nothing is selected. The scale argument wins over the library's
  // 0.5, while the pattern itself is still the default one.
  HatchClass* hatch = CrossHatch_CreateHatchFromCurves(square, HatchClass::kSubtypeSection, 0.25);
  ASSERT_TRUE(hatch);
  EXPECT_EQ(hatch->Header.SubType, HatchClass::kSubtypeSection);
  EXPECT_EQ(hatch->GetPatternName(), "ISOIron");
  EXPECT_EQ(hatch->GetScale(true), 0.25);
  EXPECT_GT(hatch->NumDispPts, 0);
  EXPECT_EQ(doc.undo.CountUndoGroups(), 0);
}

TEST_F(CrossHatchTest, ThePenMenuItemFollowsTheSelection) {
  const std::vector<EntData*> square = Square(0, 4);
  UpdateDocumentMenus(1);
  // The inner parentheses keep the comma of the braced key from splitting the macro's argument.
  EXPECT_FALSE((menuStates[{134, 13}]));
  SelectAll(square);
  UpdateDocumentMenus(1);
  EXPECT_TRUE((menuStates[{134, 13}]));
  // The selection is unchanged here, so the argument 2 alone must turn the item off.
  UpdateDocumentMenus(2);
  EXPECT_FALSE((menuStates[{134, 13}]));
}

TEST_F(CrossHatchTest, TheChooserWalksTheListsAndChecksItsFields) {
  CrossHatchChooser chooser;
  chooser.Open(library_);
  ASSERT_FALSE(chooser.LibraryEmpty());
  EXPECT_TRUE(chooser.DefaultsMode());
  EXPECT_EQ(chooser.CaptionText(), 2227u);
  EXPECT_EQ(chooser.ApplyButtonText(), 2196u);
  EXPECT_EQ(chooser.Standards(), std::vector<std::string>{"Standard"});
  // The list shows display texts, while Pattern().Name below gives the name from the library's
  // key: "Iron" in one, "ISOIron" in the other.
  EXPECT_EQ(chooser.Patterns(), (std::vector<std::string>{"Iron", "Grid"}));
  EXPECT_EQ(chooser.Pattern().Name, "ISOIron") << "the default pattern is shown";

  // List indexes start at 0, so 1 is Grid. Picking it fills the fields with its own defaults from
  // the library, 0.25 and 10.
  chooser.SelectPattern(1, false);
  EXPECT_EQ(chooser.Pattern().Name, "Grid");
  EXPECT_EQ(chooser.ScaleText(), "0.25");
  EXPECT_EQ(chooser.RotationText(), "10");

  struct Case {
    const char* scale;
    const char* rotation;
    CrossHatchChooser::ApplyResult result;
  };
  using R = CrossHatchChooser::ApplyResult;
  // Each refused case breaks one field and leaves the other good, so the result points to the
  // field at fault; 181 is just past the limit of 180. The last case is accepted, and its values
  // are the ones checked after the loop.
  const Case cases[] = {
      {"abc", "0", R::kBadScale},        {"0", "0", R::kScaleTooSmall}, {"1", "east", R::kBadRotation},
      {"1", "181", R::kRotationOutOfRange}, {"1,5", "-45", R::kDefaultSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " / " + c.rotation);
    chooser.SetScaleText(c.scale);
    chooser.SetRotationText(c.rotation);
    EXPECT_EQ(chooser.Apply(), c.result);
  }
  EXPECT_EQ(gDefaultHatchPattern.Name, "Grid");
  EXPECT_DOUBLE_EQ(gDefaultHatchPattern.Scale, 1.5) << "a decimal comma reads in every locale";
  EXPECT_DOUBLE_EQ(gDefaultHatchPattern.Angle, -45);
}

TEST_F(CrossHatchTest, HatchesThatDisagreeLeaveTheirFieldsEmpty) {
  for (double x : {0.0, 10.0}) {
    gSelect->DeselectAll(0);
    SelectAll(Square(x, 4));
    CrossHatchDlg_Command(1, 0);
  }
  const std::vector<HatchClass*> hatches = Hatches();
  ASSERT_EQ(hatches.size(), 2u);
  // Angle and pattern name are made to differ while the scale stays common, so the chooser must
  // blank the first two and still show the third.
  hatches[1]->SetAngle(20);
  hatches[1]->SetPatternName("Grid");
  gSelect->DeselectAll(0);
  SelectAll({hatches[0], hatches[1]});
  CrossHatchChooser chooser;
  chooser.Open(library_);
  EXPECT_FALSE(chooser.DefaultsMode());
  EXPECT_EQ(chooser.CaptionText(), 2228u);
  EXPECT_TRUE(chooser.RotationText().empty());
  EXPECT_FALSE(chooser.ScaleText().empty()) << "the scales agree";
  // The rotation field is empty too, yet the answer is about the pattern, so the pattern is
  // checked before the rotation.
  EXPECT_EQ(chooser.Apply(), CrossHatchChooser::ApplyResult::kNoPattern);
  EXPECT_EQ(CrossHatchChooser::MessageText(CrossHatchChooser::ApplyResult::kNoPattern), 2951u);
}

TEST_F(CrossHatchTest, TheDialogIsMadeOnceAndFollowsTheSelection) {
  CrossHatchDlg_Command(0, 0);
  zolCrossHatchDlgC* dialog = CrossHatchDlg();
  ASSERT_TRUE(dialog);
  // A second open command must find the existing dialog and keep it.
  CrossHatchDlg_Command(0, 0);
  EXPECT_EQ(CrossHatchDlg(), dialog) << "no second dialog";
  EXPECT_TRUE(dialog->Chooser().DefaultsMode());
  SelectAll(Square(0, 4));
  // Brings the open dialog into line with the new selection: with curves selected it leaves
  // defaults mode.
  CrossHatchDlg_Refresh();
  EXPECT_FALSE(dialog->Chooser().DefaultsMode());
  CrossHatchDlg_Command(99, 99);
  EXPECT_EQ(CrossHatchDlg(), nullptr);
}

TEST_F(CrossHatchTest, APatternPickedInTheDialogsListIsTheChoice) {
  CrossHatchDlg_Command(0, 0);
  zolCrossHatchDlgC* dialog = CrossHatchDlg();
  ASSERT_TRUE(dialog);
  // Without a window system the dialog has no native object and the list cannot be driven, so the
  // test is skipped and not failed.
  if (!dialog->GetSysObj()) GTEST_SKIP() << "no window system";
  auto* list = dynamic_cast<zolBaseListControl*>(dialog->FindControlById(zolCrossHatchDlgC::kPatternList));
  ASSERT_NE(list, nullptr);
  list->SetSelection(1);
  // The selection is set by code, so the change event is made by hand and sent through the dialog,
  // the road a user's click would take.
  zolEventBaseList change(LIST_SELCHANGE, list);
  dialog->DispatchEvent(zolCrossHatchDlgC::kPatternList, &change);
  EXPECT_EQ(dialog->Chooser().Pattern().Name, "Grid") << "names longer than one letter are picked too";
}

// The refusals of Apply say what to type instead.
TEST_F(CrossHatchTest, ARefusedValueIsToldWithWhatToType) {
  StagedStrings strings;
  // The cases compare real wording, so the string table has to be loaded first.
  ASSERT_TRUE(strings.Loaded());
  // Answers each message box with OK at once, so that Apply does not wait for a user.
  plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest&) { return plat::IDOK; });
  CrossHatchDlg_Command(0, 0);
  zolCrossHatchDlgC* dialog = CrossHatchDlg();
  ASSERT_TRUE(dialog);
  // Zero and unreadable text lead to the same advice for the scale, as do an unreadable angle and
  // one out of range: the message names the values that are accepted, not the kind of mistake.
  const struct {
    const char* scale;
    const char* rotation;
    const char* told;
  } cases[] = {{"0", "0", "Type a scale of 0.0001 or more"},
               {"abc", "0", "Type a scale of 0.0001 or more"},
               {"1", "east", "Type an angle from -180 to 180"},
               {"1", "200", "Type an angle from -180 to 180"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " / " + c.rotation);
    dialog->Chooser().SetScaleText(c.scale);
    dialog->Chooser().SetRotationText(c.rotation);
    dialog->Apply();
    // A part of the message is enough, so text around the advice may change.
    EXPECT_NE(dialog->LastMessage().find(c.told), std::string::npos) << dialog->LastMessage();
  }
  plat::SetMessageBoxAnswerer(nullptr);
}

}  // namespace
