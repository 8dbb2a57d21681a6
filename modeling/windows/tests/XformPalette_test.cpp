// The "XForm:" palette behind item 12 of the main palette and the bracket its
// dispatcher runs around every tool: the entities/features buttons, the
// choice the user leaves on them, the Ctrl hook of the copy flag, and the
// wait of items whose tool is not there. Also the Select palette's repeated
// click.
#include <array>
#include <string>

#include "CommandLoop.h"
#include "PaletteStartup.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/XformState.h"
#include "cad_entities/core/commands/SelectPalette.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "cad_entities/curves/LineClass.h"
#include "plat/pump.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "windows/tests/ShellFixture.h"

namespace {

// What a tool saw of the status line when the dispatcher started it.
struct XformPaletteSeen {
  int runs = 0;
  short item = -1;
  std::int32_t copyType = -1;
  bool buttons = false;
  int pressed = -1;
};
XformPaletteSeen gXformPaletteSeen;
// What the tool does before it returns.
void (*gToolAction)(StatusLine* line) = nullptr;

void RecordingTool() {
  StatusLine* line = GetStatusLine();
  ++gXformPaletteSeen.runs;
  gXformPaletteSeen.item = gXformItem;
  gXformPaletteSeen.copyType = gCopyType;
  gXformPaletteSeen.buttons = line && line->inUse[0] && line->inUse[1] && line->kinds[0] == kStatusIconButton &&
                  line->values[0] == kEntitiesPicture && line->values[1] == kFeaturesPicture;
  gXformPaletteSeen.pressed = line ? line->PressedField : -1;
  if (gToolAction) gToolAction(line);
}

class XformPaletteTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CreateStatusWindow();
    StatusLine_Create();
    BuildAllPalettes();
    gSelect = new SelectSet;
    gXformPaletteSeen = {};
    gToolAction = nullptr;
    gCopyType = 0;
    CopyFlag = 0;
    for (short item = 0; item < XformItem::kCount; ++item) SetXformTool(item, RecordingTool);
  }
  void TearDown() override {
    for (short item = 0; item < XformItem::kCount; ++item) SetXformTool(item, nullptr);
    globals->SetControlKeyHook(nullptr);
    delete gSelect;
    gSelect = nullptr;
    DestroyToolPalettes();
    StatusLine_Destroy();
    ShellTest::TearDown();
  }
  static EntData* DrawnLine(double y) {
    const Pt3D pts[2] = {{0, y, 0}, {1, y, 0}};
    return CreateLineEntity(pts, 2);
  }
  static void Run(short item) {
    gXformPalette->SetSelection(item);
    ToolChanged = 0;
    XformPaletteDispatch();
  }
};

TEST_F(XformPaletteTest, TenToolsHangUnderTheTwelfthMainTool) {
  PopUpClass* palette = nullptr;
  ASSERT_EQ(PopUpClass::Find(12, &palette), 1);
  EXPECT_EQ(palette, gXformPalette);
  EXPECT_EQ(palette->ParentId, kMainPaletteGroup);
  EXPECT_EQ(MainPalette->GetChildId(12), 12);
  EXPECT_EQ(palette->EnglishTitle, "XForm:");
  const std::array<const char*, 10> names = {"Translate", "Rotate", "Scale", "Mirror", "Path", "Linear duplicate",
                                             "Polar Duplicate", "Spherical", "Cylindrical", "Align"};
  ASSERT_EQ(palette->GetNumItems(), 10);
  for (short i = 0; i < 10; ++i) EXPECT_EQ(palette->GetCommandName(i), names[static_cast<std::size_t>(i)]);
  BuildXformPalette();
  EXPECT_EQ(palette, gXformPalette) << "built once";
}

TEST_F(XformPaletteTest, TheTwelfthMainToolRunsThePalettesCurrentTool) {
  gXformPalette->SetSelection(XformItem::kMirror);
  MainPalette->SetSelection(12);
  gToolAction = [](StatusLine*) {
    // The user quits while the tool runs: the palette loop ends.
    QuitRequested = 1;
    ToolChanged = 1;
  };
  DispatchCommand(kMainPaletteGroup, 12);
  QuitRequested = 0;
  EXPECT_EQ(gXformPaletteSeen.runs, 1);
  EXPECT_EQ(gXformPaletteSeen.item, XformItem::kMirror);
  EXPECT_TRUE(gXformPaletteSeen.buttons);
}

TEST_F(XformPaletteTest, TheEntitiesAndFeaturesButtonsShowForTheToolsThatTakeThem) {
  constexpr std::array<bool, 10> withButtons = {true, false, true, true, true, false, false, true, true, false};
  for (short item = 0; item < XformItem::kCount; ++item) {
    gXformPaletteSeen = {};
    GetStatusLine()->Init();
    Run(item);
    EXPECT_EQ(gXformPaletteSeen.runs, 1) << item;
    EXPECT_EQ(gXformPaletteSeen.item, item);
    EXPECT_EQ(gXformPaletteSeen.buttons, withButtons[static_cast<std::size_t>(item)]) << item;
    EXPECT_EQ(GetStatusLine()->inUse[0], 0) << item << ": the line is cleared after the tool";
  }
}

struct CopyTypeCase {
  const char* what;
  std::int32_t before;
  int selected;  // 0 nothing, 1 an ordinary selection, 2 faces of a feature
  std::int32_t seen;
  std::int32_t after;
  int selectedAfter;
};

class XformCopyTypeTable : public XformPaletteTest, public ::testing::WithParamInterface<CopyTypeCase> {};

TEST_P(XformCopyTypeTable, TheSelectionDecidesBetweenEntitiesAndFeatures) {
  const CopyTypeCase& c = GetParam();
  gCopyType = c.before;
  EntData* line = DrawnLine(0);
  if (c.selected) gSelect->Select(line, 0, 1, 1);
  gSelect->FeatureFacesMode = c.selected == 2 ? 1 : 0;
  Run(XformItem::kTranslate);
  EXPECT_EQ(gXformPaletteSeen.copyType, c.seen) << c.what;
  EXPECT_EQ(gXformPaletteSeen.pressed, c.seen) << c.what << ": its button is the pressed one";
  EXPECT_EQ(gCopyType, c.after) << c.what;
  EXPECT_EQ(CountSelected(1), c.selectedAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, XformCopyTypeTable,
                         ::testing::Values(CopyTypeCase{"nothing selected keeps entities", 0, 0, 0, 0, 0},
                                           CopyTypeCase{"nothing selected keeps features", 1, 0, 1, 1, 0},
                                           CopyTypeCase{"an ordinary selection", 1, 1, 0, 0, 1},
                                           CopyTypeCase{"faces of a feature", 0, 2, 1, 1, 0}));

TEST_F(XformPaletteTest, TheFeaturesButtonEndsTheToolAndClearsTheSelection) {
  gSelect->Select(DrawnLine(0), 0, 1, 1);
  gToolAction = [](StatusLine* line) {
    const StatusLine::Box& b = line->fields[1];
    ASSERT_TRUE(line->OnClick(line->windowIndex, static_cast<short>((b.left + b.right) / 2),
                              static_cast<short>((b.top + b.bottom) / 2)));
    EXPECT_EQ(ToolChanged, kStatusFieldChanged) << "the click interrupts the tool";
  };
  Run(XformItem::kTranslate);
  EXPECT_EQ(gCopyType, 1);
  EXPECT_EQ(ToolChanged, 0) << "the field change is consumed: the palette loop starts the tool again";
  EXPECT_EQ(CountSelected(1), 0);
}

TEST_F(XformPaletteTest, AlignLeavesEntitiesChosenThroughItsOwnFirstField) {
  gCopyType = 1;
  gToolAction = [](StatusLine* line) {
    line->Init();
    line->SetField(kStatusChoiceBox, 0, 1, 1, 17, "Method", "");
  };
  Run(XformItem::kAlign);
  EXPECT_EQ(gCopyType, 0);

  // A tool that leaves no field in use leaves the choice alone.
  gCopyType = 1;
  gToolAction = [](StatusLine* line) { line->Init(); };
  Run(XformItem::kRotate);
  EXPECT_EQ(gCopyType, 1);
}

TEST_F(XformPaletteTest, AnItemWithoutItsToolWaitsForTheNextTool) {
  SetXformTool(XformItem::kScale, nullptr);
  for (const short item : {XformItem::kScale, static_cast<short>(10), static_cast<short>(-1)}) {
    gXformPaletteSeen = {};
    gXformPalette->Selection = item;
    plat::PostMessage(wnd, plat::WM_KEYDOWN, plat::VK_ESCAPE, 1);
    ToolChanged = 0;
    XformPaletteDispatch();
    EXPECT_EQ(gXformPaletteSeen.runs, 0) << item;
    EXPECT_EQ(ToolChanged, 1) << item << ": the wait ended with the next choice";
    EXPECT_EQ(gXformItem, item);
    globals->EscapePressed = 0;
  }
}

struct CtrlCase {
  const char* what;
  int stamp;
  short result;
  std::int16_t copyFlag;
  const char* message;
};

TEST_F(XformPaletteTest, CtrlMakesTheNextStepACopyOncePerPress) {
  ShowStatusMessage(1, 0, "Click the base point [Ctrl copies, Shift adds]");
  globals->SetControlKeyHook(XformCopyKeyHook);
  const CtrlCase cases[] = {
      {"a press", 4100, 2, 1, "Click the base point "},
      {"the same press again", 4100, 0, 1, "Click the base point "},
      {"the release", -1, 0, 0, "Click the base point [Ctrl copies, Shift adds]"},
      {"a new press", 4200, 2, 1, "Click the base point "},
      {"up after the release", 0, 0, 0, "Click the base point [Ctrl copies, Shift adds]"},
  };
  for (const CtrlCase& c : cases) {
    globals->CtrlDownTime = c.stamp;
    EXPECT_EQ(globals->CallControlKeyHook(0), c.result) << c.what;
    EXPECT_EQ(CopyFlag, c.copyFlag) << c.what;
    EXPECT_STREQ(LastStatusMessage(), c.message) << c.what;
  }
}

TEST_F(XformPaletteTest, ARepeatedClickOnSelectSelectsEverythingWithoutStartingTheTool) {
  DrawnLine(0);
  DrawnLine(1);
  SelectionDrawHooks draw = GetSelectionDrawHooks();
  const SelectionDrawHooks saved = draw;
  draw.raiseInterrupt = [](std::uint8_t value) { ToolChanged = value; };
  SetSelectionDrawHooks(draw);
  MainPalette->SetSelection(0);
  gSelectPalette->SetSelection(0);
  gSelectPalette->SelectionFlag = 1;
  gSelect->SelectActive = 0;
  ToolChanged = 0;
  SelectPaletteDispatch();
  EXPECT_EQ(gSelect->Count(), 2) << "select-all runs whether or not a selection tool is active";
  EXPECT_EQ(gSelectPalette->SelectionFlag, 0);
  EXPECT_EQ(ToolChanged, 101) << "the selection was replaced";
  SetSelectionDrawHooks(saved);
}

}  // namespace
